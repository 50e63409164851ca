#include "shell/command_table.h"

#include "res/resource_ids.h"
#include "shell/mainframe.h"

namespace tirsu {
namespace {

using namespace res;
using enum TextId;

// The forms a row's handler takes: a member without arguments, a member bound to its
// pit or to its bar.
template <auto Handler>
void Run(CMainFrame& frame) {
  (frame.*Handler)();
}

template <auto Update>
void Refresh(const CMainFrame& frame, CCmdUI* pCmdUI) {
  (frame.*Update)(pCmdUI);
}

template <std::int16_t Pit>
void PlayPit(CMainFrame& frame) {
  frame.OnPlayPit(Pit);
}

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
  return {.id = kPlayPitCommands[Pit], .handler = PlayPit<Pit>};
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
    {.id = ID_GAME_NEW,
     .handler = Run<&CGameControl::OnNewGame>,
     .label = kMenuNew,
     .prompt = kPromptNew},
    {.id = ID_GAME_AUTO,
     .handler = Run<&CGameControl::OnAuto>,
     .update = Refresh<&CGameControl::OnUpdateAuto>,
     .label = kMenuAuto,
     .prompt = kPromptAuto,
     .checkable = true},
    {.id = ID_GAME_MANUAL,
     .handler = Run<&CGameControl::OnManual>,
     .update = Refresh<&CGameControl::OnUpdateManual>,
     .label = kMenuManual,
     .prompt = kPromptManual,
     .checkable = true},
    {.id = ID_GAME_PC_FIRST,
     .handler = Run<&CGameControl::OnPcFirst>,
     .update = Refresh<&CGameControl::OnUpdatePcFirst>,
     .label = kMenuPc,
     .prompt = kPromptPc},
    {.id = ID_LEVEL_BEGINNER,
     .handler = Run<&CGameControl::OnBeginner>,
     .update = Refresh<&CGameControl::OnUpdateBeginner>,
     .label = kMenuBeginner,
     .prompt = kPromptBeginner,
     .checkable = true},
    {.id = ID_LEVEL_MEDIUM,
     .handler = Run<&CGameControl::OnMedium>,
     .update = Refresh<&CGameControl::OnUpdateMedium>,
     .label = kMenuMedium,
     .prompt = kPromptMedium,
     .checkable = true},
    {.id = ID_LEVEL_EXPERT,
     .handler = Run<&CGameControl::OnExpert>,
     .update = Refresh<&CGameControl::OnUpdateExpert>,
     .label = kMenuExpert,
     .prompt = kPromptExpert,
     .checkable = true},
    {.id = ID_LEVEL_CHAMPION,
     .handler = Run<&CGameControl::OnChampion>,
     .update = Refresh<&CGameControl::OnUpdateChampion>,
     .label = kMenuChampion,
     .prompt = kPromptChampion,
     .checkable = true},
    {.id = ID_LEVEL_CUSTOM,
     .handler = Run<&CGameControl::OnCustomLevel>,
     .update = Refresh<&CGameControl::OnUpdateCustomLevel>,
     .label = kMenuCustom,
     .prompt = kPromptCustom,
     .checkable = true},
    // Closes the window, also during a search.
    {.id = ID_APP_EXIT, .label = kMenuQuit, .prompt = kPromptQuit},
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
    {.id = ID_HELP_RULES, .label = kMenuRules, .prompt = kPromptRules},
    {.id = ID_APP_ABOUT, .label = kMenuAbout, .prompt = kPromptAbout},
    // Only the keys 1 to 6 of the shortcut table give these.
    PlayPitRow<0>(),
    PlayPitRow<1>(),
    PlayPitRow<2>(),
    PlayPitRow<3>(),
    PlayPitRow<4>(),
    PlayPitRow<5>(),
    // The game record and its saved games. Undo, Redo and Open game are carried out
    // at once also during the computer's search, which they abandon.
    {.id = ID_GAME_OPEN,
     .handler = Run<&CMainFrame::OnOpenGame>,
     .update = Refresh<&CMainFrame::OnUpdateOpenGame>,
     .label = kMenuOpen,
     .prompt = kPromptOpen,
     .keys = "Ctrl+O",
     .menu = MenuPlace{Popup::kGame, ID_GAME_NEW}},
    {.id = ID_GAME_SAVE,
     .handler = Run<&CMainFrame::OnSaveGame>,
     .label = kMenuSave,
     .prompt = kPromptSave,
     .keys = "Ctrl+S",
     .menu = MenuPlace{Popup::kGame, ID_GAME_OPEN}},
    {.id = ID_MOVE_UNDO,
     .handler = Run<&CGameControl::OnUndo>,
     .update = Refresh<&CGameControl::OnUpdateUndo>,
     .label = kMenuUndo,
     .prompt = kPromptUndo,
     .keys = "Ctrl+Z",
     .menu = MenuPlace{Popup::kMove}},
    {.id = ID_MOVE_REDO,
     .handler = Run<&CGameControl::OnRedo>,
     .update = Refresh<&CGameControl::OnUpdateRedo>,
     .label = kMenuRedo,
     .prompt = kPromptRedo,
     .keys = "Ctrl+Shift+Z; Ctrl+Y",
     .menu = MenuPlace{Popup::kMove}},
    {.id = ID_MOVE_HINT,
     .handler = Run<&CMainFrame::OnHint>,
     .update = Refresh<&CMainFrame::OnUpdateHint>,
     .label = kMenuHint,
     .prompt = kPromptHint,
     .keys = "H",
     .menu = MenuPlace{Popup::kMove, MenuPlace::kAtEnd, true}},
    {.id = ID_MOVE_QUICK,
     .handler = Run<&CMainFrame::OnQuickSowing>,
     .update = Refresh<&CMainFrame::OnUpdateQuickSowing>,
     .label = kMenuQuick,
     .prompt = kPromptQuick,
     .checkable = true,
     .menu = MenuPlace{Popup::kMove, MenuPlace::kAtEnd, true}},
};

constexpr CommandTable kMainCommands{kPopups, kCommands};

}  // namespace

const CommandRow* CommandTable::Find(int id) const {
  for (const CommandRow& row : commands) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

const CommandTable& MainCommands() { return kMainCommands; }

}  // namespace tirsu
