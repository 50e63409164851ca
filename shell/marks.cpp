/*
 * Keeps the marks on the board by comparing two maps from pit to mark. Due works out what should
 * show from the record, the playback state and the hint; Show draws only where that differs from
 * m_shown, then stores it there for the next comparison.
 */
#include "shell/marks.h"

#include "control/game.h"
#include "control/move_list.h"
#include "control/settings_preferences.h"
#include "shell/boardwidget.h"
#include "shell/mainframe.h"

namespace tirsu {

CMarks::CMarks(CMainFrame& frame)
    : m_frame(frame), m_bShowLastMove(CSettingsPreferences::ReadShowLastMove()) {}

void CMarks::OnShowLastMove() {
  m_bShowLastMove = !m_bShowLastMove;
  CSettingsPreferences::WriteShowLastMove(m_bShowLastMove);
  Update();
}

void CMarks::OnUpdateShowLastMove(CCmdUI* pCmdUI) const {
  if (pCmdUI != nullptr) pCmdUI->SetCheck(m_bShowLastMove ? 1 : 0);
}

void CMarks::SetHintPit(std::int16_t pit) {
  m_nHintPit = pit;
  Update();
}

// The playback keeps the board as a full paint of the position as far as it has got;
// a mark left in its way would stay there.
void CMarks::OnMoveStarted() { Show({}); }

void CMarks::OnBoardPainted() {
  // The paint has wiped the marks, so m_shown is emptied first; otherwise Show would find equal
  // maps and draw nothing.
  m_shown.clear();
  Update();
}

void CMarks::Update() { Show(Due()); }

CMarks::Marks CMarks::Due() const {
  Marks due;
  const Game& game = m_frame.GetGame();
  if (m_bShowLastMove && !game.IsPlaybackRunning()) {
    if (const auto last = LastMove(game.Record())) {
      due[last->pit] = CBoardView::PitMark::kPlayed;
      for (const std::int16_t pit : last->capturedPits) due[pit] = CBoardView::PitMark::kCaptured;
    }
  }
  // Written last, so a hint on a captured pit turns its kCaptured into kPlayed. Pit 0 counts as a
  // pit.
  if (m_nHintPit >= 0) due[m_nHintPit] = CBoardView::PitMark::kPlayed;
  return due;
}

void CMarks::Show(const Marks& marks) {
  if (marks == m_shown) return;
  CBoardView& view = m_frame.View();
  const Position& position = m_frame.GetGame().ShownPosition();
  for (const auto& [pit, mark] : m_shown) {
    // A pit whose mark only changes kind is not cleared here but drawn over below.
    if (!marks.contains(pit)) view.ClearPitMark(pit, position.pits[pit]);
  }
  for (const auto& [pit, mark] : marks) {
    const auto shown = m_shown.find(pit);
    if (shown == m_shown.end() || shown->second != mark)
      view.DrawPitMark(pit, position.pits[pit], mark);
  }
  m_shown = marks;
  if (CBoardWidget* client = m_frame.ClientWidget()) client->update();
}

}  // namespace tirsu
