#pragma once
// The board's zoom as the window offers it: View > Zoom in (Ctrl++, Ctrl+=), Zoom out
// (Ctrl+-), Actual size (Ctrl+0), Fit board to window and Full screen (F11), with their
// states; the zoom and the fit kept in the settings; and what the window makes of them:
// the board's placement on the client area and the window's size.
//
// The zoom steps through kZoomSteps (view/board_zoom.h). Fitting to the window, the
// board takes the largest zoom at which it fits between the toolbar and the status bar
// (the strip of a hidden bar counting as room), centred there, and follows every
// resize; zooming in or out from there leaves the fit for the next step, and the fit
// turned off gives back the zoom chosen before.
//
// The window's size for a zoom, the whole window with its frame: the size at 100 %
// (CMainFrame::kFrameSize) grown or shrunk by just what the board grows or shrinks
// (FrameSizeAt), the menu bar, the bars and the margins around the board staying as
// they are, and no larger than the screen's available area. A changed zoom gives the
// window that size, unless it is maximised, full screen or minimised. Its smallest size
// is kFrameSize at 100 % and above, the size of the zoom below 100 %, and the size of
// 50 % while the board is fitted to the window.

#include <QRect>
#include <QSize>

#include "view/board_scale.h"

namespace tirsu {

class CCmdUI;
class CMainFrame;

class CBoardZoom {
 public:
  // Reads the zoom and the fit from the user's settings.
  explicit CBoardZoom(CMainFrame& frame);
  CBoardZoom(const CBoardZoom&) = delete;
  CBoardZoom& operator=(const CBoardZoom&) = delete;

  // The commands; each one that changes the zoom keeps it in the settings.
  void OnZoomIn();
  void OnZoomOut();
  void OnActualSize();
  void OnFitBoard();
  void OnFullScreen();
  // Enabled while there is a step that way; Actual size while it would change the
  // board; the fit's and the full screen's check marks.
  void OnUpdateZoomIn(CCmdUI* pCmdUI) const;
  void OnUpdateZoomOut(CCmdUI* pCmdUI) const;
  void OnUpdateActualSize(CCmdUI* pCmdUI) const;
  void OnUpdateFitBoard(CCmdUI* pCmdUI) const;
  void OnUpdateFullScreen(CCmdUI* pCmdUI) const;

  // The chosen zoom in percent (the one the fit gives back), whether the board is
  // fitted to the window, and the zoom it is shown at.
  int ChosenPercent() const { return m_nPercent; }
  bool IsFitting() const { return m_bFit; }
  double Zoom() const { return Placement().zoom; }
  // The board's placement on the client area as it is now.
  BoardPlacement Placement() const;
  // The client area between the toolbar and the status bar, those shown.
  QRect BoardArea() const;

  // The whole window's size for the chosen zoom (kFrameSize while fitting), before the
  // screen's limit, and its smallest size.
  QSize FrameSize() const;
  QSize MinimumFrameSize() const;

 private:
  // A new chosen zoom: the fit left, the settings written, the board and the window
  // fitted to it.
  void ChooseZoom(int percent);
  void Apply(bool resizeWindow);

  CMainFrame& m_frame;
  int m_nPercent;
  bool m_bFit;
  bool m_bMaximisedBeforeFullScreen = false;
};

}  // namespace tirsu
