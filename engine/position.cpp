/*
 * Sets up, mirrors and counts positions, and plays a whole move at once on raw pit and store
 * arrays. ApplyMove sows first and captures only if the last seed falls in the opponent's row.
 */
#include "engine/position.h"

#include <cassert>
#include <utility>

namespace tirsu {

Position InitialPosition() {
  Position position;
  position.pits.fill(kSeedsPerPitAtStart);
  return position;
}

Position Mirrored(const Position& position) {
  Position mirrored;
  for (int k = 0; k < kRowLength; ++k) {
    mirrored.pits[k] = position.pits[k + kRowLength];
    mirrored.pits[k + kRowLength] = position.pits[k];
  }
  mirrored.stores = {position.stores[1], position.stores[0]};
  return mirrored;
}

int TotalSeeds(const Position& position) {
  int total = position.stores[0] + position.stores[1];
  for (std::int16_t count : position.pits) total += count;
  return total;
}

bool ApplyMove(int pit, int mover, std::int16_t* pits, std::int16_t* stores) {
  assert(mover == 0 || mover == 1);
  assert(pit >= 0 && pit < kPitCount && RowOf(pit) == mover);
  assert(pits[pit] >= 1);
  int seeds = pits[pit];
  pits[pit] = 0;
  int cursor = pit;
  while (seeds-- > 0) {
    cursor = NextPit(cursor);
    if (cursor == pit) cursor = NextPit(cursor);
    ++pits[cursor];
  }
  if (RowOf(cursor) == mover) return false;

  // Backwards along the opponent's row while pits hold 2 or 3; never past its lowest pit.
  const int lowest = kRowLength * (1 - mover);
  for (int p = cursor; p >= lowest && (pits[p] == 2 || pits[p] == 3); --p) {
    stores[mover] = static_cast<std::int16_t>(stores[mover] + pits[p]);
    pits[p] = 0;
    // Tested after each pit, not after the whole capture: with 20 in the mover's store and 21 in
    // the other, taking 2 gives 22 + 21 = 43 and ends the game even, though a further 3 would have
    // made 25.
    if (IsEvenEnd(stores[0], stores[1])) return true;
  }
  return false;
}

}  // namespace tirsu
