#pragma once

#include <memory>

#include "shell/layout_dialog.h"

namespace tirsu {

class CMultiLineEdit;

// The rules of the game: the forty catalogue lines in a scrolling, read-only field.
class CRulesDlg : public CLayoutDialog {
  Q_OBJECT

 public:
  // Inside the rules field, the text keeps this far from the sides and from the
  // top and bottom.
  static constexpr int kTextMarginX = 15;
  static constexpr int kTextMarginY = 5;

  explicit CRulesDlg(QWidget* owner = nullptr);
  ~CRulesDlg() override;

  bool DoDataExchange(bool save) override;

  // The buffer the texts are looked up and the rules text assembled in; it lives
  // as long as the dialog.
  std::unique_ptr<char[]> m_pszBuffer;
  // The rules field, attached at the first exchange.
  CMultiLineEdit* m_editRules = nullptr;
};

}  // namespace tirsu
