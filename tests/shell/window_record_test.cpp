// The game record's commands in the window: the Move popup and the two items of the
// Game popup with their labels, prompts and keys; their enabled states as the game
// goes; Undo and Redo after moves, during a playback and during the computer's
// search, each leaving the board as a fresh paint shows the position.

#include "engine/literal_search.h"
#include "engine/position.h"
#include "held_search.h"
#include "window_fixture.h"

namespace tirsu::test {
namespace {

using namespace res;

// The user's first move (key 3, pit 2) and the computer's answer at Beginner level.
Position AfterFirstExchange() {
  // The expected answer is searched for here, not read from the game, so a wrong position in the
  // window cannot confirm itself.
  const Position afterUser = After(InitialPosition(), 2);
  return After(afterUser, LiteralSearch().FindBestMove(afterUser, 1, 4).pit);
}

// Lets the event loop run, and the playback ticks come by hand, until the Player is
// to move.
bool PlayUntilThePlayersTurn() {
  return WaitFor([] {
    // The result of the tick is ignored: while the computer searches there is no playback to
    // advance, and the next round of the wait simply tries again. The window must have been opened
    // with kHandInterval for the ticks to find its timer.
    TickTimer(&Frame(), kHandInterval);
    return Frame().GetGame().IsPlayerTurn() != 0;
  });
}

using WindowRecordTest = WindowTest;

TEST_F(WindowRecordTest, MovePopupAndSavedGamesInTheMenu) {
  CRecordingFrame& frame = OpenWindow();
  ASSERT_EQ(frame.Commands().Popups().size(), 4u);
  EXPECT_EQ(frame.Commands().Popups()[0], frame.Commands().PopupMenu(Popup::kGame));
  EXPECT_EQ(frame.Commands().Popups()[1], frame.Commands().PopupMenu(Popup::kMove));
  EXPECT_EQ(frame.Commands().Popups()[2], frame.Commands().PopupMenu(Popup::kView));
  EXPECT_EQ(frame.Commands().PopupMenu(Popup::kMove)->title(), QStringLiteral("&Move"));
  // The ids are compared in menu order, with a 0 wherever one group of commands ends and the next
  // begins.
  EXPECT_EQ(ItemIds(frame.Commands().PopupMenu(Popup::kMove)),
            (std::vector<int>{ID_MOVE_UNDO, ID_MOVE_REDO, 0, ID_MOVE_HINT, 0, ID_MOVE_QUICK}));
  EXPECT_EQ(ItemIds(frame.Commands().PopupMenu(Popup::kGame)),
            (std::vector<int>{ID_GAME_NEW, ID_GAME_OPEN, ID_GAME_SAVE, ID_GAME_RESUME, 0,
                              ID_GAME_AUTO, ID_GAME_MANUAL, ID_GAME_PC_FIRST, 0, ID_LEVEL_BEGINNER,
                              ID_LEVEL_MEDIUM, ID_LEVEL_EXPERT, ID_LEVEL_CHAMPION, ID_LEVEL_CUSTOM,
                              0, ID_GAME_RESULTS, 0, ID_APP_EXIT}));

  // In a Qt action's text the ampersand marks the mnemonic letter and the part after the tab is
  // shown as the shortcut, so both belong to the label that is compared.
  const struct {
    int id;
    const char* label;
    const char* prompt;
    bool checkable;
  } items[] = {
      {ID_MOVE_UNDO, "&Undo\tCtrl+Z", "Take back the last move", false},
      {ID_MOVE_REDO, "&Redo\tCtrl+Shift+Z", "Play again the moves taken back", false},
      {ID_MOVE_HINT, "&Hint\tH", "Show the move the computer advises", false},
      {ID_MOVE_QUICK, "&Quick sowing", "Sow the seeds faster", true},
      {ID_GAME_OPEN, "&Open game...\tCtrl+O", "Open a saved game", false},
      {ID_GAME_SAVE, "&Save game...\tCtrl+S", "Save the game in a file", false},
  };
  for (const auto& item : items) {
    SCOPED_TRACE(item.label);
    QAction* action = frame.Commands().CommandAction(item.id);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QString::fromUtf8(item.label));
    EXPECT_EQ(action->isCheckable(), item.checkable);
    frame.Commands().OnMenuSelect(item.id, 0);
    EXPECT_EQ(Status(), QString::fromUtf8(item.prompt));
  }
}

TEST_F(WindowRecordTest, LabelsAndPromptsFromTheCatalogue) {
  // The catalogue is in place before the window opens and stays in force to the end of the test.
  // The key undo stands in both sections, once as a label and once as a prompt.
  const ScopedCatalogue catalogue(
      "[menu]\nmove=&Coups\nundo=&Annuler\tCtrl+Z\n[prompt]\nundo=Reprendre le dernier coup\n");
  CRecordingFrame& frame = OpenWindow();
  EXPECT_EQ(frame.Commands().PopupMenu(Popup::kMove)->title(), QStringLiteral("&Coups"));
  EXPECT_EQ(frame.Commands().CommandAction(ID_MOVE_UNDO)->text(),
            QStringLiteral("&Annuler\tCtrl+Z"));
  // The catalogue has no entry for redo, so its English label stays although undo beside it is
  // translated: the fallback works key by key, not for the whole section.
  EXPECT_EQ(frame.Commands().CommandAction(ID_MOVE_REDO)->text(),
            QStringLiteral("&Redo\tCtrl+Shift+Z"));
  frame.Commands().OnMenuSelect(ID_MOVE_UNDO, 0);
  EXPECT_EQ(Status(), QStringLiteral("Reprendre le dernier coup"));
}

// Which of the new commands are enabled, in the order Undo, Redo, Hint, Open, Save.
std::vector<bool> States() {
  // The actions take their enabled state from this update, so it must run before they are compared
  // with what IsCommandEnabled answers.
  Frame().UpdateCommandUI();
  std::vector<bool> states;
  for (const int id : {ID_MOVE_UNDO, ID_MOVE_REDO, ID_MOVE_HINT, ID_GAME_OPEN, ID_GAME_SAVE}) {
    const bool enabled = Frame().Commands().IsCommandEnabled(id);
    EXPECT_EQ(Frame().Commands().CommandAction(id)->isEnabled(), enabled) << id;
    states.push_back(enabled);
  }
  return states;
}

TEST_F(WindowRecordTest, EnabledStatesFollowTheGame) {
  CRecordingFrame& frame = OpenWindow(kHandInterval);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true, true, true}));
  EXPECT_TRUE(frame.Commands().CommandAction(ID_MOVE_QUICK)->isEnabled());

  Key(Qt::Key_3);  // in playback: the move is in the record already
  // Read in the order of States: Undo is on because the move is recorded, Redo is off because
  // nothing was taken back, Hint is off because the Player is not to move, and Open and Save stay
  // on during the playback.
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false, true, true}));
  ASSERT_TRUE(PlayUntilThePlayersTurn());
  EXPECT_EQ(States(), (std::vector<bool>{true, false, true, true, true}));

  Key(Qt::Key_Z, Qt::ControlModifier);
  // One Undo took back both the user's move and the answer, so the record is at its start: nothing
  // is left to undo, and Redo is on.
  EXPECT_EQ(States(), (std::vector<bool>{false, true, true, true, true}));
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, true, true, true}));

  // Automatic play plays the Player's side: no hint.
  frame.Commands().CommandAction(ID_GAME_AUTO)->trigger();
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false, true, true}));
  // Automatic play is switched off again before the test lets events run, so the dialog below
  // opens over a game in which the Player is to move.
  frame.Commands().CommandAction(ID_GAME_AUTO)->trigger();

  // Under a dialog no second one opens.
  bool checked = false;
  // The handler is set up before the dialog is opened, because a modal dialog holds up the trigger
  // call until it is closed. The handler closes it with reject, and the flag proves that the
  // checks inside it ran.
  WhenModal([&checked](QWidget* dialog) {
    Frame().UpdateCommandUI();
    EXPECT_FALSE(Frame().Commands().IsCommandEnabled(ID_GAME_OPEN));
    EXPECT_TRUE(Frame().Commands().IsCommandEnabled(ID_GAME_SAVE));
    checked = true;
    static_cast<QDialog*>(dialog)->reject();
  });
  frame.Commands().CommandAction(ID_APP_ABOUT)->trigger();
  EXPECT_TRUE(checked);
  EXPECT_TRUE(frame.Commands().IsCommandEnabled(ID_GAME_OPEN));
}

