// The marks on pits, against a full paint of the same board: a ring of the mark's
// colour near the rim of the pit's hollow that covers no seed and no count, whatever
// the pit holds, changes nothing outside the pit's cell nor any label cache, and goes
// without a trace. At two pixels to the logical one as at one.

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <cmath>
#include <string>

#include "engine/position.h"
#include "res/colors.h"
#include "view/board_scale.h"
#include "view/board_view.h"

namespace tirsu {
namespace {

constexpr QSize kClient(544, 364);  // the board and a little room
using Mark = CBoardView::PitMark;

// The distance of pixel (x, y) of a surface at `ratio`, taken at its centre in logical
// pixels, from the centre of `cell`.
double DistanceFromCentre(int x, int y, int ratio, const QRect& cell) {
  const double px = (x + 0.5) / ratio - (cell.left() + cell.width() / 2.0);
  const double py = (y + 0.5) / ratio - (cell.top() + cell.height() / 2.0);
  return std::hypot(px, py);
}

// `surface` with `cell` (logical) blacked out.
QImage WithoutCell(const QImage& surface, const QRect& cell) {
  QImage image = surface.copy();
  const int ratio = static_cast<int>(image.devicePixelRatio());
  for (int y = cell.top() * ratio; y < (cell.bottom() + 1) * ratio; ++y) {
    for (int x = cell.left() * ratio; x < (cell.right() + 1) * ratio; ++x) image.setPixel(x, y, 0);
  }
  return image;
}

bool SameCaches(const CBoardView& a, const CBoardView& b) {
  for (int pit = 0; pit < kPitCount; ++pit) {
    if (a.LabelCache(pit) != b.LabelCache(pit)) return false;
  }
  return a.StoreLabelCache(0) == b.StoreLabelCache(0) &&
         a.StoreLabelCache(1) == b.StoreLabelCache(1);
}

// The same board three times: as a full paint draws it, with one pit's hollow bare
// (where a seed or the count is, the two differ), and with that pit marked.
struct Boards {
  CBoardView fresh;
  CBoardView empty;
  CBoardView marked;

  std::array<CBoardView*, 3> All() { return {&fresh, &empty, &marked}; }

  void PaintMarked(std::int16_t pit, int seeds, Mark mark) {
    Position position = InitialPosition();
    position.pits[pit] = static_cast<std::int16_t>(seeds);
    Position bare = position;
    bare.pits[pit] = 0;
    fresh.OnPaint(position);
    empty.OnPaint(bare);
    marked.OnPaint(position);
    marked.DrawPitMark(pit, static_cast<std::int16_t>(seeds), mark);
  }
};

TEST(PitMarks, ARingThatCoversNoSeedNorCountAndGoesWithoutATrace) {
  for (const int ratio : {1, 2}) {
    Boards boards;
    CBoardView& fresh = boards.fresh;
    CBoardView& empty = boards.empty;
    CBoardView& marked = boards.marked;
    for (CBoardView* view : boards.All()) view->Resize(kClient, InitialPosition(), ratio);
    for (const int pit : {2, 9}) {
      for (const int seeds : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 20, 27, 34, 41, 48}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio) + ", pit " + std::to_string(pit) + ", " +
                     std::to_string(seeds) + " seeds");
        const Mark mark = pit == 2 ? Mark::kPlayed : Mark::kCaptured;
        boards.PaintMarked(static_cast<std::int16_t>(pit), seeds, mark);

        const QRect cell = fresh.PitCell(pit);
        const QRgb colour = (mark == Mark::kPlayed ? res::kPlayedMark : res::kCapturedMark).Argb();
        const QImage& before = fresh.Surface();
        const QImage& after = marked.Surface();
        EXPECT_EQ(WithoutCell(after, cell), WithoutCell(before, cell))
            << "the mark reaches out of the pit's cell";
        int changed = 0;
        int inColour = 0;
        bool covering = false;
        bool offRing = false;
        const QRect pixels(cell.topLeft() * ratio, cell.size() * ratio);
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
          for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (after.pixel(x, y) == before.pixel(x, y)) continue;
            ++changed;
            inColour += after.pixel(x, y) == colour;
            // A seed or the count is where the full paint differs from the bare hollow.
            covering = covering || before.pixel(x, y) != empty.Surface().pixel(x, y);
            const double distance = DistanceFromCentre(x, y, ratio, cell);
            offRing = offRing || distance < 39.0 || distance > 44.0;
          }
        }
        EXPECT_FALSE(covering) << "the mark covers a seed or the count";
        EXPECT_FALSE(offRing) << "the mark is not a ring near the rim";
        // The ring shows where the seeds leave it room: all round a bare hollow.
        EXPECT_GT(inColour, seeds == 0 ? 400 * ratio : 60 * ratio) << changed << " changed";
        EXPECT_TRUE(SameCaches(marked, fresh));

