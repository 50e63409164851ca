// Playing in the window: clicks and keys on the board, the status texts that follow,
// the computer's answers from the idle step, a whole game, and quitting mid-move.

#include <QToolButton>

#include "engine/literal_search.h"
#include "engine/position.h"
#include "window_fixture.h"

namespace tirsu::test {
namespace {

// What the board looks like now, against a full repaint of the position on show.
::testing::AssertionResult BoardMatchesPosition() {
  // The old pixels are copied out first because OnPaint draws on the very surface they come from.
  // The repaint stays there afterwards, so a stale board fails only the first check after it
  // arose.
  CBoardView& view = Frame().View();
  const QImage shown = view.Surface().copy();
  view.OnPaint(Frame().GetGame().ShownPosition());
  if (view.Surface() == shown) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the board on screen differs from a repaint of the position";
}

// Any of these as the newest text can end the wait in the automatic game. With the illegal-move
// text among them, a game stopped by it does not wait for the time limit.
const std::vector<std::string> kGameOverTexts = {"I lost", "I've won!", "The game is finished",
                                                 "Sorry, illegal move"};

using WindowPlayTest = WindowTest;

TEST_F(WindowPlayTest, KeyPlaysPitThenComputerAnswers) {
  CRecordingFrame& frame = OpenWindow();
  Key(Qt::Key_3);
  // Keys count from 1 and pits from 0, so key 3 empties pit 2.
  EXPECT_EQ(frame.GetGame().ShownPosition().pits[2], 0);
  EXPECT_EQ(Status(), QStringLiteral("You're playing"));

  ASSERT_TRUE(WaitFor([] { return Status() == QStringLiteral("It's your turn"); }));
  // Nothing has cleared m_texts since the window opened, so the list begins with the opening text.
  // It is compared whole: an extra, repeated or reordered text fails.
  const std::vector<std::string> expected = {"New game", "You're playing", "I'm thinking over...",
                                             "I'm playing", "It's your turn"};
  EXPECT_EQ(frame.m_texts, expected);

  // The computer played the pit the search chooses at the Beginner depth.
  const Position afterUser = After(InitialPosition(), 2);
  // The expected pit and score come from a separate search of the same position, with 4 as the
  // depth, so they follow the search if its choice changes.
  const SearchResult answer = LiteralSearch().FindBestMove(afterUser, 1, 4);
  EXPECT_EQ(frame.GetGame().ShownPosition(), After(afterUser, answer.pit));
  EXPECT_EQ(frame.GetGame().LastScore(), answer.score);
  EXPECT_TRUE(BoardMatchesPosition());
  EXPECT_TRUE(frame.GetGame().IsPlayerTurn());
}

TEST_F(WindowPlayTest, KeypadDigitPlaysLikeTheMainKeyboard) {
  CRecordingFrame& frame = OpenWindow();
  // Qt gives a keypad digit the same key code as the main keyboard and adds KeypadModifier, so a
  // handler that accepted only unmodified keys would drop it.
  Key(Qt::Key_4, Qt::KeypadModifier);
  EXPECT_EQ(frame.GetGame().ShownPosition().pits[3], 0);
  EXPECT_EQ(Status(), QStringLiteral("You're playing"));
}

TEST_F(WindowPlayTest, ClickPlaysOnlyAPitPressedAndReleasedOverIt) {
  CRecordingFrame& frame = OpenWindow();
  struct Case {
    const char* name;
    std::function<QPoint()> press;
    std::function<QPoint()> release;
    int played;  // the pit emptied, or -1
  };
  const auto pit = [](int p) { return [p] { return PitCentre(p); }; };
  const auto store = [](int s) { return [s] { return Frame().View().StoreCell(s).center(); }; };
  // The last two cases sit on either side of the cell's edge. QRect's right edge is its last pixel
  // inside: a cell 40 wide from x = 100 ends at 139, where a release still plays, while 140 is
  // outside and plays nothing.
  const std::vector<Case> cases = {
      {"same pit", pit(0), pit(0), 0},
      {"released over the next pit", pit(1), pit(2), -1},
      {"released over a store", pit(4), store(0), -1},
      {"pressed on a store", store(0), pit(4), -1},
      {"a computer pit outside manual play", pit(7), pit(7), -1},
      {"released on the cell's last pixel", pit(5),
       [] { return Frame().View().PitCell(5).bottomRight(); }, 5},
      {"released just right of the cell", pit(5),
       [] { return Frame().View().PitCell(5).topRight() + QPoint(1, 0); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new game, and the texts are cleared only after its idle step, so m_texts
    // holds what the click alone brings.
    frame.GetGame().OnNewGame();
    Idle(10);
    frame.m_texts.clear();
    Press(c.press());
    Release(c.release());
    // The check comes while the seeds are still in hand: for pit 0 only that pit changes, to 0,
    // and no other pit has gained a seed yet.
    Position expected = InitialPosition();
    if (c.played >= 0) expected.pits[c.played] = 0;
    EXPECT_EQ(frame.GetGame().ShownPosition(), expected);
    EXPECT_EQ(frame.m_texts, c.played >= 0 ? std::vector<std::string>{"You're playing"}
                                           : std::vector<std::string>{});
  }
}

// The toolbar and the status bar lie over the board's edges, but they are bars of
// their own: a press and release on the empty part of the toolbar or on the message
// pane is theirs, and the board keeps the pit of the last press on it.
TEST_F(WindowPlayTest, PressesOnTheBarsStayWithTheBars) {
  CRecordingFrame& frame = OpenWindow();
  QWidget& toolbar = frame.ToolBar();
  QWidget& status = frame.StatusBar();
  const QPoint paneSpot(status.width() / 3, status.height() / 2);
  QWidget* messagePane = status.childAt(paneSpot);
  ASSERT_NE(messagePane, nullptr);
  ASSERT_EQ(messagePane->metaObject()->className(), std::string("QLabel"));
  struct Case {
    const char* name;
    QWidget* widget;
    QPoint point;
  };
  const std::vector<Case> cases = {
      {"the empty part of the toolbar", &toolbar,
       QPoint(toolbar.width() - 20, toolbar.height() / 2)},
      {"the toolbar's margin left of the first button", &toolbar, QPoint(1, 1)},
      {"the message pane", messagePane, messagePane->mapFrom(&status, paneSpot)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With no child at the point, the press lands on the bar or pane itself and not on a button.
    ASSERT_EQ(c.widget->childAt(c.point), nullptr);
    frame.GetGame().OnNewGame();
    Idle(10);
    Press(PitCentre(2));
    Release(PitCentre(3));  // pressed on pit 2; nothing is played
    // The remembered pit 2 serves as a marker: a press that reached the board would replace it.
    ASSERT_EQ(frame.GetGame().PressedPit(), 2);
    frame.m_texts.clear();

    // Qt passes a mouse event that its receiver ignores on to the parent widget, so a bar that did
    // not keep these could let them through to the board. The double click is sent as well because
    // it arrives as an event type of its own.
    QTest::mousePress(c.widget, Qt::LeftButton, Qt::NoModifier, c.point);
    QTest::mouseRelease(c.widget, Qt::LeftButton, Qt::NoModifier, c.point);
    QTest::mouseDClick(c.widget, Qt::LeftButton, Qt::NoModifier, c.point);
    EXPECT_EQ(frame.GetGame().PressedPit(), 2);
    EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
    EXPECT_TRUE(frame.m_texts.empty());
  }
}

TEST_F(WindowPlayTest, WholeGameInAutomaticPlay) {
  CRecordingFrame& frame = OpenWindow();
  QWidget* autoButton =
      frame.ToolBar().widgetForAction(frame.Commands().CommandAction(res::ID_GAME_AUTO));
  ASSERT_NE(autoButton, nullptr);
  QTest::mouseClick(autoButton, Qt::LeftButton);
  EXPECT_TRUE(static_cast<QToolButton*>(autoButton)->isChecked());

  // The closing text alone is not enough: the checks below need a board at rest, so the wait also
  // asks that no playback and no search is running.
  ASSERT_TRUE(WaitFor(
      [&frame] {
        return !frame.m_texts.empty() && Contains(kGameOverTexts, frame.m_texts.back()) &&
               !frame.GetGame().IsPlaybackRunning() && !frame.IsSearching();
      },
      120000));
  EXPECT_TRUE(Contains(frame.m_texts, "You're playing"));
  EXPECT_TRUE(Contains(frame.m_texts, "I'm playing"));
  EXPECT_TRUE(Contains(frame.m_texts, "You're thinking over..."));
  // Sowing and capturing only move seeds about, so the total at the end must equal the number the
  // game began with.
  EXPECT_EQ(TotalSeeds(frame.GetGame().ShownPosition()), kSeedCount);
  EXPECT_FALSE(frame.GetGame().IsPlayerTurn() || frame.GetGame().IsComputerTurn());
  EXPECT_TRUE(BoardMatchesPosition());

  // Over: nothing starts any more.
  const std::size_t texts = frame.m_texts.size();
  Idle();
  EXPECT_EQ(frame.m_texts.size(), texts);
}

TEST_F(WindowPlayTest, EscapeQuitsDuringAPlaybackAndStoresTheDepth) {
  CRecordingFrame& frame = OpenWindow(Game::kPlaybackInterval);
  frame.Commands().CommandAction(res::ID_LEVEL_CHAMPION)->trigger();
  Key(Qt::Key_1);
  ASSERT_TRUE(frame.GetGame().IsPlaybackRunning());
  Key(Qt::Key_Escape);
  EXPECT_FALSE(frame.isVisible());
  EXPECT_FALSE(frame.GetGame().IsPlaybackRunning());
  // The frame reference is dead after this call, so only the stored record is read below. Its 16
  // is the depth of the Champion level chosen above.
  App().DestroyMainFrame();
  EXPECT_EQ(StoredDepth(), (DepthRecord{16, 0}));
}

}  // namespace
}  // namespace tirsu::test
