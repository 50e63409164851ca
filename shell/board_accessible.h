#pragma once
// The board as assistive technology meets it (Qt's accessibility interfaces, AT-SPI on
// Linux): a group named "Board" whose fourteen children are the cells, the twelve pits
// by their numbers and then the two stores. Each cell has a name ("Your pit 3",
// "Computer's store"), a value (its seeds, as a number and, as its description, in
// words: "4 seeds") and states: a pit is unavailable while the user cannot play it,
// focusable while it is on the row the keyboard's focus moves over, focused while the
// focus is on it and the board has the keyboard's focus. A pit the user can play has
// a press action that plays it as a click does.
//
// The cells have no object of their own; the board's interface makes them once and
// deletes them with itself. Everything they say they ask the board's IBoardAccess.

#include <QAccessibleWidget>

#include <array>

#include "control/board_words.h"

namespace tirsu {

class CBoardWidget;
class IBoardAccess;

class CBoardAccessible : public QAccessibleWidget {
 public:
  explicit CBoardAccessible(CBoardWidget* board);
  ~CBoardAccessible() override;

  // The cells only: the toolbar and the status bar, which lie over the board, are the
  // window's children here (see window_accessible.h).
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  QString text(QAccessible::Text t) const override;

  CBoardWidget* Board() const;
  IBoardAccess* Access() const;

 private:
  mutable std::array<QAccessible::Id, kCellCount> m_cellIds{};  // 0 until made
};

// The accessible interface of `cell` of the board `board` (made on the first ask).
QAccessibleInterface* CellAccessible(CBoardWidget* board, int cell);

}  // namespace tirsu
