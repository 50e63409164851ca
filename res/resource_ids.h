#pragma once

// The numbers by which the window, the board view and the dialogs reach the
// game's built-in resources, and the command ids of the menu, the toolbar and
// the shortcuts.

namespace tirsu::res {

// The main window's menu, shortcuts, icon, toolbar picture and title.
inline constexpr int IDR_MAINFRAME = 2;

// Bitmaps of the board.
inline constexpr int IDB_BOARD_TEXTURE = 115;
inline constexpr int IDB_SEED = 119;
inline constexpr int IDB_SEED_MASK = 120;
inline constexpr int IDB_PIT = 134;
inline constexpr int IDB_PIT_MASK = 135;

// Dialog layouts.
inline constexpr int IDD_ABOUT = 100;
inline constexpr int IDD_LEVEL = 101;
inline constexpr int IDD_RULES = 116;

// Dialog controls.
inline constexpr int IDC_STATIC = -1;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDC_RULES_TEXT = 101;
inline constexpr int IDC_DEPTH = 103;
inline constexpr int IDC_ABOUT_VERSION = 112;
inline constexpr int IDC_ABOUT_COPYRIGHT = 113;
inline constexpr int IDC_ABOUT_CONTACT = 114;
inline constexpr int IDC_RULES_COPYRIGHT = 118;
inline constexpr int IDC_DEPTH_LABEL = 119;

// Commands of the game.
inline constexpr int ID_GAME_AUTO = 32769;
inline constexpr int ID_LEVEL_BEGINNER = 32771;
inline constexpr int ID_LEVEL_MEDIUM = 32772;
inline constexpr int ID_LEVEL_EXPERT = 32773;
inline constexpr int ID_LEVEL_CUSTOM = 32774;
inline constexpr int ID_HELP_RULES = 32775;
inline constexpr int ID_GAME_PC_FIRST = 32776;
inline constexpr int ID_LEVEL_CHAMPION = 32777;
inline constexpr int ID_GAME_NEW = 32778;
inline constexpr int ID_PLAY_PIT1 = 32779;
inline constexpr int ID_PLAY_PIT2 = 32780;
inline constexpr int ID_PLAY_PIT3 = 32782;
inline constexpr int ID_PLAY_PIT4 = 32783;
inline constexpr int ID_PLAY_PIT5 = 32784;
inline constexpr int ID_PLAY_PIT6 = 32785;
inline constexpr int ID_GAME_MANUAL = 32787;

// Commands of the game record, its saved games and the playback's pace.
inline constexpr int ID_GAME_OPEN = 32788;
inline constexpr int ID_GAME_SAVE = 32789;
inline constexpr int ID_MOVE_UNDO = 32790;
inline constexpr int ID_MOVE_REDO = 32791;
inline constexpr int ID_MOVE_HINT = 32792;
inline constexpr int ID_MOVE_QUICK = 32793;

// Keeping and reviewing games: the game kept over a restart, the results, the move
// list and the marks of the last move (32800..32819).
inline constexpr int ID_GAME_RESUME = 32800;
inline constexpr int ID_GAME_RESULTS = 32801;
inline constexpr int ID_VIEW_MOVE_LIST = 32802;
inline constexpr int ID_VIEW_LAST_MOVE = 32803;
// Commands of the board's zoom and the full screen.
inline constexpr int ID_VIEW_ZOOM_IN = 32820;
inline constexpr int ID_VIEW_ZOOM_OUT = 32821;
inline constexpr int ID_VIEW_ACTUAL_SIZE = 32822;
inline constexpr int ID_VIEW_FIT_BOARD = 32823;
inline constexpr int ID_VIEW_FULL_SCREEN = 32824;

// Commands the window framework carries out itself.
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_VIEW_TOOLBAR = 59392;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;

// Separators in the menu and the toolbar; the status bar's message pane.
inline constexpr int ID_SEPARATOR = 0;
// The status bar's second pane, sized by its string " ".
inline constexpr int ID_INDICATOR_SCRL = 59139;
// The child-window ids of the toolbar and the status bar.
inline constexpr int AFX_IDW_TOOLBAR = 59392;
inline constexpr int AFX_IDW_STATUS_BAR = 59393;

// The framework's idle message in the status bar; the game's string table
// has no such string, so showing it empties the message pane.
inline constexpr int AFX_IDS_IDLEMESSAGE = 57345;
// The framework's answer to a number field that holds no unsigned number.
inline constexpr int IDS_PARSE_UNSIGNED = 61719;

// The six pits the keys 1 to 6 play, index = pit number.
inline constexpr int kPlayPitCommands[6] = {ID_PLAY_PIT1, ID_PLAY_PIT2, ID_PLAY_PIT3,
                                            ID_PLAY_PIT4, ID_PLAY_PIT5, ID_PLAY_PIT6};

}  // namespace tirsu::res
