#include "engine/search_worker.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "engine/leaf_table.h"

namespace tirsu {

namespace {

// A capture takes at most three seeds from each pit of the opponent's row.
constexpr int kMostCaptured = 3 * kRowLength;

constexpr std::int32_t kHintOrder = 1 << 24;  // the table's move before any other
constexpr int kGainShift = 16;                // then the seeds a move captures
constexpr std::int32_t kHistoryLimit = 1 << 15;

// Shallower searches of the same node before the real one, for their move order: two
// plies apart, so that each ends on a move of the same side as the real one (the
// values of this game swing with the side that moves last).
constexpr int kFirstIteration = 2;
constexpr int kIterationStep = 2;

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

// What the history tells moves of one pit apart by: the seeds sown, which say where the
// move ends (all counts above a game's 48 as one), and what the last pit held, 0, 1, or
// 2 or more (3 for a move of a lap or more).
int MoveKind(const std::uint8_t* pits, int pit) {
  const int seeds = pits[pit];
  if (seeds >= packed::kLap) return std::min(seeds, kSeedCount) * 4 + 3;
  const int last = pit + seeds < kPitCount ? pit + seeds : pit + seeds - kPitCount;
  return seeds * 4 + std::min<int>(pits[last], 2);
}

int LeafOf(const PackedBoard& board) { return LeafScoreOfCapped(board.stores[0], board.stores[1]); }

}  // namespace

void SearchWorker::ClearHistory() { std::memset(m_history, 0, sizeof m_history); }

bool SearchWorker::SearchSideZero(const PackedBoard& board, int plies, int alpha, int beta,
                                  bool keyed, int& value) {
  assert(plies >= 1);
  m_aborted = false;
  m_keyed = keyed;
  // The table keeps the best move of every node of a shallower search: the deeper one
  // tries it first. Its value is the first guess of the deeper one.
  int guess = alpha + 1;
  for (int iteration = kFirstIteration + (plies - kFirstIteration) % kIterationStep;
       iteration <= plies && !m_aborted; iteration += kIterationStep) {
    value = Converge(board, iteration, alpha, beta, guess);
    if (value > alpha) guess = value;
  }
  return !m_aborted;
}

// Null windows, each placed by the bound the one before gave, until the bounds meet;
// the answer "at most alpha" needs no more.
int SearchWorker::Converge(const PackedBoard& board, int plies, int alpha, int beta, int guess) {
  int lower = alpha;
  int upper = beta;
  int value = std::max(alpha + 1, std::min(guess, beta - 1));
  while (lower < upper && upper > alpha && !m_aborted) {
    const int cut = std::max(value, lower + 1);
    value = Search<0>(board, plies, cut - 1, cut);
    if (value < cut) {
      upper = value;
    } else {
      lower = value;
    }
  }
  return value;
}

// Every move played, with the order to try them: the larger captures, then the moves
// that refuted most nodes lately.
template <int kSide>
int SearchWorker::PlayMoves(const PackedBoard& board, unsigned movable, Candidate* candidates,
                            std::int32_t* keys) {
  alignas(16) std::uint8_t pits[16];
  std::memcpy(pits, &board.pits, sizeof pits);
  int count = 0;
  for (; movable != 0; movable &= movable - 1) {
    const int pit = std::countr_zero(movable);
    Candidate& candidate = candidates[count++];
    int captured;
    candidate.move = pit - kRowLength * kSide;
    candidate.even = PlayPacked<kSide>(board, pit, candidate.board, captured);
    candidate.kind = MoveKind(pits, pit);
    // The order with the candidate's index below it: distinct, so that of two moves of the
    // same order the one of the lower pit goes first.
    keys[count - 1] =
        ((captured << kGainShift) + m_history[kSide][candidate.move][candidate.kind]) * 8 +
        (8 - count);
  }
  return count;
}

// The table's move goes before any other.
void SearchWorker::PreferMove(const Candidate* candidates, std::int32_t* keys, int count,
                              int move) {
  for (int i = 0; i < count; ++i)
    if (candidates[i].move == move) keys[i] += kHintOrder * 8;
}

// A node one ply from the end: every move is scored by its stores alone. A move that
// takes nothing leaves them, and so the leaf score, as they are: only the moves that
// may capture are played.
template <int kSide>
int SearchWorker::LastPly(const PackedBoard& board, int alpha, int beta) {
  const unsigned movable = MovablePits<kSide>(board);
  if (movable == 0) return kScoreNoMove;
  m_nodes += packed::kRowBitCount[movable >> (kRowLength * kSide)];
  alignas(16) std::uint8_t pits[16];
  std::memcpy(pits, &board.pits, sizeof pits);
  unsigned capturing = 0;
  bool quiet = false;
  for (unsigned rest = movable; rest != 0; rest &= rest - 1) {
    const int pit = std::countr_zero(rest);
    const int seeds = pits[pit];
    if (seeds >= packed::kLap) {  // round the board: played to see
      capturing |= 1u << pit;
      continue;
    }
    // Fewer seeds than a lap: the last pit gets one seed, and makes 2 or 3 from 1 or 2.
    const int last = pit + seeds < kPitCount ? pit + seeds : pit + seeds - kPitCount;
    if (RowOf(last) != kSide && static_cast<unsigned>(pits[last] - 1) < 2) {
      capturing |= 1u << pit;
    } else {
      quiet = true;
    }
  }
  int best = quiet ? LeafOf(board) : kSide == 1 ? 0 : kValueInfinity;
  if (quiet && Settled<kSide>(best, alpha, beta)) capturing = 0;
  for (; capturing != 0; capturing &= capturing - 1) {
    PackedBoard child;
    int captured;
    const int value = PlayPacked<kSide>(board, std::countr_zero(capturing), child, captured)
                          ? kScoreEven
                          : LeafOf(child);
    best = kSide == 1 ? std::max(best, value) : std::min(best, value);
    if (Settled<kSide>(best, alpha, beta)) break;
  }
  return kSide == 1 ? best : std::max<int>(kScoreCutMin, best);
}

// A bound on a node two plies from the end read off the captures of its moves alone:
// the reply, the last move, can only take seeds for its own side. Side 1's node is
// worth at most, side 0's at least, this.
template <int kSide>
int SearchWorker::TwoPlyBound(const Candidate* candidates, int count) {
  int bound = kSide == 1 ? 0 : kValueInfinity;
  for (int i = 0; i < count; ++i) {
    const Candidate& c = candidates[i];
    int value;
    if (c.even) {
      value = kScoreEven;
    } else {
      const int c0 = c.board.stores[0];
      const int c1 = c.board.stores[1];
      // The last move may end the game even only with kEndTotal seeds stored, both
      // stores below kWinningStore; it takes kMostCaptured seeds at most.
      const bool evenPossible =
          c0 < kWinningStore && c1 < kWinningStore && c0 + c1 + kMostCaptured >= kEndTotal;
      if (kSide == 1) {
        // Side 0's last move: worth at most the stores as they are, but at least 1.
        value = std::max<int>(kScoreCutMin, LeafScoreOfCapped(c0, c1));
        if (evenPossible) value = std::max<int>(value, kScoreEven);
      } else if (MovablePits<1>(c.board) == 0) {
        value = kScoreNoMove;
      } else {
        value = LeafScoreOfCapped(c0, c1);
        if (evenPossible) value = std::min<int>(value, kScoreEven);
      }
    }
    bound = kSide == 1 ? std::max(bound, value) : std::min(bound, value);
  }
  return kSide == 1 ? bound : std::max<int>(kScoreCutMin, bound);
}

// The first move with the whole window, the others first with a null one.
template <int kSide>
int SearchWorker::SearchChild(const PackedBoard& child, int plies, int alpha, int beta, int best,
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
int SearchWorker::Search(const PackedBoard& board, int plies, int alpha, int beta) {
  if (plies == 1) return LastPly<kSide>(board, alpha, beta);
  const unsigned movable = MovablePits<kSide>(board);
  if (movable == 0) return kScoreNoMove;
  // Windows that lie beyond every value the node can take.
  if (kSide == 0 && beta <= kScoreCutMin) return kScoreCutMin;
  if (kSide == 1 && alpha >= kScoreWin) return kScoreWin;
  if (Stopped()) {
    m_aborted = true;
    return 0;
  }
  if (m_nodes >= m_longJobAt) {
    m_longJobAt = kNever;
    m_longJob();
  }

  NodeKey key;
  const bool keyed = m_keyed && plies >= kFirstTablePlies;
  if (keyed) {
    key.Pack(board, kSide, plies);
    // The table's bucket is fetched from memory while the moves are played.
    m_table.Prefetch(key);
  }
  Candidate candidates[kRowLength];
  std::int32_t keys[kRowLength];
  const int count = PlayMoves<kSide>(board, movable, candidates, keys);
  if (plies == 2) {
    const int bound = TwoPlyBound<kSide>(candidates, count);
    if (kSide == 1 ? bound <= alpha : bound >= beta) return bound;
  }
  if (keyed) {
    const TableEntry entry = m_table.Probe(key);
    if (entry.bound == Bound::kExact || (entry.bound == Bound::kLower && entry.value >= beta) ||
        (entry.bound == Bound::kUpper && entry.value <= alpha))
      return entry.value;
    if (entry.move >= 0) PreferMove(candidates, keys, count, entry.move);
  }

  const bool shared = m_busy != nullptr && keyed;
  const std::uint64_t hash = shared ? key.Hash() : 0;
  if (shared) m_busy->Enter(hash);

  int best = kSide == 1 ? 0 : kValueInfinity;
  int bestMove = -1;
  bool searched = false;
  unsigned left = (1u << count) - 1;  // candidates not tried yet
  unsigned deferred = 0;              // put off because another thread is in them
  bool lastPass = !shared;            // deferred moves are not put off twice
  for (;;) {
    if (left == 0) {
      if (deferred == 0) break;
      left = deferred;
      deferred = 0;
      lastPass = true;
    }
    // The best of those left: most nodes are settled by their first move, so the
    // order is found one move at a time.
    int i = std::countr_zero(left);
    for (unsigned rest = left & (left - 1); rest != 0; rest &= rest - 1) {
      const int j = std::countr_zero(rest);
      if (keys[j] > keys[i]) i = j;
    }
    left &= ~(1u << i);
    const Candidate& candidate = candidates[i];
    int value = kScoreEven;
    if (!candidate.even) {
      if (!lastPass && searched && IsBusy(candidate.board, 1 - kSide, plies - 1)) {
        deferred |= 1u << i;
        continue;
      }
      value = SearchChild<kSide>(candidate.board, plies, alpha, beta, best, !searched);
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
      RememberRefutation(kSide, candidate.move, candidate.kind, plies);
      break;
    }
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

bool SearchWorker::IsBusy(const PackedBoard& child, int side, int plies) const {
  NodeKey key;
  key.Pack(child, side, plies);
  return m_busy->IsBusy(key.Hash());
}

void SearchWorker::RememberRefutation(int side, int move, int kind, int plies) {
  std::int32_t& history = m_history[side][move][kind];
  history += plies;
  if (history >= kHistoryLimit)
    for (auto& row : m_history[side])
      for (std::int32_t& h : row) h /= 2;
}

}  // namespace tirsu
