#include "shell/boardwidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "view/board_view.h"

namespace tirsu {

CBoardWidget::CBoardWidget(const CBoardView& view, QWidget* parent)
    : QWidget(parent), m_view(view) {
  // Every pixel comes from the surface: no background to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(false);
}

void CBoardWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const QImage& surface = m_view.Surface();
  const QRect area = event->rect();
  painter.drawImage(area.topLeft(), surface, area);
  // A part of the widget the surface does not cover yet (before its first resize).
  const QRegion uncovered = QRegion(area) - QRegion(QRect(QPoint(0, 0), surface.size()));
  for (const QRect& rect : uncovered) painter.fillRect(rect, palette().color(QPalette::Window));
}

void CBoardWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit resized(event->size());
}

void CBoardWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit leftButtonPressed(event->position().toPoint());
}

// The second press of a quick double click is a press like any other.
void CBoardWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CBoardWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit leftButtonReleased(event->position().toPoint());
}

}  // namespace tirsu
