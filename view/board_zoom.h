#pragma once
// The zooms the board is offered at, the zoom that fits it to an area, and the window
// size that holds it: numbers and rules only, without a window.
//
// The zoom is the number of widget pixels to one of the board's logical pixels. The
// View menu steps through kZoomSteps; fitting to the window may give any zoom from the
// smallest step up to kMaxFitZoom.

#include <QSize>

#include <array>
#include <optional>

#include "view/board_scale.h"

namespace tirsu {

// 50 % to 400 %: steps of 25 % up to 200 %, then of 50 %.
inline constexpr std::array<int, 11> kZoomSteps = {50,  75,  100, 125, 150, 175,
                                                   200, 250, 300, 350, 400};
inline constexpr int kDefaultZoomPercent = 100;
inline constexpr int kMinZoomPercent = kZoomSteps.front();
// Fitting to the window stops here, whatever the screen (a screen of 3840 x 2160 at
// ratio 1 fits the board at about 585 %).
inline constexpr double kMaxFitZoom = 8.0;

inline double ZoomOfPercent(int percent) { return percent / 100.0; }

// The step after `zoom` going up or down, none at the ends. A zoom between two steps
// (a fitted one) goes to the next step in that direction.
std::optional<int> ZoomInStep(double zoom);
std::optional<int> ZoomOutStep(double zoom);

// A zoom read from the settings, whatever was written there: a number is taken to the
// nearest step (the lower of two as near), anything else gives the default.
int ValidZoomPercent(double stored);

// The largest zoom at which the board fits into `area` (widget pixels) with a pixel
// to spare at each edge, from the smallest step to kMaxFitZoom.
double FitZoom(const QSize& area);

// The size of the whole window that shows the board at `zoom` as `frameAtActualSize`
// shows it at 100 %: the window grows or shrinks by just what the board does, the
// menu bar, the bars and the margins around the board staying as they are.
QSize FrameSizeAt(double zoom, const QSize& frameAtActualSize);

}  // namespace tirsu
