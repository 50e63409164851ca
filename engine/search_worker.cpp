#include "engine/search_worker.h"

#include <algorithm>
#include <cstring>

namespace tirsu {

namespace {

constexpr std::int32_t kHintOrder = 1 << 24;  // the table's move before any other
constexpr int kGainShift = 16;                // then the seeds a move captures
constexpr std::int32_t kHistoryLimit = 1 << 15;

template <int kSide>
bool HasMove(const Position& position) {
  const std::int16_t* row = position.pits.data() + kRowLength * kSide;
  return (row[0] | row[1] | row[2] | row[3] | row[4] | row[5]) != 0;
}

}  // namespace

void SearchWorker::ClearHistory() { std::memset(m_history, 0, sizeof m_history); }

bool SearchWorker::SearchSideZero(const Position& position, int plies, int alpha, int beta,
                                  int& value) {
  m_aborted = false;
  value = Search<0>(position, plies, alpha, beta);
  return !m_aborted;
}

// The children in the order they are tried: the table's move, the larger captures,
// then the moves that refuted most nodes lately.
template <int kSide>
int SearchWorker::Generate(const Position& position, int hint, Child* children) {
  const int first = kRowLength * kSide;
  int count = 0;
  for (int move = 0; move < kRowLength; ++move) {
    if (position.pits[first + move] == 0) continue;
    Child& child = children[count++];
    child.position = position;
    child.move = static_cast<std::int8_t>(move);
    child.even = ApplyMove(first + move, kSide, child.position.pits.data(),
                           child.position.stores.data());
    const int gain = child.position.stores[kSide] - position.stores[kSide];
    child.order = (move == hint ? kHintOrder : 0) + (gain << kGainShift) + m_history[kSide][move];
  }
  m_nodes += static_cast<std::uint64_t>(count);
  for (int i = 1; i < count; ++i) {
    const Child moving = children[i];
    int j = i;
    for (; j > 0 && children[j - 1].order < moving.order; --j) children[j] = children[j - 1];
    children[j] = moving;
  }
  return count;
}

// A node one ply from the end: every move is scored by its stores alone.
template <int kSide>
int SearchWorker::LastPly(const Position& position, int alpha, int beta) {
  const int first = kRowLength * kSide;
  int best = kSide == 1 ? 0 : kValueInfinity;
  bool moved = false;
  for (int pit = first; pit < first + kRowLength; ++pit) {
    if (position.pits[pit] == 0) continue;
    moved = true;
    ++m_nodes;
    Position after = position;
    const int value = ApplyMove(pit, kSide, after.pits.data(), after.stores.data())
                          ? kScoreEven
                          : LeafScore(after.stores.data());
    if (kSide == 1) {
      best = std::max(best, value);
      if (best >= beta) break;
    } else {
      best = std::min(best, value);
      if (best <= alpha) break;
    }
  }
  if (!moved) return kScoreNoMove;
  return kSide == 1 ? best : std::max<int>(kScoreCutMin, best);
}

template <int kSide>
int SearchWorker::Search(const Position& position, int plies, int alpha, int beta) {
  if (plies == 1) return LastPly<kSide>(position, alpha, beta);
  if (!HasMove<kSide>(position)) return kScoreNoMove;
  // A side-0 node with a move is worth at least 1.
  if (kSide == 0 && beta <= kScoreCutMin) return kScoreCutMin;
  if (Stopped()) {
    m_aborted = true;
    return 0;
  }

  NodeKey key;
  const bool keyed = key.Pack(position, kSide, plies);
  int hint = -1;
  if (keyed) {
    const TableEntry entry = m_table.Probe(key);
    if (entry.bound == Bound::kExact || (entry.bound == Bound::kLower && entry.value >= beta) ||
        (entry.bound == Bound::kUpper && entry.value <= alpha))
      return entry.value;
    hint = entry.move;
  }

  Child children[kRowLength];
  const int count = Generate<kSide>(position, hint, children);

  constexpr int kOther = 1 - kSide;
  int best = kSide == 1 ? 0 : kValueInfinity;
  int bestMove = -1;
  for (int i = 0; i < count; ++i) {
    const Child& child = children[i];
    int value;
    if (child.even) {
      value = kScoreEven;
    } else if (kSide == 1) {
      // The first move with the whole window, the others first with a null one.
      const int a = std::max(alpha, best);
      if (i == 0 || a + 1 == beta) {
        value = Search<kOther>(child.position, plies - 1, a, beta);
      } else {
        value = Search<kOther>(child.position, plies - 1, a, a + 1);
        if (value > a && value < beta && !m_aborted) value = Search<kOther>(child.position, plies - 1, a, beta);
      }
    } else {
      const int b = std::min(beta, best);
      if (i == 0 || b - 1 == alpha) {
        value = Search<kOther>(child.position, plies - 1, alpha, b);
      } else {
        value = Search<kOther>(child.position, plies - 1, b - 1, b);
        if (value < b && value > alpha && !m_aborted) value = Search<kOther>(child.position, plies - 1, alpha, b);
      }
    }
    if (m_aborted) return 0;
    if (kSide == 1 ? value > best : value < best) {
      best = value;
      bestMove = child.move;
    }
    if (kSide == 1 ? best >= beta : best <= alpha) {
      std::int32_t& history = m_history[kSide][child.move];
      history += plies * plies;
      if (history >= kHistoryLimit)
        for (std::int32_t& h : m_history[kSide]) h /= 2;
      break;
    }
  }

  const int result = kSide == 1 ? best : std::max<int>(kScoreCutMin, best);
  if (keyed) {
    const Bound bound = result <= alpha ? Bound::kUpper : result >= beta ? Bound::kLower : Bound::kExact;
    m_table.Store(key, static_cast<std::int16_t>(result), bound, bestMove);
  }
  return result;
}

}  // namespace tirsu