        // Drawn again, or changed to the other kind and back, it is the same mark.
        const QImage once = after.copy();
        marked.DrawPitMark(static_cast<std::int16_t>(pit), static_cast<std::int16_t>(seeds),
                           mark == Mark::kPlayed ? Mark::kCaptured : Mark::kPlayed);
        marked.DrawPitMark(static_cast<std::int16_t>(pit), static_cast<std::int16_t>(seeds), mark);
        EXPECT_EQ(marked.Surface(), once);

        marked.ClearPitMark(static_cast<std::int16_t>(pit), static_cast<std::int16_t>(seeds));
        EXPECT_EQ(marked.Surface(), before) << "the mark left a trace";
        EXPECT_TRUE(SameCaches(marked, fresh));
      }
    }
  }
}

// Whether a seed or the count covers pixel (x, y) and all pixels within `rim` of it on
// `board`, which `bare` shows with the pit's hollow empty. On a smoothly scaled board the
// rim of a seed, a logical pixel wide, blends the seed with what lies under it, a mark
// included.
bool Inked(const QImage& board, const QImage& bare, int x, int y, int rim) {
  for (int dy = -rim; dy <= rim; ++dy) {
    for (int dx = -rim; dx <= rim; ++dx) {
      const QPoint at(x + dx, y + dy);
      if (board.rect().contains(at) && board.pixel(at) == bare.pixel(at)) return false;
    }
  }
  return true;
}

// On a board zoomed smoothly the mark is drawn in the cell's own pixels as well: the
// ring inside the cell, under the seeds and the count (only their blended rims take its
// colour), and gone without a trace.
TEST(PitMarks, ASmoothZoomMarksTheCellAsDrawn) {
  for (const double zoom : {1.5, 2.5}) {
    const QSize client(static_cast<int>(kClient.width() * zoom),
                       static_cast<int>(kClient.height() * zoom));
    BoardPlacement placement;
    placement.zoom = zoom;
    Boards boards;
    const CBoardView& fresh = boards.fresh;
    const CBoardView& empty = boards.empty;
    CBoardView& marked = boards.marked;
    for (CBoardView* view : boards.All()) view->Resize(client, InitialPosition(), 1, placement);
    ASSERT_EQ(fresh.PixelRatio(), 0) << "a smooth zoom";
    const int rim = static_cast<int>(std::ceil(zoom));
    for (const int seeds : {0, 3, 12, 30}) {
      SCOPED_TRACE("zoom " + std::to_string(zoom) + ", " + std::to_string(seeds) + " seeds");
      const std::int16_t pit = 4;
      boards.PaintMarked(pit, seeds, Mark::kCaptured);
      const QRect pixels = fresh.SurfaceRect(fresh.PitCell(pit));
      const QImage& before = fresh.Surface();
      const QImage& after = marked.Surface();
      int changed = 0;
      bool outside = false;
      bool covering = false;
      for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
          if (after.pixel(x, y) == before.pixel(x, y)) continue;
          ++changed;
          outside = outside || !pixels.contains(x, y);
          covering = covering || Inked(before, empty.Surface(), x, y, rim);
        }
      }
      EXPECT_FALSE(outside) << "the mark reaches out of the pit's cell";
      EXPECT_FALSE(covering) << "the mark covers a seed or the count";
      EXPECT_GT(changed, static_cast<int>(60 * zoom * zoom));
      marked.ClearPitMark(pit, static_cast<std::int16_t>(seeds));
      EXPECT_EQ(marked.Surface(), before) << "the mark left a trace";
    }
  }
}

// A playback step after a mark has gone draws as on a board never marked.
TEST(PitMarks, PlaybackGoesOnAfterAMarkHasGone) {
  const Position position = InitialPosition();
  CBoardView marked;
  marked.Resize(kClient, position);
  for (int pit = 0; pit < kPitCount; ++pit)
    marked.DrawPitMark(static_cast<std::int16_t>(pit), 4,
                       pit < 6 ? Mark::kPlayed : Mark::kCaptured);
  for (int pit = 0; pit < kPitCount; ++pit) marked.ClearPitMark(static_cast<std::int16_t>(pit), 4);
  CBoardView plain;
  plain.Resize(kClient, position);
  for (CBoardView* view : {&marked, &plain}) {
    view->DrawMoveStart(2, 4, false);
    for (std::int16_t pit = 3; pit <= 6; ++pit) view->DrawSeedSown(pit, 5);
  }
  EXPECT_EQ(marked.Surface(), plain.Surface());
  EXPECT_TRUE(SameCaches(marked, plain));
}

}  // namespace
}  // namespace tirsu
