#pragma once

#include <span>
#include <string_view>

#include "res/resource_ids.h"

// The main window's menu bar (IDR_MAINFRAME). Item texts are empty here, and
// so are the titles of the first two popups: the window labels them from the
// text catalogue when it is created. The third popup keeps its title "&?".
namespace tirsu::res {

enum class MenuItemKind { kCommand, kSeparator };

struct MenuItem {
  MenuItemKind kind;
  int id;        // the command; ID_SEPARATOR for a separator
  bool checked;  // the initial check mark; at run time the update handlers set it
};

struct MenuPopup {
  std::string_view title;
  std::span<const MenuItem> items;
};

inline constexpr MenuItem kSeparatorItem = {MenuItemKind::kSeparator, ID_SEPARATOR, false};

constexpr MenuItem CommandItem(int id, bool checked = false) {
  return {MenuItemKind::kCommand, id, checked};
}

inline constexpr MenuItem kGameMenu[] = {
    CommandItem(ID_GAME_NEW),
    kSeparatorItem,
    CommandItem(ID_GAME_AUTO),
    CommandItem(ID_GAME_MANUAL),
    CommandItem(ID_GAME_PC_FIRST),
    kSeparatorItem,
    CommandItem(ID_LEVEL_BEGINNER, true),
    CommandItem(ID_LEVEL_MEDIUM),
    CommandItem(ID_LEVEL_EXPERT),
    CommandItem(ID_LEVEL_CHAMPION),
    CommandItem(ID_LEVEL_CUSTOM),
    kSeparatorItem,
    CommandItem(ID_APP_EXIT),
};

inline constexpr MenuItem kViewMenu[] = {
    CommandItem(ID_VIEW_TOOLBAR),
    CommandItem(ID_VIEW_STATUS_BAR),
};

inline constexpr MenuItem kHelpMenu[] = {
    CommandItem(ID_HELP_RULES),
    kSeparatorItem,
    CommandItem(ID_APP_ABOUT),
};

// The popups of the menu bar, left to right.
inline constexpr MenuPopup kMainMenu[] = {
    {"", kGameMenu},
    {"", kViewMenu},
    {"&?", kHelpMenu},
};

}  // namespace tirsu::res
