#include "shell/boardwidget.h"

#include <QFocusEvent>
#include <QKeyEvent>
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

// Sent to every widget of a window that has moved to another screen, or (from Qt 6.6)
// whose screen has changed its pixel density.
bool CBoardWidget::event(QEvent* event) {
  bool densityMayChange = event->type() == QEvent::ScreenChangeInternal;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
  densityMayChange = densityMayChange || event->type() == QEvent::DevicePixelRatioChange;
#endif
  if (densityMayChange && m_devicePixelRatio != 0 && devicePixelRatio() != m_devicePixelRatio) {
    m_devicePixelRatio = devicePixelRatio();
    emit resized(size(), m_devicePixelRatio);
  }
  return QWidget::event(event);
}

// The surface holds as many pixels to the widget's one as the screen, or fewer at a
// fractional ratio and a whole zoom: the painter enlarges it the rest of the way,
// without smoothing.
void CBoardWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const QImage& surface = m_view.Surface();
  const QRect area = event->rect() & QRect(QPoint(0, 0), m_view.WidgetSize());
  if (!surface.isNull() && !area.isEmpty())
    painter.drawImage(QRectF(area), surface, m_view.SurfaceArea(area));
  // A part of the widget the surface does not cover yet (before its first resize).
  const QRegion uncovered = QRegion(event->rect()) - QRegion(area);
  for (const QRect& rect : uncovered) painter.fillRect(rect, palette().color(QPalette::Window));
  if (IsFocusMarkShown()) m_view.DrawFocusMark(painter, m_nFocusPit);
}

void CBoardWidget::SetFocusPit(std::int16_t pit) {
  if (pit == m_nFocusPit) return;
  m_nFocusPit = pit;
  if (m_bFocusKeyUsed) update();
}

bool CBoardWidget::IsFocusMarkShown() const {
  return m_bFocusKeyUsed && m_nFocusPit >= 0 && hasFocus();
}

void CBoardWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_devicePixelRatio = devicePixelRatio();
  emit resized(event->size(), m_devicePixelRatio);
}

void CBoardWidget::mousePressEvent(QMouseEvent* event) {
  // The mouse is back: the board looks as it does without a keyboard.
  if (m_bFocusKeyUsed) {
    m_bFocusKeyUsed = false;
    update();
  }
  if (event->button() == Qt::LeftButton) emit leftButtonPressed(event->position().toPoint());
}

// The second press of a quick double click is a press like any other.
void CBoardWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CBoardWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit leftButtonReleased(event->position().toPoint());
}

// The arrows and Enter of the keypad count as well; with a modifier a key is left to
// the shortcuts and the window.
void CBoardWidget::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool focusKey = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home ||
                        key == Qt::Key_End || key == Qt::Key_Return || key == Qt::Key_Enter;
  if (!focusKey || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  if (!m_bFocusKeyUsed) {
    m_bFocusKeyUsed = true;
    update();
  }
  emit focusKeyPressed(key);
}

void CBoardWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (m_bFocusKeyUsed) update();
  emit keyboardFocusChanged(true);
}

void CBoardWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (m_bFocusKeyUsed) update();
  emit keyboardFocusChanged(false);
}

}  // namespace tirsu
