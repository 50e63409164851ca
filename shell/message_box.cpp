#include "shell/message_box.h"

#include <QMessageBox>

#include "shell/dialog_colors.h"
#include "shell/layout_dialog.h"
#include "shell/modal_loop.h"
#include "shell/text_decoding.h"

namespace tirsu {

void ShowWarningBox(QWidget* owner, const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, owner);
  // Never read as markup: a file's name such as <img src=...> would load what it names.
  box.setTextFormat(Qt::PlainText);
  ApplyDialogColors(box);
  const ModalLoop loop;
  box.exec();
}

void ShowGameMessage(QWidget* owner, const std::string& message) {
  ShowWarningBox(owner, DecodeCatalogueText(message), QString::fromLatin1(kApplicationName));
}

}  // namespace tirsu
