#pragma once
// One thread's alpha-beta search of a node's value.
//
// The reference search hands each node a single bound, yet what a node gives back
// follows from a value that does not depend on that bound at all:
//   - a move that ends the game even is worth kScoreEven, a move at the last ply the
//     leaf score of its stores;
//   - a node where side 1 moves is worth the largest of its moves (0 without a move);
//   - a node where side 0 moves is worth 0 without a move, else the smallest of its
//     moves but at least 1: a smallest move of 0 is a cut against any bound, and a
//     cut side-0 node reports kScoreCutMin.
// With bound b, a side-0 node with a move returns kScoreCutMin when its value is <= b
// and the value itself otherwise, and one without a move returns 0. Any sound
// alpha-beta over these values therefore reproduces the reference's answers, as long
// as it proves "value <= b" or finds the value exactly. This one uses fail-soft
// alpha-beta with null windows, the shared table and a move order learnt as it goes.
//
// The nodes two plies from the end are bounded from the captures of their own moves
// before any reply is looked at: the last move only ever adds to its own side's store,
// and the leaf score only rises with store 1 and falls with store 0.

#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/busy_nodes.h"
#include "engine/packed_board.h"
#include "engine/score.h"
#include "engine/transposition.h"

namespace tirsu {

// Above every value a node can take: the open upper end of a window.
constexpr int kValueInfinity = kScoreCutMax;

class alignas(64) SearchWorker {
 public:
  explicit SearchWorker(TranspositionTable& table) : m_table(table) {}

  // The marks of the nodes the threads are in, shared by all threads of a search from
  // when more than one searches; null while one thread does.
  void ShareBusyNodes(BusyNodes* busy) { m_busy = busy; }

  // Where to look for the order to stop: the search's own flag (another thread found
  // the value first) and the caller's cancel flag, which may be null.
  void WatchStops(const std::atomic<bool>* stop, const std::atomic<bool>* cancel) {
    m_stop = stop;
    m_cancel = cancel;
  }

  // Runs `longJob` once from inside the search when it has looked at `nodes` more moves
  // (0: never), on this worker's thread.
  void OnLongSearch(std::uint64_t nodes, std::function<void()> longJob) {
    m_longJobAt = nodes == 0 ? kNever : m_nodes + nodes;
    m_longJob = std::move(longJob);
  }

  // Value of the node `board` with side 0 to move and `plies` (>= 1) moves left, in
  // the window (alpha, beta): an upper bound when <= alpha, a lower bound when >= beta,
  // exact in between. `keyed`: every node below packs into a table key (the board
  // holds at most 63 seeds in its pits). False when a stop flag interrupted it.
  bool SearchSideZero(const PackedBoard& board, int plies, int alpha, int beta, bool keyed,
                      int& value);

  std::uint64_t Nodes() const { return m_nodes; }
  void ResetNodes() { m_nodes = 0; }
  // Forgets the learnt move order, so a search does not depend on the one before.
  void ClearHistory();

 private:
  // A move played but not searched yet.
  struct Candidate {
    PackedBoard board;  // after the move, unless it ended the game even
    int move;           // 0..5 in the mover's row
    int kind;           // MoveKind
    bool even;          // worth kScoreEven, no node below
  };

  int Converge(const PackedBoard& board, int plies, int alpha, int beta, int guess);
  template <int kSide>
  int Search(const PackedBoard& board, int plies, int alpha, int beta);
  template <int kSide>
  int SearchChild(const PackedBoard& child, int plies, int alpha, int beta, int best, bool first);
  template <int kSide>
  int TwoPlyBound(const Candidate* candidates, int count);
  template <int kSide>
  int LastPly(const PackedBoard& board, int alpha, int beta);
  template <int kSide>
  int PlayMoves(const PackedBoard& board, unsigned movable, Candidate* candidates,
                std::int32_t* keys);
  bool IsBusy(const PackedBoard& child, int side, int plies) const;
  void RememberRefutation(int side, int move, int kind, int plies);
  static void PreferMove(const Candidate* candidates, std::int32_t* keys, int count, int move);

  bool Stopped() const {
    return m_stop->load(std::memory_order_relaxed) ||
           (m_cancel != nullptr && m_cancel->load(std::memory_order_relaxed));
  }

  TranspositionTable& m_table;
  BusyNodes* m_busy = nullptr;
  const std::atomic<bool>* m_stop = nullptr;
  const std::atomic<bool>* m_cancel = nullptr;
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};
  std::uint64_t m_longJobAt = kNever;
  std::function<void()> m_longJob;
  bool m_keyed = false;
  bool m_aborted = false;
  std::uint64_t m_nodes = 0;
  // Moves that refuted a node, per side, row pit and kind of move (MoveKind): tried
  // early next time.
  static constexpr int kMoveKinds = (kSeedCount + 1) * 4;
  std::int32_t m_history[2][kRowLength][kMoveKinds] = {};
};

}  // namespace tirsu
