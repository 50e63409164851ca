/*
 * Answers the board's accessible objects from the game's current state and turns focus keys and
 * presses into moves. The class itself keeps only the focus, the last status text and a copy of
 * what was last reported. Refresh compares that copy with the game and sends an event for each
 * difference, so it has to run after the shown position or the turn changes; until Attach has
 * supplied the board it does nothing. Spoken texts take a separate, queued path through Say.
 */
#include "shell/board_accessibility.h"

#include <QAccessible>
#include <QMetaObject>

#include "shell/accessibility_events.h"
#include "shell/board_accessible.h"
#include "shell/boardwidget.h"
#include "shell/mainframe.h"
#include "shell/text_decoding.h"

namespace tirsu {

CBoardAccessibility::CBoardAccessibility(CMainFrame& frame) : m_frame(frame) {}

void CBoardAccessibility::Attach(CBoardWidget& board) {
  m_pBoard = &board;
  board.SetAccess(this);
  board.SetFocusPit(m_focus.Pit());
  QObject::connect(&board, &CBoardWidget::focusKeyPressed, &m_frame,
                   [this](int key) { OnFocusKey(key); });
  QObject::connect(&board, &CBoardWidget::keyboardFocusChanged, &m_frame,
                   [this](bool hasFocus) { OnBoardFocus(hasFocus); });
}

// --- What the board says --------------------------------------------------------------

int CBoardAccessibility::CellSeeds(int cell) const {
  const Position& position = m_frame.GetGame().ShownPosition();
  // Stores follow the pits: with twelve pits, cell 12 reads stores[0] and cell 13 stores[1].
  return cell < kPitCount ? position.pits[cell] : position.stores[cell - kPitCount];
}

bool CBoardAccessibility::CanPlay(std::int16_t pit) const {
  return m_frame.GetGame().CanUserPlay(pit);
}

// Works on a copy, so the const queries see the row the game uses now even before Refresh has
// stored it in m_focus.
BoardFocus CBoardAccessibility::Followed() const {
  BoardFocus focus = m_focus;
  focus.FollowRow(m_frame.GetGame().UserRow());
  return focus;
}

bool CBoardAccessibility::CanFocus(std::int16_t pit) const {
  return pit >= 0 && pit < kPitCount && RowOf(pit) == Followed().Row();
}

std::int16_t CBoardAccessibility::FocusPit() const { return Followed().Pit(); }

// --- What the user does ---------------------------------------------------------------

void CBoardAccessibility::OnFocusKey(int key) {
  // Catches up with the game's row first, so that the key acts on the pit FocusPit() reports and
  // not on one of an earlier row.
  m_focus = Followed();
  switch (key) {
    case Qt::Key_Left:
      m_focus.Move(FocusMove::kLeft);
      break;
    case Qt::Key_Right:
      m_focus.Move(FocusMove::kRight);
      break;
    case Qt::Key_Home:
      m_focus.Move(FocusMove::kFirst);
      break;
    case Qt::Key_End:
      m_focus.Move(FocusMove::kLast);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      PlayPit(m_focus.Pit());
      break;
    default:
      break;
  }
  Refresh();
}

void CBoardAccessibility::PressPit(std::int16_t pit) {
  PlayPit(pit);
  Refresh();
}

void CBoardAccessibility::FocusOnPit(std::int16_t pit) {
  if (m_pBoard == nullptr || !CanFocus(pit)) return;
  m_focus.FocusPit(pit);
  m_pBoard->setFocus(Qt::OtherFocusReason);
  Refresh();
}

// The click's way: a hint gives way to it, and during the computer's search it waits
// until the computer's move has started (where the turn rules refuse it).
void CBoardAccessibility::PlayPit(std::int16_t pit) {
  // The pit is captured by value: a held-back press still plays the pit it was made on, even if
  // the focus has moved since.
  if (m_frame.HoldsBackBoardInput([this, pit] { PlayPit(pit); })) return;
  m_frame.GetGame().OnUserPlaysPit(pit);
}

// --- What assistive technology is told ------------------------------------------------

void CBoardAccessibility::Refresh() {
  if (m_pBoard == nullptr) return;
  m_focus = Followed();
  m_pBoard->SetFocusPit(m_focus.Pit());
  if (!IsAccessibilityListening()) {
    // The next pass with a listener then only records the values, so changes made while nobody
    // listened are not reported late.
    m_bReported = false;
    return;
  }
  for (int cell = 0; cell < kCellCount; ++cell) {
    const int seeds = CellSeeds(cell);
    const auto index = static_cast<std::size_t>(cell);
    // A pit going from 4 seeds to 5 sends two events, value and description; an unchanged one
    // sends none.
    if (m_bReported && seeds != m_reportedSeeds[index]) {
      QAccessibleInterface* iface = CellAccessible(m_pBoard, cell);
      QAccessibleValueChangeEvent value(iface, seeds);
      ReportAccessibility(value);
      // The words of the value are the cell's description.
      QAccessibleEvent words(iface, QAccessible::DescriptionChanged);
      ReportAccessibility(words);
    }
    m_reportedSeeds[index] = seeds;
  }
  for (std::int16_t pit = 0; pit < kPitCount; ++pit) {
    const bool playable = CanPlay(pit);
    const auto index = static_cast<std::size_t>(pit);
    if (m_bReported && playable != m_reportedPlayable[index]) {
      QAccessible::State changed;
      // The set bit names the state that changed, not its new value, so it is true for both
      // directions.
      changed.disabled = true;
      QAccessibleStateChangeEvent event(CellAccessible(m_pBoard, pit), changed);
      ReportAccessibility(event);
    }
    m_reportedPlayable[index] = playable;
  }
  m_bReported = true;
  // Refresh runs often; comparing with the last reported pit keeps it from announcing the same
  // focus again.
  if (m_pBoard->hasFocus() && m_focus.Pit() != m_nReportedFocus) ReportFocus();
}

void CBoardAccessibility::OnBoardFocus(bool hasFocus) {
  if (!hasFocus) {
    // Matches no pit, so coming back to the same pit counts as a new focus.
    m_nReportedFocus = -1;
    return;
  }
  // Qt reports the board itself as focused once its focus-in has been handled; the
  // pit's focus follows that.
  QMetaObject::invokeMethod(
      &m_frame,
      [this] {
        // The focus may have left again before this queued call runs.
        if (m_pBoard == nullptr || !m_pBoard->hasFocus()) return;
        m_focus = Followed();
        m_pBoard->SetFocusPit(m_focus.Pit());
        ReportFocus();
      },
      Qt::QueuedConnection);
}

void CBoardAccessibility::ReportFocus() {
  m_nReportedFocus = m_focus.Pit();
  if (!IsAccessibilityListening()) return;
  QAccessibleEvent focus(CellAccessible(m_pBoard, m_focus.Pit()), QAccessible::Focus);
  ReportAccessibility(focus);
}

void CBoardAccessibility::OnStatusText(const char* text, bool prompt) {
  // Prompts leave m_lastStatus alone, so the move report still gets the last text that was not
  // one.
  if (prompt) return;
  m_lastStatus = text != nullptr ? text : "";
  Say(m_lastStatus);
}

void CBoardAccessibility::OnMoveFinished() {
  if (const auto move = LastMove(m_frame.GetGame().Record())) Say(MoveReport(*move, m_lastStatus));
}

void CBoardAccessibility::Say(const std::string& bytes) {
  // A later text replaces one still waiting: two calls before the queue runs give one
  // announcement, the second text.
  m_pending = ToSingleLine(DecodeCatalogueText(bytes));
  if (m_bSayQueued) return;
  m_bSayQueued = true;
  QMetaObject::invokeMethod(
      &m_frame, [this] { SayPending(); }, Qt::QueuedConnection);
}

void CBoardAccessibility::SayPending() {
  // Cleared before the early return; otherwise an empty text would leave the flag set and block
  // every later announcement.
  m_bSayQueued = false;
  if (m_pending.isEmpty()) return;
  m_frame.StatusBar().Announce(m_pending);
}

}  // namespace tirsu
