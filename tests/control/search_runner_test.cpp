// The computer's search on its worker thread, without a window: progress and result
// reach the owner only through its own thread, a cancelled search applies nothing
// (wherever it was stopped, and also when its result was already on its way), the
// runner can go while its search runs, and input held back meanwhile comes through in
// order once the owner lets it.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "control/search_runner.h"
#include "engine/literal_search.h"
#include "engine/position.h"
#include "tests/engine/position_builder.h"
#include "tests/search/position_generator.h"

namespace tirsu::test {
namespace {

// The owner's thread: what the worker hands over waits here until the test runs it.
class OwnerQueue {
 public:
  SearchRunner::Post Post() {
    return [this](std::function<void()> task) {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_tasks.push_back(std::move(task));
      ++m_posted;
      m_changed.notify_all();
    };
  }

  // Waits until `count` tasks have been handed over since the queue was made.
  void WaitForPosted(int count) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this, count] { return m_posted >= count; });
  }

  int Posted() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_posted;
  }

  // Runs on this thread what has been handed over so far, in order.
  void RunAll() {
    std::deque<std::function<void()>> tasks;
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      tasks.swap(m_tasks);
    }
    for (const std::function<void()>& task : tasks) task();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::function<void()>> m_tasks;
  int m_posted = 0;
};

// A search the test walks through its six root pits: before each it waits until the
// test allows one more, or until it is cancelled. Run to its end it answers `answer`.
class SteppedSearch {
 public:
  explicit SteppedSearch(std::int16_t pit, std::int16_t score) {
    m_answer.pit = pit;
    m_answer.score = score;
  }

  SearchRunner::Search Search() {
    return [this](const Position& position, int side, int depth, const RootStep& step,
                  const std::atomic<bool>* cancel) {
      {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_started;
        m_thread = std::this_thread::get_id();
        m_position = position;
        m_side = side;
        m_depth = depth;
      }
      for (int pit = 0; pit < kRowLength; ++pit) {
        if (!WaitForLeave(*cancel)) {
          SearchResult stopped;
          stopped.cancelled = true;
          return stopped;
        }
        step();
      }
      return m_answer;
    };
  }

  // Lets the search report `more` root pits beyond those it was allowed so far.
  void Allow(int more) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_allowed += more;
    m_changed.notify_all();
  }

  int Started() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_started;
  }
  int Steps() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_steps;
  }
  bool SawCancel() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_sawCancel;
  }
  std::thread::id Thread() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_thread;
  }
  Position SearchedPosition() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_position;
  }
  std::pair<int, int> SideAndDepth() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return {m_side, m_depth};
  }

 private:
  // The cancel flag has nobody to wake the search, so it is looked at every moment.
  bool WaitForLeave(const std::atomic<bool>& cancel) {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_allowed <= m_steps) {
      if (cancel.load()) {
        m_sawCancel = true;
        return false;
      }
      m_changed.wait_for(lock, std::chrono::milliseconds(1));
    }
    ++m_steps;
    return true;
  }

  SearchResult m_answer;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  int m_allowed = 0;
  int m_steps = 0;
  int m_started = 0;
  bool m_sawCancel = false;
  std::thread::id m_thread;
  Position m_position;
  int m_side = -1;
  int m_depth = -1;
};

// What reached the owner.
struct Heard {
  int progress = 0;
  std::vector<SearchResult> results;
  std::vector<std::thread::id> threads;  // of every callback
};

void Listen(SearchRunner& runner, Heard& heard) {
  runner.OnProgress([&heard] {
    ++heard.progress;
    heard.threads.push_back(std::this_thread::get_id());
  });
  runner.OnFinished([&heard](const SearchResult& result) {
    heard.results.push_back(result);
    heard.threads.push_back(std::this_thread::get_id());
  });
}

Position SomePosition() {
  Position position = InitialPosition();
  position.pits[3] = 0;
  position.pits[9] = 7;
  position.stores[0] = 2;
  return position;
}

constexpr int kReportsOfAWholeSearch = kRowLength + 1;  // a step per root pit, the result

// A runner, the queue of its owner's thread, its search and what it told the owner.
struct Rig {
  Rig() { Listen(runner, heard); }

  OwnerQueue owner;
  SteppedSearch search{8, 300};
  SearchRunner runner{search.Search(), owner.Post()};
  Heard heard;
};

