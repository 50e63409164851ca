// The cost of drawing the board: a full paint at the smallest and at a large client
// size, a repaint of a small corner (which still composes the whole board so that the
// label caches stay true), and one playback step; the full paint and the step also on
// a screen of 2 x 2 pixels to the logical one.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QRect>
#include <QSize>

#include <cstdint>

#include "engine/position.h"
#include "view/board_view.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
