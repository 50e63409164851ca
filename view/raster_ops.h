#pragma once
// The three block transfers the board is drawn with, on RGB32 images: a plain copy,
// and a bitwise AND or OR of the source into the destination. A picture and its mask
// combined with AND and OR in the right order make a masked copy without any alpha.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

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

// Transfers the whole of `source` with its top-left corner at `at`.
inline void Blit(QPainter& dc, const QPoint& at, const QImage& source, Op op) {
  dc.setCompositionMode(ModeOf(op));
  dc.drawImage(at, source);
}

// Transfers the part `from` of `source` with its top-left corner at `at`.
inline void Blit(QPainter& dc, const QPoint& at, const QImage& source, const QRect& from, Op op) {
  dc.setCompositionMode(ModeOf(op));
  dc.drawImage(at, source, from);
}

}  // namespace tirsu::raster
