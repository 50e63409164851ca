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
#include <QString>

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

  // Playback steps with quick sowing on.
  static constexpr int kQuickPlaybackInterval = 100;  // ms
  // The hint's pit is drawn empty, then with its seeds, twice, each for this long.
  static constexpr int kBlinkInterval = 250;  // ms
  static constexpr int kBlinkSteps = 4;

  // The file dialogs of Open game and Save game.
  enum class FileDialog { kOpen, kSave };
  // Asks for a file: to open, starting in `folder`; or to save, proposing `name` in
  // `folder`. The chosen path, or empty when the user cancelled.
  using FileChooser =
      std::function<QString(FileDialog dialog, const QString& folder, const QString& name)>;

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
  // not carried out. During the computer's search every command but Quit, Undo, Redo
  // and Open game waits until the computer's move has started; those three abandon
  // the search, after the commands given before them (the clicks and keys on the
  // board given meanwhile are dropped). A command during a hint (its search or its
  // blink) abandons the hint first. Hint is disabled while a search runs.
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

  // --- Saved games, the hint and the pace of the playback ------------------------

  // Open game...: a file dialog in the folder of the last game opened or saved (else
  // the documents folder), then OpenGameFile. Abandons a search first.
  void OnOpenGame();
  // Save game...: a file dialog proposing tirsu-YYYY-MM-DD.tirsu, then SaveGameFile;
  // the folder is remembered once the game is saved.
  void OnSaveGame();
  // Hint: the Player-side search at the current level on the worker thread, with the
  // progress blocks; then "Hint: play" with the key of its pit, which blinks twice.
  // The hint never starts a move.
  void OnHint();
  // Quick sowing: playback steps every 100 ms instead of 500, the lift steps too;
  // kept in the settings. A playback in progress takes the new pace at once.
  void OnQuickSowing();
  void OnUpdateOpenGame(CCmdUI* pCmdUI) const;     // enabled while no dialog is open
  void OnUpdateHint(CCmdUI* pCmdUI) const;         // the Player to move by hand, no search
  void OnUpdateQuickSowing(CCmdUI* pCmdUI) const;  // check while quick

  // The game's idle step, skipped while a file dialog or message box of the window
  // runs its loop: also in the moment after it has closed, before its loop has ended.
  bool OnIdle() override;

  // A game the user chose, by Open game... or on the command line: OpenGameFile, then,
  // once it is open, its folder becomes the one the file dialogs start in. The path
  // may hold bytes that are not UTF-8 (shell/file_path.h).
  void OpenChosenGame(const QString& path);
  // Opens the saved game in `path` in place of the game on show. A file that cannot
  // be read or is no game is refused with a message box naming it and its fault,
  // and the game stays as it was. True when the game was opened.
  bool OpenGameFile(const QString& path);
  // Writes the game on show to `path` at once as a whole (WriteWholeFile: the old file
  // stays when that fails, which a message box says with the system's reason). True
  // when it was written.
  bool SaveGameFile(const QString& path);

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

  // A search on the worker thread: the computer's, or a hint's.
  bool IsSearching() const { return m_searchRunner.IsRunning(); }
  bool IsHintSearching() const { return m_bHintSearch; }
  bool IsBlinking() const { return m_nBlinkTimer != 0; }
  // The hint's pit while its blink shows it empty, else -1.
  std::int16_t HintPitShownEmpty() const;
  bool IsQuickSowing() const { return m_bQuickSowing; }
  // A search of one's own instead of the game's (tests).
  void SetWorkerSearch(WorkerSearch search);
  // Milliseconds between two playback steps instead of the game's 500 or 100 (tests);
  // 0 restores the game's.
  void SetPlaybackInterval(int milliseconds) { m_nPlaybackInterval = milliseconds; }
  // Milliseconds between two steps of the hint's blink instead of 250 (tests); 0
  // restores the game's.
  void SetBlinkInterval(int milliseconds) { m_nBlinkInterval = milliseconds; }
  // File dialogs of one's own (tests); nullptr restores Qt's.
  void SetFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }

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
  void AbandonSearch() override;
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
  void OnHintFound(const SearchResult& result);
  void CancelSearch();
  // Cancels the computer's search for command `id`, which then runs after the commands
  // held back before it; the clicks and keys held back for the board are dropped.
  void AbandonSearchFor(int id);
  // Stops a hint's search or its blink; the hint's pit is left showing its seeds.
  void AbandonHint();
  bool CanGiveHint() const;
  bool IsHintActive() const { return m_bHintSearch || IsBlinking(); }

  void StartBlink(std::int16_t pit);
  void OnBlinkTick();
  void DrawBlinkStep();
  void StopBlink();

  QString ChooseFile(FileDialog dialog, const QString& name);
  QString GameFolder() const;
  void RememberGameFolder(const QString& path);
  void ShowFileMessage(const std::string& message);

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
  bool m_bHintSearch = false;      // the running search is a hint's
  bool m_bDropBoardInput = false;  // the held-back clicks and keys are being dropped

  // The hint's blink: its pit, the step drawn last (0..kBlinkSteps - 1, even ones
  // empty), Qt's id of its timer (0 while it does not blink).
  std::int16_t m_nBlinkPit = -1;
  int m_nBlinkStep = 0;
  int m_nBlinkTimer = 0;
  int m_nBlinkInterval = 0;  // 0: the game's

  bool m_bQuickSowing = false;
  FileChooser m_fileChooser;
  int m_nModalLoops = 0;  // the window's own dialogs running their loops

  // Destroyed in the reverse order: the toolbar first, then the status bar.
  CStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;
};

}  // namespace tirsu