TEST_F(WindowRecordTest, DisabledUndoAndRedoDoNothingFromTheirKeys) {
  CRecordingFrame& frame = OpenWindow();
  frame.m_texts.clear();
  for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
           {Qt::Key_Z, Qt::ControlModifier},
           {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
           {Qt::Key_Y, Qt::ControlModifier}}) {
    Key(key, modifiers);
  }
  // This call goes past the action and its disabled state, so the command itself has to do nothing
  // when there is no move to put back.
  frame.OnCommand(ID_MOVE_REDO);
  EXPECT_TRUE(frame.m_texts.empty());
  EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
  EXPECT_TRUE(frame.GetGame().IsGameStart());
}

TEST_F(WindowRecordTest, UndoTakesBackTheUsersMoveWithTheComputersAnswerAndRedoPutsThemBack) {
  CRecordingFrame& frame = OpenWindow();
  Key(Qt::Key_3);
  ASSERT_TRUE(WaitFor([&frame] { return frame.GetGame().IsPlayerTurn() != 0; }));
  const Position played = AfterFirstExchange();
  ASSERT_EQ(frame.GetGame().ShownPosition(), played);

  // The steps run in order on one game, each starting from the board the last one left: back,
  // forward, back, forward, with a different Redo key each time.
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Position shown;
    bool gameStart;
  } steps[] = {
      {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, InitialPosition(), true},
      {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, played, false},
      {"Ctrl+Z again", Qt::Key_Z, Qt::ControlModifier, InitialPosition(), true},
      {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, played, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    frame.m_texts.clear();
    Key(step.key, step.modifiers);
    EXPECT_EQ(frame.GetGame().ShownPosition(), step.shown);
    // Two moves are taken back or put back at once, yet only one text appears; the computer's turn
    // in between is never announced.
    EXPECT_EQ(frame.m_texts, std::vector<std::string>{"It's your turn"});
    EXPECT_TRUE(frame.GetGame().IsPlayerTurn());
    EXPECT_FALSE(frame.GetGame().IsComputerTurn());
    EXPECT_EQ(frame.GetGame().IsGameStart() != 0, step.gameStart);
    frame.UpdateCommandUI();
    // The computer may be asked to begin only from the start of a game, so this item goes on after
    // Undo and off again after Redo.
    EXPECT_EQ(frame.Commands().CommandAction(ID_GAME_PC_FIRST)->isEnabled(), step.gameStart);
    EXPECT_TRUE(ShowsAFreshPaint(step.shown));
    // The computer waits for the user.
    Idle(30);
    EXPECT_EQ(frame.GetGame().ShownPosition(), step.shown);
  }
}

