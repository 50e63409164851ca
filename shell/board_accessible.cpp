/*
 * Presents the board to assistive technology as a small tree: the board's own interface, and below
 * it one interface for each cell, the pits first and the stores after them. A cell is made when
 * child() is first asked for it, is registered with Qt under an id kept by the board's interface,
 * and goes when that interface is destroyed. Seeds and playability are not stored here: each
 * question goes to the board's IBoardAccess at the moment it is asked, and presses and focus
 * requests go back the same way. While the board has no access it reports no children, and cells
 * already made report themselves invalid.
 */
#include "shell/board_accessible.h"

#include <QAccessibleActionInterface>
#include <QPointer>
#include <QWindow>

#include "shell/board_access.h"
#include "shell/boardwidget.h"
#include "shell/text_decoding.h"
#include "text/catalogue.h"
#include "view/board_view.h"

namespace tirsu {
namespace {

// One pit or store of the board.
class CCellAccessible : public QAccessibleInterface,
                        public QAccessibleValueInterface,
                        public QAccessibleActionInterface {
 public:
  CCellAccessible(CBoardWidget* board, int cell) : m_pBoard(board), m_nCell(cell) {}

  // The QPointer turns null when the widget is destroyed, and the access is looked up anew each
  // time, so a cell that a client still holds can become invalid later.
  bool isValid() const override { return m_pBoard != nullptr && Access() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return m_pBoard != nullptr ? m_pBoard->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return m_pBoard != nullptr ? QAccessible::queryAccessibleInterface(m_pBoard.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    switch (t) {
      case QAccessible::Name:
        return DecodeCatalogueText(CellName(m_nCell));
      case QAccessible::Value:
      case QAccessible::Description:
        return DecodeCatalogueText(SeedsInWords(Access()->CellSeeds(m_nCell)));
      // IsPit() comes first, so RowOf is asked about pits only. Cell 0 gives "1" and cell 2 gives
      // "3"; the other row and the stores have no key.
      case QAccessible::Accelerator:
        // The key that plays a pit of the Player's row.
        return IsPit() && RowOf(m_nCell) == 0 ? QString::number(m_nCell + 1) : QString();
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  // In screen coordinates, as the board is drawn now.
  QRect rect() const override {
    // Only the widget is needed here, so a cell keeps its place on the screen even while the board
    // has no access.
    if (m_pBoard == nullptr) return {};
    const CBoardView& view = m_pBoard->View();
    // The view counts the stores from 0, so cell 12 is its store 0 and cell 13 its store 1.
    const QRect cell = IsPit() ? view.PitCell(m_nCell) : view.StoreCell(m_nCell - kPitCount);
    // The cell as the board shows it at its zoom.
    const QRect shown = view.ToWidgetArea(cell).toAlignedRect();
    return QRect(m_pBoard->mapToGlobal(shown.topLeft()), shown.size());
  }
  QAccessible::Role role() const override {
    return IsPit() ? QAccessible::Button : QAccessible::StaticText;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    // The early return matters: the lines below use Access() without testing it again.
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    if (!m_pBoard->isVisible()) state.invisible = true;
    if (!IsPit()) {
      state.readOnly = true;
      return state;
    }
    const auto pit = static_cast<std::int16_t>(m_nCell);
    state.disabled = !Access()->CanPlay(pit);
    state.focusable = Access()->CanFocus(pit);
    // The pit that FocusPit() names counts as focused only while the board itself has the
    // keyboard's focus; otherwise two widgets of the window could claim it at once.
    state.focused = state.focusable && m_pBoard->hasFocus() && Access()->FocusPit() == pit;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The casts are needed because the class has several bases, each at its own address within the
    // object; a plain `this` turned into void* would be read as the wrong interface. Stores offer
    // the value but no actions.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::ActionInterface && IsPit())
      return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // The value: the seeds in the cell. It is the game's to change, not the user's.
  QVariant currentValue() const override { return isValid() ? Access()->CellSeeds(m_nCell) : 0; }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return kSeedCount; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

  // A pit the user can play now can be pressed; one of the row the focus moves over
  // can take the focus.
  QStringList actionNames() const override {
    QStringList names;
    if (!isValid() || !IsPit()) return names;
    const auto pit = static_cast<std::int16_t>(m_nCell);
    if (Access()->CanPlay(pit)) names << pressAction();
    if (Access()->CanFocus(pit)) names << setFocusAction();
    return names;
  }
  void doAction(const QString& name) override {
    // The list is made afresh, so an action a client read earlier is ignored once the pit can no
    // longer be played. The test also turns away stores, unknown names and invalid cells, which is
    // why Access() can be used below unchecked.
    if (!actionNames().contains(name)) return;
    const auto pit = static_cast<std::int16_t>(m_nCell);
    if (name == pressAction()) {
      Access()->PressPit(pit);
    } else if (name == setFocusAction()) {
      Access()->FocusOnPit(pit);
    }
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == pressAction()) return {QStringLiteral("Return")};
    return {};
  }

 private:
  bool IsPit() const { return m_nCell < kPitCount; }
  IBoardAccess* Access() const { return m_pBoard != nullptr ? m_pBoard->Access() : nullptr; }

  QPointer<CBoardWidget> m_pBoard;
  int m_nCell;
};

}  // namespace

CBoardAccessible::CBoardAccessible(CBoardWidget* board)
    : QAccessibleWidget(board, QAccessible::Grouping) {}

// Qt's registry holds the cells by id, and deleting by id removes the entry together with the
// object. An id of 0 marks a cell that was never asked for.
CBoardAccessible::~CBoardAccessible() {
  for (const QAccessible::Id id : m_cellIds) {
    if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }
}

// The constructor accepts nothing but a CBoardWidget, so the cast back from QWidget holds.
CBoardWidget* CBoardAccessible::Board() const { return static_cast<CBoardWidget*>(widget()); }

IBoardAccess* CBoardAccessible::Access() const { return Board()->Access(); }

int CBoardAccessible::childCount() const { return Access() != nullptr ? kCellCount : 0; }

QAccessibleInterface* CBoardAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  // A reference into the mutable array, so that this const method can record the new id. Later
  // asks then return the same object, which indexOfChild relies on when it compares pointers.
  QAccessible::Id& id = m_cellIds[static_cast<std::size_t>(index)];
  if (id == 0) id = QAccessible::registerAccessibleInterface(new CCellAccessible(Board(), index));
  return QAccessible::accessibleInterface(id);
}

int CBoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr) return -1;
  // Looks only at cells already made and makes none: a cell without an id cannot be the one passed
  // in.
  for (std::size_t i = 0; i < m_cellIds.size(); ++i) {
    if (m_cellIds[i] != 0 && QAccessible::accessibleInterface(m_cellIds[i]) == child)
      return static_cast<int>(i);
  }
  return -1;
}

QAccessibleInterface* CBoardAccessible::childAt(int x, int y) const {
  // The point is in screen coordinates, as rect() is. Cells are made on the way as needed, and a
  // point between them gives null.
  for (int cell = 0; cell < childCount(); ++cell) {
    QAccessibleInterface* iface = child(cell);
    if (iface != nullptr && iface->rect().contains(x, y)) return iface;
  }
  return nullptr;
}

QAccessibleInterface* CBoardAccessible::focusChild() const {
  if (Access() == nullptr || !Board()->hasFocus()) return nullptr;
  const std::int16_t pit = Access()->FocusPit();
  // Pit numbers are also child indexes, so the pit goes straight to child(). CanFocus is asked
  // first, as in state(), so both agree on which pit has the focus.
  return Access()->CanFocus(pit) ? child(pit) : nullptr;
}

QString CBoardAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return CatalogueText(TextId::kAccessBoard);
  return QAccessibleWidget::text(t);
}

QAccessibleInterface* CellAccessible(CBoardWidget* board, int cell) {
  // Qt keeps one interface for each widget, so this reaches the same cells a client sees by
  // walking the tree. The result is null for a cell out of range or a board without access.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(board);
  return iface != nullptr ? iface->child(cell) : nullptr;
}

}  // namespace tirsu
