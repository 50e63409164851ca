#pragma once
// What the board's accessible objects ask of the window, and the two things assistive
// technology may do on the board: play a pit as a click does, and put the keyboard's
// focus on a pit. The cells are numbered as control/board_words.h numbers them: the
// twelve pits, then the Player's store and the Computer's.

#include <cstdint>

namespace tirsu {

class IBoardAccess {
 public:
  virtual ~IBoardAccess() = default;

  // The seeds a cell shows now, also in the middle of a move's playback.
  virtual int CellSeeds(int cell) const = 0;
  // Whether the user may play `pit` now: a click on it would start its move.
  virtual bool CanPlay(std::int16_t pit) const = 0;
  // Whether `pit` is on the row the keyboard's focus moves over now.
  virtual bool CanFocus(std::int16_t pit) const = 0;
  // The pit the keyboard's focus is on.
  virtual std::int16_t FocusPit() const = 0;

  // Plays `pit` as a click on it would, with the same refusals; held back like a
  // click while the computer is searching.
  virtual void PressPit(std::int16_t pit) = 0;
  // Gives the board the keyboard's focus, on `pit` when it is on the row the focus
  // moves over.
  virtual void FocusOnPit(std::int16_t pit) = 0;
};

}  // namespace tirsu
