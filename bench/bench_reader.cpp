// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The table reader on the inputs a user can throw at it: one pasted line that holds a number of
// 1 MB and of 10 MB (refused, with a message of a few dozen characters), and 10 MB of ordinary
// rows, each against a reference that only walks the same text once (counting its digits). The
// two run in alternating blocks inside one benchmark; the ratio of their medians shows that the
// reader's time grows with its input as a single pass does.
//
//   taskset -c 3 build/bench/bench_reader

#include "core/ItemText.h"

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

QString LongLine(qsizetype digits) { return QString(digits, u'7') + QStringLiteral("x\t1\n"); }
QString ManyRows(qsizetype bytes) {
  QString row = QStringLiteral("1234\t5678\n");
  return row.repeated(bytes / row.size());
}

// One pass over the text, as little as any reader must do.
qsizetype Reference(const QString& text) {
  qsizetype digits = 0;
  for (QChar c : text)
    digits += c >= u'0' && c <= u'9';
  return digits;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Ratio {
  std::string name;
  double reader_ms, reference_ms;
};
std::vector<Ratio> ratios;

void Alternate(benchmark::State& state, const char* name, const QString& text) {
  std::vector<double> reader, reference;
  bool readerFirst = true;
  QElapsedTimer t;
  for (auto _ : state) {
    const auto read = [&] {
      t.start();
      ItemText::TTableText table;
      ItemText::TFault fault;
      benchmark::DoNotOptimize(ItemText::ReadTable(text, table, fault));
      if (fault.Kind != ItemText::TFault::None && ItemText::FaultText(fault).size() > 200)
        state.SkipWithError("a message longer than a few dozen characters");
      reader.push_back(double(t.nsecsElapsed()) / 1e6);
    };
    const auto scan = [&] {
      t.start();
      benchmark::DoNotOptimize(Reference(text));
      reference.push_back(double(t.nsecsElapsed()) / 1e6);
    };
    if (readerFirst) {
      read();
      scan();
    } else {
      scan();
      read();
    }
    readerFirst = !readerFirst;
  }
  state.counters["reader_ms"] = Median(reader);
  state.counters["reference_ms"] = Median(reference);
  ratios.push_back({name, Median(reader), Median(reference)});
}

void BM_LongLine(benchmark::State& state) {
  const QString text = LongLine(state.range(0) * 1024 * 1024);
  Alternate(state, state.range(0) == 1 ? "one line of a 1 MB number" : "one line of a 10 MB number", text);
}
BENCHMARK(BM_LongLine)->Arg(1)->Arg(10)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_ManyRows(benchmark::State& state) { Alternate(state, "10 MB of rows", ManyRows(10 * 1024 * 1024)); }
BENCHMARK(BM_ManyRows)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nThe reader beside one pass over the same text (medians of alternating blocks):\n");
  for (const Ratio& r : ratios)
    std::printf("  %-30s reader %8.2f ms  one pass %7.2f ms  ratio %5.1f\n", r.name.c_str(), r.reader_ms,
                r.reference_ms, r.reader_ms / r.reference_ms);
  return 0;
}
