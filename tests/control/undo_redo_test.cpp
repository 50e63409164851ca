// Undo, Redo and opening a game through the turn controller: the position on show,
// the turn flags, the status text and the repaint after each, across captures, game
// ends, PC first, manual and automatic play, playbacks and searches in progress.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "control/game_file.h"
#include "tests/control/recording_game.h"
#include "tests/control/status_texts.h"
#include "tests/text/catalogue_dir.h"

namespace tirsu::test {
namespace {

// m_bPlayerTurn, m_bComputerTurn, m_bGameStart.
using Turn = std::array<int, 3>;
constexpr Turn kPlayer{1, 0, 0};
constexpr Turn kComputer{0, 1, 0};
constexpr Turn kOpening{1, 0, 1};
constexpr Turn kNobody{0, 0, 0};

// The game of a window that searches elsewhere: a search is asked for at idle and
// answered later, unless Undo, Redo or an opened game comes first, after which the
// window drops it.
class AsyncGame : public RecordingGame {
 public:
  std::optional<std::int16_t> pendingSide;

  bool OnIdle() {
    if (!pendingSide) pendingSide = ComputerToMove();
    return false;
  }
  // The search in progress finishes with `pit`, as the window's worker reports it.
  void FinishSearch(std::int16_t pit) {
    ASSERT_TRUE(pendingSide.has_value());
    ASSERT_EQ(ComputerToMove(), pendingSide);
    pendingSide.reset();
    PlayComputerMove(pit, 0);
  }
  // Undo, Redo or an opened game: the window abandons the search on its way.
  void AbandonSearch() { pendingSide.reset(); }
};

class UndoRedo : public ::testing::Test {
 protected:
  void SetUp() override { m_game.OnNewGame(); }

  Turn TurnFlags() const {
    return {m_game.IsPlayerTurn(), m_game.IsComputerTurn(), m_game.IsGameStart()};
  }
  bool Enabled(void (Game::*update)(CCmdUI*) const) const {
    CmdState state;
    (m_game.*update)(&state);
    return state.enabled.value_or(false);
  }
  bool UndoEnabled() const { return Enabled(&Game::OnUpdateUndo); }
  bool RedoEnabled() const { return Enabled(&Game::OnUpdateRedo); }

  // The user's key for `pit`, played out.
  void PlayKey(std::int16_t pit) {
    m_game.OnPlayPit(pit);
    ASSERT_TRUE(m_game.timerRunning) << "pit " << pit;
    m_game.TickUntilFinished();
  }
  // The Computer's search answers `pit`, played out.
  void PlayComputer(std::int16_t pit) {
    m_game.OnIdle();
    m_game.FinishSearch(pit);
    ASSERT_TRUE(m_game.timerRunning) << "pit " << pit;
    m_game.TickUntilFinished();
  }
  // The leftmost non-empty pit of `side`.
  std::int16_t Leftmost(int side) const {
    for (int k = 0; k < kRowLength; ++k) {
      const auto pit = static_cast<std::int16_t>(side * kRowLength + k);
      if (m_game.ShownPosition().pits[pit] != 0) return pit;
    }
    return -1;
  }

  // Checks what Undo, Redo and Open leave: the position, the flags, one repaint, and
  // the one text, with no playback running.
  void ExpectShown(const Position& position, const Turn& turn, const char* text, int paints) {
    EXPECT_EQ(m_game.ShownPosition(), position);
    EXPECT_EQ(TurnFlags(), turn);
    EXPECT_EQ(m_game.paints, paints);
    EXPECT_EQ(m_game.Status(), text);
    EXPECT_FALSE(m_game.timerRunning);
  }

