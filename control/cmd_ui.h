#pragma once
// What an update handler may set on a command: whether it can be carried out and
// whether its menu item carries a check mark (a toolbar button is drawn pressed).
// The window implements it on its actions.

namespace tirsu {

class CCmdUI {
 public:
  virtual ~CCmdUI() = default;
  virtual void Enable(bool bOn = true) = 0;
  virtual void SetCheck(int nCheck = 1) = 0;  // 0 unchecked, 1 checked
};

}  // namespace tirsu
