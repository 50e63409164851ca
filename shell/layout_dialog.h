#pragma once

#include <QDialog>
#include <QString>

#include <string_view>
#include <utility>
#include <vector>

#include "res/dialogs.h"
#include "shell/dialog_units.h"

class QShowEvent;

namespace tirsu {

// The caption of the message boxes the dialogs show.
inline constexpr char kApplicationName[] = "Tirsu";

// A modal dialog built from one of the game's dialog layouts: its controls stand
// where the layout puts them, in dialog units of the layout's font, with the
// dialog colours. The derived dialog's data exchange fills the controls when the
// dialog opens and reads them back when OK is pressed; the dialog closes with OK
// only when that succeeds. Cancel, Esc and the close box close it without an
// exchange.
class CLayoutDialog : public QDialog {
  Q_OBJECT

 public:
  // `owner`, the main window, places the dialog and is blocked while it runs.
  CLayoutDialog(int layoutId, QWidget* owner);

  // Runs the dialog modally: IDOK or IDCANCEL, or -1 when the layout is unknown.
  int DoModal();

  // Fills the controls (save false) or reads them back (save true). False when
  // an entry is refused; the dialog then stays open.
  virtual bool DoDataExchange(bool save) = 0;

  // The control of the layout with this id, or nullptr.
  QWidget* GetDlgItem(int id) const;
  DialogBaseUnits BaseUnits() const { return m_baseUnits; }
  const res::DialogLayout* Layout() const { return m_pLayout; }

 protected:
  // A message box owned by the dialog, in the dialog colours, with an exclamation
  // icon and one OK button; returns when the user has closed it.
  virtual void ShowMessageBox(const QString& text, const QString& caption);

  // Puts a catalogue text (bytes) into a control or the caption.
  void SetDlgItemText(int id, std::string_view bytes);
  void SetWindowText(std::string_view bytes);

  // Ends a failed exchange: the focus goes back to control `id` with its whole
  // text selected. Returns false, the exchange's result.
  bool Fail(int id);

  // OK: the exchange in the save direction, then close with IDOK if it passed.
  virtual void OnOK();
  virtual void OnCancel();

  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void ApplyColors();
  void PlaceOverOwner();
  QWidget* FirstTabStop() const;

  const res::DialogLayout* m_pLayout;
  QWidget* m_pOwner;
  DialogBaseUnits m_baseUnits{};
  std::vector<std::pair<int, QWidget*>> m_controls;  // in layout order
};

}  // namespace tirsu
