#pragma once
// While a popup of the menu bar is open it has the mouse to itself, and Qt reports no
// highlight when the mouse goes from one of the popup's items back onto the popup's own
// title in the menu bar. This watch on the popup's mouse moves does: the item loses
// the highlight to the title and `onTitle` runs, as when the popup opens with its
// title highlighted. Moving about on the title reports nothing more.

#include <QObject>

#include <functional>

class QMenu;
class QMenuBar;

namespace tirsu {

class PopupTitleWatch : public QObject {
 public:
  // Watches `menu`, the popup of `bar`, and goes with it.
  PopupTitleWatch(QMenu* menu, QMenuBar* bar, std::function<void()> onTitle);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMenu* m_menu;
  QMenuBar* m_bar;
  std::function<void()> m_onTitle;
  bool m_onItem = false;  // an item has the highlight, not the title
};

}  // namespace tirsu
