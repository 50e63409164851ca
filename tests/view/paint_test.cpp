#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <vector>

#include "board_engine.h"
#include "board_reference.h"
#include "board_tables.h"
#include "engine/position.h"
#include "view/board_view.h"

namespace tirsu {
namespace {

using test::BoardEngine;
using test::CellRow;
using test::CountAreas;
using test::FirstDifference;
using test::kCellTable;
using test::Pictures;
using test::ReferenceBoard;

// The pixels of a count box that differ from the board without the count, relative to
// the box's top-left corner.
std::vector<QPoint> Ink(const QImage& surface, const QImage& bare, const QRect& area,
                        const QPoint& box) {
  std::vector<QPoint> ink;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (surface.pixel(x, y) != bare.pixel(x, y)) ink.push_back(QPoint(x, y) - box);
    }
  }
  return ink;
}

class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pictures.Loaded()); }
  Pictures pictures;
};

TEST_F(PaintTest, TheOpeningShowsTheBoardOnTheTextureWithFourInEveryPit) {
  for (const QSize client : {QSize(680, 510), QSize(1001, 777), QSize(1920, 1080)}) {
    SCOPED_TRACE(testing::Message() << client.width() << " x " << client.height());
    CBoardView view;
    view.Resize(client, InitialPosition());
    const QImage& surface = view.Surface();
    const QImage bare = ReferenceBoard(pictures, client, InitialPosition());
    const QRect all(QPoint(0, 0), client);

    // Texture edge to edge, hollows, seeds 1 to 4 in every pit, empty stores without a
    // count: everything but the twelve count areas is exact.
    EXPECT_EQ(FirstDifference(surface, bare, all, {}, CountAreas(view, InitialPosition())),
              std::nullopt);

    std::vector<QPoint> firstCore;
    for (const CellRow& row : kCellTable) {
      SCOPED_TRACE(row.name);
      const QRect box = test::LabelOf(row, view.Origin());
      const QRect area = view.CacheArea(box);
      const QImage& cache =
          row.store < 0 ? view.LabelCache(row.pit) : view.StoreLabelCache(row.store);
      // The cache holds the box as it is without its count.
      EXPECT_EQ(FirstDifference(cache, bare, cache.rect(), area.topLeft()), std::nullopt);
      if (row.store >= 0) continue;

      // The 4, centred across its box; its fully covered pixels, which are the count
      // colour whatever lies beneath, form the same glyph in every pit.
      const std::vector<QPoint> ink = Ink(surface, bare, area, box.topLeft());
      ASSERT_FALSE(ink.empty());
      const auto [left, right] = std::minmax_element(
          ink.begin(), ink.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
      EXPECT_NEAR((left->x() + right->x()) / 2.0, 22.0, 1.5);
      std::vector<QPoint> core;
      for (const QPoint p : ink) {
        if (surface.pixel(box.topLeft() + p) == qRgb(31, 17, 0)) core.push_back(p);
      }
      EXPECT_GT(core.size(), 20u);
      if (firstCore.empty()) firstCore = core;
      EXPECT_EQ(core, firstCore);
    }
  }
}

TEST_F(PaintTest, AFullStoreShowsAllItsSeedsAndItsCountUnclipped) {
  Position full;
  full.stores = {0, 48};
  CBoardView view;
  view.Resize(QSize(680, 510), InitialPosition());
  view.OnPaint(full);
  const QImage bare = ReferenceBoard(pictures, view.Surface().size(), full);
  const QRect box = view.StoreLabel(1);
  const QRect area = view.CacheArea(box);
  EXPECT_EQ(FirstDifference(view.Surface(), bare, view.Surface().rect(), {}, {area}), std::nullopt);

  const std::vector<QPoint> ink = Ink(view.Surface(), bare, area, box.topLeft());
  ASSERT_FALSE(ink.empty());
  const auto [left, right] =
      std::minmax_element(ink.begin(), ink.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
  EXPECT_NEAR((left->x() + right->x()) / 2.0, 22.0, 1.5);
  // Drawn without clipping: where the two digits are wider than the box, they show whole.
  EXPECT_EQ(left->x() < 0 || right->x() >= 45, view.LabelMargin() > 0);
}

// A seed over the board leaves everything around its disc as it was, and a hollow
// leaves its corners as they were: the masks and pictures meet exactly.
TEST_F(PaintTest, NoWhiteCornerAroundASeedAndNoBlackCornerAroundAHollow) {
  BoardEngine game;
  const CBoardView& view = game.view;
  const QPoint origin = view.Origin();

  game.StartMove(0);  // pit 0 drawn empty: one hollow over the texture
  const QImage emptied = view.Surface();
  const QPoint cell = view.PitCell(0).topLeft();
  for (int y = 0; y < 90; ++y) {
    for (int x = 0; x < 90; ++x) {
      const QPoint at = cell + QPoint(x, y);
      const QRgb expected = test::IsBlack(pictures.pitMask.pixel(x, y))
                                ? pictures.pit.pixel(x, y)
                                : test::TextureAt(pictures, origin, at.x(), at.y());
      ASSERT_EQ(emptied.pixel(at), expected) << "hollow pixel (" << x << ", " << y << ")";
    }
  }

  game.Tick();  // seed 5 into pit 1, above its count box and over seeds 1 to 4
  const QPoint seed = view.PitCell(1).topLeft() + CBoardView::SeedSpot(5, QRect(0, 0, 90, 90));
  ASSERT_FALSE(QRect(seed, QSize(25, 25)).intersects(view.CacheArea(view.PitLabel(1))));
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      const QPoint at = seed + QPoint(x, y);
      const QRgb expected = test::IsWhite(pictures.seedMask.pixel(x, y)) ? pictures.seed.pixel(x, y)
                                                                         : emptied.pixel(at);
      ASSERT_EQ(view.Surface().pixel(at), expected) << "seed pixel (" << x << ", " << y << ")";
    }
  }
}

