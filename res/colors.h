#pragma once

#include <cstdint>

// The colours of the game's own choosing, in the form the system's RGB() writes
// them. The dialogs and the board both read them from here.
namespace tirsu::res {

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;

  // As an opaque 0xAARRGGBB pixel value.
  constexpr std::uint32_t Argb() const {
    return 0xFF000000u | std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
  }
};

// The face of every dialog: a golden ochre.
inline constexpr Rgb kDialogBackground = {192, 152, 0};
// A very dark brown: the dialogs' texts, and the counts on the board.
inline constexpr Rgb kDialogText = {31, 17, 0};
inline constexpr Rgb kCountText = kDialogText;

// The rings that mark pits on the board: the pit played last (and the hint's), and the
// pits it captured.
inline constexpr Rgb kPlayedMark = {255, 250, 230};
inline constexpr Rgb kCapturedMark = {170, 24, 16};

}  // namespace tirsu::res
