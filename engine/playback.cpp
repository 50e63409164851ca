/*
 * Plays one move as a series of small steps on a position the caller owns. Start empties the pit
 * into the hand, and each Step then does one thing: show a lift tick, sow a seed, capture a pit or
 * report the end. PlayedOut runs the same steps to the end on its own copy.
 */
#include "engine/playback.h"

#include <cassert>

namespace tirsu {

std::int16_t Playback::Start(Position& position, std::int16_t pit, bool liftTicks) {
  assert(pit >= 0 && pit < kPitCount && position.pits[pit] >= 1);
  m_nOriginPit = pit;
  m_nInHand = position.pits[pit];
  m_nSowPit = pit;
  m_bOver = false;
  position.pits[pit] = 0;
  if (liftTicks) m_nLiftPhase = 2;
  return m_nInHand;
}

PlaybackStep Playback::Step(Position& position) {
  PlaybackStep step;
  if (m_nLiftPhase >= 1) {
    step.kind = PlaybackStep::Kind::kLift;
    step.pit = m_nOriginPit;
    step.count = m_nInHand;
    step.phase = m_nLiftPhase;
    --m_nLiftPhase;
    return step;
  }

  if (m_nInHand != 0) {
    --m_nInHand;
    // Twelve seeds from pit 0 fill pits 1 to 11, then the last passes over pit 0 into pit 1.
    do {
      m_nSowPit = static_cast<std::int16_t>(NextPit(m_nSowPit));
    } while (m_nSowPit == m_nOriginPit);
    ++position.pits[m_nSowPit];
    step.kind = PlaybackStep::Kind::kSow;
    step.pit = m_nSowPit;
    step.count = position.pits[m_nSowPit];
    return step;
  }

  // The walk back ends on the mover's own row at the latest: for a Computer move the
  // step back from pit 0 lands on pit 11.
  const std::int16_t count = position.pits[m_nSowPit];
  const auto mover = static_cast<std::int16_t>(RowOf(m_nOriginPit));
  if (!m_bOver && RowOf(m_nSowPit) != mover && (count == 2 || count == 3)) {
    position.pits[m_nSowPit] = 0;
    position.stores[mover] = static_cast<std::int16_t>(position.stores[mover] + count);
    step.kind = PlaybackStep::Kind::kCapture;
    step.pit = m_nSowPit;
    step.count = count;
    step.side = mover;
    step.store = position.stores[mover];
    // Without the wrap the cursor would become -1, and the next step would read before the array.
    m_nSowPit = static_cast<std::int16_t>(m_nSowPit == 0 ? kPitCount - 1 : m_nSowPit - 1);
    return step;
  }
  m_bOver = true;
  return step;
}

Position PlayedOut(Position position, std::int16_t pit) {
  Playback playback;
  playback.Start(position, pit, false);
  while (playback.Step(position).kind != PlaybackStep::Kind::kEnd) {}
  return position;
}

}  // namespace tirsu
