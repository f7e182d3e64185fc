// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "core/ItemText.h"

#include "platform/system/SysUtils.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QtNumeric>

// The context of the messages' texts for the translation tools.
struct ItemTexts {
  Q_DECLARE_TR_FUNCTIONS(ItemTexts)
};

namespace ItemText {

namespace {

// Counted in UTF-16 units, without the ellipsis that Quoted adds.
constexpr int QuotedLength = 40;

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// The spaces a spreadsheet puts between digit groups, and around values.
bool IsGroupSpace(QChar c) { return c == u' ' || c == u'\u00A0' || c == u'\u202F'; }
// A tab is blank only at the start of a line, where ReadTable looks for an empty line or a
// comment. Trimmed leaves tabs alone, as a tab can separate fields.
bool IsBlank(QChar c) { return IsGroupSpace(c) || c == u'\t'; }

QString Trimmed(QStringView s) {
  qsizetype first = 0, last = s.size();
  while (first < last && IsGroupSpace(s[first]))
    ++first;
  while (last > first && IsGroupSpace(s[last - 1]))
    --last;
  return s.mid(first, last - first).toString();
}

// The line without the characters a user cannot see: direction marks, zero-width spaces and
// joiners, the byte-order mark, soft hyphens (Unicode's format characters).
QString Visible(QStringView line) {
  // Every format character lies at U+00AD or above: most lines are taken as they are. A high
  // surrogate stops the scan too, as the category is that of the whole pair (U+E0001, the tags).
  qsizetype first = 0;
  while (first < line.size() && (line[first].unicode() < 0xAD ||
                                 (!line[first].isHighSurrogate() && line[first].category() != QChar::Other_Format)))
    ++first;
  if (first == line.size())
    return line.toString();
  QString out;
  out.reserve(line.size());
  out.append(line.left(first));
  for (qsizetype i = first; i < line.size(); ++i) {
    const QChar c = line[i];
    // A lone surrogate falls through to the last branch and is kept, since its category is not
    // that of a format character.
    if (c.unicode() < 0xAD) {
      out.append(c);
    } else if (c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
      const char32_t u = QChar::surrogateToUcs4(c, line[i + 1]);
      if (QChar::category(u) != QChar::Other_Format)
        out.append(c).append(line[i + 1]);
      // The low half is stepped over whether or not the pair was kept, so that it is not examined
      // again by itself.
      ++i;
    } else if (c.category() != QChar::Other_Format) {
      out.append(c);
    }
  }
  return out;
}

// The separator of a line: tab, else semicolon, else comma outside double quotes; else a
// space (runs of spaces).
QChar SeparatorOf(QStringView line) {
  // A tab decides at once, while semicolons and commas are only noted until the end of the line:
  // "5,0;7" splits at the semicolon and leaves "5,0" whole. A doubled quote flips the state twice
  // and so changes nothing.
  bool quoted = false, semicolon = false, comma = false;
  for (QChar c : line) {
    if (c == u'"')
      quoted = !quoted;
    else if (!quoted && c == u'\t')
      return u'\t';
    else if (!quoted && c == u';')
      semicolon = true;
    else if (!quoted && c == u',')
      comma = true;
  }
  return semicolon ? QChar(u';') : comma ? QChar(u',') : QChar(u' ');
}

// The line's fields, each trimmed of the spaces around it and unquoted; a trailing separator
// makes no last empty field.
QStringList SplitFields(QStringView line) {
  const QChar separator = SeparatorOf(line);
  QStringList fields;
  const qsizetype n = line.size();
  qsizetype i = 0;
  for (;;) {
    if (separator == u' ')
      while (i < n && line[i] == u' ')
        ++i;
    qsizetype start = i;
    // Spaces before an opening quote are passed over so that the quote is recognised. A space that
    // is itself the separator is excluded, as it ends a field.
    while (start < n && IsGroupSpace(line[start]) && line[start] != separator)
      ++start;
    QString field;
    if (start < n && line[start] == u'"') {
      // A quoted field runs to the quote that is not doubled; what follows it up to the
      // separator is kept as written.
      qsizetype j = start + 1;
      for (; j < n; ++j) {
        if (line[j] == u'"') {
          // A doubled quote stands for one quote inside the field: "a""b" within its outer quotes
          // gives a"b. Separators met in this loop are ordinary text.
          if (j + 1 < n && line[j + 1] == u'"') {
            field.append(u'"');
            ++j;
            continue;
          }
          break;
        }
        field.append(line[j]);
      }
      // Without a closing quote the field takes the rest of the line, and i must then stop at n,
      // not one past it.
      i = j < n ? j + 1 : n;
      while (i < n && line[i] != separator)
        field.append(line[i++]);
      field = Trimmed(field);
    } else {
      while (i < n && line[i] != separator)
        ++i;
      field = Trimmed(line.mid(start, i - start));
    }
    fields << field;
    if (i >= n)
      break;
    ++i;  // the separator
    if (separator == u' ') {
      // The run of spaces is consumed here so that spaces at the end of a line finish the loop
      // without adding an empty field.
      while (i < n && line[i] == u' ')
        ++i;
      if (i >= n)
        break;
    }
  }
  // Only empty fields at the end go: "1;2;" gives two fields, while ";5" keeps its empty first one
  // so that columns do not shift. A line of separators alone gives an empty list, which ReadTable
  // skips.
  while (!fields.isEmpty() && fields.back().isEmpty())
    fields.removeLast();
  return fields;
}

// A value as a spreadsheet shows a whole number, reduced to its digits: groups of three split
// by one group space, then a fraction of zeros after a point or a comma.
TFault::TKind Normalise(const QString& value, QString& digits) {
  // digits is filled along the way and may hold a partial value when a fault is returned, so
  // callers use it only after None.
  digits.clear();
  const qsizetype n = value.size();
  // The common case: digits alone, taken as they are.
  qsizetype i = 0;
  while (i < n && IsAsciiDigit(value[i]))
    ++i;
  if (i == n) {
    digits = value;
    return n ? TFault::None : TFault::NotDigits;
  }
  digits = value.left(i);
  // The count is capped at 4 because only "three or fewer" matters for the first group, and the
  // cap keeps the cast to int in range.
  int group = int(qMin<qsizetype>(i, 4));  // more than three digits before a group space is no grouping
  bool grouped = false;
  while (i < n) {
    const QChar c = value[i];
    if (IsAsciiDigit(c)) {
      digits.append(c);
      ++group;
      ++i;
    } else if (IsGroupSpace(c) && group > 0 && i + 1 < n && IsAsciiDigit(value[i + 1])) {
      // The first group may have one to three digits and each later one exactly three. "12 345
      // 678" passes with groups of 2, 3 and 3, while "1234 567" stops here with a first group of
      // 4.
      if ((grouped && group != 3) || (!grouped && group > 3))
        return TFault::NotDigits;
      grouped = true;
      group = 0;
      ++i;
    } else {
      break;
    }
  }
  // The last group is checked here because no space follows it: "12 34" fails with 2 digits. A
  // value that starts with a sign or a point has no digits yet and fails as well.
  if (digits.isEmpty() || (grouped && group != 3))
    return TFault::NotDigits;
  if (i == n)
    return TFault::None;
  if (value[i] != u'.' && value[i] != u',')
    return TFault::NotDigits;
  ++i;
  if (i == n)
    return TFault::NotDigits;
  // The scan goes on after a nonzero digit, because a later character that is no digit makes the
  // value NotDigits: "12.50" is a Fraction, "12.5x" is not. "12.00" passes as 12.
  bool zero = true;
  for (; i < n; ++i) {
    if (!IsAsciiDigit(value[i]))
      return TFault::NotDigits;
    zero = zero && value[i] == u'0';
  }
  return zero ? TFault::None : TFault::Fraction;
}

// A whole number within 2147483647 after normalising, or what is wrong with it.
TFault::TKind CheckNumber(const QString& value, QString& digits) {
  if (value.isEmpty())
    return TFault::Missing;
  const TFault::TKind kind = Normalise(value, digits);
  if (kind != TFault::None)
    return kind;
  // Leading zeros are left out of the measuring only; digits keeps them, so "007" is stored as
  // written. The last digit is never skipped, which lets "000" count as 0.
  qsizetype first = 0;
  while (first + 1 < digits.size() && digits[first] == u'0')
    ++first;
  // This limit comes before the sum below: at most ten digits reach it, and 9999999999 fits in 64
  // bits.
  if (digits.size() - first > 10)
    return TFault::TooLarge;
  qint64 v = 0;
  for (qsizetype k = first; k < digits.size(); ++k)
    v = v * 10 + (digits[k].unicode() - u'0');
  return v > 2147483647 ? TFault::TooLarge : TFault::None;
}

// Sets the fault, and nothing else of it; false, for the reader to return.
bool Fail(TFault& fault, TFault::TKind kind, int line, int column, const QString& value, int row = 0) {
  fault = TFault();
  fault.Kind = kind;
  fault.Line = line;
  fault.Column = column;
  fault.Value = value;
  fault.Row = row;
  return false;
}

// The whole field must equal a word, apart from case; a word with a colon attached does not match.
bool IsWord(const QString& field, std::initializer_list<const char16_t*> words) {
  for (const char16_t* w : words)
    if (field.compare(QStringView(w), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}
bool IsVolumeWord(const QString& f) { return IsWord(f, {u"объем", u"объём", u"volume"}); }
bool IsCountWord(const QString& f) { return IsWord(f, {u"предметов", u"items"}); }
bool IsLengthName(const QString& f) { return IsWord(f, {u"Длина", u"Length"}); }
bool IsPriorityName(const QString& f) { return IsWord(f, {u"Приоритет", u"Priority"}); }
bool IsNumberName(const QString& f) { return IsWord(f, {u"Номер", u"Number"}); }

bool HasDigit(const QString& line) {
  for (QChar c : line)
    if (IsAsciiDigit(c))
      return true;
  return false;
}

// The text's lines, ended by CR LF, LF or CR; a last line end makes no empty line after it.
std::vector<QStringView> Lines(const QString& text) {
  // The lines are views into text, so the caller's string must outlive them. Empty lines are kept,
  // and a CR LF pair counts as one end, so that an index plus one is the line number shown in
  // messages.
  std::vector<QStringView> lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (text[i] == u'\n' || text[i] == u'\r') {
      lines.push_back(QStringView(text).mid(start, i - start));
      if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
        ++i;
      start = i + 1;
    }
  }
  if (start < n)
    lines.push_back(QStringView(text).mid(start));
  return lines;
}

}  // namespace

QString ColumnName(int column) { return column == 1 ? ItemTexts::tr("Длина") : ItemTexts::tr("Приоритет"); }

QString Quoted(const QString& value) {
  if (value.size() <= QuotedLength)
    return value;
  qsizetype cut = QuotedLength;
  // A cut between the halves of a surrogate pair would leave a broken character, so the quote is
  // then one unit shorter.
  if (value[cut - 1].isHighSurrogate())
    --cut;
  return value.left(cut) + u'…';
}

QString FaultText(const TFault& f, TSource source) {
  const QString v = Quoted(f.Value);
  // What Value holds depends on the kind: the offending text for NotDigits, an encoding's name for
  // Encoding, a number of rows or items for CountRange, and "3 из 5" for NotFull. VolumeTwice and
  // CountTwice use OtherLine instead.
  switch (f.Kind) {
  case TFault::None:
    return {};
  case TFault::Nothing:
    return ItemTexts::tr("нет ни одной строки с длиной и приоритетом");
  case TFault::NotDigits:
    return ItemTexts::tr("«%1» не является целым числом без знака").arg(v);
  case TFault::Fraction:
    return ItemTexts::tr("«%1» не является целым числом: у него есть дробная часть").arg(v);
  case TFault::TooLarge:
    return ItemTexts::tr("число «%1» больше 2147483647").arg(v);
  case TFault::Missing:
    return ItemTexts::tr("нет значения");
  case TFault::Extra:
    return ItemTexts::tr("лишнее значение «%1» после столбца «Приоритет»").arg(v);
  case TFault::ResultsCopy:
    return ItemTexts::tr("это копия таблицы результатов (её первый столбец «Вектор»), а не таблица предметов");
  case TFault::HeaderColumn:
    return ItemTexts::tr("в строке заголовка нет столбца «%1»").arg(ColumnName(f.Column));
  case TFault::VolumeTwice:
    return ItemTexts::tr("оптимизируемый объем уже задан в строке %1").arg(f.OtherLine);
  case TFault::VolumeNotNumber:
    return ItemTexts::tr("в строке объема должно быть одно число");
  case TFault::CountTwice:
    return ItemTexts::tr("число предметов уже задано в строке %1").arg(f.OtherLine);
  case TFault::CountNotNumber:
    return ItemTexts::tr("в строке числа предметов должно быть одно число");
  case TFault::Encoding:
    if (source == TSource::Text)
      return ItemTexts::tr("в тексте есть нулевые символы (U+0000): это не текст таблицы");
    return ItemTexts::tr("файл в кодировке %1 или не текстовый: сохраните его в UTF-8 или Windows-1251").arg(v);
  case TFault::CountRange:
    return ItemTexts::tr("Предметов должно быть от 4 до 13, а в %1 их %2")
        .arg(source == TSource::Text ? ItemTexts::tr("тексте") : ItemTexts::tr("файле"), v);
  case TFault::TooManyRows:
    return ItemTexts::tr("строк с предметами больше, чем предметов (%1)").arg(v);
  case TFault::TotalOverflow:
    return ItemTexts::tr("сумма столбца превысила бы 2147483647");
  case TFault::NotAnInteger:
    return ItemTexts::tr("«%1» не является допустимым целым числом").arg(v);
  case TFault::VolumeZero:
    return ItemTexts::tr("Введите значение поля!");
  case TFault::VolumeTooLarge:
    return ItemTexts::tr("Нет смысла в решении этой задачи, т.к. оптимизируемый объем не менее суммы");
  case TFault::NoVolume:
    return ItemTexts::tr("Не задан оптимизируемый объем: нужна строка «объем N» или «volume N»");
  case TFault::NotFull:
    return ItemTexts::tr("заполнено строк: %1, а для решения нужны все").arg(v);
  case TFault::Empty:
    return ItemTexts::tr("Таблица значений не должна быть пустой");
  }
  return {};
}

QString FaultPlace(const TFault& f) {
  QStringList parts;
  if (f.Line)
    parts << ItemTexts::tr("строка %1").arg(f.Line);
  // HeaderColumn is left out because FaultText already names the missing column in its own
  // message.
  if (f.Column && f.Kind != TFault::HeaderColumn)
    parts << ItemTexts::tr("столбец «%1»").arg(ColumnName(f.Column));
  return parts.join(QStringLiteral(", "));
}

// Each line is tested in a fixed order: blank or comment, volume or count, header, total row, item
// row. The first fault ends the reading, and table may then hold the rows before it. True says
// only that the lines were well formed; a text without rows passes, and the callers decide whether
// that is enough.
bool ReadTable(const QString& text, TTableText& table, TFault& fault) {
  table = TTableText();
  fault = TFault();
  const auto fail = [&fault](TFault::TKind kind, int line, int column, const QString& value, int row = 0) {
    return Fail(fault, kind, line, column, value, row);
  };
  // Latin text in UTF-16 without a byte-order mark is also valid UTF-8 with a zero after each
  // letter, so DecodeText lets it through and it is caught here.
  if (text.contains(QChar(u'\0')))
    return fail(TFault::Encoding, 0, 0, ItemTexts::tr("UTF-16 без метки порядка байтов"));
  // Columns of the length, the priority and the item numbers; -1 where there is none.
  int lengthColumn = 0, priorityColumn = 1, numberColumn = -1;
  // named means that the header chose the columns; header means that the one permitted header line
  // has been used, so a second line without digits is read as an item row and fails.
  bool named = false, header = false;
  const std::vector<QStringView> lines = Lines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int line = int(i) + 1;
    const QString visible = Visible(lines[i]);
    qsizetype k = 0;
    while (k < visible.size() && IsBlank(visible[k]))
      ++k;
    if (k == visible.size() || visible[k] == u'#')
      continue;
    const QStringList fields = SplitFields(visible);
    if (fields.isEmpty())
      continue;
    const bool volume = IsVolumeWord(fields[0]);
    if (volume || IsCountWord(fields[0])) {
      // The stored line number doubles as the "already given" mark, with 0 for not given. It is
      // set below only once the value has passed its check.
      int& seen = volume ? table.VolumeLine : table.ItemCountLine;
      if (seen) {
        // The fields are set directly because fail cannot pass OtherLine; the others are still
        // blank from the reset at the start.
        fault.Line = line;
        fault.Kind = volume ? TFault::VolumeTwice : TFault::CountTwice;
        fault.OtherLine = seen;
        return false;
      }
      if (fields.size() != 2)
        return fail(volume ? TFault::VolumeNotNumber : TFault::CountNotNumber, line, 0, {});
      QString digits;
      const TFault::TKind kind = CheckNumber(fields[1], digits);
      if (kind != TFault::None)
        return fail(kind, line, 0, fields[1]);
      seen = line;
      if (volume) {
        table.Volume = digits;
      } else {
        // The conversion cannot overflow, as CheckNumber has already held the digits to
        // 2147483647.
        table.ItemCount = Platform::StrToInt(digits);
        if (table.ItemCount < 4 || table.ItemCount > 13)
          return fail(TFault::CountRange, line, 0, digits);
      }
      continue;
    }
    // A header can come after volume and count lines, but not after an item row. If none of its
    // names is known it is skipped, and the first two columns keep their default meaning.
    if (table.Rows.empty() && !header && !HasDigit(visible)) {
      header = true;
      if (IsWord(fields[0], {u"Вектор", u"Vector"}))  // the headings of either language
        return fail(TFault::ResultsCopy, line, 0, fields[0]);
      int length = -1, priority = -1;
      for (int c = 0; c < fields.size(); ++c) {
        if (IsLengthName(fields[c]) && length < 0)
          length = c;
        else if (IsPriorityName(fields[c]) && priority < 0)
          priority = c;
        else if (IsNumberName(fields[c]) && numberColumn < 0)
          numberColumn = c;
      }
      if (length >= 0 || priority >= 0 || numberColumn >= 0) {
        named = true;
        // With the numbers in column 0 this gives columns 1 and 2; with them in column 1 it gives
        // 0 and 2, stepping over the numbers; with them in column 2 it gives 0 and 1.
        if (length < 0 && priority < 0) {
          // Only the numbers are named: the two columns after them.
          length = numberColumn == 0 ? 1 : 0;
          priority = length + 1 == numberColumn ? length + 2 : length + 1;
        }
        if (length < 0)
          return fail(TFault::HeaderColumn, line, 1, {});
        if (priority < 0)
          return fail(TFault::HeaderColumn, line, 2, {});
        lengthColumn = length;
        priorityColumn = priority;
      }
      continue;
    }
    const int rowNumber = int(table.Rows.size()) + 1;
    // This test comes before the values are read, as the totals would otherwise be taken for one
    // more item.
    if (named && numberColumn >= 0 && numberColumn < fields.size() &&
        IsWord(fields[numberColumn], {u"Всего", u"Total"}))
      continue;  // the total row of the item table's own copy
    TRow row;
    row.Line = line;
    for (int column = 1; column <= 2; ++column) {
      const int c = column == 1 ? lengthColumn : priorityColumn;
      // A line too short for the column yields an empty value, which CheckNumber reports as
      // Missing.
      const QString value = c < fields.size() ? fields[c] : QString();
      QString digits;
      const TFault::TKind kind = CheckNumber(value, digits);
      if (kind != TFault::None)
        return fail(kind, line, column, value, rowNumber);
      (column == 1 ? row.Length : row.Priority) = digits;
    }
    // Without named columns a third value cannot be placed and is refused; under a header with
    // names, the columns it does not name are ignored.
    if (!named) {
      for (int c = 2; c < fields.size(); ++c)
        if (!fields[c].isEmpty())
          return fail(TFault::Extra, line, 0, fields[c], rowNumber);
    }
    table.Rows.push_back(row);
  }
  return true;
}

QString DecodeText(const QByteArray& bytes, TEncoding& encoding) {
  const auto decode = [&bytes](QStringConverter::Encoding e, qsizetype skip) {
    QStringDecoder decoder(e, QStringConverter::Flag::Stateless);
    return QString(decoder(QByteArrayView(bytes).sliced(skip)));
  };
  // The UTF-32 little-endian mark begins with the two bytes of the UTF-16 one, so it must be
  // tested first. The length is given because the mark contains zero bytes.
  if (bytes.startsWith(QByteArrayView("\xFF\xFE\0\0", 4))) {
    encoding = TEncoding::Utf32;
    return decode(QStringConverter::Utf32LE, 4);
  }
  if (bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4))) {
    encoding = TEncoding::Utf32;
    return decode(QStringConverter::Utf32BE, 4);
  }
  if (bytes.startsWith("\xFF\xFE")) {
    encoding = TEncoding::Utf16;
    return decode(QStringConverter::Utf16LE, 2);
  }
  if (bytes.startsWith("\xFE\xFF")) {
    encoding = TEncoding::Utf16;
    return decode(QStringConverter::Utf16BE, 2);
  }
  // Plain ASCII is valid UTF-8 and is reported as such; only bytes that break its rules are read
  // as Windows-1251.
  if (bytes.isValidUtf8()) {
    encoding = TEncoding::Utf8;
    return QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
  }
  encoding = TEncoding::Windows1251;
  return Platform::DecodeWindows1251(bytes);
}

