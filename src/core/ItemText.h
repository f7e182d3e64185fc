// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Items as text, for the two ways they arrive without being typed: rows pasted into the item
// table from a spreadsheet, and the problem file of the command line. Widget-free, so that the
// command line runs without a display and the fuzz targets call it directly.
//
// A line of items holds its values separated by a tab (what spreadsheets put on the
// clipboard), else by semicolons, else by commas (with or without spaces around them), else
// by runs of spaces; each value is trimmed of the spaces around it. A value is good when it
// is made only of the digits 0 to 9 (what the edits' key filter lets through) and converts
// with the program's decimal conversion.

#include "platform/SysUtils.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace ItemText {

// The text's lines, ended by CR LF, LF or CR; a last line end makes no empty line after it.
QStringList SplitLines(const QString& text);
// The values of one line, split and trimmed as above; an empty or all-space line has none.
QStringList SplitFields(const QString& line);
// Non-empty and nothing but the ASCII digits 0 to 9.
bool IsDigits(const QString& value);

// One row of items in the pasted text: its line (from 1) and its values as written.
struct TRow {
  int Line = 0;
  QStringList Fields;
};

// The rows of a pasted text: every line that holds a value, except a first one that holds no
// number (a header row of a spreadsheet), which is skipped. The rows are not checked here:
// the entry window checks them against the room left in its table and names the places.
std::vector<TRow> PastedRows(const QString& text);

// What a value is wrong with, if anything: Good, Missing (no value), NotDigits, TooLarge
// (digits beyond 2147483647).
enum class TValueFault { Good, Missing, NotDigits, TooLarge };
TValueFault CheckValue(const QString& value);

// What a paste does to the item table: the rows to write from the next free row on, or the
// first reason to write nothing and where it lies.
struct TPastePlan {
  enum TFault {
    None,           // Rows go into the table
    Nothing,        // no row with a value
    NoRoom,         // more rows than free rows: Line is the first that does not fit
    Missing,        // Row, Column: no value
    NotDigits,      // Row, Column: Value is not digits only
    TooLarge,       // Row, Column: Value is beyond 2147483647
    Extra,          // Row: Value is a third value
    NotAnInteger,   // Row, Column: a cell already in the table that does not convert
    TotalOverflow,  // Row, Column: the column's sum would leave 32 bits from this row on
  } Fault = None;
  int Row = 0;     // the table row (from 1)
  int Column = 0;  // 1 the length, 2 the priority
  int Line = 0;    // the pasted line that would fill Row, 0 for a row already in the table
  QString Value;
  int Room = 0, Count = 0;  // free rows, rows pasted
  std::vector<TRow> Rows;
};

// Plans pasting text into a table whose item rows hold lengths and priorities (row r at index
// r-1), with `room` free rows from nextRow on. The totals are checked as the recomputation
// would sum the table afterwards: column 1 over all item rows, then column 2.
TPastePlan PlanPaste(const QString& text, const QStringList& lengths, const QStringList& priorities, int nextRow,
                     int room);

// A problem of the command line: 4 to 13 items and the volume, every value checked by the
// same rules as in the windows.
struct TProblem {
  QStringList Lengths, Priorities;  // the texts as written (leading zeros kept)
  QString Volume;
  enum TEncoding { Utf8, Windows1251 } Encoding = Utf8;
};

// A problem that breaks a rule: the program's own message for it and the line it is on (0
// where there is none).
struct TProblemError {
  int Line = 0;
  QString Message;
};

// Decodes the file (UTF-8 when its bytes are valid UTF-8, a byte-order mark dropped;
// otherwise Windows-1251), then reads it: empty lines and lines starting with # are skipped,
// one line is "volume N" or "объем N" (any case), every other line is an item "length
// priority". Returns false and fills error at the first rule the problem breaks.
bool ReadProblem(const QByteArray& bytes, TProblem& problem, TProblemError& error);

using Platform::DecodeWindows1251;
// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values beyond
// U+10FFFF).
bool IsUtf8(const QByteArray& bytes);

}  // namespace ItemText
