// The window without a mouse and without sight: the board's accessible cells with
// their names, values, states and press actions; the focus keys and the focus mark,
// which shows only once a focus key has been used; what assistive technology is told
// while a game goes on. Qt's accessibility interfaces are read as a client reads them;
// the reports go to a recorder (accessibility_events.h), as no bridge listens offscreen.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>

#include "held_search.h"
#include "shell/accessibility_events.h"
#include "shell/board_accessible.h"
#include "shell/statusbar.h"
#include "shell/toolbar.h"
#include "window_fixture.h"

namespace tirsu::test {
namespace {

QAccessibleInterface* BoardInterface() {
  return QAccessible::queryAccessibleInterface(Frame().ClientWidget());
}
QAccessibleInterface* Cell(int cell) { return BoardInterface()->child(cell); }
int Value(int cell) { return Cell(cell)->valueInterface()->currentValue().toInt(); }
QStringList Actions(int cell) {
  QAccessibleActionInterface* actions = Cell(cell)->actionInterface();
  return actions != nullptr ? actions->actionNames() : QStringList();
}
bool CanPress(int cell) {
  return Actions(cell).contains(QAccessibleActionInterface::pressAction());
}
void PressCell(int cell) {
  Cell(cell)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}
void BoardKey(Qt::Key key) {
  if (QApplication::activeWindow() != &Frame()) QApplication::setActiveWindow(&Frame());
  QTest::keyClick(Frame().ClientWidget(), key);
}
bool PlayerToMoveOrOver() {
  const Game& game = Frame().GetGame();
  return !game.IsPlaybackRunning() && !Frame().IsSearching() &&
         (game.IsPlayerTurn() || game.Record().IsOver());
}

// What the window reported, as a client would have read it when it came.
struct Report {
  QAccessible::Event type;
  int cell;      // the board's cell it was about, -1 for another object
  QString text;  // the announcement, for the announcement's reports
  int value = -1;
};

class WindowAccessTest : public WindowTest {
 protected:
  void TearDown() override {
    SetAccessibilityRecorder({});
    WindowTest::TearDown();
  }

  void Record() {
    SetAccessibilityRecorder([this](QAccessibleEvent& event) {
      QAccessibleInterface* iface = event.accessibleInterface();
      Report report{event.type(), BoardInterface()->indexOfChild(iface), {}};
      if (iface != nullptr && iface->role() == QAccessible::Notification)
        report.text = iface->text(QAccessible::Name);
      if (event.type() == QAccessible::ValueChanged)
        report.value = static_cast<QAccessibleValueChangeEvent&>(event).value().toInt();
      m_reports.push_back(report);
    });
  }
  std::vector<QString> Announcements() const {
    std::vector<QString> said;
    for (const Report& report : m_reports) {
      if (report.type == QAccessible::NameChanged && !report.text.isEmpty())
        said.push_back(report.text);
    }
    return said;
  }

