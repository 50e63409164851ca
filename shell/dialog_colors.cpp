#include "shell/dialog_colors.h"

namespace tirsu {
namespace {

QColor g_background = QColor::fromRgb(kDefaultDialogBackground);
QColor g_text = QColor::fromRgb(kDefaultDialogText);

}  // namespace

void SetDialogColors(const QColor& background, const QColor& text) {
  g_background = background;
  g_text = text;
}

QColor DialogBackgroundColor() { return g_background; }
QColor DialogTextColor() { return g_text; }

}  // namespace tirsu
