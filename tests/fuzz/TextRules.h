// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// What the fuzz targets of the table reader check on their own: a value it accepts is digits
// only within 32 bits, and no line that holds a digit disappears without a word.

#include <QString>
#include <QStringList>
#include <climits>
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void Fail(const char* why) {
  fprintf(stderr, "table reader: %s\n", why);
  abort();
}

// The value an accepted text holds; fails on anything but digits within 32 bits.
inline long long Value(const QString& v) {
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

// The text's lines that hold an ASCII digit and are no comment (first visible character #),
// and of them those that name the total row («Всего»), which the item table's own copy holds.
struct TDigitLines {
  int Count = 0, Totals = 0;
};
inline TDigitLines DigitLines(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  TDigitLines d;
  for (const QString& line : t.split(u'\n')) {
    QString visible;
    for (QChar c : line)
      if (c.category() != QChar::Other_Format && !c.isSurrogate())
        visible += c;
    const QString trimmed = visible.trimmed();
    if (trimmed.startsWith(u'#'))
      continue;
    bool digit = false;
    for (QChar c : visible)
      digit = digit || (c >= u'0' && c <= u'9');
    if (!digit)
      continue;
    ++d.Count;
    if (visible.contains(QStringLiteral("всего"), Qt::CaseInsensitive))
      ++d.Totals;
  }
  return d;
}
