// Whose turn it is, who moves, and what the status bar says: games played through
// the commands, clicks, keys, idle steps and timer ticks of the turn controller.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "tests/control/recording_game.h"
#include "tests/control/status_texts.h"
#include "tests/text/catalogue_dir.h"

namespace tirsu::test {
namespace {

using Pits = std::array<std::int16_t, kPitCount>;

// m_bPlayerTurn, m_bComputerTurn, m_bGameStart.
using Turn = std::array<int, 3>;

// Holds one game already in the opening position and gives the tests short ways to read it. A test
// sends commands, clicks, idle steps and timer ticks to m_game, then compares what the game
// recorded: the texts shown, the searches run, whether the playback timer runs. A move goes
// through two stages, the start, which sets the timer going, and the ticks, which sow the seeds
// and then judge the result. A test must therefore run the ticks out before it looks at the next
// turn.
class TurnController : public ::testing::Test {
 protected:
  // The new game already leaves kNew in statusTexts and one paint counted, so the lists and counts
  // the tests expect start from there and not from nothing.
  void SetUp() override { m_game.OnNewGame(); }

  // Reads the three flags together so that one comparison also catches a flag that should not have
  // changed. {0, 0, 0} means that neither side may move, as during a playback, after the end or in
  // a stalled game.
  Turn TurnFlags() const {
    return {m_game.IsPlayerTurn(), m_game.IsComputerTurn(), m_game.IsGameStart()};
  }

  // Asks the menu's update handler, not the flags, so it tells what the menu would show. A handler
  // that leaves the enabled state unset counts as disabled.
  bool PcFirstEnabled() const {
    CmdState state;
    m_game.OnUpdatePcFirst(&state);
    return state.enabled.value_or(false);
  }

  // Nothing can start a move: no key, no click on either row, no idle step.
  void ExpectNothingMoves() {
    // Comparing counts from before and after catches a move or a search that was begun and refused
    // with a text, which the timer alone would not show.
    const std::size_t shown = m_game.statusTexts.size();
    const std::size_t searched = m_game.searches.size();
    for (std::int16_t pit = 0; pit < kPitCount; ++pit) {
      // Only pits 0 to 5 are tried by key here, while the click below tries all pits of both rows.
      if (pit < 6) m_game.OnPlayPit(pit);
      m_game.Click(pit);
    }
    // The idle step comes last, so it also shows that none of the refused keys and clicks left a
    // turn behind for the search to take up.
    m_game.OnIdle();
    EXPECT_FALSE(m_game.timerRunning);
    EXPECT_EQ(m_game.statusTexts.size(), shown);
    EXPECT_EQ(m_game.searches.size(), searched);
  }

