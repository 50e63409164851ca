#pragma once
// A game engine that only holds a position: what a board view needs to paint one,
// with no turn controller, no timer and no window behind it.

#include <cstdint>

#include "engine/game_engine.h"
#include "engine/position.h"

namespace tirsu::test {

class StillEngine : public CGameEngine {
 public:
  StillEngine() = default;
  explicit StillEngine(const Position& position) { SetShownPosition(position); }

 protected:
  bool OnMoveStarted(std::int16_t) override { return false; }
  void OnMoveFinished() override {}
  bool AreSeedsShown(std::int16_t) const override { return false; }
  void SetTimer(int, int) override {}
  void KillTimer(int) override {}
};

}  // namespace tirsu::test
