// The fast search's own reading of the rules against ApplyMove: the capture read off
// the board and the move played by laps must give the very board and flag ApplyMove
// gives, for every pit of many boards, small and large pits, and stores near the end.

#include <gtest/gtest.h>

#include <random>

#include "engine/leaf_table.h"
#include "engine/position.h"
#include "engine/position_builder.h"
#include "engine/score.h"
#include "engine/sowing.h"
#include "search/position_generator.h"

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
  const Position cases[] = {
      // Eleven seeds end just before the origin; twelve go round and past it.
      MakePosition({0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}),
      MakePosition({0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}),
      // Pits 8, 7 and 6 end at 3, 2 and 2: all three are taken, pit 5 is not looked at.
      MakePosition({0, 0, 0, 0, 0, 3, 1, 1, 2, 0, 0, 0}, {0, 0}),
      // Two then three taken from pits 1 and 0: the game ends even after the first.
      MakePosition({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {20, 21}),
      // The whole opposing row taken.
      MakePosition({1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 6}, {10, 10}),
      // A long move laps the board three times and still captures.
      MakePosition({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 35}, {0, 0}),
      // Counts the command line allows: 48 in every pit and store.
      MakePosition({48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48}, {48, 48}),
  };
  for (const Position& position : cases)
    for (int pit = 0; pit < kPitCount; ++pit)
      if (position.pits[pit] != 0) ExpectSameAsApplyMove(position, pit);
}

TEST(SowingTest, GeneratedMovesMatchApplyMove) {
  test::PositionGenerator generator(991u);
  std::mt19937 random(5u);
  for (int i = 0; i < 20000; ++i) {
    Position position = generator.Next(static_cast<test::PositionKind>(i % 4));
    // Now and then a heap big enough to lap the board once or more.
    if (i % 7 == 0) position.pits[random() % kPitCount] += static_cast<std::int16_t>(random() % 40);
    for (int pit = 0; pit < kPitCount; ++pit)
      if (position.pits[pit] != 0) ExpectSameAsApplyMove(position, pit);
    if (HasFailure()) return;
  }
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
