#pragma once
// The numbers of the game, each stated once: the board, when a game is won or over,
// and how far ahead the computer may look. The engine, the turn controller, the
// search and the tools all read them from here.

#include <cstdint>

namespace tirsu {

// Two rows of six pits; side s owns row s.
inline constexpr int kRowLength = 6;
inline constexpr int kPitCount = 2 * kRowLength;
inline constexpr std::int16_t kSeedsPerPitAtStart = 4;
inline constexpr int kSeedCount = kPitCount * kSeedsPerPitAtStart;

// A store holding more than half of the seeds (25 of 48) has won.
inline constexpr int kWinningStore = kSeedCount / 2 + 1;
// Once this many seeds are stored in all, the game is over, whether anyone has won or not.
inline constexpr int kEndTotal = 43;

// The game ends even when enough seeds are stored and neither store has won.
constexpr bool IsEvenEnd(int store0, int store1) {
  return store0 + store1 >= kEndTotal && store0 < kWinningStore && store1 < kWinningStore;
}

// The playing strength: the plies the search looks ahead. The search keeps one level
// of its position stack per ply, so kMaxDepth also sizes that stack.
inline constexpr int kMinDepth = 1;
inline constexpr int kMaxDepth = 20;
inline constexpr std::int16_t kBeginnerDepth = 4;
inline constexpr std::int16_t kMediumDepth = 8;
inline constexpr std::int16_t kExpertDepth = 12;
inline constexpr std::int16_t kChampionDepth = 16;
// The depth when none is stored.
inline constexpr std::int16_t kDefaultDepth = kBeginnerDepth;

}  // namespace tirsu
