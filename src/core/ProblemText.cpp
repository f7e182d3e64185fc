// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "core/ProblemText.h"

#include "platform/system/SysUtils.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QtNumeric>
#include <cstring>
#include <type_traits>

// The context of the messages' texts for the translation tools.
struct ProblemTexts {
  Q_DECLARE_TR_FUNCTIONS(ProblemTexts)
};

namespace ProblemText {

namespace {

constexpr int QuotedLength = 40;

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// The spaces a spreadsheet puts between digit groups, and around values.
bool IsGroupSpace(char16_t c) { return c == u' ' || c == u'\u00A0' || c == u'\u202F'; }
bool IsBlank(char16_t c) { return IsGroupSpace(c) || c == u'\t'; }

// A line is read as a view: of the text where it came as text, of the bytes where a file's line
// is ASCII (most are: digits and separators), so that no line is copied to be read.
char16_t At(QStringView v, qsizetype i) { return v[i].unicode(); }
char16_t At(QLatin1StringView v, qsizetype i) { return uchar(v.data()[i]); }
// A character's next place: the first stretch by a loop (a line end or a separator is mostly
// near), beyond it by the library's vector search.
constexpr qsizetype ShortStretch = 32;
template <class V> qsizetype FindNear(V v, char16_t c, qsizetype& from) {
  for (const qsizetype near = qMin(v.size(), from + ShortStretch); from < near; ++from)
    if (At(v, from) == c)
      return from;
  return -1;
}
qsizetype Find(QStringView v, char16_t c, qsizetype from) {
  const qsizetype at = FindNear(v, c, from);
  return at >= 0 || from >= v.size() ? at : v.indexOf(QChar(c), from);
}
qsizetype Find(QLatin1StringView v, char16_t c, qsizetype from) {
  const qsizetype at = FindNear(v, c, from);
  if (at >= 0 || from >= v.size())
    return at;
  const void* p = std::memchr(v.data() + from, int(c), size_t(v.size() - from));
  return p ? static_cast<const char*>(p) - v.data() : -1;
}
QString Str(QStringView v) { return v.toString(); }
QString Str(QLatin1StringView v) { return QString(v); }
template <class V> constexpr bool IsWide = std::is_same_v<V, QStringView>;

// Whether the bytes are all ASCII, eight at a time.
bool IsAscii(QByteArrayView bytes) {
  const char* p = bytes.data();
  qsizetype n = bytes.size();
  for (; n >= 8; p += 8, n -= 8) {
    quint64 w;
    std::memcpy(&w, p, 8);
    if (w & 0x8080808080808080ull)
      return false;
  }
  for (; n > 0; ++p, --n)
    if (uchar(*p) & 0x80)
      return false;
  return true;
}

// Where the run of ASCII digits from `from` on ends: eight bytes or four UTF-16 units at a time
// (a unit is a digit when its high bits are those of '0' and adding 6 does not carry into them).
qsizetype DigitsEnd(QLatin1StringView v, qsizetype i) {
  constexpr quint64 high = 0xF0F0F0F0F0F0F0F0ull, zero = 0x3030303030303030ull, six = 0x0606060606060606ull;
  for (quint64 w; i + 8 <= v.size(); i += 8) {
    std::memcpy(&w, v.data() + i, 8);
    if ((w & high) != zero || ((w + six) & high) != zero)
      break;
  }
  while (i < v.size() && IsAsciiDigit(At(v, i)))
    ++i;
  return i;
}
qsizetype DigitsEnd(QStringView v, qsizetype i) {
  constexpr quint64 high = 0xFFF0FFF0FFF0FFF0ull, zero = 0x0030003000300030ull, six = 0x0006000600060006ull;
  for (quint64 w; i + 4 <= v.size(); i += 4) {
    std::memcpy(&w, v.utf16() + i, 8);
    if ((w & high) != zero || ((w + six) & high) != zero)
      break;
  }
  while (i < v.size() && IsAsciiDigit(At(v, i)))
    ++i;
  return i;
}

template <class V> V Trimmed(V s) {
  qsizetype first = 0, last = s.size();
  while (first < last && IsGroupSpace(At(s, first)))
    ++first;
  while (last > first && IsGroupSpace(At(s, last - 1)))
    --last;
  return s.sliced(first, last - first);
}

// The value as a fault keeps it: as many characters as a message quotes, and one more for «…».
template <class V> QString Kept(V value) { return Str(value.sliced(0, qMin<qsizetype>(value.size(), QuotedLength + 1))); }

// Whether a character is not a format character (nor a high surrogate, whose pair decides):
// below U+0600 only U+00AD is one, so that Cyrillic text is passed over without a lookup.
bool IsVisible(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x600)
    return u != 0xAD;
  return !c.isHighSurrogate() && c.category() != QChar::Other_Format;
}

// The line without the characters a user cannot see: direction marks, zero-width spaces and
// joiners, the byte-order mark, soft hyphens (Unicode's format characters). The line itself
// where it has none, else a copy in buffer.
QStringView Visible(QStringView line, QString& buffer) {
  // Every format character lies at U+00AD or above: four characters below U+0080 at a time are
  // passed over. A high surrogate stops the scan too, as the category is that of the whole pair
  // (U+E0001, the tags).
  qsizetype first = 0;
  const qsizetype n = line.size();
  for (; first + 4 <= n; first += 4) {
    quint64 w;
    std::memcpy(&w, line.utf16() + first, 8);
    if (w & 0xFF80FF80FF80FF80ull)
      break;
  }
  while (first < n && IsVisible(line[first]))
    ++first;
  if (first == n)
    return line;
  buffer.clear();
  buffer.reserve(n);
  buffer.append(line.left(first));
  for (qsizetype i = first; i < n; ++i) {
    const QChar c = line[i];
    if (IsVisible(c)) {
      buffer.append(c);
    } else if (c.isHighSurrogate() && i + 1 < n && line[i + 1].isLowSurrogate()) {
      const char32_t u = QChar::surrogateToUcs4(c, line[i + 1]);
      if (QChar::category(u) != QChar::Other_Format)
        buffer.append(c).append(line[i + 1]);
      ++i;
    } else if (c.category() != QChar::Other_Format) {
      buffer.append(c);
    }
  }
  return buffer;
}

// Whether the line has a space between two of its values, not only around them.
template <class V> bool HasInnerSpace(V line) {
  qsizetype first = 0, last = line.size();
  while (first < last && IsBlank(At(line, first)))
    ++first;
  while (last > first && IsBlank(At(line, last - 1)))
    --last;
  const qsizetype space = Find(line, u' ', first);
  return space >= 0 && space < last;
}

bool IsDecimalComma(char16_t before, char16_t after) { return IsAsciiDigit(before) && IsAsciiDigit(after); }

// The separator of a line: tab, else semicolon, else comma outside double quotes; else a
// space (runs of spaces). A line whose values are separated by spaces and whose every comma
// stands between two digits has decimal commas («12,0 5»): its separator is the space.
template <class V> char16_t SeparatorOf(V line) {
  const qsizetype n = line.size();
  if (n >= ShortStretch && Find(line, u'"', 0) < 0) {
    if (Find(line, u'\t', 0) >= 0)
      return u'\t';
    if (Find(line, u';', 0) >= 0)
      return u';';
    qsizetype comma = Find(line, u',', 0);
    if (comma < 0)
      return u' ';
    for (; comma >= 0; comma = Find(line, u',', comma + 1))
      if (comma == 0 || comma + 1 == n || !IsDecimalComma(At(line, comma - 1), At(line, comma + 1)))
        return u',';
    return HasInnerSpace(line) ? u' ' : u',';
  }
  // A short line, or one with quotes, in one loop.
  bool quoted = false, semicolon = false, comma = false, decimal = true;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = At(line, i);
    if (c == u'"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == u'\t') {
      return u'\t';
    } else if (c == u';') {
      semicolon = true;
    } else if (c == u',') {
      comma = true;
      decimal = decimal && i > 0 && i + 1 < n && IsDecimalComma(At(line, i - 1), At(line, i + 1));
    }
  }
  if (semicolon)
    return u';';
  return comma && !(decimal && HasInnerSpace(line)) ? u',' : u' ';
}