bool ReadProblem(const QByteArray& bytes, TProblem& problem, TFault& fault) {
  problem = TProblem();
  TTableText table;
  // The encoding is stored before the table is read, so the caller has it even when the reading
  // fails.
  if (!ReadTable(DecodeText(bytes, problem.Encoding), table, fault))
    return false;
  const auto fail = [&fault](TFault::TKind kind, int line, int column, const QString& value) {
    return Fail(fault, kind, line, column, value);
  };
  const int rows = int(table.Rows.size());
  // With a count line there may be fewer rows than items, for a table not yet filled, but not
  // more: for 5 items, Rows[5] is the first row too many. Without one, the rows themselves are the
  // count and must number 4 to 13.
  if (table.ItemCountLine) {
    problem.ItemCount = table.ItemCount;
    if (rows > table.ItemCount)
      return fail(TFault::TooManyRows, table.Rows[size_t(table.ItemCount)].Line, 0,
                  QString::number(table.ItemCount));
  } else {
    if (rows == 0)
      return fail(TFault::Nothing, 0, 0, {});
    if (rows > 13)
      return fail(TFault::CountRange, table.Rows[13].Line, 0, QString::number(rows));
    // No single line is at fault when rows are lacking, so the line is 0 and FaultPlace leaves it
    // out.
    if (rows < 4)
      return fail(TFault::CountRange, 0, 0, QString::number(rows));
    problem.ItemCount = rows;
  }
  // The totals as the windows sum them: the length column first, then the priority column.
  int totalLength = 0;
  for (int column = 1; column <= 2; ++column) {
    int sum = 0;
    for (const TRow& row : table.Rows)
      if (qAddOverflow(sum, Platform::StrToInt(column == 1 ? row.Length : row.Priority), &sum))
        return fail(TFault::TotalOverflow, row.Line, column, {});
    if (column == 1)
      totalLength = sum;
  }
  for (const TRow& row : table.Rows) {
    problem.Lengths << row.Length;
    problem.Priorities << row.Priority;
  }
  if (table.VolumeLine) {
    const int volume = Platform::StrToInt(table.Volume);
    if (volume == 0)
      return fail(TFault::VolumeZero, table.VolumeLine, 0, table.Volume);
    // Equality is refused too, since every item would then fit: lengths 3, 4, 5 and 6 allow a
    // volume of 17 but not 18.
    if (totalLength <= volume)
      return fail(TFault::VolumeTooLarge, table.VolumeLine, 0, table.Volume);
    problem.Volume = table.Volume;
  }
  return true;
}

