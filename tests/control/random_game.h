#pragma once
// Games drawn at random, the same for the same seed.

#include <cstdint>
#include <random>
#include <vector>

#include "control/game_record.h"
#include "engine/rules.h"

namespace tirsu::test {

// A record of `count` moves from the initial position, each side playing a pit drawn
// from `seed` among those the record allows; the first move is the Computer's when
// `computerFirst`.
inline GameRecord RandomGame(std::uint32_t seed, int count, bool computerFirst = false) {
  std::mt19937 random(seed);
  GameRecord record;
  for (int n = 0; n < count && !record.IsOver(); ++n) {
    const int side = n == 0 ? (computerFirst ? 1 : 0) : record.SideToMove();
    std::vector<std::int16_t> legal;
    for (int k = 0; k < kRowLength; ++k) {
      const auto pit = static_cast<std::int16_t>(side * kRowLength + k);
      if (record.Check(pit) == MoveFault::kNone) legal.push_back(pit);
    }
    if (legal.empty()) break;
    record.Play(legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(random)]);
  }
  return record;
}

}  // namespace tirsu::test
