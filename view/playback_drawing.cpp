// The drawing of each playback step: only what the step changed, straight into the
// window surface. After every step the surface shows what a full paint of the
// position would show, and every label cache holds its box without the count; the
// one exception is the origin of a move the computer plays, which shows the seeds in
// hand until its second lift tick.

#include <QPainter>

#include "view/board_view.h"

namespace tirsu {

void CBoardView::EmptyPit(QPainter& dc, std::int16_t pit) {
  m_rcWork = PitCell(pit);
  DrawHollow(dc, false);
  m_rcWork = PitLabel(pit);
  SaveLabel(m_surface, m_labelBitmaps[pit]);
}

void CBoardView::DrawMoveStart(std::int16_t pit, std::int16_t inHand, bool shown) {
  if (m_surface.isNull()) return;
  QPainter dc(&m_surface);
  PrepareText(dc);
  EmptyPit(dc, pit);
  if (shown) WriteNumber(dc, inHand);
}

// Phase 2 puts the lifted seeds back with their count; phase 1 leaves the hollow
// alone, which is the box the cache has held since the move started.
void CBoardView::DrawLiftTick(std::int16_t pit, std::int16_t inHand, std::int16_t phase) {
  if (m_surface.isNull()) return;
  QPainter dc(&m_surface);
  PrepareText(dc);
  m_rcWork = PitCell(pit);
  DrawHollow(dc, false);
  if (phase == 2 && inHand > 0) {
    for (int seed = 1; seed <= inHand; ++seed) DrawSeed(static_cast<std::int16_t>(seed), dc);
    m_rcWork = PitLabel(pit);
    WriteNumber(dc, inHand);
  }
}

void CBoardView::DrawSeedSown(std::int16_t pit, std::int16_t count) {
  if (m_surface.isNull()) return;
  QPainter dc(&m_surface);
  PrepareText(dc);
  m_rcWork = PitLabel(pit);
  RestoreLabel(dc, m_labelBitmaps[pit]);
  m_rcWork = PitCell(pit);
  DrawSeed(count, dc);
  m_rcWork = PitLabel(pit);
  SaveLabel(m_surface, m_labelBitmaps[pit]);
  WriteNumber(dc, count);
}

void CBoardView::DrawPitCaptured(std::int16_t pit, std::int16_t side, std::int16_t captured,
                                 std::int16_t store) {
  if (m_surface.isNull()) return;
  QPainter dc(&m_surface);
  PrepareText(dc);
  EmptyPit(dc, pit);
  m_rcWork = StoreLabel(side);
  RestoreLabel(dc, m_storeLabelBitmaps[side]);
  m_rcWork = StoreCell(side);
  for (int seed = store - captured + 1; seed <= store; ++seed)
    DrawSeed(static_cast<std::int16_t>(seed), dc);
  m_rcWork = StoreLabel(side);
  SaveLabel(m_surface, m_storeLabelBitmaps[side]);
  WriteNumber(dc, store);
}

}  // namespace tirsu
