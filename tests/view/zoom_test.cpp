// The board at other zooms: the scale each screen and zoom give, the steps of the View
// menu and the fit to a window, the hit tests on the cells as drawn, the whole zooms
// as exact enlargements, the smooth ones as the board scaled, and the playback drawing
// into the surfaces a resize made.

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "board_engine.h"
#include "board_reference.h"
#include "board_tables.h"
#include "engine/position.h"
#include "engine/position_builder.h"
#include "view/board_scale.h"
#include "view/board_view.h"
#include "view/board_zoom.h"

namespace tirsu {
namespace {

using test::CellRow;
using test::FirstBlockDifference;
using test::kCellTable;

TEST(ZoomStepsTest, TheMenuStepsByQuartersToTwiceThenByHalvesAndFromAFittedZoomToTheNext) {
  const struct {
    double zoom;
    std::optional<int> in, out;
  } steps[] = {
      {0.5, 75, std::nullopt},  {0.75, 100, 50},          {1.0, 125, 75},
      {1.75, 200, 150},         {2.0, 250, 175},          {2.5, 300, 200},
      {3.5, 400, 300},          {4.0, std::nullopt, 350}, {1.3, 150, 125},
      {0.3, 50, std::nullopt},  {5.9, std::nullopt, 400}, {1.2500000001, 150, 100},
      {1.2499999999, 150, 100},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.zoom);
    EXPECT_EQ(ZoomInStep(step.zoom), step.in);
    EXPECT_EQ(ZoomOutStep(step.zoom), step.out);
  }
}

TEST(ZoomStepsTest, AStoredZoomOfAnyValueBecomesTheNearestStep) {
  const struct {
    double stored;
    int percent;
  } values[] = {
      {100, 100},
      {50, 50},
      {400, 400},
      {137, 125},
      {138, 150},
      {137.5, 125},
      {-5, 50},
      {0, 50},
      {1e12, 400},
      {275, 250},
      {std::nan(""), kDefaultZoomPercent},
      {INFINITY, kDefaultZoomPercent},
  };
  for (const auto& value : values) {
    SCOPED_TRACE(value.stored);
    EXPECT_EQ(ValidZoomPercent(value.stored), value.percent);
  }
}

TEST(ZoomStepsTest, TheFitLeavesAPixelAtEachEdgeWithinItsRangeAndTheFrameGrowsWithTheBoard) {
  EXPECT_DOUBLE_EQ(FitZoom(QSize(1000, 708)), 998 / 540.0);
  EXPECT_DOUBLE_EQ(FitZoom(QSize(2000, 722)), 2.0);
  EXPECT_DOUBLE_EQ(FitZoom(QSize(100, 100)), 0.5);
  EXPECT_DOUBLE_EQ(FitZoom(QSize(30000, 30000)), kMaxFitZoom);

  const QSize actual(680, 510);
  EXPECT_EQ(FrameSizeAt(1.0, actual), actual);
  EXPECT_EQ(FrameSizeAt(2.0, actual), QSize(1220, 870));
  EXPECT_EQ(FrameSizeAt(0.5, actual), QSize(410, 330));
  EXPECT_EQ(FrameSizeAt(1.25, QSize(600, 400)), QSize(735, 490));
}

TEST(BoardScaleTest, EachScreenAndZoomGivesAWholeRatioOrCellsOfTheScaledWidthRoundedDown) {
  const struct {
    double screen, zoom;
    int ratio;  // 0: smooth
    int cell;
    double surfacePerWidget;
  } scales[] = {
      {1, 1, 1, 90, 1},          {2, 1, 2, 180, 2},
      {1.5, 1, 1, 90, 1},        {2.5, 1, 2, 180, 2},
      {1, 2, 2, 180, 1},         {1, 4, 4, 360, 1},
      {1.5, 2, 3, 270, 1.5},     {2, 1.5, 3, 270, 2},
      {2, 0.5, 1, 90, 2},        {1, 1.5, 0, 135, 1},
      {1, 0.5, 0, 45, 1},        {1, 0.75, 0, 67, 1},
      {1.25, 1.5, 0, 168, 1.25}, {1, 2.0000000001, 2, 180, 1},
  };
  for (const auto& s : scales) {
    SCOPED_TRACE(testing::Message() << "screen " << s.screen << ", zoom " << s.zoom);
    const BoardScale scale = BoardScale::For(QSize(1001, 777), s.screen, {s.zoom, {}});
    EXPECT_EQ(scale.Ratio(), s.ratio);
    EXPECT_EQ(scale.IsWhole(), s.ratio != 0);
    EXPECT_EQ(scale.CellPixels(), s.cell);
    EXPECT_DOUBLE_EQ(scale.SurfacePerWidget(), s.surfacePerWidget);
    // The surface covers the client area's pixels.
    EXPECT_GE(scale.SurfaceSize().width(), std::ceil(1001 * s.surfacePerWidget - 1e-9));
    EXPECT_GE(scale.SurfaceSize().height(), std::ceil(777 * s.surfacePerWidget - 1e-9));
  }

  // At 100 % the logical pixels are the widget's; at 200 % half as many, rounded up,
  // the origin the centre's logical pixel.
  const BoardScale actual = BoardScale::For(QSize(1001, 777), 1);
  EXPECT_EQ(actual.ClientSize(), QSize(1001, 777));
  EXPECT_EQ(actual.Origin(), QPoint(500, 388));
  EXPECT_EQ(actual.ToLogical(QPoint(17, 33)), QPoint(17, 33));
  const BoardScale twice = BoardScale::For(QSize(1001, 777), 1, {2.0, {}});
  EXPECT_EQ(twice.ClientSize(), QSize(501, 389));
  EXPECT_EQ(twice.SurfaceSize(), QSize(1002, 778));
  EXPECT_EQ(twice.Origin(), QPoint(250, 194));
  EXPECT_EQ(twice.ToLogical(QPoint(17, 33)), QPoint(8, 16));
}

// Every cell, store and count box lands on whole surface pixels, the cells a cell's
// width across and meeting without a gap; the hit test turns each surface pixel back
// into the cell drawn on it.
TEST(BoardScaleTest, CellsMeetOnWholePixelsAndEveryPixelTurnsBackIntoItsCell) {
  const struct {
    double screen, zoom;
    QRect area;
  } scales[] = {
      {1, 1.5, {}},
      {1, 0.5, {}},
      {1, 0.75, {}},
      {1.25, 1.5, {}},
      {1, 2.0, {}},
      {2, 1.0, {}},
      {1, 1.7, QRect(0, 29, 1000, 708)},
  };
  for (const auto& s : scales) {
    SCOPED_TRACE(testing::Message() << "screen " << s.screen << ", zoom " << s.zoom);
    CBoardView view;
    view.Resize(QSize(1000, 760), InitialPosition(), s.screen, {s.zoom, s.area});
    const BoardScale& scale = view.Scale();
    const int cell = scale.CellPixels();
    for (int pit = 0; pit < kPitCount; ++pit) {
      SCOPED_TRACE(pit);
      const QRect drawn = view.SurfaceRect(view.PitCell(pit));
      EXPECT_EQ(drawn.size(), QSize(cell, cell));
      // Every box of a row as far from its cell's corner.
      const int first = RowOf(pit) * kRowLength;
      EXPECT_EQ(view.SurfaceRect(view.PitLabel(pit)).topLeft() - drawn.topLeft(),
                view.SurfaceRect(view.PitLabel(first)).topLeft() -
                    view.SurfaceRect(view.PitCell(first)).topLeft());
      if (pit % kRowLength != kRowLength - 1 && pit < kRowLength) {
        EXPECT_EQ(drawn.left() + cell, view.SurfaceRect(view.PitCell(pit + 1)).left());
      }
    }
    EXPECT_EQ(view.SurfaceRect(view.PitCell(0)).top(),
              view.SurfaceRect(view.PitCell(11)).top() + cell);
    EXPECT_EQ(view.SurfaceRect(view.StoreCell(0)).size(), QSize(cell, cell));
    EXPECT_EQ(view.SurfaceRect(view.StoreCell(0)).top(),
              view.SurfaceRect(view.PitCell(0)).top() + cell);

    // Where a widget pixel is no larger than a surface pixel, each one of its top-left
    // corner hits the cell drawn there; the pixels just outside the board hit none.
    const double q = scale.SurfacePerWidget();
    if (q != std::floor(q)) continue;
    const int step = static_cast<int>(q);
    for (int pit = 0; pit < kPitCount; ++pit) {
      const QRect drawn = view.SurfaceRect(view.PitCell(pit));
      for (int y = drawn.top(); y < drawn.top() + drawn.height(); y += 7) {
        for (int x = drawn.left(); x < drawn.left() + drawn.width(); x += 7) {
          if (x % step != 0 || y % step != 0) continue;
          ASSERT_EQ(view.HitTestPress(view.ToLogical(QPoint(x, y) / step)), pit)
              << "surface pixel " << x << ", " << y;
        }
      }
      const int right = drawn.left() + drawn.width() - 1;
      const int bottom = drawn.top() + drawn.height() - 1;
      for (const QPoint corner : {drawn.topLeft(), QPoint(right, bottom)}) {
        if (corner.x() % step != 0 || corner.y() % step != 0) continue;
        EXPECT_EQ(view.HitTestPress(view.ToLogical(corner / step)), pit);
        EXPECT_TRUE(
            view.HitTestRelease(static_cast<std::int16_t>(pit), view.ToLogical(corner / step)));
      }
    }
    const QRect row0 = view.SurfaceRect(view.PitCell(0)) | view.SurfaceRect(view.PitCell(5));
    if (step == 1) {
      EXPECT_EQ(view.HitTestPress(view.ToLogical(QPoint(row0.left() - 1, row0.top()))), -1);
      EXPECT_EQ(view.HitTestPress(view.ToLogical(QPoint(row0.left() + row0.width(), row0.top()))),
                -1);
      EXPECT_EQ(view.HitTestPress(view.ToLogical(QPoint(row0.left(), row0.top() + cell))), -1);
    }
    // A widget point over a cell's centre is in that cell.
    for (int pit = 0; pit < kPitCount; ++pit)
      EXPECT_EQ(view.HitTestPress(view.ToLogical(view.ToWidget(view.PitCell(pit).center()))), pit);
  }
}

// What a pit shows changes only where it is drawn: the pixels that differ between a
// board with the pit empty and with seeds in it are hit as that pit, at every zoom; a
// store's are hit as no pit.
TEST(ZoomHitTest, TheHitTestsHitTheCellDrawnThere) {
  const QRect betweenBars(0, 29, 1000, 760 - 29 - 23);
  const struct {
    const char* name;
    QSize widget;
    double screen;
    BoardPlacement placement;
  } boards[] = {
      {"50 %", QSize(680, 510), 1, {0.5, {}}},
      {"75 %", QSize(680, 510), 1, {0.75, {}}},
      {"100 %", QSize(680, 510), 1, {1.0, {}}},
      {"150 %", QSize(950, 660), 1, {1.5, {}}},
      {"200 %", QSize(1220, 840), 1, {2.0, {}}},
      {"400 %", QSize(2300, 1560), 1, {4.0, {}}},
      {"fitted to 1000 x 760", QSize(1000, 760), 1, {FitZoom(betweenBars.size()), betweenBars}},
      {"150 % at ratio 2", QSize(950, 660), 2, {1.5, {}}},
  };
  Position empty;
  empty.pits.fill(0);
  empty.stores = {0, 0};
  for (const auto& board : boards) {
    SCOPED_TRACE(board.name);
    CBoardView bare;
    bare.Resize(board.widget, empty, board.screen, board.placement);
    const int step = static_cast<int>(bare.Scale().SurfacePerWidget());
    for (int cell = 0; cell < kPitCount + 2; ++cell) {
      SCOPED_TRACE(cell < kPitCount ? "pit " + std::to_string(cell)
                                    : "store " + std::to_string(cell - kPitCount));
      Position filled = empty;
      if (cell < kPitCount) {
        filled.pits[cell] = 12;
      } else {
        filled.stores[cell - kPitCount] = 12;
      }
      CBoardView view;
      view.Resize(board.widget, filled, board.screen, board.placement);
      const QImage& a = bare.Surface();
      const QImage& b = view.Surface();
      int hits = 0;
      for (int y = 0; y < a.height(); y += step) {
        for (int x = 0; x < a.width(); x += step) {
          if (a.pixel(x, y) == b.pixel(x, y)) continue;
          const QPoint widget(x / step, y / step);
          const int expected = cell < kPitCount ? cell : -1;
          ASSERT_EQ(view.HitTestPress(view.ToLogical(widget)), expected)
              << "surface pixel " << x << ", " << y;
          if (expected >= 0) {
            ASSERT_TRUE(
                view.HitTestRelease(static_cast<std::int16_t>(cell), view.ToLogical(widget)));
          }
          ++hits;
        }
      }
      EXPECT_GT(hits, 100);
    }
  }
}

using test::CountAreas;

Position MiddleGame() { return test::MakePosition({3, 7, 0, 12, 1, 5, 4, 2, 9, 0, 1, 4}, {0, 0}); }

// At 200 % and 400 % the pictures are the board at 100 % in blocks of 2 x 2 and 4 x 4
// pixels, the counts aside, and at 200 % the board is the one a screen of ratio 2
// shows; at 100 % the zoom's own way of placing the board paints what it always did.
TEST(ZoomPaintTest, WholeZoomsAreTheActualSizeBoardEnlargedInExactBlocks) {
  // A client area of an odd size holds half a logical pixel more: the board is the one
  // of 100 % on the logical pixels rounded up.
  const struct {
    int zoom;
    QSize widget, logical;
  } boards[] = {
      {2, QSize(1360, 1020), QSize(680, 510)},
      {2, QSize(1361, 1023), QSize(681, 512)},
      {4, QSize(2720, 2040), QSize(680, 510)},
      {4, QSize(2722, 2039), QSize(681, 510)},
  };
  for (const auto& [zoom, widget, logical] : boards) {
    SCOPED_TRACE(testing::Message()
                 << zoom * 100 << " % on " << widget.width() << " x " << widget.height());
    for (const Position& position : {InitialPosition(), MiddleGame()}) {
      CBoardView actual;
      actual.Resize(logical, position);
      CBoardView zoomed;
      zoomed.Resize(widget, position, 1, {double(zoom), {}});
      ASSERT_EQ(zoomed.PixelRatio(), zoom);
      EXPECT_EQ(zoomed.ClientSize(), logical);
      EXPECT_EQ(zoomed.Origin(), actual.Origin());
      EXPECT_EQ(FirstBlockDifference(zoomed.Surface(), actual.Surface(), zoom,
                                     CountAreas(actual, position)),
                std::nullopt);
      for (int pit = 0; pit < kPitCount; ++pit) {
        EXPECT_EQ(FirstBlockDifference(zoomed.LabelCache(pit), actual.LabelCache(pit), zoom),
                  std::nullopt);
      }
      if (zoom == 2) {
        CBoardView dense;
        dense.Resize(logical, position, 2);
        EXPECT_TRUE(zoomed.Surface() == dense.Surface());
      }
    }
  }
  for (const double screen : {1.0, 1.5, 2.0}) {
    CBoardView plain;
    plain.Resize(QSize(701, 523), MiddleGame(), screen);
    CBoardView placed;
    placed.Resize(QSize(701, 523), MiddleGame(), screen, {1.0, {}});
    EXPECT_TRUE(plain.Surface() == placed.Surface()) << "screen " << screen;
    EXPECT_EQ(plain.Surface().devicePixelRatio(), placed.Surface().devicePixelRatio());
  }
}

// The colour of `image` at a point between pixel centres, blended from the four around.
QRgb Blend(const QImage& image, double x, double y) {
  const int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, image.width() - 2);
  const int y0 = std::clamp(static_cast<int>(std::floor(y)), 0, image.height() - 2);
  const double fx = std::clamp(x - x0, 0.0, 1.0);
  const double fy = std::clamp(y - y0, 0.0, 1.0);
  const auto channel = [&](int shift) {
    const auto at = [&](int px, int py) { return (image.pixel(px, py) >> shift) & 0xff; };
    const double top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
    const double bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
    return static_cast<QRgb>(std::lround(top * (1 - fy) + bottom * fy));
  };
  return qRgb(static_cast<int>(channel(16)), static_cast<int>(channel(8)),
              static_cast<int>(channel(0)));
}

