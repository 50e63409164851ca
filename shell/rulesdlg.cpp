#include "shell/rulesdlg.h"

#include "res/resource_ids.h"
#include "shell/multiline_edit.h"
#include "text/dialog_texts.h"

namespace tirsu {

CRulesDlg::CRulesDlg(QWidget* owner)
    : CLayoutDialog(res::IDD_RULES, owner),
      m_pszBuffer(std::make_unique<char[]>(kRulesBufferSize)) {}

CRulesDlg::~CRulesDlg() = default;

bool CRulesDlg::DoDataExchange(bool /*save*/) {
  const RulesTexts texts = LoadRulesTexts(m_pszBuffer.get());
  SetDlgItemText(res::IDC_RULES_COPYRIGHT, texts.copyright);
  SetDlgItemText(res::IDOK, texts.ok);
  SetWindowText(texts.title);
  SetDlgItemText(res::IDC_RULES_TEXT, texts.text);

  if (m_editRules == nullptr)
    m_editRules = qobject_cast<CMultiLineEdit*>(GetDlgItem(res::IDC_RULES_TEXT));
  // The margins are measured from the field's client area, so that every exchange
  // leaves them the same.
  if (m_editRules != nullptr) {
    m_editRules->SetTextMargins(QMargins(kTextMarginX, kTextMarginY, kTextMarginX, kTextMarginY));
  }
  return true;
}

}  // namespace tirsu
