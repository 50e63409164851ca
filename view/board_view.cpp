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

}  // namespace

CBoardView::CBoardView()
    : m_countFont(MakeCountFont()),
      m_highlightBrush(QGuiApplication::palette().color(QPalette::Highlight)),
      m_textureBitmap(res::LoadBitmap(res::IDB_BOARD_TEXTURE)),
      m_seedBitmap(res::LoadBitmap(res::IDB_SEED)),
      m_seedMaskBitmap(res::LoadBitmap(res::IDB_SEED_MASK)),
      m_pitBitmap(res::LoadBitmap(res::IDB_PIT)),
      m_pitMaskBitmap(res::LoadBitmap(res::IDB_PIT_MASK)),
      m_rcCell(0, 0, kCellSize, kCellSize),
      m_rcLabel(0, 0, kLabelSize, kLabelSize) {
  MakeLabelCaches();
}

CBoardView::~CBoardView() = default;

void CBoardView::Resize(const QSize& clientSize, const Position& position, qreal devicePixelRatio) {
  // A fractional ratio would put the edges of pictures, tiles and label boxes between
  // pixels, and a cache restored there would not meet what the paint drew.
  const int ratio = std::max(1, static_cast<int>(std::floor(devicePixelRatio)));
  if (ratio != m_pixelRatio) {
    m_pixelRatio = ratio;
    m_surface = QImage();
    MakeLabelCaches();
  }
  if (clientSize != m_clientSize || m_surface.isNull()) {
    m_clientSize = clientSize;
    m_surface = MakeImage(clientSize);
  }
  OnPaint(position);
}

QImage CBoardView::MakeImage(const QSize& size) const {
  QImage image(size * m_pixelRatio, QImage::Format_RGB32);
  image.setDevicePixelRatio(m_pixelRatio);
  return image;
}

void CBoardView::MakeLabelCaches() {
  m_nLabelMargin = MeasureLabelMargin();
  // The caches are filled by the next paint; until then they hold black.
  QImage blank = MakeImage(QSize(kLabelSize + 2 * m_nLabelMargin, kLabelSize));
  blank.fill(Qt::black);
  for (QImage& cache : m_labelBitmaps) cache = blank.copy();
  for (QImage& cache : m_storeLabelBitmaps) cache = blank.copy();
}

// How far the widest count stands out of its box, left or right. Two digits of a wide
// face at this height can be wider than the box; the label caches are widened by this
// much on both sides, so that restoring a cache erases every pixel of the old count.
// The margin stops at the cell's edges. The digits stay well inside the box's height,
// so the caches are not widened vertically: the outer edge of a box is its cell's edge.
// The digits are measured as the surface's ratio draws them, to the logical pixel.
int CBoardView::MeasureLabelMargin() const {
  const int reach = (kCellSize - kLabelSize) / 2;
  QImage scratch = MakeImage(QSize(kLabelSize + 2 * reach, kLabelSize));
  scratch.fill(Qt::black);
  {
    QPainter dc(&scratch);
    dc.setFont(m_countFont);
    dc.setPen(Qt::white);
    const QRect box(reach, 0, kLabelSize, kLabelSize);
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
  left /= m_pixelRatio;
  right /= m_pixelRatio;
  const int outLeft = reach - left;
  const int outRight = right - (reach + kLabelSize - 1);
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
