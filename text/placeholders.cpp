/*
 * Fills in numbered placeholders in one pass over the text, so a %1 inside an argument is copied
 * as it stands.
 */
#include "text/placeholders.h"

namespace tirsu {

std::string Substitute(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Just one digit counts: %12 is the first argument followed by a 2.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(text[i + 1] - '1');
      if (index < args.size()) {
        result += *(args.begin() + index);
        ++i;
        continue;
      }
    }
    result += text[i];
  }
  return result;
}

}  // namespace tirsu