TEST_F(WindowRecordTest, UndoDuringAPlaybackStopsItAndRepaintsTheBoard) {
  CRecordingFrame& frame = OpenWindow(kHandInterval);
  frame.Commands().CommandAction(ID_GAME_MANUAL)->trigger();  // one move back in manual play
  Key(Qt::Key_5);
  ASSERT_TRUE(TickTimer(&frame, kHandInterval));  // two seeds sown
  ASSERT_TRUE(TickTimer(&frame, kHandInterval));
  ASSERT_TRUE(frame.GetGame().IsPlaybackRunning());
  // Key 5 lifts the 4 seeds of pit 4. The first two go into pits 5 and 6, so pit 6 rises from 4 to
  // 5 while two seeds are still in hand.
  ASSERT_EQ(frame.GetGame().ShownPosition().pits[6], 5);
  frame.m_texts.clear();
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(frame.GetGame().IsPlaybackRunning());
  // A timer left running would go on sowing the remaining seeds into the board that Undo has put
  // back.
  EXPECT_TRUE(TimerIntervals(&frame).empty());
  EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
  EXPECT_EQ(frame.m_texts, std::vector<std::string>{"It's your turn"});
  EXPECT_TRUE(frame.GetGame().IsManual());
  EXPECT_TRUE(ShowsAFreshPaint(InitialPosition()));

  // Redo puts the whole move back at once, and the Computer's row is the user's.
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_FALSE(frame.GetGame().IsPlaybackRunning());
  // The whole move appears at once: pit 4 is empty and pits 5 to 8 hold 5 seeds each, including
  // the two that were still in hand when Undo came.
  EXPECT_EQ(frame.GetGame().ShownPosition(), After(InitialPosition(), 4));
  EXPECT_EQ(Status(), QStringLiteral("I'm thinking over..."));
  EXPECT_TRUE(frame.GetGame().IsComputerTurn());
  EXPECT_TRUE(ShowsAFreshPaint(After(InitialPosition(), 4)));
  Idle(50);
  // It is the Computer's turn, but in manual play the user moves for it, so the idle step must
  // start no search.
  EXPECT_FALSE(frame.IsSearching());
  EXPECT_EQ(frame.GetGame().ShownPosition(), After(InitialPosition(), 4));
}

// Tests that act while the computer's search is under way. The search is held so that it cannot
// finish by itself before the test's next input. As a fixture member it outlives the test body, in
// which the frame may still call it.
class WindowRecordSearchTest : public WindowTest {
 protected:
  // The user's move 3, and the computer's search held once it runs.
  CRecordingFrame& PlayIntoHeldSearch() {
    CRecordingFrame& frame = OpenWindow();
    m_search = std::make_unique<HeldSearch>();
    // The held search is installed before the key, so the computer's first answer already runs
    // into it.
    frame.SetWorkerSearch(m_search->Search());
    Key(Qt::Key_3);
    // The wait is for the search to be running, not just requested, so that what follows really
    // interrupts it. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(WaitFor([this] { return m_search->Started() == 1; }));
    EXPECT_TRUE(frame.IsSearching());
    return frame;
  }

