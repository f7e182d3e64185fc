// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The solve run for 4 to 13 items, its worst case against the literal exchange passes, the
// whole Solve click on the real windows (offscreen), and both measured side by side against a
// limit reference: the fastest simple C++ code for the same work, written below.
//
//   taskset -c 3 build/bench/bench_solve --benchmark_counters_tabular=true
//
// The ratio benchmarks alternate the product and the reference inside one benchmark, so both
// see the same machine state; the summary at the end prints the ratios of their medians.

#include "Reference.h"
#include "WindowBench.h"
#include "Table.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "platform/files/Files.h"

#include <QApplication>
#include <QtAlgorithms>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <map>
#include <functional>
#include <random>

namespace {

// ---- The limit reference -----------------------------------------------------------------
// Plain integer tables in, the ranked list out: selection sums from two half tables of subset
// sums, a branch-free filter into one key per feasible selection (priority descending, then
// rest), a stable LSD radix sort over the key's bits, and the texts written in ranked order from
// a byte table. The vector number rides in the key's low bits where it fits; otherwise the key
// and the number travel together as one record. It assumes what the product checks: every cell
// converts and no running sum leaves 32 bits.
namespace limit {

constexpr int MaxItems = 13;
constexpr int NumberBits = 13;

struct Ranked {
  int count = 0;                  // the stored count: slots 1..count-1 are ranked
  std::vector<char> texts;        // (count-1) texts of n characters, in ranked order, then padding
  std::vector<int> rests, priorities;
};

// 16 bytes a row and one row more, so that every text can be copied as one 16-byte move.
struct TextTable {
  char text[(1 << MaxItems) + 1][16];
  TextTable() {
    for (int v = 0; v < (1 << MaxItems); ++v)
      for (int c = 0; c < MaxItems; ++c)
        text[v][c] = char('0' + ((v >> (MaxItems - 1 - c)) & 1));
  }
};
const TextTable& Texts() {
  static const TextTable table;
  return table;
}

int Bits(uint64_t v) {
  int b = 0;
  for (; v; v >>= 1)
    ++b;
  return b;
}

// Sums over every subset of `count` items starting at item `first`; subset bit j is item
// first+count-1-j, as a vector number's bit j is item n-1-j.
void HalfSums(const int* values, int first, int count, int64_t* sums) {
  for (int s = 0; s < (1 << count); ++s) {
    int64_t sum = 0;
    for (int j = 0; j < count; ++j)
      if (s >> j & 1)
        sum += values[first + count - 1 - j];
    sums[s] = sum;
  }
}

struct Wide {
  uint64_t key;
  uint32_t number;
};
uint64_t KeyOf(uint64_t k) { return k; }
uint64_t KeyOf(const Wide& w) { return w.key; }

uint64_t packedA[(1 << MaxItems) + 1], packedB[(1 << MaxItems) + 1];
Wide wideA[(1 << MaxItems) + 1], wideB[(1 << MaxItems) + 1];

// Stable LSD radix sort of `items` by key bits [low, low+bits): digits of at most 11 bits,
// every histogram counted in one sweep, a digit all items share skipped. Returns the sorted array.
template <class Item>
Item* LsdSort(Item* items, Item* other, int n, int low, int bits) {
  if (n < 2 || bits <= 0)
    return items;
  const int passes = (bits + 10) / 11, width = (bits + passes - 1) / passes;
  const uint32_t digitMask = (1u << width) - 1;
  static uint32_t histogram[6][1 << 11];
  for (int p = 0; p < passes; ++p)
    std::fill_n(histogram[p], size_t(digitMask) + 1, 0u);
  for (int i = 0; i < n; ++i)
    for (int p = 0; p < passes; ++p)
      histogram[p][(KeyOf(items[i]) >> (low + p * width)) & digitMask]++;
  for (int p = 0; p < passes; ++p) {
    uint32_t* h = histogram[p];
    const int shift = low + p * width;
    if (h[(KeyOf(items[0]) >> shift) & digitMask] == uint32_t(n))
      continue;
    for (uint32_t d = 0, total = 0; d <= digitMask; ++d) {
      const uint32_t here = h[d];
      h[d] = total;
      total += here;
    }
    for (int i = 0; i < n; ++i)
      other[h[(KeyOf(items[i]) >> shift) & digitMask]++] = items[i];
    std::swap(items, other);
  }
  return items;
}

void Solve(const int* lengths, const int* priorities, int n, int volume, Ranked& out) {
  const int low = (n + 1) / 2, high = n - low;
  int64_t lowL[1 << 7], lowP[1 << 7], highL[1 << 6], highP[1 << 6];
  HalfSums(lengths, high, low, lowL);  // the last `low` items carry the low bits
  HalfSums(priorities, high, low, lowP);
  HalfSums(lengths, 0, high, highL);
  HalfSums(priorities, 0, high, highP);
  int64_t maxP = 0, minP = 0, negL = 0;
  for (int i = 0; i < n; ++i) {
    maxP += std::max(priorities[i], 0);
    minP += std::min(priorities[i], 0);
    negL += std::min(lengths[i], 0);
  }
  const int restBits = Bits(uint64_t(volume - negL)), prioBits = Bits(uint64_t(maxP - minP));
  const bool packed = NumberBits + restBits + prioBits <= 64;
  const int low0 = packed ? NumberBits : 0;

  int c = 0;
  for (int h = 0; h < (1 << high); ++h)
    for (int l = 0; l < (1 << low); ++l) {
      const int64_t rest = volume - highL[h] - lowL[l];
      const uint64_t key = (uint64_t(maxP - highP[h] - lowP[l]) << restBits | uint64_t(rest)) << low0;
      const uint32_t number = uint32_t(h << low | l);
      if (packed)
        packedA[c] = key | number;
      else
        wideA[c] = {key, number};
      c += rest >= 0;
    }
  const int count = c;
  if (packed)
    packedA[count] = packedA[0];  // the all-zero selection once more, last of its ties
  else
    wideA[count] = wideA[0];
  const uint64_t* sortedPacked = packed ? LsdSort(packedA + 1, packedB + 1, count, low0, restBits + prioBits) : nullptr;
  const Wide* sortedWide = packed ? nullptr : LsdSort(wideA + 1, wideB + 1, count, 0, restBits + prioBits);

  out.count = count + 1;
  out.texts.resize(size_t(count) * size_t(n) + 16);  // room for the last 16-byte move
  out.rests.resize(size_t(count));
  out.priorities.resize(size_t(count));
  const TextTable& texts = Texts();
  const uint64_t restMask = (uint64_t(1) << restBits) - 1;
  char* text = out.texts.data();
  for (int k = 0; k < count; ++k) {
    const uint64_t key = packed ? sortedPacked[k] >> low0 : sortedWide[k].key;
    const uint32_t number = packed ? uint32_t(sortedPacked[k] & ((1u << NumberBits) - 1)) : sortedWide[k].number;
    std::memcpy(text + size_t(k) * size_t(n), texts.text[number] + MaxItems - n, 16);
    out.rests[size_t(k)] = int(key & restMask);
    out.priorities[size_t(k)] = int(maxP - int64_t(key >> restBits));
  }
}

}  // namespace limit

// ---- Tables --------------------------------------------------------------------------------

struct Problem {
  std::vector<int> lengths, priorities;
  int volume;
};

// A typical problem: random items, the volume half the total length.
Problem TypicalProblem(int n) {
  std::mt19937 rng(static_cast<unsigned>(n));
  Problem p{std::vector<int>(size_t(n)), std::vector<int>(size_t(n)), 0};
  int total = 0;
  for (int i = 0; i < n; ++i) {
    p.lengths[size_t(i)] = std::uniform_int_distribution<int>(1, 50)(rng);
    p.priorities[size_t(i)] = std::uniform_int_distribution<int>(0, 20)(rng);
    total += p.lengths[size_t(i)];
  }
  p.volume = total / 2;
  return p;
}

// The worst case: every selection fits and the priority of a selection is its vector
// number, so enumeration order is the exact reverse of the ranking.
Problem WorstProblem(int n) {
  Problem p{std::vector<int>(size_t(n), 1), std::vector<int>(size_t(n)), n};
  for (int i = 0; i < n; ++i)
    p.priorities[size_t(i)] = 1 << (n - 1 - i);
  return p;
}

// The table as the solver core reads it; Enter also puts it into the entry window's grid.
Solver::TTable table;
// Large values: 8- and 9-digit lengths and priorities, the volume half the total length; the
// keys need more than 64 bits once the vector number is packed in.
Problem LargeProblem(int n) {
  Problem p{std::vector<int>(size_t(n)), std::vector<int>(size_t(n)), 0};
  long long total = 0;
  for (int i = 0; i < n; ++i) {
    p.lengths[size_t(i)] = 100000000 - 7654321 * i;
    p.priorities[size_t(i)] = 3000000 + 7777777 * i;
    total += p.lengths[size_t(i)];
  }
  p.volume = int(total / 2);
  return p;
}

void Enter(const Problem& p) {
  table = MakeTable(p.lengths, p.priorities, p.volume);
  SetTable(p.lengths, p.priorities, p.volume);
}

int ProductSolve(int n) {
  Solver::TEvaluation last;
  return Solver::SolveRun(table, Solver::WorkspaceSet(n), last);
}

// The reference must give exactly the product's ranked list for the table in the grid.
bool SameRanking(const Problem& p, int count, const limit::Ranked& ref) {
  const TWorkspaceSet set = WorkspaceSet(ItemCount);
  if (count != ref.count)
    return false;
  const int n = ItemCount;
  for (int r = 1; r < count; ++r) {
    const sort& e = set.Results[r];
    const size_t k = size_t(r - 1);
    if (e.Vector != QString::fromLatin1(ref.texts.data() + k * size_t(n), n) || e.Rest != ref.rests[k] ||
        e.Priority != ref.priorities[k])
      return false;
  }
  (void)p;
  return true;
}

// ---- Side-by-side timing -------------------------------------------------------------------

double Median(std::vector<double> v) {
  if (v.empty())
    return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

struct Ratio {
  double product_us, limit_us, target;
};
std::map<std::string, Ratio> ratios;  // filled by the ratio benchmarks, printed at the end
struct Animation {
  double wall_ms, cpu_ms, from_press_us;
};
std::map<std::string, Animation> animations;

void Report(benchmark::State& state, const std::string& name, const std::vector<double>& product,
            const std::vector<double>& reference, double target) {
  const double p = Median(product), l = Median(reference);
  state.counters["product_us"] = p;
  state.counters["limit_us"] = l;
  state.counters["ratio"] = p / l;
  state.counters["target"] = target;
  ratios[name] = {p, l, target};
}

// Runs per timed block, so that one block takes about a millisecond at every item count.
int Block(int n) { return std::max(10, 40960 >> n); }

double TimeLimitBlock(const Problem& p, limit::Ranked& out) {
  const int runs = Block(int(p.lengths.size()));
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < runs; ++i) {
    limit::Solve(p.lengths.data(), p.priorities.data(), int(p.lengths.size()), p.volume, out);
    benchmark::DoNotOptimize(out.texts.data());
  }
  return double(t.nsecsElapsed()) / 1e3 / runs;
}

double TimeProductBlock(int n) {
  const int runs = Block(n);
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < runs; ++i) {
    int count = ProductSolve(n);
    benchmark::DoNotOptimize(count);
  }
  return double(t.nsecsElapsed()) / 1e3 / runs;
}

