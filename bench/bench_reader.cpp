// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The table reader on the inputs a user can throw at it, each beside one pass over the same
// input (a loop that counts its digits), the two run in alternating rounds inside one
// benchmark:
// - a problem file, read as the program opens it (the bytes read from the file, then read
//   as a problem) beside the same read and one pass over the bytes: a 13-row problem, a line
//   of a 10 MB number (refused with a message of a few dozen characters), 10 MB of valid rows
//   (refused at the fourteenth);
// - text pasted into an empty table of 13 items (the text in memory) beside one pass over it:
//   a 13-row problem, a 10 MB number, 50 MB of valid rows.
// Each prints the medians, the spread of the rounds (the lowest and the highest quarter's
// bounds) and the ratio of the medians; and the most memory the reader held at once beyond its
// input, against the input's size.
//
//   taskset -c 3 build/bench/bench_reader

#include "core/ProblemText.h"
#include "platform/files/Files.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// The heap in use, counted by passing every allocation on to the C library's own: the most in
// use at once while the reader runs is the memory it needs beyond its input.
#include <malloc.h>
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}
namespace {
std::atomic<long long> heapInUse{0}, heapPeak{0};
std::atomic<bool> heapCounting{false};  // on only in the round that measures, so that the timed ones pay nothing
void Counted(void* p) {
  if (!p || !heapCounting.load(std::memory_order_relaxed))
    return;
  const long long now = heapInUse.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed) +
                        static_cast<long long>(malloc_usable_size(p));
  long long peak = heapPeak.load(std::memory_order_relaxed);
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}
void Uncounted(void* p) {
  if (p && heapCounting.load(std::memory_order_relaxed))
    heapInUse.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
}
}  // namespace
extern "C" {
void* malloc(size_t n) noexcept {
  void* p = __libc_malloc(n);
  Counted(p);
  return p;
}
void* calloc(size_t n, size_t size) noexcept {
  void* p = __libc_calloc(n, size);
  Counted(p);
  return p;
}
void* realloc(void* old, size_t n) noexcept {
  Uncounted(old);
  void* p = __libc_realloc(old, n);
  if (p)
    Counted(p);
  else if (old && n)
    Counted(old);  // not moved, still held
  return p;
}
void free(void* p) noexcept {
  Uncounted(p);
  __libc_free(p);
}
void* memalign(size_t alignment, size_t n) noexcept {
  void* p = __libc_memalign(alignment, n);
  Counted(p);
  return p;
}
void* aligned_alloc(size_t alignment, size_t n) noexcept { return memalign(alignment, n); }
int posix_memalign(void** out, size_t alignment, size_t n) noexcept {
  *out = memalign(alignment, n);
  return *out ? 0 : 12;  // ENOMEM
}
}
constexpr bool HeapCounted = true;
#else
namespace {
std::atomic<long long> heapInUse{0}, heapPeak{0};
std::atomic<bool> heapCounting{false};
}  // namespace
constexpr bool HeapCounted = false;
#endif

namespace {

// The most heap held at once beyond what was held before, between StartHeap and StopHeap.
long long heapBefore = 0, heapMost = 0;
void StartHeap() {
  heapBefore = heapInUse.load();
  heapPeak.store(heapBefore);
}
void StopHeap() { heapMost = std::max(heapMost, heapPeak.load() - heapBefore); }

QString ProblemOf13() {
  QString text = QStringLiteral("# Selvarin 3.3.4: задача о рюкзаке\r\n# 13 предметов\r\nпредметов 13\r\n");
  for (int i = 1; i <= 13; ++i)
    text += QStringLiteral("%1\t%2\r\n").arg(i * 7).arg(i * 11 % 17);
  return text + QStringLiteral("объем 90\r\n");
}
QString LongNumber(qsizetype digits) { return QString(digits, u'7') + QStringLiteral("x\t1\n"); }
QString ManyRows(qsizetype bytes) {
  const QString row = QStringLiteral("1234\t5678\n");
  return row.repeated(bytes / row.size());
}

// One pass over the input, as little as any reader must do.
template <class C> qsizetype Digits(const C& text) {
  qsizetype digits = 0;
  for (auto c : text)
    digits += c >= '0' && c <= '9';
  return digits;
}

struct TStats {
  double median, low, high;  // the median and the quartiles of the rounds, in ms
};
TStats StatsOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v[v.size() / 4], v[v.size() * 3 / 4]};
}

struct TResult {
  std::string name;
  TStats reader, reference;
  double ratioLow, ratioHigh;  // the quartiles of the rounds' own ratios
  long long inputBytes, peakBytes;
};
std::vector<TResult> results;

