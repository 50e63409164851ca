#include "shell/message_box.h"

#include <QMessageBox>

#include "shell/dialog_colors.h"

namespace tirsu {

void ShowWarningBox(QWidget* owner, const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, owner);
  ApplyDialogColors(box);
  box.exec();
}

}  // namespace tirsu
