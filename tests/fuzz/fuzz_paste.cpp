// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// libFuzzer target: planning a paste into the item table. The input's first bytes give the
// table (item count, next free row, the cells already there), the rest is the clipboard's
// text (UTF-8). A plan that writes rows must hold exactly the text's rows of two good values
// and leave totals within 32 bits; a refusal must name a place that really breaks the rule
// it names, with every earlier place good, checked here by rules written out on their own.

#include "core/ItemText.h"

#include <QString>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>

namespace {

[[noreturn]] void Fail(const char* why) {
  fprintf(stderr, "paste: %s\n", why);
  abort();
}

// Digits only and within 32 bits: the value it stands for.
std::optional<long long> Good(const QString& v) {
  if (v.isEmpty())
    return std::nullopt;
  long long x = 0;
  for (QChar c : v) {
    if (c.unicode() < '0' || c.unicode() > '9')
      return std::nullopt;
    x = x * 10 + (c.unicode() - '0');
    if (x > INT_MAX)
      return std::nullopt;
  }
  return x;
}

// The rows as a reader of the rules sees them: lines split at CR LF, LF or CR; a line's
// values split at tabs, else semicolons, else commas, else runs of spaces, trimmed of spaces.
struct Line {
  int number;
  QStringList values;
};
std::vector<Line> Rows(const QString& text) {
  std::vector<Line> rows;
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  QStringList lines = t.split(u'\n');
  if (!lines.isEmpty() && lines.back().isEmpty())
    lines.removeLast();
  bool first = true;
  for (int i = 0; i < lines.size(); ++i) {
    QStringList values;
    const QString& l = lines[i];
    const QChar sep = l.contains(u'\t') ? u'\t' : l.contains(u';') ? u';' : l.contains(u',') ? u',' : u' ';
    for (QString v : l.split(sep)) {
      while (v.startsWith(u' '))
        v.remove(0, 1);
      while (v.endsWith(u' '))
        v.chop(1);
      if (sep != u' ' || !v.isEmpty())
        values << v;
    }
    if (std::all_of(values.begin(), values.end(), [](const QString& v) { return v.isEmpty(); }))
      continue;
    if (first) {
      first = false;
      bool number = false;
      for (const QString& v : values)
        number = number || (!v.isEmpty() && std::all_of(v.begin(), v.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }));
      if (!number)
        continue;
    }
    rows.push_back({i + 1, values});
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int n = in.ConsumeIntegralInRange(4, 13);
  const int filled = in.ConsumeIntegralInRange(0, n);
  QStringList lengths, priorities;
  const char* samples[] = {"0", "7", "007", "2147483647", "2147483648", "1000000000", "x"};
  for (int r = 0; r < n; ++r) {
    lengths << (r < filled ? QString::fromLatin1(samples[in.ConsumeIntegralInRange(0, 6)]) : QStringLiteral("0"));
    priorities << (r < filled ? QString::fromLatin1(samples[in.ConsumeIntegralInRange(0, 6)]) : QStringLiteral("0"));
  }
  const int nextRow = std::min(filled + 1, n);
  const int room = filled == n ? 0 : n - filled;
  const std::string rest = in.ConsumeRemainingBytesAsString();
  const QString text = QString::fromUtf8(rest.data(), qsizetype(rest.size()));

  const ItemText::TPastePlan plan = ItemText::PlanPaste(text, lengths, priorities, nextRow, room);
  const std::vector<Line> rows = Rows(text);
  using P = ItemText::TPastePlan;
  if (plan.Count != int(rows.size()) || plan.Room != room)
    Fail("the count of rows or the room is not the text's");
  if (rows.empty()) {
    if (plan.Fault != P::Nothing)
      Fail("a text without rows was not refused as holding nothing");
    return 0;
  }
  if (int(rows.size()) > room) {
    if (plan.Fault != P::NoRoom || plan.Line != rows[size_t(room)].number)
      Fail("too many rows not refused at the first that does not fit");
    return 0;
  }
  // The first row whose values are not two good ones.
  for (size_t k = 0; k < rows.size(); ++k) {
    const QStringList& v = rows[k].values;
    const int row = nextRow + int(k);
    for (int col = 0; col < 2; ++col) {
      const QString value = col < v.size() ? v[col] : QString();
      if (Good(value))
        continue;
      const P::TFault expected = value.isEmpty() ? P::Missing
                                 : std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })
                                     ? P::TooLarge
                                     : P::NotDigits;
      if (plan.Fault != expected || plan.Row != row || plan.Column != col + 1 || plan.Line != rows[k].number ||
          plan.Value != value)
        Fail("a bad value was not named where it is");
      return 0;
    }
    if (v.size() > 2) {
      if (plan.Fault != P::Extra || plan.Row != row || plan.Value != v[2])
        Fail("a third value was not named");
      return 0;
    }
  }
  // The table afterwards, summed column by column in row order.
  for (int col = 0; col < 2; ++col) {
    long long sum = 0;
    for (int r = 1; r <= n; ++r) {
      const bool pasted = r >= nextRow && r < nextRow + int(rows.size());
      const QString cell = pasted ? rows[size_t(r - nextRow)].values[col] : (col ? priorities : lengths)[r - 1];
      const std::optional<long long> v = Good(cell);
      if (!v) {
        if (plan.Fault != P::NotAnInteger || plan.Row != r || plan.Column != col + 1 || pasted)
          Fail("a cell of the table that does not convert was not named");
        return 0;
      }
      sum += *v;
      if (sum > INT_MAX) {
        if (plan.Fault != P::TotalOverflow || plan.Row != r || plan.Column != col + 1)
          Fail("a total beyond 32 bits was not named at its row");
        return 0;
      }
    }
  }
  if (plan.Fault != P::None || plan.Rows.size() != rows.size())
    Fail("a good paste was refused");
  for (size_t k = 0; k < rows.size(); ++k)
    if (plan.Rows[k].Fields.mid(0, 2) != rows[k].values || plan.Rows[k].Line != rows[k].number)
      Fail("a planned row is not the text's row");
  return 0;
}
