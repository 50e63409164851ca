/*
 * Plays single moves on a recording game and compares the log of calls with the steps expected,
 * tick by tick. A test sets up a position, and StartMove empties the pit into the hand and starts
 * the timer; each tick then does one step: a lift, a seed sown or a pit captured. One more tick,
 * with nothing left to do, stops the timer and reports the end. Moves go straight to StartMove, so
 * neither the search nor the turn order takes part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/control/recording_game.h"
#include "tests/engine/position_builder.h"
#include "tests/text/catalogue_dir.h"

namespace tirsu {
namespace {

using test::MakePosition;
using Calls = std::vector<std::string>;

// A game on a board set up by hand, whose moves are started as the turn controller
// starts them once the rules allow them.
class PlaybackTest : public ::testing::Test {
 protected:
  // Constructed before the test body runs, so it outlives the game declared there.
  test::CatalogueDir m_dir;
};

// The initial position with `seeds` in `pit`.
Position InitialWith(int pit, std::int16_t seeds) {
  // The other pits keep their 4 seeds, so with 3 in one pit the board holds one less than
  // kSeedCount.
  Position position = InitialPosition();
  position.pits[pit] = seeds;
  return position;
}

// Plays one move on `start` and returns what was drawn from the start of the move to its end.
Calls PlayOut(test::RecordingGame& engine, const Position& start, int pit) {
  engine.SetUpPosition(start);
  engine.StartMove(static_cast<std::int16_t>(pit));
  engine.TickUntilFinished();
  return engine.calls;
}

TEST_F(PlaybackTest, UserMoveOfThreeSeedsTakesFourTicks) {
  test::RecordingGame engine;
  engine.SetUpPosition(InitialWith(2, 3));
  engine.StartMove(2);
  EXPECT_EQ(engine.ShownPosition().pits[2], 0);
  EXPECT_EQ(engine.PlaybackState().InHand(), 3);
  // Three ticks sow a seed each and the fourth ends the move.
  EXPECT_EQ(engine.TickUntilFinished(), 4);
  EXPECT_EQ(engine.calls, (Calls{"started 2", "start 2 3", "timer on 1 500", "sow 3 5", "sow 4 5",
                                 "sow 5 5", "timer off 1", "finished"}));
}

TEST_F(PlaybackTest, ComputerMoveOfThreeSeedsTakesSixTicksWithTheSeedsLiftedFirst) {
  test::RecordingGame engine;
  engine.SetUpPosition(InitialWith(7, 3));
  engine.StartMove(7);
  // The phase counts down 2, 1, 0 over two ticks before the first seed is sown: 2 lifts, 3 seeds
  // and the end make 6 ticks.
  EXPECT_EQ(engine.PlaybackState().LiftPhase(), 2);
  EXPECT_EQ(engine.TickUntilFinished(), 6);
  EXPECT_EQ(engine.calls,
            (Calls{"started 7", "start 7 3 shown", "timer on 1 500", "lift 7 3 2", "lift 7 3 1",
                   "sow 8 5", "sow 9 5", "sow 10 5", "timer off 1", "finished"}));
  EXPECT_EQ(engine.PlaybackState().LiftPhase(), 0);
}

TEST_F(PlaybackTest, TwelveSeedsPassOverTheOriginAndEndOnTheOwnRow) {
  test::RecordingGame engine;
  const Calls calls =
      PlayOut(engine, MakePosition({0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}), 3);
  // Eleven seeds fill the eleven other pits; the twelfth skips pit 3 and makes 2 in pit 4, which
  // is not captured because it lies on the mover's own row.
  EXPECT_EQ(calls, (Calls{"started 3", "start 3 12", "timer on 1 500", "sow 4 1", "sow 5 1",
                          "sow 6 1", "sow 7 1", "sow 8 1", "sow 9 1", "sow 10 1", "sow 11 1",
                          "sow 0 1", "sow 1 1", "sow 2 1", "sow 4 2", "timer off 1", "finished"}));
  EXPECT_EQ(engine.ShownPosition().pits[3], 0);
}

TEST_F(PlaybackTest, ComputerCaptureRunsBackToPitZeroAndNeverWraps) {
  test::RecordingGame engine;
  // A Computer move: its seeds are shown in the hand.
  const Calls calls =
      PlayOut(engine, MakePosition({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1}, {0, 0}), 10);
  EXPECT_EQ(calls, (Calls{"started 10", "start 10 3 shown", "timer on 1 500", "lift 10 3 2",
                          "lift 10 3 1", "sow 11 2", "sow 0 3", "sow 1 2", "capture 1 1 2 2",
                          "capture 0 1 3 5", "timer off 1", "finished"}));
  // Pit 11 also holds 2, but it is the Computer's own: the capture steps back from pit 0 to 11 and
  // ends there.
  EXPECT_EQ(engine.ShownPosition().pits[11], 2);
  EXPECT_EQ(engine.PlaybackState().SowPit(), 11);
}

TEST_F(PlaybackTest, PlayerCaptureStopsAtItsOwnRow) {
  test::RecordingGame engine;
  const Calls calls =
      PlayOut(engine, MakePosition({0, 0, 0, 0, 4, 1, 1, 1, 2, 0, 0, 0}, {0, 0}), 4);
  EXPECT_EQ(calls, (Calls{"started 4", "start 4 4", "timer on 1 500", "sow 5 2", "sow 6 2",
                          "sow 7 2", "sow 8 3", "capture 8 0 3 3", "capture 7 0 2 5",
                          "capture 6 0 2 7", "timer off 1", "finished"}));
  // Pit 5 holds 2 as well, yet stays, since the run back from pit 8 ends at the Player's row.
  EXPECT_EQ(engine.ShownPosition().pits[5], 2);
}

TEST_F(PlaybackTest, LastPitOfFourEndsTheMoveWithoutCapture) {
  test::RecordingGame engine;
  // Pits 6, 7 and 8 come to 2 each, but the last seed makes 4 in pit 9, so the run back never
  // begins.
  const Calls calls =
      PlayOut(engine, MakePosition({0, 0, 0, 0, 0, 4, 1, 1, 1, 3, 0, 0}, {0, 0}), 5);
  EXPECT_EQ(calls.back(), "finished");
  for (const std::string& call : calls)
    EXPECT_EQ(call.rfind("capture", 0), std::string::npos) << call;
  EXPECT_EQ(engine.ShownPosition().stores[0], 0);
}

TEST_F(PlaybackTest, PlaybackTakesTheWholeCaptureWhereTheSearchStopsEven) {
  test::RecordingGame engine;
  // A Computer move: its seeds are shown in the hand.
  PlayOut(engine, MakePosition({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {20, 21}), 11);
  // Pit 1 gives 2, making 23 and 43 stored in all, where the search stops; pit 0 then gives 3,
  // making 26.
  EXPECT_EQ(engine.ShownPosition().stores[1], 26);
  EXPECT_EQ(engine.ShownPosition().pits[0], 0);
  EXPECT_EQ(engine.ShownPosition().pits[1], 0);
  EXPECT_EQ(engine.finishedMoves, 1);
}

TEST_F(PlaybackTest, NegativePitStartsNothing) {
  test::RecordingGame engine;
  engine.SetUpPosition(InitialPosition());
  engine.StartMove(-1);
  EXPECT_EQ(engine.calls, (Calls{"started -1"}));
  EXPECT_FALSE(engine.timerRunning);
  EXPECT_EQ(engine.ShownPosition(), InitialPosition());
}

TEST_F(PlaybackTest, TicksOfAnotherTimerAreIgnored) {
  test::RecordingGame engine;
  engine.SetUpPosition(InitialPosition());
  engine.StartMove(0);
  // A copy, so that anything logged by the two foreign ticks would show as a difference.
  const Calls before = engine.calls;
  engine.OnTimer(2);
  engine.OnTimer(0);
  EXPECT_EQ(engine.calls, before);
  // Four seeds and the end still take 5 ticks, so the foreign ones advanced nothing.
  EXPECT_EQ(engine.TickUntilFinished(), 5);
}

TEST_F(PlaybackTest, SeedsAreConservedAtEveryStep) {
  test::RecordingGame engine;
  engine.OnAuto();  // the computer plays both sides: every move shows its seeds
  engine.SetUpPosition(InitialPosition());
  int moves = 0;
  // A whole game of first legal moves, side after side, until a side has none.
  for (int side = 0; moves < 200; side = 1 - side, ++moves) {
    int pit = -1;
    for (int p = 6 * side; p < 6 * side + 6; ++p)
      if (engine.ShownPosition().pits[p] != 0) {
        pit = p;
        break;
      }
    // Only an empty row ends the game here; a store above 24 does not.
    if (pit < 0) break;
    engine.StartMove(static_cast<std::int16_t>(pit));
    while (engine.timerRunning) {
      // A lifted seed is in neither pit nor store until it is sown, so the hand has to be counted
      // too.
      EXPECT_EQ(TotalSeeds(engine.ShownPosition()) + engine.PlaybackState().InHand(), kSeedCount);
      engine.OnTimer(test::RecordingGame::kPlaybackTimerId);
    }
    EXPECT_EQ(TotalSeeds(engine.ShownPosition()), kSeedCount);
  }
  // Keeps the test from passing on a loop that ended almost at once.
  EXPECT_GT(moves, 10);
}

}  // namespace
}  // namespace tirsu
