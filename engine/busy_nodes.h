#pragma once
// Which nodes some search thread is in the middle of, so that another thread coming to
// the same node from elsewhere puts it off and searches its siblings first: the
// threads spread over the tree instead of walking it in step. A hint only; a node
// missed or marked twice costs time, never an answer.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tirsu {

class BusyNodes {
 public:
  BusyNodes() : m_slots(std::make_unique<std::atomic<std::uint64_t>[]>(kSlots)) {}

  void Enter(std::uint64_t hash) { Slot(hash).store(hash, std::memory_order_relaxed); }
  void Leave(std::uint64_t hash) {
    std::uint64_t expected = hash;
    Slot(hash).compare_exchange_strong(expected, 0, std::memory_order_relaxed);
  }
  bool IsBusy(std::uint64_t hash) const {
    return Slot(hash).load(std::memory_order_relaxed) == hash;
  }

 private:
  static constexpr std::size_t kSlots = std::size_t{1} << 16;

  std::atomic<std::uint64_t>& Slot(std::uint64_t hash) const {
    return m_slots[hash & (kSlots - 1)];
  }

  std::unique_ptr<std::atomic<std::uint64_t>[]> m_slots;
};

}  // namespace tirsu
