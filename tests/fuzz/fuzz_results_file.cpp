// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// libFuzzer target: the results-file writer. The input becomes grid rows (lines of tab-
// separated cells, UTF-8). The bytes written must equal the file format built here from the
// input's own cells with a hand-written Windows-1251 table, and must decode back to the same
// text; a cell with a character outside the code page must make the writer refuse.

#include "core/Solver.h"
#include "platform/system/SysUtils.h"

#include <QStringDecoder>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Windows-1251 bytes 0x80..0xBF; 0xC0..0xFF are А..я in order, below 0x80 is ASCII.
constexpr char16_t Upper[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098,  // unassigned; the code page keeps the C1 control in its place
    0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490,
    0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406,
    0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

std::optional<QByteArray> Cp1251(const QString& text) {
  QByteArray out;
  for (QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c < 0x80) {
      out += char(c);
    } else if (c >= 0x0410 && c <= 0x044F) {
      out += char(0xC0 + (c - 0x0410));
    } else {
      int i = 0;
      while (i < 64 && Upper[i] != c)
        ++i;
      if (i == 64)
        return std::nullopt;
      out += char(0x80 + i);
    }
  }
  return out;
}

// The fixed texts of the file, byte by byte.
const QByteArray Heading("\xCE\xEF\xF2\xE8\xEC\xE0\xEB\xFC\xED\xEE\xE5 \xF0\xE5\xF8\xE5\xED\xE8\xE5:");  // Оптимальное решение:
const QByteArray VectorLabel("\xC2\xE5\xEA\xF2\xEE\xF0 - ");                                      // Вектор -
const QByteArray RestLabel("\xCE\xF1\xF2\xE0\xF2\xEE\xF7\xED\xE0\xFF \xE4\xEB\xE8\xED\xE0 - ");  // Остаточная длина -
const QByteArray PriorityLabel("\xCF\xF0\xE8\xEE\xF0\xE8\xF2\xE5\xF2 - ");                       // Приоритет -

[[noreturn]] void Fail(const char* why) {
  fprintf(stderr, "results file: %s\n", why);
  abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  QStringList lines = input.split(u'\n');
  if (lines.size() > 200)
    lines = lines.mid(0, 200);
  std::vector<QStringList> rows;
  for (const QString& line : lines) {
    QStringList cells = line.split(u'\t');
    while (cells.size() < 4)
      cells << QString();
    rows.push_back(cells.mid(0, 4));
  }
  // The grid's rows as the results window holds them, and text below the row count that
  // must not reach the file.
  const QString beyond = QStringLiteral("beyond the row count");
  const auto cell = [&](int column, int row) -> QStringView {
    if (row >= 1 && row <= int(rows.size()) && column >= 0 && column < 4)
      return rows[size_t(row - 1)][column];
    return row == int(rows.size()) + 1 ? QStringView(beyond) : QStringView();
  };

  // The expected bytes from the input's cells; a cell outside the code page leaves none.
  std::optional<QByteArray> expected = QByteArray();
  const auto add = [&](const QString& cell) {
    const std::optional<QByteArray> b = Cp1251(cell);
    if (!b)
      expected.reset();
    else if (expected)
      *expected += *b;
  };
  const QByteArray crlf("\r\n");
  const auto addFixed = [&](const QByteArray& b) {
    if (expected)
      *expected += b;
  };
  addFixed(Heading + crlf + crlf + VectorLabel);
  add(rows[0][0]);
  addFixed(crlf + RestLabel);
  add(rows[0][1]);
  addFixed(crlf + PriorityLabel);
  add(rows[0][2]);
  addFixed(crlf + crlf + QByteArray(40, '~') + crlf + crlf);
  for (const QStringList& row : rows) {
    addFixed(VectorLabel);
    add(row[0]);
    addFixed("  " + RestLabel);
    add(row[1]);
    addFixed("  " + PriorityLabel);
    add(row[2]);
    addFixed(crlf);
  }

  try {
    const QByteArray bytes = Solver::ResultsFile(int(rows.size()) + 1, cell);
    if (!expected)
      Fail("a character outside the code page was written");
    if (bytes != *expected)
      Fail("the bytes differ from the file format");
    // Read back, the file holds exactly the cells that were in the grid.
    const QStringList back = QString(QStringDecoder("windows-1251").decode(bytes)).split(QStringLiteral("\r\n"));
    if (back.size() != qsizetype(rows.size()) + 9 || !back.back().isEmpty())
      Fail("the file does not read back as one line per row after the best variant");
    const QStringList best{QStringLiteral("Оптимальное решение:"), QString(), QStringLiteral("Вектор - ") + rows[0][0],
                           QStringLiteral("Остаточная длина - ") + rows[0][1],
                           QStringLiteral("Приоритет - ") + rows[0][2], QString(), QString(40, u'~'), QString()};
    if (back.mid(0, 8) != best)
      Fail("the best variant does not read back as its cells");
    for (size_t r = 0; r < rows.size(); ++r)
      if (back[qsizetype(r) + 8] != QStringLiteral("Вектор - %1  Остаточная длина - %2  Приоритет - %3")
                                        .arg(rows[r][0], rows[r][1], rows[r][2]))
        Fail("a row does not read back as its cells");
  } catch (const Platform::EInOutError&) {
    if (expected)
      Fail("a text within the code page was refused");
  }
  return 0;
}
