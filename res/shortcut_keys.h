#pragma once

#include <QKeySequence>
#include <QList>

#include "res/accelerators.h"

// The Qt key sequences that stand for one entry of the shortcut table.
namespace tirsu::res {

// A character entry gives the digit of the main keyboard and the same digit
// of the numeric keypad (Qt tells them apart by the keypad modifier); a
// virtual-key entry gives the bare key. Empty for a key Qt does not know.
QList<QKeySequence> ShortcutKeys(const Accelerator& accelerator);

}  // namespace tirsu::res
