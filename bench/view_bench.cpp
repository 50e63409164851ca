// The cost of drawing the board: a full paint at the smallest and at a large client
// size, a repaint of a small corner (which still composes the whole board so that the
// label caches stay true), and one playback step; the full paint and the step also on
// a screen of 2 x 2 pixels to the logical one.
//
// Zoomed: the full paint and the steps at 200 % (in blocks) and with the board fitted
// between the bars of a client area of 3840 x 2160 (smoothly, at about 585 %), and the
// cost of a change of zoom, which makes the pictures, caches and surface anew. After
// the run every zoomed case is printed as a ratio against the full paint at 100 %.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/position.h"
#include "view/board_view.h"
#include "view/board_zoom.h"

namespace {

using tirsu::BoardPlacement;
using tirsu::CBoardView;

// A middle game with one pit of twelve and two-digit counts to draw.
tirsu::Position BenchPosition() {
  tirsu::Position position;
  position.pits = {3, 7, 0, 12, 1, 5, 4, 2, 9, 0, 1, 4};
  return position;
}

void FullPaint(benchmark::State& state) {
  const tirsu::Position position = BenchPosition();
  CBoardView view;
  view.Resize(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), position,
              static_cast<qreal>(state.range(2)));
  for (auto _ : state) {
    view.OnPaint(position);
    benchmark::DoNotOptimize(view.Surface().constBits());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(FullPaint)
    ->ArgNames({"w", "h", "ratio"})
    ->Args({680, 510, 1})
    ->Args({1920, 1080, 1})
    ->Args({680, 510, 2})
    ->Args({1920, 1080, 2})
    ->Unit(benchmark::kMicrosecond);

void CornerRepaint(benchmark::State& state) {
  const tirsu::Position position = BenchPosition();
  CBoardView view;
  view.Resize(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), position);
  for (auto _ : state) {
    view.OnPaint(position, QRect(2, 3, 16, 12));
    benchmark::DoNotOptimize(view.Surface().constBits());
  }
}
BENCHMARK(CornerRepaint)
    ->ArgNames({"w", "h"})
    ->Args({680, 510})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

// One sow tick: the old count erased from its cache, one seed, the cache saved, the
// new count written.
void SowStep(benchmark::State& state) {
  CBoardView view;
  view.Resize(QSize(680, 510), BenchPosition(), static_cast<qreal>(state.range(0)));
  for (auto _ : state) {
    view.DrawSeedSown(3, 12);
    benchmark::DoNotOptimize(view.Surface().constBits());
  }
}
BENCHMARK(SowStep)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// --- Zoomed ------------------------------------------------------------------------------

// The bars of the window as this machine's style draws them, which a fitted board
// leaves room for.
constexpr int kToolBarHeight = 28;
constexpr int kStatusBarHeight = 22;

// A zoom in percent, or 0: the board fitted between the bars.
BoardPlacement PlacementFor(const QSize& client, std::int64_t percent) {
  if (percent > 0) return {static_cast<double>(percent) / 100, {}};
  const QRect area(0, kToolBarHeight, client.width(),
                   client.height() - kToolBarHeight - kStatusBarHeight);
  return {tirsu::FitZoom(area.size()), area};
}

void ZoomedPaint(benchmark::State& state) {
  const tirsu::Position position = BenchPosition();
  const QSize client(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  CBoardView view;
  view.Resize(client, position, 1, PlacementFor(client, state.range(2)));
  for (auto _ : state) {
    view.OnPaint(position);
    benchmark::DoNotOptimize(view.Surface().constBits());
  }
  state.counters["zoom"] = view.Scale().Zoom();
}
BENCHMARK(ZoomedPaint)
    ->ArgNames({"w", "h", "percent"})
    ->Args({680, 510, 100})
    ->Args({1220, 850, 200})
    ->Args({3840, 2160, 0})
    ->Unit(benchmark::kMicrosecond);

// A sow tick as SowStep, and a capture tick: the pit emptied (at a smooth zoom the
// texture laid again under its cell, then the hollow) and the store's count rewritten.
void ZoomedSowStep(benchmark::State& state) {
  const QSize client(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  CBoardView view;
  view.Resize(client, BenchPosition(), 1, PlacementFor(client, state.range(2)));
  for (auto _ : state) {
    view.DrawSeedSown(3, 12);
    benchmark::DoNotOptimize(view.Surface().constBits());
  }
}
BENCHMARK(ZoomedSowStep)
    ->ArgNames({"w", "h", "percent"})
    ->Args({680, 510, 100})
    ->Args({1220, 850, 200})
    ->Args({3840, 2160, 0})
    ->Unit(benchmark::kMicrosecond);

void ZoomedCaptureStep(benchmark::State& state) {
  const QSize client(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  CBoardView view;
  view.Resize(client, BenchPosition(), 1, PlacementFor(client, state.range(2)));
  for (auto _ : state) {
    view.DrawPitCaptured(8, 0, 9, 9);
    benchmark::DoNotOptimize(view.Surface().constBits());
  }
}
BENCHMARK(ZoomedCaptureStep)
    ->ArgNames({"w", "h", "percent"})
    ->Args({680, 510, 100})
    ->Args({1220, 850, 200})
    ->Args({3840, 2160, 0})
    ->Unit(benchmark::kMicrosecond);

// A change of zoom on a client area of 3840 x 2160, between 150 % and 175 % (smooth):
// the pictures, the font, the caches and a full paint, once for the change.
void ZoomChange(benchmark::State& state) {
  const QSize client(3840, 2160);
  CBoardView view;
  bool larger = false;
  for (auto _ : state) {
    larger = !larger;
    view.Resize(client, BenchPosition(), 1, {larger ? 1.75 : 1.5, {}});
    benchmark::DoNotOptimize(view.Surface().constBits());
  }
}
BENCHMARK(ZoomChange)->Unit(benchmark::kMillisecond);

// The console's report, and then every case as a ratio against the full paint at 100 %
// of the same run: its time, or with --benchmark_repetitions the median of its times.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      const std::string name = run.run_name.str();
      if (m_seconds.count(name) == 0) m_order.push_back(name);
      if (!median && m_medians.count(name) != 0) continue;
      if (median) m_medians[name] = true;
      m_seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto base = m_seconds.find(kBase);
    if (base == m_seconds.end()) return;
    std::printf("\nAgainst %s (%.3f ms):\n", kBase, base->second * 1e3);
    for (const std::string& name : m_order) {
      std::printf("  %-52s %9.3f ms  %8.2f x\n", name.c_str(), m_seconds[name] * 1e3,
                  m_seconds[name] / base->second);
    }
  }

 private:
  static constexpr const char* kBase = "ZoomedPaint/w:680/h:510/percent:100";
  std::vector<std::string> m_order;
  std::map<std::string, double> m_seconds;
  std::map<std::string, bool> m_medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
