#include "view/board_view.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QString>

#include <algorithm>
#include <cmath>

#include "res/load_picture.h"
#include "res/resource_ids.h"
#include "view/seed_spots.h"

namespace tirsu {

namespace {

// Verdana where it exists, else DejaVu Sans; the largest pixel size whose ascent plus
// descent is the count cell height.
QFont MakeCountFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif,
                    QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferQuality));
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  int best = 1;
  for (int size = 1; size <= 4 * CBoardView::kCountFontHeight; ++size) {
    font.setPixelSize(size);
    const QFontMetrics metrics(font);
    if (metrics.ascent() + metrics.descent() > CBoardView::kCountFontHeight) break;
    best = size;
  }
  font.setPixelSize(best);
  return font;
}

// `picture` with each pixel made a block of `ratio` x `ratio`, at that device pixel
// ratio: drawn at its logical size, it is copied pixel for pixel.
QImage Enlarged(const QImage& picture, int ratio) {
  if (ratio == 1 || picture.isNull()) return picture;
  QImage enlarged =
      picture.scaled(picture.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  enlarged.setDevicePixelRatio(ratio);
  return enlarged;
}

}  // namespace

CBoardView::CBoardView()
    : m_countFont(MakeCountFont()),
      m_highlightBrush(QGuiApplication::palette().color(QPalette::Highlight)),
      m_rcCell(0, 0, kCellSize, kCellSize),
      m_rcLabel(0, 0, kLabelSize, kLabelSize) {
  SetPixelRatio(1);
}

CBoardView::~CBoardView() = default;

void CBoardView::Resize(const QSize& clientSize, const Position& position, qreal devicePixelRatio) {
  Resize(clientSize, position, devicePixelRatio, BoardPlacement{});
}

// A fractional ratio would put the edges of pictures, tiles and label boxes between
// pixels, and a cache restored there would not meet what the paint drew: at 100 % the
// surface takes the screen's ratio rounded down (BoardScale), and a scale that is no
// whole number gets pictures and caches of its own, placed on whole surface pixels.
void CBoardView::Resize(const QSize& widgetSize, const Position& position, qreal devicePixelRatio,
                        const BoardPlacement& placement) {
  const BoardScale scale = BoardScale::For(widgetSize, devicePixelRatio, placement);
  if (!scale.SameRendition(m_scale) || (scale.IsWhole() && scale.Ratio() != m_pixelRatio)) {
    if (scale.IsWhole()) {
      SetPixelRatio(scale.Ratio());
    } else {
      SetSmoothScale(scale);
    }
  }
  const bool newSurface = scale.SurfaceSize() != m_scale.SurfaceSize() || m_surface.isNull();
  m_scale = scale;
  m_clientSize = scale.ClientSize();
  if (newSurface) m_surface = MakeSurfaceImage();
  OnPaint(position);
}

