#pragma once
// The results in the window: each game that counts (see control/results.h) is added
// to the table kept in the settings at the level it ended at, and Results... shows the
// table in a dialog, from which it can be cleared.

#include "control/cmd_ui.h"
#include "control/game.h"
#include "control/results.h"

namespace tirsu {

class CMainFrame;

class CResults {
 public:
  explicit CResults(CMainFrame& frame);

  // Results...: the dialog; cleared there and confirmed with OK, the results are gone.
  void OnResults();

  // The game's events, as they come.
  void OnRecordChanged(RecordChange change) { m_counter.OnRecordChanged(change); }
  void OnMoveStarted(bool started);
  void OnMoveFinished(Outcome outcome);

  // The table kept in the settings.
  static ResultsTable Kept();

 private:
  CMainFrame& m_frame;
  ResultsCounter m_counter;
};

}  // namespace tirsu
