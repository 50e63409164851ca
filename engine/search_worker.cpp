#include "engine/search_worker.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/leaf_table.h"

namespace tirsu {

namespace {

constexpr std::int32_t kHintOrder = 1 << 24;  // the table's move before any other
constexpr int kGainShift = 16;                // then the seeds a move captures
constexpr std::int32_t kHistoryLimit = 1 << 15;

// Shallower searches of the same node before the real one, for their move order.
constexpr int kFirstIteration = 2;

// Nodes nearer the leaves are too many and too rarely met twice to be worth a trip to
// the table's memory; they are also too small to be worth sharing out.
constexpr int kFirstTablePlies = 5;

// No value lies above kScoreWin, and a side-0 node with a move is worth at least 1:
// a node that reaches its side's limit needs no further move looked at.
template <int kSide>
bool Settled(int best, int alpha, int beta) {
  return kSide == 1 ? best >= std::min<int>(beta, kScoreWin)
                    : best <= std::max<int>(alpha, kScoreCutMin);
}

template <int kSide>
bool HasMove(const Position& position) {
  const std::int16_t* row = position.pits.data() + kRowLength * kSide;
  return (row[0] | row[1] | row[2] | row[3] | row[4] | row[5]) != 0;
}

// Leaf score after a move of `mover` that captures `captured`.
int LeafAfter(const Position& position, int mover, int captured) {
  return mover == 0 ? LeafScoreOf(position.stores[0] + captured, position.stores[1])
                    : LeafScoreOf(position.stores[0], position.stores[1] + captured);
}

}  // namespace

void SearchWorker::ClearHistory() { std::memset(m_history, 0, sizeof m_history); }

bool SearchWorker::SearchSideZero(const Position& position, int plies, int alpha, int beta,
                                  int& value) {
  assert(plies >= 1);
  m_aborted = false;
  // The table keeps the best move of every node of a shallower search: the deeper one
  // tries it first. Their values are of no use to it, the horizon differs.
  for (int iteration = kFirstIteration; iteration < plies && !m_aborted; ++iteration)
    Search<0>(position, iteration, alpha, beta);
  value = Search<0>(position, plies, alpha, beta);
  return !m_aborted;
}

// The moves with what each captures, and the order to try them: the larger captures,
// then the moves that refuted most nodes lately.
template <int kSide>
int SearchWorker::PredictMoves(const Position& position, Candidate* candidates) const {
  const int first = kRowLength * kSide;
  int count = 0;
  for (int move = 0; move < kRowLength; ++move) {
    if (position.pits[first + move] == 0) continue;
    Candidate& candidate = candidates[count++];
    candidate.move = move;
    candidate.outcome = PredictMove(position, first + move, kSide);
    candidate.order = (candidate.outcome.captured << kGainShift) + m_history[kSide][move];
  }
  return count;
}

// The table's move goes before any other.
void SearchWorker::PreferMove(Candidate* candidates, int count, int move) {
  for (int i = 0; i < count; ++i)
    if (candidates[i].move == move) candidates[i].order += kHintOrder;
}

void SearchWorker::SortMoves(Candidate* candidates, int count) {
  for (int i = 1; i < count; ++i) {
    const Candidate moving = candidates[i];
    int j = i;
    for (; j > 0 && candidates[j - 1].order < moving.order; --j) candidates[j] = candidates[j - 1];
    candidates[j] = moving;
  }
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
    const MoveOutcome outcome = PredictMove(position, pit, kSide);
    const int value = outcome.even ? kScoreEven : LeafAfter(position, kSide, outcome.captured);
    best = kSide == 1 ? std::max(best, value) : std::min(best, value);
    if (Settled<kSide>(best, alpha, beta)) break;
  }
  if (!moved) return kScoreNoMove;
  return kSide == 1 ? best : std::max<int>(kScoreCutMin, best);
}

