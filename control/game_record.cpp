#include "control/game_record.h"

#include <cassert>
#include <cstddef>
#include <utility>

namespace tirsu {

Outcome OutcomeOf(const Position& position) {
  const int s0 = position.stores[0];
  const int s1 = position.stores[1];
  if (s0 >= kWinningStore) return Outcome::kPlayerWon;
  if (s1 >= kWinningStore) return Outcome::kComputerWon;
  if (s0 + s1 >= kEndTotal) return Outcome::kEven;
  return Outcome::kGoingOn;
}

GameRecord::GameRecord(const Position& start) : m_positions{start} {}

const Position& GameRecord::PositionAfter(std::size_t count) const {
  assert(count < m_positions.size());
  return m_positions[count];
}

int GameRecord::SideToMove() const { return m_moves.empty() ? 0 : 1 - RowOf(m_moves.back()); }

MoveFault GameRecord::Check(int pit) const {
  if (pit < 0 || pit >= kPitCount) return MoveFault::kNotAPit;
  if (IsOver()) return MoveFault::kAfterEnd;
  if (!m_moves.empty() && RowOf(pit) != SideToMove()) return MoveFault::kWrongSide;
  if (Current().pits[pit] == 0) return MoveFault::kEmptyPit;
  return MoveFault::kNone;
}

void GameRecord::Play(std::int16_t pit) {
  Append(pit);
  m_undone.clear();
}

void GameRecord::Append(std::int16_t pit) {
  // What Check says but the end: a board set up by hand may be past it already.
  assert(pit >= 0 && pit < kPitCount && Current().pits[pit] > 0);
  assert(m_moves.empty() || RowOf(pit) == SideToMove());
  m_positions.push_back(PlayedOut(Current(), pit));
  m_moves.push_back(pit);
}

std::size_t GameRecord::Undo(UserSides sides) {
  if (m_moves.empty()) return 0;
  const auto userPlays = [sides](int side) { return sides == UserSides::kBoth || side == 0; };
  // After `keep` moves the side to move is the other row than the last one kept; with
  // none kept it is the Player, whom the user always plays.
  std::size_t keep = m_moves.size() - 1;
  while (keep > 0 && !userPlays(1 - RowOf(m_moves[keep - 1]))) --keep;
  const auto first = m_moves.begin() + static_cast<std::ptrdiff_t>(keep);
  m_undone.emplace_back(first, m_moves.end());
  m_moves.erase(first, m_moves.end());
  m_positions.resize(keep + 1);
  return m_undone.back().size();
}

void GameRecord::Redo() {
  if (m_undone.empty()) return;
  const std::vector<std::int16_t> moves = std::move(m_undone.back());
  m_undone.pop_back();
  for (const std::int16_t pit : moves) Append(pit);
}

std::vector<std::int16_t> GameRecord::Line() const {
  std::vector<std::int16_t> line(m_moves.begin(), m_moves.end());
  // The last Undo took back the moves that come first.
  for (auto undone = m_undone.rbegin(); undone != m_undone.rend(); ++undone)
    line.insert(line.end(), undone->begin(), undone->end());
  return line;
}

std::size_t GameRecord::LineSize() const {
  std::size_t size = m_moves.size();
  for (const std::vector<std::int16_t>& undone : m_undone) size += undone.size();
  return size;
}

void GameRecord::GoTo(std::size_t count) {
  assert(count <= LineSize());
  if (count < m_moves.size()) {
    const auto first = m_moves.begin() + static_cast<std::ptrdiff_t>(count);
    m_undone.emplace_back(first, m_moves.end());
    m_moves.erase(first, m_moves.end());
    m_positions.resize(count + 1);
    return;
  }
  while (m_moves.size() < count && !m_undone.empty()) {
    std::vector<std::int16_t>& next = m_undone.back();
    const std::size_t wanted = count - m_moves.size();
    if (next.size() <= wanted) {
      Redo();
      continue;
    }
    // Only the first part of that Undo comes back; the rest waits for Redo.
    for (std::size_t i = 0; i < wanted; ++i) Append(next[i]);
    next.erase(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(wanted));
  }
}

}  // namespace tirsu
