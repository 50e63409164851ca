#include "engine/transposition.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tirsu {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kPageSize = 4096;  // the smallest page anywhere this runs

// Second word of an entry, above the 26 bits of position and the 5 of plies left.
constexpr int kValueShift = 31;  // 15 bits: every value lies in 0..28671
constexpr int kBoundShift = 46;  // 2 bits
constexpr int kMoveShift = 48;   // 3 bits: move + 1, 0 when unknown
constexpr int kAgeShift = 51;    // 8 bits: the search that wrote it
constexpr std::uint64_t kValueMask = (std::uint64_t{1} << 15) - 1;

constexpr std::uint64_t kRestKeyMask =
    NodeKey::kRestPositionMask | (std::uint64_t{31} << NodeKey::kPliesShift);

Bound BoundOf(std::uint64_t rest) { return static_cast<Bound>((rest >> kBoundShift) & 3); }
int MoveOf(std::uint64_t rest) { return static_cast<int>((rest >> kMoveShift) & 7) - 1; }
int PliesOf(std::uint64_t rest) { return static_cast<int>((rest >> NodeKey::kPliesShift) & 31); }
std::uint8_t AgeOf(std::uint64_t rest) { return static_cast<std::uint8_t>(rest >> kAgeShift); }

std::uint64_t Load(std::uint64_t& word) {
  return std::atomic_ref<std::uint64_t>(word).load(std::memory_order_relaxed);
}

std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 31;
  x *= 0xD6E8FEB86659FD93ULL;
  x ^= x >> 32;
  return x;
}

}  // namespace

bool NodeKey::Pack(const Position& position, int side, int plies) {
  unsigned over = 0;
  std::uint64_t low = 0;
  for (int pit = 0; pit < 10; ++pit) {
    const unsigned count = static_cast<std::uint16_t>(position.pits[pit]);
    over |= count;
    low |= std::uint64_t{count} << (6 * pit);
  }
  const unsigned pit10 = static_cast<std::uint16_t>(position.pits[10]);
  const unsigned pit11 = static_cast<std::uint16_t>(position.pits[11]);
  const unsigned store0 = static_cast<std::uint16_t>(position.stores[0]);
  const unsigned store1 = static_cast<std::uint16_t>(position.stores[1]);
  if (((over | pit10 | pit11) & ~63u) != 0 || ((store0 | store1) & ~127u) != 0) return false;

  board = low | (std::uint64_t(side) << 60);
  rest = std::uint64_t{pit10} | (std::uint64_t{pit11} << 6) | (std::uint64_t{store0} << 12) |
         (std::uint64_t{store1} << 19) | (std::uint64_t(plies) << kPliesShift);
  return true;
}

TranspositionTable::Memory::Memory(std::size_t bytes) {
#if defined(__linux__)
  // Whole huge pages where the system offers them: a few page faults map the table
  // instead of one every 4 kB.
  m_blockBytes = bytes + kHugePage;
  void* block = mmap(nullptr, m_blockBytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (block == MAP_FAILED) return;
  m_block = block;
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block);
  m_data = reinterpret_cast<void*>((start + kHugePage - 1) & ~(kHugePage - 1));
  madvise(m_data, bytes, MADV_HUGEPAGE);  // a hint: without it the table still works
#else
  m_blockBytes = bytes;
  m_block = std::aligned_alloc(alignof(Bucket), bytes);  // bytes: whole buckets
  if (m_block != nullptr) std::memset(m_block, 0, bytes);
  m_data = m_block;
#endif
}

TranspositionTable::Memory::~Memory() {
  if (m_block == nullptr) return;
#if defined(__linux__)
  munmap(m_block, m_blockBytes);
#else
  std::free(m_block);
#endif
}

TranspositionTable::Memory::Memory(Memory&& other) noexcept
    : m_block(std::exchange(other.m_block, nullptr)),
      m_blockBytes(std::exchange(other.m_blockBytes, 0)),
      m_data(std::exchange(other.m_data, nullptr)) {}

TranspositionTable::Memory& TranspositionTable::Memory::operator=(Memory&& other) noexcept {
  Memory old(std::move(*this));
  m_block = std::exchange(other.m_block, nullptr);
  m_blockBytes = std::exchange(other.m_blockBytes, 0);
  m_data = std::exchange(other.m_data, nullptr);
  return *this;
}

TranspositionTable::TranspositionTable(std::size_t megabytes) { Resize(megabytes); }

void TranspositionTable::Resize(std::size_t megabytes) {
  m_memory = Memory();
  m_buckets = nullptr;
  // A power of two of buckets, the largest the system gives. Too much asked: half as
  // much, and so on.
  std::size_t buckets = std::bit_floor(std::max<std::size_t>(megabytes, 1) * kBucketsPerMegabyte);
  for (; buckets >= 1; buckets /= 2) {
    Memory memory(buckets * sizeof(Bucket));
    if (memory.Data() != nullptr) {
      m_memory = std::move(memory);
      break;
    }
  }
  if (buckets == 0) std::abort();  // not even one cache line left
  m_buckets = static_cast<Bucket*>(m_memory.Data());
  m_capacity = buckets;
  m_ready = 0;
  m_bucketMask = buckets - 1;
}

