// The board on a screen of two pixels to the logical one: the pictures are the board
// of ratio 1 enlarged, each pixel a 2 x 2 block, while the counts are drawn at the
// screen's resolution, with detail finer than a block.

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

#include "board_reference.h"
#include "board_tables.h"
#include "engine/position.h"
#include "res/colors.h"
#include "view/board_view.h"

namespace tirsu {
namespace {

using test::CellRow;
using test::FirstBlockDifference;
using test::kCellTable;

// The logical rectangle around the pixels of the count box `area` where `surface`
// differs from `cache`, the box without its count.
QRect InkBounds(const QImage& surface, const QImage& cache, const QRect& area, int ratio) {
  QRect bounds;
  for (int y = 0; y < cache.height(); ++y) {
    for (int x = 0; x < cache.width(); ++x) {
      if (surface.pixel(area.left() * ratio + x, area.top() * ratio + y) != cache.pixel(x, y))
        bounds |= QRect(x / ratio, y / ratio, 1, 1);
    }
  }
  return bounds;
}

// The 2 x 2 blocks of the count box `area` that hold more than one colour, and the
// pixels of the count colour.
struct Detail {
  int mixedBlocks = 0;
  int countColour = 0;
};

Detail DetailOf(const QImage& surface, const QRect& area) {
  Detail detail;
  const QRgb ink = res::kCountText.Argb();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb block[] = {surface.pixel(2 * x, 2 * y), surface.pixel(2 * x + 1, 2 * y),
                            surface.pixel(2 * x, 2 * y + 1), surface.pixel(2 * x + 1, 2 * y + 1)};
      bool mixed = false;
      for (const QRgb pixel : block) {
        mixed = mixed || pixel != block[0];
        detail.countColour += pixel == ink;
      }
      detail.mixedBlocks += mixed;
    }
  }
  return detail;
}

Position Wide() {
  Position position;
  position.pits = {0, 0, 0, 0, 3, 0, 19, 9, 0, 0, 0, 0};
  position.stores = {9, 8};
  return position;
}

Position FullStore() {
  Position position;
  position.stores = {0, 48};
  return position;
}

TEST(PixelRatioTest, AtRatioTwoThePicturesAreBlocksOfRatioOneAndTheCountsFiner) {
  const struct {
    const char* name;
    Position position;
    QSize client;
  } cases[] = {
      {"opening", InitialPosition(), QSize(680, 510)},
      {"wide counts, odd client", Wide(), QSize(1001, 777)},
      {"a store of 48", FullStore(), QSize(680, 510)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CBoardView logical;
    logical.Resize(c.client, c.position);
    CBoardView fine;
    fine.Resize(c.client, c.position, 2);
    const QImage& surface = fine.Surface();
    ASSERT_EQ(fine.PixelRatio(), 2);
    ASSERT_EQ(surface.size(), c.client * 2);
    EXPECT_EQ(surface.devicePixelRatio(), 2.0);
    EXPECT_EQ(fine.ClientSize(), c.client);
    EXPECT_EQ(fine.Origin(), logical.Origin());
    ASSERT_EQ(fine.LabelMargin(), logical.LabelMargin());

    std::vector<QRect> counts;
    for (const CellRow& row : kCellTable) {
      if (test::CountOf(row, c.position) != 0)
        counts.push_back(fine.CacheArea(test::LabelOf(row, fine.Origin())));
    }
    EXPECT_EQ(FirstBlockDifference(surface, logical.Surface(), 2, counts), std::nullopt);

    for (const CellRow& row : kCellTable) {
      SCOPED_TRACE(row.name);
      const auto cacheOf = [&row](const CBoardView& view) -> const QImage& {
        return row.store < 0 ? view.LabelCache(row.pit) : view.StoreLabelCache(row.store);
      };
      // The cache holds the box without its count, enlarged.
      EXPECT_EQ(FirstBlockDifference(cacheOf(fine), cacheOf(logical), 2), std::nullopt);
      if (test::CountOf(row, c.position) == 0) continue;

      // The count stands where it stands at ratio 1, to within a logical pixel each
      // way, in the count colour, with edges finer than the blocks.
      const QRect area = fine.CacheArea(test::LabelOf(row, fine.Origin()));
      const QRect ink = InkBounds(surface, cacheOf(fine), area, 2);
      const QRect logicalInk = InkBounds(logical.Surface(), cacheOf(logical), area, 1);
      ASSERT_FALSE(logicalInk.isNull());
      ASSERT_FALSE(ink.isNull());
      EXPECT_LE((ink.topLeft() - logicalInk.topLeft()).manhattanLength(), 2)
          << ink.left() << "," << ink.top() << " against " << logicalInk.left() << ","
          << logicalInk.top();
      EXPECT_LE((ink.bottomRight() - logicalInk.bottomRight()).manhattanLength(), 2)
          << ink.right() << "," << ink.bottom() << " against " << logicalInk.right() << ","
          << logicalInk.bottom();
      const Detail detail = DetailOf(surface, area);
      EXPECT_GT(detail.countColour, 4 * 20);
      EXPECT_GT(detail.mixedBlocks, 10);
    }
  }
}

// One view taken through the ratios of several screens in turn: each time it paints
// as a view made for that ratio, with the ratio rounded down to a whole number.
TEST(PixelRatioTest, AViewFollowsEveryRatioRoundedDown) {
  const struct {
    qreal screen;
    int pixels;
  } ratios[] = {{2, 2}, {1, 1}, {1.5, 1}, {3, 3}, {2.5, 2}, {0.5, 1}, {1.25, 1}};
  CBoardView view;
  for (const auto& r : ratios) {
    SCOPED_TRACE(testing::Message() << "screen ratio " << r.screen);
    view.Resize(QSize(700, 520), Wide(), r.screen);
    ASSERT_EQ(view.PixelRatio(), r.pixels);
    CBoardView fresh;
    fresh.Resize(QSize(700, 520), Wide(), r.pixels);
    EXPECT_TRUE(view.Surface() == fresh.Surface());
    EXPECT_EQ(view.Surface().devicePixelRatio(), r.pixels);
    for (int pit = 0; pit < kPitCount; ++pit)
      EXPECT_TRUE(view.LabelCache(pit) == fresh.LabelCache(pit)) << "cache of pit " << pit;
    for (int store = 0; store < 2; ++store) {
      EXPECT_TRUE(view.StoreLabelCache(store) == fresh.StoreLabelCache(store))
          << "cache of store " << store;
    }
  }
}

}  // namespace
}  // namespace tirsu
