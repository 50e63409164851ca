/*
 * Cuts a path to its last part, then decodes that from the front, sending UTF-8 characters and
 * stray bytes alike through one filter.
 */
#include "control/file_name.h"

#include "text/utf8.h"
#include "text/windows1252.h"

namespace tirsu {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsShown(char32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return false;  // C0, DEL, C1
  // The marks, embeddings, overrides and isolates of bidirectional text.
  if (cp == 0x061C || cp == 0x200E || cp == 0x200F) return false;
  if ((cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069)) return false;
  return true;
}

}  // namespace

std::string ShownFileName(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  // For "a/b/" the loop above leaves "a/b" and this leaves "b"; a lone "/" has nothing after it
  // and stays whole.
  if (slash != std::string_view::npos && slash + 1 < path.size()) path.remove_prefix(slash + 1);
  std::string text;
  while (!path.empty()) {
    char32_t cp = 0;
    if (const std::optional<Utf8Character> character = ReadUtf8Character(path)) {
      cp = character->codePoint;
      path.remove_prefix(character->length);
    } else {
      // Only one byte is consumed, so valid UTF-8 after it still decodes: E9 20 gives U+00E9, then
      // a space.
      cp = Windows1252CodePoint(static_cast<unsigned char>(path.front()));
      path.remove_prefix(1);
    }
    AppendUtf8(text, IsShown(cp) ? cp : kReplacement);
  }
  return text;
}

}  // namespace tirsu
