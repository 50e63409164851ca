#pragma once
// The three block transfers the board is drawn with, on RGB32 images: a plain copy,
// and a bitwise AND or OR of the source into the destination. A picture and its mask
// combined with AND and OR in the right order make a masked copy without any alpha.
//
// Positions and rectangles are logical pixels. On an image of a device pixel ratio
// above 1, a painter places them at that many pixels to the logical one, and a source
// of the same ratio is transferred pixel for pixel.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRectF>

namespace tirsu::raster {

enum class Op { Copy, And, Or };

inline QPainter::CompositionMode ModeOf(Op op) {
  switch (op) {
    case Op::And:
      return QPainter::RasterOp_SourceAndDestination;
    case Op::Or:
      return QPainter::RasterOp_SourceOrDestination;
    case Op::Copy:
      break;
  }
  return QPainter::CompositionMode_Source;
}

// The pixels of `image` that hold the logical rectangle `area`.
inline QRectF PixelsOf(const QImage& image, const QRect& area) {
  const qreal ratio = image.devicePixelRatio();
  return {area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio};
}

// Transfers the whole of `source` with its top-left corner at `at`.
inline void Blit(QPainter& dc, const QPoint& at, const QImage& source, Op op) {
  dc.setCompositionMode(ModeOf(op));
  dc.drawImage(at, source);
}

// Transfers the part `from` of `source` with its top-left corner at `at`.
inline void Blit(QPainter& dc, const QPoint& at, const QImage& source, const QRect& from, Op op) {
  dc.setCompositionMode(ModeOf(op));
  dc.drawImage(QPointF(at), source, PixelsOf(source, from));
}

}  // namespace tirsu::raster