// Runs a then b, or b then a, turn about, so that neither of two things compared always runs
// second, on what the first left in the caches.
void InTurn(bool& aFirst, const std::function<void()>& a, const std::function<void()>& b) {
  if (aFirst) {
    a();
    b();
  } else {
    b();
    a();
  }
  aFirst = !aFirst;
}

// The solve run against the limit reference, alternating blocks of each.
void RatioSolveRun(benchmark::State& state, const Problem& p, const char* kind) {
  Enter(p);
  const int n = int(p.lengths.size());
  limit::Ranked ref;
  TimeLimitBlock(p, ref);
  if (!SameRanking(p, ProductSolve(n), ref)) {
    state.SkipWithError("the limit reference ranks differently");
    return;
  }
  std::vector<double> product, reference;
  bool productFirst = true;
  for (auto _ : state)
    InTurn(productFirst, [&] { product.push_back(TimeProductBlock(n)); },
           [&] { reference.push_back(TimeLimitBlock(p, ref)); });
  char name[64];
  std::snprintf(name, sizeof name, "solve run, %s, %2d items", kind, n);
  Report(state, name, product, reference, 1.0);
}
void BM_RatioSolveRunWorst(benchmark::State& state) { RatioSolveRun(state, WorstProblem(int(state.range(0))), "worst"); }
BENCHMARK(BM_RatioSolveRunWorst)->DenseRange(4, 13)->Iterations(200)->Unit(benchmark::kMillisecond);
void BM_RatioSolveRunTypical(benchmark::State& state) {
  RatioSolveRun(state, TypicalProblem(int(state.range(0))), "typical");
}
BENCHMARK(BM_RatioSolveRunTypical)->DenseRange(4, 13)->Iterations(200)->Unit(benchmark::kMillisecond);
void BM_RatioSolveRunLarge(benchmark::State& state) { RatioSolveRun(state, LargeProblem(int(state.range(0))), "large"); }
BENCHMARK(BM_RatioSolveRunLarge)->DenseRange(4, 13)->Iterations(200)->Unit(benchmark::kMillisecond);

double ProcessCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// From the click on "Решение" to the first step of the progress animation (the work), and the
// animation itself, with the processor time the animation's waiting takes.
struct ClickTimes {
  double work_us = 0, animation_ms = 0, animation_cpu_ms = 0;
  double press_us = 0;  // from the press, the button's own pressed picture included
};
// Marks the moment the results window is shown, which ends the animation.
class ShowWatch : public QObject {
public:
  std::function<void()> shown;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show && shown)
      shown();
    return false;
  }
};

ClickTimes Click13(const Problem& p) {
  Form2->Hide();
  Form1->Hide();
  ItemCount = 13;
  Form1->Show();  // lays the table out for 13 items
  Enter(p);
  Form1->Button5->setEnabled(true);
  Form1->ProgressBar1->SetPosition(0);
  QTest::qWait(20);  // the window drawn, as a user sees it before the click
  QElapsedTimer clock;
  qint64 animationStart = -1, animationEnd = -1;
  double cpuAtStart = 0, cpuAtEnd = 0;
  auto c = QObject::connect(Form1->ProgressBar1, &QProgressBar::valueChanged, [&] {
    if (animationStart < 0) {
      animationStart = clock.nsecsElapsed();
      cpuAtStart = ProcessCpuMs();
    }
  });
  ShowWatch watch;
  watch.shown = [&] {
    if (animationEnd < 0) {
      animationEnd = clock.nsecsElapsed();
      cpuAtEnd = ProcessCpuMs();
    }
  };
  Form2->installEventFilter(&watch);
  // The Solve handler starts when the button is released (released comes right before clicked).
  qint64 released = -1;
  auto r = QObject::connect(Form1->Button5, &QPushButton::released, [&] { released = clock.nsecsElapsed(); });
  clock.start();
  QTest::mouseClick(Form1->Button5, Qt::LeftButton);
  Form2->removeEventFilter(&watch);
  QObject::disconnect(c);
  QObject::disconnect(r);
  if (!Form2->isVisible() || animationStart < 0 || animationEnd < 0 || released < 0)
    return {-1, 0, 0, 0};
  return {double(animationStart - released) / 1e3, double(animationEnd - animationStart) / 1e6, cpuAtEnd - cpuAtStart,
          double(animationStart) / 1e3};
}

