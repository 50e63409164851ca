#pragma once
// The application: it sets the dialog colours, builds and creates the main window and
// starts the first game, gives the computer its turns from the idle processing, and
// answers the About, Rules and Quit commands.
//
// The idle processing runs when the event queue has drained: after every handled
// event a zero-timeout single-shot timer is armed (once); its firing refreshes the
// enable and check states and then runs the game's idle step. Its own firing does not
// arm it again, so it runs once more only after another event. It does not run while
// a modal dialog or a menu is open, nor while the computer is thinking.

#include <QApplication>
#include <QString>
#include <QTimer>

#include <memory>

namespace tirsu {

class CMainFrame;

class CGameApp : public QApplication {
  Q_OBJECT

 public:
  CGameApp(int& argc, char** argv);
  ~CGameApp() override;

  // Dialog colours, the main window created and shown, the first New game; then, once
  // the event loop runs, the saved game in `gameFile` opened as Open game... opens
  // one (a file it refuses leaves the new game). False when the window could not be
  // created.
  bool InitInstance(const QString& gameFile = {});
  // The event loop; the main window object is deleted once it has ended.
  int Run();

  // One idle call, `lCount` counting the calls since the last event from 0: the
  // first refreshes the enable and check states and asks for more; the next runs the
  // game's turn logic. False when no more idle time is wanted.
  bool OnIdle(long lCount);

  // The application's commands: About, Rules and Quit.
  void OnAppAbout();
  void OnRules();
  void OnAppExit();

  CMainFrame* MainFrame() const { return m_pMainWnd.get(); }
  // Makes `frame` the main window (InitInstance; tests bring their own).
  void SetMainFrame(std::unique_ptr<CMainFrame> frame);
  void DestroyMainFrame();

 protected:
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  void OnIdleTimer();

  QTimer m_idleTimer;
  bool m_bInIdle = false;
  bool m_bEnding = false;
  std::unique_ptr<CMainFrame> m_pMainWnd;  // destroyed before the timer
};

}  // namespace tirsu