QImage CBoardView::MakeImage(const QSize& size, int ratio) {
  QImage image(size * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  return image;
}

QImage CBoardView::MakeSurfaceImage() const {
  return IsSmooth() ? MakeImage(m_scale.SurfaceSize(), 1) : MakeImage(m_clientSize, m_pixelRatio);
}

// The pictures are enlarged once for the ratio, so that every transfer of the paint and
// the playback goes pixel for pixel, as fast as at ratio 1. The label caches are never
// narrower than at ratio 1, so that the boxes a playback step erases are the same at
// every ratio where the digits fit them.
void CBoardView::SetPixelRatio(int ratio) {
  m_pixelRatio = ratio;
  m_surface = QImage();
  m_textureBitmap = Enlarged(res::LoadBitmap(res::IDB_BOARD_TEXTURE), ratio);
  m_seedBitmap = Enlarged(res::LoadBitmap(res::IDB_SEED), ratio);
  m_seedMaskBitmap = Enlarged(res::LoadBitmap(res::IDB_SEED_MASK), ratio);
  m_pitBitmap = Enlarged(res::LoadBitmap(res::IDB_PIT), ratio);
  m_pitMaskBitmap = Enlarged(res::LoadBitmap(res::IDB_PIT_MASK), ratio);

  m_nLabelMargin = MeasureLabelMargin(1);
  if (m_pixelRatio != 1)
    m_nLabelMargin = std::max(m_nLabelMargin, MeasureLabelMargin(m_pixelRatio));
  // The caches are filled by the next paint; until then they hold black.
  QImage blank = MakeImage(QSize(kLabelSize + 2 * m_nLabelMargin, kLabelSize), m_pixelRatio);
  blank.fill(Qt::black);
  for (QImage& cache : m_labelBitmaps) cache = blank.copy();
  for (QImage& cache : m_storeLabelBitmaps) cache = blank.copy();
}

// How far the widest count stands out of its box, left or right. Two digits of a wide
// face at this height can be wider than the box; the label caches are widened by this
// much on both sides, so that restoring a cache erases every pixel of the old count.
// The margin stops at the cell's edges. The digits stay well inside the box's height,
// so the caches are not widened vertically: the outer edge of a box is its cell's edge.
// The digits are measured as `ratio` draws them, to the logical pixel.
int CBoardView::MeasureLabelMargin(int ratio) const {
  const int reach = (kCellSize - kLabelSize) / 2;
  return CountOverhang(m_countFont, QRect(reach, 0, kLabelSize, kLabelSize), reach, ratio);
}

int CBoardView::CountOverhang(const QFont& font, const QRect& box, int reach, int ratio) {
  QImage scratch = MakeImage(QSize(box.width() + 2 * reach, box.height()), ratio);
  scratch.fill(Qt::black);
  {
    QPainter dc(&scratch);
    dc.setFont(font);
    dc.setPen(Qt::white);
    for (int count = 1; count <= kSeedCount; ++count) {
      dc.drawText(box, kCountTextFlags, QString::number(count));
    }
  }
  int left = scratch.width();
  int right = -1;
  for (int y = 0; y < scratch.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < scratch.width(); ++x) {
      if ((line[x] & 0xffffffu) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  if (right < 0) return 0;
  left /= ratio;
  right /= ratio;
  const int outLeft = reach - left;
  const int outRight = right - (reach + box.width() - 1);
  return std::clamp(std::max(outLeft, outRight), 0, reach);
}

QRect CBoardView::PitCell(int pit) const {
  const int column = pit % kRowLength;
  const int left = RowOf(pit) == 0 ? m_ptOrigin.x() + kCellSize * (column - 3)
                                   : m_ptOrigin.x() + kCellSize * (2 - column);
  const int top = RowOf(pit) == 0 ? m_ptOrigin.y() : m_ptOrigin.y() - kCellSize;
  return m_rcCell.translated(left, top);
}

QRect CBoardView::StoreCell(int store) const {
  return m_rcCell.translated(m_ptOrigin.x() - kCellSize / 2,
                             m_ptOrigin.y() + kCellSize - 3 * kCellSize * store);
}

// The count sits in the half of the cell that faces the board's outer edge.
QRect CBoardView::PitLabel(int pit) const {
  const QRect cell = PitCell(pit);
  return m_rcLabel.translated(cell.left() + 22, cell.top() + (RowOf(pit) == 0 ? kLabelSize : 0));
}

QRect CBoardView::StoreLabel(int store) const {
  const QRect cell = StoreCell(store);
  return m_rcLabel.translated(cell.left() + 22, cell.top() + (store == 0 ? kLabelSize : 0));
}

QRect CBoardView::CacheArea(const QRect& label) const {
  return label.adjusted(-m_nLabelMargin, 0, m_nLabelMargin, 0);
}

QRect CBoardView::SurfaceCacheArea(const QRect& label) const {
  return IsSmooth() ? SmoothCacheArea(label) : m_scale.ToSurface(CacheArea(label));
}

QPoint CBoardView::SeedSpot(int seed, const QRect& cell) {
  return SeedSpotAt(kSeedSpots[seed - 1], cell);
}

QPoint CBoardView::SeedSpotAt(const SeedSpotOffset& spot, const QRect& cell) {
  // The cell's right and bottom edges are exclusive: left + width, top + height.
  const double cx = (cell.left() + (cell.left() + cell.width())) * 0.5;
  const double cy = (cell.top() + (cell.top() + cell.height())) * 0.5;
  const double x = std::trunc(cx + (25.0 * spot.sx - 13.5));
  const double y = std::trunc(cy + (25.0 * spot.sy - 13.5));
  return {static_cast<int>(x), static_cast<int>(y)};
}

std::int16_t CBoardView::HitTestPress(const QPoint& point) const {
  // Pits 0, 6, 1, 7, ... in turn; the cells do not overlap, so the order only fixes
  // which test answers first.
  for (int column = 0; column < kRowLength; ++column) {
    for (const int pit : {column, kRowLength + column}) {
      if (PitCell(pit).contains(point)) return static_cast<std::int16_t>(pit);
    }
  }
  return -1;
}

bool CBoardView::HitTestRelease(std::int16_t pit, const QPoint& point) const {
  if (pit < 0 || pit >= kPitCount) return false;
  return PitCell(pit).contains(point);
}

}  // namespace tirsu
