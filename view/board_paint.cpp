// The full paint of the board and the drawing primitives it shares with the playback.

#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdio>

#include "res/colors.h"
#include "view/board_view.h"
#include "view/raster_ops.h"
#include "view/seed_spots.h"

namespace tirsu {

namespace {

using raster::Blit;
using raster::Op;

const QColor kCountColour(res::kCountText.Argb());

int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// The tiles of the grid anchored at `origin` that meet `area`, as index ranges.
struct TileSpan {
  int firstColumn, lastColumn, firstRow, lastRow;
  bool Holds(int column, int row) const {
    return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
  }
};

TileSpan TilesMeeting(const QRect& area, const QPoint& origin) {
  if (area.isEmpty()) return {1, 0, 1, 0};
  const int size = CBoardView::kTileSize;
  return {FloorDiv(area.left() - origin.x(), size), FloorDiv(area.right() - origin.x(), size),
          FloorDiv(area.top() - origin.y(), size), FloorDiv(area.bottom() - origin.y(), size)};
}

}  // namespace

void CBoardView::OnPaint(const Position& position) { PaintBoard(position, nullptr); }

void CBoardView::OnPaint(const Position& position, const QRect& repaint) {
  PaintBoard(position, &repaint);
}

// `repaint` is logical; nullptr: the whole client area.
void CBoardView::PaintBoard(const Position& position, const QRect* repaint) {
  const QRect client(QPoint(0, 0), m_clientSize);
  m_ptOrigin = m_scale.Origin();
  if (client.isEmpty() || m_surface.isNull()) return;
  // The pixels that reach the surface: logical ones when the scale is whole, the
  // surface's own when smooth.
  const QRect surface(QPoint(0, 0), m_scale.SurfaceSize());
  const QRect dirty = IsSmooth()
                          ? (repaint != nullptr ? m_scale.ToSurface(*repaint) : surface) & surface
                          : (repaint != nullptr ? *repaint : client) & client;

  // The whole board is composed off-screen, whatever the repaint rectangle, so that
  // every label cache is taken from painted pixels.
  QImage memory = MakeSurfaceImage();
  {
    QPainter dc(&memory);
    if (IsSmooth()) {
      SmoothBackground(dc, dirty);
    } else {
      TileBackground(dc, dirty);
    }
    PrepareText(dc);
    for (int side = 0; side < 2; ++side) {
      for (int column = 0; column < kRowLength; ++column) {
        const int pit = kRowLength * side + column;
        PaintCell(dc, memory, PitCell(pit), PitLabel(pit), position.pits[pit], m_labelBitmaps[pit]);
      }
      PaintCell(dc, memory, StoreCell(side), StoreLabel(side), position.stores[side],
                m_storeLabelBitmaps[side]);
    }
  }

  if (dirty.isEmpty()) return;
  QPainter window(&m_surface);
  Blit(window, dirty.topLeft(), memory, dirty, Op::Copy);
}

// One hollow with its seeds and count; the cache takes the box before the count.
void CBoardView::PaintCell(QPainter& dc, const QImage& memory, const QRect& cell,
                           const QRect& label, int count, QImage& cache) {
  m_rcWork = cell;
  DrawHollow(dc);
  for (int seed = 1; seed <= count; ++seed) DrawSeed(static_cast<std::int16_t>(seed), dc);
  m_rcWork = label;
  SaveLabel(memory, cache);
  if (count != 0) WriteNumber(dc, count);
}

// Texture tiles on a grid anchored at the origin, so that a partial repaint joins the
// rest without a seam. Besides the tiles that meet the repaint rectangle, the tiles
// under the board are always laid: the label caches are refreshed at every paint and
// must never take pixels that this paint did not draw.
void CBoardView::TileBackground(QPainter& dc, const QRect& dirty) const {
  const QRect client(QPoint(0, 0), m_clientSize);
  // The two rows of pits with a store above and below them.
  const QRect board(m_ptOrigin.x() - kRowLength / 2 * kCellSize, m_ptOrigin.y() - 2 * kCellSize,
                    kRowLength * kCellSize, 4 * kCellSize);
  const TileSpan forRepaint = TilesMeeting(dirty, m_ptOrigin);
  const TileSpan forBoard = TilesMeeting(board & client, m_ptOrigin);
  const int firstColumn = std::min(forRepaint.firstColumn, forBoard.firstColumn);
  const int lastColumn = std::max(forRepaint.lastColumn, forBoard.lastColumn);
  const int firstRow = std::min(forRepaint.firstRow, forBoard.firstRow);
  const int lastRow = std::max(forRepaint.lastRow, forBoard.lastRow);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      if (!forRepaint.Holds(column, row) && !forBoard.Holds(column, row)) continue;
      const QPoint at(m_ptOrigin.x() + kTileSize * column, m_ptOrigin.y() + kTileSize * row);
      Blit(dc, at, m_textureBitmap, Op::Copy);
    }
  }
}

void CBoardView::PrepareText(QPainter& dc) const {
  dc.setFont(IsSmooth() ? m_smoothFont : m_countFont);
  dc.setPen(kCountColour);
  dc.setBackgroundMode(Qt::TransparentMode);
}

// The hollow's mask is black on white and its picture black outside the disc: AND
// blackens the disc, OR fills it; the corners keep what lay beneath. The disc covers
// the seeds and the count of its cell, so that over a pit that held them it leaves the
// empty pit.
void CBoardView::DrawHollow(QPainter& dc, bool overBareBoard) const {
  if (IsSmooth()) {
    SmoothHollow(dc, overBareBoard);
    return;
  }
  Blit(dc, m_rcWork.topLeft(), m_pitMaskBitmap, Op::And);
  Blit(dc, m_rcWork.topLeft(), m_pitBitmap, Op::Or);
}

// The seed's mask is white on black and its picture white outside the disc: OR
// whitens the disc, AND lays the picture into it.
void CBoardView::DrawSeed(std::int16_t seed, QPainter& dc) const {
  if (seed < 1 || seed > kSeedSpotCount) return;
  if (IsSmooth()) {
    SmoothSeed(seed, dc);
    return;
  }
  const QPoint at = SeedSpot(seed, m_rcWork);
  Blit(dc, at, m_seedMaskBitmap, Op::Or);
  Blit(dc, at, m_seedBitmap, Op::And);
}

// The count, centred in its box and not clipped to it.
void CBoardView::WriteNumber(QPainter& dc, int count) {
  std::snprintf(m_szNumber.data(), m_szNumber.size(), "%d", count);
  if (IsSmooth()) {
    SmoothNumber(dc, QString::fromLatin1(m_szNumber.data()));
    return;
  }
  dc.setCompositionMode(QPainter::CompositionMode_SourceOver);
  dc.drawText(m_rcWork, kCountTextFlags, QString::fromLatin1(m_szNumber.data()));
}

// The caches are images of the surface's scale: a logical area of a whole scale, the
// surface pixels themselves when smooth.
void CBoardView::SaveLabel(const QImage& from, QImage& cache) const {
  QPainter dc(&cache);
  Blit(dc, QPoint(0, 0), from, IsSmooth() ? SmoothCacheArea(m_rcWork) : CacheArea(m_rcWork),
       Op::Copy);
}

void CBoardView::RestoreLabel(QPainter& dc, const QImage& cache) const {
  if (IsSmooth()) {
    SmoothRestoreLabel(dc, cache);
    return;
  }
  Blit(dc, CacheArea(m_rcWork).topLeft(), cache, Op::Copy);
}

}  // namespace tirsu
