// The depth of the search: the level commands and their check marks, the custom
// level hand-off, and the record read at construction and written at destruction.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "tests/control/recording_game.h"
#include "tests/text/catalogue_dir.h"
#include "text/catalogue.h"

namespace tirsu::test {
namespace {

struct CheckState : CCmdUI {
  int check = -1;
  void Enable(bool) override {}
  void SetCheck(int nCheck) override { check = nCheck; }
};

// Beginner, Medium, Expert, Champion, Custom.
using LevelChecks = std::array<int, 5>;

LevelChecks Checks(const Game& game) {
  std::array<CheckState, 5> states;
  game.OnUpdateBeginner(&states[0]);
  game.OnUpdateMedium(&states[1]);
  game.OnUpdateExpert(&states[2]);
  game.OnUpdateChampion(&states[3]);
  game.OnUpdateCustomLevel(&states[4]);
  return {states[0].check, states[1].check, states[2].check, states[3].check, states[4].check};
}

std::unique_ptr<RecordingGame> ControlOn(const std::shared_ptr<StoredDepth>& stored) {
  return std::make_unique<RecordingGame>(std::make_unique<FakeDepthStore>(stored));
}

struct RecordCase {
  const char* name;
  std::optional<DepthRecord> record;
  std::int16_t depth;
  LevelChecks checks;
};

void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

class StoredRecord : public ::testing::TestWithParam<RecordCase> {
 protected:
  CatalogueDir m_dir;
};

TEST_P(StoredRecord, GivesADepthFrom1To20) {
  const RecordCase& c = GetParam();
  auto stored = std::make_shared<StoredDepth>();
  stored->record = c.record;
  {
    auto game = ControlOn(stored);
    EXPECT_EQ(stored->reads, 1);
    EXPECT_EQ(game->Depth(), c.depth);
    EXPECT_EQ(Checks(*game), c.checks);
    EXPECT_EQ(stored->writes, 0);
  }
  // Written back at the end, also when unchanged: a damaged record is mended.
  EXPECT_EQ(stored->writes, 1);
  EXPECT_EQ(stored->record, RecordOfDepth(c.depth));
}

constexpr LevelChecks kBeginner{1, 0, 0, 0, 0};
constexpr LevelChecks kExpert{0, 0, 1, 0, 0};
constexpr LevelChecks kCustom{0, 0, 0, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    Records, StoredRecord,
    ::testing::Values(RecordCase{"FirstRun", std::nullopt, 4, kBeginner},
                      RecordCase{"Four", DepthRecord{0x04, 0x00}, 4, kBeginner},
                      RecordCase{"Twelve", DepthRecord{0x0C, 0x00}, 12, kExpert},
                      RecordCase{"Twenty", DepthRecord{0x14, 0x00}, 20, kCustom},
                      RecordCase{"One", DepthRecord{0x01, 0x00}, 1, kCustom},
                      RecordCase{"TwentyFiveIsCutTo20", DepthRecord{0x19, 0x00}, 20, kCustom},
                      RecordCase{"LargestIsCutTo20", DepthRecord{0xFF, 0x7F}, 20, kCustom},
                      RecordCase{"HighByteCounts", DepthRecord{0x04, 0x01}, 20, kCustom},
                      RecordCase{"ZeroGivesFour", DepthRecord{0x00, 0x00}, 4, kBeginner},
                      RecordCase{"NegativeGivesFour", DepthRecord{0xFF, 0xFF}, 4, kBeginner},
                      RecordCase{"MostNegativeGivesFour", DepthRecord{0x00, 0x80}, 4, kBeginner},
                      RecordCase{"EmptyGivesFour", DepthRecord{}, 4, kBeginner},
                      RecordCase{"OneByteGivesFour", DepthRecord{0x0C}, 4, kBeginner},
                      RecordCase{"ThreeBytesGiveFour", DepthRecord{0x0C, 0x00, 0x00}, 4,
                                 kBeginner}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PlayingStrength, LevelCommandsSetTheDepthAndItsCheckMark) {
  CatalogueDir dir;
  auto stored = std::make_shared<StoredDepth>();
  {
    auto game = ControlOn(stored);
    game->OnNewGame();
    game->OnChampion();
    EXPECT_EQ(game->Depth(), 16);
    EXPECT_EQ(Checks(*game), (LevelChecks{0, 0, 0, 1, 0}));
    game->OnMedium();
    EXPECT_EQ(game->Depth(), 8);
    EXPECT_EQ(Checks(*game), (LevelChecks{0, 1, 0, 0, 0}));
    game->OnExpert();
    EXPECT_EQ(Checks(*game), kExpert);
    game->OnBeginner();
    EXPECT_EQ(Checks(*game), kBeginner);
    game->OnExpert();
    game->OnNewGame();  // New game keeps the level
    EXPECT_EQ(game->Depth(), 12);
    EXPECT_EQ(game->statusTexts.size(), 2u);  // the level commands show nothing
  }
  EXPECT_EQ(stored->record, (DepthRecord{0x0C, 0x00}));
}

TEST(PlayingStrength, LevelChosenDuringAPlaybackServesTheNextSearch) {
  CatalogueDir dir;
  RecordingGame game;
  game.OnNewGame();
  game.OnPlayPit(0);
  game.OnTimer(RecordingGame::kPlaybackTimerId);
  const Position during = game.ShownPosition();
  game.OnChampion();
  EXPECT_EQ(game.ShownPosition(), during);
  EXPECT_TRUE(game.timerRunning);
  game.TickUntilFinished();
  game.scriptedSearch = {{8, 300}};
  game.OnIdle();
  ASSERT_EQ(game.searches.size(), 1u);
  EXPECT_EQ(game.searches[0].depth, 16);
}

TEST(PlayingStrength, CustomLevelTakesTheDialogsDepthOnlyAfterOk) {
  CatalogueDir dir;
  RecordingGame game;
  game.OnMedium();

  game.levelDialogResult = 2;  // Cancel after typing 15
  game.levelDialogDepth = 15;
  game.OnCustomLevel();
  EXPECT_EQ(game.levelDialogShown, std::optional<std::uint32_t>(8));
  EXPECT_EQ(game.Depth(), 8);

  game.levelDialogResult = kIdOk;
  game.levelDialogDepth = 7;
  game.OnCustomLevel();
  EXPECT_EQ(game.Depth(), 7);
  EXPECT_EQ(Checks(game), kCustom);

  game.levelDialogDepth = 12;
  game.OnCustomLevel();
  EXPECT_EQ(game.levelDialogShown, std::optional<std::uint32_t>(7));
  EXPECT_EQ(game.Depth(), 12);
  EXPECT_EQ(Checks(game), kExpert);  // a preset depth shows as its level

  game.levelDialogResult = -1;  // the dialog could not be shown
  game.levelDialogDepth = 3;
  game.OnCustomLevel();
  EXPECT_EQ(game.Depth(), 12);
}

TEST(PlayingStrength, CustomLevelKeepsTheLow16BitsAndNeverLeaves1To20) {
  CatalogueDir dir;
  RecordingGame game;
  game.levelDialogResult = kIdOk;
  game.levelDialogDepth = 0x10005;
  game.OnCustomLevel();
  EXPECT_EQ(game.Depth(), 5);

  for (std::uint32_t bad : {0u, 21u, 0xFFFFFFFFu, 0x10000u}) {
    game.levelDialogDepth = bad;
    game.OnCustomLevel();
    EXPECT_EQ(game.Depth(), 5) << bad;
  }

  game.levelDialogResult = 2;
  game.OnCustomLevel();
  EXPECT_EQ(game.levelDialogShown, std::optional<std::uint32_t>(5u));
  // The field receives the depth widened with its sign.
  EXPECT_EQ(LevelDialogField(-1), 0xFFFFFFFFu);
}

TEST(PlayingStrength, StoreThatCannotBeWrittenIsIgnored) {
  CatalogueDir dir;
  auto stored = std::make_shared<StoredDepth>();
  stored->record = DepthRecord{0x08, 0x00};
  stored->writable = false;
  {
    auto game = ControlOn(stored);
    game->OnChampion();
  }
  EXPECT_EQ(stored->writes, 2);  // when chosen, and at the end
  EXPECT_EQ(stored->record, (DepthRecord{0x08, 0x00}));

  {
    RecordingGame noStore;  // no store at all: the default depth, nothing written
    EXPECT_EQ(noStore.Depth(), 4);
  }
}

// A program ended without its window being destroyed (killed, or stopped at the end
// of the session) keeps the level chosen: each change is written as it is made, and
// the end writes the depth once more.
TEST(PlayingStrength, TheDepthIsStoredAsSoonAsItChanges) {
  CatalogueDir dir;
  auto stored = std::make_shared<StoredDepth>();
  {
    auto game = ControlOn(stored);
    game->OnNewGame();
    game->OnChampion();
    EXPECT_EQ(stored->writes, 1);
    EXPECT_EQ(stored->record, (DepthRecord{0x10, 0x00}));
    game->OnChampion();  // no change, nothing to write
    EXPECT_EQ(stored->writes, 1);

    const struct {
      const char* name;
      void (Game::*command)();
      DepthRecord record;
    } levels[] = {
        {"Beginner", &Game::OnBeginner, {0x04, 0x00}},
        {"Medium", &Game::OnMedium, {0x08, 0x00}},
        {"Expert", &Game::OnExpert, {0x0C, 0x00}},
    };
    int writes = stored->writes;
    for (const auto& level : levels) {
      ((*game).*level.command)();
      EXPECT_EQ(stored->writes, ++writes) << level.name;
      EXPECT_EQ(stored->record, level.record) << level.name;
    }

    // The custom level: what OK hands back, nothing after Cancel or for the same depth.
    game->levelDialogDepth = 7;
    game->OnCustomLevel();
    EXPECT_EQ(stored->writes, ++writes);
    EXPECT_EQ(stored->record, (DepthRecord{0x07, 0x00}));
    game->OnCustomLevel();
    game->levelDialogResult = 2;
    game->levelDialogDepth = 9;
    game->OnCustomLevel();
    EXPECT_EQ(stored->writes, writes);
    EXPECT_EQ(stored->record, (DepthRecord{0x07, 0x00}));

    // New game and a game played change nothing of it.
    game->OnPlayPit(2);
    game->TickUntilFinished();
    game->OnNewGame();
    EXPECT_EQ(stored->writes, writes);
  }
  EXPECT_EQ(stored->record, (DepthRecord{0x07, 0x00}));
}

TEST(PlayingStrength, DepthSurvivesARestart) {
  CatalogueDir dir;
  auto stored = std::make_shared<StoredDepth>();
  {
    auto first = ControlOn(stored);
    EXPECT_EQ(first->Depth(), 4);
  }
  EXPECT_EQ(stored->record, (DepthRecord{0x04, 0x00}));
  {
    auto second = ControlOn(stored);
    second->levelDialogDepth = 20;
    second->OnCustomLevel();
  }
  auto third = ControlOn(stored);
  EXPECT_EQ(third->Depth(), 20);
  EXPECT_EQ(Checks(*third), kCustom);
}

// The box that refuses a depth names the range in its built-in words: they must
// follow the depths the game accepts.
TEST(PlayingStrength, TheRefusalsDefaultTextNamesTheDepthsAccepted) {
  const std::string text = EntryOf(TextId::kBoxError).defaultText;
  EXPECT_EQ(text, "Please enter an integer between " + std::to_string(kMinDepth) + " and " +
                      std::to_string(kMaxDepth) + ".");
}

}  // namespace
}  // namespace tirsu::test