// The line's fields one after another, each trimmed of the spaces around it and unquoted; a
// trailing separator makes no last empty field. A quoted field is unquoted into the cursor's
// own buffer (Scratched()), valid until the next field.
template <class V> class TFields {
public:
  explicit TFields(V line) : line_(line), separator_(SeparatorOf(line)) {}
  bool Next(V& field) {
    if (done_)
      return false;
    const qsizetype n = line_.size();
    qsizetype i = i_;
    if (separator_ == u' ')
      while (i < n && At(line_, i) == u' ')
        ++i;
    qsizetype start = i;
    while (start < n && IsGroupSpace(At(line_, start)) && At(line_, start) != separator_)
      ++start;
    scratched_ = false;
    if constexpr (IsWide<V>) {
      if (start < n && At(line_, start) == u'"') {
        // A quoted field runs to the quote that is not doubled; what follows it up to the
        // separator is kept as written.
        scratch_.clear();
        qsizetype j = start + 1;
        for (; j < n; ++j) {
          if (At(line_, j) == u'"') {
            if (j + 1 < n && At(line_, j + 1) == u'"') {
              scratch_.append(u'"');
              ++j;
              continue;
            }
            break;
          }
          scratch_.append(line_[j]);
        }
        i = j < n ? j + 1 : n;
        const qsizetype end = Find(line_, separator_, i);
        scratch_.append(line_.sliced(i, (end < 0 ? n : end) - i));
        i = end < 0 ? n : end;
        field = Trimmed(QStringView(scratch_));
        scratched_ = true;
      }
    }
    if (!scratched_) {
      const qsizetype end = Find(line_, separator_, i);
      i = end < 0 ? n : end;
      field = Trimmed(line_.sliced(start, i - start));
    }
    if (i >= n) {
      done_ = true;
    } else {
      ++i;  // the separator
      if (separator_ == u' ') {
        while (i < n && At(line_, i) == u' ')
          ++i;
        done_ = i >= n;
      }
    }
    i_ = i;
    return true;
  }
  bool Scratched() const { return scratched_; }

private:
  V line_;
  char16_t separator_;
  qsizetype i_ = 0;
  bool done_ = false, scratched_ = false;
  QString scratch_;
};

