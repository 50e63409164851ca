#pragma once
// The main window's size. It is the size of the board's zoom (shell/board_zoom.h),
// wider by the side panel while one is shown, within the screen's available area. The
// sizes are the whole window's, the window manager's frame and caption included: once
// that frame is known (the window is on screen), the window is made smaller by it.

#include <QSize>

class QMainWindow;

namespace tirsu {

class CBoardZoom;
class CClientArea;

class CFrameSize {
 public:
  CFrameSize(QMainWindow& window, const CBoardZoom& zoom);
  CFrameSize(const CFrameSize&) = delete;
  CFrameSize& operator=(const CFrameSize&) = delete;

  // The client area, whose side panel widens the window; none until it is made.
  void SetArea(CClientArea* area) { m_pArea = area; }

  // The whole window's size for the board's zoom and its smallest, wider by the side
  // panel when it is shown.
  QSize Wanted() const;
  QSize Minimum() const;

  // A new window's size: the zoom's within the screen, yet never below the zoom's size
  // at 100 %.
  void SetInitial();
  // The window manager's frame is known or has changed: the window is made smaller by
  // it, unless the user has resized the window meanwhile.
  void Fit();
  // The smallest size of the board's zoom and, when `resizeWindow` and the window is
  // neither maximised, full screen nor minimised, that zoom's size within the screen's
  // available area, the window moved to lie inside it.
  void Resize(bool resizeWindow);
  // The side panel shown `width` wide, or hidden for 0: the window grows or shrinks by
  // the difference (unless maximised or full screen), so that the board keeps its size.
  void SetSideWidth(int width);

 private:
  int SideWidth() const;
  bool IsWhole() const;  // neither maximised nor full screen

  QMainWindow& m_window;
  const CBoardZoom& m_zoom;
  CClientArea* m_pArea = nullptr;
  QSize m_szFrameMargins{0, 0};  // what the window manager's frame adds to the window
  QSize m_szFrame;               // the whole window's size it was last given
};

}  // namespace tirsu
