/*
 * Plays a move out on the board one timer tick at a time and asks the search for the computer's
 * choice. StartMove empties the pit into m_nInHand; each tick then does one step, picked from the
 * lift phase, the seeds in hand and the pit at m_nSowPit, until none applies and the move ends.
 * Between ticks the board members hold a half-played move.
 */
#include "engine/game_engine.h"

#include <cassert>
#include "engine/score.h"

namespace tirsu {

// The search's threads and table for the deepest level are made ready now, so that the
// computer's first move costs no more time than its later ones.
CGameEngine::CGameEngine() { m_search.Prepare(kMaxDepth); }
CGameEngine::~CGameEngine() = default;

Position CGameEngine::ShownPosition() const {
  Position position;
  position.pits = m_pits;
  position.stores = m_stores;
  return position;
}

void CGameEngine::SetShownPosition(const Position& position) {
  m_pits = position.pits;
  m_stores = position.stores;
}

void CGameEngine::StartMove(std::int16_t pit) {
  assert(pit < kPitCount);
  assert(!m_bPlaybackRunning);
  // A negative pit has to be refused by the hook, since from here on it indexes m_pits.
  if (!OnMoveStarted(pit)) return;
  assert(pit >= 0 && m_pits[pit] >= 1);
  m_nOriginPit = pit;
  m_nInHand = m_pits[pit];
  m_nSowPit = pit;
  m_pits[pit] = 0;
  const bool shown = AreSeedsShown(pit);
  if (shown) m_nLiftPhase = 2;
  DrawMoveStart(pit, m_nInHand, shown);
  m_bPlaybackRunning = true;
  SetTimer(kPlaybackTimerId, kPlaybackInterval);
}

void CGameEngine::OnTimer(int id) {
  if (id != kPlaybackTimerId) return;

  if (m_nLiftPhase >= 1) {
    DrawLiftTick(m_nOriginPit, m_nInHand, m_nLiftPhase);
    --m_nLiftPhase;
    return;
  }

  if (m_nInHand != 0) {
    --m_nInHand;
    // The origin stays empty: of 12 seeds from pit 3, eleven fill the other pits and the twelfth
    // passes over 3.
    do {
      m_nSowPit = static_cast<std::int16_t>(NextPit(m_nSowPit));
    } while (m_nSowPit == m_nOriginPit);
    ++m_pits[m_nSowPit];
    DrawSeedSown(m_nSowPit, m_pits[m_nSowPit]);
    return;
  }

  // Captures run backwards from the last seed, one pit a tick. If row 1 ends in pit 1 making 3 and
  // pit 0 holds 2, it takes 3, then 2, then wraps to pit 11, its own row, and stops.
  const std::int16_t count = m_pits[m_nSowPit];
  if (RowOf(m_nSowPit) != RowOf(m_nOriginPit) && (count == 2 || count == 3)) {
    const std::int16_t mover = static_cast<std::int16_t>(RowOf(m_nOriginPit));
    m_pits[m_nSowPit] = 0;
    m_stores[mover] = static_cast<std::int16_t>(m_stores[mover] + count);
    DrawPitCaptured(m_nSowPit, mover, count, m_stores[mover]);
    m_nSowPit = static_cast<std::int16_t>(m_nSowPit == 0 ? kPitCount - 1 : m_nSowPit - 1);
    return;
  }

  // Stopped first because OnMoveFinished may start the next move: StartMove asserts that no
  // playback runs, and killing the timer afterwards would halt the new one.
  StopPlayback();
  OnMoveFinished();
}

void CGameEngine::StopPlayback() {
  KillTimer(kPlaybackTimerId);
  m_bPlaybackRunning = false;
}

std::int16_t CGameEngine::FindBestMove(std::int16_t side) {
  assert(side == 0 || side == 1);
  assert(m_nDepth >= kMinDepth && m_nDepth <= kMaxDepth);
  BeginThinking();
  const SearchResult result =
      RunSearch(ShownPosition(), side, m_nDepth, [this] { DrawThinkingStep(); });
  m_nLastScore = result.score;
  EndThinking();
  // Negative when there is no move: -1 for side 1, -7 for side 0.
  return result.pit;
}

SearchResult CGameEngine::RunSearch(const Position& position, int side, int depth,
                                    const RootStep& step) {
  return m_search.FindBestMove(position, side, depth, step);
}

void CGameEngine::DrawMoveStart(std::int16_t, std::int16_t, bool) {}
void CGameEngine::DrawLiftTick(std::int16_t, std::int16_t, std::int16_t) {}
void CGameEngine::DrawSeedSown(std::int16_t, std::int16_t) {}
void CGameEngine::DrawPitCaptured(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
void CGameEngine::BeginThinking() {}
void CGameEngine::DrawThinkingStep() {}
void CGameEngine::EndThinking() {}

}  // namespace tirsu
