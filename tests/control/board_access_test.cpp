// The board without a mouse: a pit played by the user without a click follows the
// click's rules, the keyboard's focus moves over the row the user plays, and the
// board, its cells and a finished move are put in words.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control/board_focus.h"
#include "control/board_words.h"
#include "tests/control/recording_game.h"
#include "tests/text/catalogue_dir.h"

namespace tirsu::test {
namespace {

// How a game was brought to the moment the user plays.
struct Situation {
  const char* name;
  std::function<void(RecordingGame&)> setUp;
};

void PrintTo(const Situation& s, std::ostream* out) { *out << s.name; }

const Situation kSituations[] = {
    {"Opening", [](RecordingGame&) {}},
    {"AutomaticPlay", [](RecordingGame& g) { g.OnAuto(); }},
    {"ComputerToMove", [](RecordingGame& g) { g.OnPcFirst(); }},
    {"ManualComputerToMove",
     [](RecordingGame& g) {
       g.OnManual();
       g.OnPcFirst();
     }},
    {"ManualPlayerToMove", [](RecordingGame& g) { g.OnManual(); }},
    {"EmptyPits",
     [](RecordingGame& g) {
       g.EmptyPit(1);
       g.EmptyPit(4);
     }},
    {"MoveInPlayback",
     [](RecordingGame& g) {
       g.OnManual();
       g.OnPlayPit(2);
     }},
    {"GameOver",
     [](RecordingGame& g) {
       g.SetBoard({0, 1, 0, 0, 2, 0, 1, 0, 0, 3, 0, 1}, 25, 15);
     }},
};

class UserPlaysPit : public ::testing::TestWithParam<Situation> {
 protected:
  CatalogueDir m_dir;  // an empty current directory: every text is its default
};

// For every pit: the pit played without the mouse does exactly what a press and a
// release over it do, and CanUserPlay says beforehand whether it would.
TEST_P(UserPlaysPit, AsAClickDoes) {
  for (std::int16_t pit = 0; pit < kPitCount; ++pit) {
    SCOPED_TRACE("pit " + std::to_string(pit));
    RecordingGame clicked;
    RecordingGame pressed;
    for (RecordingGame* game : {&clicked, &pressed}) {
      game->OnNewGame();
      GetParam().setUp(*game);
    }
    const bool allowed = pressed.CanUserPlay(pit);
    const std::size_t moves = clicked.Record().Size();
    clicked.Click(pit);
    pressed.OnUserPlaysPit(pit);

    EXPECT_EQ(allowed, clicked.Record().Size() == moves + 1);
    EXPECT_EQ(pressed.Record().Size(), clicked.Record().Size());
    EXPECT_EQ(pressed.statusTexts, clicked.statusTexts);
    EXPECT_EQ(pressed.calls, clicked.calls);
    EXPECT_EQ(pressed.ShownPosition(), clicked.ShownPosition());
  }
}

INSTANTIATE_TEST_SUITE_P(Situations, UserPlaysPit, ::testing::ValuesIn(kSituations),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(UserPlaysPitOutside, TheBoardIsRefused) {
  RecordingGame game;
  game.OnNewGame();
  for (const std::int16_t pit : {std::int16_t{-1}, std::int16_t{12}, std::int16_t{99}}) {
    EXPECT_FALSE(game.CanUserPlay(pit));
    game.OnUserPlaysPit(pit);
  }
  EXPECT_TRUE(game.Record().IsEmpty());
  EXPECT_FALSE(game.timerRunning);
}

TEST(UserRow, IsThePlayersButInManualPlayTheSideToMoves) {
  RecordingGame game;
  game.OnNewGame();
  EXPECT_EQ(game.UserRow(), 0);
  game.OnPcFirst();
  EXPECT_EQ(game.UserRow(), 0);  // the computer plays its own row
  game.OnManual();
  EXPECT_EQ(game.UserRow(), 1);
  game.OnUserPlaysPit(8);
  EXPECT_EQ(game.UserRow(), std::nullopt);  // a move plays out
  game.TickUntilFinished();
  EXPECT_EQ(game.UserRow(), 0);
  game.OnManual();
  EXPECT_EQ(game.UserRow(), 0);
  game.SetBoard({0, 1, 0, 0, 2, 0, 1, 0, 0, 3, 0, 1}, 25, 15);  // over, no side to move
  game.OnManual();
  game.OnUserPlaysPit(1);
  game.TickUntilFinished();
  EXPECT_EQ(game.UserRow(), std::nullopt);
}

TEST(BoardFocus, MovesAlongTheRowAsTheBoardShowsIt) {
  BoardFocus focus;
  EXPECT_EQ(focus.Pit(), 0);
  struct Step {
    FocusMove move;
    bool moved;
    std::int16_t pit;
  };
  const Step player[] = {
      {FocusMove::kLeft, false, 0}, {FocusMove::kRight, true, 1},  {FocusMove::kRight, true, 2},
      {FocusMove::kLast, true, 5},  {FocusMove::kRight, false, 5}, {FocusMove::kLeft, true, 4},
      {FocusMove::kFirst, true, 0}, {FocusMove::kFirst, false, 0},
  };
  for (const Step& step : player) {
    EXPECT_EQ(focus.Move(step.move), step.moved);
    EXPECT_EQ(focus.Pit(), step.pit);
  }
  // On the Computer's row, pit 11 stands at the left above pit 0.
  EXPECT_TRUE(focus.FollowRow(std::int16_t{1}));
  EXPECT_EQ(focus.Pit(), 11);
  const Step computer[] = {
      {FocusMove::kRight, true, 10},
      {FocusMove::kLast, true, 6},
      {FocusMove::kRight, false, 6},
      {FocusMove::kLeft, true, 7},
  };
  for (const Step& step : computer) {
    EXPECT_EQ(focus.Move(step.move), step.moved);
    EXPECT_EQ(focus.Pit(), step.pit);
  }
  // Back on the Player's row below where it was; no row leaves it there.
  EXPECT_FALSE(focus.FollowRow(std::nullopt));
  EXPECT_FALSE(focus.FollowRow(std::int16_t{1}));
  EXPECT_TRUE(focus.FollowRow(std::int16_t{0}));
  EXPECT_EQ(focus.Pit(), 4);
  focus.FocusPit(9);
  EXPECT_EQ(focus.Row(), 1);
  EXPECT_EQ(focus.Pit(), 9);
  focus.FollowRow(std::int16_t{0});
  EXPECT_EQ(focus.Pit(), 2);
}

class BoardWords : public ::testing::Test {
 protected:
  CatalogueDir m_dir;
};

TEST_F(BoardWords, NameEachCellAsItsRowCountsIt) {
  const std::vector<std::string> names = {
      "Your pit 1",       "Your pit 2",       "Your pit 3",       "Your pit 4",
      "Your pit 5",       "Your pit 6",       "Computer's pit 1", "Computer's pit 2",
      "Computer's pit 3", "Computer's pit 4", "Computer's pit 5", "Computer's pit 6",
      "Your store",       "Computer's store"};
  ASSERT_EQ(names.size(), static_cast<std::size_t>(kCellCount));
  for (int cell = 0; cell < kCellCount; ++cell) EXPECT_EQ(CellName(cell), names[cell]);
}

TEST_F(BoardWords, CountSeedsWithTheFormEachNumberTakes) {
  EXPECT_EQ(SeedsInWords(0), "0 seeds");
  EXPECT_EQ(SeedsInWords(1), "1 seed");
  EXPECT_EQ(SeedsInWords(4), "4 seeds");
  // A language that words 2 to 4 apart, as Polish does (and puts the number last).
  m_dir.Write("[access]\nseeds0=none\nseeds1=one seed\nseedsfew=few: %1\nseeds=many: %1\n");
  const std::pair<int, const char*> counts[] = {
      {0, "none"},      {1, "one seed"},  {2, "few: 2"},    {4, "few: 4"},
      {5, "many: 5"},   {11, "many: 11"}, {12, "many: 12"}, {14, "many: 14"},
      {21, "many: 21"}, {22, "few: 22"},  {34, "few: 34"},  {48, "many: 48"},
  };
  for (const auto& [count, words] : counts) EXPECT_EQ(SeedsInWords(count), words) << count;
}

TEST_F(BoardWords, ReportWhatAFinishedMoveDid) {
  RecordingGame game;
  game.OnNewGame();
  EXPECT_FALSE(LastMove(game.Record()));
  // Pit 5's three seeds leave 3, 2 and 2 in pits 6, 7 and 8: all three are taken.
  game.SetBoard({4, 4, 4, 4, 4, 3, 2, 1, 1, 4, 4, 4}, 0, 0);
  game.OnPlayPit(5);
  game.TickUntilFinished();
  const std::optional<MoveRow> mine = LastMove(game.Record());
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->pit, 5);
  EXPECT_EQ(mine->sown, 3);
  EXPECT_EQ(mine->captured, 7);
  EXPECT_EQ(MoveReport(*mine, game.Status()),
            "You played pit 6: 3 seeds, captured 7. I'm thinking over...");

  game.scriptedSearch = {{9, 256}};
  game.OnIdle();
  game.TickUntilFinished();
  const std::optional<MoveRow> theirs = LastMove(game.Record());
  ASSERT_TRUE(theirs);
  EXPECT_EQ(MoveReport(*theirs, game.Status()), "I played my pit 4: 4 seeds. It's your turn");
  EXPECT_EQ(theirs->captured, 0);

  // A translation may put the placeholders in its own order.
  m_dir.Write("[access]\niplayed=%2 from my pit %1\nsaid=%2 (%1)\nseeds1=one seed\n");
  const MoveRow one{.number = 2, .pit = 8, .side = 1, .key = 3, .sown = 1, .capturedPits = {}};
  EXPECT_EQ(MoveReport(one, "Your turn"), "Your turn (one seed from my pit 3)");
  EXPECT_EQ(MoveReport(one, ""), "one seed from my pit 3");
}

}  // namespace
}  // namespace tirsu::test
