/*
 * Keeps one process-wide pair of dialog colours and copies it into a window's palette on request.
 */
#include "shell/dialog_colors.h"

#include <QPalette>
#include <QWidget>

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

void ApplyDialogColors(QWidget& window) {
  // Starting from the window's own palette leaves the other roles, such as an edit field's Base,
  // unchanged.
  QPalette face = window.palette();
  face.setColor(QPalette::Window, g_background);
  face.setColor(QPalette::WindowText, g_text);
  window.setPalette(face);
}

}  // namespace tirsu
