#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/position_builder.h"
#include "engine/recording_engine.h"

namespace tirsu {
namespace {

using test::MakePosition;
using test::RecordingEngine;
using Calls = std::vector<std::string>;

// Plays one move on `start` and returns what was drawn from the start of the move to its end.
Calls PlayOut(RecordingEngine& engine, const Position& start, int pit) {
  engine.SetShownPosition(start);
  engine.StartMove(static_cast<std::int16_t>(pit));
  engine.TickUntilFinished();
  return engine.calls;
}

TEST(PlaybackTest, UserMoveOfThreeSeedsTakesFourTicks) {
  RecordingEngine engine;
  engine.SetShownPosition(InitialPosition());
  engine.m_pits[2] = 3;
  engine.StartMove(2);
  EXPECT_EQ(engine.m_pits[2], 0);
  EXPECT_EQ(engine.m_nInHand, 3);
  EXPECT_EQ(engine.TickUntilFinished(), 4);
  EXPECT_EQ(engine.calls, (Calls{"started 2", "start 2 3", "timer on 1 500", "sow 3 5", "sow 4 5",
                                 "sow 5 5", "timer off 1", "finished"}));
}

TEST(PlaybackTest, ComputerMoveOfThreeSeedsTakesSixTicksWithTheSeedsLiftedFirst) {
  RecordingEngine engine;
  engine.seedsShown = true;
  engine.SetShownPosition(InitialPosition());
  engine.m_pits[7] = 3;
  engine.StartMove(7);
  EXPECT_EQ(engine.m_nLiftPhase, 2);
  EXPECT_EQ(engine.TickUntilFinished(), 6);
  EXPECT_EQ(engine.calls,
            (Calls{"started 7", "start 7 3 shown", "timer on 1 500", "lift 7 3 2", "lift 7 3 1",
                   "sow 8 5", "sow 9 5", "sow 10 5", "timer off 1", "finished"}));
  EXPECT_EQ(engine.m_nLiftPhase, 0);
}

TEST(PlaybackTest, TwelveSeedsPassOverTheOriginAndEndOnTheOwnRow) {
  RecordingEngine engine;
  const Calls calls =
      PlayOut(engine, MakePosition({0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}), 3);
  EXPECT_EQ(calls, (Calls{"started 3", "start 3 12", "timer on 1 500", "sow 4 1", "sow 5 1",
                          "sow 6 1", "sow 7 1", "sow 8 1", "sow 9 1", "sow 10 1", "sow 11 1",
                          "sow 0 1", "sow 1 1", "sow 2 1", "sow 4 2", "timer off 1", "finished"}));
  EXPECT_EQ(engine.m_pits[3], 0);
}

TEST(PlaybackTest, ComputerCaptureRunsBackToPitZeroAndNeverWraps) {
  RecordingEngine engine;
  engine.seedsShown = true;
  const Calls calls =
      PlayOut(engine, MakePosition({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1}, {0, 0}), 10);
  EXPECT_EQ(calls, (Calls{"started 10", "start 10 3 shown", "timer on 1 500", "lift 10 3 2",
                          "lift 10 3 1", "sow 11 2", "sow 0 3", "sow 1 2", "capture 1 1 2 2",
                          "capture 0 1 3 5", "timer off 1", "finished"}));
  EXPECT_EQ(engine.m_pits[11], 2);
  EXPECT_EQ(engine.m_nSowPit, 11);
}

TEST(PlaybackTest, PlayerCaptureStopsAtItsOwnRow) {
  RecordingEngine engine;
  const Calls calls =
      PlayOut(engine, MakePosition({0, 0, 0, 0, 4, 1, 1, 1, 2, 0, 0, 0}, {0, 0}), 4);
  EXPECT_EQ(calls, (Calls{"started 4", "start 4 4", "timer on 1 500", "sow 5 2", "sow 6 2",
                          "sow 7 2", "sow 8 3", "capture 8 0 3 3", "capture 7 0 2 5",
                          "capture 6 0 2 7", "timer off 1", "finished"}));
  EXPECT_EQ(engine.m_pits[5], 2);
}

TEST(PlaybackTest, LastPitOfFourEndsTheMoveWithoutCapture) {
  RecordingEngine engine;
  const Calls calls =
      PlayOut(engine, MakePosition({0, 0, 0, 0, 0, 4, 1, 1, 1, 3, 0, 0}, {0, 0}), 5);
  EXPECT_EQ(calls.back(), "finished");
  for (const std::string& call : calls)
    EXPECT_EQ(call.rfind("capture", 0), std::string::npos) << call;
  EXPECT_EQ(engine.m_stores[0], 0);
}

TEST(PlaybackTest, PlaybackTakesTheWholeCaptureWhereTheSearchStopsEven) {
  RecordingEngine engine;
  engine.seedsShown = true;
  PlayOut(engine, MakePosition({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {20, 21}), 11);
  EXPECT_EQ(engine.m_stores[1], 26);
  EXPECT_EQ(engine.m_pits[0], 0);
  EXPECT_EQ(engine.m_pits[1], 0);
  EXPECT_EQ(engine.finishedMoves, 1);
}

TEST(PlaybackTest, NegativePitStartsNothing) {
  RecordingEngine engine;
  engine.SetShownPosition(InitialPosition());
  engine.StartMove(-1);
  EXPECT_EQ(engine.calls, (Calls{"started -1"}));
  EXPECT_FALSE(engine.timerRunning);
  EXPECT_EQ(engine.ShownPosition(), InitialPosition());
}

TEST(PlaybackTest, TicksOfAnotherTimerAreIgnored) {
  RecordingEngine engine;
  engine.SetShownPosition(InitialPosition());
  engine.StartMove(0);
  const Calls before = engine.calls;
  engine.OnTimer(2);
  engine.OnTimer(0);
  EXPECT_EQ(engine.calls, before);
  EXPECT_EQ(engine.TickUntilFinished(), 5);
}

TEST(PlaybackTest, SeedsAreConservedAtEveryStep) {
  RecordingEngine engine;
  engine.seedsShown = true;
  engine.SetShownPosition(InitialPosition());
  int moves = 0;
  // A whole game of first legal moves, side after side, until a side has none.
  for (int side = 0; moves < 200; side = 1 - side, ++moves) {
    int pit = -1;
    for (int p = 6 * side; p < 6 * side + 6; ++p)
      if (engine.m_pits[p] != 0) {
        pit = p;
        break;
      }
    if (pit < 0) break;
    engine.StartMove(static_cast<std::int16_t>(pit));
    while (engine.timerRunning) {
      EXPECT_EQ(TotalSeeds(engine.ShownPosition()) + engine.m_nInHand, kSeedCount);
      engine.OnTimer(1);
    }
    EXPECT_EQ(TotalSeeds(engine.ShownPosition()), kSeedCount);
  }
  EXPECT_GT(moves, 10);
}

}  // namespace
}  // namespace tirsu
