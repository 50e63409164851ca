/*
 * Checks how an accelerator entry becomes Qt key sequences: a digit gives the main key first and
 * the keypad key second, while a virtual key gives one bare key.
 */
#include <gtest/gtest.h>

#include <QKeySequence>

#include "res/accelerators.h"
#include "res/shortcut_keys.h"

namespace tirsu::res {
namespace {

TEST(ShortcutKeys, DigitsComeFromBothKeyboardsOtherKeysBare) {
  const QList<QKeySequence> four = ShortcutKeys(kAccelerators[3]);
  ASSERT_EQ(four.size(), 2);
  EXPECT_EQ(four[0], QKeySequence(Qt::Key_4));
  EXPECT_EQ(four[1], QKeySequence(Qt::KeypadModifier | Qt::Key_4));

  const struct {
    std::uint16_t vk;
    Qt::Key key;
  } keys[] = {{kVkEscape, Qt::Key_Escape},
              {kVkF1, Qt::Key_F1},
              {kVkF2, Qt::Key_F2},
              {kVkSpace, Qt::Key_Space}};
  // Character entries hold a character code in the same field, so the match also needs
  // IsVirtualKey.
  for (const auto& k : keys) {
    const Accelerator* entry = nullptr;
    for (const Accelerator& a : kAccelerators) {
      if (IsVirtualKey(a) && a.key == k.vk) entry = &a;
    }
    ASSERT_NE(entry, nullptr) << k.vk;
    EXPECT_EQ(ShortcutKeys(*entry), QList<QKeySequence>{QKeySequence(k.key)}) << k.vk;
  }
  // Every entry of the table has keys.
  for (const Accelerator& a : kAccelerators) EXPECT_FALSE(ShortcutKeys(a).isEmpty()) << a.key;
  // 0x41 is the virtual key of the letter A; a key without a mapping gives an empty list.
  EXPECT_TRUE(ShortcutKeys({kAccelVirtualKey, 0x41, 1, 0}).isEmpty());
}

}  // namespace
}  // namespace tirsu::res
