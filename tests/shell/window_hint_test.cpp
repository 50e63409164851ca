// The hint in the window: the pit the Player-side search gives at the current level,
// shown as "Hint: play N" without a move being started; the pit's blink, marked and
// unmarked twice over with its seeds in view and ending as a fresh paint; input during
// the hint's search or its blink (a command, a click, or any key at all), which
// abandons the hint and is then handled as ever. And quick sowing:
// its playback interval, taken at once by a move in playback, and kept in the
// settings beside the depth.

#include <QSettings>

#include <atomic>
#include <memory>
#include <optional>

#include "engine/fast_search.h"
#include "engine/literal_search.h"
#include "engine/position.h"
#include "held_search.h"
#include "window_fixture.h"

namespace tirsu::test {
namespace {

using namespace res;

// The hint's pit marked as a played pit is.
CMarks::Marks Marked(int pit) {
  return {{static_cast<std::int16_t>(pit), CBoardView::PitMark::kPlayed}};
}

std::string HintText(int pit) { return "Hint: play " + std::to_string(pit + 1); }

bool ShowsAHint(const std::vector<std::string>& texts) {
  return std::any_of(texts.begin(), texts.end(),
                     [](const std::string& text) { return text.rfind("Hint: play", 0) == 0; });
}

// Neither the playback's timer nor the blink's runs.
bool NoTimers(CMainFrame& frame) {
  return TimerIntervals(&frame).empty() && TimerIntervals(&frame.Hint()).empty();
}

class WindowHintTest : public WindowTest {
 protected:
  // A window at level `depth` whose board shows `position` with the Player to move,
  // blinking quickly; with `lastScore`, the computer's last search scored it.
  static CRecordingFrame& OpenOn(const Position& position, int depth,
                                 std::optional<std::int16_t> lastScore = std::nullopt) {
    StoreDepth(RecordOfDepth(static_cast<std::int16_t>(depth)));
    CRecordingFrame& frame = OpenWindow();
    frame.Hint().SetBlinkInterval(kFastInterval);
    if (lastScore) LeaveLastScore(frame, *lastScore);
    frame.GetGame().SetUpPosition(position);
    frame.OnPaint();
    frame.m_texts.clear();
    return frame;
  }

  // The computer opens a game after PC first with a search that scores `score`, and
  // New game follows, which keeps the score. The Player's searches stay real.
  static void LeaveLastScore(CRecordingFrame& frame, std::int16_t score) {
    auto search = std::make_shared<FastSearch>();
    frame.SetWorkerSearch([search, score](const Position& position, int side, int depth,
                                          const RootStep& step, const std::atomic<bool>* cancel) {
      if (side == 0) return search->FindBestMove(position, side, depth, step, cancel);
      SearchResult result;
      result.pit = 6;
      result.score = score;
      return result;
    });
    Key(Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&frame] {
      return frame.GetGame().IsPlayerTurn() && !frame.GetGame().IsPlaybackRunning();
    }));
    ASSERT_EQ(frame.GetGame().LastScore(), score);
    Key(Qt::Key_F2);
  }
};

