#pragma once
// A game engine drawn by a board view, as the window does it: a full paint is given
// the position on show, the drawing hooks go to the view, the playback timer is a flag
// the test ticks by hand, and whether the computer plays a move is set per move.

#include <QRect>
#include <QSize>

#include <cstdint>

#include "engine/game_engine.h"
#include "engine/position.h"
#include "view/board_view.h"

namespace tirsu::test {

class BoardEngine : public CGameEngine {
 public:
  explicit BoardEngine(const QSize& client = QSize(680, 510), int pixelRatio = 1) {
    SetShownPosition(InitialPosition());
    view.Resize(client, ShownPosition(), pixelRatio);
  }

  CBoardView view;
  bool seedsShown = false;  // the next move is played by the computer
  bool timerRunning = false;

  // One tick of the playback timer.
  void Tick() { OnTimer(kPlaybackTimerId); }
  // A full paint of the position on show, as the window's paint does it.
  void Paint() { view.OnPaint(ShownPosition()); }
  void Paint(const QRect& repaint) { view.OnPaint(ShownPosition(), repaint); }

 protected:
  bool OnMoveStarted(std::int16_t pit) override { return pit >= 0; }
  void OnMoveFinished() override {}
  bool AreSeedsShown(std::int16_t) const override { return seedsShown; }
  void SetTimer(int, int) override { timerRunning = true; }
  void KillTimer(int) override { timerRunning = false; }
  void DrawMoveStart(std::int16_t pit, std::int16_t n, bool shown) override {
    view.DrawMoveStart(pit, n, shown);
  }
  void DrawLiftTick(std::int16_t pit, std::int16_t n, std::int16_t phase) override {
    view.DrawLiftTick(pit, n, phase);
  }
  void DrawSeedSown(std::int16_t pit, std::int16_t count) override {
    view.DrawSeedSown(pit, count);
  }
  void DrawPitCaptured(std::int16_t pit, std::int16_t side, std::int16_t c,
                       std::int16_t store) override {
    view.DrawPitCaptured(pit, side, c, store);
  }
};

}  // namespace tirsu::test
