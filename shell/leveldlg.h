#pragma once

#include <cstdint>

#include "shell/layout_dialog.h"

namespace tirsu {

// The custom playing strength: the search depth, a whole number from 1 to 20.
class CLevelDlg : public CLayoutDialog {
  Q_OBJECT

 public:
  explicit CLevelDlg(QWidget* owner = nullptr);

  // Loads the texts, and the depth into its field (save false) or reads the field
  // back (save true), refusing anything but a number from 1 to 20 with a message
  // box.
  bool DoDataExchange(bool save) override;

  // The depth shown in the field and read from it; the caller sets it before
  // running the dialog and reads it after IDOK. A refused entry may leave the
  // refused number here.
  std::uint32_t m_nDepth = 0;
};

}  // namespace tirsu
