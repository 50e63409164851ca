/*
 * Translates entries of the shortcut table into Qt key sequences: virtual keys through a fixed
 * switch, digit characters by their offset from '0'.
 */
#include "res/shortcut_keys.h"

namespace tirsu::res {
namespace {

int QtKeyOfVirtualKey(std::uint16_t vk) {
  switch (vk) {
    case kVkEscape:
      return Qt::Key_Escape;
    case kVkSpace:
      return Qt::Key_Space;
    case kVkF1:
      return Qt::Key_F1;
    case kVkF2:
      return Qt::Key_F2;
  }
  // A virtual key added to the table needs a case above, or its entry yields no shortcut.
  return 0;
}

}  // namespace

QList<QKeySequence> ShortcutKeys(const Accelerator& accelerator) {
  if (IsVirtualKey(accelerator)) {
    const int key = QtKeyOfVirtualKey(accelerator.key);
    if (key == 0) return {};
    return {QKeySequence(key)};
  }
  if (accelerator.key >= '0' && accelerator.key <= '9') {
    const int key = Qt::Key_0 + (accelerator.key - '0');
    return {QKeySequence(key),
            QKeySequence(QKeyCombination(Qt::KeypadModifier, static_cast<Qt::Key>(key)))};
  }
  return {};
}

}  // namespace tirsu::res