  CatalogueDir m_dir;
  AsyncGame m_game;
};

TEST_F(UndoRedo, TakesBackAndPutsBackAWholeGameAcrossItsCaptures) {
  // The user plays its leftmost pit, the Computer its rightmost, until some captures
  // have been made; the positions where the user was to move are kept.
  std::vector<Position> userToMove;
  while (m_game.ShownPosition().stores[0] + m_game.ShownPosition().stores[1] < 10 &&
         userToMove.size() < 60) {
    userToMove.push_back(m_game.ShownPosition());
    PlayKey(Leftmost(0));
    std::int16_t reply = -1;
    for (int k = kRowLength - 1; k >= 0 && reply < 0; --k) {
      if (m_game.ShownPosition().pits[kRowLength + k] != 0)
        reply = static_cast<std::int16_t>(kRowLength + k);
    }
    ASSERT_GE(reply, 0);
    PlayComputer(reply);
    ASSERT_EQ(m_game.IsPlayerTurn(), 1) << m_game.Status();
  }
  ASSERT_GE(m_game.ShownPosition().stores[0] + m_game.ShownPosition().stores[1], 10);
  const Position last = m_game.ShownPosition();
  const std::size_t moves = m_game.Record().Size();
  ASSERT_EQ(moves, 2 * userToMove.size());

  int paints = m_game.paints;
  for (std::size_t n = userToMove.size(); n-- > 0;) {
    ASSERT_TRUE(UndoEnabled());
    m_game.OnUndo();
    ExpectShown(userToMove[n], n == 0 ? kOpening : kPlayer, kReady, ++paints);
    EXPECT_EQ(m_game.Record().Size(), 2 * n);
    EXPECT_TRUE(RedoEnabled());
  }
  EXPECT_FALSE(UndoEnabled());
  for (std::size_t n = 1; n <= userToMove.size(); ++n) {
    m_game.OnRedo();
    const Position expected = n < userToMove.size() ? userToMove[n] : last;
    ExpectShown(expected, kPlayer, kReady, ++paints);
  }
  EXPECT_FALSE(RedoEnabled());
  EXPECT_EQ(m_game.Record().Size(), moves);
}

TEST_F(UndoRedo, FinishedGameComesBackIntoPlay) {
  // Pit 5 sows one seed into pit 6, which then holds 2: the Player reaches 25.
  m_game.SetBoard({0, 0, 0, 0, 0, 1, 1, 4, 4, 4, 4, 4}, 23, 2);
  const Position before = m_game.ShownPosition();
  PlayKey(5);
  ASSERT_EQ(m_game.Status(), "I lost");
  const Position end = m_game.ShownPosition();

  m_game.OnUndo();
  ExpectShown(before, kOpening, kReady, 2);
  m_game.OnPlayPit(5);  // the keys play again
  EXPECT_TRUE(m_game.timerRunning);
  m_game.TickUntilFinished();

  m_game.OnUndo();
  m_game.OnRedo();
  ExpectShown(end, kNobody, "I lost", 4);
  m_game.OnIdle();
  m_game.OnPlayPit(0);
  EXPECT_FALSE(m_game.pendingSide.has_value());
  EXPECT_FALSE(m_game.timerRunning);
}

TEST_F(UndoRedo, StalledGameComesBackIntoPlayAndStallsAgainAfterRedo) {
  // Pit 5 sows into pits 6 and 7, both then hold 2 and are taken: no Computer seed.
  m_game.SetBoard({4, 4, 4, 4, 4, 2, 1, 1, 0, 0, 0, 0}, 12, 12);
  const Position before = m_game.ShownPosition();
  PlayKey(5);
  const Position after = m_game.ShownPosition();
  m_game.OnIdle();
  m_game.FinishSearch(-1);  // the search finds no move
  ASSERT_EQ(m_game.Status(), kIllegal);
  ASSERT_EQ(TurnFlags(), kNobody);

  m_game.OnUndo();
  ExpectShown(before, kOpening, kReady, 2);
  m_game.OnRedo();
  ExpectShown(after, kComputer, kIthink, 3);
  m_game.OnIdle();
  EXPECT_EQ(m_game.pendingSide, std::optional<std::int16_t>(1));
}

TEST_F(UndoRedo, PcFirstIsEnabledAgainOnceEverythingIsTakenBack) {
  m_game.OnPcFirst();
  PlayComputer(9);
  const Position afterComputer = m_game.ShownPosition();
  PlayKey(0);
  PlayComputer(Leftmost(1));
  ASSERT_EQ(m_game.Record().Size(), 3u);

  m_game.OnUndo();  // the reply and the user's move
  ExpectShown(afterComputer, kPlayer, kReady, 2);
  m_game.OnUndo();  // the opening move: back to the opening, PC first enabled again
  ExpectShown(InitialPosition(), kOpening, kReady, 3);
  EXPECT_FALSE(UndoEnabled());

  m_game.OnRedo();
  ExpectShown(afterComputer, kPlayer, kReady, 4);
  m_game.OnRedo();
  EXPECT_EQ(m_game.Record().Size(), 3u);
  EXPECT_EQ(TurnFlags(), kPlayer);
}

TEST_F(UndoRedo, ManualPlayTakesBackOneMoveAndTheUserPlaysTheComputerRow) {
  m_game.OnManual();
  PlayKey(2);
  m_game.Click(8);
  m_game.TickUntilFinished();
  const Position afterComputer = m_game.ShownPosition();
  PlayKey(0);
  const Position last = m_game.ShownPosition();

  m_game.OnUndo();
  ExpectShown(afterComputer, kPlayer, kReady, 2);
  m_game.OnUndo();
  EXPECT_EQ(TurnFlags(), kComputer);
  EXPECT_EQ(m_game.Status(), kIthink);
  m_game.OnIdle();  // manual play: no search
  EXPECT_FALSE(m_game.pendingSide.has_value());
  m_game.OnRedo();
  m_game.OnRedo();
  ExpectShown(last, kComputer, kIthink, 5);
  EXPECT_EQ(m_game.IsManual(), 1);

  m_game.OnUndo();
  ASSERT_TRUE(RedoEnabled());
  m_game.OnPlayPit(1);  // a new move: nothing left to put back
  EXPECT_TRUE(m_game.timerRunning);
  EXPECT_FALSE(RedoEnabled());
  EXPECT_EQ(m_game.Record().Moves().back(), 1);
}

TEST_F(UndoRedo, AutomaticPlayIsSwitchedOffAndTheUserGetsThePlayer) {
  m_game.OnAuto();
  m_game.OnIdle();
  m_game.FinishSearch(0);
  m_game.TickUntilFinished();
  PlayComputer(10);
  const Position userToMove = m_game.ShownPosition();
  m_game.OnIdle();
  m_game.FinishSearch(1);
  m_game.OnTimer(RecordingGame::kPlaybackTimerId);  // the Player's move in playback
  ASSERT_TRUE(m_game.timerRunning);
  ASSERT_EQ(m_game.Record().Size(), 3u);

  m_game.OnUndo();
  EXPECT_EQ(m_game.IsAuto(), 0);
  ExpectShown(userToMove, kPlayer, kReady, 2);
  m_game.OnIdle();
  EXPECT_FALSE(m_game.pendingSide.has_value());
  m_game.Click(3);  // the user plays the Player's row again
  EXPECT_TRUE(m_game.timerRunning);
}

TEST_F(UndoRedo, PlaybackInProgressIsAbandonedAndCountsAsTheLastMove) {
  PlayKey(1);
  PlayComputer(7);
  const Position beforeUsersMove = m_game.ShownPosition();
  m_game.OnPlayPit(4);
  m_game.OnTimer(RecordingGame::kPlaybackTimerId);
  m_game.OnTimer(RecordingGame::kPlaybackTimerId);
  ASSERT_TRUE(m_game.timerRunning);
  ASSERT_EQ(m_game.Record().Size(), 3u);
  ASSERT_EQ(m_game.Record().Moves().back(), 4);

  m_game.OnUndo();
  ExpectShown(beforeUsersMove, kPlayer, kReady, 2);
  EXPECT_EQ(m_game.TickUntilFinished(), 0);

  m_game.OnRedo();  // the whole move, at once
  EXPECT_FALSE(m_game.timerRunning);
  EXPECT_EQ(m_game.ShownPosition(), PlayedOut(beforeUsersMove, 4));
  EXPECT_EQ(TurnFlags(), kComputer);
  EXPECT_EQ(m_game.Status(), kIthink);
}

TEST_F(UndoRedo, ComputersPlaybackGoesBackWithTheUsersMove) {
  const Position start = m_game.ShownPosition();
  PlayKey(2);
  m_game.OnIdle();
  m_game.FinishSearch(9);
  m_game.OnTimer(RecordingGame::kPlaybackTimerId);  // a lift tick
  ASSERT_TRUE(m_game.timerRunning);
  m_game.OnUndo();
  ExpectShown(start, kOpening, kReady, 2);
  // The user's move gets no opening tick left over: four seeds, then the end.
  m_game.OnPlayPit(2);
  EXPECT_EQ(m_game.TickUntilFinished(), 5);
}

TEST_F(UndoRedo, SearchInProgressIsAbandoned) {
  PlayKey(2);
  m_game.OnIdle();
  ASSERT_EQ(m_game.pendingSide, std::optional<std::int16_t>(1));
  m_game.OnUndo();
  // The search on its way was for a position the game has left: the window drops it.
  EXPECT_FALSE(m_game.ComputerToMove().has_value());
  m_game.AbandonSearch();
  ExpectShown(InitialPosition(), kOpening, kReady, 2);

  // In manual play Undo leaves the Computer to move; with Manual off it searches,
  // and Redo abandons that search too.
  m_game.OnRedo();
  m_game.OnManual();
  m_game.Click(8);
  m_game.TickUntilFinished();
  const Position last = m_game.ShownPosition();
  m_game.OnUndo();
  ASSERT_EQ(TurnFlags(), kComputer);
  ASSERT_TRUE(RedoEnabled());
  m_game.OnManual();
  m_game.OnIdle();
  ASSERT_EQ(m_game.pendingSide, std::optional<std::int16_t>(1));
  m_game.OnRedo();
  EXPECT_FALSE(m_game.ComputerToMove().has_value());
  m_game.AbandonSearch();
  ExpectShown(last, kPlayer, kReady, 5);
  m_game.OnIdle();
  EXPECT_FALSE(m_game.pendingSide.has_value());
}

TEST_F(UndoRedo, CommandsAreEnabledOnlyWithSomethingToTakeOrPutBack) {
  EXPECT_FALSE(UndoEnabled());
  EXPECT_FALSE(RedoEnabled());
  m_game.OnUndo();  // a key that came before the menu state was refreshed
  m_game.OnRedo();
  EXPECT_EQ(m_game.paints, 1);
  EXPECT_EQ(m_game.statusTexts.size(), 1u);

  m_game.OnPlayPit(0);
  EXPECT_TRUE(UndoEnabled());  // the move in playback is in the record
  EXPECT_FALSE(RedoEnabled());
  m_game.OnUndo();
  EXPECT_FALSE(UndoEnabled());
  EXPECT_TRUE(RedoEnabled());
  m_game.OnPlayPit(1);
  EXPECT_FALSE(RedoEnabled());
  m_game.OnUndo();
  m_game.OnNewGame();
  EXPECT_FALSE(UndoEnabled());
  EXPECT_FALSE(RedoEnabled());
}

TEST_F(UndoRedo, NewGameDuringAPlaybackEmptiesTheRecord) {
  m_game.OnPlayPit(0);
  m_game.OnNewGame();
  EXPECT_TRUE(m_game.Record().IsEmpty());
  m_game.OnPlayPit(5);
  EXPECT_EQ(m_game.Record().Size(), 1u);
  EXPECT_EQ(m_game.Record().Start(), InitialPosition());
}

TEST_F(UndoRedo, SavedGameOpensWhereItWasLeft) {
  m_game.ChooseDepth(7);
  PlayKey(2);
  PlayComputer(8);
  PlayKey(0);
  const std::string bytes = m_game.SaveGame();
  EXPECT_EQ(bytes, "Tirsu game 1\nlevel 7\nmoves 2 8 0\n");
  const Position saved = m_game.ShownPosition();

  AsyncGame other;
  other.OnNewGame();
  other.OnAuto();
  other.ChooseDepth(12);
  const GameFileReading reading = ReadGameFile(bytes);
  ASSERT_TRUE(std::holds_alternative<SavedGame>(reading));
  other.OpenGame(std::get<SavedGame>(reading).record);
  EXPECT_EQ(other.ShownPosition(), saved);
  EXPECT_EQ(other.IsComputerTurn(), 1);
  EXPECT_EQ(other.IsGameStart(), 0);
  EXPECT_EQ(other.Status(), kIthink);
  EXPECT_EQ(other.IsAuto(), 0);
  EXPECT_EQ(other.Depth(), 12);  // the level of the file is only for information
  EXPECT_EQ(other.paints, 2);
  other.OnUndo();
  EXPECT_EQ(other.Record().Size(), 2u);
}

TEST_F(UndoRedo, OpeningAnEmptyGameGivesTheOpening) {
  PlayKey(2);
  m_game.OnIdle();
  ASSERT_TRUE(m_game.pendingSide.has_value());
  m_game.OpenGame(GameRecord());
  EXPECT_FALSE(m_game.ComputerToMove().has_value());
  ExpectShown(InitialPosition(), kOpening, kReady, 2);
}

TEST(Hint, ShowsTheKeyOfThePitAfterItsText) {
  CatalogueDir dir;
  RecordingGame game;
  game.OnNewGame();
  game.ShowHint(2);
  EXPECT_EQ(game.Status(), "Hint: play 3");
  dir.Write("[status]\nhint=Indice : jouez\n");
  game.ShowHint(5);
  EXPECT_EQ(game.Status(), "Indice : jouez 6");
}

}  // namespace
}  // namespace tirsu::test
