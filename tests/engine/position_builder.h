#pragma once
// Positions written the way the board is read in the tests: twelve pits, then the stores.

#include <initializer_list>

#include "engine/position.h"

namespace tirsu::test {

inline Position MakePosition(std::initializer_list<int> pits, std::initializer_list<int> stores) {
  Position position;
  int p = 0;
  for (int count : pits) position.pits[p++] = static_cast<std::int16_t>(count);
  int s = 0;
  for (int count : stores) position.stores[s++] = static_cast<std::int16_t>(count);
  return position;
}

}  // namespace tirsu::test
