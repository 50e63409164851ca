#pragma once

#include <QColor>

class QWidget;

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

// Puts the dialog colours on a window's face and its texts. Windows do not pass their
// palette on to the windows they own, so each dialog or message box takes them itself.
void ApplyDialogColors(QWidget& window);

}  // namespace tirsu
