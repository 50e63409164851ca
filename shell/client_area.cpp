/*
 * Splits the window's client area between board and side panel, placing both afresh from the
 * stored width at each resize or on request.
 */
#include "shell/client_area.h"

#include <QResizeEvent>

#include <algorithm>

namespace tirsu {

CClientArea::CClientArea(QWidget* board, QWidget* panel, QWidget* parent)
    : QWidget(parent), m_pBoard(board), m_pPanel(panel) {
  m_pBoard->setParent(this);
  m_pPanel->setParent(this);
  m_pPanel->hide();
}

void CClientArea::SetSideWidth(int width, bool now) {
  m_nSideWidth = width;
  if (now) Layout();
}

void CClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

void CClientArea::Layout() {
  // A panel 300 wide in an area 200 wide is cut to 200.
  const int side = std::min(m_nSideWidth, width());
  m_pBoard->setGeometry(0, 0, width() - side, height());
  if (side > 0) m_pPanel->setGeometry(width() - side, 0, side, height());
  m_pPanel->setVisible(side > 0);
}

}  // namespace tirsu
