#pragma once
// The computer's search on a worker thread of its own, driven from outside the way an
// engine is: Start it on a copy of the position, Cancel it, and hear of its progress
// (once per root pit) and of its result through callbacks that run on the thread that
// owns the runner, never on the worker. Input that arrives while it runs is held back
// until its owner has applied the result.
//
// The runner knows no toolkit. Its owner says how a call reaches the owner's thread:
// a window posts it as a queued call to itself, a test keeps a queue it drains by hand.
// Every member is called on the owner's thread.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <thread>

#include "engine/fast_search.h"
#include "engine/position.h"
#include "engine/search.h"

namespace tirsu {

class SearchRunner {
 public:
  // The search the worker runs: the pit for `side` at `depth`, `step` called once per
  // root pit, given up soon after `cancel` has been set.
  using Search = std::function<SearchResult(const Position& position, int side, int depth,
                                            const RootStep& step, const std::atomic<bool>* cancel)>;
  // Hands `task` to the owner's thread, to run there later and in the order handed
  // over. Called on the worker.
  using Post = std::function<void(std::function<void()> task)>;

  // The game's search: a FastSearch of the runner's own, whose threads and table for
  // the deepest level are made ready now, so that the computer's first move costs no
  // more time than its later ones.
  explicit SearchRunner(Post post);
  // Another search (tests, tools).
  SearchRunner(Search search, Post post);
  // Cancels a running search: the worker is gone once the runner is.
  ~SearchRunner();
  SearchRunner(const SearchRunner&) = delete;
  SearchRunner& operator=(const SearchRunner&) = delete;

  // The search of the next Start.
  void SetSearch(Search search) { m_search = std::move(search); }
  // Called after each root pit of the running search.
  void OnProgress(std::function<void()> progress) { m_progress = std::move(progress); }
  // Called once with the result of a search that ran to its end; the runner is idle
  // again by then. A cancelled search reports nothing.
  void OnFinished(std::function<void(const SearchResult&)> finished) {
    m_finished = std::move(finished);
  }

  // Starts a search on the worker. False, and nothing starts, while one runs.
  bool Start(const Position& position, int side, int depth);
  // Stops the running search and waits for its worker; what it has reported and the
  // owner has not yet seen is dropped, and so is the held-back input. True when a
  // search was running.
  bool Cancel();
  // Stops the running search as Cancel does but keeps the held-back input, for
  // ReplayHeldBackInput to run as if no search had been running. True when a search
  // was running.
  bool CancelKeepingInput();
  bool IsRunning() const { return m_running; }

  // Keeps `input` until ReplayHeldBackInput; only while a search runs.
  void HoldBack(std::function<void()> input);
  // Runs the held-back input in the order it came, until none is left or one of them
  // has started another search: the rest then waits for that one.
  void ReplayHeldBackInput();

 private:
  void OnWorkerStep(std::uint64_t serial) const;
  void OnWorkerDone(std::uint64_t serial, const SearchResult& result);
  void Join();

  std::unique_ptr<FastSearch> m_pFastSearch;  // the game's search, when it is the runner's
  Search m_search;
  Post m_post;
  std::function<void()> m_progress;
  std::function<void(const SearchResult&)> m_finished;

  std::thread m_worker;
  std::atomic<bool> m_cancel{false};
  bool m_running = false;
  // Tells the reports of the running search from those of a cancelled one that are
  // still on their way.
  std::uint64_t m_serial = 0;
  // Reports that arrive after the runner is gone find this expired.
  std::shared_ptr<SearchRunner*> m_alive = std::make_shared<SearchRunner*>(this);
  std::deque<std::function<void()>> m_heldBack;
};

}  // namespace tirsu
