#pragma once
// What every search of the computer player returns, and how it reports progress.

#include <array>
#include <cstdint>
#include <functional>

#include "engine/rules.h"

namespace tirsu {

// rootValues entry of a root pit that holds no seed.
constexpr std::int16_t kEmptyRootPit = -1;

struct SearchResult {
  std::int16_t pit = -1;    // pit to play; -1 (Computer) or -7 (Player) when the side has no seed
  std::int16_t score = 0;   // score of that pit, seen from the side searched for
  std::uint64_t nodes = 0;  // moves applied during the search
  bool cancelled = false;   // the search was stopped before it finished; pit and score mean nothing
  // What each root pit 6..11 (of the side searched for) scored against the best so far
  // when the root came to it, as the best is chosen from: kEmptyRootPit for an empty pit.
  std::array<std::int16_t, kRowLength> rootValues{kEmptyRootPit, kEmptyRootPit, kEmptyRootPit,
                                                  kEmptyRootPit, kEmptyRootPit, kEmptyRootPit};
};

// Called once after each of the six root pits (6..11 of the side searched for, in that
// order), also for an empty pit.
using RootStep = std::function<void()>;

}  // namespace tirsu
