#include "shell/results.h"

#include <cstdint>
#include <string>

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
  const std::int16_t depth = m_frame.GetGame().Depth();
  CSettingsPreferences::UpdateResults([&](const std::string& written) {
    ResultsTable table = ResultsTable::FromText(written);
    table.Add(depth, *result);
    return table.ToText();
  });
}

// A game may end under the dialog: only a clearing confirmed with OK changes the table.
void CResults::OnResults() {
  CResultsDlg dialog(Kept(), &m_frame);
  const ModalLoop loop;
  if (dialog.exec() == QDialog::Accepted && dialog.IsCleared())
    CSettingsPreferences::WriteResults(std::string());
}

}  // namespace tirsu
