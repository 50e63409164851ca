// The fast search's board against the rules: every move played on the packed board
// must give the board, the capture and the even end that ApplyMove gives, with the
// stores kept at 25 once above; and the table's key of a packed board must be the key
// of the same position.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/packed_board.h"
#include "engine/position.h"
#include "engine/position_builder.h"
#include "engine/transposition.h"
#include "search/position_generator.h"
#include "search/rule_cases.h"

namespace tirsu {
namespace {

using test::Describe;
using test::MakePosition;

Position Capped(Position position) {
  for (std::int16_t& store : position.stores)
    store = static_cast<std::int16_t>(std::min<int>(store, packed::kStoreCap));
  return position;
}

void ExpectSameAsApplyMove(const Position& before, int pit) {
  ASSERT_TRUE(CanPack(before)) << Describe(before);
  const int mover = RowOf(pit);
  Position expected = before;
  const bool even = ApplyMove(pit, mover, expected.pits.data(), expected.stores.data());

  const PackedBoard board = Pack(before);
  PackedBoard after{};
  int captured = -1;
  const bool packedEven = mover == 0 ? PlayPacked<0>(board, pit, after, captured)
                                     : PlayPacked<1>(board, pit, after, captured);
  EXPECT_EQ(packedEven, even) << Describe(before) << " pit " << pit;
  if (even) return;  // the rest of the capture is left untaken: the board means nothing
  EXPECT_EQ(captured, expected.stores[mover] - before.stores[mover])
      << Describe(before) << " pit " << pit;
  EXPECT_EQ(Unpack(after), Capped(expected)) << Describe(before) << " pit " << pit;
}

TEST(PackedBoardTest, HandPickedMovesMatchApplyMove) {
  for (const Position& position : test::kHandPickedBoards) {
    if (!CanPack(position)) continue;  // such boards are searched the reference's way
    for (int pit = 0; pit < kPitCount; ++pit)
      if (position.pits[pit] != 0) ExpectSameAsApplyMove(position, pit);
  }
}

TEST(PackedBoardTest, GeneratedMovesMatchApplyMove) {
  test::ForGeneratedMoves(4711u, 40000, 60, ExpectSameAsApplyMove, [this] { return HasFailure(); });
}

TEST(PackedBoardTest, OnlyBoardsOfAtMost255SeedsInThePitsPack) {
  EXPECT_TRUE(CanPack(MakePosition({255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {900, 900})));
  EXPECT_FALSE(CanPack(MakePosition({128, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 128}, {0, 0})));
  EXPECT_FALSE(CanPack(MakePosition({4, 4, 4, 4, 4, -1, 4, 4, 4, 4, 4, 4}, {0, 0})));
  EXPECT_FALSE(CanPack(MakePosition({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {-1, 0})));
}

TEST(PackedBoardTest, MovablePitsAreThoseOfTheSideThatHoldSeeds) {
  const PackedBoard board = Pack(MakePosition({0, 3, 0, 0, 1, 0, 9, 0, 0, 0, 0, 1}, {0, 0}));
  EXPECT_EQ(MovablePits<0>(board), (1u << 1) | (1u << 4));
  EXPECT_EQ(MovablePits<1>(board), (1u << 6) | (1u << 11));
}

TEST(PackedBoardTest, KeyOfAPackedBoardIsTheKeyOfItsPosition) {
  test::PositionGenerator generator(77u);
  for (int i = 0; i < 2000; ++i) {
    const Position position = Capped(generator.Next(static_cast<test::PositionKind>(i % 4)));
    for (int side = 0; side < 2; ++side) {
      NodeKey expected;
      ASSERT_TRUE(expected.Pack(position, side, 5 + i % 16));
      NodeKey packed;
      packed.Pack(Pack(position), side, 5 + i % 16);
      EXPECT_EQ(packed.board, expected.board) << Describe(position);
      EXPECT_EQ(packed.rest, expected.rest) << Describe(position);
    }
  }
  // The largest counts a key holds.
  const Position full = MakePosition({63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63}, {25, 25});
  NodeKey expected;
  ASSERT_TRUE(expected.Pack(full, 1, 20));
  NodeKey packed;
  packed.Pack(Pack(full), 1, 20);
  EXPECT_EQ(packed.board, expected.board);
  EXPECT_EQ(packed.rest, expected.rest);
}

}  // namespace
}  // namespace tirsu