  std::vector<Report> m_reports;
};

TEST_F(WindowAccessTest, TheBoardHasItsFourteenCellsInTheWindowsTree) {
  CRecordingFrame& frame = OpenWindow();
  QAccessibleInterface* board = BoardInterface();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->role(), QAccessible::Grouping);
  EXPECT_EQ(board->text(QAccessible::Name), QStringLiteral("Board"));
  ASSERT_EQ(board->childCount(), 14);
  const QStringList names = {"Your pit 1",       "Your pit 2",       "Your pit 3",
                             "Your pit 4",       "Your pit 5",       "Your pit 6",
                             "Computer's pit 1", "Computer's pit 2", "Computer's pit 3",
                             "Computer's pit 4", "Computer's pit 5", "Computer's pit 6",
                             "Your store",       "Computer's store"};
  for (int cell = 0; cell < 14; ++cell) {
    SCOPED_TRACE(names[cell].toStdString());
    QAccessibleInterface* iface = Cell(cell);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), names[cell]);
    EXPECT_EQ(iface->parent(), board);
    EXPECT_EQ(board->indexOfChild(iface), cell);
    const bool pit = cell < kPitCount;
    const bool mine = cell < kRowLength;
    EXPECT_EQ(iface->role(), pit ? QAccessible::Button : QAccessible::StaticText);
    EXPECT_EQ(Value(cell), pit ? 4 : 0);
    EXPECT_EQ(iface->text(QAccessible::Description), pit ? "4 seeds" : "0 seeds");
    EXPECT_EQ(iface->state().disabled, pit && !mine);
    EXPECT_EQ(iface->state().focusable, mine);
    EXPECT_EQ(iface->state().focused, cell == 0);  // the board has the keys from the start
    EXPECT_EQ(CanPress(cell), mine);
    // Where the board draws it.
    const QRect drawn = pit ? frame.View().PitCell(cell) : frame.View().StoreCell(cell - 12);
    EXPECT_EQ(iface->rect(),
              QRect(frame.ClientWidget()->mapToGlobal(drawn.topLeft()), drawn.size()));
    EXPECT_EQ(board->childAt(iface->rect().center().x(), iface->rect().center().y()), iface);
  }
  EXPECT_TRUE(frame.ClientWidget()->hasFocus());
  EXPECT_EQ(board->focusChild(), Cell(0));

  // The bars lie over the board but are the window's children, and the status bar
  // holds the announcement.
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&frame);
  for (QWidget* bar :
       {static_cast<QWidget*>(&frame.ToolBar()), static_cast<QWidget*>(&frame.StatusBar())}) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
    EXPECT_EQ(iface->parent(), window);
    const int index = window->indexOfChild(iface);
    ASSERT_GE(index, 0);
    EXPECT_EQ(window->child(index), iface);
  }
  QAccessibleInterface* status = QAccessible::queryAccessibleInterface(&frame.StatusBar());
  EXPECT_EQ(status->role(), QAccessible::StatusBar);
  QAccessibleInterface* announcement = status->child(status->childCount() - 1);
  EXPECT_EQ(announcement->role(), QAccessible::Notification);
  EXPECT_EQ(announcement->parent(), status);
  EXPECT_EQ(announcement->text(QAccessible::Name), QStringLiteral("New game"));
  EXPECT_EQ(announcement->textInterface()->text(0, -1), QStringLiteral("New game"));
}

// A pit is pressed as it is clicked: on the user's turn only, and with the record
// and the board following; the cells then tell the position on show.
TEST_F(WindowAccessTest, APressPlaysThePitAsAClickDoes) {
  CRecordingFrame& frame = OpenWindow();
  PressCell(2);
  EXPECT_EQ(frame.GetGame().Record().Moves().size(), 1u);
  EXPECT_EQ(frame.GetGame().Record().Moves()[0], 2);
  EXPECT_EQ(Status(), QStringLiteral("You're playing"));
  for (int pit = 0; pit < kPitCount; ++pit) EXPECT_FALSE(CanPress(pit)) << pit;
  ASSERT_TRUE(WaitFor(PlayerToMoveOrOver));
  const Position& shown = frame.GetGame().ShownPosition();
  for (int cell = 0; cell < 14; ++cell) {
    const int seeds = cell < kPitCount ? shown.pits[cell] : shown.stores[cell - kPitCount];
    EXPECT_EQ(Value(cell), seeds) << cell;
    EXPECT_EQ(CanPress(cell), cell < kRowLength && seeds > 0) << cell;
  }
  EXPECT_EQ(frame.GetGame().Record().Size(), 2u);

  // An empty pit is unavailable; in manual play the Computer's row on its turn can be
  // pressed, and is where the focus goes.
  EXPECT_TRUE(Cell(2)->state().disabled);
  frame.Commands().CommandAction(res::ID_GAME_MANUAL)->trigger();
  PressCell(0);
  ASSERT_TRUE(WaitFor([&frame] { return frame.GetGame().IsComputerTurn(); }));
  EXPECT_FALSE(CanPress(0));
  const std::int16_t computerPit = 11;  // above pit 0, where the focus was
  EXPECT_TRUE(CanPress(computerPit));
  EXPECT_EQ(BoardInterface()->focusChild(), Cell(computerPit));
  PressCell(computerPit);
  EXPECT_EQ(frame.GetGame().Record().Moves().back(), computerPit);
}

