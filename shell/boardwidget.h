#pragma once
// The window's client area: everything below the menu bar. It presents the board
// view's surface, passes the left button's presses and releases on, and carries the
// toolbar and the status bar, which lie over its top and bottom edges. It says when
// the surface must be made anew: the client area has a new size, or the window has
// moved to a screen of another pixel density.
//
// It takes the keyboard's focus: the focus keys (Left, Right, Home, End, Enter and
// Return) are passed on, and once one of them has been used since the last press of
// a mouse button, the pit the focus is on carries the focus mark while the board has
// the focus. Until then the board looks exactly as without a keyboard.

#include <QPoint>
#include <QWidget>

#include <cstdint>

namespace tirsu {

class CBoardView;
class IBoardAccess;

class CBoardWidget : public QWidget {
  Q_OBJECT

 public:
  CBoardWidget(const CBoardView& view, QWidget* parent = nullptr);

  const CBoardView& View() const { return m_view; }
  // What the board's accessible objects read and do; none until the window sets it.
  void SetAccess(IBoardAccess* access) { m_pAccess = access; }
  IBoardAccess* Access() const { return m_pAccess; }

  // The pit the keyboard's focus is on, -1 for none.
  void SetFocusPit(std::int16_t pit);
  std::int16_t FocusPit() const { return m_nFocusPit; }
  // Whether the focus mark is drawn now.
  bool IsFocusMarkShown() const;

 signals:
  void leftButtonPressed(QPoint point);
  void leftButtonReleased(QPoint point);
  // A focus key pressed on the board, without Shift, Ctrl or Alt: Qt::Key_Left,
  // Key_Right, Key_Home, Key_End, Key_Return or Key_Enter.
  void focusKeyPressed(int key);
  // The board took the keyboard's focus, or lost it.
  void keyboardFocusChanged(bool hasFocus);
  // The surface must be made anew for this client size at this device pixel ratio.
  void resized(QSize size, qreal devicePixelRatio);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  const CBoardView& m_view;
  IBoardAccess* m_pAccess = nullptr;
  std::int16_t m_nFocusPit = -1;
  bool m_bFocusKeyUsed = false;  // since the last press of a mouse button
  qreal m_devicePixelRatio = 0;  // as the last resized() gave it; 0 before the first
};

}  // namespace tirsu