void RatioSolveClick(benchmark::State& state, const Problem& p, const std::string& name) {
  limit::Ranked ref;
  std::vector<double> work, reference, animation, cpu, press;
  for (auto _ : state) {
    const ClickTimes t = Click13(p);
    press.push_back(t.press_us);
    if (t.work_us < 0) {
      state.SkipWithError("results window not shown");
      return;
    }
    work.push_back(t.work_us);
    animation.push_back(t.animation_ms);
    cpu.push_back(t.animation_cpu_ms);
    reference.push_back(TimeLimitBlock(p, ref));
  }
  state.counters["animation_ms"] = Median(animation);
  state.counters["animation_cpu_ms"] = Median(cpu);
  state.counters["from_press_us"] = Median(press);
  animations[name] = {Median(animation), Median(cpu), Median(press)};
  Report(state, name, work, reference, 5);
}
void BM_RatioSolveClickWorst13(benchmark::State& state) {
  RatioSolveClick(state, WorstProblem(13), "Solve click work, 13 items, worst");
}
BENCHMARK(BM_RatioSolveClickWorst13)->Iterations(25)->Unit(benchmark::kMillisecond);
void BM_RatioSolveClickTypical13(benchmark::State& state) {
  RatioSolveClick(state, TypicalProblem(13), "Solve click work, 13 items, typical");
}
BENCHMARK(BM_RatioSolveClickTypical13)->Iterations(25)->Unit(benchmark::kMillisecond);

