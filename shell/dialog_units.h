#pragma once

#include <QFont>
#include <QRect>

#include "res/dialogs.h"

// Dialog units: a horizontal unit is a quarter of the dialog font's average
// character width, a vertical unit an eighth of its height.
namespace tirsu {

struct DialogBaseUnits {
  int x;  // average character width, pixels
  int y;  // character height, pixels
};

// The font a layout names, Verdana where it exists, else DejaVu Sans; its size in
// points becomes a whole number of pixels for a screen of `dpi` logical dots per
// inch, as the dialog manager makes it.
QFont MakeDialogFont(const res::DialogFont& font, int dpi);

// The logical resolution of the primary screen, 96 when there is none.
int ScreenDpi();

// The average width of the Latin letters (upper and lower case) rounded to whole
// pixels, and the height of the font.
DialogBaseUnits MeasureBaseUnits(const QFont& font);

// A rectangle of dialog units in pixels: each of x, y, width and height is
// converted on its own, rounded to the nearest pixel.
QRect MapDialogRect(const QRect& units, DialogBaseUnits base);

}  // namespace tirsu
