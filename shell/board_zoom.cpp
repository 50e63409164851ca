/*
 * Keeps two values, the chosen percentage and whether the board is fitted to the window, and
 * derives the board's placement and the window's sizes from them at each call. A command changes
 * these values, writes them to the settings and then has the frame resize and lay out the board
 * through Apply. Fitting leaves the chosen percentage alone, so it is there to return to.
 */
#include "shell/board_zoom.h"

#include <algorithm>

#include "control/cmd_ui.h"
#include "control/settings_preferences.h"
#include "shell/boardwidget.h"
#include "shell/mainframe.h"
#include "view/board_zoom.h"

namespace tirsu {

// A missing setting counts as the default zoom, and a stored one passes through ValidZoomPercent
// too before it is kept.
CBoardZoom::CBoardZoom(CMainFrame& frame)
    : m_frame(frame),
      m_nPercent(
          ValidZoomPercent(CSettingsPreferences::ReadZoomPercent().value_or(kDefaultZoomPercent))),
      m_bFit(CSettingsPreferences::ReadFitBoard()) {}

// --- The commands --------------------------------------------------------------------------

void CBoardZoom::OnZoomIn() {
  // The step is taken from the zoom shown, not the chosen one, so from a fitted board it continues
  // from what the user sees. With no step left nothing changes, and a fit stays on.
  if (const auto step = ZoomInStep(Zoom())) ChooseZoom(*step);
}

void CBoardZoom::OnZoomOut() {
  if (const auto step = ZoomOutStep(Zoom())) ChooseZoom(*step);
}

void CBoardZoom::OnActualSize() { ChooseZoom(kDefaultZoomPercent); }

// Fitted, the board follows the window, which keeps its size; unfitted, it goes back to
// the chosen zoom, and the window to that zoom's size.
void CBoardZoom::OnFitBoard() {
  m_bFit = !m_bFit;
  CSettingsPreferences::WriteFitBoard(m_bFit);
  Apply(!m_bFit);
}

// Full screen and back to the window as it was, maximised or not.
void CBoardZoom::OnFullScreen() {
  if (m_frame.isFullScreen()) {
    if (m_bMaximisedBeforeFullScreen) {
      m_frame.showMaximized();
    } else {
      m_frame.showNormal();
    }
    return;
  }
  // Must be read before showFullScreen() changes the window's state, since the way back depends on
  // it.
  m_bMaximisedBeforeFullScreen = m_frame.isMaximized();
  m_frame.showFullScreen();
}

void CBoardZoom::OnUpdateZoomIn(CCmdUI* pCmdUI) const {
  if (pCmdUI != nullptr) pCmdUI->Enable(ZoomInStep(Zoom()).has_value());
}

void CBoardZoom::OnUpdateZoomOut(CCmdUI* pCmdUI) const {
  if (pCmdUI != nullptr) pCmdUI->Enable(ZoomOutStep(Zoom()).has_value());
}

void CBoardZoom::OnUpdateActualSize(CCmdUI* pCmdUI) const {
  if (pCmdUI != nullptr) pCmdUI->Enable(m_bFit || m_nPercent != kDefaultZoomPercent);
}

void CBoardZoom::OnUpdateFitBoard(CCmdUI* pCmdUI) const {
  if (pCmdUI != nullptr) pCmdUI->SetCheck(m_bFit ? 1 : 0);
}

void CBoardZoom::OnUpdateFullScreen(CCmdUI* pCmdUI) const {
  if (pCmdUI != nullptr) pCmdUI->SetCheck(m_frame.isFullScreen() ? 1 : 0);
}

void CBoardZoom::ChooseZoom(int percent) {
  // Worked out before the fields change. Leaving the fit counts as a change even at an equal
  // percentage: with 100 chosen and the board fitted, Actual size must still lay it out again.
  const bool changed = m_bFit || percent != m_nPercent;
  m_nPercent = percent;
  if (m_bFit) {
    m_bFit = false;
    CSettingsPreferences::WriteZoom(m_nPercent, false);
  } else {
    CSettingsPreferences::WriteZoomPercent(m_nPercent);
  }
  if (changed) Apply(true);
}

void CBoardZoom::Apply(bool resizeWindow) {
  m_frame.ResizeFrame(resizeWindow);
  m_frame.LayOutBoard();
}

// --- The board and the window -----------------------------------------------------------------

BoardPlacement CBoardZoom::Placement() const {
  if (!m_bFit) return {ZoomOfPercent(m_nPercent), {}};
  const QRect area = BoardArea();
  return {FitZoom(area.size()), area};
}

QRect CBoardZoom::BoardArea() const {
  const CBoardWidget* client = m_frame.ClientWidget();
  if (client == nullptr) return {};
  // isHidden() rather than isVisible(): a bar that is merely waiting for its window to be shown
  // still takes up its strip.
  const int top = m_frame.ToolBar().isHidden() ? 0 : m_frame.ToolBar().sizeHint().height();
  const int bottom = client->height() -
                     (m_frame.StatusBar().isHidden() ? 0 : m_frame.StatusBar().sizeHint().height());
  // With a client 600 high, a toolbar of 40 and a status bar of 20, the area starts at 40 and is
  // 540 high. A client lower than its bars gives height 0, not a negative one.
  return QRect(0, top, client->width(), std::max(0, bottom - top));
}

QSize CBoardZoom::FrameSize() const {
  if (m_bFit) return CMainFrame::kFrameSize;
  return FrameSizeAt(ZoomOfPercent(m_nPercent), CMainFrame::kFrameSize);
}

QSize CBoardZoom::MinimumFrameSize() const {
  // A chosen 150 gives the minimum for 100, a chosen 75 the one for 75.
  const int percent = m_bFit ? kMinZoomPercent : std::min(m_nPercent, kDefaultZoomPercent);
  return FrameSizeAt(ZoomOfPercent(percent), CMainFrame::kFrameSize);
}

}  // namespace tirsu