  CatalogueDir m_dir;  // an empty current directory: every text is its default
  // Must stay declared after m_dir: members are constructed in order of declaration, and the game
  // reads its status texts while it is constructed, so the empty directory has to be current by
  // then.
  RecordingGame m_game;
};

// Uses no fixture, because the fixture's SetUp has already begun a game and would hide the state
// that construction alone leaves: no text shown and no pit pressed, which is -1.
TEST(TurnControllerStart, ConstructionThenNewGameGivesTheOpening) {
  CatalogueDir dir;
  RecordingGame game;
  EXPECT_EQ(game.IsAuto(), 0);
  EXPECT_EQ(game.IsManual(), 0);
  EXPECT_EQ(game.LastScore(), 0);
  EXPECT_EQ(game.PressedPit(), -1);
  EXPECT_TRUE(game.statusTexts.empty());

  game.OnNewGame();
  EXPECT_EQ(game.IsPlayerTurn(), 1);
  EXPECT_EQ(game.IsComputerTurn(), 0);
  // The third flag stays 1 until the first move starts, and the command that lets the Computer
  // begin depends on it.
  EXPECT_EQ(game.IsGameStart(), 1);
  EXPECT_EQ(game.ShownPosition(), InitialPosition());
  EXPECT_EQ(game.paints, 1);
  EXPECT_EQ(game.statusTexts, std::vector<std::string>{kNew});
  EXPECT_FALSE(game.timerRunning);
}

TEST(TurnControllerStart, StatusTextsComeFromTheCatalogue) {
  CatalogueDir dir;
  dir.Write("[status]\nnew=Nouvelle partie\nyplay=Vous jouez\n");
  RecordingGame game;
  // Written after construction, so this text would appear only if the game read the catalogue
  // again at New Game. The expected "Nouvelle partie" proves that it keeps what it read first.
  dir.Write("[status]\nnew=read too late\n");
  game.OnNewGame();
  game.OnPlayPit(0);
  EXPECT_EQ(game.statusTexts, (std::vector<std::string>{"Nouvelle partie", "Vous jouez"}));
}

// Follows one whole round: the key starts a playback, its last tick gives the turn to the
// Computer, the next idle step searches and starts the second playback, and its last tick gives
// the turn back.
TEST_F(TurnController, KeyPlaysItsPitThenTheComputerAnswersAtIdle) {
  m_game.OnPlayPit(2);  // the key 3
  EXPECT_EQ(m_game.Status(), kYplay);
  // Both turn flags are down while seeds are being sown, which is what keeps keys, clicks and idle
  // steps from starting a second move on top of the first.
  EXPECT_EQ(TurnFlags(), (Turn{0, 0, 0}));
  // The pit is shown empty as soon as the move starts, before any tick has sown a seed.
  EXPECT_EQ(m_game.ShownPosition().pits[2], 0);
  EXPECT_TRUE(m_game.timerRunning);
  EXPECT_FALSE(PcFirstEnabled());

  m_game.OnIdle();  // nobody searches during a playback
  EXPECT_TRUE(m_game.searches.empty());

  EXPECT_EQ(m_game.TickUntilFinished(), 5);  // four seeds, no lift ticks for the user
  EXPECT_EQ(m_game.Status(), kIthink);
  EXPECT_EQ(TurnFlags(), (Turn{0, 1, 0}));

  // Sets what the next search answers: pit 7 with score 300. That score is neither kScoreWin nor
  // kScoreLoss, so the move ends with the plain kReady. Pit 7 still holds its four opening seeds,
  // since pit 2 sowed only into pits 3 to 6.
  m_game.scriptedSearch = {{7, 300}};
  EXPECT_FALSE(m_game.OnIdle());
  ASSERT_EQ(m_game.searches.size(), 1u);
  EXPECT_EQ(m_game.searches[0].side, 1);
  EXPECT_EQ(m_game.searches[0].depth, 4);
  EXPECT_EQ(m_game.Status(), kIplay);
  EXPECT_EQ(m_game.TickUntilFinished(), 7);  // two lift ticks, four seeds, the end
  EXPECT_EQ(m_game.Status(), kReady);
  EXPECT_EQ(TurnFlags(), (Turn{1, 0, 0}));

  EXPECT_FALSE(m_game.OnIdle());  // the user's turn: no search
  EXPECT_EQ(m_game.searches.size(), 1u);
  EXPECT_EQ(m_game.statusTexts, (std::vector<std::string>{kNew, kYplay, kIthink, kIplay, kReady}));
}

// Tries an empty pit, a pit of the Computer row and a number below the range while the Player is
// to move, then a full pit of the Player out of turn. A refusal is silent: no timer and no new
// text.
TEST_F(TurnController, KeysPlayOnlyANonEmptyPitOfThePlayerOnItsTurn) {
  m_game.EmptyPit(4);
  m_game.OnPlayPit(4);
  m_game.OnPlayPit(6);
  m_game.OnPlayPit(-1);
  EXPECT_FALSE(m_game.timerRunning);
  EXPECT_EQ(m_game.statusTexts, std::vector<std::string>{kNew});

  m_game.OnPcFirst();  // the Computer is to move: keys do nothing
  m_game.OnPlayPit(0);
  EXPECT_FALSE(m_game.timerRunning);
  EXPECT_EQ(m_game.Status(), kIthink);
}

// How the game is brought to the state before the click. kManualOpening leaves the Player to move,
// while the two setups with PcFirst give the turn to the Computer.
enum class Setup { kOpening, kAuto, kPcFirst, kManualPcFirst, kManualOpening };

struct ClickCase {
  const char* name;
  Setup setup;
  // The pit under the button press, or -1 for none. It is used as an index only in cases that
  // start a move, so such a case needs a real pit here.
  std::int16_t pressed;
  int released;         // the pit whose cell centre is the release point, or -1
  const char* started;  // the text of the move started, or nullptr for none
};

// Googletest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

// The parameter comes in through WithParamInterface because TurnController is already derived from
// ::testing::Test; TestWithParam would add a second Test base.
class ClickRules : public TurnController, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickRules, StartOnlyTheMovesTheRulesAllow) {
  const ClickCase& c = GetParam();
  if (c.setup == Setup::kAuto) m_game.OnAuto();
  if (c.setup == Setup::kManualPcFirst || c.setup == Setup::kManualOpening) m_game.OnManual();
  if (c.setup == Setup::kPcFirst || c.setup == Setup::kManualPcFirst) m_game.OnPcFirst();
  // Taken after the setup, since OnPcFirst shows a text of its own that must not count as an
  // effect of the click.
  const std::vector<std::string> before = m_game.statusTexts;

