#pragma once
// The main window: the menu bar, the client area with the board, the toolbar and the
// status bar lying over its top and bottom edges. It holds the game and its parts and
// wires them: the game's events become drawing on the board view, status texts and
// the playback timer; the clicks on the board and the commands of the menu, the
// toolbar and the keys go to the game through the command UI; at idle, when the game
// says the computer is to move, the computer's search runs and its answer goes back
// to the game.

#include <QMainWindow>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>

#include "control/depth_store.h"
#include "control/game.h"
#include "shell/board_accessibility.h"
#include "shell/board_zoom.h"
#include "shell/command_table.h"
#include "shell/command_ui.h"
#include "shell/computer_search.h"
#include "shell/frame_size.h"
#include "shell/hint.h"
#include "shell/last_game.h"
#include "shell/marks.h"
#include "shell/results.h"
#include "shell/saved_games.h"
#include "shell/statusbar.h"
#include "shell/toolbar.h"
#include "view/board_view.h"

namespace tirsu {

class CBoardWidget;
class CClientArea;
class CMoveList;

class CMainFrame : public QMainWindow, protected GameEvents {
  Q_OBJECT

 public:
  // The whole window, frame and caption included where a window manager draws them;
  // also the smallest size it can be given.
  static constexpr QSize kFrameSize{680, 510};
  // Playback steps with quick sowing on.
  static constexpr int kQuickPlaybackInterval = 100;  // ms

  // Reads the depth from the user's settings.
  CMainFrame();
  // `commands`: the window's own, or a table of one's own (tests); its rows must
  // outlive the window.
  explicit CMainFrame(std::unique_ptr<IDepthStore> depthStore,
                      const CommandTable& commands = MainCommands());
  ~CMainFrame() override;

  // Creates the window: its size, title, icon and menu, then OnCreate; shows it.
  // False when the window could not be created.
  bool LoadFrame();

  Game& GetGame() { return m_game; }
  const Game& GetGame() const { return m_game; }
  CCommandUI& Commands() { return m_commandUI; }
  const CCommandUI& Commands() const { return m_commandUI; }
  CComputerSearch& Search() { return m_search; }
  const CComputerSearch& Search() const { return m_search; }
  CHint& Hint() { return m_hint; }
  const CHint& Hint() const { return m_hint; }
  CSavedGames& SavedGames() { return m_savedGames; }
  const CSavedGames& SavedGames() const { return m_savedGames; }
  CBoardZoom& BoardZoom() { return m_zoom; }
  const CBoardZoom& BoardZoom() const { return m_zoom; }
  CLastGame& LastGame() { return m_lastGame; }
  const CLastGame& LastGame() const { return m_lastGame; }
  CMarks& Marks() { return m_marks; }
  const CMarks& Marks() const { return m_marks; }
  CResults& Results() { return m_results; }
  CMoveList* MoveList() const { return m_pMoveList; }
  CBoardView& View() { return m_view; }
  CBoardAccessibility& Access() { return m_access; }
  CBoardWidget* ClientWidget() const { return m_pClient; }
  CStatusBar& StatusBar() { return m_wndStatusBar; }
  CToolBar& ToolBar() { return m_wndToolBar; }

  // Carries out command `id` as the menu, the toolbar and the keys do.
  void OnCommand(int id) { m_commandUI.OnCommand(id); }
  // Refreshes the enable and check states, and what assistive technology knows.
  void UpdateCommandUI() {
    m_commandUI.UpdateCommandUI();
    m_access.Refresh();
  }

  // The window's own commands: show or hide a bar (check while it is visible); the
  // level dialog of Custom level...; quick sowing, which plays every step in 100 ms
  // instead of 500 and is kept in the settings (a playback in progress takes the new
  // pace at once).
  void OnBarCheck(int id);
  void OnUpdateControlBarMenu(int id, CCmdUI* pCmdUI) const;
  void OnCustomLevel();
  void OnQuickSowing();
  void OnUpdateQuickSowing(CCmdUI* pCmdUI) const;
  bool IsQuickSowing() const { return m_bQuickSowing; }
  // Shows or hides the move list beside the board; the window grows or shrinks by its
  // width (unless maximized), so that the board keeps its size.
  void ShowSidePanel(bool shown);

