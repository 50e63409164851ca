// The cursor over a move's steps, as the game steps through it: the opening ticks of
// a move abandoned in them are still due at the next move unless they are dropped,
// and once a move is over every further step says so and changes nothing.

#include "engine/playback.h"

#include <gtest/gtest.h>

#include "engine/position_builder.h"

namespace tirsu {
namespace {

using Kind = PlaybackStep::Kind;

TEST(Playback, OpeningTicksOfAnAbandonedMoveComeAtTheNextUnlessDropped) {
  for (const bool dropped : {false, true}) {
    SCOPED_TRACE(dropped);
    Position position = InitialPosition();
    Playback playback;
    EXPECT_EQ(playback.Start(position, 8, true), 4);
    EXPECT_EQ(playback.Step(position).kind, Kind::kLift);  // then New game stops it
    if (dropped) playback.ClearLiftTicks();

    position = InitialPosition();
    playback.Start(position, 2, false);
    const PlaybackStep first = playback.Step(position);
    if (dropped) {
      EXPECT_EQ(first.kind, Kind::kSow);
      EXPECT_EQ(first.pit, 3);
    } else {
      EXPECT_EQ(first.kind, Kind::kLift);
      EXPECT_EQ(first.pit, 2);
      EXPECT_EQ(first.count, 4);
      EXPECT_EQ(first.phase, 1);
    }
  }
}

TEST(Playback, TheEndIsReportedAgainAndChangesNothing) {
  // Pit 4 sows into 5..8 and takes 8, 7 and 6: the walk back stops on its own row.
  const Position start = test::MakePosition({0, 0, 0, 0, 4, 1, 1, 1, 2, 0, 0, 0}, {0, 0});
  Position position = start;
  Playback playback;
  playback.Start(position, 4, false);
  int steps = 0;
  while (playback.Step(position).kind != Kind::kEnd) ++steps;
  EXPECT_EQ(steps, 7);  // four seeds, three pits taken
  const Position over = position;
  for (int more = 0; more < 3; ++more) EXPECT_EQ(playback.Step(position).kind, Kind::kEnd);
  EXPECT_EQ(position, over);
  EXPECT_EQ(position, PlayedOut(start, 4));
  EXPECT_EQ(position.stores[0], 7);
}

}  // namespace
}  // namespace tirsu
