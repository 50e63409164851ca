// Six progress blocks in the second pane of the status bar while the computer thinks,
// one per root pit examined, wiped when the search is done.

#include <QPainter>

#include "view/board_view.h"

namespace tirsu {

namespace {

void Fill(QImage& surface, const QRect& area, const QColor& colour) {
  if (area.isEmpty() || !colour.isValid()) return;
  QPainter dc(&surface);
  dc.setCompositionMode(QPainter::CompositionMode_Source);
  dc.fillRect(area, colour);
}

}  // namespace

void CBoardView::BeginThinking(QImage& statusSurface, const QRect& paneRect) {
  m_pStatusSurface = &statusSurface;
  m_rcPane = paneRect.adjusted(2, 2, -2, -2);
  // The wipe uses the bar's own colour near its corner, whatever the pane shows.
  m_crPane = statusSurface.valid(1, 1) ? QColor(statusSurface.pixel(1, 1)) : QColor();
  // A block for each root pit the search settles.
  m_nStep = static_cast<std::int16_t>(m_rcPane.width() / kRowLength);
  m_rcBlock = QRect(m_rcPane.left(), m_rcPane.top(), m_nStep - 2, m_rcPane.height());
}

void CBoardView::DrawThinkingStep() {
  if (m_pStatusSurface == nullptr) return;
  Fill(*m_pStatusSurface, m_rcBlock, m_highlightBrush.color());
  m_rcBlock.translate(m_nStep, 0);
}

void CBoardView::EndThinking() {
  if (m_pStatusSurface == nullptr) return;
  Fill(*m_pStatusSurface, m_rcPane, m_crPane);
  m_pStatusSurface = nullptr;
}

}  // namespace tirsu