// The first move with the whole window, the others first with a null one.
template <int kSide>
int SearchWorker::SearchChild(const Position& child, int plies, int alpha, int beta, int best,
                              bool first) {
  constexpr int kOther = 1 - kSide;
  if (kSide == 1) {
    const int a = std::max(alpha, best);
    if (first || a + 1 == beta) return Search<kOther>(child, plies - 1, a, beta);
    const int value = Search<kOther>(child, plies - 1, a, a + 1);
    if (value <= a || value >= beta || m_aborted) return value;
    return Search<kOther>(child, plies - 1, a, beta);
  }
  const int b = std::min(beta, best);
  if (first || b - 1 == alpha) return Search<kOther>(child, plies - 1, alpha, b);
  const int value = Search<kOther>(child, plies - 1, b - 1, b);
  if (value >= b || value <= alpha || m_aborted) return value;
  return Search<kOther>(child, plies - 1, alpha, b);
}

template <int kSide>
int SearchWorker::Search(const Position& position, int plies, int alpha, int beta) {
  if (plies == 1) return LastPly<kSide>(position, alpha, beta);
  if (!HasMove<kSide>(position)) return kScoreNoMove;
  // Windows that lie beyond every value the node can take.
  if (kSide == 0 && beta <= kScoreCutMin) return kScoreCutMin;
  if (kSide == 1 && alpha >= kScoreWin) return kScoreWin;
  if (Stopped()) {
    m_aborted = true;
    return 0;
  }

  NodeKey key;
  const bool keyed = plies >= kFirstTablePlies && key.Pack(position, kSide, plies);
  // The table's bucket is fetched from memory while the moves are looked at.
  if (keyed) m_table.Prefetch(key);
  Candidate candidates[kRowLength];
  const int count = PredictMoves<kSide>(position, candidates);
  if (keyed) {
    const TableEntry entry = m_table.Probe(key);
    if (entry.bound == Bound::kExact || (entry.bound == Bound::kLower && entry.value >= beta) ||
        (entry.bound == Bound::kUpper && entry.value <= alpha))
      return entry.value;
    if (entry.move >= 0) PreferMove(candidates, count, entry.move);
  }
  SortMoves(candidates, count);

  const bool shared = m_busy != nullptr && keyed;
  const std::uint64_t hash = shared ? key.Hash() : 0;
  if (shared) m_busy->Enter(hash);

  int best = kSide == 1 ? 0 : kValueInfinity;
  int bestMove = -1;
  bool searched = false;
  int deferred[kRowLength];
  int deferredCount = 0;
  // First pass: every move but those another thread is busy with; then those.
  for (int pass = 0; pass < 2; ++pass) {
    const int moves = pass == 0 ? count : deferredCount;
    int k = 0;
    for (; k < moves; ++k) {
      const int i = pass == 0 ? k : deferred[k];
      const Candidate& candidate = candidates[i];
      int value;
      if (candidate.outcome.even) {
        value = kScoreEven;
      } else {
        Position child = position;
        PlayMove(child, kRowLength * kSide + candidate.move, kSide, candidate.outcome);
        if (pass == 0 && searched && shared && IsBusy(child, 1 - kSide, plies - 1)) {
          deferred[deferredCount++] = i;
          continue;
        }
        value = SearchChild<kSide>(child, plies, alpha, beta, best, !searched);
        if (m_aborted) {
          if (shared) m_busy->Leave(hash);
          return 0;
        }
      }
      ++m_nodes;
      searched = true;
      if (kSide == 1 ? value > best : value < best) {
        best = value;
        bestMove = candidate.move;
      }
      if (Settled<kSide>(best, alpha, beta)) {
        RememberRefutation(kSide, candidate.move, plies);
        break;
      }
    }
    if (k < moves) break;
  }
  if (shared) m_busy->Leave(hash);

  const int result = kSide == 1 ? best : std::max<int>(kScoreCutMin, best);
  if (keyed) {
    const Bound bound = result <= alpha  ? Bound::kUpper
                        : result >= beta ? Bound::kLower
                                         : Bound::kExact;
    m_table.Store(key, static_cast<std::int16_t>(result), bound, bestMove);
  }
  return result;
}

bool SearchWorker::IsBusy(const Position& child, int side, int plies) const {
  NodeKey key;
  return key.Pack(child, side, plies) && m_busy->IsBusy(key.Hash());
}

void SearchWorker::RememberRefutation(int side, int move, int plies) {
  std::int32_t& history = m_history[side][move];
  history += plies * plies;
  if (history >= kHistoryLimit)
    for (std::int32_t& h : m_history[side]) h /= 2;
}

}  // namespace tirsu
