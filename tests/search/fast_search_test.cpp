// The fast search as the game uses it: the known answers, the six progress steps,
// stopping on request, the same answers on any number of threads, and the game engine
// playing with it.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/fast_search.h"
#include "engine/literal_search.h"
#include "engine/position_builder.h"
#include "engine/score.h"
#include "engine/search_examples.h"
#include "search/position_generator.h"

namespace tirsu {
namespace {

using test::Describe;
using test::kFiveSeedCapture;
using test::MakePosition;

// A middle game where the search has much to do at every depth.
const Position kMiddleGame = MakePosition({3, 2, 1, 5, 2, 9, 1, 0, 2, 11, 10, 2}, {0, 0});

TEST(FastSearchTest, GivesTheKnownAnswers) {
  FastSearch search;
  for (const test::SearchExample& e : test::kSearchExamples) {
    for (int depth = e.firstDepth; depth <= e.lastDepth; ++depth) {
      const SearchResult result = search.FindBestMove(e.position, e.side, depth);
      EXPECT_EQ(result.pit, e.pit) << e.name << ", depth " << depth;
      EXPECT_EQ(result.score, e.score) << e.name << ", depth " << depth;
    }
  }
}

TEST(FastSearchTest, OpeningRootPitsAtDepthTwoOnwards) {
  // Pit 6 scores 256 against bound 0; every later pit is refuted at once and reported as 1.
  FastSearch search;
  for (int depth = 2; depth <= 8; ++depth) {
    const SearchResult result = search.FindBestMove(InitialPosition(), 1, depth);
    EXPECT_EQ(result.rootValues, (std::array<std::int16_t, 6>{256, 1, 1, 1, 1, 1})) << depth;
  }
}

TEST(FastSearchTest, AgreesOnBoardsTooLargeForTheTable) {
  // The command line takes up to 48 seeds a pit and store; such nodes do not pack
  // into a table key and are searched without the table.
  const Position positions[] = {
      MakePosition({48, 0, 3, 0, 0, 2, 1, 0, 0, 2, 0, 40}, {0, 0}),
      MakePosition({48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48}, {48, 48}),
      MakePosition({30, 30, 30, 1, 1, 1, 30, 30, 30, 2, 2, 2}, {24, 10}),
      MakePosition({0, 0, 1, 0, 0, 0, 60, 0, 0, 0, 0, 0}, {100, 0}),
  };
  LiteralSearch literal;
  FastSearch fast(4);
  for (const Position& position : positions)
    for (int side = 0; side < 2; ++side)
      for (int depth = 1; depth <= 7; ++depth) {
        const SearchResult expected = literal.FindBestMove(position, side, depth);
        const SearchResult actual = fast.FindBestMove(position, side, depth);
        EXPECT_EQ(actual.pit, expected.pit)
            << Describe(position) << " side " << side << " depth " << depth;
        EXPECT_EQ(actual.score, expected.score)
            << Describe(position) << " side " << side << " depth " << depth;
        EXPECT_EQ(actual.rootValues, expected.rootValues) << Describe(position) << " side " << side;
      }
}

TEST(FastSearchTest, AnswersDoNotDependOnTheNumberOfThreads) {
  test::PositionGenerator generator(4242u);
  FastSearch one(1, 8);
  FastSearch three(3, 8);
  FastSearch many(16, 8);
  for (int i = 0; i < 24; ++i) {
    const Position position =
        i == 0 ? InitialPosition() : generator.Next(static_cast<test::PositionKind>(i % 4));
    const int side = i % 2;
    const int depth = 8 + i % 7;
    const SearchResult a = one.FindBestMove(position, side, depth);
    const SearchResult b = three.FindBestMove(position, side, depth);
    const SearchResult c = many.FindBestMove(position, side, depth);
    EXPECT_EQ(b.pit, a.pit) << Describe(position) << " side " << side << " depth " << depth;
    EXPECT_EQ(c.pit, a.pit) << Describe(position) << " side " << side << " depth " << depth;
    EXPECT_EQ(b.score, a.score) << Describe(position);
    EXPECT_EQ(c.score, a.score) << Describe(position);
    EXPECT_EQ(b.rootValues, a.rootValues) << Describe(position);
    EXPECT_EQ(c.rootValues, a.rootValues) << Describe(position);
  }
}

TEST(FastSearchTest, ThreadsJoiningLongRepliesChangeNoAnswer) {
  // Deep enough for every thread to join each reply: the same values as one thread,
  // and at depth 13 as the reference.
  test::PositionGenerator generator(515u);
  FastSearch one(1, 16);
  FastSearch many(16, 16);
  LiteralSearch literal;
  for (int i = 0; i < 6; ++i) {
    const Position position =
        i == 0 ? InitialPosition() : generator.Next(static_cast<test::PositionKind>(i % 4));
    const int side = i % 2;
    const SearchResult a = one.FindBestMove(position, side, 16);
    const SearchResult b = many.FindBestMove(position, side, 16);
    EXPECT_EQ(b.pit, a.pit) << Describe(position) << " side " << side;
    EXPECT_EQ(b.score, a.score) << Describe(position) << " side " << side;
    EXPECT_EQ(b.rootValues, a.rootValues) << Describe(position) << " side " << side;
    const SearchResult expected = literal.FindBestMove(position, side, 13);
    const SearchResult actual = many.FindBestMove(position, side, 13);
    EXPECT_EQ(actual.pit, expected.pit) << Describe(position) << " side " << side;
    EXPECT_EQ(actual.score, expected.score) << Describe(position) << " side " << side;
    EXPECT_EQ(actual.rootValues, expected.rootValues) << Describe(position) << " side " << side;
  }
}

TEST(FastSearchTest, PreparedAheadTheSearchGivesTheSameAnswers) {
  FastSearch search(4, 16);
  search.Prepare(kMaxDepth);
  LiteralSearch literal;
  for (int depth : {1, 6, 12}) {
    const SearchResult expected = literal.FindBestMove(kMiddleGame, 0, depth);
    const SearchResult actual = search.FindBestMove(kMiddleGame, 0, depth);
    EXPECT_EQ(actual.pit, expected.pit) << depth;
    EXPECT_EQ(actual.score, expected.score) << depth;
    EXPECT_EQ(actual.rootValues, expected.rootValues) << depth;
  }
}

TEST(FastSearchTest, ForgettingOrResizingTheTableChangesNoAnswer) {
  FastSearch search(4, 2);
  const SearchResult before = search.FindBestMove(kMiddleGame, 1, 12);
  search.ClearMemory();
  const SearchResult cleared = search.FindBestMove(kMiddleGame, 1, 12);
  search.ResizeMemory(1);
  EXPECT_EQ(search.MemoryMegabytes(), 1u);
  const SearchResult resized = search.FindBestMove(kMiddleGame, 1, 12);
  search.SetThreads(2);
  EXPECT_EQ(search.Threads(), 2);
  const SearchResult fewer = search.FindBestMove(kMiddleGame, 1, 12);
  for (const SearchResult& r : {cleared, resized, fewer}) {
    EXPECT_EQ(r.pit, before.pit);
    EXPECT_EQ(r.score, before.score);
    EXPECT_EQ(r.rootValues, before.rootValues);
  }
}

TEST(FastSearchTest, ReportsEachRootPitOnTheCallingThread) {
  // Pits 7 and 10 are empty: their steps come all the same, in their turn.
  const Position position = MakePosition({4, 4, 4, 4, 4, 4, 4, 0, 6, 6, 0, 4}, {2, 2});
  FastSearch search;
  std::vector<std::thread::id> stepThreads;
  const SearchResult result = search.FindBestMove(
      position, 1, 10, [&] { stepThreads.push_back(std::this_thread::get_id()); });
  ASSERT_EQ(stepThreads.size(), 6u);
  for (const std::thread::id& id : stepThreads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(result.rootValues[1], kEmptyRootPit);
  EXPECT_EQ(result.rootValues[4], kEmptyRootPit);
  EXPECT_FALSE(result.cancelled);
}

TEST(FastSearchTest, StepsComeAsThePitsAreSettled) {
  // Cancelling from inside the k-th step stops the search right there: the pits before
  // are settled (with the reference's values), no later one is.
  LiteralSearch literal;
  const SearchResult full = literal.FindBestMove(kMiddleGame, 1, 9);
  FastSearch search;
  for (int stopAt = 1; stopAt <= 5; ++stopAt) {
    std::atomic<bool> cancel{false};
    int steps = 0;
    const SearchResult result = search.FindBestMove(
        kMiddleGame, 1, 9,
        [&] {
          if (++steps == stopAt) cancel = true;
        },
        &cancel);
    EXPECT_TRUE(result.cancelled) << stopAt;
    EXPECT_EQ(steps, stopAt);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(result.rootValues[i], i < stopAt ? full.rootValues[i] : kEmptyRootPit)
          << stopAt << " " << i;
  }
}

TEST(FastSearchTest, StopsWhenCancelledFromAnotherThread) {
  // Depth 20 from a middle game on one thread takes seconds; the request comes at once.
  FastSearch search(1);
  std::atomic<bool> cancel{false};
  int steps = 0;
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    cancel = true;
  });
  const SearchResult result = search.FindBestMove(
      kMiddleGame, 0, 20, [&] { ++steps; }, &cancel);
  canceller.join();
  EXPECT_TRUE(result.cancelled);
  EXPECT_LT(steps, 6);