void TranspositionTable::Use(std::size_t megabytes, const Parallel& parallel) {
  const std::size_t buckets = std::min(
      m_capacity, std::bit_floor(std::max<std::size_t>(megabytes, 1) * kBucketsPerMegabyte));
  if (buckets > m_ready) {
    // One write to every page, which leaves its words as they are: a page is mapped
    // straight for writing, never first to the shared zero page and then copied, a
    // copy that would stop every core running this process to flush its address cache.
    char* const first = reinterpret_cast<char*>(m_buckets + m_ready);
    const std::size_t bytes = (buckets - m_ready) * sizeof(Bucket);
    const int parts = static_cast<int>(std::clamp<std::size_t>(bytes / kHugePage, 1, 64));
    const auto touch = [first, bytes, parts](int part) {
      const std::size_t begin = bytes / parts * part;
      const std::size_t end = part + 1 == parts ? bytes : bytes / parts * (part + 1);
      for (std::size_t offset = begin; offset < end; offset += kPageSize)
        std::atomic_ref<std::uint32_t>(*reinterpret_cast<std::uint32_t*>(first + offset))
            .fetch_or(0, std::memory_order_relaxed);
    };
    if (parallel && parts > 1) {
      parallel(parts, touch);
    } else {
      for (int part = 0; part < parts; ++part) touch(part);
    }
    m_ready = buckets;
  }
  m_bucketMask = buckets - 1;
}

void TranspositionTable::Clear() {
  std::memset(static_cast<void*>(m_buckets), 0, (m_bucketMask + 1) * sizeof(Bucket));
  m_ready = std::max(m_ready, m_bucketMask + 1);
}

std::uint64_t NodeKey::PositionHash() const {
  return Mix(board ^ ((rest & kRestPositionMask) * 0x9E3779B97F4A7C15ULL));
}

std::uint64_t NodeKey::Hash() const { return Mix(board ^ (rest * 0x9E3779B97F4A7C15ULL)) | 1; }

// Every plies-left of one position in the same bucket: a node finds there the move
// that a shallower search of it chose.
TranspositionTable::Bucket& TranspositionTable::BucketOf(const NodeKey& key) const {
  return m_buckets[key.PositionHash() & m_bucketMask];
}

TableEntry TranspositionTable::Probe(const NodeKey& key) const {
  Bucket& bucket = BucketOf(key);
  std::atomic_ref<std::uint32_t> sequence(bucket.sequence);
  const std::uint32_t before = sequence.load(std::memory_order_acquire);
  if (before & 1) return {};
  std::uint64_t words[2 * kEntriesPerBucket];
  for (int i = 0; i < 2 * kEntriesPerBucket; ++i) words[i] = Load(bucket.words[i]);
  std::atomic_thread_fence(std::memory_order_acquire);
  if (sequence.load(std::memory_order_relaxed) != before) return {};

  TableEntry found;
  int guess = -1;  // the move of the deepest entry of this position at other plies
  int guessPlies = -1;
  for (int e = 0; e < kEntriesPerBucket; ++e) {
    const std::uint64_t board = words[2 * e];
    const std::uint64_t rest = words[2 * e + 1];
    if (BoundOf(rest) == Bound::kNone || board != key.board ||
        ((rest ^ key.rest) & NodeKey::kRestPositionMask) != 0)
      continue;
    const int plies = PliesOf(rest);
    if (plies == key.Plies()) {
      found.value = static_cast<std::int16_t>((rest >> kValueShift) & kValueMask);
      found.bound = BoundOf(rest);
      found.move = static_cast<std::int8_t>(MoveOf(rest));
    } else if (plies > guessPlies && MoveOf(rest) >= 0) {
      guess = MoveOf(rest);
      guessPlies = plies;
    }
  }
  if (found.move < 0) found.move = static_cast<std::int8_t>(guess);
  return found;
}

void TranspositionTable::Store(const NodeKey& key, std::int16_t value, Bound bound, int move) {
  assert(value >= 0 && static_cast<std::uint64_t>(value) <= kValueMask);
  assert(move >= -1 && move < kRowLength);
  Bucket& bucket = BucketOf(key);
  std::atomic_ref<std::uint32_t> sequence(bucket.sequence);
  std::uint32_t before = sequence.load(std::memory_order_relaxed);
  // Another thread is writing this bucket: this result is simply not kept.
  if ((before & 1) || !sequence.compare_exchange_strong(
                          before, before + 1, std::memory_order_acquire, std::memory_order_relaxed))
    return;
  std::atomic_thread_fence(std::memory_order_release);

  // The same node again, else an empty slot, else the one that saved the least work.
  int slot = 0;
  int slotWorth = 1 << 30;
  for (int e = 0; e < kEntriesPerBucket; ++e) {
    const std::uint64_t board = Load(bucket.words[2 * e]);
    const std::uint64_t rest = Load(bucket.words[2 * e + 1]);
    if (BoundOf(rest) == Bound::kNone) {
      if (slotWorth > -1) {
        slot = e;
        slotWorth = -1;
      }
      continue;
    }
    if (board == key.board && ((rest ^ key.rest) & kRestKeyMask) == 0) {
      slot = e;
      // An exact value says all a bound could; keep it.
      if (BoundOf(rest) == Bound::kExact && bound != Bound::kExact) slot = -1;
      break;
    }
    const int age = static_cast<std::uint8_t>(m_generation - AgeOf(rest));
    const int worth = PliesOf(rest) - 4 * age;
    if (worth < slotWorth) {
      slot = e;
      slotWorth = worth;
    }
  }

  if (slot >= 0) {
    const std::uint64_t rest = (key.rest & kRestKeyMask) |
                               (static_cast<std::uint64_t>(value) << kValueShift) |
                               (static_cast<std::uint64_t>(bound) << kBoundShift) |
                               (static_cast<std::uint64_t>(move + 1) << kMoveShift) |
                               (static_cast<std::uint64_t>(m_generation) << kAgeShift);
    std::atomic_ref<std::uint64_t>(bucket.words[2 * slot])
        .store(key.board, std::memory_order_relaxed);
    std::atomic_ref<std::uint64_t>(bucket.words[2 * slot + 1])
        .store(rest, std::memory_order_relaxed);
  }
  sequence.store(before + 2, std::memory_order_release);
}

}  // namespace tirsu
