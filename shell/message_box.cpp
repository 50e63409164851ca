#include "shell/message_box.h"

#include <QMessageBox>
#include <QPalette>

#include "shell/dialog_colors.h"

namespace tirsu {

void ShowWarningBox(QWidget* owner, const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, owner);
  // A window does not take its owner's palette: the box is given the dialogs' own.
  QPalette face = box.palette();
  face.setColor(QPalette::Window, DialogBackgroundColor());
  face.setColor(QPalette::WindowText, DialogTextColor());
  box.setPalette(face);
  box.exec();
}

}  // namespace tirsu
