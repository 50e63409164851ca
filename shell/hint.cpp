#include "shell/hint.h"

#include <QTimerEvent>

#include <cassert>

#include "control/game.h"
#include "shell/boardwidget.h"
#include "shell/computer_search.h"
#include "shell/mainframe.h"

namespace tirsu {

CHint::CHint(CMainFrame& frame) : QObject(&frame), m_frame(frame) {}

bool CHint::IsSearching() const { return m_frame.Search().IsHintRunning(); }

bool CHint::CanGiveHint() const {
  return m_frame.GetGame().CanGiveHint() && !m_frame.Search().IsRunning();
}

void CHint::OnUpdateHint(CCmdUI* pCmdUI) const {
  if (pCmdUI != nullptr) pCmdUI->Enable(CanGiveHint());
}

// The hint leaves the game's last score to the computer's searches, whose texts it
// chooses.
void CHint::OnHint() {
  if (!CanGiveHint() || m_frame.IsClosing()) return;
  StopBlink();
  const Game& game = m_frame.GetGame();
  m_frame.Search().Start(CComputerSearch::Purpose::kHint, game.ShownPosition(), 0, game.Depth());
}

void CHint::OnFound(const SearchResult& result) {
  // Whatever could have changed the position abandoned the hint first.
  const Game& game = m_frame.GetGame();
  const bool found =
      result.pit >= 0 && result.pit < kRowLength && game.ShownPosition().pits[result.pit] != 0;
  assert(found && "the hint was asked with a seed on the Player's row");
  if (found) {
    m_frame.GetGame().ShowHint(result.pit);
    StartBlink(result.pit);
  }
  m_frame.UpdateCommandUI();
}

void CHint::Abandon() {
  if (IsSearching()) m_frame.Search().Cancel();
  StopBlink();
}

std::int16_t CHint::PitShownEmpty() const {
  return IsBlinking() && m_nBlinkStep % 2 == 0 ? m_nBlinkPit : std::int16_t{-1};
}

void CHint::Redraw() {
  if (IsBlinking()) DrawBlinkStep();
}

void CHint::StartBlink(std::int16_t pit) {
  m_nBlinkPit = pit;
  m_nBlinkStep = 0;
  DrawBlinkStep();
  m_nBlinkTimer =
      startTimer(m_nBlinkInterval > 0 ? m_nBlinkInterval : kBlinkInterval, Qt::PreciseTimer);
}

void CHint::timerEvent(QTimerEvent* event) {
  if (m_nBlinkTimer == 0 || event->timerId() != m_nBlinkTimer) {
    QObject::timerEvent(event);
    return;
  }
  ++m_nBlinkStep;
  DrawBlinkStep();
  if (m_nBlinkStep == kBlinkSteps - 1) StopBlink();
}

// Each step draws the pit as a playback does: emptied, as at a move's start; then
// filled again seed by seed, as the sowing fills a pit, so that it ends exactly as a
// full paint leaves it, its label cache included.
void CHint::DrawBlinkStep() {
  const std::int16_t pit = m_nBlinkPit;
  const std::int16_t seeds = m_frame.GetGame().ShownPosition().pits[pit];
  CBoardView& view = m_frame.View();
  view.DrawMoveStart(pit, seeds, false);
  if (m_nBlinkStep % 2 == 1) {
    for (std::int16_t count = 1; count <= seeds; ++count) view.DrawSeedSown(pit, count);
  }
  m_frame.ClientWidget()->update();
}

// The pit shows its seeds again, whatever step the blink was at.
void CHint::StopBlink() {
  if (m_nBlinkTimer == 0) return;
  killTimer(m_nBlinkTimer);
  m_nBlinkTimer = 0;
  if (m_nBlinkStep % 2 == 0) {
    m_nBlinkStep = kBlinkSteps - 1;
    DrawBlinkStep();
  }
  m_nBlinkPit = -1;
}

}  // namespace tirsu
