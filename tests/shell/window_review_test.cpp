// Reviewing a game in the window: the move list beside the board (its rows, the row
// of the position on show, going to a row by click and by key, also during the
// computer's search, a saved game stepped through while the computer waits, the window
// widened so that the board keeps its size); the marks of the last move against a
// fresh paint with the same marks; the results at each level and their dialog; and
// the items these bring to the Game and View menus.

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "control/move_list.h"
#include "control/results.h"
#include "engine/literal_search.h"
#include "held_search.h"
#include "shell/dialog_colors.h"
#include "shell/move_list.h"
#include "shell/resultsdlg.h"
#include "tests/engine/position_builder.h"
#include "window_fixture.h"

namespace tirsu::test {
namespace {

using namespace res;
using Mark = CBoardView::PitMark;

QTreeWidget* Rows() { return Frame().MoveList()->Rows(); }

// The user's key and the computer's answer, played out.
void PlayExchange(CRecordingFrame& frame, Qt::Key key) {
  Key(key);
  ASSERT_TRUE(WaitFor(
      [&frame] { return frame.GetGame().IsPlayerTurn() && !frame.GetGame().IsPlaybackRunning(); }));
  frame.UpdateCommandUI();
}

// The leftmost key of the Player's row that plays a pit with seeds.
Qt::Key LeftmostKey(const CRecordingFrame& frame) {
  for (int pit = 0; pit < kRowLength; ++pit) {
    if (frame.GetGame().ShownPosition().pits[pit] != 0)
      return static_cast<Qt::Key>(Qt::Key_1 + pit);
  }
  return Qt::Key_1;
}

// Lets the list go to a row it was given: it does so once its own handling is over.
void Settle() { QCoreApplication::sendPostedEvents(Frame().MoveList(), QEvent::MetaCall); }

void ClickRow(int row) {
  QTreeWidgetItem* item = Rows()->topLevelItem(row);
  ASSERT_NE(item, nullptr);
  Rows()->scrollToItem(item);
  QTest::mouseClick(Rows()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    Rows()->visualItemRect(item).center());
  Settle();
}

void ListKey(Qt::Key key) {
  Rows()->setFocus();
  QTest::keyClick(Rows(), key);
  Settle();
}

int HighlightedRow() { return Rows()->indexOfTopLevelItem(Rows()->currentItem()); }

class WindowReviewTest : public WindowTest {
 protected:
  // A window with a game of `exchanges` of the user's leftmost move and the
  // computer's answer, the move list shown.
  static CRecordingFrame& OpenWithGame(int exchanges) {
    CRecordingFrame& frame = OpenWindow();
    frame.Commands().CommandAction(ID_VIEW_MOVE_LIST)->trigger();
    for (int n = 0; n < exchanges; ++n) PlayExchange(frame, LeftmostKey(frame));
    return frame;
  }
};

TEST_F(WindowReviewTest, TheListWidensTheWindowByItsWidthAndIsKept) {
  {
    CRecordingFrame& frame = OpenWindow();
    EXPECT_FALSE(frame.MoveList()->isVisible());
    const QSize window = frame.size();
    const QSize minimum = frame.minimumSize();
    const QSize board = frame.View().Surface().size();
    const QPoint origin = frame.View().Origin();
    frame.UpdateCommandUI();
    EXPECT_FALSE(frame.Commands().CommandAction(ID_VIEW_MOVE_LIST)->isChecked());

    frame.Commands().CommandAction(ID_VIEW_MOVE_LIST)->trigger();
    ASSERT_TRUE(WaitFor([&frame] { return frame.MoveList()->isVisible(); }));
    const int width = frame.MoveList()->width();
    EXPECT_GT(width, 100);
    EXPECT_EQ(frame.size(), window + QSize(width, 0));
    EXPECT_EQ(frame.minimumSize(), minimum + QSize(width, 0));
    EXPECT_EQ(frame.View().Surface().size(), board);
    EXPECT_EQ(frame.View().Origin(), origin);
    EXPECT_EQ(frame.MoveList()->geometry().left(), frame.ClientWidget()->geometry().right() + 1);
    EXPECT_TRUE(CSettingsPreferences::ReadMoveList());
    frame.UpdateCommandUI();
    EXPECT_TRUE(frame.Commands().CommandAction(ID_VIEW_MOVE_LIST)->isChecked());
    App().DestroyMainFrame();
  }
  // Opened again, the window comes with the list, as wide as both; hidden, it is as
  // ever.
  CRecordingFrame& frame = OpenWindow();
  EXPECT_TRUE(frame.MoveList()->isVisible());
  const int width = frame.MoveList()->width();
  EXPECT_EQ(frame.View().Surface().size(), frame.ClientWidget()->size());
  EXPECT_EQ(frame.ClientWidget()->width(), frame.centralWidget()->width() - width);
  frame.Commands().CommandAction(ID_VIEW_MOVE_LIST)->trigger();
  ASSERT_TRUE(WaitFor([&frame] { return !frame.MoveList()->isVisible(); }));
  EXPECT_EQ(frame.ClientWidget()->size(), frame.centralWidget()->size());
  EXPECT_FALSE(CSettingsPreferences::ReadMoveList());
}

TEST_F(WindowReviewTest, RowsShowEachMoveWithItsSideKeyAndCaptures) {
  CRecordingFrame& frame = OpenWithGame(0);
  EXPECT_EQ(Rows()->topLevelItemCount(), 1);
  EXPECT_EQ(Rows()->topLevelItem(0)->text(0), QStringLiteral("Start"));
  EXPECT_EQ(HighlightedRow(), 0);
  EXPECT_EQ(Rows()->headerItem()->text(0), QStringLiteral("No."));
  EXPECT_EQ(Rows()->headerItem()->text(1), QStringLiteral("Side"));
  EXPECT_EQ(Rows()->headerItem()->text(2), QStringLiteral("Pit"));
  EXPECT_EQ(Rows()->headerItem()->text(3), QStringLiteral("Captured"));
  // Until a capture has been made.
  while (frame.GetGame().ShownPosition().stores[0] + frame.GetGame().ShownPosition().stores[1] <
             6 &&
         frame.GetGame().Record().Size() < 60)
    PlayExchange(frame, LeftmostKey(frame));
  const GameRecord& record = frame.GetGame().Record();
  ASSERT_GT(record.Current().stores[0] + record.Current().stores[1], 0);
  ASSERT_EQ(Rows()->topLevelItemCount(), static_cast<int>(record.Size()) + 1);
  int captures = 0;
  for (std::size_t i = 0; i < record.Size(); ++i) {
    SCOPED_TRACE(i);
    const std::int16_t pit = record.Moves()[i];
    const int mover = RowOf(pit);
    const int captured =
        record.PositionAfter(i + 1).stores[mover] - record.PositionAfter(i).stores[mover];
    const QTreeWidgetItem* item = Rows()->topLevelItem(static_cast<int>(i) + 1);
    EXPECT_EQ(item->text(0), QString::number(i + 1));
    EXPECT_EQ(item->text(1), mover == 0 ? QStringLiteral("You") : QStringLiteral("Computer"));
    EXPECT_EQ(item->text(2), QString::number(pit % kRowLength + 1));
    EXPECT_EQ(item->text(3), captured > 0 ? QString::number(captured) : QString());
    captures += captured > 0;
  }
  EXPECT_GT(captures, 0);
  EXPECT_EQ(HighlightedRow(), static_cast<int>(record.Size()));
  // Every column shows its texts whole.
  for (int column = 0; column < CMoveList::kColumnCount; ++column) {
    for (int row = 1; row < Rows()->topLevelItemCount(); ++row) {
      const QString text = Rows()->topLevelItem(row)->text(column);
      EXPECT_LE(Rows()->fontMetrics().horizontalAdvance(text),
                Rows()->header()->sectionSize(column))
          << text.toStdString();
    }
  }
}

// A row chosen shows the position after its move as Game::GoToMove does: with a
// click, with Up, Down, Home and End, the rest of the line kept in the list.
TEST_F(WindowReviewTest, ChoosingARowGoesToThePositionAfterItsMove) {
  CRecordingFrame& frame = OpenWithGame(4);
  const GameRecord played = frame.GetGame().Record();
  ASSERT_EQ(played.Size(), 8u);
  const struct {
    const char* name;
    std::function<void()> choose;
    std::size_t count;
  } steps[] = {
      {"a click on row 3", [] { ClickRow(3); }, 3},
      {"Up", [] { ListKey(Qt::Key_Up); }, 2},
      {"Home", [] { ListKey(Qt::Key_Home); }, 0},
      {"Down", [] { ListKey(Qt::Key_Down); }, 1},
      {"a click on row 6", [] { ClickRow(6); }, 6},
      {"a letter, which chooses no row", [] { ListKey(Qt::Key_S); }, 6},
      {"End", [] { ListKey(Qt::Key_End); }, 8},
      {"a click on the start", [] { ClickRow(0); }, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    frame.m_texts.clear();
    step.choose();
    EXPECT_EQ(frame.GetGame().Record().Size(), step.count);
    EXPECT_EQ(frame.GetGame().ShownPosition(), played.PositionAfter(step.count));
    EXPECT_EQ(frame.GetGame().Record().Line(), played.Line());
    EXPECT_EQ(HighlightedRow(), static_cast<int>(step.count));
    EXPECT_EQ(Rows()->topLevelItemCount(), 9);
    EXPECT_TRUE(ShowsAFreshPaint(played.PositionAfter(step.count)));
    // After an odd count the computer is to move, and waits.
    const bool computer = step.count % 2 == 1;
    EXPECT_EQ(frame.GetGame().IsComputerTurn(), computer);
    if (std::string(step.name).starts_with("a letter")) {
      EXPECT_TRUE(frame.m_texts.empty());
    } else {
      ASSERT_FALSE(frame.m_texts.empty());
      EXPECT_EQ(frame.m_texts.back(),
                computer ? "My move waits while you look back" : "It's your turn");
    }
    Idle(30);
    EXPECT_FALSE(frame.IsSearching());
    EXPECT_EQ(frame.GetGame().Record().Size(), step.count);
  }
  // A move played from a row ends the line there.
  ListKey(Qt::Key_Down);
  ListKey(Qt::Key_Down);
  PlayExchange(frame, LeftmostKey(frame));
  EXPECT_EQ(Rows()->topLevelItemCount(), 5);
  EXPECT_EQ(HighlightedRow(), 4);
}

TEST_F(WindowReviewTest, ARowChosenDuringTheSearchAbandonsItAsUndoDoes) {
  CRecordingFrame& frame = OpenWithGame(2);
  const GameRecord played = frame.GetGame().Record();
  HeldSearch search;
  frame.SetWorkerSearch(search.Search());
  Key(LeftmostKey(frame));
  ASSERT_TRUE(WaitFor([&search] { return search.Started() == 1; }));
  ASSERT_EQ(HighlightedRow(), 5);
  ClickRow(2);
  EXPECT_TRUE(search.SawCancel());
  EXPECT_FALSE(frame.IsSearching());
  EXPECT_FALSE(WaitCursorShown());
  EXPECT_EQ(frame.GetGame().ShownPosition(), played.PositionAfter(2));
  EXPECT_EQ(frame.GetGame().Record().LineSize(), 5u);
  search.Release();
  Idle(50);
  EXPECT_EQ(frame.GetGame().Record().Size(), 2u);
}

// A saved game opened from its file is stepped through from its start to its end; the
// computer plays again only once the end is reached.
TEST_F(WindowReviewTest, ASavedGameIsSteppedThroughInTheList) {
  CRecordingFrame& frame = OpenWindow();
  frame.Commands().CommandAction(ID_VIEW_MOVE_LIST)->trigger();
  GameRecord record;
  for (const int pit : {2, 8, 3, 11, 0, 7, 5}) record.Play(static_cast<std::int16_t>(pit));
  frame.GetGame().OpenGame(record);
  ASSERT_EQ(Rows()->topLevelItemCount(), 8);
  EXPECT_EQ(HighlightedRow(), 7);
  ListKey(Qt::Key_Home);
  for (std::size_t count = 0; count <= record.Size(); ++count) {
    SCOPED_TRACE(count);
    EXPECT_EQ(frame.GetGame().ShownPosition(), record.PositionAfter(count));
    Idle(20);
    EXPECT_FALSE(frame.IsSearching());
    if (count < record.Size()) ListKey(Qt::Key_Down);
  }
  // At its end the computer answers the last move.
  ASSERT_TRUE(WaitFor(
      [&frame] { return frame.GetGame().Record().Size() == 8 && frame.GetGame().IsPlayerTurn(); }));
  EXPECT_EQ(Rows()->topLevelItemCount(), 9);
}

// --- The marks of the last move ----------------------------------------------------

// The marks the last move of `game` must leave: its pit, and each pit of the other
// row it left empty that held seeds before it or was sown by it.
CMarks::Marks LastMoveMarks(const GameRecord& record) {
  CMarks::Marks marks;
  if (record.IsEmpty()) return marks;
  const std::size_t n = record.Size();
  const std::int16_t pit = record.Moves()[n - 1];
  const Position& before = record.PositionAfter(n - 1);
  const Position& after = record.PositionAfter(n);
  marks[pit] = Mark::kPlayed;
  for (int q = 0; q < kPitCount; ++q) {
    if (RowOf(q) == RowOf(pit) || after.pits[q] != 0) continue;
    const int distance = (q - pit + kPitCount) % kPitCount;
    const bool sown = before.pits[pit] >= distance;
    if (before.pits[q] > 0 || sown) marks[static_cast<std::int16_t>(q)] = Mark::kCaptured;
  }
  return marks;
}

TEST_F(WindowReviewTest, TheLastMoveIsMarkedOnceItIsPlayedOutAndOnlyWithTheOptionOn) {
  CRecordingFrame& frame = OpenWindow();
  // Off, as at the start: no mark at all.
  PlayExchange(frame, Qt::Key_3);
  EXPECT_TRUE(ShowsAFreshPaint(frame.GetGame().ShownPosition()));

  frame.Commands().CommandAction(ID_VIEW_LAST_MOVE)->trigger();
  EXPECT_TRUE(CSettingsPreferences::ReadShowLastMove());
  EXPECT_TRUE(
      ShowsAFreshPaint(frame.GetGame().ShownPosition(), LastMoveMarks(frame.GetGame().Record())));
  // Until a capture has been marked; each move's marks go when the next one starts.
  frame.SetPlaybackInterval(kHandInterval);
  int captures = 0;
  for (int n = 0; n < 40 && captures < 2; ++n) {
    Key(LeftmostKey(frame));
    ASSERT_TRUE(frame.GetGame().IsPlaybackRunning());
    EXPECT_TRUE(frame.Marks().Shown().empty());
    while (frame.GetGame().IsPlaybackRunning()) ASSERT_TRUE(TickTimer(&frame, kHandInterval));
    const CMarks::Marks marks = LastMoveMarks(frame.GetGame().Record());
    EXPECT_TRUE(ShowsAFreshPaint(frame.GetGame().ShownPosition(), marks));
    captures += marks.size() > 1;
    // The computer's answer, played out by hand.
    ASSERT_TRUE(WaitFor([&frame] { return frame.GetGame().IsPlaybackRunning(); }));
    EXPECT_TRUE(frame.Marks().Shown().empty()) << "a mark in the playback";
    while (frame.GetGame().IsPlaybackRunning()) ASSERT_TRUE(TickTimer(&frame, kHandInterval));
    const CMarks::Marks answer = LastMoveMarks(frame.GetGame().Record());
    EXPECT_TRUE(ShowsAFreshPaint(frame.GetGame().ShownPosition(), answer));
    captures += answer.size() > 1;
    if (!frame.GetGame().IsPlayerTurn()) break;
    frame.UpdateCommandUI();
  }
  EXPECT_GE(captures, 1);

  // Undo marks the move now last; a resize paints them again; New game takes them.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(
      ShowsAFreshPaint(frame.GetGame().ShownPosition(), LastMoveMarks(frame.GetGame().Record())));
  frame.resize(frame.size() + QSize(40, 30));
  ASSERT_TRUE(
      WaitFor([&frame] { return frame.View().Surface().size() == frame.ClientWidget()->size(); }));
  EXPECT_TRUE(
      ShowsAFreshPaint(frame.GetGame().ShownPosition(), LastMoveMarks(frame.GetGame().Record())));
  Key(Qt::Key_F2);
  EXPECT_TRUE(ShowsAFreshPaint(InitialPosition()));

  // Off again: the marks go at once.
  frame.SetPlaybackInterval(kFastInterval);
  PlayExchange(frame, Qt::Key_4);
  frame.Commands().CommandAction(ID_VIEW_LAST_MOVE)->trigger();
  EXPECT_FALSE(CSettingsPreferences::ReadShowLastMove());
  EXPECT_TRUE(ShowsAFreshPaint(frame.GetGame().ShownPosition()));
}

// --- Results ---------------------------------------------------------------------------

TEST_F(WindowReviewTest, AGameWonIsCountedAtItsLevelAndTheDialogShowsAndClearsIt) {
  CRecordingFrame& frame = OpenWindow();
  // Pit 5 sows one seed into pit 6, which then holds 2: the Player reaches 25.
  frame.GetGame().SetUpPosition(MakePosition({0, 0, 0, 0, 0, 1, 1, 4, 4, 4, 4, 4}, {23, 2}));
  frame.OnPaint();
  Key(Qt::Key_6);
  ASSERT_TRUE(WaitFor([&frame] { return !frame.GetGame().IsPlaybackRunning(); }));
  ASSERT_EQ(Status(), QStringLiteral("I lost"));
  EXPECT_EQ(CSettingsPreferences::ReadResults(), "4:1,0,0");

  const struct {
    bool clear;
    bool ok;
    const char* kept;
  } answers[] = {{false, true, "4:1,0,0"}, {true, false, "4:1,0,0"}, {true, true, ""}};
  for (const auto& answer : answers) {
    SCOPED_TRACE(std::string(answer.clear ? "Clear, " : "") + (answer.ok ? "OK" : "Cancel"));
    bool shown = false;
    WhenModal([&](QWidget* dialog) {
      auto* results = qobject_cast<CResultsDlg*>(dialog);
      ASSERT_NE(results, nullptr);
      shown = true;
      EXPECT_EQ(results->windowTitle(), QStringLiteral("Results"));
      EXPECT_EQ(results->palette().color(QPalette::Window), DialogBackgroundColor());
      QTableWidget* table = results->Table();
      ASSERT_EQ(table->rowCount(), 1);
      EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Won"));
      EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("4 Beginner"));
      EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("1"));
      EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("0"));
      EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("0"));
      if (answer.clear) {
        results->findChild<QPushButton*>(QStringLiteral("clear"))->click();
        EXPECT_EQ(table->rowCount(), 0);
        EXPECT_TRUE(results->NoneText()->isVisible());
      }
      if (answer.ok) {
        results->accept();
      } else {
        results->reject();
      }
    });
    frame.Commands().CommandAction(ID_GAME_RESULTS)->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(CSettingsPreferences::ReadResults(), answer.kept);
  }
}

