// The game's preconditions stop the program when a caller breaks them, in every build
// that checks assertions (tests/checked_build.h says which).

#include <gtest/gtest.h>

#include "control/search_runner.h"
#include "tests/checked_build.h"
#include "tests/control/recording_game.h"
#include "tests/text/catalogue_dir.h"

namespace tirsu::test {
namespace {

using GamePreconditions = PreconditionTest;

TEST_F(GamePreconditions, StartMoveTakesANonEmptyPitOrNoMove) {
  CatalogueDir dir;
  RecordingGame game;
  Position position = InitialPosition();
  position.pits[4] = 0;
  game.SetUpPosition(position);
  EXPECT_DEATH(game.StartMove(4), "m_position.pits\\[pit\\] >= 1");
  EXPECT_DEATH(game.StartMove(kPitCount), "pit < kPitCount");
}

TEST_F(GamePreconditions, StartMoveWaitsForThePlaybackToEnd) {
  CatalogueDir dir;
  RecordingGame game;
  game.OnNewGame();
  game.StartMove(0);
  EXPECT_DEATH(game.StartMove(1), "!m_bPlaybackRunning");
}

TEST_F(GamePreconditions, TheComputersMoveComesOnlyOnItsTurn) {
  CatalogueDir dir;
  RecordingGame game;
  game.OnNewGame();  // the Player's turn, played by the user
  EXPECT_DEATH(game.PlayComputerMove(7, 0), "ComputerToMove");
}

TEST_F(GamePreconditions, TheSearchTakesASideAndADepthOfTheLevels) {
  SearchRunner runner([](std::function<void()>) {});
  EXPECT_DEATH(runner.Start(InitialPosition(), 1, 0), "depth >= kMinDepth");
  EXPECT_DEATH(runner.Start(InitialPosition(), 1, kMaxDepth + 1), "depth <= kMaxDepth");
  EXPECT_DEATH(runner.Start(InitialPosition(), 2, 4), "side == 0 \\|\\| side == 1");
}

}  // namespace
}  // namespace tirsu::test
