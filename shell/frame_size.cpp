/*
 * Sizes the main window from the board's zoom and the side panel. m_szFrame is the whole window's
 * size and m_szFrameMargins the part the window manager adds; Qt's resize excludes that part, so
 * the margins are subtracted first. SetInitial works before the margins are known, Fit takes them
 * in once the window is visible, and Resize and SetSideWidth keep m_szFrame current for later
 * calls of Fit.
 */
#include "shell/frame_size.h"

#include <QMainWindow>
#include <QScreen>

#include <algorithm>

#include "shell/board_zoom.h"
#include "shell/client_area.h"
#include "shell/mainframe.h"

namespace tirsu {

CFrameSize::CFrameSize(QMainWindow& window, const CBoardZoom& zoom)
    : m_window(window), m_zoom(zoom), m_szFrame(CMainFrame::kFrameSize) {}

QSize CFrameSize::Wanted() const { return m_zoom.FrameSize() + QSize(SideWidth(), 0); }

QSize CFrameSize::Minimum() const { return m_zoom.MinimumFrameSize() + QSize(SideWidth(), 0); }

int CFrameSize::SideWidth() const { return m_pArea != nullptr ? m_pArea->SideWidth() : 0; }

bool CFrameSize::IsWhole() const {
  return (m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
}

void CFrameSize::SetInitial() {
  m_window.setMinimumSize(Minimum());
  m_szFrame = Wanted().boundedTo(m_window.screen()->availableGeometry().size());
  // This lower bound wins over the screen: with Wanted and kFrameSize both 600 high and 560
  // available, the height goes back up to 600.
  m_szFrame = m_szFrame.expandedTo(Wanted().boundedTo(CMainFrame::kFrameSize));
  m_window.resize(m_szFrame);
}

void CFrameSize::Fit() {
  if (!m_window.isVisible()) return;
  const QSize margins = m_window.frameGeometry().size() - m_window.size();
  if (margins == m_szFrameMargins || margins.width() < 0 || margins.height() < 0) return;
  // The size last asked for, worked out before the margins are replaced; any other current size is
  // left alone. A 640 by 480 window given margins of 8 by 30 shrinks to 632 by 450.
  const QSize previous = m_szFrame - m_szFrameMargins;
  m_szFrameMargins = margins;
  m_window.setMinimumSize((Minimum() - margins).expandedTo(QSize(1, 1)));
  if (m_window.size() == previous && IsWhole()) {
    m_window.resize((m_szFrame - margins).expandedTo(QSize(1, 1)));
  }
}

void CFrameSize::Resize(bool resizeWindow) {
  m_window.setMinimumSize((Minimum() - m_szFrameMargins).expandedTo(QSize(1, 1)));
  if (!resizeWindow || !IsWhole() || m_window.isMinimized()) return;
  const QRect available = m_window.screen()->availableGeometry();
  m_szFrame =
      Wanted().boundedTo(available.size()).expandedTo(Minimum().boundedTo(available.size()));
  m_window.resize((m_szFrame - m_szFrameMargins).expandedTo(QSize(1, 1)));
  if (!m_window.isVisible()) return;
  const QPoint from = m_window.frameGeometry().topLeft();
  QPoint at = from;
  // The outer max lets the left edge win if both cannot fit. With 0 to 1000 available, a frame 600
  // wide at 500 moves to 400.
  at.setX(std::max(available.left(),
                   std::min(at.x(), available.left() + available.width() - m_szFrame.width())));
  at.setY(std::max(available.top(),
                   std::min(at.y(), available.top() + available.height() - m_szFrame.height())));
  if (at != from) m_window.move(at);
}

void CFrameSize::SetSideWidth(int width) {
  const int grow = width - SideWidth();
  if (grow == 0 || m_pArea == nullptr) return;
  // Kept in step with the resize below, so that Fit can still recognise the window's size.
  m_szFrame += QSize(grow, 0);
  // The size wanted first: a larger minimum may enlarge the window by itself.
  const QSize wanted = m_window.size() + QSize(grow, 0);
  const bool whole = IsWhole();
  // The flag is true when no resize will follow, as in the fallback at the end.
  m_pArea->SetSideWidth(width, !whole);
  m_window.setMinimumSize(m_window.minimumSize() + QSize(grow, 0));
  if (!whole) return;
  m_window.resize(wanted);
  // A size the window system has yet to grant: the panel does not wait for it.
  if (m_window.size() != wanted) m_pArea->SetSideWidth(width, true);
}

}  // namespace tirsu
