#pragma once
// The reference search, held back on its worker thread until the test lets it go (or
// the window cancels it), so that input can be given while it runs.

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/literal_search.h"
#include "shell/mainframe.h"

namespace tirsu::test {

class HeldSearch {
 public:
  SearchRunner::Search Search() {
    return [this](const Position& position, int side, int depth, const RootStep& step,
                  const std::atomic<bool>* cancel) {
      ++m_started;
      m_side = side;
      step();
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!m_released && !cancel->load() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (cancel->load()) {
        m_sawCancel = true;
        SearchResult stopped;
        stopped.cancelled = true;
        return stopped;
      }
      SearchResult result = LiteralSearch().FindBestMove(position, side, depth);
      for (int pit = 1; pit < kRowLength; ++pit) step();
      return result;
    };
  }

  void Release() { m_released = true; }
  int Started() const { return m_started; }
  int LastSide() const { return m_side; }
  bool SawCancel() const { return m_sawCancel; }

 private:
  std::atomic<bool> m_released{false};
  std::atomic<int> m_started{0};
  std::atomic<int> m_side{-1};
  std::atomic<bool> m_sawCancel{false};
};

}  // namespace tirsu::test
