#pragma once
// The status texts of the game and the menu prompts, read once from the catalogue
// into one block of 900 bytes: the texts lie back to back, each ended by its NUL,
// in catalogue order.

#include <array>
#include <cstddef>
#include <memory>

#include "text/catalogue.h"

namespace tirsu {

class CMessagePool {
 public:
  static constexpr std::size_t kSize = 900;

  // Allocates the block and fills it from the catalogue file in the current directory.
  CMessagePool();
  CMessagePool(const CMessagePool&) = delete;
  CMessagePool& operator=(const CMessagePool&) = delete;

  // One of the 31 pool texts (the [status] and [prompt] rows); the empty text for
  // any other row. When the texts before it have filled the block, a text is empty.
  const char* Text(TextId id) const;

  const char* Block() const { return m_pBlock.get(); }

 private:
  std::unique_ptr<char[]> m_pBlock;
  std::array<const char*, kPoolTextCount> m_pszTexts{};
};

}  // namespace tirsu
