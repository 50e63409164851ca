#pragma once

#include <cstdint>
#include <optional>

#include "res/resource_ids.h"

// The main window's keyboard shortcuts (IDR_MAINFRAME), in table order.
//
// Each entry is four 16-bit words: flags, key, command, padding. A character
// entry fires on the typed character, so the digits of the main keyboard and,
// with Num Lock on, those of the numeric keypad both play a pit. A virtual-key
// entry fires on the key itself, pressed without Shift, Ctrl or Alt.
namespace tirsu::res {

inline constexpr std::uint16_t kAccelVirtualKey = 0x01;  // key is a virtual-key code
inline constexpr std::uint16_t kAccelNoInvert = 0x02;    // the menu title is not flashed
inline constexpr std::uint16_t kAccelLastEntry = 0x80;   // ends the table

// Virtual-key codes of the keys in the table.
inline constexpr std::uint16_t kVkEscape = 0x1B;
inline constexpr std::uint16_t kVkSpace = 0x20;
inline constexpr std::uint16_t kVkF1 = 0x70;
inline constexpr std::uint16_t kVkF2 = 0x71;

struct Accelerator {
  std::uint16_t flags;
  std::uint16_t key;  // a character code, or a virtual-key code when kAccelVirtualKey is set
  std::uint16_t command;
  std::uint16_t padding;
};

constexpr bool IsVirtualKey(const Accelerator& a) { return (a.flags & kAccelVirtualKey) != 0; }

inline constexpr Accelerator kAccelerators[] = {
    {kAccelNoInvert, '1', ID_PLAY_PIT1, 0},
    {kAccelNoInvert, '2', ID_PLAY_PIT2, 0},
    {kAccelNoInvert, '3', ID_PLAY_PIT3, 0},
    {kAccelNoInvert, '4', ID_PLAY_PIT4, 0},
    {kAccelNoInvert, '5', ID_PLAY_PIT5, 0},
    {kAccelNoInvert, '6', ID_PLAY_PIT6, 0},
    {kAccelVirtualKey | kAccelNoInvert, kVkEscape, ID_APP_EXIT, 0},
    {kAccelVirtualKey | kAccelNoInvert, kVkF1, ID_HELP_RULES, 0},
    {kAccelVirtualKey | kAccelNoInvert, kVkF2, ID_GAME_NEW, 0},
    {kAccelVirtualKey | kAccelNoInvert | kAccelLastEntry, kVkSpace, ID_GAME_PC_FIRST, 0},
};

// The command of a typed character, if a character entry names it.
constexpr std::optional<int> CommandForCharacter(char32_t c) {
  for (const Accelerator& a : kAccelerators) {
    if (!IsVirtualKey(a) && a.key == c) return a.command;
  }
  return std::nullopt;
}

// The command of a virtual key pressed without Shift, Ctrl or Alt.
constexpr std::optional<int> CommandForVirtualKey(std::uint16_t vk) {
  for (const Accelerator& a : kAccelerators) {
    if (IsVirtualKey(a) && a.key == vk) return a.command;
  }
  return std::nullopt;
}

}  // namespace tirsu::res
