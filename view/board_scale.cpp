#include "view/board_scale.h"

#include <algorithm>
#include <cmath>

namespace tirsu {

namespace {

// Ratios and zooms come from the screen and the settings as floating-point numbers;
// 2 may arrive as 1.9999999999.
constexpr double kSlack = 1e-6;

bool IsWholeNumber(double value) {
  return value > 1 - kSlack && std::abs(value - std::round(value)) < kSlack;
}

int CeilOf(double value) { return static_cast<int>(std::ceil(value - kSlack)); }
int FloorOf(double value) { return static_cast<int>(std::floor(value + kSlack)); }

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0 && a < 0) ? 1 : 0); }
long long CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }

// The board reaches this many cells left and right of the origin, and up and down.
constexpr int kHalfWidthCells = kRowLength / 2;
constexpr int kHalfHeightCells = kBoardRows / 2;

// `value` moved into [low, high] when that range is not empty.
int KeptInside(int value, int low, int high) {
  return low <= high ? std::clamp(value, low, high) : value;
}

}  // namespace

BoardScale BoardScale::For(const QSize& widgetSize, double screenRatio,
                           const BoardPlacement& placement) {
  BoardScale scale;
  const double zoom = std::isfinite(placement.zoom) && placement.zoom > 0 ? placement.zoom : 1.0;
  const double ratio = std::isfinite(screenRatio) && screenRatio > 0 ? screenRatio : 1.0;
  scale.m_zoom = zoom;
  scale.m_widgetSize = widgetSize.expandedTo(QSize(0, 0));

  const double device = ratio * zoom;
  if (IsWholeNumber(device)) {
    // The screen's own pixels, each logical pixel a whole block of them.
    scale.m_nRatio = static_cast<int>(std::round(device));
    scale.m_surfacePerWidget = ratio;
  } else if (IsWholeNumber(zoom)) {
    // A whole zoom on a screen of a fractional ratio: the screen's ratio rounded down,
    // as at 100 %, and the window enlarges the rest of the way.
    const int screen = std::max(1, FloorOf(ratio));
    scale.m_nRatio = screen * static_cast<int>(std::round(zoom));
    scale.m_surfacePerWidget = screen;
  } else {
    scale.m_nRatio = 0;
    scale.m_surfacePerWidget = ratio;
  }
  scale.m_nCell =
      scale.m_nRatio > 0 ? kBoardCell * scale.m_nRatio : std::max(1, FloorOf(kBoardCell * device));

  const QSize widget = scale.m_widgetSize;
  const double q = scale.m_surfacePerWidget;
  const QRect whole(QPoint(0, 0), widget);
  const bool fitted = !placement.area.isEmpty();
  const QRect area = fitted ? placement.area : whole;
  const QPoint centre(area.left() + area.width() / 2, area.top() + area.height() / 2);

  if (scale.IsWhole()) {
    const int r = scale.m_nRatio;
    scale.m_clientSize = QSize(CeilOf(widget.width() * q / r), CeilOf(widget.height() * q / r));
    scale.m_surfaceSize = scale.m_clientSize * r;
    // Centred in the client area, the board is the one of 100 % on its logical pixels;
    // centred in an area, it stands at the logical pixel of the area's centre.
    QPoint origin(scale.m_clientSize.width() / 2, scale.m_clientSize.height() / 2);
    if (fitted) {
      origin = QPoint(FloorOf(centre.x() * q / r), FloorOf(centre.y() * q / r));
      const int halfWidth = kHalfWidthCells * kBoardCell;
      const int halfHeight = kHalfHeightCells * kBoardCell;
      origin.setX(KeptInside(origin.x(), CeilOf(area.left() * q / r) + halfWidth,
                             FloorOf((area.left() + area.width()) * q / r) - halfWidth));
      origin.setY(KeptInside(origin.y(), CeilOf(area.top() * q / r) + halfHeight,
                             FloorOf((area.top() + area.height()) * q / r) - halfHeight));
    }
    scale.m_origin = origin;
    scale.m_surfaceOrigin = origin * r;
  } else {
    scale.m_clientSize = QSize(CeilOf(widget.width() / zoom), CeilOf(widget.height() / zoom));
    scale.m_surfaceSize = QSize(CeilOf(widget.width() * q), CeilOf(widget.height() * q));
    QPoint at(FloorOf(centre.x() * q + 0.5), FloorOf(centre.y() * q + 0.5));
    if (fitted) {
      const int halfWidth = kHalfWidthCells * scale.m_nCell;
      const int halfHeight = kHalfHeightCells * scale.m_nCell;
      at.setX(KeptInside(at.x(), CeilOf(area.left() * q) + halfWidth,
                         FloorOf((area.left() + area.width()) * q) - halfWidth));
      at.setY(KeptInside(at.y(), CeilOf(area.top() * q) + halfHeight,
                         FloorOf((area.top() + area.height()) * q) - halfHeight));
    }
    scale.m_surfaceOrigin = at;
    scale.m_origin = QPoint(FloorOf(centre.x() / zoom), FloorOf(centre.y() / zoom));
  }
  return scale;
}

// (x - origin) x cell / 90, rounded half up, in whole numbers.
int BoardScale::Map(int x, int origin, int surfaceOrigin) const {
  const long long scaled = 2LL * (x - origin) * m_nCell + kBoardCell;
  return surfaceOrigin + static_cast<int>(FloorDiv(scaled, 2LL * kBoardCell));
}

QRect BoardScale::ToSurface(const QRect& logical) const {
  const int left = SurfaceX(logical.x());
  const int top = SurfaceY(logical.y());
  return QRect(left, top, SurfaceX(logical.x() + logical.width()) - left,
               SurfaceY(logical.y() + logical.height()) - top);
}

QPoint BoardScale::ToLogical(const QPoint& widget) const {
  const double perLogical = PixelsPerLogical();
  const auto logical = [&](int w, int surfaceOrigin, int origin) {
    return origin + FloorOf((w * m_surfacePerWidget - surfaceOrigin) / perLogical);
  };
  return {logical(widget.x(), m_surfaceOrigin.x(), m_origin.x()),
          logical(widget.y(), m_surfaceOrigin.y(), m_origin.y())};
}

QPoint BoardScale::ToWidget(const QPoint& logical) const {
  // The surface pixels the hit test turns into this logical pixel: from
  // ceil(offset x cell / 90) up to that of the next one.
  const auto widget = [&](int x, int origin, int surfaceOrigin) {
    const int first =
        surfaceOrigin + static_cast<int>(CeilDiv(1LL * (x - origin) * m_nCell, kBoardCell));
    const int next =
        surfaceOrigin + static_cast<int>(CeilDiv(1LL * (x + 1 - origin) * m_nCell, kBoardCell));
    const double q = m_surfacePerWidget;
    const int start = CeilOf(first / q);
    if (start * q < next) return start;
    return FloorOf(first / q);
  };
  return {widget(logical.x(), m_origin.x(), m_surfaceOrigin.x()),
          widget(logical.y(), m_origin.y(), m_surfaceOrigin.y())};
}

QRectF BoardScale::SurfaceArea(const QRectF& widget) const {
  const double q = m_surfacePerWidget;
  return {widget.x() * q, widget.y() * q, widget.width() * q, widget.height() * q};
}

}  // namespace tirsu
