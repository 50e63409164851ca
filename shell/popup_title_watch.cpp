#include "shell/popup_title_watch.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <utility>

namespace tirsu {

PopupTitleWatch::PopupTitleWatch(QMenu* menu, QMenuBar* bar, std::function<void()> onTitle)
    : QObject(menu), m_pMenu(menu), m_pBar(bar), m_onTitle(std::move(onTitle)) {
  menu->installEventFilter(this);
  // QMenu also reports the hover of a toolbar button that shares one of its actions.
  connect(menu, &QMenu::hovered, this, [this] {
    if (m_pMenu->isVisible()) m_bOnItem = true;
  });
}

bool PopupTitleWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_pMenu) return false;
  if (event->type() == QEvent::Show) {
    m_bOnItem = false;
  } else if (event->type() == QEvent::MouseMove && m_bOnItem) {
    const QPoint at =
        m_pBar->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    if (m_pBar->actionGeometry(m_pMenu->menuAction()).contains(at)) {
      m_bOnItem = false;
      m_pMenu->setActiveAction(nullptr);
      m_onTitle();
    }
  }
  return false;
}

}  // namespace tirsu
