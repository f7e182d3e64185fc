// The solve run for 4 to 13 items, its worst case against the literal exchange passes, and
// the whole Solve click on the real windows (offscreen).
//
//   build/bench/bench_solve --benchmark_counters_tabular=true

#include "Reference.h"
#include "Startup.h"
#include "Table.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <benchmark/benchmark.h>
#include <random>

namespace {


// A typical problem: random items, the volume half the total length.
void TypicalTable(int n) {
  std::mt19937 rng(static_cast<unsigned>(n));
  std::vector<int> lengths(static_cast<size_t>(n)), priorities(static_cast<size_t>(n));
  int total = 0;
  for (int i = 0; i < n; ++i) {
    lengths[size_t(i)] = std::uniform_int_distribution<int>(1, 50)(rng);
    priorities[size_t(i)] = std::uniform_int_distribution<int>(0, 20)(rng);
    total += lengths[size_t(i)];
  }
  SetTable(lengths, priorities, total / 2);
}

// The worst case: every selection fits and the priority of a selection is its vector
// number, so enumeration order is the exact reverse of the ranking.
void WorstTable(int n) {
  std::vector<int> lengths(static_cast<size_t>(n), 1), priorities(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    priorities[size_t(i)] = 1 << (n - 1 - i);
  SetTable(lengths, priorities, n);
}

void BM_SolveRun(benchmark::State& state) {
  const int n = int(state.range(0));
  TypicalTable(n);
  int count = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(count = SolveRun(WorkspaceSet(n)));
  state.counters["feasible"] = count - 1;
}
BENCHMARK(BM_SolveRun)->DenseRange(4, 13)->Unit(benchmark::kMicrosecond);

void BM_SolveRunWorst13(benchmark::State& state) {
  WorstTable(13);
  int count = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(count = SolveRun(WorkspaceSet(13)));
  state.counters["feasible"] = count - 1;
}
BENCHMARK(BM_SolveRunWorst13)->Unit(benchmark::kMicrosecond);

// The baseline: the same evaluation, then the two exchange passes as written.
void BM_LiteralPassesWorst13(benchmark::State& state) {
  WorstTable(13);
  std::vector<int> lengths(13, 1), priorities(13);
  for (int i = 0; i < 13; ++i)
    priorities[size_t(i)] = 1 << (12 - i);
  for (auto _ : state) {
    std::vector<RefRecord> stored;
    stored.reserve(8193);
    for (int i = 0; i < VectorCount; ++i) {
      const QString v = NumberToVector(i, QStringLiteral("01"));
      EvaluateVector(v);
      if (RestLength >= 0)
        stored.push_back({v, RestLength, VectorPriority});
    }
    stored.push_back(stored.front());
    RefExchangePasses(stored);
    benchmark::DoNotOptimize(stored.data());
  }
}
BENCHMARK(BM_LiteralPassesWorst13)->Unit(benchmark::kMillisecond);

// From the click on "Решение" to the results window shown, for 13 items in the worst case.
void BM_SolveClick13(benchmark::State& state) {
  double work = 0, animation = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Form2->Hide();
    Form1->Hide();
    ItemCount = 13;
    Form1->Show();  // lays the table out for 13 items
    WorstTable(13);
    Form1->Button5->setEnabled(true);
    QElapsedTimer clock;
    qint64 animationStart = -1;
    auto c = QObject::connect(Form1->ProgressBar1, &QProgressBar::valueChanged, [&] {
      if (animationStart < 0)
        animationStart = clock.nsecsElapsed();
    });
    Form1->ProgressBar1->SetPosition(0);
    state.ResumeTiming();
    clock.start();
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    const qint64 end = clock.nsecsElapsed();
    state.PauseTiming();
    QObject::disconnect(c);
    if (!Form2->isVisible())
      state.SkipWithError("results window not shown");
    work += double(animationStart) / 1e6;
    animation += double(end - animationStart) / 1e6;
    state.ResumeTiming();
  }
  state.counters["work_ms"] = benchmark::Counter(work, benchmark::Counter::kAvgIterations);
  state.counters["animation_ms"] = benchmark::Counter(animation, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SolveClick13)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  StartUp();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Platform::DestroyForms();
  return 0;
}