  // A request made before the search begins stops it before its first step, and the
  // object serves the next search as usual.
  const SearchResult early = search.FindBestMove(
      kMiddleGame, 1, 10, [&] { ++steps; }, &cancel);
  EXPECT_TRUE(early.cancelled);
  cancel = false;
  LiteralSearch literal;
  const SearchResult after = search.FindBestMove(kMiddleGame, 1, 10);
  const SearchResult expected = literal.FindBestMove(kMiddleGame, 1, 10);
  EXPECT_FALSE(after.cancelled);
  EXPECT_EQ(after.pit, expected.pit);
  EXPECT_EQ(after.score, expected.score);
}

TEST(FastSearchTest, RunsOnAWorkerThreadWhileTheCallerWaits) {
  // What the window does: the search on a worker with a copy of the position, the
  // steps counted there, the answer handed back.
  FastSearch search;
  search.Prepare(kMaxDepth);
  SearchResult result;
  int steps = 0;
  std::atomic<bool> cancel{false};
  std::thread worker([&, position = kFiveSeedCapture] {
    result = search.FindBestMove(
        position, 1, 6, [&] { ++steps; }, &cancel);
  });
  worker.join();
  EXPECT_EQ(steps, 6);
  EXPECT_EQ(result.pit, 11);
  EXPECT_EQ(result.score, 393);
}

}  // namespace
}  // namespace tirsu