TEST_F(WindowHintTest, HintIsThePlayerSidesSearchAtTheLevelAndStartsNoMove) {
  const Position opened = After(After(InitialPosition(), 2), 8);
  Position sparse = After(After(opened, 4), 10);
  sparse.pits[0] = 0;
  sparse.pits[11] += 4;
  const struct {
    const char* name;
    Position position;
    int depth;
  } cases[] = {
      {"the opening at Beginner", InitialPosition(), 4},
      {"after a move each at Beginner", opened, 4},
      {"after a move each at depth 7", opened, 7},
      {"a sparse row at Medium", sparse, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordingFrame& frame = OpenOn(c.position, c.depth, 1234);
    Key(Qt::Key_H);
    EXPECT_TRUE(frame.Hint().IsSearching());
    ASSERT_TRUE(WaitFor([&frame] { return !frame.IsSearching(); }));

    const SearchResult reference = LiteralSearch().FindBestMove(c.position, 0, c.depth);
    ASSERT_GE(reference.pit, 0);
    EXPECT_EQ(frame.m_texts, std::vector<std::string>{HintText(reference.pit)});
    EXPECT_EQ(frame.GetGame().ShownPosition(), c.position);
    EXPECT_FALSE(frame.GetGame().IsPlaybackRunning());
    EXPECT_TRUE(frame.GetGame().IsPlayerTurn());
    EXPECT_FALSE(frame.GetGame().IsComputerTurn());
    EXPECT_TRUE(frame.GetGame().Record().IsEmpty());
    EXPECT_EQ(frame.GetGame().LastScore(), 1234);  // the computer's texts keep their score
    EXPECT_FALSE(WaitCursorShown());
    EXPECT_EQ(PaneBlocks(), 0);

    ASSERT_TRUE(WaitFor([&frame] { return !frame.Hint().IsBlinking(); }));
    EXPECT_TRUE(ShowsAFreshPaint(c.position));
    EXPECT_TRUE(NoTimers(frame));
    App().DestroyMainFrame();
  }
}

TEST_F(WindowHintTest, SearchShowsTheProgressBlocksAndTheWindowStaysLive) {
  CRecordingFrame& frame = OpenOn(InitialPosition(), 4);
  HeldSearch search;
  frame.SetWorkerSearch(search.Search());
  Key(Qt::Key_H);
  ASSERT_TRUE(WaitFor([] { return PaneBlocks() == 1; }));
  EXPECT_EQ(search.LastSide(), 0);
  EXPECT_TRUE(WaitCursorShown());
  frame.UpdateCommandUI();
  EXPECT_FALSE(frame.Commands().CommandAction(ID_MOVE_HINT)->isEnabled());
  // Asked again meanwhile, the hint goes on.
  Key(Qt::Key_H);
  EXPECT_TRUE(frame.Hint().IsSearching());
  const QSize before = frame.View().Surface().size();
  frame.resize(frame.size() + QSize(80, 50));
  ASSERT_TRUE(WaitFor(
      [&frame, before] { return frame.View().Surface().size() == before + QSize(80, 50); }));
  EXPECT_TRUE(ShowsAFreshPaint(InitialPosition()));
  search.Release();
  ASSERT_TRUE(WaitFor([&frame] { return !frame.IsSearching(); }));
  EXPECT_EQ(search.Started(), 1);
  EXPECT_EQ(frame.m_texts.size(), 1u);
}

TEST_F(WindowHintTest, BlinkMarksThePitTwiceWithItsSeedsInViewAndEndsAsAFreshPaint) {
  const Position position = After(After(InitialPosition(), 3), 9);
  CRecordingFrame& frame = OpenOn(position, 4);
  frame.Hint().SetBlinkInterval(kHandInterval);
  Key(Qt::Key_H);
  ASSERT_TRUE(WaitFor([&frame] { return frame.Hint().IsBlinking(); }));
  const int pit = LiteralSearch().FindBestMove(position, 0, 4).pit;
  ASSERT_GE(pit, 0);
  ASSERT_GT(position.pits[pit], 1);

  // Marked, at once: the pit keeps its seeds and count, its label cache as a paint's.
  EXPECT_EQ(frame.Hint().PitShownMarked(), pit);
  EXPECT_TRUE(ShowsAFreshPaint(position, Marked(pit)));
  // A resize paints the whole board afresh; the blink goes on where it was.
  frame.resize(900, 650);
  ASSERT_TRUE(
      WaitFor([&frame] { return frame.View().Surface().size() == frame.ClientWidget()->size(); }));
  EXPECT_TRUE(ShowsAFreshPaint(position, Marked(pit)));

  const struct {
    bool marked;
    bool blinking;
  } steps[] = {{false, true}, {true, true}, {false, false}};
  for (const auto& step : steps) {
    ASSERT_TRUE(TickTimer(&frame.Hint(), kHandInterval));
    EXPECT_EQ(frame.Hint().PitShownMarked(), step.marked ? pit : -1);
    EXPECT_TRUE(ShowsAFreshPaint(position, step.marked ? Marked(pit) : CMarks::Marks{}));
    EXPECT_EQ(frame.Hint().IsBlinking(), step.blinking);
  }
  EXPECT_TRUE(NoTimers(frame));
  EXPECT_EQ(frame.m_texts, std::vector<std::string>{HintText(pit)});
  EXPECT_EQ(frame.GetGame().ShownPosition(), position);
}

TEST_F(WindowHintTest, InputDuringTheHintsSearchAbandonsItAndIsHandled) {
  struct Case {
    const char* name;
    std::function<void()> input;
    std::string text;  // the last text shown, "" for none
  };
  const std::vector<Case> cases = {
      {"a key", [] { Key(Qt::Key_4); }, "You're playing"},
      {"a click on a pit", [] { Click(0); }, "You're playing"},
      {"New game", [] { Key(Qt::Key_F2); }, "New game"},
      {"Undo", [] { Key(Qt::Key_Z, Qt::ControlModifier); }, "It's your turn"},
      {"PC first", [] { Key(Qt::Key_Space); }, "I'm thinking over..."},
      {"a level", [] { Frame().Commands().CommandAction(ID_LEVEL_EXPERT)->trigger(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordingFrame& frame = OpenWindow();
    if (std::string(c.name) == "Undo") {
      Key(Qt::Key_2);
      ASSERT_TRUE(WaitFor([&frame] { return frame.GetGame().IsPlayerTurn() != 0; }));
      frame.UpdateCommandUI();  // as the idle step does, before the next key
    }
    HeldSearch search;
    frame.SetWorkerSearch(search.Search());
    Key(Qt::Key_H);
    ASSERT_TRUE(WaitFor([&search] { return search.Started() == 1; }));
    frame.m_texts.clear();

    c.input();
    EXPECT_TRUE(search.SawCancel());
    EXPECT_FALSE(frame.Hint().IsSearching());
    EXPECT_FALSE(frame.Hint().IsBlinking());
    EXPECT_EQ(frame.m_texts.empty() ? std::string() : frame.m_texts.back(), c.text);
    if (c.text == "It's your turn") {
      EXPECT_EQ(frame.GetGame().ShownPosition(), InitialPosition());
    }
    search.Release();
    ASSERT_TRUE(
        WaitFor([&frame] { return !frame.IsSearching() && !frame.GetGame().IsPlaybackRunning(); }));
    Idle(30);
    EXPECT_FALSE(ShowsAHint(frame.m_texts));
    App().DestroyMainFrame();
  }
}

TEST_F(WindowHintTest, InputDuringTheBlinkStopsItWithThePitUnmarked) {
  const struct {
    const char* name;
    std::function<void()> input;
  } cases[] = {
      {"a key", [] { Key(Qt::Key_6); }},
      {"a key that is no command", [] { Key(Qt::Key_X); }},
      {"an arrow key", [] { Key(Qt::Key_Left); }},
      {"New game", [] { Key(Qt::Key_F2); }},
      {"Hint again", [] { Key(Qt::Key_H); }},
      {"a press beside the board", [] { Press(QPoint(3, 40)); }},
      {"Quick sowing", [] { Frame().Commands().CommandAction(ID_MOVE_QUICK)->trigger(); }},
  };
  const Position position = After(After(InitialPosition(), 0), 6);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordingFrame& frame = OpenOn(position, 4);
    frame.SetPlaybackInterval(kHandInterval);
    frame.Hint().SetBlinkInterval(kHandInterval);
    Key(Qt::Key_H);
    ASSERT_TRUE(WaitFor([&frame] { return frame.Hint().IsBlinking(); }));
    ASSERT_GE(frame.Hint().PitShownMarked(), 0);

    c.input();
    // Asked again, the hint has started over; otherwise nothing of it is left.
    if (std::string(c.name) == "Hint again") {
      EXPECT_TRUE(frame.Hint().IsSearching());
      ASSERT_TRUE(WaitFor([&frame] { return !frame.IsSearching(); }));
      EXPECT_EQ(frame.Hint().PitShownMarked(), frame.m_texts.back().back() - '1');
      ASSERT_TRUE(TickTimer(&frame.Hint(), kHandInterval));
    }
    EXPECT_LT(frame.Hint().PitShownMarked(), 0);
    if (std::string(c.name) != "Hint again") {
      EXPECT_FALSE(frame.Hint().IsBlinking());
    }
    EXPECT_TRUE(ShowsAFreshPaint(frame.GetGame().ShownPosition()));
    App().DestroyMainFrame();
  }
}

TEST_F(WindowHintTest, ClosingDuringTheHintLeavesNoSearchNorTimer) {
  for (const bool blinking : {false, true}) {
    SCOPED_TRACE(blinking);
    CRecordingFrame& frame = OpenOn(InitialPosition(), 4);
    HeldSearch search;
    frame.SetWorkerSearch(search.Search());
    frame.Hint().SetBlinkInterval(kHandInterval);
    Key(Qt::Key_H);
    if (blinking) {
      search.Release();
      ASSERT_TRUE(WaitFor([&frame] { return frame.Hint().IsBlinking(); }));
    }
    Key(Qt::Key_Escape);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_FALSE(frame.IsSearching());
    EXPECT_FALSE(frame.Hint().IsBlinking());
    EXPECT_FALSE(WaitCursorShown());
    EXPECT_TRUE(NoTimers(frame));
    App().DestroyMainFrame();
  }
}

TEST_F(WindowHintTest, NoHintWithoutASeedOrOutsideThePlayersTurn) {
  Position bare = InitialPosition();
  for (int pit = 0; pit < kRowLength; ++pit) {
    bare.pits[pit + kRowLength] += bare.pits[pit];
    bare.pits[pit] = 0;
  }
  CRecordingFrame& frame = OpenOn(bare, 4);
  frame.UpdateCommandUI();
  EXPECT_FALSE(frame.Commands().CommandAction(ID_MOVE_HINT)->isEnabled());
  Key(Qt::Key_H);
  frame.Hint().OnHint();
  EXPECT_FALSE(frame.IsSearching());
  EXPECT_TRUE(frame.m_texts.empty());

  frame.GetGame().OnNewGame();
  frame.Commands().CommandAction(ID_GAME_MANUAL)->trigger();
  Key(Qt::Key_1);
  ASSERT_TRUE(WaitFor([&frame] { return frame.GetGame().IsComputerTurn() != 0; }));
  frame.UpdateCommandUI();
  EXPECT_FALSE(frame.Commands().CommandAction(ID_MOVE_HINT)->isEnabled());
  frame.Hint().OnHint();
  EXPECT_FALSE(frame.IsSearching());
}

// The playback timer's interval on the window, or 0 without one.
int PlaybackInterval() {
  const std::vector<int> intervals = TimerIntervals(&Frame());
  return intervals.size() == 1 ? intervals.front() : 0;
}

using WindowQuickSowingTest = WindowTest;

TEST_F(WindowQuickSowingTest, StepsEvery100MillisecondsAtOnceAndIsKeptInTheSettings) {
  {
    CRecordingFrame& frame = OpenWindow(0);  // the game's own intervals
    EXPECT_FALSE(frame.IsQuickSowing());
    frame.UpdateCommandUI();
    EXPECT_FALSE(frame.Commands().CommandAction(ID_MOVE_QUICK)->isChecked());
    Key(Qt::Key_3);
    EXPECT_EQ(PlaybackInterval(), Game::kPlaybackInterval);

    // Mid-playback the next step comes at the new pace.
    frame.Commands().CommandAction(ID_MOVE_QUICK)->trigger();
    EXPECT_EQ(PlaybackInterval(), CMainFrame::kQuickPlaybackInterval);
    EXPECT_TRUE(frame.Commands().CommandAction(ID_MOVE_QUICK)->isChecked());
    EXPECT_TRUE(CSettingsPreferences::ReadQuickSowing());
    frame.Commands().CommandAction(ID_MOVE_QUICK)->trigger();
    EXPECT_EQ(PlaybackInterval(), Game::kPlaybackInterval);
    EXPECT_FALSE(CSettingsPreferences::ReadQuickSowing());
    frame.Commands().CommandAction(ID_MOVE_QUICK)->trigger();
    EXPECT_EQ(frame.GetGame().ShownPosition().pits[2], 0);  // the move went on
    App().DestroyMainFrame();
  }
  // The depth keeps its own value and record.
  EXPECT_EQ(StoredDepth(), (DepthRecord{4, 0}));
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                     CSettingsDepthStore::kOrganisation, CSettingsDepthStore::kApplication);
  EXPECT_EQ(settings.value(CSettingsPreferences::kQuickSowingName).toString(),
            QStringLiteral("true"));

  // The next run sows quickly from the start, the computer's lift steps too.
  CRecordingFrame& frame = OpenWindow(0);
  EXPECT_TRUE(frame.IsQuickSowing());
  frame.UpdateCommandUI();
  EXPECT_TRUE(frame.Commands().CommandAction(ID_MOVE_QUICK)->isChecked());
  Key(Qt::Key_Space);
  ASSERT_TRUE(WaitFor([&frame] { return frame.GetGame().IsPlaybackRunning(); }));
  EXPECT_EQ(PlaybackInterval(), CMainFrame::kQuickPlaybackInterval);
  EXPECT_GT(frame.GetGame().PlaybackState().LiftPhase(), 0);
}

}  // namespace
}  // namespace tirsu::test