// The reader and the reference in alternating rounds (each first every other round), each
// round timed on its own; before them an untimed round of the reader that counts the heap, its
// peak as StartHeap and StopHeap saw it.
template <class R, class S>
void Alternate(benchmark::State& state, const char* name, long long inputBytes, R read, S scan) {
  std::vector<double> reader, reference, ratios;
  bool readerFirst = true;
  heapMost = 0;
  heapCounting = true;
  read();
  heapCounting = false;
  QElapsedTimer t;
  for (auto _ : state) {
    double r = 0, s = 0;
    const auto timeRead = [&] {
      t.start();
      read();
      r = double(t.nsecsElapsed()) / 1e6;
    };
    const auto timeScan = [&] {
      t.start();
      scan();
      s = double(t.nsecsElapsed()) / 1e6;
    };
    if (readerFirst) {
      timeRead();
      timeScan();
    } else {
      timeScan();
      timeRead();
    }
    readerFirst = !readerFirst;
    reader.push_back(r);
    reference.push_back(s);
    ratios.push_back(r / s);
  }
  const TStats ratio = StatsOf(ratios);
  TResult result{name, StatsOf(reader), StatsOf(reference), ratio.low, ratio.high, inputBytes, heapMost};
  state.counters["reader_ms"] = result.reader.median;
  state.counters["reference_ms"] = result.reference.median;
  state.counters["ratio"] = result.reader.median / result.reference.median;
  results.push_back(result);
}

// A problem file opened: its bytes read, then read as a problem; the reference reads the same
// bytes the same way and passes over them once. A message too long for its box is an error.
void File(benchmark::State& state, const char* name, const QString& text) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("problem.txt"));
  const QByteArray bytes = text.toUtf8();
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
      state.SkipWithError("the file could not be written");
  }
  const auto read = [&] {
    const QByteArray in = Platform::ReadWholeFile(path, ProblemText::MaxProblemSize);
    StartHeap();
    {
      ProblemText::TProblem problem;
      ProblemText::TFault fault;
      benchmark::DoNotOptimize(ProblemText::ReadProblem(in, problem, fault));
      StopHeap();
      if (fault.Kind != ProblemText::TFault::None && ProblemText::FaultText(fault).size() > 200)
        state.SkipWithError("a message longer than a few dozen characters");
    }
  };
  const auto scan = [&] {
    benchmark::DoNotOptimize(Digits(Platform::ReadWholeFile(path, ProblemText::MaxProblemSize)));
  };
  Alternate(state, name, bytes.size(), read, scan);
}

// Text pasted into an empty table of 13 items.
void Paste(benchmark::State& state, const char* name, const QString& text) {
  const QStringList zeros(13, QStringLiteral("0"));
  const auto read = [&] {
    StartHeap();
    const ProblemText::TPastePlan plan = ProblemText::PlanPaste(text, zeros, zeros, 1, 13);
    StopHeap();
    benchmark::DoNotOptimize(plan.Count);
    if (plan.Fault.Kind != ProblemText::TFault::None && ProblemText::FaultText(plan.Fault).size() > 200)
      state.SkipWithError("a message longer than a few dozen characters");
  };
  const auto scan = [&] { benchmark::DoNotOptimize(Digits(text)); };
  Alternate(state, name, text.size() * qsizetype(sizeof(QChar)), read, scan);
}

constexpr qsizetype MB = 1024 * 1024;

void BM_File13Rows(benchmark::State& state) { File(state, "file: a 13-row problem", ProblemOf13()); }
BENCHMARK(BM_File13Rows)->Iterations(2001)->Unit(benchmark::kMicrosecond);
void BM_FileLongNumber(benchmark::State& state) { File(state, "file: a 10 MB number", LongNumber(10 * MB)); }
BENCHMARK(BM_FileLongNumber)->Iterations(21)->Unit(benchmark::kMillisecond);
void BM_FileManyRows(benchmark::State& state) { File(state, "file: 10 MB of rows", ManyRows(10 * MB)); }
BENCHMARK(BM_FileManyRows)->Iterations(21)->Unit(benchmark::kMillisecond);
void BM_Paste13Rows(benchmark::State& state) { Paste(state, "paste: a 13-row problem", ProblemOf13()); }
BENCHMARK(BM_Paste13Rows)->Iterations(2001)->Unit(benchmark::kMicrosecond);
void BM_PasteLongNumber(benchmark::State& state) { Paste(state, "paste: a 10 MB number", LongNumber(10 * MB)); }
BENCHMARK(BM_PasteLongNumber)->Iterations(21)->Unit(benchmark::kMillisecond);
void BM_PasteManyRows(benchmark::State& state) { Paste(state, "paste: 50 MB of rows", ManyRows(25 * MB)); }
BENCHMARK(BM_PasteManyRows)->Iterations(21)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nThe reader beside one pass over the same input (alternating rounds; medians, quartiles):\n");
  for (const TResult& r : results) {
    std::printf("  %-24s reader %9.4f ms [%.4f-%.4f]  one pass %9.4f ms [%.4f-%.4f]  ratio %5.2f [%.2f-%.2f]\n",
                r.name.c_str(), r.reader.median, r.reader.low, r.reader.high, r.reference.median, r.reference.low,
                r.reference.high, r.reader.median / r.reference.median, r.ratioLow, r.ratioHigh);
    if (HeapCounted)
      std::printf("  %-24s memory beyond its input at most %.1f KB, %.3f times the input's %.1f KB\n", "",
                  double(r.peakBytes) / 1024, double(r.peakBytes) / double(r.inputBytes), double(r.inputBytes) / 1024);
  }
  return 0;
}
