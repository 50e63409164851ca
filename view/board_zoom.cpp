/*
 * Turns a zoom factor into the next percent step, a stored percent into a valid one, and sizes
 * into a zoom or back, keeping no state between calls.
 */
#include "view/board_zoom.h"

#include <algorithm>
#include <cmath>

namespace tirsu {

namespace {

// Zooms are compared in hundredths of a percent, so that a fitted 1.2500000001 counts
// as the step 125 %.
long long Hundredths(double zoom) { return std::llround(zoom * 10000); }

}  // namespace

std::optional<int> ZoomInStep(double zoom) {
  for (const int step : kZoomSteps) {
    // A fitted 1.3 is 13000, so 150 (15000) is the first step above it.
    if (step * 100LL > Hundredths(zoom)) return step;
  }
  return std::nullopt;
}

std::optional<int> ZoomOutStep(double zoom) {
  for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step) {
    if (*step * 100LL < Hundredths(zoom)) return *step;
  }
  return std::nullopt;
}

int ValidZoomPercent(double stored) {
  // NaN or an infinity would win no comparison below and leave the smallest step, 50.
  if (!std::isfinite(stored)) return kDefaultZoomPercent;
  int nearest = kZoomSteps.front();
  for (const int step : kZoomSteps) {
    if (std::abs(stored - step) < std::abs(stored - nearest)) nearest = step;
  }
  return nearest;
}

double FitZoom(const QSize& area) {
  const double across = (area.width() - 2) / double(kBoardSize.width());
  const double down = (area.height() - 2) / double(kBoardSize.height());
  // An area under 2 pixels gives a negative quotient, raised here to 0.5.
  return std::clamp(std::min(across, down), ZoomOfPercent(kMinZoomPercent), kMaxFitZoom);
}

QSize FrameSizeAt(double zoom, const QSize& frameAtActualSize) {
  const auto grown = [zoom](int frame, int board) {
    // Negative below 100 %: at 0.5 the frame loses half the board's length.
    return frame + static_cast<int>(std::lround((zoom - 1) * board));
  };
  return {grown(frameAtActualSize.width(), kBoardSize.width()),
          grown(frameAtActualSize.height(), kBoardSize.height())};
}

}  // namespace tirsu
