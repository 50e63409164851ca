#pragma once
// Search scores, always seen from the searching side (called side 1): side 1 maximises.

#include <cstdint>

#include "engine/rules.h"

namespace tirsu {

constexpr std::int16_t kScoreNoMove = 0;      // the side to move has no seed in its row
constexpr std::int16_t kScoreCutMin = 1;      // a side-0 node that was cut off
constexpr std::int16_t kScoreLoss = 2;        // leaf: side 0 holds 25 or more
constexpr std::int16_t kScoreEven = 256;      // the game ended even during a capture
constexpr std::int16_t kScoreWin = 28670;     // leaf: side 1 holds 25 or more
constexpr std::int16_t kScoreCutMax = 28671;  // a side-1 node that was cut off
constexpr std::int16_t kScoreUnset = 28672;   // starting best of a side-0 node, never returned

// Score of the position after the move at the last ply, from its two stores.
constexpr std::int16_t LeafScore(const std::int16_t* stores) {
  const std::int32_t left1 = kWinningStore - stores[1];
  if (left1 <= 0) return kScoreWin;
  const std::int32_t left0 = kWinningStore - stores[0];
  if (left0 <= 0) return kScoreLoss;
  return static_cast<std::int16_t>(left0 * 256 / left1);
}

}  // namespace tirsu
