#pragma once
// Where the board's logical pixels land: on the pixels of the view's surface and on
// the client area's widget pixels, for a screen of a given pixel ratio and a zoom.
//
// Three spaces meet here. The board is laid out in logical pixels (cells of 90, the
// origin, every count box and seed spot: view/board_view.h), and nothing of that
// layout changes with the zoom. The client area is measured in widget pixels, as Qt
// lays out widgets. The surface holds the pixels the window presents. The zoom is the
// number of widget pixels to a logical pixel, 1 by default, so that at 100 % the two
// coincide as they always did.
//
// The surface is drawn in one of two ways:
//
// - Whole: every logical pixel is a block of Ratio() x Ratio() surface pixels, and
//   the view draws in logical pixels on images of that device pixel ratio, the
//   pictures enlarged in exact blocks. This is the case when the screen's ratio times
//   the zoom is a whole number (the surface then has the screen's own pixels), and at
//   whole zooms on a screen of a fractional ratio (the surface then has the screen's
//   ratio rounded down, times the zoom, and the window enlarges it the rest of the
//   way, as it always did at 100 %).
// - Smooth: otherwise. The surface has the screen's own pixels; a cell is
//   CellPixels() of them across, the scaled cell rounded down, so that the pits, which
//   lie at whole cells from the origin, meet on whole pixels and all look alike; every
//   other logical position (a store lies half a cell aside) is rounded to the nearest
//   surface pixel from there.
//
// Either way one rule maps a logical coordinate x to the surface: the surface origin
// plus (x - origin) x CellPixels() / 90, rounded half up, and the hit tests turn a
// widget point back through the same rule.

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

#include "engine/rules.h"

namespace tirsu {

// The board in logical pixels, centred on its origin: two rows of kRowLength cells
// with a store cell above and below them.
inline constexpr int kBoardCell = 90;
inline constexpr int kBoardRows = 4;
inline constexpr QSize kBoardSize{kRowLength * kBoardCell, kBoardRows* kBoardCell};

// How the board is laid out on the client area.
struct BoardPlacement {
  double zoom = 1.0;  // widget pixels to a logical pixel
  // The widget pixels the board is centred in, kept inside them where it fits (fitting
  // to the window); empty: the board is centred in the whole client area.
  QRect area;
};

class BoardScale {
 public:
  // The board on a client area of `widgetSize`, on a screen of `screenRatio`.
  static BoardScale For(const QSize& widgetSize, double screenRatio,
                        const BoardPlacement& placement = {});

  double Zoom() const { return m_zoom; }
  bool IsWhole() const { return m_nRatio > 0; }
  // Surface pixels to a logical pixel, each way, when whole; 0 when smooth.
  int Ratio() const { return m_nRatio; }
  // Surface pixels across one cell.
  int CellPixels() const { return m_nCell; }
  // Surface pixels to a widget pixel, each way.
  double SurfacePerWidget() const { return m_surfacePerWidget; }
  // The pixels of one logical one (CellPixels() / 90).
  double PixelsPerLogical() const { return m_nCell / double(kBoardCell); }

  QSize WidgetSize() const { return m_widgetSize; }
  // The client area in logical pixels, rounded up: the surface of a whole scale holds
  // this many logical pixels.
  QSize ClientSize() const { return m_clientSize; }
  QSize SurfaceSize() const { return m_surfaceSize; }
  // The board's origin in logical pixels and its surface pixel.
  QPoint Origin() const { return m_origin; }
  QPoint SurfaceOrigin() const { return m_surfaceOrigin; }

  // The surface pixel of a logical coordinate, and the surface pixels of a logical
  // rectangle (from the pixel of its left edge to that of its right edge).
  int SurfaceX(int x) const { return Map(x, m_origin.x(), m_surfaceOrigin.x()); }
  int SurfaceY(int y) const { return Map(y, m_origin.y(), m_surfaceOrigin.y()); }
  QPoint ToSurface(const QPoint& logical) const {
    return {SurfaceX(logical.x()), SurfaceY(logical.y())};
  }
  QRect ToSurface(const QRect& logical) const;
  // The logical pixel whose surface pixels hold the one at a widget point.
  QPoint ToLogical(const QPoint& widget) const;
  // A widget point in the middle of the surface pixels of a logical pixel.
  QPoint ToWidget(const QPoint& logical) const;
  // The surface pixels that present a widget area.
  QRectF SurfaceArea(const QRectF& widget) const;

  // Whether the two need the same pictures and label caches: the same whole ratio, or
  // the same cell size when smooth.
  bool SameRendition(const BoardScale& other) const {
    return m_nRatio == other.m_nRatio && m_nCell == other.m_nCell;
  }

 private:
  int Map(int x, int origin, int surfaceOrigin) const;

  double m_zoom = 1.0;
  int m_nRatio = 1;
  int m_nCell = kBoardCell;
  double m_surfacePerWidget = 1.0;
  QSize m_widgetSize{0, 0};
  QSize m_clientSize{0, 0};
  QSize m_surfaceSize{0, 0};
  QPoint m_origin;
  QPoint m_surfaceOrigin;
};

}  // namespace tirsu
