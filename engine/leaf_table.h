#pragma once
// Leaf scores looked up rather than divided out: the score depends on the two stores
// only, and a store of 25 or more counts the same as 25.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

#include "engine/score.h"

namespace tirsu {

namespace leaf_table {

// A row for each store short of a win, and one for any winning store.
constexpr int kSize = kWinningStore + 1;
using Table = std::array<std::array<std::int16_t, kSize>, kSize>;

constexpr Table Build() {
  Table table{};
  for (int s0 = 0; s0 < kSize; ++s0)
    for (int s1 = 0; s1 < kSize; ++s1) {
      const std::int16_t stores[2] = {static_cast<std::int16_t>(s0), static_cast<std::int16_t>(s1)};
      table[s0][s1] = LeafScore(stores);
    }
  return table;
}

inline constexpr Table kScores = Build();

}  // namespace leaf_table

// LeafScore of the stores (store0, store1), both 0 or more.
inline int LeafScoreOf(int store0, int store1) {
  assert(store0 >= 0 && store1 >= 0);
  using leaf_table::kSize;
  return leaf_table::kScores[std::min(store0, kSize - 1)][std::min(store1, kSize - 1)];
}

// The same for stores already kept at 25 at most, as the fast search's boards keep them.
inline int LeafScoreOfCapped(int store0, int store1) { return leaf_table::kScores[store0][store1]; }

}  // namespace tirsu
