/*
 * Fills the controls and the caption of the About layout from one set of loaded texts.
 */
#include "shell/aboutdlg.h"

#include "res/resource_ids.h"
#include "text/dialog_texts.h"

namespace tirsu {

CAboutDlg::CAboutDlg(QWidget* owner) : CLayoutDialog(res::IDD_ABOUT, owner) {}

// Nothing here is editable, so both directions write the texts and succeed.
bool CAboutDlg::DoDataExchange(bool /*save*/) {
  const AboutTexts texts = LoadAboutTexts();
  SetDlgItemText(res::IDC_ABOUT_COPYRIGHT, texts.copyright);
  SetDlgItemText(res::IDC_ABOUT_CONTACT, texts.contact);
  SetWindowText(texts.title);
  SetDlgItemText(res::IDOK, texts.ok);
  SetDlgItemText(res::IDC_ABOUT_VERSION, texts.version);
  return true;
}

}  // namespace tirsu
