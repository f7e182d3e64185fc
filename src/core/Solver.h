// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The solver without windows: the item table as texts in, the ranked feasible selections and
// the results file out. It needs nothing but QtCore; the entry window, the benchmark, the
// fuzzers and the command line all solve through it.
//
// Solving a table and getting the results file's bytes:
//
//   Solver::TTable table;
//   table.ItemCount = 4;                                      // 4..13
//   table.Lengths[0] = QStringLiteral("3");                   // item row 1, and so on up to
//   table.Priorities[0] = QStringLiteral("5");                //   row ItemCount
//   table.TotalLength = QStringLiteral("9");                  // the column sums, as the entry
//   table.TotalPriority = QStringLiteral("16");               //   window keeps them
//   table.Volume = QStringLiteral("5");
//   if (Solver::TableIsEmpty(table)) ...                      // the entry window refuses it
//   const Solver::TWorkspaceSet set = Solver::WorkspaceSet(table.ItemCount);
//   Solver::TEvaluation last;
//   const int count = Solver::SolveRun(table, set, last);     // may raise, see below
//   // set.Results[1] .. set.Results[count - 1]: the ranking, best first
//   const QByteArray bytes = Solver::ResultsFile(set, count); // Windows-1251, CR LF
//   Platform::WriteFileAtomically(path, bytes);               // the results window's own save
//                                                             // (platform/Files.h, also here)
//
// The bytes are those the results window saves after the same solve (its grid shows the same
// rows; a selection with a negative priority, from a negative cell or a total row that does
// not match the items, leaves its row empty, as in a fresh results window). The workspace sets are the program's
// single fixed store: a run overwrites the set of its item count, one run at a time.
// Errors are the platform layer's (src/platform/SysUtils.h): a cell or the volume that is no
// decimal 32-bit integer raises EConvertError "'text' is not a valid integer value", a running
// sum beyond 32 bits EIntOverflow "Integer overflow", both at exactly the selection and cell
// where reading selection by selection meets them; ResultsFile raises EInOutError for a
// character outside the code page.

#include "platform/system/SysUtils.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace Solver {

constexpr int MinItems = 4, MaxItems = 13;

// The entry window's item table as its cells hold it.
struct TTable {
  int ItemCount = 0;            // MinItems..MaxItems
  QString Lengths[MaxItems];    // item row i+1, column 1
  QString Priorities[MaxItems];  // item row i+1, column 2
  QString TotalLength, TotalPriority;  // the total row
  QString Volume;               // the volume, a decimal number
};

// A total cell that reads exactly "0": there is nothing to solve.
bool TableIsEmpty(const TTable& table);

// One feasible selection of the ranking.
struct sort {
  QString Vector;
  int Rest = 0;
  int Priority = 0;
};

// The fixed workspace of one item count: vector numbers, their vectors, and the results (one
// slot more than there are vectors). Ten sets, for 4..13 items, live for the whole program;
// a solve run overwrites their contents and leaves the slots beyond its count as they were.
struct TWorkspaceSet {
  int* Numbers;
  QString* Vectors;
  sort* Results;
  int Size;  // 2^N
};
TWorkspaceSet WorkspaceSet(int itemCount);

// RestLength and VectorPriority of an evaluation.
struct TEvaluation {
  int Rest = 0;
  int Priority = 0;
};

// The number's base-len(alphabet) numeral, filled on the left with "0" to itemCount characters.
QString NumberToVector(int number, const QString& alphabet, int itemCount);

// Evaluates a selection vector against the table's cells (converted afresh) and the volume.
// On an error `out` holds the partial values reached.
void EvaluateVector(const TTable& table, int volume, const QString& vector, TEvaluation& out);

// Every selection of table.ItemCount items evaluated into `set` (which must be that count's
// set) and the feasible ones ranked: highest priority first, then the smallest rest, ties in
// ascending vector number, except that the all-zero selection comes after its ties. Returns
// the stored count: slot 0 holds the all-zero selection, slots 1..count-1 the ranking. `last`
// is the last evaluation (the all-zero selection's second one), partial after an error.
int SolveRun(const TTable& table, const TWorkspaceSet& set, TEvaluation& last);

// Every selection of the table's items evaluated as EvaluateVector evaluates its vector, indexed
// by vector number (2^ItemCount of them), for the chart of a solve: its used length is the
// volume less the rest. The cells and the volume are converted once; a cell that does not
// convert raises EConvertError, and a value beyond 32 bits EIntOverflow, as the solve would.
std::vector<TEvaluation> EvaluateAllSelections(const TTable& table);

// The vector text of a number, itemCount digits of "01" as NumberToVector writes them; it refers
// to a read-only table of every vector, so it allocates nothing.
QString VectorText(int number, int itemCount);
// The number a vector text of "0" and "1" stands for (its digits read as binary).
int VectorNumber(QStringView vector);

// A row of the ranked table as numbers: what the last solve that wrote it left there (the
// vector number in Width digits, the rest and the priority; Width 0 where no solve wrote the
// row). Bit c of Texts marks column c as showing a text set by another writer of the table,
// which that writer keeps.
struct TRankedRow {
  int Vector = 0, Rest = 0, Priority = 0;
  qint8 Width = 0;
  quint8 Texts = 0;
};

// The results file of a grid of rowCount rows (row 0 the header), cell(column, row) giving
// the texts of columns 0..2: Windows-1251 with CR LF line ends. EInOutError if a cell holds a
// character that the code page does not have.
QByteArray ResultsFile(int rowCount, const std::function<QStringView(int column, int row)>& cell);
// The same for a grid whose rows 1..storedRows-1 are ranked rows (rows[0] unused; the rows
// beyond are empty), their numbers written as digits straight away; text(column, row) gives a
// cell that a row marks as a text.
QByteArray ResultsFile(int rowCount, const TRankedRow* rows, int storedRows,
                       const std::function<QString(int column, int row)>& text);
// The same for the grid that shows the ranking of a solve run on a fresh results window.
QByteArray ResultsFile(const TWorkspaceSet& set, int count);

}  // namespace Solver
