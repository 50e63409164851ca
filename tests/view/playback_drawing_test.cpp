// Whole games played out step by step on a board view: after every step the window
// surface must be what a full paint of the position on show gives, and every label
// cache must hold its box without the count; at the ratio of 1, at that of a screen
// with 2 x 2 pixels to the logical one, and at every zoom of the View menu's range.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "board_engine.h"
#include "board_reference.h"
#include "engine/position.h"
#include "view/board_view.h"
#include "view/board_zoom.h"

namespace tirsu {
namespace {

using test::BoardEngine;
using test::FirstDifference;

// `image` with the surface pixels `area` painted over.
QImage Without(const QImage& image, const QRect& area) {
  QImage copy = image.copy();
  copy.setDevicePixelRatio(1);
  QPainter(&copy).fillRect(area, Qt::magenta);
  return copy;
}

// The client area a board is drawn on, its screen and the board's zoom.
struct Board {
  QSize widget{680, 510};
  qreal screenRatio = 1;
  BoardPlacement placement;
};

// Plays moves on one board and, after every step, paints the same position afresh on
// a second board to compare with.
class Playback {
 public:
  explicit Playback(const Position& start, int pixelRatio = 1)
      : Playback(start, Board{QSize(680, 510), static_cast<qreal>(pixelRatio), {}}) {}
  Playback(const Position& start, const Board& board)
      : m_game(board.widget, board.screenRatio, board.placement) {
    m_game.SetShownPosition(start);
    m_game.Paint();
    m_fresh.Resize(board.widget, start, board.screenRatio, board.placement);
    m_lifted.Resize(board.widget, start, board.screenRatio, board.placement);
  }

  BoardEngine& Game() { return m_game; }

  // Plays `pit`, as the computer does (seeds shown) or as the user does, checking
  // every step; a few steps are followed by a repaint of a small corner, or of all.
  void Play(int pit, bool shown) {
    SCOPED_TRACE(testing::Message() << "move " << m_moves++ << " from pit " << pit
                                    << (shown ? " (computer)" : " (user)"));
    m_game.seedsShown = shown;
    m_game.StartMove(static_cast<std::int16_t>(pit));
    m_bHandShown = shown;
    Check("start");
    int tick = 0;
    while (m_game.timerRunning) {
      m_game.Tick();
      Check("tick " + std::to_string(++tick));
      if (++m_steps % 13 == 0) {
        m_game.Paint(QRect(2, 3, 16, 12));
        Check("after a corner repaint");
      } else if (m_steps % 47 == 0) {
        m_game.Paint();
        m_bHandShown = false;  // a paint shows the position, without the seeds in hand
        Check("after a full repaint");
      }
      ASSERT_LT(tick, 200);
      if (HasFailure()) return;
    }
  }

  static bool HasFailure() { return ::testing::Test::HasFailure(); }

 private:
  void Check(const std::string& when) {
    SCOPED_TRACE(when);
    m_fresh.OnPaint(m_game.ShownPosition());
    QImage shown = m_game.view.Surface();
    QImage expected = m_fresh.Surface();

    // Until its second lift tick, the origin of a computer move shows the seeds in hand.
    if (m_bHandShown && m_game.IsPlaybackRunning() && m_game.PlaybackState().LiftPhase() > 0) {
      const int origin = m_game.PlaybackState().OriginPit();
      const QRect cell = m_game.view.SurfaceRect(m_game.view.PitCell(origin));
      const QRect count = m_game.view.SurfaceCacheArea(m_game.view.PitLabel(origin));
      if (m_game.PlaybackState().LiftPhase() == 1) {
        // The seeds are back in the pit with their count, as a paint would show them.
        Position lifted = m_game.ShownPosition();
        lifted.pits[origin] = m_game.PlaybackState().InHand();
        m_lifted.OnPaint(lifted);
        EXPECT_EQ(FirstDifference(shown, m_lifted.Surface(), cell), std::nullopt)
            << "seeds in hand";
      } else {
        // The pit is empty around the count of the seeds in hand.
        EXPECT_EQ(FirstDifference(shown, expected, cell, {}, {count}), std::nullopt)
            << "emptied origin";
        if (m_game.PlaybackState().InHand() > 0) {
          EXPECT_NE(FirstDifference(shown, m_game.view.LabelCache(origin), count, -count.topLeft()),
                    std::nullopt)
              << "the count of the seeds in hand is shown";
        }
      }
      shown = Without(shown, cell);
      expected = Without(expected, cell);
    }

    if (shown != expected) {
      ADD_FAILURE() << "the surface differs from a full paint at "
                    << FirstDifference(shown, expected, shown.rect()).value_or("?");
    }
    for (int pit = 0; pit < kPitCount; ++pit) {
      EXPECT_TRUE(m_game.view.LabelCache(pit) == m_fresh.LabelCache(pit)) << "cache of pit " << pit;
    }
    for (int store = 0; store < 2; ++store) {
      EXPECT_TRUE(m_game.view.StoreLabelCache(store) == m_fresh.StoreLabelCache(store))
          << "cache of store " << store;
    }
  }

