// Whole games played out step by step on a board view: after every step the window
// surface must be what a full paint of the position on show gives, and every label
// cache must hold its box without the count; at the ratio of 1 and at that of a screen
// with 2 x 2 pixels to the logical one.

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

namespace tirsu {
namespace {

using test::BoardEngine;
using test::FirstDifference;

QImage Without(const QImage& image, const QRect& area) {
  QImage copy = image.copy();
  QPainter(&copy).fillRect(area, Qt::magenta);
  return copy;
}

// Plays moves on one board and, after every step, paints the same position afresh on
// a second board to compare with.
class Playback {
 public:
  explicit Playback(const Position& start, int pixelRatio = 1)
      : m_game(QSize(680, 510), pixelRatio) {
    m_game.SetShownPosition(start);
    m_game.Paint();
    m_fresh.Resize(m_game.view.ClientSize(), start, pixelRatio);
    m_lifted.Resize(m_game.view.ClientSize(), start, pixelRatio);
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
      const QRect cell = Pixels(m_game.view.PitCell(origin));
      const QRect count = Pixels(m_game.view.CacheArea(m_game.view.PitLabel(origin)));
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
      shown = Without(shown, m_game.view.PitCell(origin));
      expected = Without(expected, m_game.view.PitCell(origin));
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

  // The pixels of a logical rectangle of the surface.
  QRect Pixels(const QRect& logical) const {
    const int ratio = m_game.view.PixelRatio();
    return QRect(logical.topLeft() * ratio, logical.size() * ratio);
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
void PlayRandomGame(unsigned seed, Mode mode, int pixelRatio = 1) {
  SCOPED_TRACE(testing::Message() << "game " << seed << " at ratio " << pixelRatio);
  Playback playback(InitialPosition(), pixelRatio);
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

TEST(PlaybackDrawingTest, WholeGamesShowExactlyWhatAFullPaintShows) {
  for (unsigned seed = 1; seed <= 6; ++seed) PlayRandomGame(seed, Mode::UserAgainstComputer);
  PlayRandomGame(7, Mode::Auto);
  PlayRandomGame(8, Mode::Manual);
}

TEST(PlaybackDrawingTest, AtRatioTwoAWholeGameShowsExactlyWhatAFullPaintShows) {
  PlayRandomGame(1, Mode::UserAgainstComputer, 2);
}

// Counts that grow to two digits, wide ones included, in pits and stores.
TEST(PlaybackDrawingTest, ScriptedMovesWithLargeCountsLeaveNoTrace) {
  struct Move {
    int pit;
    bool shown;
  };
  const struct {
    const char* name;
    std::array<std::int16_t, kPitCount> pits;
    std::array<std::int16_t, 2> stores;
    std::vector<Move> moves;
  } scripts[] = {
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
  for (const int ratio : {1, 2}) {
    for (const auto& script : scripts) {
      SCOPED_TRACE(testing::Message() << script.name << " at ratio " << ratio);
      Position start;
      start.pits = script.pits;
      start.stores = script.stores;
      ASSERT_EQ(TotalSeeds(start), kSeedCount);
      Playback playback(start, ratio);
      for (const Move& move : script.moves) {
        ASSERT_GT(playback.Game().ShownPosition().pits[move.pit], 0);
        playback.Play(move.pit, move.shown);
      }
    }
  }
}

}  // namespace
}  // namespace tirsu
