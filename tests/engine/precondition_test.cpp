// The engine's preconditions stop the program when a caller breaks them, in every
// build that checks assertions (tests/checked_build.h says which).

#include <gtest/gtest.h>

#include <atomic>

#include "checked_build.h"
#include "engine/leaf_table.h"
#include "engine/position.h"
#include "engine/position_builder.h"
#include "engine/recording_engine.h"
#include "engine/search_worker.h"
#include "engine/sowing.h"
#include "engine/transposition.h"

namespace tirsu::test {
namespace {

using EnginePreconditions = PreconditionTest;

TEST_F(EnginePreconditions, ApplyMoveTakesANonEmptyPitOfTheMover) {
  Position position = InitialPosition();
  position.pits[2] = 0;
  EXPECT_DEATH(ApplyMove(2, 0, position.pits.data(), position.stores.data()), "pits\\[pit\\] >= 1");
  EXPECT_DEATH(ApplyMove(7, 0, position.pits.data(), position.stores.data()),
               "RowOf\\(pit\\) == mover");
  EXPECT_DEATH(ApplyMove(12, 1, position.pits.data(), position.stores.data()), "pit < kPitCount");
}

TEST_F(EnginePreconditions, PredictMoveTakesANonEmptyPitOfTheMover) {
  Position position = InitialPosition();
  position.pits[9] = 0;
  EXPECT_DEATH(PredictMove(position, 9, 1), "position.pits\\[pit\\] >= 1");
  EXPECT_DEATH(PredictMove(position, 3, 1), "RowOf\\(pit\\) == mover");
}

TEST_F(EnginePreconditions, PlayMoveTakesTheOutcomePredictedForItsPosition) {
  // Pit 2's four seeds end in pit 6, which then holds 2: the move captures 2.
  Position position = MakePosition({4, 4, 4, 4, 4, 4, 1, 4, 4, 4, 4, 4}, {0, 0});
  const MoveOutcome predicted = PredictMove(position, 2, 0);
  ASSERT_EQ(predicted.captured, 2);
  EXPECT_DEATH(PlayMove(position, 2, 0, MoveOutcome{}), "outcome == PredictMove");
  EXPECT_DEATH(PlayMove(position, 3, 0, predicted), "outcome == PredictMove");
}

TEST_F(EnginePreconditions, LeafScoresTakeNoNegativeStore) {
  EXPECT_DEATH(LeafScoreOf(-1, 3), "store0 >= 0 && store1 >= 0");
}

TEST_F(EnginePreconditions, AWorkerSearchesAtLeastOnePly) {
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
  ASSERT_TRUE(key.Pack(InitialPosition(), 0, 6));
  EXPECT_DEATH(table.Store(key, 300, Bound::kExact, kRowLength), "move < kRowLength");
}

TEST_F(EnginePreconditions, StartMoveTakesANonEmptyPitOrNoMove) {
  RecordingEngine engine;
  engine.SetShownPosition(InitialPosition());
  engine.m_pits[4] = 0;
  EXPECT_DEATH(engine.StartMove(4), "m_pits\\[pit\\] >= 1");
  EXPECT_DEATH(engine.StartMove(kPitCount), "pit < kPitCount");
}

TEST_F(EnginePreconditions, StartMoveWaitsForThePlaybackToEnd) {
  RecordingEngine engine;
  engine.SetShownPosition(InitialPosition());
  engine.StartMove(0);
  EXPECT_DEATH(engine.StartMove(1), "!m_bPlaybackRunning");
}

TEST_F(EnginePreconditions, FindBestMoveSearchesADepthOfTheLevels) {
  RecordingEngine engine;
  engine.SetShownPosition(InitialPosition());
  engine.m_nDepth = 0;
  EXPECT_DEATH(engine.FindBestMove(1), "m_nDepth >= kMinDepth");
  engine.m_nDepth = kMaxDepth + 1;
  EXPECT_DEATH(engine.FindBestMove(1), "m_nDepth <= kMaxDepth");
}

}  // namespace
}  // namespace tirsu::test
