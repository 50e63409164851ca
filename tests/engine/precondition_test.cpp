// The engine's preconditions stop the program when a caller breaks them, in every
// build that checks assertions (tests/checked_build.h says which).

#include <gtest/gtest.h>

#include <atomic>

#include "checked_build.h"
#include "engine/leaf_table.h"
#include "engine/playback.h"
#include "engine/position.h"
#include "engine/search_worker.h"
#include "engine/transposition.h"

namespace tirsu::test {
namespace {

using EnginePreconditions = PreconditionTest;

// EXPECT_DEATH runs its statement in a child process, so the position here stays as it was between
// the checks. The pattern is a regular expression matched against the child's stderr, hence the
// escaped brackets.
TEST_F(EnginePreconditions, ApplyMoveTakesANonEmptyPitOfTheMover) {
  Position position = InitialPosition();
  position.pits[2] = 0;
  EXPECT_DEATH(ApplyMove(2, 0, position.pits.data(), position.stores.data()), "pits\\[pit\\] >= 1");
  // Pit 7 holds four seeds and is in range, so only the row is wrong for side 0.
  EXPECT_DEATH(ApplyMove(7, 0, position.pits.data(), position.stores.data()),
               "RowOf\\(pit\\) == mover");
  EXPECT_DEATH(ApplyMove(12, 1, position.pits.data(), position.stores.data()), "pit < kPitCount");
}

TEST_F(EnginePreconditions, LeafScoresTakeNoNegativeStore) {
  // One negative store is enough, even when the other is valid.
  EXPECT_DEATH(LeafScoreOf(-1, 3), "store0 >= 0 && store1 >= 0");
}

TEST_F(EnginePreconditions, AWorkerSearchesAtLeastOnePly) {
  // Declared before the worker built on it, so it is destroyed after it.
  TranspositionTable table(1);
  SearchWorker worker(table);
  const std::atomic<bool> stop{false};
  worker.WatchStops(&stop, nullptr);
  int value = 0;
  EXPECT_DEATH(worker.SearchSideZero(Pack(InitialPosition()), 0, 0, kValueInfinity, true, value),
               "plies >= 1");
}

TEST_F(EnginePreconditions, TheTableKeepsOnlyMovesOfARow) {
  TranspositionTable table(1);
  NodeKey key;
  // A usable key is needed first, so that the move is the only thing left to refuse.
  ASSERT_TRUE(key.Pack(InitialPosition(), 0, 6));
  EXPECT_DEATH(table.Store(key, 300, Bound::kExact, kRowLength), "move < kRowLength");
}

TEST_F(EnginePreconditions, APlaybackStartsFromAPitWithSeeds) {
  Position position = InitialPosition();
  position.pits[4] = 0;
  Playback playback;
  EXPECT_DEATH(playback.Start(position, 4, false), "position.pits\\[pit\\] >= 1");
  // kPitCount is the first index past the board.
  EXPECT_DEATH(playback.Start(position, kPitCount, false), "pit < kPitCount");
}

}  // namespace
}  // namespace tirsu::test
