#pragma once

#include <optional>
#include <string_view>

#include "res/resource_ids.h"

// The game's string table. Every other text the user reads comes from the
// text catalogue.
namespace tirsu::res {

// The window title: the product, " - " and the author. It holds no line
// feed, so the whole string is the title.
inline constexpr std::string_view kWindowTitle = "Tirsu - Quorvel";

struct StringResource {
  int id;
  std::string_view text;
};

inline constexpr StringResource kStrings[] = {
    {IDR_MAINFRAME, kWindowTitle},
    // Sizes the status bar's second pane; creating the bar needs it.
    {ID_INDICATOR_SCRL, " "},
    {IDS_PARSE_UNSIGNED, "Please enter a positive integer."},
};

// String `id`, or nothing when the table has no such string (the framework's
// idle message, AFX_IDS_IDLEMESSAGE, for one).
constexpr std::optional<std::string_view> FindString(int id) {
  for (const StringResource& s : kStrings) {
    if (s.id == id) return s.text;
  }
  return std::nullopt;
}

}  // namespace tirsu::res
