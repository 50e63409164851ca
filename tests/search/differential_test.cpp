// The fast search against the reference, pit for pit and score for score, on
// generated positions of every kind, both sides, depths 1 to 14. The value each root
// pit was given is compared too, which catches a wrong value that happens to leave
// the choice unchanged.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/fast_search.h"
#include "engine/literal_search.h"
#include "search/position_generator.h"

namespace tirsu {
namespace {

using test::Describe;
using test::PositionGenerator;
using test::PositionKind;

constexpr int kKinds = static_cast<int>(PositionKind::kCount);

// The positions are cut into shards so that CTest can run them side by side.
constexpr int kShards = 16;
constexpr int kShallowPositionsPerShard = 150;  // each at depths 1..10, both sides
constexpr int kDeepPositionsPerShard = 20;      // each at one depth of 11..14, both sides
constexpr std::size_t kTableMegabytes = 16;

void ExpectSameAnswer(LiteralSearch& literal, FastSearch& fast, const Position& position, int side,
                      int depth) {
  const SearchResult expected = literal.FindBestMove(position, side, depth);
  const SearchResult actual = fast.FindBestMove(position, side, depth);
  EXPECT_FALSE(actual.cancelled);
  EXPECT_EQ(actual.pit, expected.pit)
      << Describe(position) << " side " << side << " depth " << depth;
  EXPECT_EQ(actual.score, expected.score)
      << Describe(position) << " side " << side << " depth " << depth;
  EXPECT_EQ(actual.rootValues, expected.rootValues)
      << Describe(position) << " side " << side << " depth " << depth;
}

class SearchAgreement : public ::testing::TestWithParam<int> {};

TEST_P(SearchAgreement, ShallowDepthsBothSides) {
  const int shard = GetParam();
  PositionGenerator generator(20240601u + static_cast<std::uint32_t>(shard));
  LiteralSearch literal;
  FastSearch fast(2, kTableMegabytes);
  for (int i = 0; i < kShallowPositionsPerShard; ++i) {
    const Position position = generator.Next(static_cast<PositionKind>(i % kKinds));
    for (int side = 0; side < 2; ++side)
      for (int depth = 1; depth <= 10; ++depth)
        ExpectSameAnswer(literal, fast, position, side, depth);
    if (HasFailure()) return;
  }
}

TEST_P(SearchAgreement, DeepDepthsBothSides) {
  const int shard = GetParam();
  PositionGenerator generator(77001u + static_cast<std::uint32_t>(shard));
  LiteralSearch literal;
  FastSearch fast(2, kTableMegabytes);
  for (int i = 0; i < kDeepPositionsPerShard; ++i) {
    const Position position = generator.Next(static_cast<PositionKind>(i % kKinds));
    const int depth = 11 + (i + shard) % 4;
    for (int side = 0; side < 2; ++side) ExpectSameAnswer(literal, fast, position, side, depth);
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, SearchAgreement, ::testing::Range(0, kShards));

}  // namespace
}  // namespace tirsu
