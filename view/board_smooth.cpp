// The board at a scale of no whole number of surface pixels to the logical one (a
// zoom of 150 % on an ordinary screen, a board fitted to the window): the pictures
// scaled smoothly from their largest exact rendition, the counts in a font of the
// scaled height, and every transfer on whole surface pixels where the board's scale
// puts the logical positions. Each picture and box lands on the same pixels in a full
// paint and in a playback step, the caches cover every pixel a count can ink, and the
// steps that empty a pit lay the texture again under its cell first: a pixel's value
// never depends on which of the two drew it.

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "res/load_picture.h"
#include "res/resource_ids.h"
#include "view/board_view.h"
#include "view/picture_scaling.h"
#include "view/raster_ops.h"

namespace tirsu {

namespace {

using raster::Blit;
using raster::Op;

// The count font at another height: the largest pixel size whose ascent plus descent
// is `height`, looked for from the size that scales with it.
QFont CountFontOfHeight(const QFont& font, int height) {
  const auto fits = [&font](int size, int room) {
    QFont sized = font;
    sized.setPixelSize(size);
    const QFontMetrics metrics(sized);
    return metrics.ascent() + metrics.descent() <= room;
  };
  int size = std::max(1, static_cast<int>(std::lround(font.pixelSize() * height /
                                                      double(CBoardView::kCountFontHeight))));
  while (size > 1 && !fits(size, height)) --size;
  while (size < 4 * height && fits(size + 1, height)) ++size;
  QFont scaled = font;
  scaled.setPixelSize(size);
  return scaled;
}

int Scaled(int length, double scale) {
  return std::max(1, static_cast<int>(std::lround(length * scale)));
}

}  // namespace

void CBoardView::SetSmoothScale(const BoardScale& scale) {
  m_pixelRatio = 0;
  m_surface = QImage();
  const double s = scale.PixelsPerLogical();
  const QImage texture = res::LoadBitmap(res::IDB_BOARD_TEXTURE);
  const QImage seed = raster::MaskedPicture(
      res::LoadBitmap(res::IDB_SEED), res::LoadBitmap(res::IDB_SEED_MASK), qRgb(255, 255, 255));
  const QImage hollow = raster::MaskedPicture(res::LoadBitmap(res::IDB_PIT),
                                              res::LoadBitmap(res::IDB_PIT_MASK), qRgb(0, 0, 0));
  // The texture keeps a whole number of pixels, so that its tiles join; the hollow is
  // exactly a cell.
  m_smoothTexture =
      raster::Rendition(texture, s, QSize(Scaled(texture.width(), s), Scaled(texture.height(), s)),
                        raster::Edges::kWrap);
  m_smoothHollow = raster::Rendition(hollow, s, QSize(scale.CellPixels(), scale.CellPixels()),
                                     raster::Edges::kClamp);
  m_smoothSeed = raster::Rendition(
      seed, s, QSize(Scaled(seed.width(), s), Scaled(seed.height(), s)), raster::Edges::kClamp);
  m_smoothFont = CountFontOfHeight(m_countFont, Scaled(kCountFontHeight, s));
  m_nLabelMargin = MeasureLabelMargin(1);

  // The boxes as the coming paint lays them out. A pit's box lies as far from its
  // cell's corner as any other pit's; a store's, half a cell aside, may lie a pixel off
  // that and be a pixel wider or narrower: the margin is the larger of the two, and
  // every cache takes the size of its own box.
  m_ptOrigin = scale.Origin();
  m_nSmoothMargin =
      std::max(MeasureSmoothMargin(scale.ToSurface(PitLabel(0)), scale.ToSurface(PitCell(0))),
               MeasureSmoothMargin(scale.ToSurface(StoreLabel(0)), scale.ToSurface(StoreCell(0))));
  const auto blank = [this, &scale](const QRect& label) {
    const QRect box = scale.ToSurface(label);
    QImage cache(box.width() + 2 * m_nSmoothMargin, box.height(), QImage::Format_RGB32);
    cache.fill(Qt::black);
    return cache;
  };
  for (int pit = 0; pit < kPitCount; ++pit) m_labelBitmaps[pit] = blank(PitLabel(pit));
  for (int store = 0; store < 2; ++store) m_storeLabelBitmaps[store] = blank(StoreLabel(store));
}

// As MeasureLabelMargin, in surface pixels: how far the widest count, drawn in the
// scaled font in a box of the surface, stands out of the box left or right, up to the
// cell's edges.
int CBoardView::MeasureSmoothMargin(const QRect& label, const QRect& cell) const {
  const int reach =
      std::max(0, std::min(label.left() - cell.left(),
                           (cell.left() + cell.width()) - (label.left() + label.width())));
  return CountOverhang(m_smoothFont, QRect(QPoint(reach, 0), label.size()), reach, 1);
}

QRect CBoardView::SmoothCacheArea(const QRect& label) const {
  return m_scale.ToSurface(label).adjusted(-m_nSmoothMargin, 0, m_nSmoothMargin, 0);
}

// The texture's tiles on their grid from the surface origin, cut to `area`.
void CBoardView::TileArea(QPainter& dc, const QRect& area) const {
  if (area.isEmpty() || m_smoothTexture.isNull()) return;
  const QSize tile = m_smoothTexture.size();
  const QPoint origin = m_scale.SurfaceOrigin();
  const auto first = [](int from, int at, int size) {
    const int offset = from - at;
    return offset / size - (offset % size != 0 && offset < 0 ? 1 : 0);
  };
  const int lastColumn = first(area.left() + area.width() - 1, origin.x(), tile.width());
  const int lastRow = first(area.top() + area.height() - 1, origin.y(), tile.height());
  for (int row = first(area.top(), origin.y(), tile.height()); row <= lastRow; ++row) {
    for (int column = first(area.left(), origin.x(), tile.width()); column <= lastColumn;
         ++column) {
      const QRect at(origin + QPoint(column * tile.width(), row * tile.height()), tile);
      const QRect part = at & area;
      Blit(dc, part.topLeft(), m_smoothTexture, part.translated(-at.topLeft()), Op::Copy);
    }
  }
}

// The texture wherever the repaint rectangle needs it and always under the board, whose
// caches every paint refreshes.
void CBoardView::SmoothBackground(QPainter& dc, const QRect& dirty) const {
  const QRect surface(QPoint(0, 0), m_scale.SurfaceSize());
  const QRect board(m_ptOrigin - QPoint(kBoardSize.width() / 2, kBoardSize.height() / 2),
                    kBoardSize);
  TileArea(dc, dirty);
  const QRect under = m_scale.ToSurface(board) & surface;
  if (!dirty.contains(under)) TileArea(dc, under);
}

// Over a cell that held seeds and a count, the texture comes first: the smoothed disc's
// edge blends with what lies under it, which must be the bare board.
void CBoardView::SmoothHollow(QPainter& dc, bool overBareBoard) const {
  const QRect cell = m_scale.ToSurface(m_rcWork);
  if (!overBareBoard) TileArea(dc, cell);
  dc.setCompositionMode(QPainter::CompositionMode_SourceOver);
  dc.drawImage(cell.topLeft(), m_smoothHollow);
}

void CBoardView::SmoothSeed(std::int16_t seed, QPainter& dc) const {
  dc.setCompositionMode(QPainter::CompositionMode_SourceOver);
  dc.drawImage(m_scale.ToSurface(SeedSpot(seed, m_rcWork)), m_smoothSeed);
}

void CBoardView::SmoothNumber(QPainter& dc, const QString& text) const {
  dc.setCompositionMode(QPainter::CompositionMode_SourceOver);
  dc.drawText(m_scale.ToSurface(m_rcWork), kCountTextFlags, text);
}

void CBoardView::SmoothRestoreLabel(QPainter& dc, const QImage& cache) const {
  Blit(dc, SmoothCacheArea(m_rcWork).topLeft(), cache, Op::Copy);
}

}  // namespace tirsu
