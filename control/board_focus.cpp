#include "control/board_focus.h"

#include <cassert>

#include "engine/position.h"

namespace tirsu {
namespace {

// The Player's row runs from pit 0 at the left to pit 5; the Computer's from pit 6 at
// the right to pit 11, which stands above pit 0.
std::int16_t PitAt(std::int16_t row, std::int16_t column) {
  return static_cast<std::int16_t>(row == 0 ? column : kPitCount - 1 - column);
}

std::int16_t ColumnOf(std::int16_t pit) {
  return static_cast<std::int16_t>(RowOf(pit) == 0 ? pit : kPitCount - 1 - pit);
}

}  // namespace

std::int16_t BoardFocus::Pit() const { return PitAt(m_nRow, m_nColumn); }

bool BoardFocus::FollowRow(std::optional<std::int16_t> row) {
  if (!row || *row == m_nRow) return false;
  assert(*row == 0 || *row == 1);
  m_nRow = *row;
  return true;
}

bool BoardFocus::Move(FocusMove move) {
  std::int16_t column = m_nColumn;
  switch (move) {
    case FocusMove::kLeft:
      if (column > 0) --column;
      break;
    case FocusMove::kRight:
      if (column < kRowLength - 1) ++column;
      break;
    case FocusMove::kFirst:
      column = 0;
      break;
    case FocusMove::kLast:
      column = kRowLength - 1;
      break;
  }
  if (column == m_nColumn) return false;
  m_nColumn = column;
  return true;
}

void BoardFocus::FocusPit(std::int16_t pit) {
  assert(pit >= 0 && pit < kPitCount);
  m_nRow = static_cast<std::int16_t>(RowOf(pit));
  m_nColumn = ColumnOf(pit);
}

}  // namespace tirsu
