#pragma once
// A warning in a message box of the dialogs' colours, with one OK button, modal over
// its owner until it is closed. The text is shown as plain text, whatever it holds.

#include <QString>

class QWidget;

namespace tirsu {

void ShowWarningBox(QWidget* owner, const QString& text, const QString& caption);

}  // namespace tirsu
