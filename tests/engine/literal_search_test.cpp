/*
 * Checks a search and the leaf score beneath it: first against a table of positions with known
 * answers, then by replaying root moves by hand, and last by playing the same position from both
 * sides. The expected numbers pin down rounding and the choice between equal pits, not just the
 * best score. Each search runs on a newly built object, so no result can lean on an earlier one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/literal_search.h"
#include "engine/position_builder.h"
#include "engine/score.h"
#include "engine/search_examples.h"

namespace tirsu {
namespace {

using test::MakePosition;

using test::kFiveSeedCapture;
using test::SearchExample;

class LiteralSearchExamples : public ::testing::TestWithParam<SearchExample> {};

TEST_P(LiteralSearchExamples, ChoosesThePitAndScore) {
  const SearchExample& c = GetParam();
  for (int depth = c.firstDepth; depth <= c.lastDepth; ++depth) {
    LiteralSearch search;
    const SearchResult result = search.FindBestMove(c.position, c.side, depth);
    EXPECT_EQ(result.pit, c.pit) << "depth " << depth;
    EXPECT_EQ(result.score, c.score) << "depth " << depth;
  }
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, LiteralSearchExamples,
                         ::testing::ValuesIn(test::kSearchExamples),
                         [](const ::testing::TestParamInfo<SearchExample>& param) {
                           return std::string(param.param.name);
                         });

TEST(LiteralSearchTest, DepthOneScoresEachRootPitByTheLeafAlone) {
  // Pits 9 and 11 capture five seeds (352); the others score 268 or 296. One move is
  // applied per non-empty root pit and no node below.
  LiteralSearch search;
  const SearchResult result = search.FindBestMove(kFiveSeedCapture, 1, 1);
  EXPECT_EQ(result.nodes, 6u);
  // Pits 9 and 11 tie at 352 and the higher one is expected, so a change in how equal pits are
  // compared shows up here.
  EXPECT_EQ(result.pit, 11);
  EXPECT_EQ(result.score, 352);
  for (int pit = 6; pit < 12; ++pit) {
    Position after = kFiveSeedCapture;
    // ApplyMove changes the arrays it is given, so each pit starts from a new copy.
    ApplyMove(pit, 1, after.pits.data(), after.stores.data());
    const std::int16_t leaf = LeafScore(after.stores.data());
    if (pit == 9 || pit == 11) {
      EXPECT_EQ(leaf, 352) << pit;
    } else {
      EXPECT_TRUE(leaf == 268 || leaf == 296) << pit << " scores " << leaf;
    }
  }
}

// Below 25 the score is 256 * (25 - store 0) / (25 - store 1), truncated: {3, 4} gives 5632 / 21 =
// 268 and {24, 0} gives 256 / 25 = 10.
TEST(LiteralSearchTest, LeafScoreFollowsTheStores) {
  const std::int16_t equal[2] = {10, 10};
  const std::int16_t ahead[2] = {3, 4};
  const std::int16_t widest[2] = {0, 24};
  const std::int16_t narrowest[2] = {24, 0};
  const std::int16_t won[2] = {25, 25};
  const std::int16_t lost[2] = {25, 24};
  EXPECT_EQ(LeafScore(equal), 256);
  EXPECT_EQ(LeafScore(ahead), 22 * 256 / 21);
  EXPECT_EQ(LeafScore(widest), 6400);
  EXPECT_EQ(LeafScore(narrowest), 10);
  // With both stores at 25 the win takes precedence over the loss.
  EXPECT_EQ(LeafScore(won), kScoreWin);
  EXPECT_EQ(LeafScore(lost), kScoreLoss);
}

TEST(LiteralSearchTest, PlayerSearchIsTheMirroredComputerSearch) {
  const Position p = MakePosition({0, 5, 2, 7, 1, 3, 4, 0, 6, 2, 1, 5}, {5, 7});
  for (int depth = 1; depth <= 7; ++depth) {
    LiteralSearch a;
    LiteralSearch b;
    const SearchResult player = a.FindBestMove(p, 0, depth);
    const SearchResult mirrored = b.FindBestMove(Mirrored(p), 1, depth);
    // Mirroring moves pits 0..5 to 6..11, hence the 6. The scores match without a change of sign
    // because each is seen from the searching side.
    EXPECT_EQ(player.pit, mirrored.pit - 6) << depth;
    EXPECT_EQ(player.score, mirrored.score) << depth;
  }
}

}  // namespace
}  // namespace tirsu
