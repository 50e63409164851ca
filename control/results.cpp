/*
 * Keeps won, lost and even counts for each depth and turns them into one line of text and back.
 * ResultsCounter follows a game through its events and gives out a result at most once per game;
 * it holds no table, so the result reaches a ResultsTable only when Add is called with it. Reading
 * text drops bad entries one by one and does not fail as a whole.
 */
#include "control/results.h"

#include <cassert>
#include <charconv>
#include <vector>

namespace tirsu {
namespace {

// More games than anyone plays; a larger count in the settings is not ours.
constexpr int kMaxCount = 1'000'000'000;

// A number as ToText writes it: decimal digits, no sign, no leading zero.
std::optional<int> Count(std::string_view text) {
  // kMaxCount has ten digits, so longer text cannot be a valid count. Ten digits may still
  // overflow an int, as 4000000000 does; from_chars then reports an error and the count is
  // refused.
  if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  // from_chars would take a minus sign.
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > kMaxCount)
    return std::nullopt;
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t at = text.find(separator);
    // Without a further separator `at` is npos and substr takes the whole rest, so there is at
    // least one part. Empty parts are kept: "3,,0" gives three, and Count refuses the middle one.
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

}  // namespace

GameResult ResultOf(Outcome outcome) {
  assert(outcome != Outcome::kGoingOn);
  switch (outcome) {
    case Outcome::kPlayerWon:
      return GameResult::kWon;
    case Outcome::kComputerWon:
      return GameResult::kLost;
    default:
      return GameResult::kEven;
  }
}

void ResultsTable::Add(std::int16_t depth, GameResult result) {
  assert(depth >= kMinDepth && depth <= kMaxDepth);
  LevelResults& level = m_levels[static_cast<std::size_t>(depth)];
  int& count = result == GameResult::kWon    ? level.won
               : result == GameResult::kLost ? level.lost
                                             : level.even;
  // Stopping at the limit keeps the count readable: one above it would make FromText drop the
  // whole entry of that depth.
  if (count < kMaxCount) ++count;
}

const LevelResults& ResultsTable::At(std::int16_t depth) const {
  assert(depth >= kMinDepth && depth <= kMaxDepth);
  return m_levels[static_cast<std::size_t>(depth)];
}

bool ResultsTable::IsEmpty() const {
  for (const LevelResults& level : m_levels) {
    if (!level.IsEmpty()) return false;
  }
  return true;
}

std::string ResultsTable::ToText() const {
  std::string text;
  for (int depth = kMinDepth; depth <= kMaxDepth; ++depth) {
    const LevelResults& level = m_levels[static_cast<std::size_t>(depth)];
    if (level.IsEmpty()) continue;
    if (!text.empty()) text += ';';
    text += std::to_string(depth) + ':' + std::to_string(level.won) + ',' +
            std::to_string(level.lost) + ',' + std::to_string(level.even);
  }
  return text;
}

ResultsTable ResultsTable::FromText(std::string_view text) {
  ResultsTable table;
  std::array<bool, kMaxDepth + 1> seen{};
  if (text.empty()) return table;
  for (const std::string_view entry : Split(text, ';')) {
    const std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos) continue;
    const std::optional<int> depth = Count(entry.substr(0, colon));
    if (!depth || *depth < kMinDepth || *depth > kMaxDepth) continue;
    const std::vector<std::string_view> counts = Split(entry.substr(colon + 1), ',');
    if (counts.size() != 3) continue;
    const std::optional<int> won = Count(counts[0]);
    const std::optional<int> lost = Count(counts[1]);
    const std::optional<int> even = Count(counts[2]);
    if (!won || !lost || !even) continue;
    // A depth given twice is one that was not written by us: neither is believed.
    const auto index = static_cast<std::size_t>(*depth);
    // `seen` stays set after the reset, so a third entry is dropped too: "4:1,0,0;4:2,0,0;4:3,0,0"
    // leaves depth 4 empty. An entry skipped above as malformed does not count as the first.
    if (seen[index]) {
      table.m_levels[index] = {};
      continue;
    }
    seen[index] = true;
    table.m_levels[index] = {*won, *lost, *even};
  }
  return table;
}

void ResultsCounter::OnGameBegun() {
  m_bCounted = false;
  m_bExcluded = false;
}

void ResultsCounter::OnRecordChanged(RecordChange change) {
  if (change == RecordChange::kNewGame || change == RecordChange::kOpened ||
      change == RecordChange::kResumed)
    OnGameBegun();
}

void ResultsCounter::OnMoveStarted(bool autoPlay, bool manual) {
  // Nothing but the beginning of another game clears this, so one such move excludes the whole
  // game, even when later moves start with both modes off.
  if (autoPlay || manual) m_bExcluded = true;
}

std::optional<GameResult> ResultsCounter::OnMoveFinished(Outcome outcome) {
  if (outcome == Outcome::kGoingOn || m_bCounted || m_bExcluded) return std::nullopt;
  m_bCounted = true;
  return ResultOf(outcome);
}

}  // namespace tirsu
