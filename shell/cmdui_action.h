#pragma once
// The update handlers' view of a command: CCmdUI on a QAction sets its enabled state
// and check mark; CCmdUI on a plain state records them, for the test made just
// before a command is carried out.

#include "control/cmd_ui.h"

class QAction;

namespace tirsu {

class CActionCmdUI : public CCmdUI {
 public:
  explicit CActionCmdUI(QAction* pAction) : m_pAction(pAction) {}

  void Enable(bool bOn = true) override;
  void SetCheck(int nCheck = 1) override;

 private:
  QAction* m_pAction;
};

// Starts enabled and unchecked, as a command without an update handler is.
class CStateCmdUI : public CCmdUI {
 public:
  void Enable(bool bOn = true) override { m_bEnabled = bOn; }
  void SetCheck(int nCheck = 1) override { m_nCheck = nCheck; }

  bool m_bEnabled = true;
  int m_nCheck = 0;
};

}  // namespace tirsu