int Difference(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

// Whether the logical pixel `at` of a board lies inside a hollow's disc, with the
// pixels around it: where the pictures lie, not the texture (whose tile keeps a whole
// number of pixels, a fraction of one off the board's scale).
bool InsideADisc(const test::Pictures& pictures, const CBoardView& view, const QPoint& at) {
  for (const CellRow& row : kCellTable) {
    const QRect cell = test::CellOf(row, view.Origin());
    if (!cell.adjusted(1, 1, -1, -1).contains(at)) continue;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (!test::IsBlack(pictures.pitMask.pixel(at - cell.topLeft() + QPoint(dx, dy))))
          return false;
      }
    }
    return true;
  }
  return false;
}

// At 150 %, 125 % and 75 % the board is the board at 100 % scaled smoothly: each pixel
// of a hollow or a seed close to the actual-size board blended at the logical point it
// stands for, the counts aside; only the edges of the seeds, hard at 100 %, differ much.
TEST(ZoomPaintTest, SmoothZoomsAreTheActualSizeBoardScaled) {
  const test::Pictures pictures;
  ASSERT_TRUE(pictures.Loaded());
  for (const double zoom : {1.5, 0.75, 1.25}) {
    SCOPED_TRACE(testing::Message() << zoom * 100 << " %");
    const Position position = MiddleGame();
    CBoardView actual;
    actual.Resize(QSize(680, 510), position);
    CBoardView zoomed;
    const QSize widget(static_cast<int>(680 * zoom), static_cast<int>(510 * zoom));
    zoomed.Resize(widget, position, 1, {zoom, {}});
    ASSERT_EQ(zoomed.PixelRatio(), 0);
    const BoardScale& scale = zoomed.Scale();
    const double perLogical = scale.PixelsPerLogical();
    const QRect board = zoomed.SurfaceRect(QRect(zoomed.Origin() - QPoint(270, 180), kBoardSize));
    std::vector<QRect> counts;
    for (const QRect& area : CountAreas(zoomed, position))
      counts.push_back(zoomed.SurfaceRect(area));

    long long total = 0;
    int pixels = 0;
    int far = 0;
    for (int y = board.top(); y < board.top() + board.height(); ++y) {
      for (int x = board.left(); x < board.left() + board.width(); ++x) {
        bool inCount = false;
        for (const QRect& r : counts) inCount = inCount || r.adjusted(-3, -3, 3, 3).contains(x, y);
        if (inCount) continue;
        // The logical point at this pixel's centre, on the actual-size board.
        const double lx =
            actual.Origin().x() + (x + 0.5 - scale.SurfaceOrigin().x()) / perLogical - 0.5;
        const double ly =
            actual.Origin().y() + (y + 0.5 - scale.SurfaceOrigin().y()) / perLogical - 0.5;
        const QPoint nearest(static_cast<int>(std::lround(lx)), static_cast<int>(std::lround(ly)));
        if (!InsideADisc(pictures, actual, nearest)) continue;
        const int d = Difference(zoomed.Surface().pixel(x, y), Blend(actual.Surface(), lx, ly));
        total += d;
        far += d > 150;
        ++pixels;
      }
    }
    ASSERT_GT(pixels, 0);
    EXPECT_LT(double(total) / pixels, 4.5);
    EXPECT_LT(double(far) / pixels, 0.005);
  }
}

