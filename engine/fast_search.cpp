#include "engine/fast_search.h"

#include <algorithm>

#include "engine/leaf_table.h"
#include "engine/literal_search.h"
#include "engine/score.h"

namespace tirsu {

namespace {

int CoreCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

// Replies with fewer plies left are searched by the calling thread alone: they take
// less time than waking the others would.
constexpr int kSharedPlies = 9;

}  // namespace

FastSearch::FastSearch(int threads, std::size_t tableMegabytes) : m_table(tableMegabytes) {
  SetThreads(threads);
}

FastSearch::~FastSearch() { StopHelpers(); }

void FastSearch::SetThreads(int threads) {
  const std::lock_guard<std::mutex> search(m_searchMutex);
  StopHelpers();
  m_workers.clear();
  const int count = threads > 0 ? threads : CoreCount();
  BusyNodes* busy = count > 1 ? &m_busy : nullptr;
  for (int i = 0; i < count; ++i)
    m_workers.push_back(std::make_unique<SearchWorker>(m_table, busy));
}

void FastSearch::ClearMemory() {
  const std::lock_guard<std::mutex> search(m_searchMutex);
  m_table.Clear();
}

void FastSearch::ResizeMemory(std::size_t megabytes) {
  const std::lock_guard<std::mutex> search(m_searchMutex);
  m_table.Resize(megabytes);
}

std::size_t FastSearch::TableMegabytesFor(int depth) {
  // Measured: the moves the table remembers order the search as well with these sizes
  // as with many times more; below six plies no node is kept at all.
  if (depth <= 5) return 0;
  if (depth <= 12) return 1;
  return std::size_t{1} << std::min(4, (depth - 11) / 2);
}

void FastSearch::Prepare(int depth) {
  const std::lock_guard<std::mutex> search(m_searchMutex);
  PrepareLocked(std::clamp(depth, kMinDepth, kMaxDepth));
}

void FastSearch::PrepareLocked(int depth) {
  if (depth > kSharedPlies) StartHelpers();
  const std::size_t megabytes = TableMegabytesFor(depth);
  if (megabytes == 0) return;
  m_table.Use(megabytes, [this](int parts, const std::function<void(int)>& work) {
    // Each thread maps the pages it takes first: the table is ready before any of them
    // searches, and no page is mapped while another thread reads the table.
    std::atomic<int> next{0};
    RunEverywhere([&](std::size_t) {
      for (int part = next++; part < parts; part = next++) work(part);
    });
  });
}

SearchResult FastSearch::FindBestMove(const Position& shown, int side, int depth,
                                      const RootStep& step, const std::atomic<bool>* cancel) {
  const std::lock_guard<std::mutex> search(m_searchMutex);
  depth = std::clamp(depth, kMinDepth, kMaxDepth);
  const Position position = side == 0 ? Mirrored(shown) : shown;
  if (!CanPack(position)) {
    // More seeds than any game holds: the reference's own way, slow but the same.
    LiteralSearch literal;
    return literal.FindBestMove(shown, side, depth, step);
  }
  PrepareLocked(depth);
  const PackedBoard root = Pack(position);
  const bool keyed = PitSeeds(position) < 64;
  m_table.NewSearch();
  for (const auto& worker : m_workers) {
    worker->ResetNodes();
    worker->ClearHistory();
  }

  SearchResult result;
  std::int16_t best = kScoreNoMove;  // the reference's m_nLastScore
  std::int16_t chosen = -1;
  std::uint64_t rootNodes = 0;
  for (int pit = kRowLength; pit < kPitCount; ++pit) {
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
      result.cancelled = true;
      break;
    }
    if (position.pits[pit] != 0) {
      ++rootNodes;
      int value;
      if (!RootMoveValue(root, keyed, pit, depth, best, cancel, value)) {
        result.cancelled = true;
        break;
      }
      result.rootValues[pit - kRowLength] = static_cast<std::int16_t>(value);
      if (value >= best) {
        best = static_cast<std::int16_t>(value);
        chosen = static_cast<std::int16_t>(pit);
      }
    }
    if (step) step();
  }

