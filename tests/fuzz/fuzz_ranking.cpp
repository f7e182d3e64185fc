// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// libFuzzer target: the solve run against the literal method. Random tables (ties, unfilled
// rows, every selection fitting, values near the 32-bit limits, leading zeros, texts that are
// no number) go into the solver core as the entry window's cells; the solve run's ranked selections,
// or the error that ends it, must be exactly those of evaluating every selection in order
// with the cell conversions and checked sums described for it, followed by the two
// adjacent-exchange passes.

#include "../Reference.h"
#include "ranking_passes.h"
#include "core/Solver.h"
#include "platform/system/SysUtils.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <vector>

namespace {

constexpr long long Max = INT_MAX, Min = INT_MIN;

// The outcome of a run: the ranked ranked, or the text of the error that ended it.
struct Outcome {
  std::vector<RefRecord> ranked;
  std::optional<QString> error;
};

// Leading spaces, one optional sign, one or more ASCII digits, nothing else, within 32 bits.
std::optional<long long> Convert(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ')
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
    negative = text[i++] == u'-';
  if (i == text.size())
    return std::nullopt;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (!(text[i] >= u'0' && text[i] <= u'9'))
      return std::nullopt;
    v = v * 10 + (text[i].unicode() - u'0');
    if (v > Max + 1)
      return std::nullopt;
  }
  v = negative ? -v : v;
  if (v > Max || v < Min)
    return std::nullopt;
  return v;
}

struct Table {
  int n = 0;
  int volume = 0;
  std::vector<QString> lengths, priorities;  // items 1..n at 0..n-1
  QString totalLength, totalPriority;
};

QString NotANumber(const QString& text) { return QStringLiteral("'%1' is not a valid integer value").arg(text); }

// Every selection evaluated in ascending number, each as the method reads the table: the
// priority total, then item by item the length of a chosen item taken from the rest or the
// priority of an unchosen one taken from the total; the first failure ends the run.
Outcome Expected(const Table& t) {
  Outcome o;
  const auto evaluate = [&](int number, long long& rest, long long& priority) -> std::optional<QString> {
    rest = t.volume;
    const std::optional<long long> total = Convert(t.totalPriority);
    if (!total)
      return NotANumber(t.totalPriority);
    priority = *total;
    for (int i = 0; i < t.n; ++i) {
      const bool chosen = (number >> (t.n - 1 - i)) & 1;
      const QString& cell = chosen ? t.lengths[size_t(i)] : t.priorities[size_t(i)];
      const std::optional<long long> v = Convert(cell);
      if (!v)
        return NotANumber(cell);
      long long& target = chosen ? rest : priority;
      target -= *v;
      if (target > Max || target < Min)
        return QStringLiteral("Integer overflow");
    }
    return std::nullopt;
  };
  std::vector<PlainRecord> stored;
  for (int number = 0; number < (1 << t.n); ++number) {
    long long rest, priority;
    if (std::optional<QString> e = evaluate(number, rest, priority))
      return {{}, e};
    if (rest >= 0)
      stored.push_back({number, int(rest), int(priority)});
  }
  stored.push_back(stored.front());  // the empty selection always fits: the volume is positive
  LiteralPasses(stored);
  for (const PlainRecord& p : stored)
    o.ranked.push_back({RefVector(p.Number, t.n), p.Rest, p.Priority});
  return o;
}

Outcome Actual(const Table& t) {
  Solver::TTable table;
  table.ItemCount = t.n;
  for (int i = 0; i < t.n; ++i) {
    table.Lengths[i] = t.lengths[size_t(i)];
    table.Priorities[i] = t.priorities[size_t(i)];
  }
  table.TotalLength = t.totalLength;
  table.TotalPriority = t.totalPriority;
  table.Volume = QString::number(t.volume);
  Outcome o;
  try {
    const Solver::TWorkspaceSet set = Solver::WorkspaceSet(t.n);
    Solver::TEvaluation last;
    const int count = Solver::SolveRun(table, set, last);
    for (int r = 0; r < count; ++r)
      o.ranked.push_back({set.Results[r].Vector, set.Results[r].Rest, set.Results[r].Priority});
  } catch (const Platform::EConvertError& e) {
    o.error = e.Message;
  } catch (const Platform::EIntOverflow& e) {
    o.error = e.Message;
  }
  return o;
}

// A number near the 32-bit limits or far from zero, sometimes negative or behind zeros.
QString Large(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 5)) {
  case 0:
    return QString::number(Max - in.ConsumeIntegralInRange(0, 3));
  case 1:
    return QString::number(in.ConsumeIntegralInRange<long long>(0, Max));
  case 2:
    return QString::number(in.ConsumeIntegralInRange(1 << 28, 1 << 30));
  case 3:
    return QString::number(-in.ConsumeIntegralInRange<long long>(0, Max + 1));
  case 4:
    return QString(in.ConsumeIntegralInRange(1, 20), u'0') + QString::number(Max - in.ConsumeIntegralInRange(0, 3));
  default:
    return QString::number(in.ConsumeIntegralInRange(0, 12));
  }
}