// The progress animation's twenty waits of one tick each: wall time and the processor time
// they take, side by side with twenty bare sleeps of the kernel to the same tick boundaries
// (the least that twenty waits can cost on this machine, with no event loop at all).
struct Waiting {
  double wall_ms, cpu_ms, bare_cpu_ms;
};
std::vector<Waiting> waits;
void BareSleepsToTwentyTicks() {
  constexpr long long tick = 15625000;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  long long at = (now.tv_sec * 1000000000LL + now.tv_nsec) / tick * tick;
  for (int i = 0; i < 20; ++i) {
    at += tick;
    const timespec until{time_t(at / 1000000000LL), long(at % 1000000000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
    }
  }
}
void BM_DelayTwentyTicks(benchmark::State& state) {
  std::vector<double> wall, cpu, bare;
  bool delayFirst = true;
  for (auto _ : state) {
    const auto delay = [&] {
      QElapsedTimer t;
      const double cpu0 = ProcessCpuMs();
      t.start();
      for (int i = 0; i < 20; ++i)
        Form1->Delay(1);
      wall.push_back(double(t.nsecsElapsed()) / 1e6);
      cpu.push_back(ProcessCpuMs() - cpu0);
    };
    const auto sleeps = [&] {
      const double cpu0 = ProcessCpuMs();
      BareSleepsToTwentyTicks();
      bare.push_back(ProcessCpuMs() - cpu0);
    };
    InTurn(delayFirst, delay, sleeps);
  }
  state.counters["wall_ms"] = Median(wall);
  state.counters["cpu_ms"] = Median(cpu);
  state.counters["bare_sleeps_cpu_ms"] = Median(bare);
  state.counters["cpu_share"] = Median(cpu) / Median(wall);
  waits.push_back({Median(wall), Median(cpu), Median(bare)});
}
BENCHMARK(BM_DelayTwentyTicks)->Iterations(10)->Unit(benchmark::kMillisecond);

// ---- Saving -----------------------------------------------------------------------------------
// The results file of 13 items, worst case (all 8192 rows): building its text from the results
// grid and writing it with the careful save, against writing the same bytes alone; and the
// building alone against a byte-table encoder of the bench's own.

// The reference encoder: the grid's texts to Windows-1251 through a table of its own (ASCII,
// the Russian letters, and a search of the few other characters of the code page).
void AppendCp1251(QByteArray& out, const QString& text) {
  static const char16_t others[] = {0x0401, 0x0451};
  static const char otherBytes[] = {'\xA8', '\xB8'};
  for (QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c < 0x80)
      out += char(c);
    else if (c >= 0x0410 && c <= 0x044F)
      out += char(0xC0 + (c - 0x0410));
    else
      for (size_t i = 0; i < std::size(others); ++i)
        if (others[i] == c)
          out += otherBytes[i];
  }
}

QByteArray ReferenceResultsText(const Platform::TStringGrid* grid) {
  static const QByteArray crlf("\r\n"), two("  ");
  QByteArray vector, rest, priority, heading;
  AppendCp1251(heading, QStringLiteral("Оптимальное решение:\r\n\r\n"));
  AppendCp1251(vector, QStringLiteral("Вектор - "));
  AppendCp1251(rest, QStringLiteral("Остаточная длина - "));
  AppendCp1251(priority, QStringLiteral("Приоритет - "));
  const int rows = grid->RowCount();
  QByteArray out;
  out.reserve(80 * rows + 200);
  out += heading;
  out += vector;
  AppendCp1251(out, grid->Cell(0, 1));
  out += crlf + rest;
  AppendCp1251(out, grid->Cell(1, 1));
  out += crlf + priority;
  AppendCp1251(out, grid->Cell(2, 1));
  out += crlf + crlf + QByteArray(40, '~') + crlf + crlf;
  for (int r = 1; r < rows; ++r) {
    out += vector;
    AppendCp1251(out, grid->Cell(0, r));
    out += two + rest;
    AppendCp1251(out, grid->Cell(1, r));
    out += two + priority;
    AppendCp1251(out, grid->Cell(2, r));
    out += crlf;
  }
  return out;
}

