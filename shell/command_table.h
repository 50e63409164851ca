#pragma once
// Every command of the main window in one table, a row per command: what carries it
// out, what sets its enabled state and check mark, its label and prompt in the
// catalogue, and whatever the resources do not say about where it is offered. The
// menu, the shortcut keys, the toolbar, the refresh of the states and the routing of
// a command all read it.
//
// What the game's resources fix stays in res/ as data, and the rows do not repeat it:
// the ids (resource_ids.h), the popups of the menu and the order of their items
// (menu.h), the shortcut table with its flags and keys (accelerators.h), and the
// toolbar's buttons, each showing the next picture of the strip (toolbar.h). A
// command the resources do not know brings its menu place and its keys in its row.
//
// A row also says what becomes of the command while the computer searches, and the key
// text its menu item shows is made from its keys. A new command is one row here plus
// its handler (and its id and catalogue keys).

#include <cstdint>
#include <optional>
#include <span>

#include "text/catalogue.h"

namespace tirsu {

class CCmdUI;
class CMainFrame;

// No catalogue text: a command without a menu item of its own or without a prompt, a
// popup that keeps the title of the resource.
inline constexpr TextId kNoText = TextId::kCount;

// The popups of the menu bar.
enum class Popup : std::uint8_t { kGame, kMove, kView, kHelp };

// One popup of the menu bar; the bar shows them in the order of their rows.
struct PopupRow {
  static constexpr int kAdded = -1;

  Popup popup;
  int resourceIndex;  // its popup in res::kMainMenu, or kAdded for one the resource lacks
  TextId title;       // the label the window gives it from [menu], or kNoText
};

// Where the item of a command goes that the menu resource does not hold.
struct MenuPlace {
  static constexpr int kAtEnd = -1;

  Popup popup;
  int after = kAtEnd;      // the command whose item it follows in that popup, or kAtEnd
  bool separated = false;  // a separator line stands between it and the item before
};

// What a command given during the computer's search does.
enum class DuringSearch : std::uint8_t {
  kHeldBack,  // waits until the computer's move has started, then is carried out
  // As kHeldBack, but dropped when a command abandons the search: a key meant for the
  // board as it was.
  kHeldBackForBoard,
  kAbandons,  // when enabled, abandons the search and is carried out at once
  kRefused,   // is not carried out: it would act on a position the move is leaving
  kAtOnce,    // is carried out at once beside the search (Quit, which ends it too)
};

struct CommandRow {
  int id;
  // What carries the command out.
  void (*handler)(CMainFrame& frame) = nullptr;
  // Sets its enabled state and check mark; nullptr: always enabled, never checked.
  void (*update)(const CMainFrame& frame, CCmdUI* pCmdUI) = nullptr;
  TextId label = kNoText;   // [menu]: the text of its menu item
  TextId prompt = kNoText;  // [prompt]: shown while its menu item is highlighted
  bool checkable = false;   // its item carries a check mark, its button is drawn pressed
  // Keys of its own beside those the shortcut table gives it, in Qt's portable text
  // with "; " between two sequences ("Ctrl+Shift+Z; Ctrl+Y"); nullptr for none. Its
  // menu item shows the first, unless its label brings a key text of its own.
  const char* keys = nullptr;
  // Its menu item, when the menu resource does not hold one for it.
  std::optional<MenuPlace> menu = std::nullopt;
  DuringSearch duringSearch = DuringSearch::kHeldBack;
};

struct CommandTable {
  std::span<const PopupRow> popups;
  std::span<const CommandRow> commands;

  // The row of command `id`, or nullptr.
  const CommandRow* Find(int id) const;
};

// The window's commands.
const CommandTable& MainCommands();

}  // namespace tirsu
