// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// libFuzzer target: the problem-file reader of the command line. Any bytes: the encoding it
// detects must be UTF-8 exactly when Qt's strict decoder reads the bytes without an error; an
// accepted problem must keep every rule of the windows (checked here on its own) and read back
// the same from a plain rewrite of it in either encoding, and solve into a results file of one
// row per selection that fits, counted here by brute force; a refusal names a line of the file.

#include "CommandLine.h"
#include "core/ItemText.h"

#include <QStringDecoder>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* why) {
  fprintf(stderr, "problem file: %s\n", why);
  abort();
}

long long Value(const QString& v) {
  if (v.isEmpty())
    Fail("an empty value was accepted");
  long long x = 0;
  for (QChar c : v) {
    if (c.unicode() < '0' || c.unicode() > '9')
      Fail("a value that is not digits only was accepted");
    x = x * 10 + (c.unicode() - '0');
    if (x > INT_MAX)
      Fail("a value beyond 32 bits was accepted");
  }
  return x;
}

// The problem written plainly: items tab-separated, then the volume line.
QString Rewrite(const ItemText::TProblem& p, const QString& keyword) {
  QString text = QStringLiteral("# rewritten\n");
  for (qsizetype i = 0; i < p.Lengths.size(); ++i)
    text += p.Lengths[i] + u'\t' + p.Priorities[i] + u'\n';
  return text + keyword + u' ' + p.Volume + u'\n';
}

bool Same(const ItemText::TProblem& a, const ItemText::TProblem& b) {
  return a.Lengths == b.Lengths && a.Priorities == b.Priorities && a.Volume == b.Volume;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  ItemText::TProblem problem;
  ItemText::TProblemError error;
  const bool accepted = ItemText::ReadProblem(bytes, problem, error);

  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8.decode(bytes);
  if ((problem.Encoding == ItemText::TProblem::Utf8) == utf8.hasError())
    Fail("the encoding detected is not the one Qt's strict decoder finds");
  (void)decoded;

  if (!accepted) {
    if (error.Message.isEmpty() || error.Line < 0 || error.Line > bytes.count('\n') + bytes.count('\r') + 1)
      Fail("a refusal without a message or with a line the file does not have");
    return 0;
  }
  const qsizetype n = problem.Lengths.size();
  if (n < 4 || n > 13 || problem.Priorities.size() != n)
    Fail("an item count outside 4..13 was accepted");
  long long length = 0, priority = 0;
  for (qsizetype i = 0; i < n; ++i) {
    length += Value(problem.Lengths[i]);
    priority += Value(problem.Priorities[i]);
    if (length > INT_MAX || priority > INT_MAX)
      Fail("a total beyond 32 bits was accepted");
  }
  const long long volume = Value(problem.Volume);
  if (volume == 0 || volume >= length || priority == 0)
    Fail("a volume of 0, a volume not below the total length or an empty table was accepted");

  // The results file: eight lines, then one per selection whose lengths fit into the volume.
  std::vector<long long> lengths;
  for (const QString& l : problem.Lengths)
    lengths.push_back(Value(l));
  long long fitting = 0;
  for (unsigned s = 0; s < (1u << n); ++s) {
    long long sum = 0;
    for (qsizetype i = 0; i < n; ++i)
      if (s & (1u << i))
        sum += lengths[size_t(i)];
    fitting += sum <= volume;
  }
  const QByteArray results = ResultsFileOf(problem);
  if (!results.startsWith("\xCE\xEF\xF2\xE8\xEC\xE0\xEB\xFC\xED\xEE\xE5 \xF0\xE5\xF8\xE5\xED\xE8\xE5:\r\n") ||
      results.count("\r\n") != 8 + fitting || !results.endsWith("\r\n"))
    Fail("the results file does not hold one row for every selection that fits");

  ItemText::TProblem again;
  if (!ItemText::ReadProblem(Rewrite(problem, QStringLiteral("volume")).toUtf8(), again, error) ||
      !Same(problem, again) || again.Encoding != ItemText::TProblem::Utf8)
    Fail("the problem rewritten in UTF-8 reads differently");
  // "ОБЪЕМ" in Windows-1251, all else ASCII.
  QByteArray cp1251 = Rewrite(problem, QStringLiteral("@")).toLatin1();
  cp1251.replace('@', QByteArray("\xCE\xC1\xDA\xC5\xCC"));
  if (!ItemText::ReadProblem(cp1251, again, error) || !Same(problem, again) ||
      again.Encoding != ItemText::TProblem::Windows1251)
    Fail("the problem rewritten in Windows-1251 reads differently");
  return 0;
}
