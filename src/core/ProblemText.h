// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The one reader of item tables as text, for every way a table arrives without being typed:
// rows pasted or dropped on the item table, a problem file opened in the windows, dropped on
// them or named on the command line. Widget-free, so that the command line runs without a
// display and the fuzz targets call it directly.
//
// A line holds its values separated by a tab (what spreadsheets put on the clipboard), else by
// semicolons, else by commas, else by runs of spaces; a field in double quotes (as spreadsheets
// write CSV, "" for a quote inside) is one value whatever it holds. A line whose values are
// separated by spaces and whose every comma stands between two digits has decimal commas
// («12,0 5» is 12 and 5); without a space the comma separates («3,5» is 3 and 5). A number is
// what a spreadsheet shows as a whole number: digits, in groups of three split by a space,
// U+00A0 or U+202F where a space is not the separator, with a zero fraction («12.0», «12,00»)
// allowed; it is kept as typed otherwise ("007" stays "007"). Empty lines and lines starting
// with # are skipped; invisible format characters (direction marks, zero-width spaces) are
// dropped before anything is read. One line anywhere may be the volume («объем N», «объём N»
// or «volume N», any case, a colon or an equals sign after the word allowed) and one the item
// count («предметов N» or «items N»); a word one letter off these is refused with the word
// meant. A first row with no digit at all is a header: its names («Длина», «Приоритет»,
// «Length», «Priority»; «Номер» for a column to skip; the first of a repeated name) place the
// columns, so the item table's own copy reads back (its row «Всего» is skipped). Nothing is
// ever dropped without a fault that says so.
//
// The reader stops at the first line it cannot use: a fault, or the item row after the last
// one there is room for (the item count, 13, or the free rows of a paste), so that a text of
// any size costs no more than its lines up to there. Lines are read where they lie, not copied;
// a value is copied only when a row takes it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace ProblemText {

// A problem file has a dozen meaningful lines; anything far beyond that is not one.
constexpr qsizetype MaxProblemSize = 16 * 1024 * 1024;
// The most items a problem has.
constexpr int MaxItems = 13;

// One item row: the line it is on (from 1) and its two values as normalised.
struct TRow {
  int Line = 0;
  QString Length, Priority;
};

// What the text says, before any rule of the windows is applied.
struct TTableText {
  std::vector<TRow> Rows;
  QString Volume;  // empty when there is no volume line
  int VolumeLine = 0;
  int ItemCount = 0;  // the item count line's number, 0 when there is none
  int ItemCountLine = 0;
};

// Why a text or a problem is refused, and where.
struct TFault {
  enum TKind {
    None,
    Nothing,         // no item row at all
    NotDigits,       // Value is not a whole number without a sign
    Fraction,        // Value has a fraction that is not zero
    TooLarge,        // Value is beyond 2147483647
    Missing,         // no value in Column
    Extra,           // Value is a value beyond the priority column
    ResultsCopy,     // the text is a copy of the results table
    HeaderColumn,    // the header names no Column
    VolumeTwice,     // a second volume line; OtherLine is the first
    VolumeNotNumber, // the volume line does not hold exactly one value
    CountTwice,      // a second item count line; OtherLine is the first
    CountNotNumber,  // the item count line does not hold exactly one value
    Encoding,        // Value names an encoding the reader cannot read
    CountRange,      // the item count (Value) is not 4 to 13
    TooManyRows,     // more rows than the item count or the room: Line is the first too many
    TotalOverflow,   // the sum of Column passes 2147483647 at Line
    NotAnInteger,    // a cell already in the table (Value) that does not convert
    VolumeZero,      // the volume is 0
    VolumeTooLarge,  // the volume is not below the total length
    NoVolume,        // no volume line (the command line needs one)
    NotFull,         // fewer rows than items (the command line needs them all): Value "k из N"
    Empty,           // every priority is 0
    VolumeFraction,  // the volume (Value) has a fraction that is not zero
    KeywordSlip,     // Value is a word one letter off a special line's keyword
  } Kind = None;
  int Line = 0;    // the line of the text (from 1), 0 for none
  int Column = 0;  // 1 the length, 2 the priority, 0 none
  QString Value;   // the value as it stands in the text, as far as a message quotes it
  int OtherLine = 0;  // the earlier line of a second volume or item count line
  int Row = 0;     // the item row (from 1) of the text the fault is in; in a paste plan the table row
};

