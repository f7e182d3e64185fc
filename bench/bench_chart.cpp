// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The chart of a 13-item solve (8,192 points): the chart window's first paint against a bare
// widget that paints the same points with QPainter::drawPoints, in alternating rounds, and the
// time from «График» to the chart's first paint with the window made on first use.

#include "SolverTable.h"
#include "core/Document.h"
#include "windows/Unit2.h"
#include "WindowBench.h"
#include "platform/widgets/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The same points in the same places, each drawn as the chart draws it: antialiased, 5 pixels
// round; nothing else.
class TBarePoints : public QWidget {
public:
  QPolygonF Points;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 82, 204), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawPoints(Points);
  }
};

// Times the first paint event of each widget it is told about, the handler alone, and notes
// when it ended.
class TPaintClock : public QObject {
public:
  QWidget* Watched = nullptr;
  double PaintUs = -1;
  qint64 EndedNs = -1;
  QElapsedTimer Clock;
  bool eventFilter(QObject* object, QEvent* e) override {
    if (e->type() != QEvent::Paint || PaintUs >= 0)
      return false;
    if (object != Watched && !(Watched == nullptr && qobject_cast<TChart*>(object)))
      return false;
    QElapsedTimer t;
    t.start();
    static_cast<QObject*>(object)->event(e);  // the widget's own paint handler
    PaintUs = double(t.nsecsElapsed()) / 1e3;
    EndedNs = Clock.nsecsElapsed();
    return true;
  }
};

void SolveThirteen() {
  std::mt19937 random(1302);
  std::uniform_int_distribution<int> length(1, 40), priority(1, 60);
  std::vector<int> lengths, priorities;
  int total = 0;
  for (int i = 0; i < 13; ++i) {
    lengths.push_back(length(random));
    priorities.push_back(priority(random));
    total += lengths.back();
  }
  const Solver::TTable table = MakeTable(lengths, priorities, total / 2);
  const Solver::TWorkspaceSet set = Solver::WorkspaceSet(13);
  Solver::TEvaluation last;
  Document::Session.TakeRanking(set, Solver::SolveRun(table, set, last), table);
  Form2->ShowRanking();
  Form2->Show();
}

// Shows the widget's window and waits for the widget's first paint.
double FirstPaint(QWidget* w, TPaintClock& clock) {
  clock.Watched = w;
  clock.PaintUs = -1;
  w->window()->show();
  QElapsedTimer waited;
  waited.start();
  while (clock.PaintUs < 0 && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return clock.PaintUs;
}

double chartUs = 0, bareUs = 0, commandUs = 0;

void BM_ChartFirstPaintAgainstBare(benchmark::State& state) {
  SolveThirteen();
  TPaintClock clock;
  qApp->installEventFilter(&clock);
  std::vector<double> chart, bare, ratio;
  for (auto _ : state) {
    auto* window = new TChartWindow(Form2);
    window->Chart1->SetData(&Form2->ChartData());
    chart.push_back(FirstPaint(window->Chart1, clock));
    if (chart.back() < 0)
      state.SkipWithError("the chart was not painted");
    const QSize size = window->Chart1->size();
    auto* plain = new TBarePoints;
    for (size_t n = 0; n < Form2->ChartData().Points.size(); ++n)
      plain->Points << window->Chart1->PointPosition(int(n));
    delete window;
    plain->setFixedSize(size);
    bare.push_back(FirstPaint(plain, clock));
    delete plain;
    ratio.push_back(chart.back() / bare.back());
  }
  qApp->removeEventFilter(&clock);
  chartUs = Median(chart);
  bareUs = Median(bare);
  state.counters["chart_us"] = chartUs;
  state.counters["bare_us"] = bareUs;
  state.counters["ratio"] = Median(ratio);
}
BENCHMARK(BM_ChartFirstPaintAgainstBare)->Iterations(40)->Unit(benchmark::kMillisecond);

// «График» with no chart window yet: the window made, filled and shown, to the end of the
// chart's first paint.
void BM_CommandToFirstPaint(benchmark::State& state) {
  SolveThirteen();
  TPaintClock clock;
  qApp->installEventFilter(&clock);
  std::vector<double> times;
  for (auto _ : state) {
    delete Form2->ChartWindow;
    Form2->ChartWindow = nullptr;
    clock.Watched = nullptr;
    clock.PaintUs = -1;
    clock.Clock.start();
    Form2->N9->trigger();
    QElapsedTimer waited;
    waited.start();
    while (clock.PaintUs < 0 && waited.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (clock.PaintUs < 0)
      state.SkipWithError("the chart was not painted");
    times.push_back(double(clock.EndedNs) / 1e3);
  }
  qApp->removeEventFilter(&clock);
  commandUs = Median(times);
  state.counters["command_to_paint_us"] = commandUs;
}
BENCHMARK(BM_CommandToFirstPaint)->Iterations(40)->Unit(benchmark::kMillisecond);

void PrintRatio() {
  std::printf("\nChart of 8,192 points, first paint: %.0f us; bare QWidget drawPoints: %.0f us; ratio %.2f\n", chartUs,
              bareUs, bareUs > 0 ? chartUs / bareUs : 0.0);
  std::printf("«График» to the chart's first paint: %.0f us\n", commandUs);
}

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, PrintRatio); }
