/*
 * Turns the words of a command line into a SearchCommand and builds the help and version texts.
 * Options are picked out wherever they stand, and what is left over is read by position as the
 * numbers of a search. Parsing checks counts one at a time; CheckSeedTotal adds them up and so has
 * to run after a successful parse that asked for neither help nor version. Failures come back as
 * false with a one-line message, in which text from the user passes through Shown first.
 */
#include "tools/tirsu-search/args.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/rules.h"
#include "engine/score.h"
#include "engine/transposition.h"
#include "res/version.h"

namespace tirsu {

namespace {

// Depth and side, the pits, then the two stores: 2 + 12 + 2 = 16. NameOf and the copy into the
// command rely on this order.
constexpr std::size_t kNumberCount = 2 + kPitCount + 2;

// A whole decimal number with an optional leading minus; no blanks, no plus, no
// exponent. Values too large to matter are held as a large sentinel.
bool ParseInteger(const std::string& text, long& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  // Refuses both an empty argument and a lone "-". `value` is written only on success.
  if (i == text.size()) return false;
  long magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    // Growth stops at seven digits, which keeps a 32-bit long from overflowing: "123456789" is
    // held as 1234567. The loop still runs on, so a stray letter after many digits is refused.
    if (magnitude < 1000000) magnitude = magnitude * 10 + (c - '0');
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

// The bytes of an argument a message shows at most: a longer one is cut there, never
// inside a character, and "..." says so.
constexpr std::size_t kShownBytes = 40;

// UTF-8 continuation bytes have the form 10xxxxxx. The cast is needed because plain char may be
// signed.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// An argument as it appears in a message: control bytes, which could break the
// message's single line, are written as \xNN.
std::string Shown(const std::string& arg) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown;
  for (std::size_t i = 0; i < arg.size();) {
    // One character: a byte, and after the lead byte of a UTF-8 sequence the
    // continuation bytes that follow it.
    const auto byte = static_cast<unsigned char>(arg[i]);
    std::size_t end = i + 1;
    // A sequence is at most four bytes long. A continuation byte without a lead byte fails this
    // test and is taken as a piece of its own.
    if (byte >= 0xC0) {
      while (end < arg.size() && end - i < 4 && IsContinuation(arg[end])) ++end;
    }
    std::string piece;
    if (byte < 0x20 || byte == 0x7F) {
      piece = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    } else {
      piece = arg.substr(i, end - i);
    }
    // The limit counts the bytes as shown, not as given: ten newlines become ten times \x0a and
    // fill the 40 exactly, and one more character brings the "...". A two-byte character after 39
    // bytes is left out whole.
    if (shown.size() + piece.size() > kShownBytes) return shown + "...";
    shown += piece;
    // Steps over the bytes read, which can be fewer than those written for an escape.
    i = end;
  }
  return shown;
}

// Index 2 gives "pit 0", 13 "pit 11" and 14 "store 0".
std::string NameOf(std::size_t index) {
  if (index == 0) return "depth";
  if (index == 1) return "side";
  if (index < 2 + kPitCount) return "pit " + std::to_string(index - 2);
  return "store " + std::to_string(index - 2 - kPitCount);
}

// Both limits lie well below 1000000, where ParseInteger stops being exact, so a huge number still
// fails the range check.
constexpr long kMaxThreads = 1024;
constexpr long kMaxHashMegabytes = 1 << 16;

// The number after an option such as --threads, within [low, high].
bool ParseOptionValue(const std::vector<std::string>& args, std::size_t& i, long low, long high,
                      int& value, std::string& error) {
  // Bound before `i` moves, so the range message can still name the option.
  const std::string& option = args[i];
  long parsed = 0;
  if (i + 1 == args.size() || !ParseInteger(args[i + 1], parsed)) {
    error = option + " needs a whole number";
    return false;
  }
  // Moves the caller's index onto the value; its loop then steps past it, and the value is not
  // counted among the position's numbers.
  ++i;
  if (parsed < low || parsed > high) {
    error = option + " must be " + std::to_string(low) + " to " + std::to_string(high) + ", got " +
            Shown(args[i]);
    return false;
  }
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace

bool ParseSearchCommand(const std::vector<std::string>& args, SearchCommand& command,
                        std::string& error) {
  // Looking ahead lets --help work even where an option expects its value, as in "--hash --help".
  // The result is then true with the position left unfilled, so callers must test these two flags
  // first.
  for (const std::string& arg : args) command.help |= arg == "--help" || arg == "-h";
  for (const std::string& arg : args) command.version |= arg == "--version";
  if (command.help || command.version) return true;

  std::vector<std::string> numbers;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--literal") {
      command.literal = true;
    } else if (arg == "--stats") {
      command.stats = true;
    } else if (arg == "--threads") {
      if (!ParseOptionValue(args, i, 0, kMaxThreads, command.threads, error)) return false;
    } else if (arg == "--hash") {
      if (!ParseOptionValue(args, i, 1, kMaxHashMegabytes, command.hashMegabytes, error))
        return false;
    } else if (arg.size() > 2 && arg[0] == '-' && arg[1] == '-') {
      // Only words longer than two characters that begin with two dashes end here. "-5" goes on to
      // the numbers, where it gets the message about its own range.
      error = "unknown option '" + Shown(arg) + "'";
      return false;
    } else {
      numbers.push_back(arg);
    }
  }
  // Must come before the conversion below, which indexes `numbers` up to kNumberCount without a
  // further check.
  if (numbers.size() != kNumberCount) {
    error = "expected " + std::to_string(kNumberCount) + " numbers (DEPTH SIDE P0..P" +
            std::to_string(kPitCount - 1) + " S0 S1), got " + std::to_string(numbers.size());
    return false;
  }

