#pragma once
// The memory the search threads share: for a node (the full position, the side to
// move and the plies still to play) a bound on its value and the move that decided it.
//
// A node's value depends on nothing but that key (there is no history and no path in
// this game's search), so an entry stays true for every later search and every thread.
// The table holds the whole key, not a hash of it: a colliding position can never be
// taken for another one. A reader sees an entry whole or not at all (one sequence
// counter per bucket); a write that meets another write in progress is dropped.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "engine/packed_board.h"
#include "engine/position.h"

namespace tirsu {

enum class Bound : std::uint8_t {
  kNone = 0,
  kUpper = 1,  // value <= the stored value
  kLower = 2,  // value >= the stored value
  kExact = 3,
};

// A node packed into 128 bits, six bits a pit and seven a store. Positions with a pit
// above 63 or a store above 127 do not pack; the search keeps no memory of them.
struct NodeKey {
  std::uint64_t board = 0;  // pits 0..9, six bits each, and the side to move at bit 60
  std::uint64_t rest = 0;   // pits 10 and 11, the two stores, then the plies left

  static constexpr int kRestPositionBits = 26;
  static constexpr int kPliesShift = kRestPositionBits;
  static constexpr std::uint64_t kRestPositionMask = (std::uint64_t{1} << kRestPositionBits) - 1;

  // Returns false (and leaves the key unusable) when the position does not pack.
  bool Pack(const Position& position, int side, int plies);
  // The same key for a board whose pits all hold fewer than 64 seeds.
  void Pack(const PackedBoard& board, int side, int plies);

  bool SamePosition(const NodeKey& other) const {
    return board == other.board && ((rest ^ other.rest) & kRestPositionMask) == 0;
  }
  int Plies() const { return static_cast<int>((rest >> kPliesShift) & 31); }

  // A hash of the position and the side to move, and one of the whole key.
  std::uint64_t PositionHash() const;
  std::uint64_t Hash() const;
};

inline void NodeKey::Pack(const PackedBoard& packed, int side, int plies) {
  // Eight bytes of counts below 64 into 48 bits: pairs into 12 bits, then 24, then 48.
  const auto sixBits = [](std::uint64_t x) {
    x = (x & 0x003F003F003F003FULL) | ((x >> 2) & 0x0FC00FC00FC00FC0ULL);
    x = (x & 0x00000FFF00000FFFULL) | ((x >> 4) & 0x00FFF00000FFF000ULL);
    return (x & 0xFFFFFFULL) | ((x >> 8) & 0xFFFFFF000000ULL);
  };
  std::uint64_t low;
  std::uint64_t high;
  std::memcpy(&low, &packed.pits, sizeof low);
  std::memcpy(&high, reinterpret_cast<const char*>(&packed.pits) + sizeof low, sizeof high);
  const std::uint64_t pits0to7 = sixBits(low);
  const std::uint64_t pits8to11 = sixBits(high);
  board = pits0to7 | ((pits8to11 & 0xFFF) << 48) | (std::uint64_t(side) << 60);
  rest = (pits8to11 >> 12) | (std::uint64_t{packed.stores[0]} << 12) |
         (std::uint64_t{packed.stores[1]} << 19) | (std::uint64_t(plies) << kPliesShift);
}

struct TableEntry {
  std::int16_t value = 0;
  Bound bound = Bound::kNone;  // kNone: no entry for these plies
  std::int8_t move = -1;       // best or refuting move (0..5 in the mover's row), -1 unknown
};

class TranspositionTable {
 public:
  // Room for the deepest search on every core: only nodes five or more plies from the
  // end are kept, and the move order they give wants a few megabytes (see
  // FastSearch's table sizes).
  static constexpr std::size_t kDefaultMegabytes = 64;

  // Runs work(0) .. work(parts - 1), side by side where it can, and returns when all
  // are done.
  using Parallel = std::function<void(int parts, const std::function<void(int part)>& work)>;

  explicit TranspositionTable(std::size_t megabytes = kDefaultMegabytes);

  // Drops all entries and reserves `megabytes` (at least 1, rounded down to a power of
  // two; less if the system has not that much) of address space, touching none of it.
  // The whole of it is in use until Use says otherwise. Not while a search runs.
  void Resize(std::size_t megabytes);
  // From now on only the first `megabytes` (at most all) are in use. What of them was
  // never made ready is made ready first: its pages mapped, written once, by the pieces
  // `parallel` runs (one after another without it), so that no search thread meets a
  // fresh page. Entries outside the part in use are not found any more. Not while a
  // search runs.
  void Use(std::size_t megabytes, const Parallel& parallel = {});
  // Drops all entries of the part in use. Not while a search runs.
  void Clear();
  // Marks older entries as the first to give way. Not while a search runs.
  void NewSearch() { m_generation = static_cast<std::uint8_t>(m_generation + 1); }

  // All of the table, and the part in use.
  std::size_t Megabytes() const { return MegabytesOf(m_capacity); }
  std::size_t MegabytesInUse() const { return MegabytesOf(m_bucketMask + 1); }

  // The entry for exactly `key`; its move may also come from the same position at
  // other plies left, a good first guess.
  TableEntry Probe(const NodeKey& key) const;
  void Store(const NodeKey& key, std::int16_t value, Bound bound, int move);

  void Prefetch(const NodeKey& key) const { __builtin_prefetch(&BucketOf(key)); }

 private:
  static constexpr int kEntriesPerBucket = 3;
  static constexpr std::size_t kCacheLine = 64;  // bytes

  // One cache line: the sequence counter (odd while a write is in progress) and three
  // entries of two words. The key and the data share the words, so a reader checks
  // the key and takes the data under one sequence number. Plain integers reached
  // through std::atomic_ref: the table comes zeroed from the system.
  struct alignas(kCacheLine) Bucket {
    std::uint32_t sequence;
    std::uint32_t unused;
    std::uint64_t words[2 * kEntriesPerBucket];
  };
  static_assert(sizeof(Bucket) == kCacheLine);
  static constexpr std::size_t kBucketsPerMegabyte = (std::size_t{1} << 20) / sizeof(Bucket);

  // Address space from the system, zeroed, its pages mapped on first write.
  class Memory {
   public:
    Memory() = default;
    explicit Memory(std::size_t bytes);
    ~Memory();
    Memory(Memory&& other) noexcept;
    Memory& operator=(Memory&& other) noexcept;
    void* Data() const { return m_data; }

   private:
    void* m_block = nullptr;  // what the system gave
    std::size_t m_blockBytes = 0;
    void* m_data = nullptr;  // its first huge-page boundary
  };

  static std::size_t MegabytesOf(std::size_t buckets) {
    return std::max<std::size_t>(1, buckets / kBucketsPerMegabyte);
  }
  Bucket& BucketOf(const NodeKey& key) const;

  Memory m_memory;
  Bucket* m_buckets = nullptr;
  std::size_t m_capacity = 0;    // buckets reserved
  std::size_t m_ready = 0;       // buckets from the first on whose pages are mapped
  std::size_t m_bucketMask = 0;  // buckets in use, less one
  std::uint8_t m_generation = 0;
};

}  // namespace tirsu
