#pragma once
// The window's client area: the board widget, and beside it on the right a side panel
// (the move list) while one is shown. The board takes the width the panel leaves. The
// panel's width is given before the window is made wider or narrower by it, and taken
// into account at the resize that follows, so that the board keeps its size
// throughout and is not painted at a passing one.

#include <QWidget>

namespace tirsu {

class CClientArea : public QWidget {
  Q_OBJECT

 public:
  CClientArea(QWidget* board, QWidget* panel, QWidget* parent);

  // The panel shown `width` wide, or hidden for 0; laid out at once with `now`,
  // otherwise at the next resize.
  void SetSideWidth(int width, bool now);
  int SideWidth() const { return m_nSideWidth; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();

  QWidget* m_pBoard;
  QWidget* m_pPanel;
  int m_nSideWidth = 0;
};

}  // namespace tirsu
