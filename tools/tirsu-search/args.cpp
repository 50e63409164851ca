#include "tools/tirsu-search/args.h"

#include <cstddef>

#include "engine/rules.h"

namespace tirsu {

namespace {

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
  if (i == text.size()) return false;
  long magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    if (magnitude < 1000000) magnitude = magnitude * 10 + (c - '0');
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

// An argument as it appears in a message: control bytes, which could break the
// message's single line, are written as \xNN.
std::string Shown(const std::string& arg) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown;
  for (const char c : arg) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string NameOf(std::size_t index) {
  if (index == 0) return "depth";
  if (index == 1) return "side";
  if (index < 2 + kPitCount) return "pit " + std::to_string(index - 2);
  return "store " + std::to_string(index - 2 - kPitCount);
}

constexpr long kMaxThreads = 1024;
constexpr long kMaxHashMegabytes = 1 << 16;

// The number after an option such as --threads, within [low, high].
bool ParseOptionValue(const std::vector<std::string>& args, std::size_t& i, long low, long high,
                      int& value, std::string& error) {
  const std::string& option = args[i];
  long parsed = 0;
  if (i + 1 == args.size() || !ParseInteger(args[i + 1], parsed)) {
    error = option + " needs a whole number";
    return false;
  }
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
      error = "unknown option '" + Shown(arg) + "'";
      return false;
    } else {
      numbers.push_back(arg);
    }
  }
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
    error = "depth must be " + std::to_string(kMinDepth) + " to " + std::to_string(kMaxDepth) +
            ", got " + Shown(numbers[0]);
    return false;
  }
  if (values[1] != 0 && values[1] != 1) {
    error = "side must be 0 (Player) or 1 (Computer), got " + Shown(numbers[1]);
    return false;
  }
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

  command.depth = static_cast<int>(values[0]);
  command.side = static_cast<int>(values[1]);
  for (int p = 0; p < kPitCount; ++p)
    command.position.pits[p] = static_cast<std::int16_t>(values[2 + p]);
  for (int s = 0; s < 2; ++s)
    command.position.stores[s] = static_cast<std::int16_t>(values[2 + kPitCount + s]);
  return true;
}

}  // namespace tirsu
