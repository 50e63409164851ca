#pragma once
// The computer player's search as the game plays it: the same pit and the same score
// as the reference search for every position, side and depth, found by an alpha-beta
// on every CPU the process may use, with a shared transposition table.
//
// The root walks pits 6..11 in order like the reference. For each root move it only
// needs to know whether the reply is worth no more than the best so far (then the
// move scores kScoreCutMin) or what it is worth exactly: one window (best, infinity).
// The calling thread searches it; once that has taken a while, every other thread
// joins in on the same window, and whichever finishes first gives the answer. Every
// result and every table entry is exact for its key, so the answer never depends on
// the number of threads or on timing.
//
// One search runs at a time. It may run on any thread; progress is reported on that
// thread, and any other thread may stop it through the cancel flag.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/busy_nodes.h"
#include "engine/packed_board.h"
#include "engine/position.h"
#include "engine/search.h"
#include "engine/search_worker.h"
#include "engine/transposition.h"

namespace tirsu {

class FastSearch {
 public:
  // threads 0 means one for each CPU the process may use (UsableCpuCount). Neither a
  // thread nor the table's memory is taken before a search needs it (or Prepare asks
  // for it).
  explicit FastSearch(int threads = 0,
                      std::size_t tableMegabytes = TranspositionTable::kDefaultMegabytes);
  ~FastSearch();
  FastSearch(const FastSearch&) = delete;
  FastSearch& operator=(const FastSearch&) = delete;

  // Chooses the pit for `side` (0 = Player, 1 = Computer) looking `depth` plies ahead
  // (1..20), exactly as LiteralSearch does. `step` runs on the calling thread once per
  // root pit 6..11 in order as each is settled. When `cancel` becomes true the search
  // returns within a few milliseconds with `cancelled` set and no further steps; its
  // rootValues then hold the pits settled before, the others kEmptyRootPit. A position
  // with more than 255 seeds in its pits, which no game holds, is searched the
  // reference's way, which stops only at its end.
  SearchResult FindBestMove(const Position& shown, int side, int depth, const RootStep& step = {},
                            const std::atomic<bool>* cancel = nullptr);

  // Makes ready now what searches up to `depth` plies need (the threads, the table's
  // memory), which the first such search would otherwise set up. Waits for a running
  // search.
  void Prepare(int depth);

  // Threads used from the next search on (0: one per usable CPU). Waits for a running search.
  void SetThreads(int threads);
  int Threads() const { return static_cast<int>(m_workers.size()); }

  // Forgets every position seen; optionally with a new table size. Waits for a running search.
  void ClearMemory();
  void ResizeMemory(std::size_t megabytes);
  std::size_t MemoryMegabytes() const { return m_table.Megabytes(); }

  // The part of the table a search of `depth` plies uses, in megabytes; 0 when it
  // keeps nothing there.
  static std::size_t TableMegabytesFor(int depth);

 private:
  // The node every thread searches: a reply to one root move.
  struct Job {
    PackedBoard board;
    int plies = 0;
    int alpha = 0;
    bool keyed = false;
  };
  // One job being solved. A helper may still be leaving it after the root has moved
  // on, so it lives as long as someone holds it.
  struct Reply {
    Job job;
    const std::atomic<bool>* cancel = nullptr;
    std::atomic<bool> stop{false};  // solved or cancelled: every thread leaves it
    bool solved = false;            // under m_mutex
    int value = 0;                  // under m_mutex
  };
  using Work = std::function<void(std::size_t worker)>;

  void PrepareLocked(int depth);
  bool RootMoveValue(const PackedBoard& root, bool keyed, int pit, int depth, int best,
                     const std::atomic<bool>* cancel, int& value);
  bool SolveReply(const Job& job, const std::atomic<bool>* cancel, int& value);
  void Solve(Reply& reply, std::size_t index);
  void Publish(Reply& reply, int value);
  void RunEverywhere(const Work& work);
  void CallHelpers(std::shared_ptr<const Work> work);
  void CloseWork();
  void WaitForHelpers();
  void StartHelpers();
  void StopHelpers();
  void HelperLoop(std::size_t index, std::uint64_t seen);

  TranspositionTable m_table;
  std::unique_ptr<BusyNodes> m_busy;                     // made with the helpers
  std::vector<std::unique_ptr<SearchWorker>> m_workers;  // [0] runs on the caller's thread
  std::vector<std::thread> m_helpers;                    // one for each further worker
  bool m_helpedBefore = false;  // an earlier reply of this search took the helpers

  std::mutex m_searchMutex;  // one search at a time

  // Hand-over of work to the helpers, under m_mutex.
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::shared_ptr<const Work> m_work;
  std::uint64_t m_workSerial = 0;
  bool m_workOpen = false;  // helpers may still join m_work
  int m_joinedHelpers = 0;  // helpers running some work
  bool m_quit = false;
};

}  // namespace tirsu
