// The focus mark: drawn over the board in the cell of the focused pit, it covers no
// seed and no count, whatever the pit holds, and leaves every other pixel alone.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <string>
#include <vector>

#include "engine/position.h"
#include "view/board_view.h"

namespace tirsu {
namespace {

// Room for the board and a little more.
const QSize kClient(560, 380);

// The pixels of `area` where `a` and `b` differ, row by row.
std::vector<bool> Differences(const QImage& a, const QImage& b, const QRect& area) {
  std::vector<bool> differ;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x)
      differ.push_back(((a.pixel(x, y) ^ b.pixel(x, y)) & 0xFFFFFFu) != 0);
  }
  return differ;
}

bool Meet(const std::vector<bool>& a, const std::vector<bool>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] && b[i]) return true;
  }
  return false;
}

bool Any(const std::vector<bool>& a) { return Meet(a, a); }

// The pixels where `a` and `b` differ.
QRegion DifferingRegion(const QImage& a, const QImage& b) {
  QRegion region;
  const QRect all = a.rect();
  const std::vector<bool> differ = Differences(a, b, all);
  for (int y = 0; y < all.height(); ++y) {
    for (int x = 0; x < all.width(); ++x) {
      if (differ[static_cast<std::size_t>(y * all.width() + x)]) region += QRect(x, y, 1, 1);
    }
  }
  return region;
}

QImage Painted(CBoardView& view, const Position& position) {
  view.OnPaint(position);
  return view.Surface().copy();
}

QImage Marked(const CBoardView& view, const QImage& board, std::int16_t pit) {
  QImage marked = board.copy();
  QPainter dc(&marked);
  view.DrawFocusMark(dc, pit);
  return marked;
}

TEST(FocusMark, LiesInItsPitsCellAndCoversNoSeedAndNoCount) {
  CBoardView view;
  Position empty = InitialPosition();
  empty.pits.fill(0);
  view.Resize(kClient, empty);
  const QImage bare = Painted(view, empty);
  for (std::int16_t pit = 0; pit < kPitCount; ++pit) {
    SCOPED_TRACE("pit " + std::to_string(pit));
    const QImage marked = Marked(view, bare, pit);
    const QRect cell = view.PitCell(pit);
    // Nothing outside the cell, something in each of its corners.
    const QRegion region = DifferingRegion(bare, marked);
    EXPECT_TRUE((region - QRegion(cell)).isEmpty());
    for (const QPoint corner :
         {cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight()}) {
      EXPECT_TRUE(region.intersects(QRect(corner - QPoint(15, 15), QSize(31, 31))));
    }
    // Every seed the pit can hold and every count it can show lie elsewhere; a count
    // may stand out of its box, so the cell's neighbours are looked at too.
    const QRect around = cell.adjusted(-45, 0, 45, 0) & bare.rect();
    const std::vector<bool> mark = Differences(bare, marked, around);
    for (int count = 1; count <= kSeedCount; ++count) {
      Position position = empty;
      position.pits[pit] = static_cast<std::int16_t>(count);
      const std::vector<bool> drawn = Differences(bare, Painted(view, position), around);
      ASSERT_TRUE(Any(drawn));
      EXPECT_FALSE(Meet(drawn, mark)) << count << " seeds";
    }
  }
}

TEST(FocusMark, IsDrawnOverTheSurfaceNeverIntoIt) {
  CBoardView view;
  view.Resize(kClient, InitialPosition());
  const QImage before = view.Surface().copy();
  QImage presented = before.copy();
  QPainter dc(&presented);
  view.DrawFocusMark(dc, 3);
  view.DrawFocusMark(dc, -1);  // no pit: nothing
  view.DrawFocusMark(dc, kPitCount);
  dc.end();
  EXPECT_EQ(view.Surface(), before);
  const QRegion mark = DifferingRegion(before, presented);
  EXPECT_FALSE(mark.isEmpty());
  EXPECT_TRUE((mark - QRegion(view.PitCell(3))).isEmpty());
}

}  // namespace
}  // namespace tirsu
