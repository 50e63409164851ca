// Fuzzes the command line of tirsu-search. An input is a list of arguments, each ended
// by a NUL (an unended tail is the last argument).
//
// Every answer is checked against a plain reading of the command line, parsing and
// the check of the seed total together: a command is accepted exactly when the
// reading accepts it, with the same values; an accepted command printed again reads
// back the same; a refusal is one short line of text, however long the argument. --help or
// --version anywhere is accepted as just that. Accepted positions are searched two plies deep by
// both searches, which must agree and choose a pit of the side to move that holds seeds, or none
// when that side has none.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fast_search.h"
#include "engine/literal_search.h"
#include "tools/tirsu-search/args.h"

namespace {

using tirsu::SearchCommand;

// The longest a reason may be: its words and one argument cut to 40 bytes.
constexpr std::size_t kLongestReason = 120;

[[noreturn]] void Fail(const char* what, const std::vector<std::string>& args) {
  std::fprintf(stderr, "search args fuzzer: %s; arguments:", what);
  for (const std::string& arg : args) {
    std::fprintf(stderr, " [");
    for (const char c : arg) std::fprintf(stderr, "%02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "]");
  }
  std::fprintf(stderr, "\n");
  std::abort();
}

// A whole decimal number with an optional minus, as the command line takes it; empty
// when the text is none. Numbers beyond every range are held as a large value.
std::optional<long> WholeNumber(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  std::string_view digits = text.substr(negative ? 1 : 0);
  if (digits.empty()) return std::nullopt;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
  if (digits.size() > 9) return negative ? -1000000000L : 1000000000L;
  long value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return negative ? -value : value;
}

// The command these arguments ask for, or empty when they ask for none.
std::optional<SearchCommand> Reading(const std::vector<std::string>& args) {
  SearchCommand command;
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") command.help = true;
    if (arg == "--version") command.version = true;
  }
  if (command.help || command.version) return command;
  std::vector<long> numbers;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--literal") {
      command.literal = true;
    } else if (arg == "--stats") {
      command.stats = true;
    } else if (arg == "--threads" || arg == "--hash") {
      if (i + 1 == args.size()) return std::nullopt;
      const std::optional<long> value = WholeNumber(args[++i]);
      const long low = arg == "--threads" ? 0 : 1;
      const long high = arg == "--threads" ? 1024 : 65536;
      if (!value || *value < low || *value > high) return std::nullopt;
      (arg == "--threads" ? command.threads : command.hashMegabytes) = static_cast<int>(*value);
    } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      return std::nullopt;
    } else {
      const std::optional<long> value = WholeNumber(arg);
      if (!value) return std::nullopt;
      numbers.push_back(*value);
    }
  }
  if (numbers.size() != 16) return std::nullopt;
  if (numbers[0] < 1 || numbers[0] > 20) return std::nullopt;
  if (numbers[1] != 0 && numbers[1] != 1) return std::nullopt;
  long total = 0;
  for (std::size_t i = 2; i < 16; ++i) {
    if (numbers[i] < 0 || numbers[i] > 48) return std::nullopt;
    total += numbers[i];
  }
  if (total > 48) return std::nullopt;
  command.depth = static_cast<int>(numbers[0]);
  command.side = static_cast<int>(numbers[1]);
  for (int p = 0; p < 12; ++p) command.position.pits[p] = static_cast<std::int16_t>(numbers[2 + p]);
  for (int s = 0; s < 2; ++s)
    command.position.stores[s] = static_cast<std::int16_t>(numbers[14 + s]);
  return command;
}

bool Same(const SearchCommand& a, const SearchCommand& b) {
  if (a.help || a.version || b.help || b.version) return a.help == b.help && a.version == b.version;
  return a.literal == b.literal && a.stats == b.stats && a.threads == b.threads &&
         a.hashMegabytes == b.hashMegabytes && a.depth == b.depth && a.side == b.side &&
         a.position == b.position;
}

std::vector<std::string> Printed(const SearchCommand& command) {
  std::vector<std::string> args;
  if (command.help) args.push_back("--help");
  if (command.version) args.push_back("--version");
  if (command.help || command.version) return args;
  if (command.literal) args.push_back("--literal");
  if (command.stats) args.push_back("--stats");
  args.push_back("--threads");
  args.push_back(std::to_string(command.threads));
  if (command.hashMegabytes != 0) {
    args.push_back("--hash");
    args.push_back(std::to_string(command.hashMegabytes));
  }
  args.push_back(std::to_string(command.depth));
  args.push_back(std::to_string(command.side));
  for (const std::int16_t seeds : command.position.pits) args.push_back(std::to_string(seeds));
  for (const std::int16_t seeds : command.position.stores) args.push_back(std::to_string(seeds));
  return args;
}

// What tirsu-search accepts: a command that parses and a position of 48 seeds at most.
bool Accepted(const std::vector<std::string>& args, SearchCommand& command, std::string& error) {
  if (!tirsu::ParseSearchCommand(args, command, error)) return false;
  return command.help || command.version || tirsu::CheckSeedTotal(command, error);
}

void CheckSearch(const SearchCommand& command, const std::vector<std::string>& args) {
  static tirsu::LiteralSearch literal;
  static tirsu::FastSearch fast(1, 1);
  const int depth = command.depth < 2 ? command.depth : 2;
  const tirsu::SearchResult a = literal.FindBestMove(command.position, command.side, depth);
  const tirsu::SearchResult b = fast.FindBestMove(command.position, command.side, depth);
  if (a.pit != b.pit || a.score != b.score) Fail("the two searches disagree", args);

  bool hasSeeds = false;
  for (int pit = 6 * command.side; pit < 6 * command.side + 6; ++pit)
    hasSeeds |= command.position.pits[pit] > 0;
  if (!hasSeeds) {
    if (a.pit >= 0) Fail("a pit was chosen for a side without seeds", args);
  } else if (a.pit / 6 != command.side || a.pit < 0 || command.position.pits[a.pit] == 0) {
    Fail("the chosen pit is not a pit of the side to move that holds seeds", args);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string arg;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  if (!arg.empty()) args.push_back(arg);

  SearchCommand command;
  std::string error;
  const bool ok = Accepted(args, command, error);
  const std::optional<SearchCommand> expected = Reading(args);
  if (ok != expected.has_value())
    Fail(ok ? "accepted what should be refused" : "refused a valid command", args);

  if (!ok) {
    if (error.empty()) Fail("refused without a reason", args);
    // An argument is cut in the reason: however long, the reason stays a short line.
    if (error.size() > kLongestReason) Fail("the reason is longer than a line", args);
    for (const char c : error) {
      const unsigned char byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F) Fail("the reason is not one line of text", args);
    }
    return 0;
  }

  if (!error.empty()) Fail("accepted with a reason", args);
  if (!Same(command, *expected)) Fail("accepted with other values", args);
  if (!command.help && !command.version &&
      (command.depth < 1 || command.depth > 20 || (command.side != 0 && command.side != 1)))
    Fail("depth or side out of range", args);
  for (const std::int16_t seeds : command.position.pits) {
    if (seeds < 0 || seeds > 48) Fail("pit count out of range", args);
  }
  for (const std::int16_t seeds : command.position.stores) {
    if (seeds < 0 || seeds > 48) Fail("store count out of range", args);
  }
  if (tirsu::TotalSeeds(command.position) > 48) Fail("more seeds than a game holds", args);

  SearchCommand again;
  std::string againError;
  if (!Accepted(Printed(command), again, againError) || !Same(command, again))
    Fail("the command printed again reads differently", args);

  if (!command.help && !command.version) CheckSearch(command, args);
  return 0;
}
