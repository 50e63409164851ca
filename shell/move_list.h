#pragma once
// The move list: a panel beside the board with a row for each move of the game's
// line (its number, the side that played it, its pit as that side counts them and
// what it captured) under a first row for the position before the first move. The
// row of the position on show is the current one; choosing another (a click, or Up,
// Down, Home, End and the page keys in the panel) goes to the position after that move
// as Game::GoToMove does, also during the computer's search, which it abandons as
// Undo does, and during a hint, which it ends.
//
// Shown or hidden by View > Move list, kept in the settings; shown, it widens the
// window by its own width, so that the board keeps its size.

#include <QWidget>

#include <cstddef>
#include <vector>

#include "control/cmd_ui.h"
#include "control/move_list.h"

class QTreeWidget;

namespace tirsu {

class CMainFrame;

class CMoveList : public QWidget {
  Q_OBJECT

 public:
  enum Column { kNumberColumn, kSideColumn, kPitColumn, kCapturedColumn, kColumnCount };

  // Reads from the settings whether it is shown; the window shows it.
  CMoveList(CMainFrame& frame, QWidget* parent);
  // The rows say nothing more while they go.
  ~CMoveList() override;

  // View > Move list: shows or hides the panel.
  void OnMoveList();
  void OnUpdateMoveList(CCmdUI* pCmdUI) const;
  bool IsWanted() const { return m_bWanted; }

  // The record has changed: the rows and the current one follow it.
  void Refresh();

  // The rows, the first for the position before the first move.
  QTreeWidget* Rows() const { return m_pRows; }
  // The row of the position on show.
  int CurrentRow() const;

 private:
  void Choose(int row);
  void Fill(const std::vector<MoveRow>& rows);

  CMainFrame& m_frame;
  QTreeWidget* m_pRows = nullptr;  // owned by the panel
  std::vector<MoveRow> m_rows;     // as the list shows them
  bool m_bWanted = false;
};

}  // namespace tirsu