  // The press takes a pit number but the release takes a point, so the game has to find the pit
  // under the release itself and compare it with the pressed one.
  m_game.OnLButtonDown(c.pressed);
  if (c.released >= 0) {
    const auto [x, y] = RecordingGame::CellCentre(c.released);
    m_game.OnLButtonUp(x, y);
  } else {
    m_game.OnLButtonUp(RecordingGame::kCellSize + 5,
                       RecordingGame::kCellStep + 45);  // between cells
  }

  if (c.started == nullptr) {
    EXPECT_FALSE(m_game.timerRunning);
    EXPECT_EQ(m_game.statusTexts, before);
    EXPECT_EQ(m_game.ShownPosition(), InitialPosition());
  } else {
    EXPECT_TRUE(m_game.timerRunning);
    EXPECT_EQ(m_game.Status(), c.started);
    // Together with the text this shows that it was the pressed pit that was played: it is emptied
    // at the start of the move.
    EXPECT_EQ(m_game.ShownPosition().pits[c.pressed], 0);
  }
  EXPECT_EQ(m_game.PressedPit(), c.pressed);  // the release never clears it
}

// Each refused case differs from an allowed one in a single condition, so a failure points at one
// rule. Pressing 1 and releasing over 2, for instance, uses two full pits of the Player on its
// turn, and only the mismatch can refuse it. The case names become test names, so they must be
// unique and made of characters Googletest accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickRules,
    ::testing::Values(
        ClickCase{"PlayerPitOnItsTurn", Setup::kOpening, 0, 0, kYplay},
        ClickCase{"ReleasedOverAnotherPit", Setup::kOpening, 1, 2, nullptr},
        ClickCase{"ReleasedBetweenCells", Setup::kOpening, 0, -1, nullptr},
        ClickCase{"NothingPressed", Setup::kOpening, -1, 0, nullptr},
        ClickCase{"PlayerPitInAutomaticPlay", Setup::kAuto, 3, 3, nullptr},
        ClickCase{"ComputerPitWithoutManualPlay", Setup::kPcFirst, 8, 8, nullptr},
        ClickCase{"ComputerPitInManualPlayOnItsTurn", Setup::kManualPcFirst, 8, 8, kIplay},
        ClickCase{"ComputerPitInManualPlayOnThePlayersTurn", Setup::kManualOpening, 8, 8, nullptr},
        ClickCase{"PlayerPitOnTheComputersTurn", Setup::kManualPcFirst, 2, 2, nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

// The turn, the row and the release are all right here, so the empty pit is the only ground for
// refusing.
TEST_F(TurnController, ClickOnAnEmptyPitIsRefused) {
  m_game.EmptyPit(3);
  m_game.Click(3);
  EXPECT_FALSE(m_game.timerRunning);
  EXPECT_EQ(m_game.statusTexts, std::vector<std::string>{kNew});
}

// How a finished move is judged: a winner, the end, or the next side's turn and text.
enum class Mover { kPlayerKey, kComputerSearch, kComputerClick };

// A board one move before its outcome, the move to make and what must hold once the playback is
// over. pits and stores describe the board before the move, turn and storesAfter the state after
// the last tick.
struct OutcomeCase {
  const char* name;
  Pits pits;
  std::array<std::int16_t, 2> stores;
  Mover mover;
  std::int16_t pit;
  bool automatic;
  std::int16_t score;  // what the search answers, or the last score before a click
  const char* text;
  Turn turn;  // afterwards
  std::array<std::int16_t, 2> storesAfter;
};

void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class MoveOutcome : public TurnController, public ::testing::WithParamInterface<OutcomeCase> {};

// Arranges the turn first and the board last, starts the move in the way the case asks, and runs
// the playback out, because the judgement is made only at its end.
TEST_P(MoveOutcome, ShowsItsTextAndGivesTheTurn) {
  const OutcomeCase& c = GetParam();
  if (c.mover == Mover::kComputerClick) {
    // A move by click runs no search, so it is judged with the score the last search left.
    // Planting that score here lets a manual move show kWinning, or kReady when the score is 0.
    m_game.LeaveLastScore(c.score);
    m_game.OnManual();
  }
  // Gives the Computer the turn while the game is still at its start, the only time the command is
  // carried out.
  if (c.mover != Mover::kPlayerKey) m_game.OnPcFirst();
  if (c.automatic) m_game.OnAuto();
  // Replaces the seeds and the stores but keeps the turn arranged above.
  m_game.SetBoard(c.pits, c.stores[0], c.stores[1]);

  switch (c.mover) {
    case Mover::kPlayerKey:
      m_game.OnPlayPit(c.pit);
      break;
    case Mover::kComputerSearch:
      // A scripted answer fixes both pit and score, so a case can claim a win or a loss that the
      // board itself does not hold.
      m_game.scriptedSearch = {{c.pit, c.score}};
      m_game.OnIdle();
      break;
    case Mover::kComputerClick:
      // Guards the case's premise: had a step above changed the last score, the text would be
      // judged from another value.
      ASSERT_EQ(m_game.LastScore(), c.score);
      m_game.Click(c.pit);
      break;
  }
  ASSERT_TRUE(m_game.timerRunning);
  m_game.TickUntilFinished();
  EXPECT_FALSE(m_game.timerRunning);
  EXPECT_EQ(m_game.ShownPosition().stores, c.storesAfter);
  EXPECT_EQ(m_game.Status(), c.text);
  EXPECT_EQ(TurnFlags(), c.turn);
}

// The third flag is 0 in all three constants, since any move that has started ends the opening for
// good until a new game.
constexpr Turn kNobody{0, 0, 0};
constexpr Turn kPlayer{1, 0, 0};
constexpr Turn kComputer{0, 1, 0};

// A store above 24 is judged first, then a total above 42, and only then the next turn. 22 + 2 and
// 19 make 43 and end the game; 21 + 2 and 19 make 42 and it goes on; 25 and 20 pass both limits
// and name the winner. In the cases with stores 8 and 10, pit 6 sows its four seeds into pits 7 to
// 10 and takes nothing, so only the score and the mode choose the text. A win score goes before
// the text of automatic play.
INSTANTIATE_TEST_SUITE_P(Cases, MoveOutcome,
                         ::testing::Values(
                             // Pit 5 sows one seed into pit 6, which then holds 2: captured.
                             OutcomeCase{"PlayerReaches25",
                                         {0, 0, 0, 0, 0, 1, 1, 4, 4, 4, 4, 4},
                                         {23, 2},
                                         Mover::kPlayerKey,
                                         5,
                                         false,
                                         0,
                                         kLost,
                                         kNobody,
                                         {25, 2}},
                             OutcomeCase{"StoreAbove24WinsOverTheTotal",
                                         {0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1},
                                         {23, 20},
                                         Mover::kPlayerKey,
                                         5,
                                         false,
                                         0,
                                         kLost,
                                         kNobody,
                                         {25, 20}},
                             OutcomeCase{"FortyThreeStoredEndTheGame",
                                         {0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0},
                                         {22, 19},
                                         Mover::kPlayerKey,
                                         5,
                                         false,
                                         0,
                                         kEnd,
                                         kNobody,
                                         {24, 19}},
                             OutcomeCase{"FortyTwoStoredGoOn",
                                         {0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0},
                                         {21, 19},
                                         Mover::kPlayerKey,
                                         5,
                                         false,
                                         0,
                                         kIthink,
                                         kComputer,
                                         {23, 19}},
                             // Pit 11 sows one seed into pit 0, which then holds 2: captured.
                             OutcomeCase{"ComputerReaches25",
                                         {1, 0, 0, 0, 0, 4, 4, 4, 4, 0, 0, 1},
                                         {2, 23},
                                         Mover::kComputerSearch,
                                         11,
                                         false,
                                         300,
                                         kWon,
                                         kNobody,
                                         {2, 25}},
                             // Pit 11 sows into pits 0 and 1 (3 and 2 seeds): both are taken, 43
                             // stored after the first, and the Computer passes 24 with the second.
                             OutcomeCase{"WholeCaptureIsTakenBeforeTheEnd",
                                         {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
                                         {20, 21},
                                         Mover::kComputerSearch,
                                         11,
                                         false,
                                         300,
                                         kWon,
                                         kNobody,
                                         {20, 26}},
                             OutcomeCase{"ComputerSeesAWin",
                                         {1, 1, 1, 1, 1, 1, 4, 4, 4, 4, 4, 4},
                                         {8, 10},
                                         Mover::kComputerSearch,
                                         6,
                                         false,
                                         kScoreWin,
                                         kWinning,
                                         kPlayer,
                                         {8, 10}},
                             OutcomeCase{"ComputerSeesALoss",
                                         {1, 1, 1, 1, 1, 1, 4, 4, 4, 4, 4, 4},
                                         {8, 10},
                                         Mover::kComputerSearch,
                                         6,
                                         false,
                                         kScoreLoss,
                                         kLoosing,
                                         kPlayer,
                                         {8, 10}},
                             OutcomeCase{"ComputerMoveOutsideAutomaticPlay",
                                         {1, 1, 1, 1, 1, 1, 4, 4, 4, 4, 4, 4},
                                         {8, 10},
                                         Mover::kComputerSearch,
                                         6,
                                         false,
                                         300,
                                         kReady,
                                         kPlayer,
                                         {8, 10}},
                             OutcomeCase{"ComputerMoveInAutomaticPlay",
                                         {1, 1, 1, 1, 1, 1, 4, 4, 4, 4, 4, 4},
                                         {8, 10},
                                         Mover::kComputerSearch,
                                         6,
                                         true,
                                         300,
                                         kYthink,
                                         kPlayer,
                                         {8, 10}},
                             OutcomeCase{"WinSeenInAutomaticPlay",
                                         {1, 1, 1, 1, 1, 1, 4, 4, 4, 4, 4, 4},
                                         {8, 10},
                                         Mover::kComputerSearch,
                                         6,
                                         true,
                                         kScoreWin,
                                         kWinning,
                                         kPlayer,
                                         {8, 10}},
                             OutcomeCase{"ManualMoveWithoutAnySearch",
                                         {1, 1, 1, 1, 1, 1, 4, 4, 4, 4, 4, 4},
                                         {8, 10},
                                         Mover::kComputerClick,
                                         6,
                                         false,
                                         0,
                                         kReady,
                                         kPlayer,
                                         {8, 10}},
                             OutcomeCase{"ManualMoveAfterASearchSawAWin",
                                         {1, 1, 1, 1, 1, 1, 4, 4, 4, 4, 4, 4},
                                         {8, 10},
                                         Mover::kComputerClick,
                                         6,
                                         false,
                                         kScoreWin,
                                         kWinning,
                                         kPlayer,
                                         {8, 10}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TurnController, AfterTheEndNothingMovesUntilNewGame) {
  m_game.SetBoard({0, 0, 0, 0, 0, 1, 1, 4, 4, 4, 4, 4}, 23, 2);
  m_game.OnPlayPit(5);
  m_game.TickUntilFinished();
  ASSERT_EQ(m_game.Status(), kLost);
  EXPECT_FALSE(PcFirstEnabled());
  // Manual play would open the Computer row to clicks, and automatic play, below, would let idle
  // steps search for either side. Both are tried because neither may revive a finished game.
  m_game.OnManual();
  ExpectNothingMoves();
  m_game.OnManual();
  m_game.OnAuto();
  ExpectNothingMoves();

  m_game.OnNewGame();
  EXPECT_EQ(m_game.Status(), kNew);
  EXPECT_EQ(TurnFlags(), (Turn{1, 0, 1}));
  // New Game switches automatic play off.
  EXPECT_EQ(m_game.IsAuto(), 0);
}

TEST_F(TurnController, PcFirstLetsTheComputerBeginAndIsThenDisabled) {
  EXPECT_TRUE(PcFirstEnabled());
  m_game.OnPcFirst();
  EXPECT_EQ(TurnFlags(), (Turn{0, 1, 1}));
  EXPECT_EQ(m_game.Status(), kIthink);
  // The command depends on the game still being at its start, not on whose turn it is, so it stays
  // enabled after it has been used and until a move starts.
  EXPECT_TRUE(PcFirstEnabled());
  m_game.OnPcFirst();  // again: the same again
  EXPECT_EQ(TurnFlags(), (Turn{0, 1, 1}));
  EXPECT_EQ(m_game.statusTexts, (std::vector<std::string>{kNew, kIthink, kIthink}));

  m_game.scriptedSearch = {{9, 300}};
  m_game.OnIdle();
  EXPECT_EQ(m_game.Status(), kIplay);
  EXPECT_FALSE(PcFirstEnabled());
  m_game.TickUntilFinished();
  EXPECT_EQ(m_game.Status(), kReady);
  // The end of the move gives the turn back to the Player but does not bring the start of the game
  // back, so the flags are {1, 0, 0} and the command stays disabled.
  EXPECT_FALSE(PcFirstEnabled());
}

// The handler itself must refuse the command. If it obeyed, the Computer would get the turn in the
// middle of the Player's playback and the next idle step would search on a half-sown board.
TEST_F(TurnController, PcFirstArrivingAfterTheFirstMoveStartedIsNotCarriedOut) {
  m_game.OnPlayPit(0);
  m_game.OnPcFirst();  // e.g. Space typed right after 1, before the menu state was refreshed
  EXPECT_EQ(TurnFlags(), (Turn{0, 0, 0}));
  EXPECT_EQ(m_game.Status(), kYplay);
  m_game.OnIdle();
  EXPECT_TRUE(m_game.searches.empty());
  m_game.TickUntilFinished();
  EXPECT_EQ(m_game.Status(), kIthink);
  // The Computer is to move now, so obeying would leave the turn as it is and show only in the
  // texts: kNew, kYplay and kIthink make three, and a second kIthink would make four.
  m_game.OnPcFirst();
  EXPECT_EQ(m_game.statusTexts.size(), 3u);
}

TEST_F(TurnController, AutoAndManualExcludeEachOtherAndShowTheirCheckMarks) {
  // Reads both check marks through the update handlers. A handler that sets no mark gives -1,
  // which matches neither 0 nor 1 and so fails the comparison.
  auto checks = [this] {
    CmdState autoState;
    CmdState manualState;
    m_game.OnUpdateAuto(&autoState);
    m_game.OnUpdateManual(&manualState);
    return std::array<int, 2>{autoState.check.value_or(-1), manualState.check.value_or(-1)};
  };
  EXPECT_EQ(checks(), (std::array<int, 2>{0, 0}));
  m_game.OnAuto();
  EXPECT_EQ(checks(), (std::array<int, 2>{1, 0}));
  m_game.OnManual();
  EXPECT_EQ(checks(), (std::array<int, 2>{0, 1}));
  m_game.OnAuto();
  EXPECT_EQ(checks(), (std::array<int, 2>{1, 0}));
  // A second use of the same command switches the mode off again and does not bring the other one
  // back.
  m_game.OnAuto();
  EXPECT_EQ(checks(), (std::array<int, 2>{0, 0}));
  m_game.OnManual();
  m_game.OnManual();
  EXPECT_EQ(checks(), (std::array<int, 2>{0, 0}));
  EXPECT_EQ(m_game.statusTexts, std::vector<std::string>{kNew});  // no text, no turn change
  EXPECT_EQ(TurnFlags(), (Turn{1, 0, 1}));
}

TEST_F(TurnController, AutomaticPlaySearchesForThePlayerAndShowsItsSeeds) {
  m_game.OnAuto();
  m_game.Click(0);  // refused in automatic play
  EXPECT_FALSE(m_game.timerRunning);

  // The answers are used in order, one for each search: pit 0 for the Player, then pit 10 for the
  // Computer.
  m_game.scriptedSearch = {{0, 300}, {10, 300}};
  m_game.OnIdle();
  ASSERT_EQ(m_game.searches.size(), 1u);
  EXPECT_EQ(m_game.searches[0].side, 0);
  EXPECT_EQ(m_game.Status(), kYplay);
  EXPECT_EQ(m_game.TickUntilFinished(), 7);  // lift ticks as for every move of the search
  EXPECT_EQ(m_game.Status(), kIthink);

  m_game.OnIdle();
  ASSERT_EQ(m_game.searches.size(), 2u);
  EXPECT_EQ(m_game.searches[1].side, 1);
  EXPECT_EQ(m_game.Status(), kIplay);
  m_game.TickUntilFinished();
  EXPECT_EQ(m_game.Status(), kYthink);
  EXPECT_EQ(TurnFlags(), (Turn{1, 0, 0}));
}

TEST_F(TurnController, KeyStillPlaysInAutomaticPlayBeforeTheNextIdleStep) {
  m_game.OnAuto();
  // A click is refused in automatic play but a key is not: it needs only the turn and a pit with
  // seeds. The Player therefore still moves by hand if the key comes before the idle step that
  // would search.
  m_game.OnPlayPit(1);
  EXPECT_EQ(m_game.Status(), kYplay);
  EXPECT_TRUE(m_game.searches.empty());
  EXPECT_EQ(m_game.TickUntilFinished(), 7);  // the seeds are shown in automatic play
}

TEST_F(TurnController, ManualPlayHandsTheComputerRowToTheUser) {
  m_game.OnPlayPit(0);
  // The mode may change during a playback. The move under way finishes as before, and the new mode
  // decides who plays the next one.
  m_game.OnManual();  // while the Player's move plays out
  EXPECT_EQ(m_game.TickUntilFinished(), 5);
  EXPECT_EQ(m_game.Status(), kIthink);

  // It is the Computer's turn, yet the idle step leaves it to the user, because manual play holds
  // the search back for that row.
  m_game.OnIdle();
  EXPECT_TRUE(m_game.searches.empty());
  m_game.OnPlayPit(1);  // keys never play the Computer row
  EXPECT_FALSE(m_game.timerRunning);

  m_game.Click(9);
  EXPECT_EQ(m_game.Status(), kIplay);
  EXPECT_EQ(m_game.TickUntilFinished(), 5);  // the user's move: no lift ticks
  EXPECT_EQ(m_game.Status(), kReady);
  EXPECT_EQ(TurnFlags(), (Turn{1, 0, 0}));

  m_game.OnPlayPit(1);
  m_game.TickUntilFinished();
  EXPECT_EQ(m_game.Status(), kIthink);
  m_game.OnManual();  // off while the Computer is to move: the search plays
  m_game.scriptedSearch = {{10, 300}};
  m_game.OnIdle();
  ASSERT_EQ(m_game.searches.size(), 1u);
  EXPECT_EQ(m_game.Status(), kIplay);
}

TEST_F(TurnController, MoveThatEmptiesTheComputerRowStallsTheGame) {
  // Pit 5 sows into pits 6 and 7, both then hold 2 and are taken.
  m_game.SetBoard({4, 4, 4, 4, 4, 2, 1, 1, 0, 0, 0, 0}, 12, 12);
  // Both captures bring the store from 12 to 16, and 16 + 12 = 28 is far from either limit, so the
  // game is not over and the turn passes to a side that has no seeds.
  m_game.OnPlayPit(5);
  m_game.TickUntilFinished();
  ASSERT_EQ(m_game.Status(), kIthink);
  ASSERT_EQ(m_game.ShownPosition().stores[0], 16);

  m_game.OnIdle();  // the real search: no seed in the Computer row
  EXPECT_EQ(m_game.Status(), kIllegal);
  EXPECT_FALSE(m_game.timerRunning);
  // The failed search takes the turn from both sides, so later idle steps do not search again and
  // again for a move that does not exist.
  EXPECT_EQ(TurnFlags(), kNobody);
  EXPECT_FALSE(PcFirstEnabled());
  ExpectNothingMoves();

  m_game.OnNewGame();
  EXPECT_EQ(TurnFlags(), (Turn{1, 0, 1}));
  EXPECT_EQ(m_game.ShownPosition(), InitialPosition());
}

// An empty Player row is not noticed when the turn is given: keys and clicks are refused without a
// text. Only a search for that side, which automatic play brings, finds that there is no move and
// stalls the game.
TEST_F(TurnController, UserWithoutAMoveWaitsUntilTheSearchTakesOver) {
  m_game.SetBoard({0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4}, 12, 12);
  ExpectNothingMoves();
  EXPECT_EQ(m_game.Status(), kNew);

  m_game.OnAuto();
  m_game.OnIdle();
  ASSERT_EQ(m_game.searches.size(), 1u);
  EXPECT_EQ(m_game.searches[0].side, 0);
  EXPECT_EQ(m_game.Status(), kIllegal);
  EXPECT_EQ(TurnFlags(), kNobody);
  // Automatic play is still on here, so this also shows that the stalled game is not searched a
  // second time.
  ExpectNothingMoves();
}

TEST_F(TurnController, NewGameAbandonsAMoveInPlayback) {
  m_game.OnManual();
  m_game.OnPlayPit(3);
  // Two of the five ticks the move needs, so New Game arrives with seeds still to be sown.
  m_game.OnTimer(RecordingGame::kPlaybackTimerId);
  m_game.OnTimer(RecordingGame::kPlaybackTimerId);
  ASSERT_TRUE(m_game.timerRunning);
  const std::int16_t inHand = m_game.PlaybackState().InHand();
  const std::int16_t sowPit = m_game.PlaybackState().SowPit();

  m_game.OnNewGame();
  EXPECT_FALSE(m_game.timerRunning);
  EXPECT_EQ(m_game.ShownPosition(), InitialPosition());
  EXPECT_EQ(m_game.Status(), kNew);
  // One paint came from SetUp and one from this New Game; the ticks in between add none to this
  // count.
  EXPECT_EQ(m_game.paints, 2);
  // Manual play outlasts a new game, unlike automatic play, which is checked further down.
  EXPECT_EQ(m_game.IsManual(), 1);
  EXPECT_EQ(TurnFlags(), (Turn{1, 0, 1}));
  // The playback's own fields keep where the move stopped.
  EXPECT_EQ(m_game.PlaybackState().OriginPit(), 3);
  EXPECT_EQ(m_game.PlaybackState().InHand(), inHand);
  EXPECT_EQ(m_game.PlaybackState().SowPit(), sowPit);

  m_game.OnAuto();
  m_game.scriptedSearch = {{2, 300}};
  m_game.OnIdle();
  ASSERT_TRUE(m_game.timerRunning);
  m_game.OnNewGame();
  EXPECT_EQ(m_game.IsAuto(), 0);
  // Manual play is off because OnAuto switched it off, not because of New Game.
  EXPECT_EQ(m_game.IsManual(), 0);
  EXPECT_FALSE(m_game.timerRunning);
}

// Plays until no move starts any more; returns the number of moves started.
int PlayOut(RecordingGame& game, const std::function<void()>& userMove, int limit = 400) {
  int moves = 0;
  while (moves < limit) {
    // The search gets the first chance. If it starts nothing the user's move is tried, and if that
    // starts nothing either the game is over or stalled.
    game.OnIdle();
    if (!game.timerRunning) userMove();
    if (!game.timerRunning) break;
    ++moves;
    // The side is worked out from the pit the move began in, because the turn flags are both down
    // during the playback.
    const std::int16_t mover = static_cast<std::int16_t>(RowOf(game.PlaybackState().OriginPit()));
    EXPECT_EQ(game.Status(), mover == 0 ? kYplay : kIplay);
    game.TickUntilFinished();
    // Captured seeds move into the stores, so pits and stores together must always hold the full
    // number once a move has ended.
    EXPECT_EQ(TotalSeeds(game.ShownPosition()), kSeedCount);
    EXPECT_FALSE(game.IsPlayerTurn() && game.IsComputerTurn());
    // The turn may go only to the side that did not just move. When the game has ended neither
    // flag is set, and neither check applies.
    if (game.IsPlayerTurn()) {
      EXPECT_EQ(mover, 1);
    }
    if (game.IsComputerTurn()) {
      EXPECT_EQ(mover, 0);
    }
  }
  return moves;
}

// The last text must agree with the stores, in the order the game judges them: a winner needs more
// than 24, and kEnd needs more than 42 together with neither side above 24, as with 24 and 19. Any
// other text must be kIllegal, so a game that merely stopped on kReady fails.
void ExpectFinishedOrStalled(const RecordingGame& game) {
  const std::string last = game.Status();
  const std::int16_t s0 = game.ShownPosition().stores[0];
  const std::int16_t s1 = game.ShownPosition().stores[1];
  if (last == kLost) {
    EXPECT_GT(s0, 24);
  } else if (last == kWon) {
    EXPECT_GT(s1, 24);
    EXPECT_LE(s0, 24);
  } else if (last == kEnd) {
    EXPECT_GT(s0 + s1, 42);
    EXPECT_LE(s0, 24);
    EXPECT_LE(s1, 24);
  } else {
    EXPECT_EQ(last, kIllegal);
  }
  EXPECT_EQ(game.IsPlayerTurn(), 0);
  EXPECT_EQ(game.IsComputerTurn(), 0);
}

TEST_F(TurnController, AutomaticGamePlaysToItsEnd) {
  m_game.ChooseDepth(3);
  m_game.OnAuto();
  // With no scripted answers the real search plays both sides, so the user's part does nothing.
  // The upper limit shows that PlayOut stopped because no move started, not because it ran out of
  // moves.
  const int moves = PlayOut(m_game, [] {});
  EXPECT_GT(moves, 10);
  EXPECT_LT(moves, 400);
  ExpectFinishedOrStalled(m_game);
}

TEST_F(TurnController, GameAgainstTheComputerPlaysToItsEnd) {
  m_game.ChooseDepth(2);
  // The user always plays its leftmost pit that holds seeds, by key.
  const int moves = PlayOut(m_game, [this] {
    for (std::int16_t pit = 0; pit < 6; ++pit) {
      if (m_game.ShownPosition().pits[pit] != 0) {
        // The key is refused if it is not the Player's turn, so calling this after the end starts
        // nothing and lets PlayOut stop.
        m_game.OnPlayPit(pit);
        return;
      }
    }
  });
  EXPECT_GT(moves, 10);
  EXPECT_LT(moves, 400);
  ExpectFinishedOrStalled(m_game);
}

TEST_F(TurnController, ManualGamePlaysToItsEnd) {
  m_game.OnManual();
  // Each side plays its rightmost pit that holds seeds: keys for the Player, clicks
  // for the Computer.
  const int moves = PlayOut(m_game, [this] {
    // Read at each call, as the same function plays both sides in turn.
    const bool player = m_game.IsPlayerTurn() != 0;
    for (std::int16_t k = 5; k >= 0; --k) {
      // Maps k to the row of the side to move: 5 gives pit 5 for the Player and pit 11 for the
      // Computer.
      const auto pit = static_cast<std::int16_t>(player ? k : 6 + k);
      if (m_game.ShownPosition().pits[pit] == 0) continue;
      if (player) {
        m_game.OnPlayPit(pit);
      } else {
        m_game.Click(pit);
      }
      return;
    }
  });
  EXPECT_TRUE(m_game.searches.empty());
  EXPECT_GT(moves, 10);
  EXPECT_LT(moves, 400);
  const std::string last = m_game.Status();
  // A stall is not accepted here, since kIllegal is the text of a search that finds no move and
  // this game runs none.
  EXPECT_TRUE(last == kLost || last == kWon || last == kEnd) << last;
}

}  // namespace
}  // namespace tirsu::test
