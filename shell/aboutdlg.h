#pragma once

#include "shell/layout_dialog.h"

namespace tirsu {

// Program information: the icon, the version lines, the copyright and the contact.
class CAboutDlg : public CLayoutDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* owner = nullptr);

  bool DoDataExchange(bool save) override;
};

}  // namespace tirsu
