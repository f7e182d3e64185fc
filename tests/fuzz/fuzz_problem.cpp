// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// libFuzzer target: the one reader of problem files. Any bytes: without a UTF-16 or UTF-32
// byte-order mark the encoding it detects must be UTF-8 exactly when Qt's strict decoder reads
// the bytes without an error, and the same text in UTF-16 must read the same; an accepted
// problem must keep every rule of the windows (checked here on its own), account for every line
// that holds a digit, read back the same (its comments too) from the file the windows save for
// it, and, when it can be solved, solve into a results file of one row per selection that
// fits, counted here by brute force; a refusal names a line of the file.

#include "app/CommandLine.h"
#include "TextRules.h"
#include "core/ProblemText.h"

#include <QStringDecoder>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  using ProblemText::TEncoding;
  ProblemText::TProblem problem;
  ProblemText::TFault fault;
  const bool accepted = ProblemText::ReadProblem(bytes, problem, fault);

  const bool bom = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
                   bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8.decode(bytes);
  if (!bom && (problem.Encoding == TEncoding::Utf8) == utf8.hasError())
    Fail("the encoding detected is not the one Qt's strict decoder finds");

  // The same text in UTF-16 goes the reader's other way (every line as text, none from the
  // bytes): the same problem or the same fault.
  if (!bom) {
    TEncoding encoding;
    const QString text = ProblemText::DecodeText(bytes, encoding);
    QByteArray wide("\xFE\xFF", 2);  // big-endian: a little-endian mark before U+0000 would be UTF-32's
    for (QChar c : text)
      wide.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    ProblemText::TProblem other;
    ProblemText::TFault otherFault;
    if (ProblemText::ReadProblem(wide, other, otherFault) != accepted || otherFault.Kind != fault.Kind ||
        otherFault.Line != fault.Line || otherFault.Column != fault.Column || otherFault.Value != fault.Value ||
        otherFault.Row != fault.Row || otherFault.OtherLine != fault.OtherLine ||
        (accepted && (other.ItemCount != problem.ItemCount || other.Lengths != problem.Lengths ||
                      other.Priorities != problem.Priorities || other.Volume != problem.Volume ||
                      other.Comments != problem.Comments)))
      Fail("the file's bytes and the same text in UTF-16 read differently");
  }

  if (!accepted) {
    const int lines = int(bytes.count('\n') + bytes.count('\r')) + 1;
    if (ProblemText::FaultText(fault).isEmpty() || fault.Line < 0 || fault.Line > lines)
      Fail("a refusal without a message or with a line the file does not have");
    return 0;
  }
  const qsizetype rows = problem.Lengths.size();
  if (problem.ItemCount < 4 || problem.ItemCount > 13 || rows > problem.ItemCount || problem.Priorities.size() != rows)
    Fail("an item count outside 4..13, or more rows than items, was accepted");
  long long length = 0, priority = 0;
  for (qsizetype i = 0; i < rows; ++i) {
    length += Value(problem.Lengths[i]);
    priority += Value(problem.Priorities[i]);
    if (length > INT_MAX || priority > INT_MAX)
      Fail("a total beyond 32 bits was accepted");
  }
  if (!problem.Volume.isEmpty()) {
    const long long volume = Value(problem.Volume);
    if (volume == 0 || volume >= length)
      Fail("a volume of 0 or not below the total length was accepted");
  }
  ProblemText::TEncoding encoding;
  const TDigitLines lines = DigitLines(ProblemText::DecodeText(bytes, encoding));
  // The rows, the volume line and an item count line; skipped total rows at most.
  const int known = int(rows) + !problem.Volume.isEmpty();
  if (lines.Count < known || lines.Count > known + 1 + lines.Totals)
    Fail("a line that holds a digit was dropped without a word");

  ProblemText::TProblem again;
  if (!ProblemText::ReadProblem(ProblemText::ProblemFile(problem, QStringLiteral("1.0")), again, fault) ||
      again.ItemCount != problem.ItemCount || again.Lengths != problem.Lengths ||
      again.Priorities != problem.Priorities || again.Volume != problem.Volume || again.Comments != problem.Comments ||
      again.Encoding != TEncoding::Utf8)
    Fail("the problem file saved for it reads differently");

  if (!ProblemText::CheckSolvable(problem, fault))
    return 0;
  if (rows != problem.ItemCount || problem.Volume.isEmpty() || priority == 0)
    Fail("a problem that cannot be solved was taken for one");
  // The results file: eight lines, then one per selection whose lengths fit into the volume.
  const long long volume = Value(problem.Volume);
  std::vector<long long> lengths;
  for (const QString& l : problem.Lengths)
    lengths.push_back(Value(l));
  long long fitting = 0;
  for (unsigned s = 0; s < (1u << rows); ++s) {
    long long sum = 0;
    for (qsizetype i = 0; i < rows; ++i)
      if (s & (1u << i))
        sum += lengths[size_t(i)];
    fitting += sum <= volume;
  }
  const QByteArray results = ResultsFileOf(problem);
  if (!results.startsWith("\xCE\xEF\xF2\xE8\xEC\xE0\xEB\xFC\xED\xEE\xE5 \xF0\xE5\xF8\xE5\xED\xE8\xE5:\r\n") ||
      results.count("\r\n") != 8 + fitting || !results.endsWith("\r\n"))
    Fail("the results file does not hold one row for every selection that fits");
  return 0;
}
