// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Copying the results grid of 13 items, all 8,192 selections feasible, to the clipboard: the
// text alone, the HTML table made from it, and the whole Copy command (the text, the HTML and
// handing both to the clipboard), with every row selected by Ctrl+A and with none selected.
// Offscreen:
//
//   taskset -c 3 build/bench/bench_clipboard

#include "WindowBench.h"
#include "windows/Unit2.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <benchmark/benchmark.h>

namespace {

// The grid as a solve of 13 items that all fit leaves it: 8,192 rows below the header.
void FillGrid() {
  Platform::TStringGrid* grid = Form2->StringGrid1;
  for (int r = 1; r <= 8192; ++r) {
    grid->SetCell(0, r, QString::number(8192 - r, 2).rightJustified(13, u'0'));
    grid->SetCell(1, r, QString::number(r % 50));
    grid->SetCell(2, r, QString::number(8192 - r));
    grid->SetCell(3, r, QString::number(r));
  }
  grid->SetRowCount(8193);
}

void BM_CopyText(benchmark::State& state) {
  FillGrid();
  if (state.range(0))
    Form2->StringGrid1->selectAll();
  else
    Form2->StringGrid1->clearSelection();
  for (auto _ : state)
    benchmark::DoNotOptimize(Form2->StringGrid1->SelectedRowsText());
  state.counters["bytes"] = double(Form2->StringGrid1->SelectedRowsText().toUtf8().size());
}
BENCHMARK(BM_CopyText)->Arg(0)->Arg(1)->ArgName("selected_all")->Unit(benchmark::kMillisecond);

void BM_CopyHtml(benchmark::State& state) {
  FillGrid();
  Form2->StringGrid1->selectAll();
  const QString text = Form2->StringGrid1->SelectedRowsText();
  for (auto _ : state)
    benchmark::DoNotOptimize(Platform::TableHtml(text, {0}));
  state.counters["bytes"] = double(Platform::TableHtml(text, {0}).toUtf8().size());
}
BENCHMARK(BM_CopyHtml)->Unit(benchmark::kMillisecond);

void BM_CopyCommand(benchmark::State& state) {
  FillGrid();
  Form2->StringGrid1->selectAll();
  for (auto _ : state) {
    Form2->N8->trigger();
    benchmark::DoNotOptimize(QGuiApplication::clipboard()->text().size());
  }
}
BENCHMARK(BM_CopyCommand)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