// A text that is no number, or only just one.
QString Odd(FuzzedDataProvider& in) {
  static const char* const odd[] = {"",   " 7",          "+3",  "-4",  "-2147483648",    "2147483648",
                                    "-0", "99999999999", "1 ",  "x",   "0x10",           "12a",
                                    "+",  "- 1",         " ",   "\t1", "\xd9\xa3",       "\xef\xbc\x95",
                                    "2147483647",        "-2147483649", "0000000000000000000000000000000000001"};
  if (in.ConsumeIntegralInRange(0, 3) == 0)
    return QString::fromUtf8(in.ConsumeRandomLengthString(6).c_str());
  return QString::fromUtf8(odd[in.ConsumeIntegralInRange<size_t>(0, std::size(odd) - 1)]);
}

// A column of the item table in one of four styles: as typed into the entry window (small
// numbers, many ties, the unfilled "0", now and then behind leading zeros); valid numbers
// near the limits; typed with one odd cell; any mixture.
std::vector<QString> Column(FuzzedDataProvider& in, int n, int typedMax) {
  const int style = in.ConsumeIntegralInRange(0, 3);
  const int oddAt = in.ConsumeIntegralInRange(0, n - 1);
  std::vector<QString> cells;
  for (int i = 0; i < n; ++i) {
    const int kind = style == 1 ? 1 : style == 2 ? (i == oddAt ? 2 : 0) : style == 3 ? in.ConsumeIntegralInRange(0, 2) : 0;
    if (kind == 1)
      cells.push_back(Large(in));
    else if (kind == 2)
      cells.push_back(Odd(in));
    else if (in.ConsumeIntegralInRange(0, 9) == 0)
      cells.push_back(QString(in.ConsumeIntegralInRange(1, 15), u'0') + QString::number(in.ConsumeIntegralInRange(0, typedMax)));
    else
      cells.push_back(QString::number(in.ConsumeIntegralInRange(0, typedMax)));
  }
  return cells;
}

Table Generate(FuzzedDataProvider& in) {
  Table t;
  // Thirteen items cost a thousand times four; they come in one table of seven.
  const int pick = in.ConsumeIntegralInRange(0, 69);
  t.n = pick < 10 ? 13 : 4 + pick % 9;
  t.lengths = Column(in, t.n, 40);
  t.priorities = Column(in, t.n, 15);
  // The totals as the entry window keeps them (the column sums), unless the input says otherwise.
  long long sumLength = 0, sumPriority = 0;
  for (int i = 0; i < t.n; ++i) {
    sumLength += Convert(t.lengths[size_t(i)]).value_or(0);
    sumPriority += Convert(t.priorities[size_t(i)]).value_or(0);
  }
  t.totalLength = QString::number(sumLength);
  const int totalStyle = in.ConsumeIntegralInRange(0, 5);
  t.totalPriority = totalStyle > 1 ? QString::number(sumPriority) : totalStyle == 1 ? Large(in) : Odd(in);
  switch (in.ConsumeIntegralInRange(0, 4)) {
  case 0:  // every selection fits
    t.volume = int(std::clamp<long long>(sumLength + in.ConsumeIntegralInRange(0, 3), 1, Max));
    break;
  case 1:
    t.volume = int(Max - in.ConsumeIntegralInRange(0, 3));
    break;
  case 2:
    t.volume = in.ConsumeIntegralInRange(1, int(Max));
    break;
  default:
    t.volume = in.ConsumeIntegralInRange(1, int(std::clamp<long long>(sumLength, 1, 200)));
  }
  return t;
}

void Report(const Table& t, const Outcome& expected, const Outcome& actual, const QString& what) {
  fprintf(stderr, "ranking: %s\n%d items, volume %d, totals '%s' '%s'\n", qPrintable(what), t.n, t.volume,
          qPrintable(t.totalLength), qPrintable(t.totalPriority));
  for (int i = 0; i < t.n; ++i)
    fprintf(stderr, "  item %d: '%s' '%s'\n", i + 1, qPrintable(t.lengths[size_t(i)]),
            qPrintable(t.priorities[size_t(i)]));
  fprintf(stderr, "expected %s, got %s\n",
          expected.error ? qPrintable(*expected.error) : qPrintable(QString::number(expected.ranked.size()) + " slots"),
          actual.error ? qPrintable(*actual.error) : qPrintable(QString::number(actual.ranked.size()) + " slots"));
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const Table t = Generate(in);
  const Outcome expected = Expected(t);
  const Outcome actual = Actual(t);
  if (expected.error != actual.error)
    Report(t, expected, actual, QStringLiteral("the run ended differently"));
  if (expected.ranked.size() != actual.ranked.size())
    Report(t, expected, actual, QStringLiteral("a different number of selections"));
  for (size_t r = 0; r < expected.ranked.size(); ++r)
    if (!(expected.ranked[r] == actual.ranked[r])) {
      const RefRecord &e = expected.ranked[r], &a = actual.ranked[r];
      Report(t, expected, actual,
             QStringLiteral("slot %1 is %2 %3 %4, expected %5 %6 %7")
                 .arg(r)
                 .arg(a.Vector)
                 .arg(a.Rest)
                 .arg(a.Priority)
                 .arg(e.Vector)
                 .arg(e.Rest)
                 .arg(e.Priority));
    }
  return 0;
}
