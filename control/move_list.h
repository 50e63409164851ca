#pragma once
// The moves of a game as a list shows them, one row a move: its number, the side that
// played it, the pit as that side knows it, and what it captured. The list holds the
// whole line of the record, the moves Redo can put back included, so that a game can
// be gone through to either end.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "control/game_record.h"
#include "engine/position.h"

namespace tirsu {

struct MoveRow {
  int number = 0;        // from 1
  std::int16_t pit = 0;  // 0..11
  int side = 0;          // the row it was played from: 0 the Player, 1 the Computer
  // The pit as its side counts them from its own left: the Player's keys 1 to 6 from
  // left to right, the Computer's pits 1 to 6 from right to left as the board shows
  // them, which is its own left to right.
  int key = 0;
  int sown = 0;                            // the seeds taken from the pit
  int captured = 0;                        // seeds taken into the mover's store
  std::vector<std::int16_t> capturedPits;  // in the order they were taken

  friend bool operator==(const MoveRow&, const MoveRow&) = default;
};

// Move number `number` from `pit` (a pit holding at least one seed) of `before`.
MoveRow DescribeMove(const Position& before, std::int16_t pit, int number);

// Every move of the record's line, in order: the moves played, then those Redo can
// put back.
std::vector<MoveRow> MoveRows(const GameRecord& record);

// The last move played in the record, if any.
std::optional<MoveRow> LastMove(const GameRecord& record);

}  // namespace tirsu
