#include "shell/results.h"

#include "control/settings_preferences.h"
#include "shell/mainframe.h"
#include "shell/modal_loop.h"
#include "shell/resultsdlg.h"

namespace tirsu {

CResults::CResults(CMainFrame& frame) : m_frame(frame) {}

ResultsTable CResults::Kept() {
  return ResultsTable::FromText(CSettingsPreferences::ReadResults());
}

void CResults::OnMoveStarted(bool started) {
  const Game& game = m_frame.GetGame();
  if (started) m_counter.OnMoveStarted(game.IsAuto(), game.IsManual());
}

// Read afresh and written at once: another window of the game may have counted too.
void CResults::OnMoveFinished(Outcome outcome) {
  const auto result = m_counter.OnMoveFinished(outcome);
  if (!result) return;
  ResultsTable table = Kept();
  table.Add(m_frame.GetGame().Depth(), *result);
  CSettingsPreferences::WriteResults(table.ToText());
}

// A game may end under the dialog: only a clearing confirmed with OK changes the table.
void CResults::OnResults() {
  CResultsDlg dialog(Kept(), &m_frame);
  const ModalLoop loop(m_nModalLoops);
  if (dialog.exec() == QDialog::Accepted && dialog.IsCleared())
    CSettingsPreferences::WriteResults(std::string());
}

}  // namespace tirsu
