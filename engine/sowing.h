#pragma once
// The rules of a move in the form the fast search needs them, inline: what a move
// captures can be read off the board without playing it, and a move of a lap or more
// adds its whole laps at once. Same results as ApplyMove.

#include <cassert>
#include <cstdint>

#include "engine/position.h"

namespace tirsu {

struct MoveOutcome {
  int captured = 0;   // seeds the move takes into the mover's store
  bool even = false;  // the capture ended the game even (and stopped there)

  friend bool operator==(const MoveOutcome&, const MoveOutcome&) = default;
};

namespace sowing {

constexpr int kLap = kPitCount - 1;  // a lap passes over the origin

// Count of `pit` after sowing `seeds` from `origin`, before any capture.
inline int CountAfterSowing(const Position& position, int origin, int seeds, int pit) {
  const int laps = seeds / kLap;
  const int rest = seeds - laps * kLap;
  int distance = pit - origin;
  if (distance < 0) distance += kPitCount;
  return position.pits[pit] + laps + (distance <= rest ? 1 : 0);
}

// The pit that gets the last seed: the rest after whole laps, counted past the
// origin, or the pit before the origin when the seeds make whole laps.
inline int LastPit(int origin, int seeds) {
  const int rest = seeds % kLap;
  const int last = rest == 0 ? origin - 1 : origin + rest;
  return last < 0 ? last + kPitCount : last >= kPitCount ? last - kPitCount : last;
}

}  // namespace sowing

// What playing `pit` (a non-empty pit of `mover`) would capture, board unchanged.
inline MoveOutcome PredictMove(const Position& position, int pit, int mover) {
  assert(mover == 0 || mover == 1);
  assert(pit >= 0 && pit < kPitCount && RowOf(pit) == mover);
  assert(position.pits[pit] >= 1);
  MoveOutcome outcome;
  const int seeds = position.pits[pit];
  const int last = sowing::LastPit(pit, seeds);
  const int lowest = kRowLength * (1 - mover);
  if (RowOf(last) == mover) return outcome;
  // Fewer seeds than a lap (nearly every move): each pit from the opponent's first
  // one up to the last got exactly one seed, so the walk back reads counts + 1.
  const bool shortMove = seeds < sowing::kLap;
  int own = position.stores[mover];
  const int other = position.stores[1 - mover];
  for (int p = last; p >= lowest; --p) {
    const int count =
        shortMove ? position.pits[p] + 1 : sowing::CountAfterSowing(position, pit, seeds, p);
    if (count != 2 && count != 3) break;
    outcome.captured += count;
    own += count;
    if (IsEvenEnd(own, other)) {
      outcome.even = true;
      break;
    }
  }
  return outcome;
}

// Plays `pit` in place, taking the capture `outcome` (from PredictMove on the same
// position) said it takes.
inline void PlayMove(Position& position, int pit, int mover, const MoveOutcome& outcome) {
  assert(outcome == PredictMove(position, pit, mover));
  const int seeds = position.pits[pit];
  const int laps = seeds / sowing::kLap;
  const int rest = seeds - laps * sowing::kLap;
  position.pits[pit] = 0;
  if (laps != 0) {
    for (int p = 0; p < kPitCount; ++p)
      if (p != pit) position.pits[p] = static_cast<std::int16_t>(position.pits[p] + laps);
  }
  for (int step = 1, p = pit; step <= rest; ++step) {
    if (++p == kPitCount) p = 0;
    ++position.pits[p];
  }
  if (outcome.captured == 0) return;
  position.stores[mover] = static_cast<std::int16_t>(position.stores[mover] + outcome.captured);
  for (int p = sowing::LastPit(pit, seeds), taken = 0; taken < outcome.captured; --p) {
    taken += position.pits[p];
    position.pits[p] = 0;
  }
}

}  // namespace tirsu
