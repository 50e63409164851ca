// The fast search's own reading of the rules against ApplyMove: the capture read off
// the board and the move played by laps must give the very board and flag ApplyMove
// gives, for every pit of many boards, small and large pits, and stores near the end.

#include <gtest/gtest.h>

#include "engine/leaf_table.h"
#include "engine/position.h"
#include "engine/position_builder.h"
#include "engine/score.h"
#include "engine/sowing.h"
#include "search/position_generator.h"
#include "search/rule_cases.h"

namespace tirsu {
namespace {

using test::Describe;
using test::MakePosition;

void ExpectSameAsApplyMove(const Position& before, int pit) {
  const int mover = RowOf(pit);
  Position expected = before;
  const bool even = ApplyMove(pit, mover, expected.pits.data(), expected.stores.data());

  const MoveOutcome outcome = PredictMove(before, pit, mover);
  EXPECT_EQ(outcome.even, even) << Describe(before) << " pit " << pit;
  EXPECT_EQ(outcome.captured, expected.stores[mover] - before.stores[mover])
      << Describe(before) << " pit " << pit;

  Position played = before;
  PlayMove(played, pit, mover, outcome);
  EXPECT_EQ(played, expected) << Describe(before) << " pit " << pit;
}

TEST(SowingTest, HandPickedMovesMatchApplyMove) {
  for (const Position& position : test::kHandPickedBoards)
    for (int pit = 0; pit < kPitCount; ++pit)
      if (position.pits[pit] != 0) ExpectSameAsApplyMove(position, pit);
}

TEST(SowingTest, GeneratedMovesMatchApplyMove) {
  test::ForGeneratedMoves(991u, 20000, 40, ExpectSameAsApplyMove, [this] { return HasFailure(); });
}

TEST(LeafTableTest, MatchesTheLeafScoreForEveryPairOfStores) {
  for (int s0 = 0; s0 <= 2 * kSeedCount; ++s0)
    for (int s1 = 0; s1 <= 2 * kSeedCount; ++s1) {
      const std::int16_t stores[2] = {static_cast<std::int16_t>(s0), static_cast<std::int16_t>(s1)};
      ASSERT_EQ(LeafScoreOf(s0, s1), LeafScore(stores)) << s0 << " " << s1;
    }
}

}  // namespace
}  // namespace tirsu