TEST(SearchRunner, ProgressAndResultReachTheOwnerOnItsOwnThreadOnly) {
  Rig rig;
  auto& [owner, search, runner, heard] = rig;

  ASSERT_TRUE(runner.Start(SomePosition(), 1, 7));
  EXPECT_TRUE(runner.IsRunning());
  search.Allow(kRowLength);
  owner.WaitForPosted(kReportsOfAWholeSearch);
  // The worker is done, but the owner has heard nothing until its thread runs.
  EXPECT_EQ(heard.progress, 0);
  EXPECT_TRUE(heard.results.empty());
  EXPECT_TRUE(runner.IsRunning());
  EXPECT_NE(search.Thread(), std::this_thread::get_id());
  EXPECT_EQ(search.SearchedPosition(), SomePosition());
  EXPECT_EQ(search.SideAndDepth(), (std::pair<int, int>{1, 7}));

  owner.RunAll();
  EXPECT_EQ(heard.progress, kRowLength);
  ASSERT_EQ(heard.results.size(), 1u);
  EXPECT_EQ(heard.results[0].pit, 8);
  EXPECT_EQ(heard.results[0].score, 300);
  EXPECT_FALSE(runner.IsRunning());
  for (const std::thread::id thread : heard.threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST(SearchRunner, CancelledAtAnyRootStepItAppliesNothing) {
  // 0: before its first root pit; 6: after its last, with the result on its way.
  for (int steps = 0; steps <= kRowLength; ++steps) {
    SCOPED_TRACE(steps);
    Rig rig;
    auto& [owner, search, runner, heard] = rig;

    ASSERT_TRUE(runner.Start(SomePosition(), 1, 4));
    search.Allow(steps);
    owner.WaitForPosted(steps == kRowLength ? kReportsOfAWholeSearch : steps);
    EXPECT_TRUE(runner.Cancel());
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(search.Steps(), steps);
    EXPECT_EQ(search.SawCancel(), steps < kRowLength);
    // Every report of the search has been handed over, the cancelled result with them.
    EXPECT_EQ(owner.Posted(), steps + 1);

    owner.RunAll();
    EXPECT_EQ(heard.progress, 0);
    EXPECT_TRUE(heard.results.empty());
    EXPECT_FALSE(runner.Cancel());  // nothing runs any more
  }
}

TEST(SearchRunner, AResultOnItsWayWhenCancelledIsNeverApplied) {
  OwnerQueue owner;
  SteppedSearch first(7, 111);
  SteppedSearch second(9, 222);
  SearchRunner runner(first.Search(), owner.Post());
  Heard heard;
  Listen(runner, heard);

  ASSERT_TRUE(runner.Start(SomePosition(), 1, 4));
  first.Allow(kRowLength);
  owner.WaitForPosted(kReportsOfAWholeSearch);
  EXPECT_TRUE(runner.Cancel());

  // The next search starts before the owner has seen the reports of the first.
  runner.SetSearch(second.Search());
  ASSERT_TRUE(runner.Start(InitialPosition(), 0, 5));
  second.Allow(kRowLength);
  owner.WaitForPosted(2 * kReportsOfAWholeSearch);
  owner.RunAll();
  EXPECT_EQ(heard.progress, kRowLength);
  ASSERT_EQ(heard.results.size(), 1u);
  EXPECT_EQ(heard.results[0].pit, 9);
  EXPECT_EQ(heard.results[0].score, 222);
  EXPECT_EQ(first.Started(), 1);
  EXPECT_EQ(second.Started(), 1);
}

TEST(SearchRunner, GoingWhileItsSearchRunsStopsTheSearchAndItsReports) {
  OwnerQueue owner;
  SteppedSearch search(8, 300);
  auto runner = std::make_unique<SearchRunner>(search.Search(), owner.Post());
  Heard heard;
  Listen(*runner, heard);

  ASSERT_TRUE(runner->Start(SomePosition(), 1, 4));
  search.Allow(2);
  owner.WaitForPosted(2);
  runner.reset();
  // The worker has ended: it gave up at the third pit and handed over its last word.
  EXPECT_TRUE(search.SawCancel());
  EXPECT_EQ(search.Steps(), 2);
  EXPECT_EQ(owner.Posted(), 3);

  // Its reports find no runner to reach.
  owner.RunAll();
  EXPECT_EQ(heard.progress, 0);
  EXPECT_TRUE(heard.results.empty());
}

TEST(SearchRunner, OneSearchAtATime) {
  Rig rig;
  auto& [owner, search, runner, heard] = rig;

  ASSERT_TRUE(runner.Start(SomePosition(), 1, 4));
  EXPECT_FALSE(runner.Start(InitialPosition(), 0, 9));
  search.Allow(kRowLength);
  owner.WaitForPosted(kReportsOfAWholeSearch);
  // Still running until the owner has taken the result.
  EXPECT_FALSE(runner.Start(InitialPosition(), 0, 9));
  owner.RunAll();
  EXPECT_EQ(heard.results.size(), 1u);
  EXPECT_EQ(search.Started(), 1);
  EXPECT_EQ(search.SideAndDepth(), (std::pair<int, int>{1, 4}));

  EXPECT_TRUE(runner.Start(InitialPosition(), 0, 9));
  EXPECT_TRUE(runner.Cancel());
}

TEST(SearchRunner, HeldBackInputComesThroughInOrderWhenTheOwnerLetsIt) {
  Rig rig;
  auto& [owner, search, runner, heard] = rig;
  std::vector<std::string> log;
  // As the window does: the result first, then what was given meanwhile.
  runner.OnFinished([&runner, &log](const SearchResult&) {
    log.push_back("result");
    runner.ReplayHeldBackInput();
  });
  const auto input = [&log](std::string name) { return [&log, name] { log.push_back(name); }; };

  ASSERT_TRUE(runner.Start(SomePosition(), 1, 4));
  runner.HoldBack(input("click"));
  // This one starts the next search: what follows it waits for that one.
  runner.HoldBack([&runner, &log] {
    log.push_back("new search");
    EXPECT_TRUE(runner.Start(InitialPosition(), 0, 4));
  });
  runner.HoldBack(input("key"));
  runner.ReplayHeldBackInput();  // while the search runs: nothing
  EXPECT_TRUE(log.empty());

  search.Allow(kRowLength);
  owner.WaitForPosted(kReportsOfAWholeSearch);
  EXPECT_TRUE(log.empty());
  owner.RunAll();
  EXPECT_EQ(log, (std::vector<std::string>{"result", "click", "new search"}));
  EXPECT_TRUE(runner.IsRunning());

  search.Allow(kRowLength);
  owner.WaitForPosted(2 * kReportsOfAWholeSearch);
  owner.RunAll();
  EXPECT_EQ(log, (std::vector<std::string>{"result", "click", "new search", "result", "key"}));
}

TEST(SearchRunner, CancelDropsTheHeldBackInputAndCancelKeepingInputKeepsIt) {
  const struct {
    bool keep;
    std::vector<std::string> replayed;
  } cases[] = {{false, {}}, {true, {"click", "key"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keep);
    Rig rig;
    auto& [owner, search, runner, heard] = rig;
    std::vector<std::string> log;
    ASSERT_TRUE(runner.Start(SomePosition(), 1, 4));
    runner.HoldBack([&log] { log.push_back("click"); });
    runner.HoldBack([&log] { log.push_back("key"); });
    search.Allow(2);
    owner.WaitForPosted(2);
    EXPECT_TRUE(c.keep ? runner.CancelKeepingInput() : runner.Cancel());
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_TRUE(search.SawCancel());
    runner.ReplayHeldBackInput();
    owner.RunAll();
    EXPECT_EQ(log, c.replayed);
    // The cancelled search reports nothing, and nothing is left to replay.
    EXPECT_EQ(heard.progress, 0);
    EXPECT_TRUE(heard.results.empty());
    runner.ReplayHeldBackInput();
    EXPECT_EQ(log, c.replayed);
    EXPECT_FALSE(runner.CancelKeepingInput());
  }
}

// The runner's own search, the one the game plays with: the literal search's answers,
// six progress reports, the position left alone; also for a side without a seed,
// whose answer is no move.
TEST(SearchRunner, ItsOwnSearchAnswersAsTheReferenceWithSixSteps) {
  OwnerQueue owner;
  SearchRunner runner(owner.Post());
  Heard heard;
  runner.OnProgress([&heard] { ++heard.progress; });
  runner.OnFinished([&heard](const SearchResult& result) { heard.results.push_back(result); });

  PositionGenerator generator(8080u);
  std::vector<std::pair<Position, std::int16_t>> cases = {
      {MakePosition({4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0}, {10, 14}), 1},
      {MakePosition({0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4}, {10, 14}), 0},
      {InitialPosition(), 0}};
  for (int i = 1; i < 12; ++i)
    cases.emplace_back(generator.Next(static_cast<PositionKind>(i % 4)),
                       static_cast<std::int16_t>(i % 2));
  LiteralSearch literal;
  int depth = 4;
  for (const auto& [position, side] : cases) {
    SCOPED_TRACE(Describe(position) + " side " + std::to_string(side));
    heard = Heard();
    const int posted = owner.Posted();
    ASSERT_TRUE(runner.Start(position, side, depth));
    owner.WaitForPosted(posted + kReportsOfAWholeSearch);
    owner.RunAll();
    const SearchResult expected = literal.FindBestMove(position, side, depth);
    EXPECT_EQ(heard.progress, kRowLength);
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(heard.results[0].pit, expected.pit);
    EXPECT_EQ(heard.results[0].score, expected.score);
    EXPECT_FALSE(runner.IsRunning());
    depth = depth == 12 ? 4 : depth + 1;
  }
  EXPECT_EQ(literal.FindBestMove(cases[0].first, 1, 6).pit, -1);
  EXPECT_EQ(literal.FindBestMove(cases[1].first, 0, 6).pit, -7);
}

}  // namespace
}  // namespace tirsu::test
