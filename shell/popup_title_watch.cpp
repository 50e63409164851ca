/*
 * Turns mouse moves over an open popup into one callback per return from an item to the title:
 * hovering an item sets a flag, and the first move inside the title's rectangle clears it and runs
 * the callback.
 */
#include "shell/popup_title_watch.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <utility>

namespace tirsu {

PopupTitleWatch::PopupTitleWatch(QMenu* menu, QMenuBar* bar, std::function<void()> onTitle)
    : QObject(menu), m_menu(menu), m_bar(bar), m_onTitle(std::move(onTitle)) {
  menu->installEventFilter(this);
  // QMenu also reports the hover of a toolbar button that shares one of its actions.
  connect(menu, &QMenu::hovered, this, [this] {
    if (m_menu->isVisible()) m_onItem = true;
  });
}

bool PopupTitleWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_menu) return false;
  if (event->type() == QEvent::Show) {
    m_onItem = false;
  } else if (event->type() == QEvent::MouseMove && m_onItem) {
    const QPoint at =
        m_bar->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    if (m_bar->actionGeometry(m_menu->menuAction()).contains(at)) {
      m_onItem = false;
      m_menu->setActiveAction(nullptr);
      m_onTitle();
    }
  }
  // Nothing is consumed, so the menu still handles every event watched here.
  return false;
}

}  // namespace tirsu
