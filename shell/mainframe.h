#pragma once
// The main window: the menu bar, the client area with the board, the toolbar and the
// status bar lying over its top and bottom edges, and the game itself, whose turn
// controller this window is. The window answers the game's hooks (status texts, the
// playback timer, drawing, the level dialog), routes every command of the menu, the
// toolbar and the shortcut keys to its handler with the enable and check states of
// the update handlers (all from its command table), and has the computer's search run
// on a worker thread (its search runner) while it goes on painting.

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "control/game_control.h"
#include "control/search_runner.h"
#include "engine/position.h"
#include "engine/search.h"
#include "shell/command_table.h"
#include "shell/statusbar.h"
#include "shell/toolbar.h"
#include "view/board_view.h"

class QMenu;
class QStyle;

namespace tirsu {

class CBoardWidget;

class CMainFrame : public QMainWindow, public CGameControl {
  Q_OBJECT

 public:
  // The whole window, frame and caption included where a window manager draws them;
  // also the smallest size it can be given.
  static constexpr QSize kFrameSize{680, 510};

  // What a highlight in a menu reports to OnMenuSelect.
  static constexpr unsigned kMfPopup = 0x0010;     // the item opens a popup
  static constexpr unsigned kMfSysMenu = 0x2000;   // an item of the window menu
  static constexpr unsigned kMenuClosed = 0xFFFF;  // with no menu: the menu has closed

  // The window menu's commands.
  static constexpr int SC_SIZE = 0xF000;
  static constexpr int SC_MOVE = 0xF010;
  static constexpr int SC_MINIMIZE = 0xF020;
  static constexpr int SC_MAXIMIZE = 0xF030;
  static constexpr int SC_CLOSE = 0xF060;
  static constexpr int SC_RESTORE = 0xF120;

  // The search run on the worker thread: the pit for `side` at `depth` on a copy of
  // the position, `step` called once per root pit, stopped early when `cancel` is set.
  using WorkerSearch = SearchRunner::Search;

  // Reads the depth from the user's settings.
  CMainFrame();
  // `commands`: the window's own, or a table of one's own (tests); it must outlive the
  // window.
  explicit CMainFrame(std::unique_ptr<IDepthStore> depthStore,
                      const CommandTable& commands = MainCommands());
  ~CMainFrame() override;

  // Creates the window: its size, title, icon and menu, then OnCreate; shows it.
  // False when the window could not be created.
  bool LoadFrame();

  // --- Commands -----------------------------------------------------------------------

  // Carries out command `id` from the menu, the toolbar or a key: the frame's own
  // handler, else the application's. A command whose update handler disables it is
  // not carried out. During a search every command but Quit waits until the
  // computer's move has started.
  void OnCommand(int id);
  // Whether the update handler of `id` leaves it enabled (true without a handler).
  bool IsCommandEnabled(int id) const;
  // Runs every update handler on the actions: the menu items, the toolbar buttons and
  // the shortcut keys.
  void UpdateCommandUI();
  // The menu's action of command `id` (the toolbar shares it), or nullptr.
  QAction* CommandAction(int id) const;
  // The popups of the menu bar, left to right; one of them by its name, or nullptr.
  const std::vector<QMenu*>& Popups() const { return m_popups; }
  QMenu* PopupMenu(Popup popup) const;

  // The View menu's handlers: show or hide a bar; check while it is visible.
  void OnBarCheck(int id);
  void OnUpdateControlBarMenu(int id, CCmdUI* pCmdUI) const;

  // --- Window messages ----------------------------------------------------------------

  // Left button pressed in the client area: remembers the pit under it.
  void OnLButtonDown(const QPoint& point);
  // Left button released: plays the pressed pit when the rules allow it.
  void OnLButtonUp(const QPoint& point);
  using CGameControl::OnLButtonUp;
  // The highlight moved in a menu: shows the item's prompt (see kMf...).
  void OnMenuSelect(int id, unsigned flags, bool menuOpen = true);
  // Paints the whole board into the client area.
  void OnPaint();

  // --- For the application and the tests -------------------------------------------

  bool IsSearching() const { return m_searchRunner.IsRunning(); }
  // A search of one's own instead of the game's (tests).
  void SetWorkerSearch(WorkerSearch search);
  // Milliseconds between two playback steps instead of the game's 500 (tests); 0
  // restores the game's.
  void SetPlaybackInterval(int milliseconds) { m_nPlaybackInterval = milliseconds; }

  CBoardView& View() { return m_view; }
  CBoardWidget* ClientWidget() const { return m_pClient; }
  CStatusBar& StatusBar() { return m_wndStatusBar; }
  CToolBar& ToolBar() { return m_wndToolBar; }

 protected:
  // The game's hooks.
  void ShowStatusText(const char* text) override;
  void PaintWholeBoard() override;
  bool PitCellContains(std::int16_t pit, int x, int y) const override;
  int RunLevelDialog(std::uint32_t& depth) override;
  void SearchAndPlay(std::int16_t side) override;
  void SetTimer(int id, int intervalMs) override;
  void KillTimer(int id) override;
  void DrawMoveStart(std::int16_t pit, std::int16_t inHand, bool shown) override;
  void DrawLiftTick(std::int16_t pit, std::int16_t inHand, std::int16_t phase) override;
  void DrawSeedSown(std::int16_t pit, std::int16_t count) override;
  void DrawPitCaptured(std::int16_t pit, std::int16_t side, std::int16_t captured,
                       std::int16_t store) override;
  void BeginThinking() override;
  void DrawThinkingStep() override;
  void EndThinking() override;

  // Qt's events.
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void PreCreateWindow();
  int OnCreate();
  void BuildMenu();
  void RelabelMenu();
  void AddPlacedItems(QMenu* menu, Popup popup, int after);
  void AddMenuItem(QMenu* menu, int id, bool checked);
  void AddShortcutKeys();
  void AddShortcut(int id, const QList<QKeySequence>& keys);
  void RunUpdateHandler(int id, CCmdUI* pCmdUI) const;
  bool OnCmdMsg(int id);
  void RecalcLayout();
  void FitFrame();
  void ShowIdleMessage();
  void ShowPrompt(TextId text);

  // The runner's reports, on this thread.
  void OnSearchStep();
  void OnSearchDone(const SearchResult& result);
  void CancelSearch();

  CBoardView m_view;
  CBoardWidget* m_pClient = nullptr;  // the central widget, owned by the window
  QStyle* m_pMenuStyle = nullptr;     // owned by the window
  CommandTable m_commands;
  std::vector<QMenu*> m_popups;
  std::map<int, QAction*> m_commandActions;                 // menu items, shared by the toolbar
  std::vector<std::pair<int, QAction*>> m_shortcutActions;  // the shortcut table
  int m_nPlaybackTimer = 0;      // Qt's id of the playback timer, 0 while it is stopped
  int m_nPlaybackInterval = 0;   // 0: the game's interval
  QSize m_szFrameMargins{0, 0};  // what the window manager's frame adds to the window
  bool m_bClosing = false;

  SearchRunner m_searchRunner;
  bool m_bWaitCursor = false;

  // Destroyed in the reverse order: the toolbar first, then the status bar.
  CStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;
};

}  // namespace tirsu
