#pragma once
// A main window opened the way the application opens it, with a recording of the
// status texts it shows, a playback that steps every few milliseconds instead of
// every 500, and helpers that click, type and wait as a user would.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "control/settings_depth_store.h"
#include "control/settings_preferences.h"
#include "engine/position.h"
#include "res/resource_ids.h"
#include "shell/boardwidget.h"
#include "shell/gameapp.h"
#include "shell/mainframe.h"
#include "shell/marks.h"
#include "shell/state_file_io.h"
#include "shell/thinkingpane.h"

// QStrings in the failures of the tests, as text.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace tirsu::test {

class CRecordingFrame : public CMainFrame {
 public:
  using CMainFrame::CMainFrame;

  std::vector<std::string> m_texts;  // every status text and prompt, in order

 protected:
  void ShowStatusText(const char* text) override {
    m_texts.emplace_back(text != nullptr ? text : "");
    CMainFrame::ShowStatusText(text);
  }
};

// The whole of a file, or nothing when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes `bytes` as the whole of the file `path`, making its folder when missing.
inline void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// The offscreen screen of that name (two_screens.json), or nullptr.
inline QScreen* ScreenNamed(const char* name) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == QLatin1String(name)) return screen;
  }
  return nullptr;
}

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
// Quick sowing off, no folder of a last game, the board at 100 % and not fitted to
// the window, no move list, no marks of the last move, no results and no game kept
// from a last run, as on a first run.
inline void ForgetPreferences() {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                     CSettingsDepthStore::kOrganisation, CSettingsDepthStore::kApplication);
  for (const char* name : {CSettingsPreferences::kQuickSowingName,
                           CSettingsPreferences::kGameFolderName, CSettingsPreferences::kZoomName,
                           CSettingsPreferences::kFitBoardName, CSettingsPreferences::kMoveListName,
                           CSettingsPreferences::kLastMoveName, CSettingsPreferences::kResultsName})
    settings.remove(QString::fromLatin1(name));
  settings.sync();
  QDir(StateFolder()).removeRecursively();
}

// The point of the client area over the centre of a pit, as the board is drawn.
inline QPoint PitCentre(int pit) {
  return Frame().View().ToWidget(Frame().View().PitCell(pit).center());
}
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

// The number of highlight blocks in the thinking pane, along its middle line.
inline int PaneBlocks() {
  CThinkingPane* pane = Frame().StatusBar().ThinkingPane();
  const QImage& surface = pane->Surface();
  const QRgb highlight = Frame().View().HighlightColor().rgb();
  int blocks = 0;
  bool inside = false;
  for (int x = 0; x < surface.width(); ++x) {
    const bool on = surface.pixel(x, surface.height() / 2) == highlight;
    if (on && !inside) ++blocks;
    inside = on;
  }
  return blocks;
}

inline bool WaitCursorShown() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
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

// The position after `pit` has been played from `position`.
inline Position After(Position position, int pit) {
  ApplyMove(pit, RowOf(pit), position.pits.data(), position.stores.data());
  return position;
}

// The ids of a popup's items, 0 for a separator.
inline std::vector<int> ItemIds(QMenu* menu) {
  std::vector<int> ids;
  for (QAction* action : menu->actions())
    ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
  return ids;
}

// The surface and every label cache of the window's board against a board of its own
// painting `position` afresh at the same size, with `marks` drawn on it.
inline ::testing::AssertionResult ShowsAFreshPaint(const Position& position,
                                                   const CMarks::Marks& marks = {}) {
  const CBoardView& shown = Frame().View();
  CBoardView fresh;
  fresh.Resize(shown.Surface().size(), position);
  for (const auto& [pit, mark] : marks) fresh.DrawPitMark(pit, position.pits[pit], mark);
  if (shown.Surface() != fresh.Surface())
    return ::testing::AssertionFailure() << "the board differs from a fresh paint";
  for (int pit = 0; pit < kPitCount; ++pit) {
    if (shown.LabelCache(pit) != fresh.LabelCache(pit))
      return ::testing::AssertionFailure() << "the label cache of pit " << pit << " differs";
  }
  for (int store = 0; store < 2; ++store) {
    if (shown.StoreLabelCache(store) != fresh.StoreLabelCache(store))
      return ::testing::AssertionFailure() << "the label cache of store " << store << " differs";
  }
  return ::testing::AssertionSuccess();
}

// The intervals of the timers running on `object`, in milliseconds.
inline std::vector<int> TimerIntervals(QObject* object) {
  std::vector<int> intervals;
  for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(object))
    intervals.push_back(timer.interval);
  return intervals;
}

// A playback interval far longer than any test: its ticks come by hand (TickTimer).
inline constexpr int kHandInterval = 3'600'000;

// Delivers one tick of the timer running on `object` at `interval`, as Qt delivers it.
inline bool TickTimer(QObject* object, int interval) {
  for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(object)) {
    if (timer.interval != interval) continue;
    QTimerEvent event(timer.timerId);
    QCoreApplication::sendEvent(object, &event);
    return true;
  }
  return false;
}

// Answers with OK every message box that opens while it lives, keeping what each showed.
class MessageBoxes {
 public:
  struct Box {
    QString caption;
    QString text;
    QColor face;
    QColor words;
    Qt::TextFormat format;  // how the text is read: plain, or as markup
  };

  MessageBoxes() {
    m_poll.setInterval(5);
    QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      m_boxes.push_back({box->windowTitle(), box->text(), box->palette().color(QPalette::Window),
                         box->palette().color(QPalette::WindowText), box->textFormat()});
      box->button(QMessageBox::Ok)->click();
    });
    m_poll.start();
  }

  const std::vector<Box>& Shown() const { return m_boxes; }

 private:
  QTimer m_poll;
  std::vector<Box> m_boxes;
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
    result.GetGame().OnNewGame();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&result));
    return result;
  }
};

}  // namespace tirsu::test