  BoardEngine m_game;
  CBoardView m_fresh;         // the position on show, painted afresh
  CBoardView m_lifted;        // the same with the seeds in hand back in their pit
  bool m_bHandShown = false;  // the origin shows the seeds in hand until its second lift tick
  int m_moves = 0;
  int m_steps = 0;
};

bool IsOver(const Position& position) {
  return position.stores[0] > 24 || position.stores[1] > 24 ||
         position.stores[0] + position.stores[1] > 42;
}

enum class Mode { UserAgainstComputer, Auto, Manual };

// A game from the opening with moves drawn at random, the side to move alternating.
void PlayRandomGame(unsigned seed, Mode mode, const Board& board) {
  Playback playback(InitialPosition(), board);
  BoardEngine& game = playback.Game();
  std::mt19937 random(seed);
  int side = static_cast<int>(seed % 2);
  while (!IsOver(game.ShownPosition())) {
    std::vector<int> legal;
    for (int pit = kRowLength * side; pit < kRowLength * (side + 1); ++pit) {
      if (game.ShownPosition().pits[pit] > 0) legal.push_back(pit);
    }
    if (legal.empty()) break;
    const bool shown = mode == Mode::Auto || (mode == Mode::UserAgainstComputer && side == 1);
    playback.Play(legal[random() % legal.size()], shown);
    if (Playback::HasFailure()) return;
    side = 1 - side;
  }
}

void PlayRandomGame(unsigned seed, Mode mode, int pixelRatio = 1) {
  SCOPED_TRACE(testing::Message() << "game " << seed << " at ratio " << pixelRatio);
  PlayRandomGame(seed, mode, Board{QSize(680, 510), static_cast<qreal>(pixelRatio), {}});
}

TEST(PlaybackDrawingTest, WholeGamesShowExactlyWhatAFullPaintShows) {
  for (unsigned seed = 1; seed <= 6; ++seed) PlayRandomGame(seed, Mode::UserAgainstComputer);
  PlayRandomGame(7, Mode::Auto);
  PlayRandomGame(8, Mode::Manual);
}

TEST(PlaybackDrawingTest, AtRatioTwoAWholeGameShowsExactlyWhatAFullPaintShows) {
  PlayRandomGame(1, Mode::UserAgainstComputer, 2);
}

struct Move {
  int pit;
  bool shown;
};
struct Script {
  const char* name;
  std::array<std::int16_t, kPitCount> pits;
  std::array<std::int16_t, 2> stores;
  std::vector<Move> moves;
};

// Counts that grow to two digits, wide ones included, in pits and stores.
const std::vector<Script>& Scripts() {
  static const std::vector<Script> scripts = {
      // 19 becomes 20 and 9 becomes 10; then the computer lifts the 20 and sows it round twice.
      {"wide counts",
       {0, 0, 0, 0, 3, 0, 19, 9, 0, 0, 0, 0},
       {9, 8},
       {{4, false}, {6, true}, {7, false}}},
      // Two captures take the Computer's store from 42 to 48.
      {"full store", {2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {0, 42}, {{11, true}}},
      // The Player's store from 9 to 12, then the Computer's from 30 to 36 in three pits.
      {"store to two digits",
       {1, 1, 1, 0, 0, 1, 2, 0, 0, 0, 0, 3},
       {9, 30},
       {{5, false}, {11, true}}},
      // Twenty seeds from a Player pit go twice round the board, passing over it, and
      // take the whole top row.
      {"twice round", {0, 0, 20, 0, 0, 0, 1, 1, 1, 1, 1, 1}, {10, 12}, {{2, false}, {3, true}}},
  };
  return scripts;
}

void PlayScript(const Script& script, const Board& board) {
  SCOPED_TRACE(script.name);
  Position start;
  start.pits = script.pits;
  start.stores = script.stores;
  ASSERT_EQ(TotalSeeds(start), kSeedCount);
  Playback playback(start, board);
  for (const Move& move : script.moves) {
    ASSERT_GT(playback.Game().ShownPosition().pits[move.pit], 0);
    playback.Play(move.pit, move.shown);
  }
}

TEST(PlaybackDrawingTest, ScriptedMovesWithLargeCountsLeaveNoTrace) {
  for (const int ratio : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "ratio " << ratio);
    for (const Script& script : Scripts())
      PlayScript(script, Board{QSize(680, 510), static_cast<qreal>(ratio), {}});
  }
}

// The zooms of the View menu's range, each on a client area the window gives it, and a
// board fitted between the bars of a window of 1000 x 760; a whole zoom is drawn in
// blocks, the others smoothly, and on a dense screen 150 % is whole again. At 400 % the
// board is larger than a screen of 1600 x 1200 and cut at its edges. The whole zooms
// draw as a dense screen does, whose whole games the tests above play.
struct ZoomedBoard {
  const char* name;  // a test name's part
  Board board;
  bool wholeGame;  // a whole game besides the scripts
};

void PrintTo(const ZoomedBoard& zoomed, std::ostream* out) { *out << zoomed.name; }

const QRect kBetweenBars(0, 29, 1000, 760 - 29 - 23);

const ZoomedBoard kZoomedBoards[] = {
    {"Zoom50", {QSize(680, 510), 1, {0.5, {}}}, true},
    {"Zoom75", {QSize(680, 510), 1, {0.75, {}}}, true},
    {"Zoom100", {QSize(680, 510), 1, {1.0, {}}}, false},
    {"Zoom150", {QSize(950, 660), 1, {1.5, {}}}, true},
    {"Zoom200", {QSize(1220, 840), 1, {2.0, {}}}, false},
    {"Zoom250", {QSize(1500, 1100), 1, {2.5, {}}}, false},
    {"Zoom300", {QSize(1600, 1200), 1, {3.0, {}}}, false},
    {"Zoom400", {QSize(1600, 1200), 1, {4.0, {}}}, false},
    {"FittedTo1000x760", {QSize(1000, 760), 1, {FitZoom(kBetweenBars.size()), kBetweenBars}}, true},
    {"Zoom150AtRatio2", {QSize(950, 660), 2, {1.5, {}}}, false},
    {"Zoom125AtRatio1_5", {QSize(815, 600), 1.5, {1.25, {}}}, false},
};

class ZoomedPlayback : public ::testing::TestWithParam<ZoomedBoard> {};

TEST_P(ZoomedPlayback, EveryStepShowsWhatAFullPaintShows) {
  const Board& board = GetParam().board;
  for (const Script& script : Scripts()) PlayScript(script, board);
  if (GetParam().wholeGame) PlayRandomGame(3, Mode::UserAgainstComputer, board);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomedPlayback, ::testing::ValuesIn(kZoomedBoards),
                         [](const auto& zoom) { return std::string(zoom.param.name); });

}  // namespace
}  // namespace tirsu
