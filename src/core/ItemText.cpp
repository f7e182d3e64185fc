// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "ItemText.h"

#include "platform/SysUtils.h"

#include <climits>

namespace ItemText {

namespace {

QString TrimSpaces(const QString& s) {
  qsizetype first = 0, last = s.size();
  while (first < last && s[first] == u' ')
    ++first;
  while (last > first && s[last - 1] == u' ')
    --last;
  return s.mid(first, last - first);
}

bool IsVolumeWord(const QString& word) {
  for (const char16_t* name : {u"volume", u"объем", u"объём"})
    if (word.compare(QString::fromUtf16(name), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

bool IsCommentOrEmpty(const QString& line) {
  for (QChar c : line) {
    if (c == u'#')
      return true;
    if (c != u' ' && c != u'\t')
      return false;
  }
  return true;
}

// The conversion error of the windows, worded as their error box shows it.
QString NotAnInteger(const QString& value) {
  return QStringLiteral("'%1' is not a valid integer value.").arg(value);
}

}  // namespace

QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' || text[i] == u'\r') {
      lines << text.mid(start, i - start);
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
        ++i;
      start = i + 1;
    }
  }
  if (start < text.size())
    lines << text.mid(start);
  return lines;
}

QStringList SplitFields(const QString& line) {
  QStringList fields;
  for (QChar separator : {u'\t', u';', u','}) {
    if (line.contains(separator)) {
      for (const QString& field : line.split(separator))
        fields << TrimSpaces(field);
      return fields;
    }
  }
  return line.split(u' ', Qt::SkipEmptyParts);
}

bool IsDigits(const QString& value) {
  if (value.isEmpty())
    return false;
  for (QChar c : value)
    if (c < u'0' || c > u'9')
      return false;
  return true;
}

TValueFault CheckValue(const QString& value) {
  if (value.isEmpty())
    return TValueFault::Missing;
  if (!IsDigits(value))
    return TValueFault::NotDigits;
  try {
    Platform::StrToInt(value);
  } catch (const Platform::EConvertError&) {
    return TValueFault::TooLarge;
  }
  return TValueFault::Good;
}

std::vector<TRow> PastedRows(const QString& text) {
  std::vector<TRow> rows;
  const QStringList lines = SplitLines(text);
  bool first = true;
  for (int i = 0; i < lines.size(); ++i) {
    const QStringList fields = SplitFields(lines[i]);
    bool blank = true;
    for (const QString& f : fields)
      blank = blank && f.isEmpty();
    if (blank)
      continue;
    if (first) {
      first = false;
      bool number = false;
      for (const QString& f : fields)
        number = number || IsDigits(f);
      if (!number)
        continue;  // a header row
    }
    rows.push_back({i + 1, fields});
  }
  return rows;
}

TPastePlan PlanPaste(const QString& text, const QStringList& lengths, const QStringList& priorities, int nextRow,
                     int room) {
  TPastePlan plan;
  std::vector<TRow> rows = PastedRows(text);
  plan.Room = room;
  plan.Count = static_cast<int>(rows.size());
  const auto fault = [&plan](TPastePlan::TFault f, int row, int column, int line, const QString& value) {
    plan.Fault = f;
    plan.Row = row;
    plan.Column = column;
    plan.Line = line;
    plan.Value = value;
    return plan;
  };
  if (rows.empty())
    return fault(TPastePlan::Nothing, 0, 0, 0, {});
  if (plan.Count > room)
    return fault(TPastePlan::NoRoom, 0, 0, rows[size_t(room)].Line, {});
  for (int k = 0; k < plan.Count; ++k) {
    const TRow& row = rows[size_t(k)];
    for (int col = 1; col <= 2; ++col) {
      const QString value = col <= row.Fields.size() ? row.Fields[col - 1] : QString();
      switch (CheckValue(value)) {
      case TValueFault::Good:
        continue;
      case TValueFault::Missing:
        return fault(TPastePlan::Missing, nextRow + k, col, row.Line, value);
      case TValueFault::NotDigits:
        return fault(TPastePlan::NotDigits, nextRow + k, col, row.Line, value);
      case TValueFault::TooLarge:
        return fault(TPastePlan::TooLarge, nextRow + k, col, row.Line, value);
      }
    }
    if (row.Fields.size() > 2)
      return fault(TPastePlan::Extra, nextRow + k, 0, row.Line, row.Fields[2]);
  }
  const int itemCount = static_cast<int>(lengths.size());
  for (int col = 1; col <= 2; ++col) {
    int sum = 0;
    for (int r = 1; r <= itemCount; ++r) {
      const bool pasted = r >= nextRow && r < nextRow + plan.Count;
      const QString& cell = pasted ? rows[size_t(r - nextRow)].Fields[col - 1] : (col == 1 ? lengths : priorities)[r - 1];
      const int line = pasted ? rows[size_t(r - nextRow)].Line : 0;
      int value = 0;
      try {
        value = Platform::StrToInt(cell);
      } catch (const Platform::EConvertError&) {
        return fault(TPastePlan::NotAnInteger, r, col, line, cell);
      }
      if (qAddOverflow(sum, value, &sum))
        return fault(TPastePlan::TotalOverflow, r, col, line, cell);
    }
  }
  plan.Rows = std::move(rows);
  return plan;
}

bool IsUtf8(const QByteArray& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const auto* const end = p + bytes.size();
  while (p < end) {
    const unsigned char b = *p++;
    if (b < 0x80)
      continue;
    int more;
    char32_t cp, min;
    if (b >= 0xC2 && b <= 0xDF)
      more = 1, cp = b & 0x1F, min = 0x80;
    else if (b >= 0xE0 && b <= 0xEF)
      more = 2, cp = b & 0x0F, min = 0x800;
    else if (b >= 0xF0 && b <= 0xF4)
      more = 3, cp = b & 0x07, min = 0x10000;
    else
      return false;
    if (end - p < more)
      return false;
    for (int k = 0; k < more; ++k) {
      if ((p[k] & 0xC0) != 0x80)
        return false;
      cp = (cp << 6) | (p[k] & 0x3F);
    }
    p += more;
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
  }
  return true;
}

bool ReadProblem(const QByteArray& bytes, TProblem& problem, TProblemError& error) {
  problem = TProblem();
  QString text;
  if (IsUtf8(bytes)) {
    problem.Encoding = TProblem::Utf8;
    text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
  } else {
    problem.Encoding = TProblem::Windows1251;
    text = DecodeWindows1251(bytes);
  }
  const auto fail = [&error](int line, const QString& message) {
    error = {line, message};
    return false;
  };
  const QString count = QStringLiteral("Предметов должно быть от 4 до 13");
  const QStringList lines = SplitLines(text);
  std::vector<int> itemLines;
  int volumeLine = 0;
  for (int i = 0; i < lines.size(); ++i) {
    const int line = i + 1;
    if (IsCommentOrEmpty(lines[i]))
      continue;
    const QStringList fields = SplitFields(lines[i]);
    if (IsVolumeWord(fields[0])) {
      if (volumeLine)
        return fail(line, QStringLiteral("Оптимизируемый объем уже задан в строке %1").arg(volumeLine));
      if (fields.size() != 2)
        return fail(line, QStringLiteral("В строке объема должно быть одно число"));
      if (CheckValue(fields[1]) != TValueFault::Good)
        return fail(line, NotAnInteger(fields[1]));
      volumeLine = line;
      problem.Volume = fields[1];
      continue;
    }
    if (fields.size() != 2)
      return fail(line, QStringLiteral("В строке должны быть два числа: длина и приоритет"));
    for (const QString& value : fields)
      if (CheckValue(value) != TValueFault::Good)
        return fail(line, NotAnInteger(value));
    if (itemLines.size() == 13)
      return fail(line, count);
    itemLines.push_back(line);
    problem.Lengths << fields[0];
    problem.Priorities << fields[1];
  }
  if (itemLines.size() < 4)
    return fail(0, count + QStringLiteral(", а в файле их %1").arg(itemLines.size()));
  // The totals as the windows sum them after every Add: the first item whose sum leaves 32 bits.
  int totalLength = 0, totalPriority = 0;
  for (size_t k = 0; k < itemLines.size(); ++k) {
    const int l = Platform::StrToInt(problem.Lengths[qsizetype(k)]);
    const int p = Platform::StrToInt(problem.Priorities[qsizetype(k)]);
    if (qAddOverflow(totalLength, l, &totalLength) || qAddOverflow(totalPriority, p, &totalPriority))
      return fail(itemLines[k], QStringLiteral("Integer overflow."));
  }
  if (!volumeLine)
    return fail(0, QStringLiteral("Не задан оптимизируемый объем: нужна строка «объем N» или «volume N»"));
  const int volume = Platform::StrToInt(problem.Volume);
  if (volume == 0)
    return fail(volumeLine, QStringLiteral("Введите значение поля!"));
  if (totalLength <= volume)
    return fail(volumeLine,
                QStringLiteral("Нет смысла в решении этой задачи, т.к. оптимизируемый объем не менее суммы"));
  if (totalPriority == 0)
    return fail(0, QStringLiteral("Таблица значений не должна быть пустой"));
  return true;
}

}  // namespace ItemText