TEST_F(WindowAccessTest, TheFocusKeysMoveOverTheRowAndEnterPlays) {
  CRecordingFrame& frame = OpenWindow();
  CBoardWidget& board = *frame.ClientWidget();
  ASSERT_TRUE(board.hasFocus());
  const std::pair<Qt::Key, std::int16_t> steps[] = {
      {Qt::Key_Left, 0},  {Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_End, 5},
      {Qt::Key_Right, 5}, {Qt::Key_Left, 4},  {Qt::Key_Home, 0},  {Qt::Key_Right, 1},
  };
  for (const auto& [key, pit] : steps) {
    BoardKey(key);
    EXPECT_EQ(board.FocusPit(), pit);
    EXPECT_EQ(BoardInterface()->focusChild(), Cell(pit));
  }
  EXPECT_TRUE(frame.GetGame().Record().IsEmpty());  // moving the focus plays nothing
  BoardKey(Qt::Key_Return);
  ASSERT_EQ(frame.GetGame().Record().Size(), 1u);
  EXPECT_EQ(frame.GetGame().Record().Moves()[0], 1);
  // Enter on the computer's turn, or on an empty pit, is refused as a click is.
  BoardKey(Qt::Key_Enter);
  ASSERT_TRUE(WaitFor(PlayerToMoveOrOver));
  EXPECT_EQ(frame.GetGame().Record().Size(), 2u);
  BoardKey(Qt::Key_Enter);  // pit 1 is empty now
  EXPECT_EQ(frame.GetGame().Record().Size(), 2u);
  // The keys 1 to 6 keep their meaning; with a modifier a focus key is none.
  Key(Qt::Key_4);
  EXPECT_EQ(frame.GetGame().Record().Size(), 3u);
  ASSERT_TRUE(WaitFor(PlayerToMoveOrOver));
  QTest::keyClick(&board, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(board.FocusPit(), 1);
}

// Nothing shows the focus until a focus key is used; a mouse press hides it again, as
// does the board losing the keys.
TEST_F(WindowAccessTest, TheFocusMarkShowsOnlyAfterAFocusKey) {
  CRecordingFrame& frame = OpenWindow();
  CBoardWidget& board = *frame.ClientWidget();
  const QImage untouched = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_FALSE(board.IsFocusMarkShown());
  BoardKey(Qt::Key_Right);
  BoardKey(Qt::Key_Left);
  EXPECT_TRUE(board.IsFocusMarkShown());
  const QImage marked = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_NE(marked, untouched);
  const QRect cell = frame.View().PitCell(0);
  for (int y = 0; y < marked.height(); ++y) {
    for (int x = 0; x < marked.width(); ++x) {
      if (!cell.contains(x, y)) {
        ASSERT_EQ(marked.pixel(x, y), untouched.pixel(x, y)) << x << "," << y;
      }
    }
  }
  board.clearFocus();
  EXPECT_FALSE(board.IsFocusMarkShown());
  EXPECT_EQ(board.grab().toImage().convertToFormat(QImage::Format_RGB32), untouched);
  board.setFocus();
  EXPECT_TRUE(board.IsFocusMarkShown());
  // A press on the Player's store plays nothing and takes the mark away.
  Press(frame.View().StoreCell(0).center());
  Release(frame.View().StoreCell(0).center());
  EXPECT_FALSE(board.IsFocusMarkShown());
  EXPECT_EQ(board.grab().toImage().convertToFormat(QImage::Format_RGB32), untouched);
  EXPECT_TRUE(frame.GetGame().Record().IsEmpty());
}

// While the computer searches, Enter waits as a click does and is then refused.
TEST_F(WindowAccessTest, EnterDuringTheComputersSearchIsHeldBackLikeAClick) {
  CRecordingFrame& frame = OpenWindow(Game::kPlaybackInterval);
  HeldSearch search;
  frame.SetWorkerSearch(search.Search());
  Key(Qt::Key_Space);
  ASSERT_TRUE(WaitFor([&frame] { return frame.IsSearching(); }));
  BoardKey(Qt::Key_Return);
  EXPECT_TRUE(frame.GetGame().Record().IsEmpty());
  search.Release();
  ASSERT_TRUE(WaitFor([&frame] { return frame.GetGame().IsPlaybackRunning(); }));
  Idle(50);
  ASSERT_EQ(frame.GetGame().Record().Size(), 1u);
  EXPECT_GE(frame.GetGame().Record().Moves()[0], kRowLength);
}

// During a move every changed cell reports its new value, the pits their
// availability, the focus where it is; the status texts and what the move did are
// announced, the prompts of the menu not.
TEST_F(WindowAccessTest, AssistiveTechnologyIsToldWhatHappens) {
  CRecordingFrame& frame = OpenWindow();
  Record();
  BoardKey(Qt::Key_Right);
  ASSERT_FALSE(m_reports.empty());
  EXPECT_EQ(m_reports.back().type, QAccessible::Focus);
  EXPECT_EQ(m_reports.back().cell, 1);

  m_reports.clear();
  Key(Qt::Key_3);
  ASSERT_TRUE(WaitFor(PlayerToMoveOrOver));
  ASSERT_TRUE(WaitFor([this] { return Announcements().size() >= 4; }));
  const Position afterMine = After(InitialPosition(), 2);
  std::vector<int> changed;
  for (const Report& report : m_reports) {
    if (report.type == QAccessible::ValueChanged) changed.push_back(report.cell);
  }
  // The Player's move: pit 2 emptied, pits 3 to 6 sown; then the computer's.
  const std::vector<int> mine = {2, 3, 4, 5, 6};
  ASSERT_GE(changed.size(), mine.size());
  EXPECT_EQ(std::vector<int>(changed.begin(), changed.begin() + 5), mine);
  for (const Report& report : m_reports) {
    if (report.type == QAccessible::ValueChanged && report.cell == 6) {
      EXPECT_EQ(report.value, afterMine.pits[6]);
      break;
    }
  }
  int availability = 0;
  for (const Report& report : m_reports) {
    if (report.type == QAccessible::StateChanged) ++availability;
  }
  EXPECT_GE(availability, 6);  // the Player's pits, off when the move starts, on again after

  const std::vector<QString> said = Announcements();
  ASSERT_GE(said.size(), 4u);
  EXPECT_EQ(said[0], QStringLiteral("You're playing"));
  EXPECT_EQ(said[1], QStringLiteral("You played pit 3: 4 seeds. I'm thinking over..."));
  EXPECT_EQ(said[2], QStringLiteral("I'm playing"));
  EXPECT_TRUE(said[3].startsWith(QStringLiteral("I played my pit "))) << said[3].toStdString();
  EXPECT_TRUE(said[3].endsWith(Status())) << said[3].toStdString();

  // The hint is read out as it is shown.
  frame.OnCommand(res::ID_MOVE_HINT);
  ASSERT_TRUE(WaitFor([] { return Status().startsWith(QStringLiteral("Hint: play ")); }));
  ASSERT_TRUE(WaitFor([this] { return Announcements().back() == Status(); }));

  const std::size_t before = Announcements().size();
  frame.Commands().OnMenuSelect(res::ID_GAME_AUTO, 0);
  EXPECT_EQ(Status(), QStringLiteral("Automatic play"));
  Idle(20);
  EXPECT_EQ(Announcements().size(), before);
}

// A game played by Left, Right and Enter alone is the game played by clicks.
TEST_F(WindowAccessTest, AGameByTheFocusKeysIsTheGameByClicks) {
  std::vector<std::vector<std::int16_t>> records;
  for (const bool byKeys : {true, false}) {
    CRecordingFrame& frame = OpenWindow();
    for (int move = 0; move < 8 && !frame.GetGame().Record().IsOver(); ++move) {
      const Position& shown = frame.GetGame().ShownPosition();
      int pit = kRowLength - 1;
      while (pit >= 0 && shown.pits[pit] == 0) --pit;
      if (pit < 0) break;
      if (byKeys) {
        while (frame.ClientWidget()->FocusPit() < pit) BoardKey(Qt::Key_Right);
        while (frame.ClientWidget()->FocusPit() > pit) BoardKey(Qt::Key_Left);
        BoardKey(Qt::Key_Return);
      } else {
        Click(pit);
      }
      ASSERT_TRUE(WaitFor(PlayerToMoveOrOver));
    }
    const auto moves = frame.GetGame().Record().Moves();
    records.emplace_back(moves.begin(), moves.end());
    App().DestroyMainFrame();
  }
  EXPECT_GE(records[0].size(), 8u);
  EXPECT_EQ(records[0], records[1]);
}

}  // namespace
}  // namespace tirsu::test
