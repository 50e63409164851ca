#include "engine/fast_search.h"

#include <algorithm>

#include "engine/leaf_table.h"
#include "engine/literal_search.h"
#include "engine/score.h"
#include "engine/usable_cpus.h"

namespace tirsu {

namespace {

// The other threads join a reply of at least kSharedPlies plies once the calling
// thread has looked at kHelpAfterMoves moves in it (about half a millisecond): the
// replies of shallower searches are done before the others would be of use.
constexpr int kSharedPlies = 12;
constexpr std::uint64_t kHelpAfterMoves = 30000;

// From this table size on the table is made ready by all threads, which are then
// started before the search.
constexpr std::size_t kSharedTouchMegabytes = 4;

}  // namespace

FastSearch::FastSearch(int threads, std::size_t tableMegabytes) : m_table(tableMegabytes) {
  SetThreads(threads);
}

FastSearch::~FastSearch() { StopHelpers(); }

void FastSearch::SetThreads(int threads) {
  const std::lock_guard<std::mutex> search(m_searchMutex);
  StopHelpers();
  m_workers.clear();
  const int count = threads > 0 ? threads : UsableCpuCount();
  for (int i = 0; i < count; ++i) m_workers.push_back(std::make_unique<SearchWorker>(m_table));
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
  const std::size_t megabytes = TableMegabytesFor(depth);
  if (megabytes == 0) return;
  if (megabytes >= kSharedTouchMegabytes) StartHelpers();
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
  m_helpedBefore = false;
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

  // Helpers may still be leaving the last reply; their counts are final once they have.
  if (!m_helpers.empty()) WaitForHelpers();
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

// The calling thread searches the reply, the others join in if it takes a while; the
// first to finish gives the answer and stops the others. Returns false only when
// cancelled. Helpers still leaving the reply are not waited for.
bool FastSearch::SolveReply(const Job& job, const std::atomic<bool>* cancel, int& value) {
  const auto reply = std::make_shared<Reply>();
  reply->job = job;
  reply->cancel = cancel;
  SearchWorker& worker = *m_workers[0];
  bool helped = false;
  if (m_workers.size() > 1 && job.plies >= kSharedPlies) {
    // After one long reply the next ones of the same search are long too.
    worker.OnLongSearch(m_helpedBefore ? 1 : kHelpAfterMoves, [this, &helped, reply] {
      helped = true;
      CallHelpers(
          std::make_shared<const Work>([this, reply](std::size_t index) { Solve(*reply, index); }));
    });
  }
  Solve(*reply, 0);
  worker.OnLongSearch(0, {});
  if (helped) CloseWork();
  m_helpedBefore = m_helpedBefore || helped;
  const std::lock_guard<std::mutex> lock(m_mutex);
  value = reply->value;
  return reply->solved;
}

void FastSearch::Solve(Reply& reply, std::size_t index) {
  SearchWorker& worker = *m_workers[index];
  worker.WatchStops(&reply.stop, reply.cancel);
  const Job& job = reply.job;
  int value;
  if (worker.SearchSideZero(job.board, job.plies, job.alpha, kValueInfinity, job.keyed, value))
    Publish(reply, value);
}

// Results of one job may differ only below its alpha, where they all mean "refuted".
void FastSearch::Publish(Reply& reply, int value) {
  const std::lock_guard<std::mutex> lock(m_mutex);
  if (!reply.solved) {
    reply.solved = true;
    reply.value = value;
  }
  reply.stop.store(true, std::memory_order_relaxed);
}

// `work` runs as worker 0 on this thread and as every other worker on its helper.
void FastSearch::RunEverywhere(const Work& work) {
  CallHelpers(std::make_shared<const Work>(work));
  work(0);
  WaitForHelpers();
}

// `work` starts on every helper that is free, as the worker of that helper; one still
// starting up or leaving older work joins when it is free, if the work is still open.
void FastSearch::CallHelpers(std::shared_ptr<const Work> work) {
  StartHelpers();
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_work = std::move(work);
    m_workOpen = true;
    ++m_workSerial;
  }
  m_wake.notify_all();
}

// Helpers that have not joined the work yet stay out of it.
void FastSearch::CloseWork() {
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_workOpen = false;
  m_work.reset();
}

void FastSearch::WaitForHelpers() {
  CloseWork();
  std::unique_lock<std::mutex> lock(m_mutex);
  m_idle.wait(lock, [this] { return m_joinedHelpers == 0; });
}

// The first helper starts the others, so that the search goes on meanwhile.
void FastSearch::StartHelpers() {
  if (!m_helpers.empty() || m_workers.size() < 2) return;
  if (!m_busy) m_busy = std::make_unique<BusyNodes>();
  for (const auto& worker : m_workers) worker->ShareBusyNodes(m_busy.get());
  m_quit = false;
  m_helpers.resize(m_workers.size() - 1);
  m_helpers[0] = std::thread([this, seen = m_workSerial] {
    for (std::size_t i = 1; i < m_helpers.size(); ++i)
      m_helpers[i] = std::thread(&FastSearch::HelperLoop, this, i + 1, seen);
    HelperLoop(1, seen);
  });
}

void FastSearch::StopHelpers() {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_quit = true;
  }
  m_wake.notify_all();
  // The first helper has made all the others by the time it ends.
  for (std::thread& helper : m_helpers) helper.join();
  m_helpers.clear();
}

// `seen` is the last work handed out before the helper was made: it takes only later
// work, and only while that is open.
void FastSearch::HelperLoop(std::size_t index, std::uint64_t seen) {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [&] { return m_quit || m_workSerial != seen; });
    if (m_quit) return;
    seen = m_workSerial;
    if (!m_workOpen) continue;
    std::shared_ptr<const Work> work = m_work;
    ++m_joinedHelpers;
    lock.unlock();
    (*work)(index);
    work.reset();
    lock.lock();
    if (--m_joinedHelpers == 0) m_idle.notify_all();
  }
}

}  // namespace tirsu
