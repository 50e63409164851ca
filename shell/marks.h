#pragma once
// The marks on the board's pits: with Show last move on, once a move has been played
// out, the pit it was played from and the pits it captured; they go when the next
// move starts or New game empties the record, and Undo, Redo and the other ways of
// putting a record on show mark the move now last. The hint's pit is marked in the
// same way while its blink shows it. Kept in step with the board: every full paint
// and every change draws the marks due, and takes away those no longer due. With Show
// last move off and no hint, nothing is drawn at all.

#include <cstdint>
#include <map>

#include "control/cmd_ui.h"
#include "view/board_view.h"

namespace tirsu {

class CMainFrame;

class CMarks {
 public:
  using Marks = std::map<std::int16_t, CBoardView::PitMark>;

  // Reads Show last move from the settings.
  explicit CMarks(CMainFrame& frame);

  // Show last move: on or off at once, kept in the settings.
  void OnShowLastMove();
  void OnUpdateShowLastMove(CCmdUI* pCmdUI) const;
  bool IsShowingLastMove() const { return m_bShowLastMove; }

  // The hint's pit to mark, or -1 for none.
  void SetHintPit(std::int16_t pit);

  // A move has started: its playback draws on a board without marks.
  void OnMoveStarted();
  // The board has been painted whole, without any mark: the marks due are drawn.
  void OnBoardPainted();
  // Draws the marks due and takes away the others (a move has ended, say).
  void Update();

  // The marks due now and those on the board.
  Marks Due() const;
  const Marks& Shown() const { return m_shown; }

 private:
  void Show(const Marks& marks);

  CMainFrame& m_frame;
  bool m_bShowLastMove = false;
  std::int16_t m_nHintPit = -1;
  Marks m_shown;
};

}  // namespace tirsu
