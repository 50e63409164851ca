#pragma once
// The board as the fast search plays it. The twelve pit counts are the bytes of one
// 16-byte vector: sowing a pit is one addition of a vector read from a table, and the
// pits a move captures are read off one comparison of all pits at once. Same moves as
// ApplyMove.
//
// A store is kept at 25 once it reaches 25: from there on every rule of the search
// (the leaf score, the even end) only asks whether it is above 24, so the value of a
// node never depends on how far above.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/position.h"

namespace tirsu {

using PitVector = std::uint8_t __attribute__((vector_size(16)));

struct PackedBoard {
  PitVector pits;  // bytes 0..11 the pits; 12..15 stay 0
  std::uint8_t stores[2];
};

namespace packed {

constexpr int kStoreCap = kWinningStore;  // a store is never looked at beyond a win
constexpr int kLap = kPitCount - 1;       // a lap passes over the origin
// Pits of a board the search can pack hold this many seeds together at most, so that
// no pit can ever exceed a byte.
constexpr int kMaxPitSeeds = 255;

struct alignas(16) Bytes {
  std::uint8_t b[16];
};

struct Tables {
  // What sowing n seeds (n <= 48) from pit o adds to the other pits.
  std::array<std::array<Bytes, kSeedCount + 1>, kPitCount> sow;
  // 0xFF in every pit but o: the origin emptied, or a lap's seed in every other pit.
  std::array<Bytes, kPitCount> allBut;
  // 0 in pits first..last, 0xFF elsewhere: a capture taken off the board.
  std::array<std::array<Bytes, kPitCount>, kPitCount> allButRun;
  // The pit that gets the last of n seeds (n <= 48) sown from pit o.
  std::array<std::array<std::uint8_t, kSeedCount + 1>, kPitCount> lastPit;
};

constexpr int LastPitOf(int origin, int seeds) {
  const int rest = seeds % kLap;
  const int last = rest == 0 ? origin - 1 : origin + rest;
  return last < 0 ? last + kPitCount : last >= kPitCount ? last - kPitCount : last;
}

constexpr Tables BuildTables() {
  Tables tables{};
  for (int origin = 0; origin < kPitCount; ++origin) {
    for (int seeds = 0; seeds <= kSeedCount; ++seeds) {
      for (int done = 0, pit = origin; done < seeds;) {
        pit = NextPit(pit);
        if (pit == origin) continue;
        ++tables.sow[origin][seeds].b[pit];
        ++done;
      }
      tables.lastPit[origin][seeds] = static_cast<std::uint8_t>(LastPitOf(origin, seeds));
    }
    for (int pit = 0; pit < kPitCount; ++pit) {
      tables.allBut[origin].b[pit] = pit == origin ? 0 : 0xFF;
      for (int last = 0; last < kPitCount; ++last)
        tables.allButRun[origin][last].b[pit] = pit >= origin && pit <= last ? 0 : 0xFF;
    }
  }
  return tables;
}

inline constexpr Tables kTables = BuildTables();

inline PitVector Load(const Bytes& bytes) {
  PitVector vector;
  std::memcpy(&vector, bytes.b, sizeof vector);
  return vector;
}

// 0xFF in the bytes of `pits` that equal `count`, 0 elsewhere.
inline PitVector Equal(PitVector pits, std::uint8_t count) {
  return reinterpret_cast<PitVector>(pits == count);
}

// Bit i set when byte i of `flags` is 0xFF.
inline unsigned FlagBits(PitVector flags) {
#if defined(__SSE2__)
  return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(flags)));
#else
  unsigned bits = 0;
  for (int i = 0; i < 16; ++i) bits |= static_cast<unsigned>(flags[i] >> 7) << i;
  return bits;
#endif
}

constexpr unsigned RowBits(int side) { return 0x3Fu << (kRowLength * side); }

// Bits set in a row's six bits, without a call to the library's popcount.
inline constexpr std::array<std::uint8_t, 64> kRowBitCount = [] {
  std::array<std::uint8_t, 64> counts{};
  for (unsigned bits = 0; bits < 64; ++bits)
    counts[bits] = static_cast<std::uint8_t>(std::popcount(bits));
  return counts;
}();

}  // namespace packed