// The fault in the program's Russian words, without its place: «"1,5" не является целым
// числом без знака». A quoted value is cut to a few dozen characters with «…». The words of a
// fault of the whole text speak of a file, or of the text where it was pasted or dropped.
enum class TSource { File, Text };
QString FaultText(const TFault& fault, TSource source = TSource::File);
// Where the fault is, as the line and column words of a message: «строка 3, столбец «Длина»».
QString FaultPlace(const TFault& fault);
// A fault's column as messages name it: 1 «Длина», 2 «Приоритет».
QString ColumnName(int column);
// The value as a message quotes it: at most a few dozen characters, then «…».
QString Quoted(const QString& value);

// Reads the text; false and the fault at the first thing that cannot be read or used: the item
// row after `room` of them is TooManyRows (Value the room), and nothing after it is read.
bool ReadTable(const QString& text, TTableText& table, TFault& fault, int room = MaxItems);

// The text of a file's bytes: UTF-8 when they are well-formed UTF-8 (a byte-order mark
// dropped), UTF-16 or UTF-32 after their byte-order mark, otherwise Windows-1251.
enum class TEncoding { Utf8, Windows1251, Utf16, Utf32 };
QString DecodeText(const QByteArray& bytes, TEncoding& encoding);

// A problem that follows the windows' rules: 4 to 13 items, rows 1..k of them filled (k may be
// below the count when the file says «предметов N»), values within 2147483647, column totals
// within it, a volume (where there is one) that is not 0 and below the total length.
struct TProblem {
  int ItemCount = 0;
  QStringList Lengths, Priorities;  // rows 1..k, as written after normalising
  QString Volume;                   // empty when the file has none
  TEncoding Encoding = TEncoding::Utf8;
  QStringList Comments;  // the file's leading # lines as written, but the program's own first line
};
// Decodes and reads a problem file; false with the fault at the first rule it breaks. More
// rows than 13 and no item count line before them is CountRange with Value «больше 13».
bool ReadProblem(const QByteArray& bytes, TProblem& problem, TFault& fault);
// What solving it also needs: every row filled, a volume, not every priority 0.
bool CheckSolvable(const TProblem& problem, TFault& fault);

// The problem file of a table: UTF-8 with CR LF line ends, a first comment line naming the
// program and its version, the problem's comment lines, the item count, rows 1..k, and the
// volume line when volume is not empty. ReadProblem reads it back as it was.
QByteArray ProblemFile(const TProblem& problem, const QString& version);

// What pasting text into the item table does: the rows to write from the next free row on
// and the volume to apply after them, or the fault that writes nothing. The item count never
// changes: more rows than free rows is a fault (TooManyRows with Value the room).
struct TPastePlan {
  TFault Fault;
  std::vector<TRow> Rows;
  QString Volume;  // to apply after the rows, as «Добавить объем» would; empty for none
  int Room = 0;
  int Count = 0;     // the text's item rows; Room + 1 where there are more than Room (the rest is not read)
};
// Plans pasting text into a table whose item rows hold lengths and priorities (row r at index
// r-1), with `room` free rows from nextRow on. The totals are checked as the recomputation
// would sum the table afterwards: column 1 over all item rows, then column 2.
TPastePlan PlanPaste(const QString& text, const QStringList& lengths, const QStringList& priorities, int nextRow,
                     int room);

}  // namespace ProblemText