  // The game's part of the idle step, run when the event queue has drained, no menu
  // or dialog is open and the states are fresh: when the game says the computer is to
  // move, its search starts. Skipped while a file dialog or message box of the window
  // runs its loop, also in the moment after it has closed. Returns false: no more
  // idle time is wanted until another event has been handled.
  bool OnIdle();
  bool IsSearching() const { return m_search.IsRunning(); }
  // Stops the computer's search or a hint, so that its result never reaches the game.
  void AbandonSearch();
  // The window is closing: nothing new starts.
  bool IsClosing() const { return m_bClosing; }

  // Input on the board: a hint gives way to it, and during the computer's search it is
  // held back (true) to run once the computer's move has started.
  bool HoldsBackBoardInput(std::function<void()> input);
  // Left button pressed in the client area: the game remembers the pit under it.
  void OnLButtonDown(const QPoint& point);
  // Left button released: the game plays the pressed pit when the rules allow it.
  void OnLButtonUp(const QPoint& point);
  // Paints the whole board into the client area.
  void OnPaint();
  // Lays the board out on the client area anew, as its zoom places it, and paints it.
  void LayOutBoard();
  // Gives the window the board's zoom's smallest size and, with `resizeWindow`, its
  // size (shell/frame_size.h).
  void ResizeFrame(bool resizeWindow) { m_frameSize.Resize(resizeWindow); }
  // Shows a status text or a prompt (bytes of the catalogue) in the message pane; a
  // status text is announced to assistive technology too.
  void ShowStatusText(const char* text) override;
  // Shows the prompt of a menu item or the empty text of a popup, not announced.
  void ShowPrompt(const char* text);

  // A search of one's own instead of the game's (tests).
  void SetWorkerSearch(SearchRunner::Search search) { m_search.SetSearch(std::move(search)); }
  // Milliseconds between two playback steps instead of the game's 500 or 100 (tests);
  // 0 restores the game's.
  void SetPlaybackInterval(int milliseconds) { m_nPlaybackInterval = milliseconds; }

 protected:
  // The game's events.
  void PaintWholeBoard() override;
  void SetTimer(int id, int intervalMs) override;
  void KillTimer(int id) override;
  void DrawMoveStart(std::int16_t pit, std::int16_t inHand, bool shown) override;
  void DrawLiftTick(std::int16_t pit, std::int16_t inHand, std::int16_t phase) override;
  void DrawSeedSown(std::int16_t pit, std::int16_t count) override;
  void DrawPitCaptured(std::int16_t pit, std::int16_t side, std::int16_t captured,
                       std::int16_t store) override;
  void MoveStarted(std::int16_t pit, bool started) override;
  void MoveFinished(Outcome outcome) override;
  void RecordChanged(RecordChange change) override;

  // The computer's turn: its search for `side`, whose answer goes to the game.
  virtual void SearchAndPlay(std::int16_t side);
  // Whether `point` lies in the cell of `pit` as the board is drawn now.
  virtual bool PitCellContains(std::int16_t pit, const QPoint& point) const;

  // Qt's events.
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  int OnCreate();
  void OnSearchFound(CComputerSearch::Purpose purpose, const SearchResult& result);
  void RecalcLayout();
  void ShowIdleMessage();
  void Presented();

  CBoardView m_view;
  CBoardWidget* m_pClient = nullptr;  // the central widget, owned by the window
  // Destroyed in the reverse order: the toolbar first, then the status bar.
  CStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;

  Game m_game;
  CComputerSearch m_search;
  CCommandUI m_commandUI;
  CHint m_hint;
  CSavedGames m_savedGames;
  CBoardAccessibility m_access;
  CBoardZoom m_zoom;
  CFrameSize m_frameSize;
  CLastGame m_lastGame;
  CMarks m_marks;
  CResults m_results;
  CMoveList* m_pMoveList = nullptr;  // beside the board, owned by the window
  CClientArea* m_pArea = nullptr;    // the board and the move list, owned by the window

  int m_nPlaybackTimer = 0;     // Qt's id of the playback timer, 0 while it is stopped
  int m_nPlaybackInterval = 0;  // 0: the game's interval
  bool m_bQuickSowing = false;
  bool m_bClosing = false;
  bool m_bShowingPrompt = false;
};

}  // namespace tirsu
