#pragma once
// A move's playback drawn by a board view, as the game and its window do it: a full
// paint is given the position on show, each step of the playback goes to the view's
// drawing of that step, the playback timer is a flag the test ticks by hand, and
// whether the computer plays a move (its seeds shown in the hand) is set per move.

#include <QRect>
#include <QSize>

#include <cstdint>

#include "engine/playback.h"
#include "engine/position.h"
#include "view/board_view.h"

namespace tirsu::test {

class BoardEngine {
 public:
  explicit BoardEngine(const QSize& client = QSize(680, 510), int pixelRatio = 1)
      : m_position(InitialPosition()) {
    view.Resize(client, m_position, pixelRatio);
  }
  // A client area of `widget` pixels on a screen of `screenRatio`, the board placed and
  // zoomed by `placement`.
  BoardEngine(const QSize& widget, qreal screenRatio, const BoardPlacement& placement)
      : m_position(InitialPosition()) {
    view.Resize(widget, m_position, screenRatio, placement);
  }

  CBoardView view;
  bool seedsShown = false;  // the next move is played by the computer
  bool timerRunning = false;

  const Position& ShownPosition() const { return m_position; }
  void SetShownPosition(const Position& position) { m_position = position; }
  const Playback& PlaybackState() const { return m_playback; }
  bool IsPlaybackRunning() const { return timerRunning; }

  // The move from `pit`, a pit holding seeds, begins: drawn emptied, the timer on.
  void StartMove(std::int16_t pit) {
    const std::int16_t inHand = m_playback.Start(m_position, pit, seedsShown);
    view.DrawMoveStart(pit, inHand, seedsShown);
    timerRunning = true;
  }
  // One tick of the playback timer: one step drawn, or the end of the move.
  void Tick() {
    const PlaybackStep step = m_playback.Step(m_position);
    switch (step.kind) {
      case PlaybackStep::Kind::kLift:
        view.DrawLiftTick(step.pit, step.count, step.phase);
        break;
      case PlaybackStep::Kind::kSow:
        view.DrawSeedSown(step.pit, step.count);
        break;
      case PlaybackStep::Kind::kCapture:
        view.DrawPitCaptured(step.pit, step.side, step.count, step.store);
        break;
      case PlaybackStep::Kind::kEnd:
        timerRunning = false;
        break;
    }
  }
  // A full paint of the position on show, as the window's paint does it.
  void Paint() { view.OnPaint(m_position); }
  void Paint(const QRect& repaint) { view.OnPaint(m_position, repaint); }

 private:
  Position m_position;
  Playback m_playback;
};

}  // namespace tirsu::test
