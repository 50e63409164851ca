#pragma once

#include <QColor>

#include "res/colors.h"

// The colours of every dialog: the face, the static texts and read-only text
// fields. The application sets them once at start-up; editable fields keep the
// system's colours.
namespace tirsu {

inline constexpr QRgb kDefaultDialogBackground = res::kDialogBackground.Argb();
inline constexpr QRgb kDefaultDialogText = res::kDialogText.Argb();

// Applies to the dialogs built afterwards.
void SetDialogColors(const QColor& background, const QColor& text);

QColor DialogBackgroundColor();
QColor DialogTextColor();

}  // namespace tirsu