  result.nodes = rootNodes;
  for (const auto& worker : m_workers) result.nodes += worker->Nodes();
  if (result.cancelled) chosen = -1;
  result.pit = side == 0 ? static_cast<std::int16_t>(chosen - kRowLength) : chosen;
  result.score = result.cancelled ? kScoreNoMove : best;
  return result;
}

// What the root move `pit` scores against the best so far; false when cancelled.
bool FastSearch::RootMoveValue(const PackedBoard& root, bool keyed, int pit, int depth, int best,
                               const std::atomic<bool>* cancel, int& value) {
  PackedBoard after;
  int captured;
  if (PlayPacked<1>(root, pit, after, captured)) {
    value = kScoreEven;
    return true;
  }
  if (depth == 1) {
    value = LeafScoreOf(after.stores[0], after.stores[1]);
    return true;
  }
  int reply;
  if (!SolveReply(Job{after, depth - 1, best, keyed}, cancel, reply)) return false;
  // A reply worth no more than the best so far is refuted there, and the reference
  // reports the cut as 1; no reply at all is 0.
  value = reply == kScoreNoMove ? kScoreNoMove : reply <= best ? kScoreCutMin : reply;
  return true;
}

// Every thread searches the same reply; the first to finish gives the answer and
// stops the others. Returns false only when cancelled.
bool FastSearch::SolveReply(const Job& job, const std::atomic<bool>* cancel, int& value) {
  m_solved = false;
  m_jobStop.store(false, std::memory_order_relaxed);
  const auto solve = [&](std::size_t index) {
    SearchWorker& worker = *m_workers[index];
    worker.WatchStops(&m_jobStop, cancel);
    int own;
    if (worker.SearchSideZero(job.board, job.plies, job.alpha, kValueInfinity, job.keyed, own))
      Publish(own);
  };
  if (job.plies >= kSharedPlies && m_workers.size() > 1) {
    StartHelpers();
    RunEverywhere(solve);
  } else {
    solve(0);
  }
  value = m_solvedValue;
  return m_solved;
}

// Results of one job may differ only below its alpha, where they all mean "refuted".
void FastSearch::Publish(int value) {
  const std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_solved) {
    m_solved = true;
    m_solvedValue = value;
  }
  m_jobStop.store(true, std::memory_order_relaxed);
}

// `work` runs as worker 0 on this thread and as every other worker on its helper.
void FastSearch::RunEverywhere(const std::function<void(std::size_t worker)>& work) {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_work = &work;
    m_busyHelpers = static_cast<int>(m_helpers.size());
    ++m_workSerial;
  }
  m_wake.notify_all();
  work(0);
  std::unique_lock<std::mutex> lock(m_mutex);
  m_idle.wait(lock, [this] { return m_busyHelpers == 0; });
  m_work = nullptr;
}

void FastSearch::StartHelpers() {
  if (!m_helpers.empty() || m_workers.size() < 2) return;
  m_quit = false;
  for (std::size_t i = 1; i < m_workers.size(); ++i)
    m_helpers.emplace_back(&FastSearch::HelperLoop, this, i, m_workSerial);
}

void FastSearch::StopHelpers() {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_quit = true;
  }
  m_wake.notify_all();
  for (std::thread& helper : m_helpers) helper.join();
  m_helpers.clear();
}

// `seen` is the last work handed out before the helper was made: it waits for the next.
void FastSearch::HelperLoop(std::size_t index, std::uint64_t seen) {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [&] { return m_quit || m_workSerial != seen; });
    if (m_quit) return;
    seen = m_workSerial;
    const std::function<void(std::size_t)>& work = *m_work;
    lock.unlock();
    work(index);
    lock.lock();
    if (--m_busyHelpers == 0) m_idle.notify_all();
  }
}

}  // namespace tirsu