// A paint of a small rectangle far from the board shows only that rectangle anew, yet
// refreshes every label cache with the true pixels of its box.
TEST_F(PaintTest, APartialRepaintShowsOnlyItsRectangleAndStillRefreshesEveryCache) {
  CBoardView view;
  view.Resize(QSize(680, 510), InitialPosition());
  const QImage before = view.Surface();
  Position changed;
  changed.pits = {0, 9, 4, 12, 1, 0, 7, 2, 3, 4, 0, 1};
  changed.stores = {3, 2};

  // Another board just painted leaves its pixels where this paint composes (as a rule,
  // the memory of a buffer of the same size): none of them may reach a cache.
  CBoardView other;
  other.Resize(QSize(510, 680), InitialPosition());
  const QRect corner(3, 4, 30, 20);
  view.OnPaint(changed, corner);
  const QImage bare = ReferenceBoard(pictures, view.Surface().size(), changed);
  EXPECT_EQ(FirstDifference(view.Surface(), bare, corner), std::nullopt);
  EXPECT_EQ(FirstDifference(view.Surface(), before, view.Surface().rect(), {}, {corner}),
            std::nullopt);
  for (const CellRow& row : kCellTable) {
    SCOPED_TRACE(row.name);
    const QImage& cache =
        row.store < 0 ? view.LabelCache(row.pit) : view.StoreLabelCache(row.store);
    const QRect area = view.CacheArea(test::LabelOf(row, view.Origin()));
    EXPECT_EQ(FirstDifference(cache, bare, cache.rect(), area.topLeft()), std::nullopt);
  }

  // A rectangle across the board shows the new position there, and only there.
  const QRect across = view.PitCell(3).adjusted(-30, -120, 0, 0);
  view.OnPaint(changed, across);
  CBoardView fresh;
  fresh.Resize(QSize(680, 510), changed);
  EXPECT_EQ(FirstDifference(view.Surface(), fresh.Surface(), across), std::nullopt);
  EXPECT_EQ(FirstDifference(view.Surface(), before, view.Surface().rect(), {}, {corner, across}),
            std::nullopt);
}

}  // namespace
}  // namespace tirsu
