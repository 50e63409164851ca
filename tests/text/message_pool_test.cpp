// The 900-byte block of status texts and prompts.

#include "text/message_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/text/catalogue_dir.h"
#include "text/catalogue.h"

namespace tirsu::test {
namespace {

// Checks how the pool packs its texts, each with its NUL, into one block, and what becomes of
// those that do not fit. A test sets up a CatalogueDir, writes a catalogue if it needs one, and
// only then builds the pool, which takes its texts at construction. ExpectBackToBack checks the
// packing; the size tests lengthen the first text through LongerIplay to move the end of the texts
// to a chosen byte.
TextId PoolId(std::size_t index) { return static_cast<TextId>(index); }

// Counts one NUL for each text, so that 900 minus this sum is the free space: 900 - 616 = 284
// bytes.
std::size_t DefaultPoolBytes() {
  std::size_t total = 0;
  for (std::size_t i = 0; i < kPoolTextCount; ++i)
    total += std::strlen(EntryOf(PoolId(i)).defaultText) + 1;
  return total;
}

// Every pointer lies in the block, and each text starts right after the NUL of the
// one before, up to the text that filled the block.
void ExpectBackToBack(const CMessagePool& pool) {
  const char* block = pool.Block();
  EXPECT_EQ(pool.Text(TextId::kStatusIplay), block);
  const char* expected = block;
  for (std::size_t i = 0; i < kPoolTextCount; ++i) {
    const char* text = pool.Text(PoolId(i));
    // These two are ASSERTs because strlen below must not run on a pointer outside the block.
    ASSERT_GE(text, block) << i;
    ASSERT_LT(text, block + CMessagePool::kSize) << i;
    // Once a text's NUL is the last byte of the block, there is no next start to compare; later
    // texts need only point inside the block.
    if (expected < block + CMessagePool::kSize) {
      EXPECT_EQ(text, expected) << i;
      expected = text + std::strlen(text) + 1;
    }
  }
}

TEST(MessagePool, WithoutCatalogueHoldsTheDefaultsInPoolOrder) {
  CatalogueDir dir;
  CMessagePool pool;
  ExpectBackToBack(pool);
  for (std::size_t i = 0; i < kPoolTextCount; ++i) {
    EXPECT_STREQ(pool.Text(PoolId(i)), EntryOf(PoolId(i)).defaultText) << i;
  }
  EXPECT_STREQ(pool.Text(TextId::kStatusIplay), "I'm playing");
  EXPECT_STREQ(pool.Text(TextId::kPromptMaximize), "Enlarge the window to full size");
  EXPECT_EQ(DefaultPoolBytes(), 616u);
  EXPECT_STREQ(pool.Text(TextId::kMenuGame), "");  // not a pool text
}

TEST(MessagePool, ReadsTheCatalogueOnce) {
  CatalogueDir dir;
  dir.Write("[status]\nready=A toi\n[PROMPT]\nquit=Quitter\n");
  CMessagePool pool;
  dir.Write("[status]\nready=changed\n");
  EXPECT_STREQ(pool.Text(TextId::kStatusReady), "A toi");
  EXPECT_STREQ(pool.Text(TextId::kPromptQuit), "Quitter");
  EXPECT_STREQ(pool.Text(TextId::kStatusIplay), "I'm playing");
  ExpectBackToBack(pool);
}

// A catalogue whose [status] iplay has `length` bytes; the other texts keep their defaults.
std::string LongerIplay(std::size_t length) {
  return "[status]\niplay=" + std::string(length, 'x') + "\n";
}

TEST(MessagePool, TextsFillingExactly900BytesAreKeptWhole) {
  CatalogueDir dir;
  // 11 + (900 - 616) = 295 bytes use up the free space, so the last NUL falls on byte 899.
  const std::size_t iplay = std::strlen("I'm playing") + (CMessagePool::kSize - DefaultPoolBytes());
  dir.Write(LongerIplay(iplay));
  CMessagePool pool;
  ExpectBackToBack(pool);
  EXPECT_EQ(std::strlen(pool.Text(TextId::kStatusIplay)), iplay);
  const char* last = pool.Text(TextId::kPromptMaximize);
  EXPECT_STREQ(last, "Enlarge the window to full size");
  EXPECT_EQ(last + std::strlen(last), pool.Block() + CMessagePool::kSize - 1);
}

TEST(MessagePool, OneByteTooManyCutsTheLastText) {
  CatalogueDir dir;
  // 296 bytes, one more than fits: the last text gives up its final letter, not its NUL.
  const std::size_t iplay =
      std::strlen("I'm playing") + (CMessagePool::kSize - DefaultPoolBytes()) + 1;
  dir.Write(LongerIplay(iplay));
  CMessagePool pool;
  ExpectBackToBack(pool);
  const char* last = pool.Text(TextId::kPromptMaximize);
  EXPECT_STREQ(last, "Enlarge the window to full siz");
  EXPECT_EQ(last + std::strlen(last), pool.Block() + CMessagePool::kSize - 1);
}

TEST(MessagePool, ThousandByteTextIsCutTo899AndTheRestAreEmpty) {
  CatalogueDir dir;
  dir.Write(LongerIplay(1000));
  CMessagePool pool;
  ExpectBackToBack(pool);
  EXPECT_EQ(std::string(pool.Text(TextId::kStatusIplay)), std::string(899, 'x'));
  EXPECT_EQ(pool.Block()[CMessagePool::kSize - 1], '\0');
  // Texts without room must still be empty strings, not null, which EXPECT_STREQ would reject.
  for (std::size_t i = 1; i < kPoolTextCount; ++i) EXPECT_STREQ(pool.Text(PoolId(i)), "") << i;
}

TEST(MessagePool, TextReachingTheEndIsCutAndLaterOnesAreEmpty) {
  CatalogueDir dir;
  dir.Write(LongerIplay(880));  // leaves 19 bytes for [status] ithink
  CMessagePool pool;
  ExpectBackToBack(pool);
  EXPECT_STREQ(pool.Text(TextId::kStatusIthink), "I'm thinking over.");
  // 880 bytes and a NUL take 881, so these 18 bytes end at 881 + 18 = 899, the block's last byte.
  EXPECT_EQ(pool.Text(TextId::kStatusIthink) + 18, pool.Block() + CMessagePool::kSize - 1);
  EXPECT_STREQ(pool.Text(TextId::kStatusYthink), "");
  EXPECT_STREQ(pool.Text(TextId::kPromptMaximize), "");
}

}  // namespace
}  // namespace tirsu::test