double Microseconds(const std::function<void()>& f) {
  QElapsedTimer t;
  t.start();
  f();
  return double(t.nsecsElapsed()) / 1e3;
}

void BM_RatioSaveWorst13(benchmark::State& state) {
  if (Click13(WorstProblem(13)).work_us < 0) {
    state.SkipWithError("results window not shown");
    return;
  }
  const QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("result.txt"));
  const QByteArray bytes = Form2->ResultsText();
  if (bytes != ReferenceResultsText(Form2->StringGrid1) || bytes.size() != 523690) {
    state.SkipWithError("the reference encoder writes other bytes");
    return;
  }
  std::vector<double> save, write, build, reference;
  bool productFirst = true;
  for (auto _ : state) {
    const auto product = [&] {
      save.push_back(Microseconds([&] { Platform::WriteFileAtomically(path, Form2->ResultsText()); }));
      build.push_back(Microseconds([&] { benchmark::DoNotOptimize(Form2->ResultsText().size()); }));
    };
    const auto limit = [&] {
      write.push_back(Microseconds([&] { Platform::WriteFileAtomically(path, bytes); }));
      reference.push_back(Microseconds([&] { benchmark::DoNotOptimize(ReferenceResultsText(Form2->StringGrid1).size()); }));
    };
    InTurn(productFirst, product, limit);
  }
  state.counters["build_us"] = Median(build);
  state.counters["reference_build_us"] = Median(reference);
  ratios["save, 13 items, worst: text and write"] = {Median(save), Median(write), 1.2};
  ratios["save, 13 items, worst: text alone"] = {Median(build), Median(reference), 1.0};
  Report(state, "save, 13 items, worst: text and write", save, write, 1.2);
}
BENCHMARK(BM_RatioSaveWorst13)->Iterations(60)->Unit(benchmark::kMillisecond);

// ---- Plain timings ---------------------------------------------------------------------------

void BM_SolveRun(benchmark::State& state) {
  const int n = int(state.range(0));
  Enter(TypicalProblem(n));
  int count = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(count = ProductSolve(n));
  state.counters["feasible"] = count - 1;
}
BENCHMARK(BM_SolveRun)->DenseRange(4, 13)->Unit(benchmark::kMicrosecond);

void BM_LimitReference(benchmark::State& state) {
  const int n = int(state.range(0));
  const Problem p = TypicalProblem(n);
  limit::Ranked ref;
  for (auto _ : state) {
    limit::Solve(p.lengths.data(), p.priorities.data(), n, p.volume, ref);
    benchmark::DoNotOptimize(ref.texts.data());
  }
  state.counters["feasible"] = ref.count - 1;
}
BENCHMARK(BM_LimitReference)->DenseRange(4, 13)->Unit(benchmark::kMicrosecond);

// The baseline: the same evaluation, then the two exchange passes as written.
void BM_LiteralPassesWorst13(benchmark::State& state) {
  Enter(WorstProblem(13));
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

void PrintRatios() {
  if (ratios.empty() && waits.empty() && animations.empty())
    return;
  std::printf("\nSide by side with the limit reference (medians of alternating blocks):\n");
  for (const auto& [name, r] : ratios)
    std::printf("  %-40s %9.1f us  limit %7.1f us  ratio %5.2f  (target %4.1f: %s)\n", name.c_str(),
                r.product_us, r.limit_us, r.product_us / r.limit_us, r.target,
                r.product_us / r.limit_us <= r.target ? "met" : "NOT met");
  for (const auto& [name, a] : animations)
    std::printf("  %-40s %9.1f ms  processor %5.2f ms (target 3: %s); from the press %.0f us\n",
                (name + ": animation").c_str(), a.wall_ms, a.cpu_ms, a.cpu_ms <= 3 ? "met" : "NOT met", a.from_press_us);
  for (const Waiting& w : waits)
    std::printf("  %-40s %9.1f ms  processor %5.2f ms  share %5.2f %%; twenty bare sleeps %.2f ms (ratio %.2f)\n",
                "Delay(1) twenty times", w.wall_ms, w.cpu_ms, 100 * w.cpu_ms / w.wall_ms, w.bare_cpu_ms,
                w.cpu_ms / w.bare_cpu_ms);
}

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, PrintRatios); }