// A field kept while later ones are read: its view, or its copy where it was unquoted.
template <class V> struct TKept {
  V view;
  QString own;
  void Set(V field, bool scratched) {
    if constexpr (IsWide<V>) {
      if (scratched) {
        own = field.toString();
        view = own;
        return;
      }
    }
    view = field;
  }
};

// Where a value's whole part ends when it is written as a spreadsheet shows a whole number:
// digits, in groups of three split by one group space, then a fraction of zeros after a point
// or a comma; the fault otherwise.
template <class V> TFault::TKind WholePart(V value, qsizetype& end) {
  const qsizetype n = value.size();
  qsizetype i = DigitsEnd(value, 0);
  end = i;
  if (i == n)
    return n ? TFault::None : TFault::NotDigits;
  bool any = i > 0;
  int group = int(qMin<qsizetype>(i, 4));  // more than three digits before a group space is no grouping
  bool grouped = false;
  while (i < n) {
    const char16_t c = At(value, i);
    if (IsAsciiDigit(c)) {
      any = true;
      ++group;
      ++i;
    } else if (IsGroupSpace(c) && group > 0 && i + 1 < n && IsAsciiDigit(At(value, i + 1))) {
      if ((grouped && group != 3) || (!grouped && group > 3))
        return TFault::NotDigits;
      grouped = true;
      group = 0;
      ++i;
    } else {
      break;
    }
  }
  if (!any || (grouped && group != 3))
    return TFault::NotDigits;
  end = i;
  if (i == n)
    return TFault::None;
  if (At(value, i) != u'.' && At(value, i) != u',')
    return TFault::NotDigits;
  if (++i == n)
    return TFault::NotDigits;
  bool zero = true;
  for (; i < n; ++i) {
    if (!IsAsciiDigit(At(value, i)))
      return TFault::NotDigits;
    zero = zero && At(value, i) == u'0';
  }
  return zero ? TFault::None : TFault::Fraction;
}

// What keeps a value from being a whole number within 2147483647; None when it is one.
template <class V> TFault::TKind CheckNumber(V value) {
  if (value.isEmpty())
    return TFault::Missing;
  qsizetype end = 0;
  const TFault::TKind kind = WholePart(value, end);
  if (kind != TFault::None)
    return kind;
  int significant = 0;  // digits after the leading zeros, read up to one too many
  qint64 v = 0;
  for (qsizetype k = 0; k < end && significant <= 10; ++k) {
    const char16_t c = At(value, k);
    if (!IsAsciiDigit(c) || (significant == 0 && c == u'0'))
      continue;
    ++significant;
    v = v * 10 + (c - u'0');
  }
  return significant > 10 || v > 2147483647 ? TFault::TooLarge : TFault::None;
}

// The digits of a value that CheckNumber accepted, as the table keeps them: leading zeros
// kept, group spaces and a zero fraction dropped.
template <class V> QString Digits(V value) {
  qsizetype end = 0;
  WholePart(value, end);
  if (DigitsEnd(value, 0) == end)
    return Str(value.sliced(0, end));
  QString digits;
  digits.reserve(end);
  for (qsizetype k = 0; k < end; ++k)
    if (IsAsciiDigit(At(value, k)))
      digits.append(QChar(At(value, k)));
  return digits;
}

