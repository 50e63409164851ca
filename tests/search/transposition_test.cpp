// The shared table must never hand out an entry for another node: keys are whole,
// buckets overflow, and threads read while others write.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "engine/position_builder.h"
#include "engine/transposition.h"

namespace tirsu {
namespace {

using test::MakePosition;

// Packing stops at 63 seeds in a pit and 127 in a store. A larger count fails the running test
// here, but the key is still returned, so callers should pass only positions that fit.
NodeKey KeyOf(const Position& position, int side, int plies) {
  NodeKey key;
  EXPECT_TRUE(key.Pack(position, side, plies));
  return key;
}

// A node made from a number, and the value the tests store for it.
Position NodePosition(std::uint32_t n) {
  // The pits take the base-7 digits of n, lowest first: n = 50 gives 1, 0, 1 and then zeros.
  // Twelve such digits hold any 32-bit number, so different n give different pits, and no pit
  // exceeds 6, which always packs.
  Position position;
  for (int pit = 0; pit < kPitCount; ++pit) {
    position.pits[pit] = static_cast<std::int16_t>(n % 7);
    n /= 7;
  }
  position.stores = {static_cast<std::int16_t>(n % 30), static_cast<std::int16_t>((n / 30) % 30)};
  return position;
}
// Mixes the plies and every pit into one number, so that an entry handed out for another node
// would almost surely show a wrong value. The mask and the 2 keep the result within 2 to 16385,
// which fits 16 bits: 5 plies and empty pits give 2657205, masked to 2997, so 2999.
std::int16_t ValueFor(const Position& position, int plies) {
  int value = plies;
  for (std::int16_t count : position.pits) value = value * 3 + count;
  return static_cast<std::int16_t>(2 + (value & 0x3FFF));
}

TEST(NodeKeyTest, EveryPartOfTheNodeChangesTheKey) {
  // The first and last pits and one store hold the largest counts that pack, so a neighbouring
  // field that lost or gained a bit would show.
  const Position base = MakePosition({63, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 63}, {127, 0});
  const NodeKey key = KeyOf(base, 1, 20);
  for (int pit = 0; pit < kPitCount; ++pit) {
    Position other = base;
    // A pit of 63 goes down to 62, since 64 would be refused; the others go up by one.
    other.pits[pit] = static_cast<std::int16_t>(other.pits[pit] == 63 ? 62 : other.pits[pit] + 1);
    EXPECT_FALSE(KeyOf(other, 1, 20).SamePosition(key)) << pit;
  }
  for (int store = 0; store < 2; ++store) {
    Position other = base;
    other.stores[store] = static_cast<std::int16_t>(other.stores[store] == 127 ? 126 : 1);
    EXPECT_FALSE(KeyOf(other, 1, 20).SamePosition(key)) << store;
  }
  EXPECT_FALSE(KeyOf(base, 0, 20).SamePosition(key));
  // Plies are carried in the key but left out of this comparison, which is what lets a probe at
  // another depth still find the move.
  EXPECT_TRUE(KeyOf(base, 1, 19).SamePosition(key));
  EXPECT_EQ(KeyOf(base, 1, 19).Plies(), 19);
}

// 64 and 128 are the first counts past the limits; 200 and 600 lie well beyond them.
TEST(NodeKeyTest, CountsTooLargeToPackAreRefused) {
  NodeKey key;
  EXPECT_FALSE(key.Pack(MakePosition({64, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}), 0, 5));
  EXPECT_FALSE(key.Pack(MakePosition({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200}, {0, 0}), 0, 5));
  EXPECT_FALSE(key.Pack(MakePosition({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {128, 0}), 1, 5));
  EXPECT_FALSE(key.Pack(MakePosition({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 600}), 1, 5));
}

TEST(TranspositionTableTest, GivesBackWhatWasStoredForThatNodeOnly) {
  TranspositionTable table(1);
  const Position position = MakePosition({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {0, 0});
  table.Store(KeyOf(position, 1, 12), 300, Bound::kLower, 3);

  const TableEntry hit = table.Probe(KeyOf(position, 1, 12));
  EXPECT_EQ(hit.bound, Bound::kLower);
  EXPECT_EQ(hit.value, 300);
  EXPECT_EQ(hit.move, 3);

  // The same position with other plies left: no value, but its move as a first guess.
  const TableEntry shallower = table.Probe(KeyOf(position, 1, 10));
  EXPECT_EQ(shallower.bound, Bound::kNone);
  EXPECT_EQ(shallower.move, 3);

  // The side to move belongs to the node, so the other side gets neither a value nor a move, and
  // -1 stands for no move.
  EXPECT_EQ(table.Probe(KeyOf(position, 0, 12)).bound, Bound::kNone);
  EXPECT_EQ(table.Probe(KeyOf(position, 0, 12)).move, -1);

  // An exact value is not given up for a bound on the same node.
  table.Store(KeyOf(position, 1, 12), 256, Bound::kExact, 1);
  // The exact 256 has replaced the lower bound of 300, but this upper bound must leave it in
  // place.
  table.Store(KeyOf(position, 1, 12), 200, Bound::kUpper, 2);
  EXPECT_EQ(table.Probe(KeyOf(position, 1, 12)).bound, Bound::kExact);
  EXPECT_EQ(table.Probe(KeyOf(position, 1, 12)).value, 256);

  table.Clear();
  EXPECT_EQ(table.Probe(KeyOf(position, 1, 12)).bound, Bound::kNone);
}

TEST(TranspositionTableTest, AnOverfullTableLosesEntriesButNeverMixesThemUp) {
  TranspositionTable table(1);  // 16384 buckets of three, for 200000 nodes
  constexpr std::uint32_t kNodes = 200000;
  for (std::uint32_t n = 0; n < kNodes; ++n) {
    // The multiplier is odd, so the product modulo 2^32 differs for each n and no two of the nodes
    // are the same. The second loop must repeat these formulas exactly to ask for the same nodes.
    const Position position = NodePosition(n * 2654435761u);
    const int plies = 5 + static_cast<int>(n % 16);
    table.Store(KeyOf(position, static_cast<int>(n & 1), plies), ValueFor(position, plies),
                Bound::kExact, static_cast<int>(n % 6));
  }
  int found = 0;
  for (std::uint32_t n = 0; n < kNodes; ++n) {
    const Position position = NodePosition(n * 2654435761u);
    const int plies = 5 + static_cast<int>(n % 16);
    const TableEntry entry = table.Probe(KeyOf(position, static_cast<int>(n & 1), plies));
    // At most 49152 of the 200000 nodes fit, so a miss is expected; only what is found must be
    // right.
    if (entry.bound == Bound::kNone) continue;
    ++found;
    ASSERT_EQ(entry.value, ValueFor(position, plies)) << n;
    ASSERT_EQ(entry.move, static_cast<int>(n % 6)) << n;
  }
  // Keeps the test from passing on a table that finds next to nothing.
  EXPECT_GT(found, 10000);
}

TEST(TranspositionTableTest, ReadersNeverSeeAHalfWrittenEntry) {
  // Few buckets and many threads, so that reads and writes of one bucket overlap.
  TranspositionTable table(1);
  constexpr std::uint32_t kNodes = 1 << 17;
  std::atomic<int> wrong{0};
  std::atomic<int> hits{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // The thread's number is copied because the loop changes it; the table and counters are shared
    // by reference.
    threads.emplace_back([&, t] {
      std::mt19937 random(static_cast<std::uint32_t>(t));
      for (int i = 0; i < 400000; ++i) {
        const std::uint32_t n = random() % kNodes;
        const Position position = NodePosition(n * 40503u);
        const int plies = 5 + static_cast<int>(n % 16);
        NodeKey key;
        key.Pack(position, 1, plies);
        if (i % 2 == 0) {
          // A node gets the same value and move from whichever thread stores it, so any mismatch
          // on a hit means mixed entries, not a newer write.
          table.Store(key, ValueFor(position, plies), Bound::kExact, static_cast<int>(n % 6));
        } else {
          const TableEntry entry = table.Probe(key);
          if (entry.bound == Bound::kNone) continue;
          ++hits;
          if (entry.value != ValueFor(position, plies) || entry.move != static_cast<int>(n % 6))
            ++wrong;
        }
      }
    });
  }
  // The totals are final only after every thread has ended, and the threads use locals of this
  // test until then.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_GT(hits.load(), 1000);
}

TEST(TranspositionTableTest, MakesReadyOnlyWhatWasNeverInUse) {
  TranspositionTable table(8);
  EXPECT_EQ(table.Megabytes(), 8u);
  int calls = 0;
  int pieces = 0;
  // Runs the parts one after another on the calling thread, counting calls and parts, so the test
  // sees how much the table asks to have made ready.
  const TranspositionTable::Parallel parallel = [&](int parts,
                                                    const std::function<void(int)>& work) {
    ++calls;
    for (int part = 0; part < parts; ++part) {
      work(part);
      ++pieces;
    }
  };
  table.Use(4, parallel);
  EXPECT_EQ(table.MegabytesInUse(), 4u);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(pieces, 2);  // one piece for each 2 MB
  // Shrinking does not forget what was made ready, so going back to 4 MB asks for no work.
  table.Use(2, parallel);
  table.Use(4, parallel);
  EXPECT_EQ(calls, 1);  // all of it ready already
  table.Use(100, parallel);
  EXPECT_EQ(table.MegabytesInUse(), 8u);  // never more than there is
  EXPECT_EQ(calls, 2);

  // The part in use keeps and clears entries as a whole table does.
  const Position position = MakePosition({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {0, 0});
  table.Use(1, parallel);
  table.Store(KeyOf(position, 1, 12), 300, Bound::kLower, 3);
  EXPECT_EQ(table.Probe(KeyOf(position, 1, 12)).value, 300);
  table.Clear();
  EXPECT_EQ(table.Probe(KeyOf(position, 1, 12)).bound, Bound::kNone);
}

}  // namespace
}  // namespace tirsu
