#pragma once
// The Results dialog: a table of the games won, lost and even at each level that has
// any, in the dialogs' colours, with Clear (which empties the table shown), OK (which
// clears them when Clear was pressed) and Cancel (which keeps the results as they were).

#include <QDialog>

#include "control/results.h"

class QLabel;
class QTableWidget;

namespace tirsu {

class CResultsDlg : public QDialog {
  Q_OBJECT

 public:
  CResultsDlg(const ResultsTable& results, QWidget* parent);

  // Whether the user cleared the table the dialog shows.
  bool IsCleared() const { return m_bCleared; }

  QTableWidget* Table() const { return m_pTable; }
  QLabel* NoneText() const { return m_pNone; }

 private:
  void Fill();

  ResultsTable m_results;
  bool m_bCleared = false;
  QTableWidget* m_pTable = nullptr;
  QLabel* m_pNone = nullptr;
};

}  // namespace tirsu
