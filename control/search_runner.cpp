#include "control/search_runner.h"

#include <cassert>
#include <utility>

namespace tirsu {

SearchRunner::SearchRunner(Post post)
    : m_pFastSearch(std::make_unique<FastSearch>()), m_post(std::move(post)) {
  m_pFastSearch->Prepare(kMaxDepth);
  m_search = [search = m_pFastSearch.get()](const Position& position, int side, int depth,
                                            const RootStep& step, const std::atomic<bool>* cancel) {
    return search->FindBestMove(position, side, depth, step, cancel);
  };
}

SearchRunner::SearchRunner(Search search, Post post)
    : m_search(std::move(search)), m_post(std::move(post)) {}

SearchRunner::~SearchRunner() {
  Cancel();
  Join();
}

bool SearchRunner::Start(const Position& position, int side, int depth) {
  assert(side == 0 || side == 1);
  assert(depth >= kMinDepth && depth <= kMaxDepth);
  if (m_running) return false;
  Join();
  m_cancel = false;
  m_running = true;
  const std::uint64_t serial = ++m_serial;
  // The worker reads nothing of the runner but the cancel flag: it has its own copies
  // of the search and of the way back, and its reports look the runner up only once
  // they run on the owner's thread.
  m_worker =
      std::thread([search = m_search, post = m_post, alive = std::weak_ptr<SearchRunner*>(m_alive),
                   this, serial, position, side, depth] {
        const RootStep step = [&post, alive, serial] {
          post([alive, serial] {
            if (const auto runner = alive.lock()) (*runner)->OnWorkerStep(serial);
          });
        };
        const SearchResult result = search(position, side, depth, step, &m_cancel);
        post([alive, serial, result] {
          if (const auto runner = alive.lock()) (*runner)->OnWorkerDone(serial, result);
        });
      });
  return true;
}

bool SearchRunner::Cancel() {
  m_heldBack.clear();
  return CancelKeepingInput();
}

bool SearchRunner::CancelKeepingInput() {
  if (!m_running) return false;
  m_cancel = true;
  Join();
  m_running = false;
  ++m_serial;
  return true;
}

void SearchRunner::HoldBack(std::function<void()> input) {
  assert(m_running && "input is held back only while a search runs");
  m_heldBack.push_back(std::move(input));
}

void SearchRunner::ReplayHeldBackInput() {
  while (!m_running && !m_heldBack.empty()) {
    const std::function<void()> input = std::move(m_heldBack.front());
    m_heldBack.pop_front();
    input();
  }
}

void SearchRunner::OnWorkerStep(std::uint64_t serial) const {
  if (serial != m_serial || !m_running) return;
  if (m_progress) m_progress();
}

void SearchRunner::OnWorkerDone(std::uint64_t serial, const SearchResult& result) {
  if (serial != m_serial || !m_running) return;
  // Only Cancel sets the flag, and it drops the reports of the search it stops.
  assert(!result.cancelled && "a search gave up that nobody cancelled");
  Join();
  m_running = false;
  if (m_finished) m_finished(result);
}

void SearchRunner::Join() {
  if (m_worker.joinable()) m_worker.join();
}

}  // namespace tirsu
