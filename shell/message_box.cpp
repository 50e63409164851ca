#include "shell/message_box.h"

#include <QMessageBox>

#include "shell/dialog_colors.h"

namespace tirsu {

void ShowWarningBox(QWidget* owner, const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, owner);
  // Never read as markup: a file's name such as <img src=...> would load what it names.
  box.setTextFormat(Qt::PlainText);
  ApplyDialogColors(box);
  box.exec();
}

}  // namespace tirsu
