#pragma once
// The board: twelve pits and two stores, and the rules of a move.

#include <array>
#include <cstdint>

#include "engine/rules.h"

namespace tirsu {

// Side 0 is the Player (bottom row, pits 0..5), side 1 the Computer (top row, pits 6..11).
constexpr int RowOf(int pit) { return pit / kRowLength; }
// A pit's number as its own row counts it, from 1 (the keys 1 to 6 of the Player's row).
constexpr int NumberInRow(int pit) { return pit % kRowLength + 1; }
constexpr int NextPit(int pit) { return pit == kPitCount - 1 ? 0 : pit + 1; }

struct Position {
  std::array<std::int16_t, kPitCount> pits{};
  std::array<std::int16_t, 2> stores{};

  friend bool operator==(const Position&, const Position&) = default;
};

Position InitialPosition();

// The same position seen from the other side: rows and stores exchanged.
Position Mirrored(const Position& position);

// Seeds on the board and in the stores together.
int TotalSeeds(const Position& position);

// Sows the seeds of `pit` (a pit of `mover` holding at least one seed) and takes the
// capture, in place. The origin is passed over every time the sowing comes back to it.
// Returns true when the capture ended the game even (IsEvenEnd); the rest of the
// capture is then left untaken. A winning store is never reported here.
bool ApplyMove(int pit, int mover, std::int16_t* pits, std::int16_t* stores);

}  // namespace tirsu