bool CheckSolvable(const TProblem& problem, TFault& fault) {
  fault = TFault();
  // The faults are looked for in this order: unfilled rows, no volume, then priorities that are
  // all zero. Only the first is reported.
  if (problem.Lengths.size() < problem.ItemCount) {
    fault.Kind = TFault::NotFull;
    fault.Value = ItemTexts::tr("%1 из %2").arg(problem.Lengths.size()).arg(problem.ItemCount);
    return false;
  }
  if (problem.Volume.isEmpty()) {
    fault.Kind = TFault::NoVolume;
    return false;
  }
  // One priority other than zero is enough. Comparing numbers, not texts, lets "00" count as zero.
  for (const QString& p : problem.Priorities)
    if (Platform::StrToInt(p) != 0)
      return true;
  fault.Kind = TFault::Empty;
  return false;
}

QByteArray ProblemFile(const TProblem& problem, const QString& version) {
  QString text = QStringLiteral("# Selvarin %1: задача о рюкзаке\r\n").arg(version);
  // The count goes before the rows so that a partly filled table reads back with its full number
  // of items; ReadProblem would otherwise take the rows for the count.
  text += QStringLiteral("предметов %1\r\n").arg(problem.ItemCount);
  // The tab outranks the other separators in SeparatorOf, so these rows split into the same two
  // fields when read.
  for (qsizetype r = 0; r < problem.Lengths.size(); ++r)
    text += problem.Lengths[r] + u'\t' + problem.Priorities[r] + QStringLiteral("\r\n");
  if (!problem.Volume.isEmpty())
    text += QStringLiteral("объем %1\r\n").arg(problem.Volume);
  return text.toUtf8();
}