// The count's ink, relative to its box, on a surface and in the cache without it.
QRect InkOf(const QImage& surface, const QImage& cache, const QRect& area) {
  QRect ink;
  for (int y = 0; y < cache.height(); ++y) {
    for (int x = 0; x < cache.width(); ++x) {
      if (surface.pixel(area.left() + x, area.top() + y) != cache.pixel(x, y))
        ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

// The counts are drawn at the surface's resolution, in a font of the scaled height:
// their ink as tall as at 100 % times the zoom, and finer than any enlargement.
TEST(ZoomPaintTest, SmoothZoomsDrawTheCountsInAFontOfTheScaledHeight) {
  CBoardView actual;
  actual.Resize(QSize(680, 510), MiddleGame());
  const QRect actualInk =
      InkOf(actual.Surface(), actual.LabelCache(3), actual.SurfaceCacheArea(actual.PitLabel(3)));
  ASSERT_FALSE(actualInk.isEmpty());
  for (const double zoom : {0.75, 1.5, 2.5}) {
    SCOPED_TRACE(zoom);
    CBoardView zoomed;
    zoomed.Resize(QSize(1800, 1300), MiddleGame(), 1, {zoom, {}});
    const QRect area = zoomed.SurfaceCacheArea(zoomed.PitLabel(3));
    const QRect ink = InkOf(zoomed.Surface(), zoomed.LabelCache(3), area);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.height(), actualInk.height() * zoom, 2 + zoom);
    EXPECT_NEAR(ink.width(), actualInk.width() * zoom, 3 + 2 * zoom);
    // Centred in its box, as at 100 %.
    const QRect box = zoomed.SurfaceRect(zoomed.PitLabel(3)).translated(-area.topLeft());
    EXPECT_NEAR(ink.center().x(), box.center().x(), 2 + zoom);
    EXPECT_NEAR(ink.center().y(), box.center().y(), 2 + zoom);
  }
}

// The texture lies on a grid from the board's origin, whatever the client area, and
// joins itself: outside the board a pixel is the one a tile further on.
TEST(ZoomPaintTest, TheSmoothTextureIsAnchoredAtTheOriginAndJoinsItself) {
  CBoardView wide;
  wide.Resize(QSize(1500, 1100), MiddleGame(), 1, {1.5, {}});
  CBoardView narrow;
  narrow.Resize(QSize(1301, 1031), MiddleGame(), 1, {1.5, {}});
  const QPoint wideOrigin = wide.Scale().SurfaceOrigin();
  const QPoint narrowOrigin = narrow.Scale().SurfaceOrigin();
  ASSERT_NE(wideOrigin, narrowOrigin);
  const QRect board = wide.SurfaceRect(QRect(wide.Origin() - QPoint(270, 180), kBoardSize));
  // The tile's width: the first offset to the right at which a row repeats itself.
  const int tile = static_cast<int>(std::lround(255 * wide.Scale().PixelsPerLogical()));
  int compared = 0;
  for (int y = 0; y < 1031; y += 3) {
    for (int x = 0; x + tile < 1301; x += 5) {
      const QPoint at(x, y);
      const QPoint fromOrigin = at - narrowOrigin;
      if (board.contains(wideOrigin + fromOrigin) ||
          board.contains(wideOrigin + fromOrigin + QPoint(tile, 0)))
        continue;
      if (!wide.Surface().rect().contains(wideOrigin + fromOrigin + QPoint(tile, 0))) continue;
      ASSERT_EQ(narrow.Surface().pixel(at), wide.Surface().pixel(wideOrigin + fromOrigin))
          << "pixel " << x << ", " << y << " from the origin";
      ASSERT_EQ(wide.Surface().pixel(wideOrigin + fromOrigin),
                wide.Surface().pixel(wideOrigin + fromOrigin + QPoint(tile, 0)));
      ++compared;
    }
  }
  EXPECT_GT(compared, 1000);
}

// A playback step draws into the surface and the caches the resize made: none of them
// is made anew, at a whole zoom or a smooth one.
TEST(ZoomPaintTest, PlaybackStepsDrawIntoTheSurfaceAndCachesTheResizeMade) {
  for (const double zoom : {1.5, 2.0, 0.75}) {
    SCOPED_TRACE(zoom);
    test::BoardEngine game(QSize(1300, 1000), 1, {zoom, {}});
    const uchar* surface = game.view.Surface().constBits();
    std::vector<const uchar*> caches;
    for (int pit = 0; pit < kPitCount; ++pit)
      caches.push_back(game.view.LabelCache(pit).constBits());
    game.seedsShown = true;
    game.StartMove(8);
    while (game.timerRunning) game.Tick();
    game.seedsShown = false;
    game.StartMove(2);
    while (game.timerRunning) game.Tick();
    EXPECT_EQ(game.view.Surface().constBits(), surface);
    for (int pit = 0; pit < kPitCount; ++pit)
      EXPECT_EQ(game.view.LabelCache(pit).constBits(), caches[pit]) << "cache of pit " << pit;
    // A paint and a resize to the same size and zoom keep them too.
    game.Paint();
    game.view.Resize(QSize(1300, 1000), game.ShownPosition(), 1, {zoom, {}});
    EXPECT_EQ(game.view.Surface().constBits(), surface);
  }
}

}  // namespace
}  // namespace tirsu
