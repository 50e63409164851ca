// The computer player's two searches side by side on a fixed suite: the opening and
// ten positions of one game the program played against itself (depth 10, the Player
// first), each searched for both sides. The reference and the fast search at depths
// 12, 14 and 16; the fast search alone at 18 and 20; the reference at 18 from the
// opening once.
//
// The fast search runs two ways. Cold: a new search object each time, as a program
// that searches once meets it, its threads started and its table's memory taken and
// mapped within the time measured. Warm: one object kept from run to run, as the
// game keeps it, its table emptied (outside the time measured) before each run. Both
// on all cores, cold also on one thread.
//
// After the usual report the program prints the table of ratios (reference time over
// fast time) and times that the README shows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/fast_search.h"
#include "engine/literal_search.h"
#include "engine/score.h"

namespace tirsu {
namespace {

struct SuitePosition {
  const char* name;
  Position position;
};

const SuitePosition kSuite[] = {
    {"opening", InitialPosition()},
    {"ply08", {{0, 0, 0, 7, 7, 2, 0, 10, 7, 6, 5, 4}, {0, 0}}},
    {"ply14", {{1, 2, 1, 1, 1, 5, 0, 14, 0, 9, 8, 6}, {0, 0}}},
    {"ply20", {{3, 2, 1, 5, 2, 9, 1, 0, 2, 11, 10, 2}, {0, 0}}},
    {"ply24", {{4, 1, 2, 1, 3, 10, 2, 0, 1, 11, 10, 0}, {3, 0}}},
    {"ply28", {{5, 1, 1, 3, 5, 12, 3, 1, 1, 0, 12, 1}, {3, 0}}},
    {"ply32", {{6, 0, 1, 4, 5, 12, 3, 0, 2, 0, 12, 0}, {3, 0}}},
    {"ply37", {{7, 1, 1, 6, 1, 0, 6, 0, 1, 2, 14, 1}, {8, 0}}},
    {"ply40", {{1, 2, 4, 8, 3, 2, 0, 3, 4, 5, 1, 4}, {8, 3}}},
    {"ply47", {{1, 0, 5, 0, 5, 1, 2, 1, 7, 7, 2, 6}, {8, 3}}},
    {"ply50", {{3, 2, 7, 2, 1, 0, 3, 2, 8, 0, 1, 1}, {11, 7}}},
};

enum class Engine { kLiteral, kCold, kWarm, kColdOneThread, kGameFirst };

const char* NameOf(Engine engine) {
  switch (engine) {
    case Engine::kLiteral:
      return "literal";
    case Engine::kCold:
      return "cold";
    case Engine::kWarm:
      return "warm";
    case Engine::kColdOneThread:
      return "cold1";
    case Engine::kGameFirst:
      return "first";
  }
  return "";
}

constexpr Engine kFastEngines[] = {Engine::kCold, Engine::kWarm, Engine::kColdOneThread};

void RunSearch(benchmark::State& state, Engine engine, const Position& position, int side,
               int depth) {
  static FastSearch warm(0);
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    SearchResult result;
    if (engine == Engine::kLiteral) {
      LiteralSearch literal;
      result = literal.FindBestMove(position, side, depth);
    } else if (engine == Engine::kWarm) {
      state.PauseTiming();
      warm.ClearMemory();
      state.ResumeTiming();
      result = warm.FindBestMove(position, side, depth);
    } else if (engine == Engine::kGameFirst) {
      // The game's first search: its search object made and prepared with the game.
      state.PauseTiming();
      auto game = std::make_unique<FastSearch>(0);
      game->Prepare(kMaxDepth);
      state.ResumeTiming();
      result = game->FindBestMove(position, side, depth);
      state.PauseTiming();
      game.reset();
      state.ResumeTiming();
    } else {
      FastSearch cold(engine == Engine::kCold ? 0 : 1);
      result = cold.FindBestMove(position, side, depth);
    }
    benchmark::DoNotOptimize(result);
    nodes += result.nodes;
  }
  state.counters["nodes"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

std::string CaseName(Engine engine, int depth, const char* position, int side) {
  char name[96];
  std::snprintf(name, sizeof name, "%s/d%d/%s/side%d", NameOf(engine), depth, position, side);
  return name;
}

void Register(Engine engine, int depth, const SuitePosition& suite, int side) {
  benchmark::RegisterBenchmark(CaseName(engine, depth, suite.name, side).c_str(), RunSearch, engine,
                               suite.position, side, depth)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(engine == Engine::kLiteral || depth >= 18 ? 0.01 : 0.2);
}

void RegisterAll() {
  for (int depth : {12, 14, 16})
    for (const SuitePosition& suite : kSuite)
      for (int side : {1, 0}) {
        Register(Engine::kLiteral, depth, suite, side);
        for (Engine engine : kFastEngines) Register(engine, depth, suite, side);
      }
  for (int depth : {18, 20})
    for (const SuitePosition& suite : kSuite)
      for (int side : {1, 0})
        for (Engine engine : kFastEngines) Register(engine, depth, suite, side);
  // The game's first search beside its later ones.
  for (int depth : {12, 16})
    for (const SuitePosition& suite : {kSuite[0], kSuite[3]})
      for (Engine engine : {Engine::kGameFirst, Engine::kWarm}) Register(engine, depth, suite, 1);
  // The reference at 18 takes minutes: the opening only, the Computer to move.
  Register(Engine::kLiteral, 18, kSuite[0], 1);
}

// Keeps every run's time (ms) by name, for the table of ratios.
class RatioCollector : public benchmark::ConsoleReporter {
 public:
  RatioCollector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  std::map<std::string, double> times;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred) times[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

// "12.3" for a time in ms, "-" when it did not run.
std::string Millis(const std::map<std::string, double>& times, const std::string& name) {
  const auto found = times.find(name);
  if (found == times.end()) return "-";
  char text[32];
  std::snprintf(text, sizeof text, found->second < 10 ? "%.1f" : "%.0f", found->second);
  return text;
}

// How many times faster `faster` ran than `slower`, "-" when either did not run.
std::string Ratio(const std::map<std::string, double>& times, const std::string& slower,
                  const std::string& faster) {
  const auto a = times.find(slower);
  const auto b = times.find(faster);
  if (a == times.end() || b == times.end() || b->second <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.0fx", a->second / b->second);
  return text;
}

// One row a suite position and side: the reference's time over the fast search's at
// 12, 14 and 16 (cold, then at 16 warm and cold on one thread), and the fast search's
// own times at 18 and 20, cold and warm.
void PrintRatios(const std::map<std::string, double>& times) {
  std::printf(
      "\n| position | side | 12 | 14 | 16 | 16, warm | 16, 1 thread |"
      " 18 ms | 18 ms, warm | 20 ms | 20 ms, warm |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (const SuitePosition& suite : kSuite)
    for (int side : {1, 0}) {
      std::string row = "| ";
      row.append(suite.name).append(" | ").append(std::to_string(side)).append(" |");
      const auto ratio = [&](Engine engine, int depth) {
        row.append(" ")
            .append(Ratio(times, CaseName(Engine::kLiteral, depth, suite.name, side),
                          CaseName(engine, depth, suite.name, side)))
            .append(" |");
      };
      for (int depth : {12, 14, 16}) ratio(Engine::kCold, depth);
      ratio(Engine::kWarm, 16);
      ratio(Engine::kColdOneThread, 16);
      for (int depth : {18, 20})
        for (Engine engine : {Engine::kCold, Engine::kWarm})
          row.append(" ")
              .append(Millis(times, CaseName(engine, depth, suite.name, side)))
              .append(" |");
      std::printf("%s\n", row.c_str());
    }
  const std::string literal18 = CaseName(Engine::kLiteral, 18, kSuite[0].name, 1);
  std::printf("\nDepth 18 from the opening, side 1: reference %s ms",
              Millis(times, literal18).c_str());
  for (Engine engine : kFastEngines) {
    const std::string fast = CaseName(engine, 18, kSuite[0].name, 1);
    std::printf(", %s %s ms (%s)", NameOf(engine), Millis(times, fast).c_str(),
                Ratio(times, literal18, fast).c_str());
  }
  std::printf("\n");
  std::printf("\nThe game's first search beside a later one of the same size, side 1:");
  for (int depth : {12, 16})
    for (const SuitePosition& suite : {kSuite[0], kSuite[3]})
      std::printf(" %s at %d: %s ms, %s ms;", suite.name, depth,
                  Millis(times, CaseName(Engine::kGameFirst, depth, suite.name, 1)).c_str(),
                  Millis(times, CaseName(Engine::kWarm, depth, suite.name, 1)).c_str());
  std::printf("\n");
}

}  // namespace
}  // namespace tirsu

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tirsu::RegisterAll();
  tirsu::RatioCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  tirsu::PrintRatios(collector.times);
  benchmark::Shutdown();
  return 0;
}
