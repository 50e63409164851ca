/*
 * Ties command ids to the code that carries them out. A row holds plain function pointers, so the
 * templates turn a member of the game, the window, one of its parts or the application into a
 * function that takes only the frame and fetches the object at each call. CCommandUI finds a row
 * by id, asks its update function whether the command is enabled, then runs its handler and
 * refreshes the states. Row order counts: items placed at the same spot of a popup are added in
 * that order.
 */
#include "shell/command_table.h"

#include <QCoreApplication>

#include "res/resource_ids.h"
#include "shell/gameapp.h"
#include "shell/mainframe.h"
#include "shell/move_list.h"

namespace tirsu {
namespace {

using namespace res;
using enum TextId;

// The forms a row's handler takes: a member of the game, of the window or of one of
// its parts, or of the application, without arguments; a member bound to its pit or
// to its bar.
template <auto Handler>
void Play(CMainFrame& frame) {
  (frame.GetGame().*Handler)();
}

// The update forms write the state into `pCmdUI` alone. The same member thus serves a menu item,
// through CActionCmdUI, and the enabled test before a command runs, through CStateCmdUI.
template <auto Update>
void RefreshGame(const CMainFrame& frame, CCmdUI* pCmdUI) {
  (frame.GetGame().*Update)(pCmdUI);
}

// The member pointer is a template argument, not a call argument, so
// Run<&CMainFrame::OnQuickSowing> is a function of its own that fits CommandRow::handler and
// carries no data.
template <auto Handler>
void Run(CMainFrame& frame) {
  (frame.*Handler)();
}

// The frame is const here, so `Update` must be a const member of CMainFrame; a row naming another
// does not compile.
template <auto Update>
void Refresh(const CMainFrame& frame, CCmdUI* pCmdUI) {
  (frame.*Update)(pCmdUI);
}

// OnCommand abandons a hint still under way before it calls a handler, so OnHint begins after the
// earlier one was told to stop.
template <auto Handler>
void RunHint(CMainFrame& frame) {
  (frame.Hint().*Handler)();
}

template <auto Update>
void RefreshHint(const CMainFrame& frame, CCmdUI* pCmdUI) {
  (frame.Hint().*Update)(pCmdUI);
}

// Open game and Save game get here by different ways during a search: Open once the search is
// abandoned for it, Save held back until the computer's move has started.
template <auto Handler>
void RunSavedGames(CMainFrame& frame) {
  (frame.SavedGames().*Handler)();
}

// Used by Open game only. Save game has no update function and so counts as enabled whenever it is
// tested.
template <auto Update>
void RefreshSavedGames(const CMainFrame& frame, CCmdUI* pCmdUI) {
  (frame.SavedGames().*Update)(pCmdUI);
}

// The zoom rows are marked kAtOnce, so these handlers can run while the computer is still
// searching. They must leave the game's position alone.
template <auto Handler>
void RunZoom(CMainFrame& frame) {
  (frame.BoardZoom().*Handler)();
}

// Called before the handler to test the command and again after it, so a zoom step that reaches a
// limit can show in the menu at once.
template <auto Update>
void RefreshZoom(const CMainFrame& frame, CCmdUI* pCmdUI) {
  (frame.BoardZoom().*Update)(pCmdUI);
}

// Resume is marked kAbandons: given during a search, it comes here on a second pass through
// OnCommand, after the search has been abandoned.
template <auto Handler>
void RunLastGame(CMainFrame& frame) {
  (frame.LastGame().*Handler)();
}

// During a search this answer decides whether the search is given up: if it disables Resume,
// OnCommand lets the search go on.
template <auto Update>
void RefreshLastGame(const CMainFrame& frame, CCmdUI* pCmdUI) {
  (frame.LastGame().*Update)(pCmdUI);
}

// The row keeps the default kHeldBack, so a choice made during a search waits. The menu item has
// toggled itself by then, and the refresh through RefreshMarks sets its check mark back to the
// real state.
template <auto Handler>
void RunMarks(CMainFrame& frame) {
  (frame.Marks().*Handler)();
}

template <auto Update>
void RefreshMarks(const CMainFrame& frame, CCmdUI* pCmdUI) {
  (frame.Marks().*Update)(pCmdUI);
}

// Has no update counterpart: the results can be asked for at any time, though during a search the
// command is held back.
template <auto Handler>
void RunResults(CMainFrame& frame) {
  (frame.Results().*Handler)();
}

template <auto Handler>
void RunMoveList(CMainFrame& frame) {
  // Without a move list the command does nothing.
  if (CMoveList* list = frame.MoveList()) (list->*Handler)();
}

template <auto Update>
void RefreshMoveList(const CMainFrame& frame, CCmdUI* pCmdUI) {
  // Without a list `pCmdUI` is left as it came: a CStateCmdUI then still says enabled, and a menu
  // item keeps the state it had.
  if (const CMoveList* list = frame.MoveList()) (list->*Update)(pCmdUI);
}

template <auto Handler>
void RunApp(CMainFrame&) {
  // The cast gives null when there is no application object or it is not a CGameApp; the command
  // is then dropped without a message.
  if (auto* app = qobject_cast<CGameApp*>(QCoreApplication::instance())) (app->*Handler)();
}

// A handler receives nothing but the frame, so the pit is fixed in the type: PlayPit<3> calls
// OnPlayPit(3).
template <std::int16_t Pit>
void PlayPit(CMainFrame& frame) {
  frame.GetGame().OnPlayPit(Pit);
}

// `Bar` is the id of the command itself, which the window also uses to tell its bars apart.
template <int Bar>
void ToggleBar(CMainFrame& frame) {
  frame.OnBarCheck(Bar);
}

template <int Bar>
void RefreshBar(const CMainFrame& frame, CCmdUI* pCmdUI) {
  frame.OnUpdateControlBarMenu(Bar, pCmdUI);
}

// The command that plays `Pit`, by the resource's table of pit commands.
template <std::int16_t Pit>
constexpr CommandRow PlayPitRow() {
  // No update function is given, so the table itself holds back no pit as disabled. A key pressed
  // during a search waits for the computer's move, but is dropped if Undo, say, abandons that
  // search.
  return {.id = kPlayPitCommands[Pit],
          .handler = PlayPit<Pit>,
          .duringSearch = DuringSearch::kHeldBackForBoard};
}

// The third popup keeps the title "&?" of the resource. The moves have a popup of
// their own between Game and View.
constexpr PopupRow kPopups[] = {
    {Popup::kGame, 0, kMenuGame},
    {Popup::kMove, PopupRow::kAdded, kMenuMove},
    {Popup::kView, 1, kMenuView},
    {Popup::kHelp, 2, kNoText},
};

// The menu is labelled in the order of the rows.
constexpr CommandRow kCommands[] = {
    {.id = ID_GAME_NEW, .handler = Play<&Game::OnNewGame>, .label = kMenuNew, .prompt = kPromptNew},
    {.id = ID_GAME_AUTO,
     .handler = Play<&Game::OnAuto>,
     .update = RefreshGame<&Game::OnUpdateAuto>,
     .label = kMenuAuto,
     .prompt = kPromptAuto,
     .checkable = true},
    {.id = ID_GAME_MANUAL,
     .handler = Play<&Game::OnManual>,
     .update = RefreshGame<&Game::OnUpdateManual>,
     .label = kMenuManual,
     .prompt = kPromptManual,
     .checkable = true},
    {.id = ID_GAME_PC_FIRST,
     .handler = Play<&Game::OnPcFirst>,
     .update = RefreshGame<&Game::OnUpdatePcFirst>,
     .label = kMenuPc,
     .prompt = kPromptPc},
    {.id = ID_LEVEL_BEGINNER,
     .handler = Play<&Game::OnBeginner>,
     .update = RefreshGame<&Game::OnUpdateBeginner>,
     .label = kMenuBeginner,
     .prompt = kPromptBeginner,
     .checkable = true},
    {.id = ID_LEVEL_MEDIUM,
     .handler = Play<&Game::OnMedium>,
     .update = RefreshGame<&Game::OnUpdateMedium>,
     .label = kMenuMedium,
     .prompt = kPromptMedium,
     .checkable = true},
    {.id = ID_LEVEL_EXPERT,
     .handler = Play<&Game::OnExpert>,
     .update = RefreshGame<&Game::OnUpdateExpert>,
     .label = kMenuExpert,
     .prompt = kPromptExpert,
     .checkable = true},
    {.id = ID_LEVEL_CHAMPION,
     .handler = Play<&Game::OnChampion>,
     .update = RefreshGame<&Game::OnUpdateChampion>,
     .label = kMenuChampion,
     .prompt = kPromptChampion,
     .checkable = true},
    {.id = ID_LEVEL_CUSTOM,
     .handler = Run<&CMainFrame::OnCustomLevel>,
     .update = RefreshGame<&Game::OnUpdateCustomLevel>,
     .label = kMenuCustom,
     .prompt = kPromptCustom,
     .checkable = true},
    // Closes the window, also during a search.
    {.id = ID_APP_EXIT,
     .handler = RunApp<&CGameApp::OnAppExit>,
     .label = kMenuQuit,
     .prompt = kPromptQuit,
     .duringSearch = DuringSearch::kAtOnce},
    {.id = ID_VIEW_TOOLBAR,
     .handler = ToggleBar<ID_VIEW_TOOLBAR>,
     .update = RefreshBar<ID_VIEW_TOOLBAR>,
     .label = kMenuTool,
     .prompt = kPromptTool,
     .checkable = true},
    {.id = ID_VIEW_STATUS_BAR,
     .handler = ToggleBar<ID_VIEW_STATUS_BAR>,
     .update = RefreshBar<ID_VIEW_STATUS_BAR>,
     .label = kMenuStatus,
     .prompt = kPromptStatus,
     .checkable = true},
    {.id = ID_HELP_RULES,
     .handler = RunApp<&CGameApp::OnRules>,
     .label = kMenuRules,
     .prompt = kPromptRules},
    {.id = ID_APP_ABOUT,
     .handler = RunApp<&CGameApp::OnAppAbout>,
     .label = kMenuAbout,
     .prompt = kPromptAbout},
    // Only the keys 1 to 6 of the shortcut table give these.
    PlayPitRow<0>(),
    PlayPitRow<1>(),
    PlayPitRow<2>(),
    PlayPitRow<3>(),
    PlayPitRow<4>(),
    PlayPitRow<5>(),
    // The game record and its saved games. Undo, Redo and Open game take the game
    // elsewhere: the computer's move would come too late.
    {.id = ID_GAME_OPEN,
     .handler = RunSavedGames<&CSavedGames::OnOpenGame>,
     .update = RefreshSavedGames<&CSavedGames::OnUpdateOpenGame>,
     .label = kMenuOpen,
     .prompt = kPromptOpen,
     .keys = "Ctrl+O",
     .menu = MenuPlace{Popup::kGame, ID_GAME_NEW},
     .duringSearch = DuringSearch::kAbandons},
    {.id = ID_GAME_SAVE,
     .handler = RunSavedGames<&CSavedGames::OnSaveGame>,
     .label = kMenuSave,
     .prompt = kPromptSave,
     .keys = "Ctrl+S",
     .menu = MenuPlace{Popup::kGame, ID_GAME_OPEN}},
    {.id = ID_MOVE_UNDO,
     .handler = Play<&Game::OnUndo>,
     .update = RefreshGame<&Game::OnUpdateUndo>,
     .label = kMenuUndo,
     .prompt = kPromptUndo,
     .keys = "Ctrl+Z",
     .menu = MenuPlace{Popup::kMove},
     .duringSearch = DuringSearch::kAbandons},
    {.id = ID_MOVE_REDO,
     .handler = Play<&Game::OnRedo>,
     .update = RefreshGame<&Game::OnUpdateRedo>,
     .label = kMenuRedo,
     .prompt = kPromptRedo,
     .keys = "Ctrl+Shift+Z; Ctrl+Y",
     .menu = MenuPlace{Popup::kMove},
     .duringSearch = DuringSearch::kAbandons},
    // Held back, a hint would advise on a position gone by then.
    {.id = ID_MOVE_HINT,
     .handler = RunHint<&CHint::OnHint>,
     .update = RefreshHint<&CHint::OnUpdateHint>,
     .label = kMenuHint,
     .prompt = kPromptHint,
     .keys = "H",
     .menu = MenuPlace{Popup::kMove, MenuPlace::kAtEnd, true},
     .duringSearch = DuringSearch::kRefused},
    {.id = ID_MOVE_QUICK,
     .handler = Run<&CMainFrame::OnQuickSowing>,
     .update = Refresh<&CMainFrame::OnUpdateQuickSowing>,
     .label = kMenuQuick,
     .prompt = kPromptQuick,
     .checkable = true,
     .menu = MenuPlace{Popup::kMove, MenuPlace::kAtEnd, true}},
    // The board's zoom and the full screen, below the bars in the View menu. They change
    // only how the board is shown, which the window goes on painting during a search.
    {.id = ID_VIEW_ZOOM_IN,
     .handler = RunZoom<&CBoardZoom::OnZoomIn>,
     .update = RefreshZoom<&CBoardZoom::OnUpdateZoomIn>,
     .label = kMenuZoomIn,
     .prompt = kPromptZoomIn,
     .keys = "Ctrl++; Ctrl+=; Ctrl+Num++",
     .menu = MenuPlace{Popup::kView, ID_VIEW_STATUS_BAR, true},
     .duringSearch = DuringSearch::kAtOnce},
    {.id = ID_VIEW_ZOOM_OUT,
     .handler = RunZoom<&CBoardZoom::OnZoomOut>,
     .update = RefreshZoom<&CBoardZoom::OnUpdateZoomOut>,
     .label = kMenuZoomOut,
     .prompt = kPromptZoomOut,
     .keys = "Ctrl+-; Ctrl+Num+-",
     .menu = MenuPlace{Popup::kView, ID_VIEW_ZOOM_IN},
     .duringSearch = DuringSearch::kAtOnce},
    {.id = ID_VIEW_ACTUAL_SIZE,
     .handler = RunZoom<&CBoardZoom::OnActualSize>,
     .update = RefreshZoom<&CBoardZoom::OnUpdateActualSize>,
     .label = kMenuActualSize,
     .prompt = kPromptActualSize,
     .keys = "Ctrl+0; Ctrl+Num+0",
     .menu = MenuPlace{Popup::kView, ID_VIEW_ZOOM_OUT},
     .duringSearch = DuringSearch::kAtOnce},
    {.id = ID_VIEW_FIT_BOARD,
     .handler = RunZoom<&CBoardZoom::OnFitBoard>,
     .update = RefreshZoom<&CBoardZoom::OnUpdateFitBoard>,
     .label = kMenuFitBoard,
     .prompt = kPromptFitBoard,
     .checkable = true,
     .menu = MenuPlace{Popup::kView, ID_VIEW_ACTUAL_SIZE},
     .duringSearch = DuringSearch::kAtOnce},
    {.id = ID_VIEW_FULL_SCREEN,
     .handler = RunZoom<&CBoardZoom::OnFullScreen>,
     .update = RefreshZoom<&CBoardZoom::OnUpdateFullScreen>,
     .label = kMenuFullScreen,
     .prompt = kPromptFullScreen,
     .checkable = true,
     .keys = "F11",
     .menu = MenuPlace{Popup::kView, ID_VIEW_FIT_BOARD, true},
     .duringSearch = DuringSearch::kAtOnce},
    // Keeping and reviewing games. Resume takes the game elsewhere, as Open game does.
    {.id = ID_GAME_RESUME,
     .handler = RunLastGame<&CLastGame::OnResume>,
     .update = RefreshLastGame<&CLastGame::OnUpdateResume>,
     .label = kMenuResume,
     .prompt = kPromptResume,
     .menu = MenuPlace{Popup::kGame, ID_GAME_SAVE},
     .duringSearch = DuringSearch::kAbandons},
    {.id = ID_GAME_RESULTS,
     .handler = RunResults<&CResults::OnResults>,
     .label = kMenuResults,
     .prompt = kPromptResults,
     .menu = MenuPlace{Popup::kGame, ID_LEVEL_CUSTOM, true}},
    {.id = ID_VIEW_MOVE_LIST,
     .handler = RunMoveList<&CMoveList::OnMoveList>,
     .update = RefreshMoveList<&CMoveList::OnUpdateMoveList>,
     .label = kMenuMoveList,
     .prompt = kPromptMoveList,
     .checkable = true,
     .menu = MenuPlace{Popup::kView, MenuPlace::kAtEnd, true}},
    {.id = ID_VIEW_LAST_MOVE,
     .handler = RunMarks<&CMarks::OnShowLastMove>,
     .update = RefreshMarks<&CMarks::OnUpdateShowLastMove>,
     .label = kMenuLastMove,
     .prompt = kPromptLastMove,
     .checkable = true,
     .menu = MenuPlace{Popup::kView}},
};

// Holds views of the two arrays, not copies, so both must live as long as the table. An item whose
// `after` names a command absent from its popup is not added. Places may be chained: Open follows
// New, Save follows Open and Resume follows Save, though Resume's row stands far below.
constexpr CommandTable kMainCommands{kPopups, kCommands};

}  // namespace

const CommandRow* CommandTable::Find(int id) const {
  // The first row with the id wins, so ids must be unique: a second row's handler would not be
  // reached from here.
  for (const CommandRow& row : commands) {
    if (row.id == id) return &row;
  }
  // OnCommand accepts this and carries nothing out, while AddMenuItem asserts that a menu item has
  // its row.
  return nullptr;
}

// The table is static constant data, so the reference and the row pointers Find gives stay valid
// until the program ends.
const CommandTable& MainCommands() { return kMainCommands; }

}  // namespace tirsu