// Seeds in the pits of `position`, with every count taken as it is.
inline int PitSeeds(const Position& position) {
  int total = 0;
  for (std::int16_t count : position.pits) total += count;
  return total;
}

// Whether the search can play `position` packed: no count below 0 and at most
// packed::kMaxPitSeeds seeds in the pits.
inline bool CanPack(const Position& position) {
  for (std::int16_t count : position.pits)
    if (count < 0) return false;
  return position.stores[0] >= 0 && position.stores[1] >= 0 &&
         PitSeeds(position) <= packed::kMaxPitSeeds;
}

inline PackedBoard Pack(const Position& position) {
  PackedBoard board{};
  for (int pit = 0; pit < kPitCount; ++pit)
    board.pits[pit] = static_cast<std::uint8_t>(position.pits[pit]);
  for (int s = 0; s < 2; ++s)
    board.stores[s] =
        static_cast<std::uint8_t>(std::min<int>(position.stores[s], packed::kStoreCap));
  return board;
}

inline Position Unpack(const PackedBoard& board) {
  Position position;
  for (int pit = 0; pit < kPitCount; ++pit) position.pits[pit] = board.pits[pit];
  for (int s = 0; s < 2; ++s) position.stores[s] = board.stores[s];
  return position;
}

// Bit p set for each pit p of `side` that holds seeds.
template <int kSide>
inline unsigned MovablePits(const PackedBoard& board) {
  return ~packed::FlagBits(packed::Equal(board.pits, 0)) & packed::RowBits(kSide);
}

// Plays `pit` (a pit of kMover holding seeds) from `from` into `to` and returns whether
// the capture ended the game even (more than 42 seeds stored, both stores below 25),
// as ApplyMove does; `to` then means nothing. `captured` gets the seeds taken.
template <int kMover>
inline bool PlayPacked(const PackedBoard& from, int pit, PackedBoard& to, int& captured) {
  using namespace packed;
  const int seeds = from.pits[pit];
  PitVector sown = from.pits & Load(kTables.allBut[pit]);
  int last;
  if (seeds <= kSeedCount) [[likely]] {
    sown += Load(kTables.sow[pit][seeds]);
    last = kTables.lastPit[pit][seeds];
  } else {
    // Whole laps first: one seed in every other pit per lap, then the rest.
    const int laps = seeds / kLap;
    const int rest = seeds - laps * kLap;
    const PitVector lapSeeds = PitVector{} + static_cast<std::uint8_t>(laps);
    sown += (lapSeeds & Load(kTables.allBut[pit])) + Load(kTables.sow[pit][rest]);
    last = LastPitOf(pit, seeds);
  }
  to.stores[0] = from.stores[0];
  to.stores[1] = from.stores[1];
  captured = 0;

  constexpr unsigned kOpponentRow = RowBits(1 - kMover);
  constexpr int kLowest = kRowLength * (1 - kMover);
  const unsigned takeable = FlagBits(Equal(sown | 1, 3)) & kOpponentRow;  // pits at 2 or 3
  if (((takeable >> last) & 1) == 0) {
    to.pits = sown;
    return false;
  }
  // Back from the last pit while pits hold 2 or 3, never below the opponent's lowest pit.
  const unsigned upToLast = (2u << last) - 1;
  const unsigned stoppers = ~takeable & upToLast & kOpponentRow;
  const int first = std::max<int>(std::bit_width(stoppers), kLowest);
  const unsigned run = upToLast & ~((1u << first) - 1);
  const unsigned threes = (FlagBits(Equal(sown, 3)) & run) >> kLowest;
  captured = 2 * (last - first + 1) + kRowBitCount[threes];

  const int own = from.stores[kMover];
  const int other = from.stores[1 - kMover];
  if (own < kStoreCap && other < kStoreCap && own + other + captured >= kEndTotal) {
    // The game ends even at the first pit taken that brings the stores to kEndTotal while
    // the mover's store is still below 25.
    int stored = own;
    for (int p = last; p >= first && stored < kStoreCap; --p) {
      stored += sown[p];
      if (stored + other >= kEndTotal && stored < kStoreCap) return true;
    }
  }
  to.pits = sown & Load(kTables.allButRun[first][last]);
  to.stores[kMover] = static_cast<std::uint8_t>(std::min(own + captured, kStoreCap));
  return false;
}

}  // namespace tirsu
