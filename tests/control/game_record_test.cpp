// The record of a game: the positions it works out against the playback, which pits
// it takes, and what Undo and Redo take back and put back.

#include "control/game_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/control/random_game.h"
#include "tests/engine/position_builder.h"
#include "tests/search/position_generator.h"

namespace tirsu::test {
namespace {

using Moves = std::vector<std::int16_t>;

Moves MovesOf(const GameRecord& record) { return {record.Moves().begin(), record.Moves().end()}; }

// The record works a move out by playing it out to its end; the search's rule, written
// apart, must agree with it everywhere but past an even end, where it stops.
TEST(PlayedOut, AgreesWithTheSearchsRuleUpToAnEvenEnd) {
  PositionGenerator generator(2024);
  int moves = 0;
  int evenEnds = 0;
  for (int round = 0; round < 300; ++round) {
    const auto kind = static_cast<PositionKind>(round % static_cast<int>(PositionKind::kCount));
    const Position start = generator.Next(kind);
    for (int pit = 0; pit < kPitCount; ++pit) {
      if (start.pits[pit] == 0) continue;
      const Position played = PlayedOut(start, static_cast<std::int16_t>(pit));
      Position searched = start;
      if (ApplyMove(pit, RowOf(pit), searched.pits.data(), searched.stores.data())) {
        // The search left the rest of the capture: the playback took at least as much.
        ++evenEnds;
        ASSERT_GE(played.stores[RowOf(pit)], searched.stores[RowOf(pit)]) << Describe(start);
        ASSERT_EQ(TotalSeeds(played), TotalSeeds(start));
      } else {
        ASSERT_EQ(played, searched) << Describe(start) << ", pit " << pit;
      }
      ++moves;
    }
  }
  EXPECT_GT(moves, 2000);
}

TEST(PlayedOut, TakesTheWholeCapturePastAnEvenEnd) {
  // Pit 11 sows into pits 0 and 1, which then hold 3 and 2: 43 are stored after the
  // first pit taken, and the second lifts the Computer past 24.
  const Position start = MakePosition({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {20, 21});
  const Position after = PlayedOut(start, 11);
  EXPECT_EQ(after, MakePosition({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {20, 26}));
  EXPECT_EQ(OutcomeOf(after), Outcome::kComputerWon);

  Position searched = start;
  EXPECT_TRUE(ApplyMove(11, 1, searched.pits.data(), searched.stores.data()));
  EXPECT_NE(searched, after);  // the search stops at the even end
}

TEST(Outcome, StoreAbove24ComesBeforeTheTotal) {
  EXPECT_EQ(OutcomeOf(MakePosition({}, {25, 20})), Outcome::kPlayerWon);
  EXPECT_EQ(OutcomeOf(MakePosition({}, {24, 25})), Outcome::kComputerWon);
  EXPECT_EQ(OutcomeOf(MakePosition({}, {24, 19})), Outcome::kEven);
  EXPECT_EQ(OutcomeOf(MakePosition({}, {24, 18})), Outcome::kGoingOn);
}

struct CheckCase {
  const char* name;
  Moves played;
  int pit;
  MoveFault fault;
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class RecordCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(RecordCheck, AllowsOnlyANonEmptyPitOfTheSideToMove) {
  const CheckCase& c = GetParam();
  GameRecord record;
  for (const std::int16_t pit : c.played) record.Play(pit);
  EXPECT_EQ(record.Check(c.pit), c.fault);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordCheck,
    ::testing::Values(CheckCase{"PlayerOpens", {}, 3, MoveFault::kNone},
                      CheckCase{"ComputerOpensAfterPcFirst", {}, 9, MoveFault::kNone},
                      CheckCase{"ComputerAnswers", {2}, 7, MoveFault::kNone},
                      CheckCase{"PlayerTwiceInARow", {2}, 3, MoveFault::kWrongSide},
                      CheckCase{"ComputerTwiceInARow", {8}, 9, MoveFault::kWrongSide},
                      CheckCase{"PlayerAfterTheComputer", {8}, 0, MoveFault::kNone},
                      CheckCase{"PitJustEmptied", {2, 7}, 2, MoveFault::kEmptyPit},
                      CheckCase{"BelowThePits", {}, -1, MoveFault::kNotAPit},
                      CheckCase{"AboveThePits", {}, 12, MoveFault::kNotAPit}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RecordCheck, NoMoveAfterTheEnd) {
  // Pit 5 sows one seed into pit 6, which then holds 2: the Player reaches 25.
  GameRecord record(MakePosition({0, 0, 0, 0, 0, 1, 1, 4, 4, 4, 4, 4}, {23, 2}));
  record.Play(5);
  ASSERT_TRUE(record.IsOver());
  for (int pit = 6; pit < kPitCount; ++pit) EXPECT_EQ(record.Check(pit), MoveFault::kAfterEnd);
}

TEST(GameRecord, KeepsThePositionAfterEveryMove) {
  const GameRecord record = RandomGame(7, 60);
  ASSERT_EQ(record.Size(), 60u);
  EXPECT_EQ(record.Start(), InitialPosition());
  for (std::size_t n = 0; n < record.Size(); ++n) {
    EXPECT_EQ(record.PositionAfter(n + 1), PlayedOut(record.PositionAfter(n), record.Moves()[n]))
        << n;
    EXPECT_EQ(TotalSeeds(record.PositionAfter(n + 1)), kSeedCount);
  }
  EXPECT_EQ(record.Current(), record.PositionAfter(record.Size()));
}

struct UndoCase {
  const char* name;
  bool computerFirst;
  int played;
  UserSides sides;
  std::size_t takenBack;
};

void PrintTo(const UndoCase& c, std::ostream* out) { *out << c.name; }

class RecordUndo : public ::testing::TestWithParam<UndoCase> {};

TEST_P(RecordUndo, GoesBackToASideTheUserPlays) {
  const UndoCase& c = GetParam();
  GameRecord record = RandomGame(11, c.played, c.computerFirst);
  ASSERT_EQ(record.Size(), static_cast<std::size_t>(c.played));
  const Moves before = MovesOf(record);

  EXPECT_EQ(record.Undo(c.sides), c.takenBack);
  ASSERT_EQ(record.Size(), before.size() - c.takenBack);
  EXPECT_EQ(MovesOf(record), Moves(before.begin(), before.end() - static_cast<long>(c.takenBack)));
  EXPECT_EQ(record.Current(),
            RandomGame(11, static_cast<int>(record.Size()), c.computerFirst).Current());
  if (c.sides == UserSides::kPlayer) {
    EXPECT_EQ(record.SideToMove(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordUndo,
    ::testing::Values(
        // The Player opened: odd counts end with the Player's move.
        UndoCase{"ComputersReplyGoesWithTheUsersMove", false, 6, UserSides::kPlayer, 2},
        UndoCase{"UsersMoveAwaitingTheReply", false, 5, UserSides::kPlayer, 1},
        UndoCase{"OnlyMoveOfTheGame", false, 1, UserSides::kPlayer, 1},
        UndoCase{"ManualPlayTakesOneMove", false, 6, UserSides::kBoth, 1},
        // PC first: odd counts end with the Computer's move.
        UndoCase{"PcFirstReplyGoesWithTheUsersMove", true, 3, UserSides::kPlayer, 2},
        UndoCase{"PcFirstOpeningMoveAlone", true, 1, UserSides::kPlayer, 1},
        UndoCase{"PcFirstUsersMove", true, 2, UserSides::kPlayer, 1},
        UndoCase{"PcFirstManualPlay", true, 3, UserSides::kBoth, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GameRecord, UndosThenAsManyRedosReturnToWhereTheGameWas) {
  for (const UserSides sides : {UserSides::kPlayer, UserSides::kBoth}) {
    GameRecord record = RandomGame(5, 41);
    const Moves moves = MovesOf(record);
    const Position last = record.Current();
    std::vector<std::size_t> sizes;
    while (record.CanUndo()) {
      sizes.push_back(record.Size());
      record.Undo(sides);
    }
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_EQ(record.Current(), InitialPosition());
    // Each Redo puts back exactly what the most recent Undo not yet redone took.
    while (record.CanRedo()) {
      record.Redo();
      ASSERT_FALSE(sizes.empty());
      EXPECT_EQ(record.Size(), sizes.back());
      sizes.pop_back();
    }
    EXPECT_TRUE(sizes.empty());
    EXPECT_EQ(MovesOf(record), moves);
    EXPECT_EQ(record.Current(), last);
  }
}

TEST(GameRecord, RedoAfterAnUndoAndARedoPutsBackTheEarlierUndo) {
  GameRecord record = RandomGame(3, 8);
  const Moves moves = MovesOf(record);
  record.Undo(UserSides::kBoth);  // move 8
  record.Undo(UserSides::kBoth);  // move 7
  record.Redo();                  // move 7 again
  record.Undo(UserSides::kPlayer);
  // The Player was to move after 6 and after 8 moves: the second Undo took back 7 and
  // 8 is still to be put back, after this one.
  EXPECT_EQ(record.Size(), 6u);
  record.Redo();
  EXPECT_EQ(record.Size(), 7u);
  record.Redo();
  EXPECT_EQ(MovesOf(record), moves);
  EXPECT_FALSE(record.CanRedo());
}

TEST(GameRecord, NewMoveEmptiesWhatRedoCouldPutBack) {
  GameRecord record = RandomGame(9, 10);
  record.Undo(UserSides::kPlayer);
  record.Undo(UserSides::kPlayer);
  ASSERT_TRUE(record.CanRedo());
  const std::size_t size = record.Size();
  for (int pit = 0; pit < kRowLength; ++pit) {
    if (record.Check(pit) != MoveFault::kNone) continue;
    record.Play(static_cast<std::int16_t>(pit));
    break;
  }
  ASSERT_EQ(record.Size(), size + 1);
  EXPECT_FALSE(record.CanRedo());
  record.Redo();  // nothing to put back
  EXPECT_EQ(record.Size(), size + 1);
}

TEST(GameRecord, EmptyRecordHasNothingToTakeBack) {
  GameRecord record;
  EXPECT_FALSE(record.CanUndo());
  EXPECT_FALSE(record.CanRedo());
  EXPECT_EQ(record.Undo(UserSides::kBoth), 0u);
  EXPECT_FALSE(record.CanRedo());
  EXPECT_EQ(record.SideToMove(), 0);
}

// The line of a record: the moves played and those Redo can put back, which a move
// list shows and goes along.
TEST(GameRecordLine, HoldsWhatRedoCanPutBackAfterThePlayedMoves) {
  GameRecord record = RandomGame(13, 12);
  const Moves whole = MovesOf(record);
  EXPECT_EQ(record.Line(), whole);
  record.Undo(UserSides::kPlayer);
  record.Undo(UserSides::kBoth);
  record.Undo(UserSides::kPlayer);
  EXPECT_LT(record.Size(), whole.size());
  EXPECT_EQ(record.Line(), whole);
  EXPECT_EQ(record.LineSize(), whole.size());
  record.Redo();
  EXPECT_EQ(record.Line(), whole);
  // A move played where the line went on ends it there.
  const std::size_t size = record.Size();
  for (int pit = 0; pit < kPitCount; ++pit) {
    if (record.Check(pit) == MoveFault::kNone && pit != whole[size]) {
      record.Play(static_cast<std::int16_t>(pit));
      break;
    }
  }
  ASSERT_EQ(record.Size(), size + 1);
  EXPECT_EQ(record.Line(), MovesOf(record));
}

TEST(GameRecordLine, GoingToAMoveKeepsTheLineAndTheRecordTrue) {
  const GameRecord played = RandomGame(17, 30);
  const Moves whole = MovesOf(played);
  GameRecord record = played;
  // Back and forth in long and short jumps, past chunks of earlier Undos too.
  record.Undo(UserSides::kPlayer);
  record.Undo(UserSides::kPlayer);
  for (const std::size_t count : {std::size_t{0}, std::size_t{7}, std::size_t{3}, std::size_t{29},
                                  std::size_t{30}, std::size_t{1}, std::size_t{30}, std::size_t{12},
                                  std::size_t{12}, std::size_t{11}, std::size_t{26}}) {
    SCOPED_TRACE(count);
    record.GoTo(count);
    ASSERT_EQ(record.Size(), count);
    EXPECT_EQ(MovesOf(record), Moves(whole.begin(), whole.begin() + static_cast<long>(count)));
    EXPECT_EQ(record.Line(), whole);
    EXPECT_EQ(record.Current(), played.PositionAfter(count));
    EXPECT_EQ(record.CanRedo(), count < whole.size());
  }
  // Back from 26 to 4 is one Undo, which Redo puts back whole.
  record.GoTo(4);
  record.Redo();
  EXPECT_EQ(record.Size(), 26u);
  // Redo after a jump forward puts back what was left of the Undo it entered.
  record.GoTo(20);
  record.GoTo(22);
  record.Redo();
  EXPECT_EQ(record.Size(), 26u);
  record.Redo();
  EXPECT_EQ(record.Size(), 30u);
  EXPECT_FALSE(record.CanRedo());
  EXPECT_EQ(MovesOf(record), whole);
}

}  // namespace
}  // namespace tirsu::test
