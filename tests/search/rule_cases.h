#pragma once
// Boards on which a reading of the rules is played against ApplyMove, pit by pit: hand
// picked for the corners of sowing and capture, and generated ones.

#include <cstdint>
#include <random>

#include "engine/position.h"
#include "engine/position_builder.h"
#include "search/position_generator.h"

namespace tirsu::test {

inline const Position kHandPickedBoards[] = {
    // Eleven seeds end just before the origin; twelve go round and past it.
    MakePosition({0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}),
    MakePosition({0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}),
    // Pits 8, 7 and 6 end at 3, 2 and 2: all three are taken, pit 5 is not looked at.
    MakePosition({0, 0, 0, 0, 0, 3, 1, 1, 2, 0, 0, 0}, {0, 0}),
    // Two then three taken from pits 1 and 0: the game ends even after the first.
    MakePosition({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {20, 21}),
    // The same with the mover's store reaching 25 first: no even end.
    MakePosition({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {19, 23}),
    // The whole opposing row taken.
    MakePosition({1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 6}, {10, 10}),
    // A long move laps the board three times and still captures.
    MakePosition({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 35}, {0, 0}),
    // Counts the command line allows: 48 in every pit and store.
    MakePosition({48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48}, {48, 48}),
    // More seeds in a pit than a game holds, and stores far above 25.
    MakePosition({1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 200}, {0, 0}),
    MakePosition({40, 0, 0, 0, 0, 0, 60, 0, 0, 0, 0, 1}, {100, 3}),
};

// Calls check(board, pit) for every pit holding seeds of `boards` generated boards of
// every kind, every seventh with a heap of up to `heap` more seeds in one pit, which
// laps the board once or more; stops early once `stop()` says so.
template <typename Check, typename Stop>
void ForGeneratedMoves(std::uint32_t seed, int boards, int heap, Check check, Stop stop) {
  PositionGenerator generator(seed);
  std::mt19937 random(5u);
  for (int i = 0; i < boards; ++i) {
    Position position = generator.Next(static_cast<PositionKind>(i % 4));
    if (i % 7 == 0)
      position.pits[random() % kPitCount] += static_cast<std::int16_t>(random() % heap);
    for (int pit = 0; pit < kPitCount; ++pit)
      if (position.pits[pit] != 0) check(position, pit);
    if (stop()) return;
  }
}

}  // namespace tirsu::test
