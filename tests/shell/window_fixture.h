#pragma once
// A main window opened the way the application opens it, with a recording of the
// status texts it shows, a playback that steps every few milliseconds instead of
// every 500, and helpers that click, type and wait as a user would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control/settings_depth_store.h"
#include "control/settings_preferences.h"
#include "res/resource_ids.h"
#include "shell/boardwidget.h"
#include "shell/gameapp.h"
#include "shell/mainframe.h"

namespace tirsu::test {

class CRecordingFrame : public CMainFrame {
 public:
  using CMainFrame::CMainFrame;
  using CMainFrame::SetUpPosition;

  std::vector<std::string> m_texts;  // every status text and prompt, in order

 protected:
  void ShowStatusText(const char* text) override {
    m_texts.emplace_back(text != nullptr ? text : "");
    CMainFrame::ShowStatusText(text);
  }
};

inline CGameApp& App() { return *qobject_cast<CGameApp*>(QCoreApplication::instance()); }
inline CMainFrame& Frame() { return *App().MainFrame(); }
inline QString Status() { return Frame().StatusBar().WindowText(); }

// The depth record in the temporary settings folder.
inline std::optional<DepthRecord> StoredDepth() { return CSettingsDepthStore().ReadDepthRecord(); }
inline void StoreDepth(const DepthRecord& record) {
  CSettingsDepthStore().WriteDepthRecord(record);
}
inline void ForgetStoredDepth() {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                     CSettingsDepthStore::kOrganisation, CSettingsDepthStore::kApplication);
  settings.remove(CSettingsDepthStore::kValueName);
  settings.sync();
}
// Quick sowing off and no folder of a last game, as on a first run.
inline void ForgetPreferences() {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                     CSettingsDepthStore::kOrganisation, CSettingsDepthStore::kApplication);
  settings.remove(CSettingsPreferences::kQuickSowingName);
  settings.remove(CSettingsPreferences::kGameFolderName);
  settings.sync();
}

inline QPoint PitCentre(int pit) { return Frame().View().PitCell(pit).center(); }
inline void Press(const QPoint& point) {
  QTest::mousePress(Frame().ClientWidget(), Qt::LeftButton, Qt::NoModifier, point);
}
inline void Release(const QPoint& point) {
  QTest::mouseRelease(Frame().ClientWidget(), Qt::LeftButton, Qt::NoModifier, point);
}
inline void Click(int pit) {
  Press(PitCentre(pit));
  Release(PitCentre(pit));
}
// Types a key into the window. The shortcuts answer only in the active window; the
// offscreen platform leaves a closed menu or dialog active.
inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  if (QApplication::activeWindow() != &Frame()) QApplication::setActiveWindow(&Frame());
  QTest::keyClick(&Frame(), key, modifiers);
}

// Lets the event loop run (idle steps, playback ticks) until `done` holds. Unlike
// QTest's waits it never sleeps between events, so a fast playback runs at its pace.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 20000) {
  QElapsedTimer clock;
  clock.start();
  QTimer wake;  // so that the loop looks at the clock now and then
  wake.start(10);
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return done();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}
// Lets the event loop run for a while, for things that must not happen.
inline void Idle(int ms = 100) { QTest::qWait(ms); }

// Runs `act` on the modal dialog as soon as one is open.
inline void WhenModal(std::function<void(QWidget*)> act) {
  auto* poll = new QTimer(&Frame());
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      poll->stop();
      poll->deleteLater();
      act(dialog);
    }
  });
  poll->start();
}

inline bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A language.ini in the current directory for the life of the object.
class ScopedCatalogue {
 public:
  explicit ScopedCatalogue(const QByteArray& bytes) {
    QFile file(QStringLiteral("language.ini"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(file.write(bytes), bytes.size());
  }
  ~ScopedCatalogue() { QFile::remove(QStringLiteral("language.ini")); }
  ScopedCatalogue(const ScopedCatalogue&) = delete;
  ScopedCatalogue& operator=(const ScopedCatalogue&) = delete;
};

class WindowTest : public ::testing::Test {
 protected:
  static constexpr int kFastInterval = 2;  // ms between playback steps

  void SetUp() override {
    ForgetStoredDepth();
    ForgetPreferences();
  }
  void TearDown() override { App().DestroyMainFrame(); }

  // Builds, creates and shows the window and starts a game, as the application does.
  static CRecordingFrame& OpenWindow(int playbackInterval = kFastInterval,
                                     const CommandTable& commands = MainCommands()) {
    auto frame =
        std::make_unique<CRecordingFrame>(std::make_unique<CSettingsDepthStore>(), commands);
    CRecordingFrame& result = *frame;
    result.SetPlaybackInterval(playbackInterval);
    App().SetMainFrame(std::move(frame));
    EXPECT_TRUE(result.LoadFrame());
    result.OnNewGame();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&result));
    return result;
  }
};

}  // namespace tirsu::test