TPastePlan PlanPaste(const QString& text, const QStringList& lengths, const QStringList& priorities, int nextRow,
                     int room) {
  TPastePlan plan;
  plan.Room = room;
  TTableText table;
  if (!ReadTable(text, table, plan.Fault)) {
    // The table row that the text's row would fill; a row past the free ones fills none, and
    // the fault is named by the text's line alone.
    if (plan.Fault.Row)
      plan.Fault.Row = plan.Fault.Row <= room ? plan.Fault.Row + nextRow - 1 : 0;
    return plan;
  }
  const auto fail = [&plan](TFault::TKind kind, int line, int column, const QString& value, int row) {
    Fail(plan.Fault, kind, line, column, value, row);
    return plan;
  };
  const int count = int(table.Rows.size());
  plan.Count = count;
  // A text holding only a volume line is accepted, and the plan then carries the volume with no
  // rows.
  if (count == 0 && table.Volume.isEmpty())
    return fail(TFault::Nothing, 0, 0, {}, 0);
  if (count > room)
    return fail(TFault::TooManyRows, table.Rows[size_t(room)].Line, 0, QString::number(room), 0);
  const int itemCount = int(lengths.size());
  // Each column is summed as it would stand after the paste, pasted rows and existing cells
  // together, so that an overflow is found before anything is changed. Both lists need the same
  // number of rows.
  for (int column = 1; column <= 2; ++column) {
    int sum = 0;
    for (int r = 1; r <= itemCount; ++r) {
      // With nextRow 3 and count 2, rows 3 and 4 come from table.Rows[0] and [1], and the others
      // from the present cells.
      const bool pasted = r >= nextRow && r < nextRow + count;
      const TRow* row = pasted ? &table.Rows[size_t(r - nextRow)] : nullptr;
      const QString& cell = row ? (column == 1 ? row->Length : row->Priority) : (column == 1 ? lengths : priorities)[r - 1];
      int value = 0;
      try {
        value = Platform::StrToInt(cell);
      } catch (const Platform::EConvertError&) {
        return fail(TFault::NotAnInteger, row ? row->Line : 0, column, cell, r);
      }
      if (qAddOverflow(sum, value, &sum))
        return fail(TFault::TotalOverflow, row ? row->Line : 0, column, cell, r);
    }
  }
  // The rows are handed over only after every check, so a plan with a fault has none, though its
  // Count may already be set.
  plan.Rows = std::move(table.Rows);
  plan.Volume = table.Volume;
  return plan;
}

}  // namespace ItemText
