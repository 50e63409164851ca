#include "shell/cmdui_action.h"

#include <QAction>

namespace tirsu {

// QAction only signals a real change, so refreshing an unchanged state costs nothing.
void CActionCmdUI::Enable(bool bOn) { m_pAction->setEnabled(bOn); }

void CActionCmdUI::SetCheck(int nCheck) {
  if (!m_pAction->isCheckable()) m_pAction->setCheckable(true);
  m_pAction->setChecked(nCheck != 0);
}

}  // namespace tirsu