// The number of a value that the reader kept: digits alone, within 2147483647, as StrToInt
// reads them.
int ValueOfDigits(const QString& digits) {
  qint64 value = 0;
  for (const QChar c : digits)
    value = value * 10 + (c.unicode() - u'0');
  return int(value);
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

template <class V> bool IsWord(V field, std::initializer_list<const char16_t*> words) {
  for (const char16_t* w : words)
    if (QStringView(w).compare(field, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}
template <class V> bool IsLengthName(V f) { return IsWord(f, {u"Длина", u"Length"}); }
template <class V> bool IsPriorityName(V f) { return IsWord(f, {u"Приоритет", u"Priority"}); }
template <class V> bool IsNumberName(V f) { return IsWord(f, {u"Номер", u"Number"}); }

// The keywords of the special lines, and the one a message names for each.
enum class TKeyword { None, Volume, Count };
struct TKeywordName {
  const char16_t* word;
  TKeyword keyword;
  const char16_t* named;
};
constexpr TKeywordName Keywords[] = {{u"объем", TKeyword::Volume, u"объем"},
                                     {u"объём", TKeyword::Volume, u"объем"},
                                     {u"volume", TKeyword::Volume, u"volume"},
                                     {u"предметов", TKeyword::Count, u"предметов"},
                                     {u"items", TKeyword::Count, u"items"}};

char16_t Lower(char16_t c) { return QChar(c).toLower().unicode(); }

// Whether a word is one letter off the keyword, in any case: one changed, added or left out.
template <class V> bool OneLetterOff(V word, QStringView keyword) {
  const qsizetype a = word.size(), b = keyword.size();
  if (a > b + 1 || b > a + 1)
    return false;
  qsizetype i = 0, j = 0;
  int edits = 0;
  while (i < a && j < b) {
    if (Lower(At(word, i)) == Lower(keyword[j].unicode())) {
      ++i;
      ++j;
      continue;
    }
    if (++edits > 1)
      return false;
    if (a == b) {
      ++i;
      ++j;
    } else if (a > b) {
      ++i;
    } else {
      ++j;
    }
  }
  edits += int((a - i) + (b - j));
  return edits == 1;
}

// The keyword a word is one letter off; null when none.
const char16_t* MeantKeyword(QStringView word) {
  for (const TKeywordName& k : Keywords)
    if (OneLetterOff(word, QStringView(k.word)))
      return k.named;
  return nullptr;
}

// How a line's first field may start a special line: a word, then nothing, or a colon or an
// equals sign and what follows it (the value where it is written without a space: «объем:5»).
template <class V> struct TLead {
  V word, rest;
  bool sign = false;  // a colon or an equals sign follows the word
  bool form = false;  // the field is a word, alone or before a sign
};
template <class V> TLead<V> LeadOf(V field) {
  TLead<V> lead;
  qsizetype w = 0;
  while (w < field.size() && QChar::isLetter(char32_t(At(field, w))))
    ++w;
  if (w == 0)
    return lead;
  lead.word = field.sliced(0, w);
  const V tail = Trimmed(field.sliced(w));
  if (tail.isEmpty()) {
    lead.form = true;
  } else if (At(tail, 0) == u':' || At(tail, 0) == u'=') {
    lead.form = lead.sign = true;
    lead.rest = Trimmed(tail.sliced(1));
  }
  return lead;
}
template <class V> TKeyword KeywordOf(V word) {
  for (const TKeywordName& k : Keywords)
    if (QStringView(k.word).compare(word, Qt::CaseInsensitive) == 0)
      return k.keyword;
  return TKeyword::None;
}

template <class V> bool HasDigit(V line) {
  for (qsizetype i = 0; i < line.size(); ++i)
    if (IsAsciiDigit(At(line, i)))
      return true;
  return false;
}

bool HasLoneSurrogate(QStringView s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
      ++i;
    else if (s[i].isSurrogate())
      return true;
  }
  return false;
}

// The first line of the problem files the program writes (never ASCII alone).
bool IsProgramLine(QStringView line) {
  return line.startsWith(QStringLiteral("# Selvarin ")) && line.endsWith(QStringLiteral(": задача о рюкзаке"));
}
bool IsProgramLine(QLatin1StringView) { return false; }

// Calls read(line, number) for each line of the text, ended by CR LF, LF or CR (a last line
// end makes no empty line after it), until read returns false. Each kind of line end is
// searched for again only once the reading has passed the last one found.
template <class V, class F> bool EachLine(V text, F read) {
  const qsizetype n = text.size();
  qsizetype start = 0, lf = -2, cr = -2;  // the next of each at or after start; -1 none, -2 not yet searched
  for (int number = 1; start < n; ++number) {
    if (lf != -1 && lf < start)
      lf = Find(text, u'\n', start);
    if (cr != -1 && cr < start)
      cr = Find(text, u'\r', start);
    qsizetype end = n;
    if (lf >= 0)
      end = lf;
    if (cr >= 0 && cr < end)
      end = cr;
    if (!read(text.sliced(start, end - start), number))
      return false;
    start = end + 1;
    if (end < n && At(text, end) == u'\r' && start < n && At(text, start) == u'\n')
      ++start;
  }
  return true;
}

// The reader's state between lines: what the text has said so far and where it must stop.
// It stops at the first line that cannot be used, so that what follows it costs nothing.
class TReader {
public:
  // Reads at most `room` item rows, and with countLimits no more than the item count line
  // allows; comments (when given) receives the leading comment lines but the program's own.
  TReader(TTableText& table, TFault& fault, int room, bool countLimits, QStringList* comments)
      : table_(table), fault_(fault), room_(room), countLimits_(countLimits), comments_(comments) {
    table_.Rows.reserve(size_t(qBound(0, room, MaxItems)));
  }

  // One line (numbered from 1); false where the reading stops at a fault.
  template <class V> bool Line(V line, int number) {
    if (PlainRow(line, number))
      return true;
    if constexpr (IsWide<V>) {
      return Content(line, Visible(line, visible_), number);
    } else {
      // An ASCII line holds no invisible character; one with quotes is read as text, as its
      // quoted fields are unquoted into text.
      if (Find(line, u'"', 0) >= 0) {
        const QString wide(line);
        return Line(QStringView(wide), number);
      }
      return Content(line, line, number);
    }
  }

private:
  bool fail(TFault::TKind kind, int line, int column, const QString& value, int row = 0) {
    return Fail(fault_, kind, line, column, value, row);
  }

  // The row limit: the free rows, and where it counts, the item count line's number.
  int RowLimit() const { return countLimits_ && table_.ItemCountLine ? qMin(table_.ItemCount, room_) : room_; }

  // A line of two runs of up to nine digits split by one tab or one space, as most rows are
  // written, where the columns are the first two: taken as the row that the reading field by
  // field would make of it (no invisible character, no keyword, no header, both values whole
  // numbers within the limit), without that reading's cost. False where the line is any other,
  // or the row would be one too many: the general reading reads it.
  template <class V> bool PlainRow(V line, int number) {
    if (lengthColumn_ != 0 || priorityColumn_ != 1 || numberColumn_ >= 0 || named_ ||
        int(table_.Rows.size()) >= RowLimit())
      return false;
    // Each run is scanned to its tenth character at most, so a long value is read once, by the
    // general reading.
    const qsizetype n = line.size();
    qsizetype split = 0;
    while (split < n && split < 10 && IsAsciiDigit(At(line, split)))
      ++split;
    if (split == 0 || split > 9 || split + 1 >= n || (At(line, split) != u'\t' && At(line, split) != u' '))
      return false;
    qsizetype end = split + 1;
    while (end < n && end - split <= 10 && IsAsciiDigit(At(line, end)))
      ++end;
    if (end != n || end - split - 1 > 9)
      return false;
    leading_ = false;
    TRow row;
    row.Line = number;
    row.Length = Str(line.sliced(0, split));
    row.Priority = Str(line.sliced(split + 1));
    table_.Rows.push_back(std::move(row));
    return true;
  }

  template <class V> bool Content(V raw, V line, int number) {
    qsizetype k = 0;
    while (k < line.size() && IsBlank(At(line, k)))
      ++k;
    if (k == line.size()) {
      leading_ = false;
      return true;
    }
    if (At(line, k) == u'#') {
      if (comments_ && leading_ && !(number == 1 && IsProgramLine(line)))
        comments_->append(Comment(raw));
      return true;
    }
    leading_ = false;
    TFields<V> fields(line);
    V first;
    fields.Next(first);
    TKept<V> keptFirst;
    keptFirst.Set(first, fields.Scratched());
    first = keptFirst.view;
    if (first.isEmpty()) {
      // A line of separators alone says nothing.
      TFields<V> probe = fields;
      V f;
      bool any = false;
      while (!any && probe.Next(f))
        any = !f.isEmpty();
      if (!any)
        return true;
    }
    const TLead<V> lead = LeadOf(first);
    const TKeyword keyword = lead.form ? KeywordOf(lead.word) : TKeyword::None;
    if (keyword != TKeyword::None)
      return Special(keyword, lead, fields, number);
    if (table_.Rows.empty() && !header_ && !HasDigit(line))
      return Header(first, fields, number);
    // A word one letter off a keyword where a row would read a number: a slip in a special line.
    if (lead.form && (lengthColumn_ == 0 || priorityColumn_ == 0 || numberColumn_ == 0) && MeantKeyword(Str(lead.word)))
      return fail(TFault::KeywordSlip, number, 0, Kept(lead.word));
    return Row(first, fields, number);
  }

  template <class V> static QString Comment(V raw) {
    QString comment = Str(raw);
    // As the problem file will write it back: a lone surrogate has no UTF-8.
    if constexpr (IsWide<V>)
      if (HasLoneSurrogate(raw))
        comment = QString::fromUtf8(comment.toUtf8());
    return comment;
  }

  // «объем N», «предметов N» and their English words: one value after the word, a colon or an
  // equals sign between them allowed.
  template <class V> bool Special(TKeyword keyword, const TLead<V>& lead, TFields<V>& fields, int number) {
    const bool volume = keyword == TKeyword::Volume;
    int& seen = volume ? table_.VolumeLine : table_.ItemCountLine;
    if (seen) {
      fail(volume ? TFault::VolumeTwice : TFault::CountTwice, number, 0, {});
      fault_.OtherLine = seen;
      return false;
    }
    // The values up to the last that is not empty; the first of them kept.
    int values = 0, empties = 0;
    TKept<V> value;
    bool sign = lead.sign;
    const auto take = [&](V v, bool scratched) {
      if (v.isEmpty()) {
        ++empties;
        return;
      }
      values += empties + 1;
      empties = 0;
      if (values == 1)
        value.Set(v, scratched);
    };
    if (sign && !lead.rest.isEmpty())
      take(lead.rest, false);
    V f;
    for (bool next = true; fields.Next(f); next = false) {
      if (next && !sign && !f.isEmpty() && (At(f, 0) == u':' || At(f, 0) == u'=')) {
        sign = true;
        f = Trimmed(f.sliced(1));
        if (f.isEmpty())
          continue;
      }
      take(f, fields.Scratched());
      if (values > 1)
        break;
    }
    if (values != 1)
      return fail(volume ? TFault::VolumeNotNumber : TFault::CountNotNumber, number, 0, {});
    const TFault::TKind kind = CheckNumber(value.view);
    if (kind != TFault::None)
      return fail(volume && kind == TFault::Fraction ? TFault::VolumeFraction : kind, number, 0, Kept(value.view));
    seen = number;
    const QString digits = Digits(value.view);
    if (volume) {
      table_.Volume = digits;
      return true;
    }
    table_.ItemCount = Platform::StrToInt(digits);
    if (table_.ItemCount < 4 || table_.ItemCount > MaxItems)
      return fail(TFault::CountRange, number, 0, digits);
    if (countLimits_ && int(table_.Rows.size()) > table_.ItemCount)
      return fail(TFault::TooManyRows, table_.Rows[size_t(table_.ItemCount)].Line, 0,
                  QString::number(table_.ItemCount));
    return true;
  }

  // A first line with no digit at all: its names place the columns.
  template <class V> bool Header(V first, TFields<V>& fields, int number) {
    header_ = true;
    if (IsWord(first, {u"Вектор", u"Vector"}))  // the headings of either language
      return fail(TFault::ResultsCopy, number, 0, Kept(first));
    int length = -1, priority = -1;
    V f = first;
    for (int c = 0;; ++c) {
      if (IsLengthName(f) && length < 0)
        length = c;
      else if (IsPriorityName(f) && priority < 0)
        priority = c;
      else if (IsNumberName(f) && numberColumn_ < 0)
        numberColumn_ = c;
      if (!fields.Next(f))
        break;
    }
    if (length < 0 && priority < 0 && numberColumn_ < 0)
      return true;  // other names: the columns by position
    named_ = true;
    if (length < 0 && priority < 0) {
      // Only the numbers are named: the two columns after them.
      length = numberColumn_ == 0 ? 1 : 0;
      priority = length + 1 == numberColumn_ ? length + 2 : length + 1;
    }
    if (length < 0)
      return fail(TFault::HeaderColumn, number, 1, {});
    if (priority < 0)
      return fail(TFault::HeaderColumn, number, 2, {});
    lengthColumn_ = length;
    priorityColumn_ = priority;
    return true;
  }

  template <class V> bool Row(V first, TFields<V>& fields, int number) {
    const int rowNumber = int(table_.Rows.size()) + 1;
    // The fields the row reads: the length, the priority and, in a named copy, the number.
    TKept<V> length, priority, itemNumber;
    const int last = qMax(qMax(lengthColumn_, priorityColumn_), numberColumn_);
    V f = first;
    bool scratched = false;
    for (int c = 0; c <= last; ++c) {
      if (c == lengthColumn_)
        length.Set(f, scratched);
      else if (c == priorityColumn_)
        priority.Set(f, scratched);
      else if (c == numberColumn_)
        itemNumber.Set(f, scratched);
      if (c < last && !fields.Next(f))
        break;
      scratched = fields.Scratched();
    }
    if (named_ && numberColumn_ >= 0 && IsWord(itemNumber.view, {u"Всего", u"Total"}))
      return true;  // the total row of the item table's own copy
    const int limit = RowLimit();
    if (int(table_.Rows.size()) >= limit)
      return fail(TFault::TooManyRows, number, 0, QString::number(limit));
    TRow row;
    row.Line = number;
    for (int column = 1; column <= 2; ++column) {
      const V value = (column == 1 ? length : priority).view;
      const TFault::TKind kind = CheckNumber(value);
      if (kind != TFault::None)
        return fail(kind, number, column, Kept(value), rowNumber);
      (column == 1 ? row.Length : row.Priority) = Digits(value);
    }
    if (!named_) {
      while (fields.Next(f))
        if (!f.isEmpty())
          return fail(TFault::Extra, number, 0, Kept(f), rowNumber);
    }
    table_.Rows.push_back(std::move(row));
    return true;
  }

  TTableText& table_;
  TFault& fault_;
  const int room_;
  const bool countLimits_;
  QStringList* const comments_;
  // Columns of the length, the priority and the item numbers; -1 where there is none.
  int lengthColumn_ = 0, priorityColumn_ = 1, numberColumn_ = -1;
  bool named_ = false, header_ = false;
  bool leading_ = true;  // no line but comments so far
  QString visible_;
};

}  // namespace

QString ColumnName(int column) { return column == 1 ? ProblemTexts::tr("Длина") : ProblemTexts::tr("Приоритет"); }

QString Quoted(const QString& value) {
  if (value.size() <= QuotedLength)
    return value;
  qsizetype cut = QuotedLength;
  if (value[cut - 1].isHighSurrogate())
    --cut;
  return value.left(cut) + u'…';
}

QString FaultText(const TFault& f, TSource source) {
  const QString v = Quoted(f.Value);
  switch (f.Kind) {
  case TFault::None:
    return {};
  case TFault::Nothing:
    return ProblemTexts::tr("нет ни одной строки с длиной и приоритетом");
  case TFault::NotDigits:
    return ProblemTexts::tr("«%1» не является целым числом без знака").arg(v);
  case TFault::Fraction:
    return ProblemTexts::tr("«%1» не является целым числом: у него есть дробная часть").arg(v);
  case TFault::TooLarge:
    return ProblemTexts::tr("число «%1» больше 2147483647").arg(v);
  case TFault::Missing:
    return ProblemTexts::tr("нет значения");
  case TFault::Extra:
    return ProblemTexts::tr("лишнее значение «%1» после столбца «Приоритет»").arg(v);
  case TFault::ResultsCopy:
    return ProblemTexts::tr("это копия таблицы результатов (её первый столбец «Вектор»), а не таблица предметов");
  case TFault::HeaderColumn:
    return ProblemTexts::tr("в строке заголовка нет столбца «%1»").arg(ColumnName(f.Column));
  case TFault::VolumeTwice:
    return ProblemTexts::tr("оптимизируемый объем уже задан в строке %1").arg(f.OtherLine);
  case TFault::VolumeNotNumber:
    return ProblemTexts::tr("в строке объема должно быть одно число");
  case TFault::CountTwice:
    return ProblemTexts::tr("число предметов уже задано в строке %1").arg(f.OtherLine);
  case TFault::CountNotNumber:
    return ProblemTexts::tr("в строке числа предметов должно быть одно число");
  case TFault::Encoding:
    if (source == TSource::Text)
      return ProblemTexts::tr("в тексте есть нулевые символы (U+0000): это не текст таблицы");
    return ProblemTexts::tr("файл в кодировке %1 или не текстовый: сохраните его в UTF-8 или Windows-1251").arg(v);
  case TFault::CountRange:
    return ProblemTexts::tr("Предметов должно быть от 4 до 13, а в %1 их %2")
        .arg(source == TSource::Text ? ProblemTexts::tr("тексте") : ProblemTexts::tr("файле"), v);
  case TFault::TooManyRows:
    return ProblemTexts::tr("строк с предметами больше, чем предметов (%1)").arg(v);
  case TFault::TotalOverflow:
    return ProblemTexts::tr("сумма столбца превысила бы 2147483647");
  case TFault::NotAnInteger:
    return ProblemTexts::tr("«%1» не является допустимым целым числом").arg(v);
  case TFault::VolumeZero:
    return ProblemTexts::tr("Введите значение поля!");
  case TFault::VolumeTooLarge:
    return ProblemTexts::tr("Нет смысла в решении этой задачи, т.к. оптимизируемый объем не менее суммы");
  case TFault::NoVolume:
    return ProblemTexts::tr("Не задан оптимизируемый объем: нужна строка «объем N» или «volume N»");
  case TFault::NotFull:
    return ProblemTexts::tr("заполнено строк: %1, а для решения нужны все").arg(v);
  case TFault::Empty:
    return ProblemTexts::tr("Таблица значений не должна быть пустой");
  case TFault::VolumeFraction:
    return ProblemTexts::tr("оптимизируемый объем «%1» не является целым числом: у него есть дробная часть").arg(v);
  case TFault::KeywordSlip: {
    const char16_t* meant = MeantKeyword(f.Value);
    return ProblemTexts::tr("непонятное слово «%1»: возможно, имелось в виду «%2»")
        .arg(v, meant ? QString::fromUtf16(meant) : QString());
  }
  }
  return {};
}

QString FaultPlace(const TFault& f) {
  QStringList parts;
  if (f.Line)
    parts << ProblemTexts::tr("строка %1").arg(f.Line);
  if (f.Column && f.Kind != TFault::HeaderColumn)
    parts << ProblemTexts::tr("столбец «%1»").arg(ColumnName(f.Column));
  return parts.join(QStringLiteral(", "));
}

bool ReadTable(const QString& text, TTableText& table, TFault& fault, int room) {
  table = TTableText();
  fault = TFault();
  if (text.contains(QChar(u'\0')))
    return Fail(fault, TFault::Encoding, 0, 0, ProblemTexts::tr("UTF-16 без метки порядка байтов"));
  TReader reader(table, fault, room, false, nullptr);
  return EachLine(QStringView(text), [&reader](auto line, int number) { return reader.Line(line, number); });
}

QString DecodeText(const QByteArray& bytes, TEncoding& encoding) {
  const auto decode = [&bytes](QStringConverter::Encoding e, qsizetype skip) {
    QStringDecoder decoder(e, QStringConverter::Flag::Stateless);
    return QString(decoder(QByteArrayView(bytes).sliced(skip)));
  };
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
  if (bytes.isValidUtf8()) {
    encoding = TEncoding::Utf8;
    return QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
  }
  encoding = TEncoding::Windows1251;
  return Platform::DecodeWindows1251(bytes);
}

namespace {

// Reads a file's lines: an ASCII line from its bytes, any other decoded alone, so that the
// text of a whole file is never made; a file in UTF-16 or UTF-32 as the text of its bytes.
bool ReadFileLines(const QByteArray& bytes, TEncoding& encoding, TReader& reader, TFault& fault) {
  const auto read = [&reader](auto line, int number) { return reader.Line(line, number); };
  const auto zero = [&fault] {
    return Fail(fault, TFault::Encoding, 0, 0, ProblemTexts::tr("UTF-16 без метки порядка байтов"));
  };
  const bool wide = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
                    bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4));
  if (wide) {
    const QString text = DecodeText(bytes, encoding);
    if (text.contains(QChar(u'\0')))
      return zero();
    return EachLine(QStringView(text), read);
  }
  const bool utf8 = bytes.isValidUtf8();
  encoding = utf8 ? TEncoding::Utf8 : TEncoding::Windows1251;
  QByteArrayView view(bytes);
  if (utf8 && view.startsWith("\xEF\xBB\xBF"))
    view = view.sliced(3);
  if (std::memchr(view.data(), 0, size_t(view.size())))
    return zero();
  return EachLine(QLatin1StringView(view.data(), view.size()), [&](QLatin1StringView line, int number) {
    const QByteArrayView lineBytes(line.data(), line.size());
    if (IsAscii(lineBytes))
      return reader.Line(line, number);
    const QString text = utf8 ? QString::fromUtf8(lineBytes)
                              : Platform::DecodeWindows1251(QByteArray::fromRawData(line.data(), line.size()));
    return reader.Line(QStringView(text), number);
  });
}

}  // namespace

