// The results kept at each level: the table as the settings keep it, read back
// defensively, and which games count, followed through the game's own events.

#include "control/results.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/control/recording_game.h"
#include "tests/engine/position_builder.h"
#include "tests/text/catalogue_dir.h"

namespace tirsu::test {
namespace {

TEST(ResultsTable, CountsAtEachDepthAndIsWrittenAsText) {
  ResultsTable table;
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_EQ(table.ToText(), "");
  table.Add(12, GameResult::kLost);
  table.Add(4, GameResult::kWon);
  table.Add(4, GameResult::kWon);
  table.Add(4, GameResult::kEven);
  table.Add(20, GameResult::kEven);
  table.Add(1, GameResult::kLost);
  EXPECT_EQ(table.At(4), (LevelResults{2, 0, 1}));
  EXPECT_EQ(table.At(12), (LevelResults{0, 1, 0}));
  EXPECT_TRUE(table.At(8).IsEmpty());
  EXPECT_EQ(table.ToText(), "1:0,1,0;4:2,0,1;12:0,1,0;20:0,0,1");
  EXPECT_EQ(ResultsTable::FromText(table.ToText()), table);
  table.Clear();
  EXPECT_TRUE(table.IsEmpty());
}

struct TextCase {
  const char* name;
  const char* text;
  const char* kept;  // what is read, written back
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class ResultsText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ResultsText, KeepsWhatIsOfItsFormAndLeavesTheRest) {
  EXPECT_EQ(ResultsTable::FromText(GetParam().text).ToText(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsText,
    ::testing::Values(
        TextCase{"Nothing", "", ""}, TextCase{"TwoLevels", "8:1,2,3;16:0,0,7", "8:1,2,3;16:0,0,7"},
        TextCase{"AnyOrder", "16:0,0,7;8:1,2,3", "8:1,2,3;16:0,0,7"},
        TextCase{"AllZeroLeftOut", "8:0,0,0;9:0,1,0", "9:0,1,0"},
        TextCase{"DepthZero", "0:1,1,1;5:1,0,0", "5:1,0,0"},
        TextCase{"DepthAbove20", "21:1,1,1", ""},
        TextCase{"DepthNotANumber", "x:1,1,1;+4:1,1,1; 4:1,1,1", ""},
        TextCase{"TwoCounts", "4:1,2", ""}, TextCase{"FourCounts", "4:1,2,3,4", ""},
        TextCase{"NegativeCount", "4:-1,0,0", ""}, TextCase{"EmptyCount", "4:1,,3", ""},
        TextCase{"HugeCount", "4:1,0,99999999999", ""}, TextCase{"BlankInside", "4:1, 2,3", ""},
        TextCase{"DepthTwice", "4:1,0,0;7:1,1,1;4:2,0,0", "7:1,1,1"},
        TextCase{"JunkBetween", "4:1,2,3;junk;;8:0,0,1;", "4:1,2,3;8:0,0,1"},
        TextCase{"NotOursAtAll", "\xff\xfe;:,:;", ""}),
    [](const auto& param) { return std::string(param.param.name); });

// A game whose results are counted as the window counts them, from its events.
class CountedGame : public RecordingGame {
 public:
  ResultsTable table;

 protected:
  void MoveStarted(std::int16_t pit, bool started) override {
    if (started) m_counter.OnMoveStarted(IsAuto(), IsManual());
    RecordingGame::MoveStarted(pit, started);
  }
  void MoveFinished(Outcome outcome) override {
    if (const auto result = m_counter.OnMoveFinished(outcome)) table.Add(Depth(), *result);
    RecordingGame::MoveFinished(outcome);
  }
  void RecordChanged(RecordChange change) override { m_counter.OnRecordChanged(change); }

 private:
  ResultsCounter m_counter;
};

class Results : public ::testing::Test {
 protected:
  void SetUp() override { m_game.OnNewGame(); }

  // The Player's pit 5 (one seed) takes pit 6 (one seed, then two): the Player has
  // 25, a win.
  void PlayerWins() {
    m_game.OnNewGame();
    m_game.SetUpPosition(MakePosition({0, 0, 0, 0, 0, 1, 1, 4, 4, 4, 4, 4}, {23, 2}));
    m_game.OnPlayPit(5);
    m_game.TickUntilFinished();
  }
  // After PC first, the Computer's pit 10 sows into pits 11 and 0 and takes pit 0's
  // two seeds: it has 25.
  void ComputerWins() {
    m_game.OnNewGame();
    m_game.SetUpPosition(MakePosition({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3}, {19, 23}));
    m_game.OnPcFirst();
    m_game.scriptedSearch = {{10, 0}};
    m_game.OnIdle();
    m_game.TickUntilFinished();
  }
  // The Player's pit 5 takes pit 6's two seeds: 43 stored, no winner.
  void EvenEnd() {
    m_game.OnNewGame();
    m_game.SetUpPosition(MakePosition({0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 5}, {20, 21}));
    m_game.OnPlayPit(5);
    m_game.TickUntilFinished();
  }

  CatalogueDir m_dir;
  CountedGame m_game;
};

TEST_F(Results, EachEndCountsAtTheLevelItWasPlayedAt) {
  PlayerWins();
  ASSERT_EQ(m_game.Status(), "I lost");
  m_game.ChooseDepth(9);
  ComputerWins();
  ASSERT_EQ(m_game.Status(), "I've won!");
  m_game.OnExpert();
  EvenEnd();
  ASSERT_EQ(m_game.Status(), "The game is finished");
  EXPECT_EQ(m_game.table.ToText(), "4:1,0,0;9:0,1,0;12:0,0,1");
}

TEST_F(Results, AGameCountsOnceAndOnlyWhenPlayedAgainstTheComputer) {
  PlayerWins();
  // Taken back and played to its end again, the game has been counted.
  m_game.OnUndo();
  m_game.OnPlayPit(5);
  m_game.TickUntilFinished();
  m_game.GoToMove(0);
  m_game.GoToMove(1);
  EXPECT_EQ(m_game.table.ToText(), "4:1,0,0");

  // The computer playing the Player's row leaves the game out.
  m_game.OnNewGame();
  m_game.SetUpPosition(MakePosition({0, 0, 0, 0, 0, 1, 1, 4, 4, 4, 4, 4}, {23, 2}));
  m_game.OnAuto();
  m_game.scriptedSearch = {{5, 0}};
  m_game.OnIdle();
  m_game.TickUntilFinished();
  ASSERT_EQ(m_game.Status(), "I lost");
  m_game.OnAuto();
  EXPECT_EQ(m_game.table.ToText(), "4:1,0,0");

  // So does manual play.
  m_game.OnManual();
  EvenEnd();
  ASSERT_EQ(m_game.Status(), "The game is finished");
  m_game.OnManual();
  EXPECT_EQ(m_game.table.ToText(), "4:1,0,0");

  // A new game counts again; a game left at a stall does not.
  PlayerWins();
  m_game.OnNewGame();
  m_game.SetUpPosition(MakePosition({4, 4, 4, 4, 4, 2, 1, 1, 0, 0, 0, 0}, {12, 12}));
  m_game.OnPlayPit(5);
  m_game.TickUntilFinished();
  m_game.scriptedSearch = {{-1, 0}};
  m_game.OnIdle();
  ASSERT_EQ(m_game.Status(), "Sorry, illegal move");
  EXPECT_EQ(m_game.table.ToText(), "4:2,0,0");
}

TEST_F(Results, AnOpenedGameCountsAsAGameBegunThere) {
  PlayerWins();
  GameRecord record(MakePosition({0, 0, 0, 0, 0, 1, 1, 4, 4, 4, 4, 4}, {23, 2}));
  m_game.OpenGame(record);
  m_game.OnPlayPit(5);
  m_game.TickUntilFinished();
  m_game.ResumeGame(record, std::nullopt);
  m_game.OnPlayPit(5);
  m_game.TickUntilFinished();
  EXPECT_EQ(m_game.table.ToText(), "4:3,0,0");
}

}  // namespace
}  // namespace tirsu::test
