// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// libFuzzer target: planning a paste into the item table. The input's first bytes give the
// table (item count, next free row, the cells already there), the rest is the clipboard's
// text (UTF-8). A plan that writes rows must fit the free rows, hold only good values, leave
// the totals within 32 bits and account for every line of the text that holds a digit; a
// refusal must say what is wrong.

#include "TextRules.h"
#include "core/ProblemText.h"

#include <QString>
#include <algorithm>
#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int n = in.ConsumeIntegralInRange(4, 13);
  const int filled = in.ConsumeIntegralInRange(0, n);
  QStringList lengths, priorities;
  const char* samples[] = {"0", "7", "007", "2147483647", "1000000000", "12", "3"};
  for (int r = 0; r < n; ++r) {
    lengths << (r < filled ? QString::fromLatin1(samples[in.ConsumeIntegralInRange(0, 6)]) : QStringLiteral("0"));
    priorities << (r < filled ? QString::fromLatin1(samples[in.ConsumeIntegralInRange(0, 6)]) : QStringLiteral("0"));
  }
  const int nextRow = std::min(filled + 1, n);
  const int room = filled == n ? 0 : n - filled;
  const std::string rest = in.ConsumeRemainingBytesAsString();
  const QString text = QString::fromUtf8(rest.data(), qsizetype(rest.size()));

  const ProblemText::TPastePlan plan = ProblemText::PlanPaste(text, lengths, priorities, nextRow, room);
  if (plan.Room != room)
    Fail("the room is not the table's");
  if (plan.Fault.Kind != ProblemText::TFault::None) {
    if (ProblemText::FaultText(plan.Fault).isEmpty() || !plan.Rows.empty())
      Fail("a refusal without a message, or with rows to write");
    return 0;
  }
  if (int(plan.Rows.size()) > room || int(plan.Rows.size()) != plan.Count)
    Fail("more rows than free rows are to be written");
  if (plan.Rows.empty() && plan.Volume.isEmpty())
    Fail("a paste of nothing was not refused");
  for (int column = 0; column < 2; ++column) {
    long long sum = 0;
    for (int r = 1; r <= n; ++r) {
      const int k = r - nextRow;
      const bool pasted = k >= 0 && k < int(plan.Rows.size());
      const QString& cell = pasted ? (column ? plan.Rows[size_t(k)].Priority : plan.Rows[size_t(k)].Length)
                                   : (column ? priorities : lengths)[r - 1];
      sum += Value(cell);
      if (sum > INT_MAX)
        Fail("a paste that makes a total beyond 32 bits was planned");
    }
  }
  if (!plan.Volume.isEmpty())
    Value(plan.Volume);
  const TDigitLines lines = DigitLines(text);
  const int known = int(plan.Rows.size()) + !plan.Volume.isEmpty();
  if (lines.Count < known || lines.Count > known + 1 + lines.Totals)
    Fail("a line that holds a digit was dropped without a word");
  return 0;
}
