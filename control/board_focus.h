#pragma once
// The keyboard's focus on the board: one pit of the row the user plays now, moved by
// Left and Right one pit at a time as the board shows the row, from its left end to
// its right end, and sent to an end by Home and End. The focus keeps its place on the
// screen: when the user comes to play the other row (manual play), it goes to the pit
// above or below the one it was on.

#include <cstdint>
#include <optional>

namespace tirsu {

enum class FocusMove {
  kLeft,   // the pit to the left, if any
  kRight,  // the pit to the right, if any
  kFirst,  // the row's leftmost pit
  kLast,   // the row's rightmost pit
};

class BoardFocus {
 public:
  // On the Player's row, the first pit from the left: the key 1's.
  BoardFocus() = default;

  // The pit with the focus.
  std::int16_t Pit() const;
  std::int16_t Row() const { return m_nRow; }

  // Puts the focus on `row` (0 the Player's, 1 the Computer's) at the same place on
  // the screen; none leaves it where it is. True when the pit changed.
  bool FollowRow(std::optional<std::int16_t> row);
  // Moves the focus along its row; true when the pit changed (not at an end).
  bool Move(FocusMove move);
  // Puts the focus on `pit`, on its own row.
  void FocusPit(std::int16_t pit);

 private:
  std::int16_t m_nRow = 0;
  std::int16_t m_nColumn = 0;  // as the board shows it, 0 at the left
};

}  // namespace tirsu
