#include "shell/multiline_edit.h"

#include <QTextDocument>

namespace tirsu {

CMultiLineEdit::CMultiLineEdit(QWidget* parent) : QPlainTextEdit(parent) {
  // The text starts right at the formatting rectangle.
  document()->setDocumentMargin(0);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // The margins show the field's own background, not what lies behind it.
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void CMultiLineEdit::SetTextMargins(const QMargins& margins) { setViewportMargins(margins); }

QMargins CMultiLineEdit::TextMargins() const { return viewportMargins(); }

}  // namespace tirsu
