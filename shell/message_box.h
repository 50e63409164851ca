#pragma once
// A warning in a message box of the dialogs' colours, with one OK button, modal over
// its owner until it is closed. The text is shown as plain text, whatever it holds.

#include <QString>

#include <string>

class QWidget;

namespace tirsu {

void ShowWarningBox(QWidget* owner, const QString& text, const QString& caption);
// The same for a message of the game's (bytes of the catalogue), under the program's name.
void ShowGameMessage(QWidget* owner, const std::string& message);

}  // namespace tirsu
