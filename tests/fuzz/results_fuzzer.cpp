// Fuzzes the reading of the results kept in the settings, which anyone can edit. An
// input is the text of the settings value.
//
// Whatever the text, the table read holds counts of 0 or more at depths 1..20 only;
// written back and read again it is the same table, and that text is written back
// unchanged; every entry kept is one the input holds as written.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "control/results.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "results fuzzer: %s; %zu bytes: %.*s\n", what, text.size(),
               static_cast<int>(text.size() < 400 ? text.size() : 400), text.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tirsu::ResultsTable table = tirsu::ResultsTable::FromText(text);
  for (std::int16_t depth = tirsu::kMinDepth; depth <= tirsu::kMaxDepth; ++depth) {
    const tirsu::LevelResults& level = table.At(depth);
    if (level.won < 0 || level.lost < 0 || level.even < 0) Fail("a negative count", text);
    if (level.IsEmpty()) continue;
    const std::string entry = std::to_string(depth) + ':' + std::to_string(level.won) + ',' +
                              std::to_string(level.lost) + ',' + std::to_string(level.even);
    // The entry stands in the input between separators, or at its ends.
    bool found = false;
    for (std::size_t at = text.find(entry); at != std::string_view::npos && !found;
         at = text.find(entry, at + 1)) {
      const bool starts = at == 0 || text[at - 1] == ';';
      const std::size_t end = at + entry.size();
      found = starts && (end == text.size() || text[end] == ';');
    }
    if (!found) Fail("an entry kept that the input does not hold", text);
  }
  const std::string written = table.ToText();
  const tirsu::ResultsTable again = tirsu::ResultsTable::FromText(written);
  if (!(again == table)) Fail("the table written back reads as another", text);
  if (again.ToText() != written) Fail("the text written back changes", text);
  return 0;
}
