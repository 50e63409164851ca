#pragma once

#include <QMargins>
#include <QPlainTextEdit>

namespace tirsu {

// A multi-line text field whose text is laid out in a formatting rectangle inset
// from its client area (inside the border, beside the scroll bar) by margins. The
// margins belong to the field, not to the text: they stay put while it scrolls,
// and lines wrap at the inner right margin.
class CMultiLineEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit CMultiLineEdit(QWidget* parent = nullptr);

  void SetTextMargins(const QMargins& margins);
  QMargins TextMargins() const;
};

}  // namespace tirsu
