#include "shell/gameapp.h"

#include <QColor>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

#include "shell/aboutdlg.h"
#include "shell/dialog_colors.h"
#include "shell/layout_dialog.h"
#include "shell/mainframe.h"
#include "shell/modal_loop.h"
#include "shell/rulesdlg.h"

namespace tirsu {

CGameApp::CGameApp(int& argc, char** argv) : QApplication(argc, argv) {
  m_idleTimer.setSingleShot(true);
  m_idleTimer.setInterval(0);
  connect(&m_idleTimer, &QTimer::timeout, this, [this] { OnIdleTimer(); });
}

CGameApp::~CGameApp() {
  m_bEnding = true;
  m_pMainWnd.reset();
}

bool CGameApp::InitInstance(const QString& gameFile) {
  SetDialogColors(QColor(kDefaultDialogBackground), QColor(kDefaultDialogText));
  setDesktopFileName(QStringLiteral(TIRSU_APP_ID));
  SetMainFrame(std::make_unique<CMainFrame>());
  if (!m_pMainWnd->LoadFrame()) {
    m_pMainWnd.reset();
    return false;
  }
  m_pMainWnd->GetGame().OnNewGame();
  // Once the event loop runs: after the start-up's wiping of the message pane, which
  // would otherwise wipe the opened game's text, and with the new game on show
  // behind the message box of a file refused.
  if (!gameFile.isEmpty()) {
    CMainFrame* frame = m_pMainWnd.get();
    QMetaObject::invokeMethod(
        frame, [frame, gameFile] { frame->SavedGames().OpenChosenGame(gameFile); },
        Qt::QueuedConnection);
  }
  return true;
}

int CGameApp::Run() {
  const int result = exec();
  // The window is gone; deleting its object stores the depth.
  m_pMainWnd.reset();
  return result;
}

void CGameApp::SetMainFrame(std::unique_ptr<CMainFrame> frame) { m_pMainWnd = std::move(frame); }

void CGameApp::DestroyMainFrame() { m_pMainWnd.reset(); }

bool CGameApp::notify(QObject* receiver, QEvent* event) {
  // Qt's own message boxes name files too (a file dialog's "already exists" and "not
  // found"): every box, before it is first laid out, shows its text as plain text. A
  // name such as <img src=...> would otherwise load what it names.
  if (event->type() == QEvent::Polish) {
    if (auto* box = qobject_cast<QMessageBox*>(receiver)) box->setTextFormat(Qt::PlainText);
  }
  const bool result = QApplication::notify(receiver, event);
  // Only the events of this thread count; Qt's own threads have their own loops.
  if (QThread::currentThread() == thread() && !m_bInIdle && !m_bEnding &&
      receiver != &m_idleTimer && !m_idleTimer.isActive()) {
    m_idleTimer.start();
  }
  return result;
}

void CGameApp::OnIdleTimer() {
  // A modal dialog's loop and a menu's have no idle step, also not in the moment
  // between the dialog's closing and the end of its loop, while the command that ran
  // it has yet to take its answer (a new depth, say). The next event after they
  // close arms the timer again.
  if (activeModalWidget() != nullptr || activePopupWidget() != nullptr) return;
  if (ModalLoop::IsRunning()) return;
  if (m_pMainWnd == nullptr || m_pMainWnd->IsSearching()) return;
  m_bInIdle = true;
  for (long count = 0; OnIdle(count); ++count) {}
  m_bInIdle = false;
}

bool CGameApp::OnIdle(long lCount) {
  if (m_pMainWnd == nullptr) return false;
  if (lCount == 0) {
    m_pMainWnd->UpdateCommandUI();
    return true;
  }
  return m_pMainWnd->OnIdle();
}

void CGameApp::OnAppAbout() {
  CAboutDlg dialog(m_pMainWnd.get());
  dialog.DoModal();
}

void CGameApp::OnRules() {
  CRulesDlg dialog(m_pMainWnd.get());
  dialog.DoModal();
}

// Closes the main window without a question, also in the middle of a move.
void CGameApp::OnAppExit() {
  if (m_pMainWnd != nullptr) m_pMainWnd->close();
}

}  // namespace tirsu
