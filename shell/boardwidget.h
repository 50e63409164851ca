#pragma once
// The window's client area: everything below the menu bar. It presents the board
// view's surface, passes the left button's presses and releases on, and carries the
// toolbar and the status bar, which lie over its top and bottom edges. It says when
// the surface must be made anew: the client area has a new size, or the window has
// moved to a screen of another pixel density.

#include <QPoint>
#include <QWidget>

namespace tirsu {

class CBoardView;

class CBoardWidget : public QWidget {
  Q_OBJECT

 public:
  CBoardWidget(const CBoardView& view, QWidget* parent = nullptr);

 signals:
  void leftButtonPressed(QPoint point);
  void leftButtonReleased(QPoint point);
  // The surface must be made anew for this client size at this device pixel ratio.
  void resized(QSize size, qreal devicePixelRatio);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const CBoardView& m_view;
  qreal m_devicePixelRatio = 0;  // as the last resized() gave it; 0 before the first
};

}  // namespace tirsu