bool ReadProblem(const QByteArray& bytes, TProblem& problem, TFault& fault) {
  problem = TProblem();
  fault = TFault();
  TTableText table;
  TReader reader(table, fault, MaxItems, true, &problem.Comments);
  if (!ReadFileLines(bytes, problem.Encoding, reader, fault)) {
    // More rows than 13 with no item count line: how many more was not read.
    if (fault.Kind == TFault::TooManyRows && !table.ItemCountLine)
      Fail(fault, TFault::CountRange, fault.Line, 0, ProblemTexts::tr("больше %1").arg(MaxItems));
    return false;
  }
  const auto fail = [&fault](TFault::TKind kind, int line, int column, const QString& value) {
    return Fail(fault, kind, line, column, value);
  };
  const int rows = int(table.Rows.size());  // within the item count or 13: the reader stops there
  if (table.ItemCountLine) {
    problem.ItemCount = table.ItemCount;
  } else {
    if (rows == 0)
      return fail(TFault::Nothing, 0, 0, {});
    if (rows < 4)
      return fail(TFault::CountRange, 0, 0, QString::number(rows));
    problem.ItemCount = rows;
  }
  // The totals as the windows sum them: the length column first, then the priority column.
  int totalLength = 0;
  for (int column = 1; column <= 2; ++column) {
    int sum = 0;
    for (const TRow& row : table.Rows)
      if (qAddOverflow(sum, ValueOfDigits(column == 1 ? row.Length : row.Priority), &sum))
        return fail(TFault::TotalOverflow, row.Line, column, {});
    if (column == 1)
      totalLength = sum;
  }
  problem.Lengths.reserve(rows);
  problem.Priorities.reserve(rows);
  for (const TRow& row : table.Rows) {
    problem.Lengths << row.Length;
    problem.Priorities << row.Priority;
  }
  if (table.VolumeLine) {
    const int volume = Platform::StrToInt(table.Volume);
    if (volume == 0)
      return fail(TFault::VolumeZero, table.VolumeLine, 0, table.Volume);
    if (totalLength <= volume)
      return fail(TFault::VolumeTooLarge, table.VolumeLine, 0, table.Volume);
    problem.Volume = table.Volume;
  }
  return true;
}

