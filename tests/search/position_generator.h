#pragma once
// Random positions for comparing two searches, each kind aimed at a corner of the
// score rules: 48 seeds anywhere, a row left empty, a store at or past 24 and 25, and
// stores so full that a capture can end the game even.

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "engine/position.h"

namespace tirsu::test {

enum class PositionKind {
  kSpread,      // stores of a running game, the rest over the pits
  kEmptyRow,    // one row without a seed
  kStoreAtWin,  // a store at 23..27
  kNearEven,    // stores together at 38..42, both below 25
  kCount,
};

class PositionGenerator {
 public:
  explicit PositionGenerator(std::uint32_t seed) : m_random(seed) {}

  Position Next(PositionKind kind) {
    Position position;
    int stores[2] = {0, 0};
    switch (kind) {
      case PositionKind::kSpread:
      case PositionKind::kEmptyRow:
        stores[0] = Uniform(0, 20);
        stores[1] = Uniform(0, 20);
        break;
      case PositionKind::kStoreAtWin: {
        const int side = Uniform(0, 1);
        stores[side] = Uniform(23, 27);
        stores[1 - side] = Uniform(0, std::min(24, kSeedCount - stores[side] - 2));
        break;
      }
      case PositionKind::kNearEven: {
        const int total = Uniform(38, 42);
        stores[0] = Uniform(total - 24, 24);
        stores[1] = total - stores[0];
        break;
      }
      case PositionKind::kCount:
        break;
    }
    position.stores = {static_cast<std::int16_t>(stores[0]), static_cast<std::int16_t>(stores[1])};

    int first = 0;
    int last = kPitCount - 1;
    if (kind == PositionKind::kEmptyRow) {
      // The row of either side stays empty; the other holds every seed left.
      first = Uniform(0, 1) == 0 ? 0 : kRowLength;
      last = first + kRowLength - 1;
    }
    for (int seeds = kSeedCount - stores[0] - stores[1]; seeds > 0; --seeds)
      ++position.pits[Uniform(first, last)];
    return position;
  }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

  std::mt19937 m_random;
};

inline std::string Describe(const Position& position) {
  std::string text = "pits";
  for (std::int16_t count : position.pits) text.append(" ").append(std::to_string(count));
  text.append(" stores");
  for (std::int16_t count : position.stores) text.append(" ").append(std::to_string(count));
  return text;
}

}  // namespace tirsu::test
