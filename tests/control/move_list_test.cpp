// The move list: the rows it shows for each move (its number, side, key and what it
// captured, as the playback takes it), and going to a row, which must leave the game
// as a run of Undo or Redo leaves it, and lets the game be looked back at without the
// computer playing over it.

#include "control/move_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/control/random_game.h"
#include "tests/control/recording_game.h"
#include "tests/control/status_texts.h"
#include "tests/engine/position_builder.h"
#include "tests/text/catalogue_dir.h"

namespace tirsu::test {
namespace {

using Moves = std::vector<std::int16_t>;

struct RowCase {
  const char* name;
  Position before;
  std::int16_t pit;
  int side;
  int key;
  int captured;
  Moves capturedPits;
};

void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }

class MoveRowOf : public ::testing::TestWithParam<RowCase> {};

TEST_P(MoveRowOf, NamesTheSideItsKeyAndWhatItTook) {
  const RowCase& c = GetParam();
  const MoveRow row = DescribeMove(c.before, c.pit, 7);
  EXPECT_EQ(row.number, 7);
  EXPECT_EQ(row.pit, c.pit);
  EXPECT_EQ(row.side, c.side);
  EXPECT_EQ(row.key, c.key);
  EXPECT_EQ(row.captured, c.captured);
  EXPECT_EQ(row.capturedPits, c.capturedPits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveRowOf,
    ::testing::Values(
        RowCase{"PlayersThirdPit", InitialPosition(), 2, 0, 3, 0, {}},
        RowCase{"PlayersRightmostPit", InitialPosition(), 5, 0, 6, 0, {}},
        // The Computer's pits count from its own left: pit 6 stands at the board's right.
        RowCase{"ComputersOwnLeftmostPit", InitialPosition(), 6, 1, 1, 0, {}},
        RowCase{"ComputersOwnRightmostPit", InitialPosition(), 11, 1, 6, 0, {}},
        // Pit 11 sows into pits 0 and 1, which then hold 3 and 2: both are taken, the
        // last one sown first.
        RowCase{"ComputerTakesTwoPits",
                MakePosition({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {20, 21}),
                11,
                1,
                6,
                5,
                {1, 0}},
        // Pit 5 sows into pits 6 and 7, which then hold 2 each.
        RowCase{"PlayerTakesTwoPits",
                MakePosition({4, 4, 4, 4, 4, 2, 1, 1, 0, 0, 0, 0}, {12, 12}),
                5,
                0,
                6,
                4,
                {7, 6}},
        // The last seed lands on the mover's own row: nothing is taken, even beside
        // pits of 2 on the other row.
        RowCase{"LastSeedAtHome",
                MakePosition({0, 0, 0, 0, 0, 9, 1, 1, 1, 1, 1, 1}, {15, 18}),
                5,
                0,
                6,
                0,
                {}},
        // Twelve seeds pass over their pit and end on the Computer's pit 6 with 2.
        RowCase{"TwelveSeedsGoRound",
                MakePosition({0, 0, 0, 0, 0, 12, 0, 3, 3, 3, 3, 3}, {10, 11}),
                5,
                0,
                6,
                2,
                {6}}),
    [](const auto& param) { return std::string(param.param.name); });

// The seeds that `seeds` sown from `origin` put into `pit`: one for each time the
// sowing reaches it, going round the eleven other pits.
int SownInto(int seeds, int origin, int pit) {
  const int distance = (pit - origin + kPitCount) % kPitCount;  // 1..11 steps away
  return seeds >= distance ? (seeds - distance) / (kPitCount - 1) + 1 : 0;
}

TEST(MoveRows, ShowTheWholeLineWithWhatEachMoveCaptured) {
  for (const std::uint32_t seed : {3u, 21u, 77u}) {
    SCOPED_TRACE(seed);
    const GameRecord played = RandomGame(seed, 70);
    ASSERT_GT(played.Current().stores[0] + played.Current().stores[1], 6) << "a game with captures";
    GameRecord record = played;
    record.Undo(UserSides::kBoth);
    record.Undo(UserSides::kPlayer);
    record.GoTo(played.Size() / 2);

    const std::vector<MoveRow> rows = MoveRows(record);
    ASSERT_EQ(rows.size(), played.Size());
    int captures = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      const MoveRow& row = rows[i];
      const Position& before = played.PositionAfter(i);
      const Position& after = played.PositionAfter(i + 1);
      const int mover = RowOf(played.Moves()[i]);
      EXPECT_EQ(row.number, static_cast<int>(i) + 1);
      EXPECT_EQ(row.pit, played.Moves()[i]);
      EXPECT_EQ(row.side, mover);
      EXPECT_EQ(row.key, played.Moves()[i] - mover * kRowLength + 1);
      EXPECT_EQ(row.captured, after.stores[mover] - before.stores[mover]);
      // Each pit taken lies on the other row and is empty after the move; together
      // they held what the store gained: what they had and what the sowing gave them.
      int held = 0;
      for (const std::int16_t pit : row.capturedPits) {
        EXPECT_EQ(RowOf(pit), 1 - mover);
        EXPECT_EQ(after.pits[pit], 0);
        held += before.pits[pit] + SownInto(before.pits[row.pit], row.pit, pit);
      }
      EXPECT_EQ(held, row.captured);
      EXPECT_EQ(row.captured == 0, row.capturedPits.empty());
      captures += row.captured > 0 ? 1 : 0;
    }
    EXPECT_GT(captures, 0);
    EXPECT_EQ(LastMove(record), rows[record.Size() - 1]);
  }
  EXPECT_TRUE(MoveRows(GameRecord()).empty());
  EXPECT_FALSE(LastMove(GameRecord()).has_value());
}

// --- Going to a row -------------------------------------------------------------------

// m_bPlayerTurn, m_bComputerTurn, m_bGameStart.
using Turn = std::array<int, 3>;

struct Shown {
  Position position;
  Turn turn;
  std::string text;
  Moves moves;
  Moves line;
  bool running;

  friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
  *out << "text \"" << shown.text << "\", " << shown.moves.size() << " of " << shown.line.size()
       << " moves, turn " << shown.turn[0] << shown.turn[1] << shown.turn[2];
}

Shown ShownBy(const RecordingGame& game) {
  const GameRecord& record = game.Record();
  return {game.ShownPosition(), {game.IsPlayerTurn(), game.IsComputerTurn(), game.IsGameStart()},
          game.Status(),        Moves(record.Moves().begin(), record.Moves().end()),
          record.Line(),        game.timerRunning};
}

// The Player's leftmost pit that holds seeds.
std::int16_t Leftmost(const Game& game) {
  for (std::int16_t pit = 0; pit < kRowLength; ++pit) {
    if (game.ShownPosition().pits[pit] != 0) return pit;
  }
  return 0;
}

class GoToMove : public ::testing::Test {
 protected:
  // Plays `moves` by hand in manual play: keys for the Player, clicks for the Computer.
  static void PlayByHand(RecordingGame& game, const Moves& moves) {
    if (!game.IsManual()) game.OnManual();
    for (const std::int16_t pit : moves) {
      if (RowOf(pit) == 0) {
        game.OnPlayPit(pit);
      } else {
        game.Click(pit);
      }
      ASSERT_TRUE(game.timerRunning) << "pit " << pit;
      game.TickUntilFinished();
    }
  }

  CatalogueDir m_dir;
};

TEST_F(GoToMove, LeavesTheGameAsARunOfUndoOrRedoDoes) {
  const GameRecord played = RandomGame(31, 24);
  const Moves moves(played.Moves().begin(), played.Moves().end());
  RecordingGame listed;
  listed.OnNewGame();
  PlayByHand(listed, moves);
  const std::size_t size = moves.size();

  // Back, one row at a time, as one Undo at a time takes back one move in manual play.
  RecordingGame undone;
  undone.OnNewGame();
  PlayByHand(undone, moves);
  for (std::size_t count = size; count-- > 0;) {
    SCOPED_TRACE(count);
    const int paints = listed.paints;
    listed.GoToMove(count);
    undone.OnUndo();
    EXPECT_EQ(ShownBy(listed), ShownBy(undone));
    EXPECT_EQ(listed.ShownPosition(), played.PositionAfter(count));
    EXPECT_EQ(listed.paints, paints + 1);
  }
  // Forward again, as Redo puts back one move at a time.
  for (std::size_t count = 1; count <= size; ++count) {
    SCOPED_TRACE(count);
    listed.GoToMove(count);
    undone.OnRedo();
    EXPECT_EQ(ShownBy(listed), ShownBy(undone));
  }
  // A jump over many moves, either way, shows what as many Undos or Redos show.
  listed.GoToMove(3);
  for (std::size_t n = 3; n < size; ++n) undone.OnUndo();
  EXPECT_EQ(ShownBy(listed), ShownBy(undone));
  listed.GoToMove(size - 2);
  for (std::size_t n = 3; n < size - 2; ++n) undone.OnRedo();
  EXPECT_EQ(ShownBy(listed), ShownBy(undone));

  // The row on show, or one beyond the line, changes nothing and paints nothing.
  const int paints = listed.paints;
  const Shown before = ShownBy(listed);
  listed.GoToMove(size - 2);
  listed.GoToMove(size + 1);
  EXPECT_EQ(ShownBy(listed), before);
  EXPECT_EQ(listed.paints, paints);
}

TEST_F(GoToMove, TheComputerWaitsWhileTheGameIsLookedBackAt) {
  RecordingGame game;
  game.OnNewGame();
  for (int n = 0; n < 5; ++n) {
    game.OnPlayPit(Leftmost(game));
    game.TickUntilFinished();
    game.OnIdle();
    game.TickUntilFinished();
  }
  ASSERT_EQ(game.Record().Size(), 10u);
  ASSERT_TRUE(game.IsPlayerTurn());
  const Moves line = game.Record().Line();
  const std::size_t searches = game.searches.size();

  // After one of the user's moves the computer is to move, but it waits.
  game.GoToMove(5);
  EXPECT_TRUE(game.IsLookingBack());
  EXPECT_TRUE(game.IsComputerTurn());
  EXPECT_FALSE(game.ComputerToMove().has_value());
  EXPECT_EQ(game.Status(), "My move waits while you look back");
  game.OnIdle();
  EXPECT_EQ(game.searches.size(), searches);
  game.OnPlayPit(0);  // not the user's turn
  EXPECT_FALSE(game.timerRunning);
  EXPECT_EQ(game.Record().Line(), line);

  // At the user's turn it says so, and the keys play there.
  game.GoToMove(4);
  EXPECT_EQ(game.Status(), kReady);
  EXPECT_TRUE(game.IsPlayerTurn());

  // Back at the end of the line the game goes on as before.
  game.GoToMove(9);
  EXPECT_FALSE(game.ComputerToMove().has_value());
  game.GoToMove(10);
  EXPECT_FALSE(game.IsLookingBack());
  EXPECT_EQ(game.Status(), kReady);
  game.GoToMove(9);
  game.OnRedo();  // so does Redo to the end
  EXPECT_FALSE(game.IsLookingBack());

  // A move played from a position looked back at ends the line there; the computer
  // answers it.
  game.GoToMove(4);
  game.OnPlayPit(Leftmost(game));
  EXPECT_FALSE(game.IsLookingBack());
  game.TickUntilFinished();
  EXPECT_EQ(game.Record().LineSize(), 5u);
  EXPECT_EQ(game.ComputerToMove(), std::optional<std::int16_t>(1));

  // Manual play lets the user play the computer's side looked back at.
  game.GoToMove(1);
  ASSERT_TRUE(game.IsComputerTurn());
  game.OnManual();
  EXPECT_FALSE(game.IsLookingBack());
  EXPECT_FALSE(game.ComputerToMove().has_value());
  game.OnManual();
  EXPECT_EQ(game.ComputerToMove(), std::optional<std::int16_t>(1));
}

TEST_F(GoToMove, StopsAPlaybackAndAutomaticPlayAsUndoDoes) {
  RecordingGame game;
  game.OnNewGame();
  game.OnPlayPit(2);
  game.TickUntilFinished();
  game.OnIdle();
  game.TickUntilFinished();
  game.OnPlayPit(0);
  ASSERT_TRUE(game.timerRunning);
  game.OnTimer(Game::kPlaybackTimerId);

  // The move in playback is the last row: going to it ends its playback at once.
  game.GoToMove(3);
  EXPECT_FALSE(game.timerRunning);
  EXPECT_FALSE(game.IsPlaybackRunning());
  EXPECT_EQ(game.ShownPosition(), game.Record().PositionAfter(3));
  EXPECT_EQ(game.Status(), kIthink);
  EXPECT_FALSE(game.IsLookingBack());

  game.OnAuto();
  ASSERT_TRUE(game.IsAuto());
  game.GoToMove(0);
  EXPECT_FALSE(game.IsAuto());
  EXPECT_TRUE(game.IsGameStart());
  EXPECT_EQ(game.ShownPosition(), InitialPosition());
  EXPECT_EQ(game.Status(), kReady);
}

}  // namespace
}  // namespace tirsu::test
