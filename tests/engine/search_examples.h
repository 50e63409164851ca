#pragma once
// Positions whose answer is known, for every search of the computer player: the same
// table is played by the reference search and by the fast one.

#include <ostream>
#include <string_view>

#include "engine/position.h"
#include "engine/position_builder.h"

namespace tirsu::test {

struct SearchExample {
  std::string_view name;
  Position position;
  int side;
  int firstDepth;
  int lastDepth;
  int pit;
  int score;
};

inline void PrintTo(const SearchExample& example, std::ostream* os) { *os << example.name; }

inline const Position kFiveSeedCapture = MakePosition({1, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2}, {3, 4});

inline const SearchExample kSearchExamples[] = {
    {"OpeningDepthOneTakesTheLastOfSixEqualPits", InitialPosition(), 1, 1, 1, 11, 256},
    {"OpeningDeeperKeepsPitSix", InitialPosition(), 1, 2, 8, 6, 256},
    {"CaptureOfFiveDepthOne", kFiveSeedCapture, 1, 1, 1, 11, 352},
    {"CaptureOfFiveDepthsTwoToFour", kFiveSeedCapture, 1, 2, 4, 9, 352},
    {"CaptureOfFiveDepthSix", kFiveSeedCapture, 1, 6, 6, 11, 393},
    {"PlayerOpeningDepthOne", InitialPosition(), 0, 1, 1, 5, 256},
    {"PlayerOpeningDeeper", InitialPosition(), 0, 2, 8, 0, 256},
    // The reply node of the first root pit has bound 0: a reply leaving the Computer
    // without seeds scores 0, equals the bound and is reported as a cut, 1.
    {"ReplyEqualToBoundZeroCutsToOne", MakePosition({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {22, 22}),
     1, 3, 3, 11, 1},
    {"SameLineAtDepthTwoIsALeaf", MakePosition({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {22, 22}), 1,
     2, 2, 11, 256},
    // A store already above 24 does not end the search: every leaf shows the win.
    {"WonPositionStillReturnsAPit", MakePosition({4, 4, 0, 0, 0, 0, 0, 0, 4, 4, 4, 3}, {0, 25}), 1,
     1, 1, 11, 28670},
    {"LostPositionScoresTheLoss", MakePosition({4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 6}, {30, 0}), 1, 1,
     1, 11, 2},
    // A root move whose own capture ends the game even is worth 256 at any depth.
    {"EvenEndAtTheRootIsNotExpanded", MakePosition({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {20, 21}),
     1, 1, 12, 11, 256},
    {"NoSeedsForTheComputer", MakePosition({4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0}, {12, 12}), 1, 1,
     20, -1, 0},
    {"NoSeedsForThePlayer", MakePosition({0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4}, {12, 12}), 0, 1, 20,
     -7, 0},
};

}  // namespace tirsu::test
