// The fast search reads leaf scores from a table: it must hold the leaf formula's
// value for every pair of stores, far beyond a win included.

#include <gtest/gtest.h>

#include "engine/leaf_table.h"
#include "engine/position.h"
#include "engine/score.h"

namespace tirsu {
namespace {

TEST(LeafTableTest, MatchesTheLeafScoreForEveryPairOfStores) {
  for (int s0 = 0; s0 <= 2 * kSeedCount; ++s0)
    for (int s1 = 0; s1 <= 2 * kSeedCount; ++s1) {
      const std::int16_t stores[2] = {static_cast<std::int16_t>(s0), static_cast<std::int16_t>(s1)};
      ASSERT_EQ(LeafScoreOf(s0, s1), LeafScore(stores)) << s0 << " " << s1;
    }
}

}  // namespace
}  // namespace tirsu
