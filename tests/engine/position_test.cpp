/*
 * Runs single moves through ApplyMove and compares the whole board, both stores and the returned
 * flag with a hand-worked result. A table of cases drives one test body, covering sowing, then
 * capture, then the early stop on an even game. Two plain tests check the opening position and the
 * mirror that swaps the two sides.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/position.h"
#include "engine/position_builder.h"

namespace tirsu {
namespace {

using test::MakePosition;

struct MoveCase {
  // Also becomes the suffix of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  std::string name;
  Position before;
  int pit;
  // Where the even end cuts a capture short, this is the board at that moment, with the remaining
  // pits still full.
  Position after;
  // What ApplyMove returns: true only for a move that stopped on the even end, not for one that
  // merely finished with high stores.
  bool endedEven;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of MoveCase. Failures then show the case's name instead of raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class ApplyMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ApplyMoveTest, SowsAndCaptures) {
  const MoveCase& c = GetParam();
  Position position = c.before;
  // The mover is derived from the pit, so a case cannot name a pit of the wrong row. Both arrays
  // are updated in place.
  const bool even = ApplyMove(c.pit, RowOf(c.pit), position.pits.data(), position.stores.data());
  EXPECT_EQ(even, c.endedEven);
  EXPECT_EQ(position.pits, c.after.pits);
  EXPECT_EQ(position.stores, c.after.stores);
}

// Twelve seeds from pit 11 give pits 0 to 10 one each, skip 11 and put the last in pit 0, which
// goes from 1 to 3 and is taken. For the even end, stores {20, 21} and two seeds from pit 11 leave
// pit 0 at 3 and pit 1 at 2; taking pit 1 makes 20 + 23 = 43, so pit 0 keeps its 3. With {23, 19},
// the first capture lifts store 0 to 25, so the walk goes on and ends at 28.
INSTANTIATE_TEST_SUITE_P(
    Rules, ApplyMoveTest,
    ::testing::Values(
        // Sowing: the origin is passed over every time the cursor comes back to it.
        MoveCase{"ElevenSeedsEndJustBeforeTheOrigin",
                 MakePosition({0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}), 3,
                 MakePosition({1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0}), false},
        MoveCase{"TwelveSeedsSkipTheOriginAndEndInTheNextPit",
                 MakePosition({0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}), 3,
                 MakePosition({1, 1, 1, 0, 2, 1, 1, 1, 1, 1, 1, 1}, {0, 0}), false},
        MoveCase{"TwelveSeedsFromPitElevenWrapToPitZeroAndCaptureThere",
                 MakePosition({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12}, {0, 0}), 11,
                 MakePosition({0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, {0, 3}), false},
        MoveCase{"TwentyThreeSeedsGoTwiceAround",
                 MakePosition({23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}), 0,
                 MakePosition({0, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, {0, 0}), false},
        // Capture: backwards along the opponent's row while pits hold 2 or 3.
        MoveCase{"PlayerTakesEightSevenSixButNeverLooksAtPitFive",
                 MakePosition({0, 0, 0, 0, 4, 1, 1, 1, 2, 0, 0, 0}, {0, 0}), 4,
                 MakePosition({0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0}, {7, 0}), false},
        MoveCase{"ComputerTakesOneAndZeroButNeverWrapsToEleven",
                 MakePosition({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1}, {0, 0}), 10,
                 MakePosition({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {0, 5}), false},
        MoveCase{"TwoOrThreeOnTheMoversOwnRowIsNoCapture",
                 MakePosition({2, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}), 0,
                 MakePosition({0, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}), false},
        MoveCase{"LastPitOfFourTakesNothingEvenWithTwosBeforeIt",
                 MakePosition({0, 0, 0, 0, 0, 4, 1, 1, 1, 3, 0, 0}, {0, 0}), 5,
                 MakePosition({0, 0, 0, 0, 0, 0, 2, 2, 2, 4, 0, 0}, {0, 0}), false},
        MoveCase{"LastPitOfOneTakesNothing",
                 MakePosition({0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, {0, 0}), 5,
                 MakePosition({0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, {0, 0}), false},
        MoveCase{"CaptureStopsAtTheFirstOtherCount",
                 MakePosition({0, 0, 0, 0, 0, 3, 1, 3, 1, 0, 0, 0}, {0, 0}), 5,
                 MakePosition({0, 0, 0, 0, 0, 0, 2, 4, 0, 0, 0, 0}, {2, 0}), false},
        MoveCase{"CaptureMayTakeTheWholeOpposingRow",
                 MakePosition({0, 0, 0, 0, 0, 6, 1, 1, 1, 1, 1, 1}, {0, 0}), 5,
                 MakePosition({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {12, 0}), false},
        // The search's even end: stop as soon as more than 42 are stored with both below 25.
        MoveCase{"EvenEndStopsTheCaptureAfterTheFirstPit",
                 MakePosition({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {20, 21}), 11,
                 MakePosition({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {20, 23}), true},
        MoveCase{"StoreAboveTwentyFourIsNotReported",
                 MakePosition({0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}, {24, 0}), 5,
                 MakePosition({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {26, 0}), false},
        MoveCase{"NoEvenEndOnceAStoreHasPassedTwentyFour",
                 MakePosition({0, 0, 0, 0, 0, 2, 2, 1, 0, 0, 0, 0}, {23, 19}), 5,
                 MakePosition({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {28, 19}), false},
        MoveCase{"NoEvenEndOnceTheComputerHasPassedTwentyFour",
                 MakePosition({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {19, 23}), 11,
                 MakePosition({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {19, 28}), false}),
    [](const ::testing::TestParamInfo<MoveCase>& param) { return param.param.name; });

TEST(PositionTest, InitialPositionHoldsFourSeedsPerPit) {
  const Position start = InitialPosition();
  for (std::int16_t count : start.pits) EXPECT_EQ(count, 4);
  EXPECT_EQ(start.stores[0], 0);
  EXPECT_EQ(start.stores[1], 0);
  // Twelve pits of four make the 48 seeds of a game.
  EXPECT_EQ(TotalSeeds(start), kSeedCount);
}

TEST(PositionTest, MirrorExchangesRowsAndStores) {
  // All fourteen values differ, so any pit or store that lands in the wrong place is noticed. Pit
  // p moves to (p + 6) % 12, which is why mirroring twice restores the position.
  const Position p = MakePosition({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {13, 14});
  const Position m = Mirrored(p);
  EXPECT_EQ(m, MakePosition({7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}, {14, 13}));
  EXPECT_EQ(Mirrored(m), p);
}

}  // namespace
}  // namespace tirsu