  std::unique_ptr<HeldSearch> m_search;
};

TEST_F(WindowRecordSearchTest, UndoDuringTheSearchAbandonsItAfterTheInputGivenBefore) {
  CRecordingFrame& frame = PlayIntoHeldSearch();
  frame.Commands().CommandAction(ID_LEVEL_EXPERT)->trigger();  // waits for the search
  EXPECT_EQ(frame.GetGame().Depth(), 4);
  frame.m_texts.clear();
  Key(Qt::Key_Z, Qt::ControlModifier);

  // Nothing releases the search in this test and nothing is waited for after the key, so Undo
  // itself has to cancel it and clear the wait cursor and the pane.
  EXPECT_TRUE(m_search->SawCancel());
  EXPECT_FALSE(frame.IsSearching());
  EXPECT_FALSE(WaitCursorShown());
  EXPECT_EQ(PaneBlocks(), 0);
  // The depth was still 4 while the level command waited. Undo carries that command out before it
  // goes back, giving 12.
  EXPECT_EQ(frame.GetGame().Depth(), 12);  // the level came first
  EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
  EXPECT_EQ(frame.m_texts, std::vector<std::string>{"It's your turn"});
  EXPECT_TRUE(ShowsAFreshPaint(InitialPosition()));
  Idle(50);
  // The count stays at 1: after Undo the Player is to move, so no second search starts.
  EXPECT_EQ(m_search->Started(), 1);
  EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
}

TEST_F(WindowRecordSearchTest, UndoDropsTheClicksAndKeysHeldBackForTheBoardItLeaves) {
  CRecordingFrame& frame = OpenWindow();
  // The first exchange is played with the ordinary search, so that there are two moves to take
  // back once automatic play has begun its own.
  Key(Qt::Key_3);
  ASSERT_TRUE(WaitFor([&frame] { return frame.GetGame().IsPlayerTurn() != 0; }));
  // Automatic play: the search plays the Player's side, and a key of the user's given
  // meanwhile waits for it.
  m_search = std::make_unique<HeldSearch>();
  frame.SetWorkerSearch(m_search->Search());
  frame.Commands().CommandAction(ID_GAME_AUTO)->trigger();
  ASSERT_TRUE(WaitFor([this] { return m_search->Started() == 1; }));
  // Both inputs mean pit 0. If either outlived the Undo, it would empty that pit on the starting
  // board, which the checks after the idle step would show as a running playback.
  Key(Qt::Key_1);
  Click(0);
  frame.m_texts.clear();
  Key(Qt::Key_Z, Qt::ControlModifier);

  EXPECT_FALSE(frame.IsSearching());
  // Undo also ends automatic play; otherwise the search would at once play the Player's side again
  // from the restored board.
  EXPECT_FALSE(frame.GetGame().IsAuto());
  EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
  EXPECT_TRUE(frame.GetGame().Record().IsEmpty());
  EXPECT_EQ(frame.m_texts, std::vector<std::string>{"It's your turn"});
  Idle(30);
  EXPECT_FALSE(frame.GetGame().IsPlaybackRunning());
}

TEST_F(WindowRecordSearchTest, RedoDuringTheSearchAbandonsItAndTheComputerThinksAgain) {
  CRecordingFrame& frame = PlayIntoHeldSearch();
  Key(Qt::Key_Z, Qt::ControlModifier);
  // The computer begins; Redo during its search puts the user's move back.
  Key(Qt::Key_Space);
  // The second search is for the computer's opening move. The user's move taken back is still
  // there for Redo at this point, since the computer has not yet played one of its own.
  ASSERT_TRUE(WaitFor([this] { return m_search->Started() == 2; }));
  EXPECT_TRUE(frame.IsSearching());
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_FALSE(frame.IsSearching());
  // Only one move comes back, because the first search was abandoned before the computer had
  // answered.
  EXPECT_EQ(frame.GetGame().ShownPosition(), After(InitialPosition(), 2));
  EXPECT_EQ(Status(), QStringLiteral("I'm thinking over..."));
  EXPECT_TRUE(ShowsAFreshPaint(After(InitialPosition(), 2)));

  // The Computer is to move: its search runs again from the redone position.
  ASSERT_TRUE(WaitFor([this] { return m_search->Started() == 3; }));
  EXPECT_TRUE(frame.IsSearching());
  m_search->Release();
  ASSERT_TRUE(WaitFor([&frame] { return frame.GetGame().IsPlayerTurn() != 0; }));
  // The released search gives the ordinary Beginner answer to the user's move, which shows that it
  // ran from the redone position and not from the start of the game.
  EXPECT_EQ(frame.GetGame().ShownPosition(), AfterFirstExchange());
}

}  // namespace
}  // namespace tirsu::test
