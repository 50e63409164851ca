#include "text/message_pool.h"

namespace tirsu {

CMessagePool::CMessagePool() : m_pBlock(new char[kSize]()) {
  char* write = m_pBlock.get();
  std::size_t room = kSize;
  for (std::size_t i = 0; i < kPoolTextCount; ++i) {
    if (room == 0) {
      // The texts before have filled the block: this one is the NUL that ends it.
      m_pszTexts[i] = m_pBlock.get() + kSize - 1;
      continue;
    }
    m_pszTexts[i] = write;
    const std::size_t n = FetchText(static_cast<TextId>(i), write, room);
    write += n + 1;
    room -= n + 1;
  }
}

const char* CMessagePool::Text(TextId id) const {
  const auto index = static_cast<std::size_t>(id);
  return index < kPoolTextCount ? m_pszTexts[index] : "";
}

}  // namespace tirsu
