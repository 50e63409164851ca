#pragma once
// A move played out step by step, as the board shows it: the seeds of the pit are
// lifted into the hand; a move the computer plays shows them there for two opening
// ticks; then one seed is sown per step, passing over the emptied pit; then, going
// backwards from the last pit, one captured pit per step while it lies on the
// opponent's row and holds 2 or 3 seeds. The game steps through it on its timer, and
// the record works out the position after a move by running all of it, so both read
// the rule of sowing from here. Unlike the search's ApplyMove, a capture is never
// stopped at an even end.

#include <cstdint>

#include "engine/position.h"

namespace tirsu {

struct PlaybackStep {
  enum class Kind : std::uint8_t {
    kLift,     // an opening tick: `pit` the origin, `count` the seeds in hand, `phase` 2 or 1
    kSow,      // a seed sown into `pit`, which now holds `count`
    kCapture,  // `pit` emptied of its `count` seeds into the store of `side`, now `store`
    kEnd,      // the move is over; the position is as the move leaves it
  };

  Kind kind = Kind::kEnd;
  std::int16_t pit = 0;
  std::int16_t count = 0;
  std::int16_t phase = 0;
  std::int16_t side = 0;
  std::int16_t store = 0;
};

// The cursor over the steps of the move in playback. It outlives a move: the opening
// ticks left when a playback is abandoned are still due at the next move, unless
// ClearLiftTicks drops them.
class Playback {
 public:
  // Lifts the seeds of `pit` (a pit holding at least one) out of `position`; with
  // `liftTicks` the next two steps show them in the hand. Returns the seeds lifted.
  std::int16_t Start(Position& position, std::int16_t pit, bool liftTicks);
  // Takes the next step on `position`, the one Start was given; kEnd once the move is
  // over, and again at every later call.
  PlaybackStep Step(Position& position);

  void ClearLiftTicks() { m_nLiftPhase = 0; }

  std::int16_t OriginPit() const { return m_nOriginPit; }
  std::int16_t SowPit() const { return m_nSowPit; }
  std::int16_t InHand() const { return m_nInHand; }
  std::int16_t LiftPhase() const { return m_nLiftPhase; }

 private:
  std::int16_t m_nOriginPit = 0;  // the pit the move started from
  // The pit that got the last seed; during the capture, the next one to look at.
  std::int16_t m_nSowPit = 0;
  std::int16_t m_nInHand = 0;     // seeds lifted and not yet sown
  std::int16_t m_nLiftPhase = 0;  // opening ticks left: 2, 1, 0
  bool m_bOver = true;            // the capture has come to its end
};

// `position` after the move from `pit` (a pit holding at least one seed) has been
// played out to its end.
Position PlayedOut(Position position, std::int16_t pit);

}  // namespace tirsu