// --- The menus ---------------------------------------------------------------------------

TEST_F(WindowReviewTest, TheNewItemsWithTheirLabelsPromptsAndStates) {
  CRecordingFrame& frame = OpenWindow();
  const struct {
    int id;
    const char* label;
    const char* prompt;
    bool checkable;
  } items[] = {
      {ID_GAME_RESUME, "&Resume last game",
       "Bring back the game left on the board at the last close", false},
      {ID_GAME_RESULTS, "Resul&ts...", "Show the games won, lost and even at each level", false},
      {ID_VIEW_MOVE_LIST, "&Move list", "Show or hide the list of the moves", true},
      {ID_VIEW_LAST_MOVE, "Show &last move", "Mark the pits of the last move", true},
  };
  frame.UpdateCommandUI();
  for (const auto& item : items) {
    SCOPED_TRACE(item.label);
    QAction* action = frame.Commands().CommandAction(item.id);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QString::fromUtf8(item.label));
    EXPECT_EQ(action->isCheckable(), item.checkable);
    if (item.checkable) {
      EXPECT_FALSE(action->isChecked());
    }
    frame.Commands().OnMenuSelect(item.id, 0);
    EXPECT_EQ(Status(), QString::fromUtf8(item.prompt));
  }
  EXPECT_FALSE(frame.Commands().CommandAction(ID_GAME_RESUME)->isEnabled());
  EXPECT_TRUE(frame.Commands().CommandAction(ID_GAME_RESULTS)->isEnabled());
}

// A key that is no command ends the hint's blink at once: the pit is not marked again.
TEST_F(WindowReviewTest, AKeyThatIsNoCommandEndsTheHintsBlink) {
  CRecordingFrame& frame = OpenWindow();
  Key(Qt::Key_H);
  ASSERT_TRUE(WaitFor([&frame] { return frame.Hint().IsBlinking(); }));
  Key(Qt::Key_X);
  EXPECT_FALSE(frame.Hint().IsBlinking());
  EXPECT_TRUE(ShowsAFreshPaint(InitialPosition()));
  // Past the time of the second blink, the board has stayed unmarked.
  Idle(2 * CHint::kBlinkInterval + 100);
  EXPECT_TRUE(frame.Marks().Shown().empty());
  EXPECT_TRUE(ShowsAFreshPaint(InitialPosition()));
}

}  // namespace
}  // namespace tirsu::test
