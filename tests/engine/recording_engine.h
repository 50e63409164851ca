#pragma once
// A game engine whose window is a list of what it was asked to draw, with a fake
// playback timer that the test ticks by hand.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/game_engine.h"

namespace tirsu::test {

class RecordingEngine : public CGameEngine {
 public:
  bool seedsShown = false;  // whether moves are played by the computer
  bool timerRunning = false;
  int startedMoves = 0;
  int finishedMoves = 0;
  std::vector<std::string> calls;  // every hook call, in order

  // Ticks the fake timer until the move ends; returns the number of ticks taken.
  int TickUntilFinished(int limit = 1000) {
    int ticks = 0;
    while (timerRunning && ticks < limit) {
      OnTimer(kPlaybackTimerId);
      ++ticks;
    }
    return ticks;
  }

  using CGameEngine::OnMoveFinished;

 protected:
  bool OnMoveStarted(std::int16_t pit) override {
    calls.push_back("started " + std::to_string(pit));
    ++startedMoves;
    return pit >= 0;
  }
  void OnMoveFinished() override {
    calls.push_back("finished");
    ++finishedMoves;
  }
  bool AreSeedsShown(std::int16_t) const override { return seedsShown; }
  void SetTimer(int id, int interval) override {
    calls.push_back("timer on " + std::to_string(id) + " " + std::to_string(interval));
    timerRunning = true;
  }
  void KillTimer(int id) override {
    calls.push_back("timer off " + std::to_string(id));
    timerRunning = false;
  }
  void DrawMoveStart(std::int16_t pit, std::int16_t n, bool shown) override {
    calls.push_back("start " + std::to_string(pit) + " " + std::to_string(n) +
                    (shown ? " shown" : ""));
  }
  void DrawLiftTick(std::int16_t pit, std::int16_t n, std::int16_t phase) override {
    calls.push_back("lift " + std::to_string(pit) + " " + std::to_string(n) + " " +
                    std::to_string(phase));
  }
  void DrawSeedSown(std::int16_t pit, std::int16_t count) override {
    calls.push_back("sow " + std::to_string(pit) + " " + std::to_string(count));
  }
  void DrawPitCaptured(std::int16_t pit, std::int16_t side, std::int16_t c,
                       std::int16_t store) override {
    calls.push_back("capture " + std::to_string(pit) + " " + std::to_string(side) + " " +
                    std::to_string(c) + " " + std::to_string(store));
  }
  void BeginThinking() override { calls.push_back("begin thinking"); }
  void DrawThinkingStep() override { calls.push_back("step"); }
  void EndThinking() override { calls.push_back("end thinking"); }
};

}  // namespace tirsu::test
