#pragma once

#include <QColor>

// The colours of every dialog: the face, the static texts and read-only text
// fields. The application sets them once at start-up; editable fields keep the
// system's colours.
namespace tirsu {

inline constexpr QRgb kDefaultDialogBackground = 0xFFC09800;  // RGB(192,152,0)
inline constexpr QRgb kDefaultDialogText = 0xFF1F1100;        // RGB(31,17,0)

// Applies to the dialogs built afterwards.
void SetDialogColors(const QColor& background, const QColor& text);

QColor DialogBackgroundColor();
QColor DialogTextColor();

}  // namespace tirsu
