// The focus mark: where the keyboard's focus is on the board.

#include <QPainter>

#include "view/board_view.h"

namespace tirsu {

namespace {

// The corners of a cell lie outside its round hollow, and no seed spot reaches them:
// a bracket 14 pixels long and 3 wide, 2 pixels from the edges, stays on the board's
// texture (the layout tests hold it clear of every seed and count).
constexpr int kMarkInset = 2;
constexpr int kMarkArm = 14;
constexpr int kMarkWidth = 3;

}  // namespace

void CBoardView::DrawFocusMark(QPainter& dc, std::int16_t pit) const {
  if (pit < 0 || pit >= kPitCount) return;
  const QRect cell = PitCell(pit);
  const int left = cell.left() + kMarkInset;
  const int top = cell.top() + kMarkInset;
  const int right = cell.left() + kCellSize - kMarkInset;  // exclusive
  const int bottom = cell.top() + kCellSize - kMarkInset;  // exclusive
  dc.save();
  dc.setCompositionMode(QPainter::CompositionMode_SourceOver);
  dc.setRenderHint(QPainter::Antialiasing, false);
  const QColor colour = HighlightColor();
  // Laid out in the board's logical pixels, drawn where the widget shows them.
  const auto bar = [&](int x, int y, int width, int height) {
    dc.fillRect(ToWidgetArea(QRect(x, y, width, height)), colour);
  };
  for (const int x : {left, right - kMarkArm}) {
    for (const int y : {top, bottom - kMarkWidth}) bar(x, y, kMarkArm, kMarkWidth);
  }
  for (const int x : {left, right - kMarkWidth}) {
    for (const int y : {top, bottom - kMarkArm}) bar(x, y, kMarkWidth, kMarkArm);
  }
  dc.restore();
}

}  // namespace tirsu