  long values[kNumberCount];
  for (std::size_t i = 0; i < kNumberCount; ++i) {
    if (!ParseInteger(numbers[i], values[i])) {
      error = NameOf(i) + " is not a whole number: '" + Shown(numbers[i]) + "'";
      return false;
    }
  }
  if (values[0] < kMinDepth || values[0] > kMaxDepth) {
    // The message quotes the argument as typed, since the parsed value may have been held short.
    error = "depth must be " + std::to_string(kMinDepth) + " to " + std::to_string(kMaxDepth) +
            ", got " + Shown(numbers[0]);
    return false;
  }
  if (values[1] != 0 && values[1] != 1) {
    error = "side must be 0 (Player) or 1 (Computer), got " + Shown(numbers[1]);
    return false;
  }
  // This range also makes the narrowing to 16 bits below lossless.
  for (std::size_t i = 2; i < kNumberCount; ++i) {
    if (values[i] < 0) {
      error = NameOf(i) + " is negative: " + Shown(numbers[i]);
      return false;
    }
    if (values[i] > kSeedCount) {
      error = NameOf(i) + " is above " + std::to_string(kSeedCount) + ": " + Shown(numbers[i]);
      return false;
    }
  }

  // Reached only when every number has passed, so a failure leaves depth, side and position
  // untouched, though options read earlier may already be set.
  command.depth = static_cast<int>(values[0]);
  command.side = static_cast<int>(values[1]);
  for (int p = 0; p < kPitCount; ++p)
    command.position.pits[p] = static_cast<std::int16_t>(values[2 + p]);
  for (int s = 0; s < 2; ++s)
    command.position.stores[s] = static_cast<std::int16_t>(values[2 + kPitCount + s]);
  return true;
}

// Fourteen counts of 48 each pass the parser yet add up to 672, which is refused here. Fewer seeds
// than a full game, even none, are accepted.
bool CheckSeedTotal(const SearchCommand& command, std::string& error) {
  const int total = TotalSeeds(command.position);
  if (total <= kSeedCount) return true;
  error = "the pits and stores hold " + std::to_string(total) + " seeds, more than the " +
          std::to_string(kSeedCount) + " of a game";
  return false;
}

std::string UsageText() {
  // The numbers come from the search's own constants.
  std::string text = R"(Usage: tirsu-search [--literal] [--stats] [--threads N] [--hash MB]
                   DEPTH SIDE P0 ... P11 S0 S1
       tirsu-search --help | --version

Prints one line, PIT SCORE: the pit the computer player chooses for SIDE looking
DEPTH plies ahead, and the score of that pit.

  DEPTH     plies to look ahead, {min depth} to {max depth}
  SIDE      0: the Player, whose row is the bottom one, pits 0 to 5 from left
               to right
            1: the Computer, whose row is the top one, pits 6 to 11 from right
               to left: pit 6 above pit 5, pit 11 above pit 0
  P0..P11   the seeds in pits 0 to 11; a move sows them in increasing order,
            pit 0 after pit 11
  S0 S1     the seeds in the Player's store and in the Computer's
            Every count is 0 to {seeds}, and together they hold {seeds} at most.

  --literal     the reference search: the same answer, far slower at high depths
  --stats       the moves looked at and the seconds taken, on stderr
  --threads N   threads of the fast search, 0 to {max threads}; 0, the default, is
                one for each CPU the process may run on (see taskset)
  --hash MB     memory of its table at most, 1 to {max hash}; default {hash}

PIT is a pit of SIDE, or -1 (Computer) or -7 (Player) when SIDE has no seed.
SCORE is what the pit is worth to SIDE once both sides have played DEPTH plies
as well as they can, from the two stores then, SIDE's and the other side's:
  {win}  a win: SIDE's store holds {store} or more
  {loss}      a loss: the other side's store holds {store} or more, SIDE's fewer
  {even}    even: equal stores, or the game ended in a capture that brought the
         stores above {end} seeds together, both below {store}
  else   {even} x ({store} - the other side's store) / ({store} - SIDE's store),
         rounded down: above {even} SIDE is ahead, below it behind
  {no move}      a side is left without a seed to move: worse than a loss
  {cut min}      a cut: a reply holds the pit to no more than the best pit before it;
         SCORE only when no pit is worth more
  {cut max}  the cut of a position where SIDE moves, inside the search; never SCORE

Bad arguments give one line on stderr and exit status 2.
)";
  // Each name includes its braces and must match the text above exactly; a placeholder without an
  // entry here would be printed as it stands.
  const std::pair<std::string_view, long> fields[] = {
      {"{min depth}", kMinDepth},
      {"{max depth}", kMaxDepth},
      {"{seeds}", kSeedCount},
      {"{store}", kWinningStore},
      {"{end}", kEndTotal - 1},
      {"{max threads}", kMaxThreads},
      {"{max hash}", kMaxHashMegabytes},
      {"{hash}", static_cast<long>(TranspositionTable::kDefaultMegabytes)},
      {"{win}", kScoreWin},
      {"{loss}", kScoreLoss},
      {"{even}", kScoreEven},
      {"{no move}", kScoreNoMove},
      {"{cut min}", kScoreCutMin},
      {"{cut max}", kScoreCutMax},
  };
  for (const auto& [name, value] : fields) {
    // A name can occur several times, as {seeds} does. The search resumes at the number just
    // written, which holds no brace and so cannot match again.
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
      text.replace(at, name.size(), std::to_string(value));
  }
  return text;
}

std::string VersionText() {
  // The line end belongs to the text because main prints it with fputs, which adds none.
  return "tirsu-search " + std::string(res::kVersionInfo.productVersionText) + "\n";
}

}  // namespace tirsu
