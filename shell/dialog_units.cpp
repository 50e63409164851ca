/*
 * Turns layouts in dialog units into pixels: the screen's resolution sizes the font, the font's
 * measured letters give the base units, and these scale each rectangle. The base units must
 * therefore come from the font the dialog really shows.
 */
#include "shell/dialog_units.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <cmath>

namespace tirsu {

QFont MakeDialogFont(const res::DialogFont& font, int dpi) {
  QFont f;
  f.setFamilies({QString::fromLatin1(font.face.data(), static_cast<qsizetype>(font.face.size())),
                 QStringLiteral("DejaVu Sans")});
  // At 96 dots per inch, 9 points give 9 * 96 / 72 = 12 pixels.
  f.setPixelSize(res::MulDivRounded(font.pointSize, dpi, 72));
  // Both scales run from 100 (thin) to 900 (black); 0 asks for the normal weight.
  if (font.weight > 0) f.setWeight(static_cast<QFont::Weight>(font.weight));
  f.setItalic(font.italic);
  return f;
}

int ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 96;
  return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
}

DialogBaseUnits MeasureBaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Dividing the 52 letters' width by 26 gives twice the average; adding 1 before halving rounds
  // it. A width of 400 gives 15, then 16 / 2 = 8.
  return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect MapDialogRect(const QRect& units, DialogBaseUnits base) {
  return QRect(res::DialogUnitsToPixelsX(units.x(), base.x),
               res::DialogUnitsToPixelsY(units.y(), base.y),
               res::DialogUnitsToPixelsX(units.width(), base.x),
               res::DialogUnitsToPixelsY(units.height(), base.y));
}

}  // namespace tirsu
