// The marks on pits: a ring inside the hollow, drawn before the seeds and the count so
// that it covers neither. A pit is marked, or its mark taken away, by drawing its cell
// again: the label cache puts back the box under the count (with whatever part of a
// wide count stood out of the hollow), the hollow covers the rest, and the seeds and
// the count come back over it as a full paint draws them.

#include <QPainter>
#include <QPen>

#include "res/colors.h"
#include "view/board_view.h"

namespace tirsu {

namespace {

// The ring lies inside the hollow's disc, which fills the 90-pixel cell: between 40 and
// 43 pixels from the cell's centre, well within the disc even where it is smoothed.
constexpr double kRingRadius = 41.5;
constexpr double kRingWidth = 3.0;

// The one place that says what a mark looks like: its ring, as an image of the cell,
// transparent where no ring is and wherever `count` (an image of the cell with the
// count alone, of the same size) has ink, so that the count is drawn over the hollow
// alone and looks as without the mark. `scale` is the image's pixels to a logical one
// beyond its own device pixel ratio (a smoothly zoomed board's images have none).
QImage MarkRing(const QImage& count, CBoardView::PitMark mark, double scale) {
  const res::Rgb colour =
      mark == CBoardView::PitMark::kCaptured ? res::kCapturedMark : res::kPlayedMark;
  QImage ring(count.size(), QImage::Format_ARGB32_Premultiplied);
  ring.setDevicePixelRatio(count.devicePixelRatio());
  ring.fill(Qt::transparent);
  {
    QPainter dc(&ring);
    dc.setRenderHint(QPainter::Antialiasing, true);
    dc.setPen(QPen(QColor(colour.Argb()), kRingWidth * scale));
    dc.setBrush(Qt::NoBrush);
    const QSizeF cell = QSizeF(ring.size()) / ring.devicePixelRatio();
    // The cell's centre, as the hollow's disc and the seed spots take it.
    dc.drawEllipse(QPointF(cell.width() / 2.0, cell.height() / 2.0), kRingRadius * scale,
                   kRingRadius * scale);
  }
  for (int y = 0; y < ring.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(ring.scanLine(y));
    const auto* ink = reinterpret_cast<const QRgb*>(count.constScanLine(y));
    for (int x = 0; x < ring.width(); ++x) {
      if (qAlpha(ink[x]) != 0) line[x] = 0;
    }
  }
  return ring;
}

}  // namespace

void CBoardView::DrawPitMark(std::int16_t pit, std::int16_t seeds, PitMark mark) {
  RedrawPit(pit, seeds, &mark);
}

void CBoardView::ClearPitMark(std::int16_t pit, std::int16_t seeds) {
  RedrawPit(pit, seeds, nullptr);
}

void CBoardView::RedrawPit(std::int16_t pit, std::int16_t seeds, const PitMark* mark) {
  if (m_surface.isNull() || pit < 0 || pit >= kPitCount) return;
  QPainter dc(&m_surface);
  PrepareText(dc);
  m_rcWork = PitLabel(pit);
  RestoreLabel(dc, m_labelBitmaps[pit]);
  const QRect cell = PitCell(pit);
  m_rcWork = cell;
  // Over the old hollow: a smoothly zoomed one lays the board's texture first.
  DrawHollow(dc, false);
  if (mark != nullptr) {
    // Where the count will be drawn, in an image of the cell: of the logical cell at a
    // whole scale, of the cell's surface pixels when smooth.
    const QRect pixels = SurfaceRect(cell);
    QImage count(IsSmooth() ? pixels.size() : cell.size() * m_pixelRatio,
                 QImage::Format_ARGB32_Premultiplied);
    count.setDevicePixelRatio(IsSmooth() ? 1 : m_pixelRatio);
    count.fill(Qt::transparent);
    if (seeds != 0) {
      QPainter ink(&count);
      PrepareText(ink);
      if (IsSmooth()) {
        // The count is drawn in the surface's pixels: those of the cell land here.
        ink.setWindow(pixels);
        ink.setViewport(QRect(QPoint(0, 0), pixels.size()));
        m_rcWork = PitLabel(pit);
      } else {
        m_rcWork = PitLabel(pit).translated(-cell.topLeft());
      }
      WriteNumber(ink, seeds);
    }
    const double scale = IsSmooth() ? m_scale.PixelsPerLogical() : 1.0;
    const QImage ring = MarkRing(count, *mark, scale);
    dc.setCompositionMode(QPainter::CompositionMode_SourceOver);
    dc.drawImage(IsSmooth() ? pixels.topLeft() : cell.topLeft(), ring);
    m_rcWork = cell;
  }
  for (int seed = 1; seed <= seeds; ++seed) DrawSeed(static_cast<std::int16_t>(seed), dc);
  m_rcWork = PitLabel(pit);
  if (seeds != 0) WriteNumber(dc, seeds);
}

}  // namespace tirsu
