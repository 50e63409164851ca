// The computer's search on its worker thread: the window goes on painting and shows
// the progress blocks and the wait cursor; clicks, keys and commands given meanwhile
// wait and are judged after the computer's move has started; closing the window
// stops the search at once and the depth is stored.
//
// The search here is the reference search held back until the test lets it go, so
// that input can be given while it runs (held_search.h).

#include "held_search.h"
#include "window_fixture.h"

namespace tirsu::test {
namespace {

using namespace res;

class WindowSearchTest : public WindowTest {
 protected:
  // Opens the window and lets the computer begin; returns once its search runs and
  // has drawn its first block.
  CRecordingFrame& StartComputerSearch(int level = ID_LEVEL_BEGINNER) {
    // At the game's own pace, nothing moves on for a while once the move has started.
    CRecordingFrame& frame = OpenWindow(Game::kPlaybackInterval);
    m_pSearch = std::make_unique<HeldSearch>();
    frame.SetWorkerSearch(m_pSearch->Search());
    frame.Commands().CommandAction(level)->trigger();
    Key(Qt::Key_Space);
    EXPECT_TRUE(WaitFor([&frame] { return frame.IsSearching() && PaneBlocks() == 1; }, 10000));
    frame.m_texts.clear();
    return frame;
  }

  std::unique_ptr<HeldSearch> m_pSearch;
};

TEST_F(WindowSearchTest, WindowGoesOnPaintingWhileTheComputerThinks) {
  CRecordingFrame& frame = StartComputerSearch();
  EXPECT_TRUE(WaitCursorShown());

  // A resize repaints the board around the same position.
  frame.resize(760, 560);
  ASSERT_TRUE(WaitFor(
      [&frame] { return frame.View().Surface().size() == frame.ClientWidget()->size(); }, 5000));
  const QSize client = frame.ClientWidget()->size();
  EXPECT_EQ(frame.View().Origin(), QPoint(client.width() / 2, client.height() / 2));
  EXPECT_TRUE(frame.IsSearching());

  m_pSearch->Release();
  ASSERT_TRUE(WaitFor([&frame] { return !frame.IsSearching(); }));
  EXPECT_EQ(PaneBlocks(), 0);  // wiped
  EXPECT_FALSE(WaitCursorShown());
  EXPECT_EQ(frame.m_texts, std::vector<std::string>{"I'm playing"});
  EXPECT_EQ(m_pSearch->Started(), 1);
}

TEST_F(WindowSearchTest, InputDuringTheSearchIsJudgedAfterTheMoveHasStarted) {
  struct Case {
    const char* name;
    std::function<void()> input;
    std::vector<std::string> texts;  // shown from the end of the search on
    bool newGame;                    // the board is back at the start
  };
  const std::vector<Case> cases = {
      {"a click on a pit of the user's", [] { Click(0); }, {"I'm playing"}, false},
      {"a key", [] { Key(Qt::Key_3); }, {"I'm playing"}, false},
      {"PC first, enabled when given", [] { Key(Qt::Key_Space); }, {"I'm playing"}, false},
      {"Auto from the toolbar",
       [] {
         QTest::mouseClick(
             Frame().ToolBar().widgetForAction(Frame().Commands().CommandAction(ID_GAME_AUTO)),
             Qt::LeftButton);
       },
       {"I'm playing"},
       false},
      {"New game", [] { Key(Qt::Key_F2); }, {"I'm playing", "New game"}, true},
      {"New game, then a key",
       [] {
         Key(Qt::Key_F2);
         Key(Qt::Key_2);
       },
       {"I'm playing", "New game", "You're playing"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordingFrame& frame = StartComputerSearch();
    c.input();
    // Nothing happens while the computer thinks, and no second search starts.
    Idle(50);
    EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
    EXPECT_TRUE(frame.m_texts.empty());
    EXPECT_EQ(m_pSearch->Started(), 1);
    EXPECT_FALSE(frame.GetGame().IsAuto());
    EXPECT_FALSE(frame.Commands().CommandAction(ID_GAME_AUTO)->isChecked());

    m_pSearch->Release();
    ASSERT_TRUE(WaitFor([&frame] { return !frame.IsSearching(); }));
    EXPECT_EQ(frame.m_texts, c.texts);
    if (c.newGame) {
      EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
      EXPECT_FALSE(frame.GetGame().IsPlaybackRunning());
      EXPECT_TRUE(frame.GetGame().IsPlayerTurn());
    }
    // The user's row is untouched unless a key came after New game.
    if (c.texts.back() == "I'm playing") {
      EXPECT_TRUE(frame.GetGame().IsPlaybackRunning());
      for (int pit = 0; pit < kRowLength; ++pit)
        EXPECT_EQ(frame.GetGame().ShownPosition().pits[pit], 4) << pit;
    }
    App().DestroyMainFrame();
  }
}

TEST_F(WindowSearchTest, ClosingDuringTheSearchStopsItAndStoresTheDepth) {
  const struct {
    const char* name;
    std::function<void()> close;
  } cases[] = {
      {"the close box", [] { Frame().close(); }},
      {"Esc", [] { Key(Qt::Key_Escape); }},
      {"Quit in the menu", [] { Frame().Commands().CommandAction(ID_APP_EXIT)->trigger(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetStoredDepth();
    CRecordingFrame& frame = StartComputerSearch(ID_LEVEL_EXPERT);
    // Waits for the search, and is dropped with it.
    frame.Commands().CommandAction(ID_LEVEL_MEDIUM)->trigger();

    c.close();
    EXPECT_FALSE(frame.isVisible());
    EXPECT_TRUE(m_pSearch->SawCancel());
    EXPECT_FALSE(frame.IsSearching());
    EXPECT_FALSE(WaitCursorShown());
    Idle(50);
    EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
    EXPECT_FALSE(frame.GetGame().IsPlaybackRunning());
    EXPECT_EQ(m_pSearch->Started(), 1);
    EXPECT_EQ(frame.GetGame().Depth(), 12);

    App().DestroyMainFrame();
    EXPECT_EQ(StoredDepth(), (DepthRecord{12, 0}));
  }
}

}  // namespace
}  // namespace tirsu::test
