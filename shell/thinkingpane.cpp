/*
 * Keeps an image the size of the pane and copies the exposed part of it to the screen on each
 * paint, with the sunken frame drawn on top.
 */
#include "shell/thinkingpane.h"

#include <QPainter>
#include <QResizeEvent>

namespace tirsu {

CThinkingPane::CThinkingPane(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setFixedWidth(kTextWidth + 2 * kBorder);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

QSize CThinkingPane::sizeHint() const {
  return {kTextWidth + 2 * kBorder, fontMetrics().height() + 2 * kBorder};
}

void CThinkingPane::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  if (event->size() == m_surface.size()) return;
  // Assigned in place: the indicator keeps a reference to this image during a search.
  m_surface = QImage(event->size(), QImage::Format_RGB32);
  // A new QImage has uninitialised pixels, so it is filled before it can be painted; a change of
  // size loses what was drawn.
  m_surface.fill(palette().color(QPalette::Window));
}

void CThinkingPane::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), m_surface, event->rect());
  drawFrame(&painter);
}

}  // namespace tirsu