bool CheckSolvable(const TProblem& problem, TFault& fault) {
  fault = TFault();
  if (problem.Lengths.size() < problem.ItemCount) {
    fault.Kind = TFault::NotFull;
    fault.Value = ProblemTexts::tr("%1 из %2").arg(problem.Lengths.size()).arg(problem.ItemCount);
    return false;
  }
  if (problem.Volume.isEmpty()) {
    fault.Kind = TFault::NoVolume;
    return false;
  }
  for (const QString& p : problem.Priorities)
    if (Platform::StrToInt(p) != 0)
      return true;
  fault.Kind = TFault::Empty;
  return false;
}

QByteArray ProblemFile(const TProblem& problem, const QString& version) {
  QString text = QStringLiteral("# Selvarin %1: задача о рюкзаке\r\n").arg(version);
  for (const QString& comment : problem.Comments)
    text += comment + QStringLiteral("\r\n");
  text += QStringLiteral("предметов %1\r\n").arg(problem.ItemCount);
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
  if (!ReadTable(text, table, plan.Fault, room)) {
    // The reader stops at the first row past the free ones: how many more was not read.
    if (plan.Fault.Kind == TFault::TooManyRows)
      plan.Count = room + 1;
    // The table row that the text's row would fill.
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
  if (count == 0 && table.Volume.isEmpty())
    return fail(TFault::Nothing, 0, 0, {}, 0);
  const int itemCount = int(lengths.size());
  for (int column = 1; column <= 2; ++column) {
    int sum = 0;
    for (int r = 1; r <= itemCount; ++r) {
      const bool pasted = r >= nextRow && r < nextRow + count;
      const TRow* row = pasted ? &table.Rows[size_t(r - nextRow)] : nullptr;
      const QString& cell = row ? (column == 1 ? row->Length : row->Priority) : (column == 1 ? lengths : priorities)[r - 1];
      int value = 0;
      if (row) {
        value = ValueOfDigits(cell);
      } else {
        try {
          value = Platform::StrToInt(cell);
        } catch (const Platform::EConvertError&) {
          return fail(TFault::NotAnInteger, 0, column, cell, r);
        }
      }
      if (qAddOverflow(sum, value, &sum))
        return fail(TFault::TotalOverflow, row ? row->Line : 0, column, cell, r);
    }
  }
  plan.Rows = std::move(table.Rows);
  plan.Volume = table.Volume;
  return plan;
}

}  // namespace ProblemText
