// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The one document behind the windows: the problem being entered (its item rows as numbers with
// the texts they were written as, their totals, the volume, a problem file's comments) and the
// last solve's ranking, with the chart's data made from it on first need. The windows show it
// and hand the user's commands to it; the results file, the chart and the report are made from it
// (src/output), so that the command line makes them as the windows do. The six program-wide
// values keep their names as its fields (Unit1.h names them for the windows).
//
// Widget-free: QtCore and the platform's conversions only.

#include "core/Chart.h"
#include "core/ProblemText.h"
#include "core/Solver.h"

#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

namespace Document {

using Solver::MaxItems;
using Solver::MinItems;

// One value of the item table: the text as it was written (typed digits, "007" as typed) and its
// number where the text converts as a decimal 32-bit integer.
class TValue {
public:
  TValue();  // "0"
  explicit TValue(const QString& text);
  explicit TValue(int number);
  const QString& Text() const { return text_; }
  bool Valid() const { return valid_; }
  // The number; EConvertError "'text' is not a valid integer value" when the text is none.
  int Number() const;

private:
  QString text_;
  int number_ = 0;
  bool valid_ = true;
};

// The problem: item rows 1..ItemCount of length and priority, the total row, the accepted volume.
struct TProblem {
  int ItemCount = 0;
  TValue Lengths[MaxItems], Priorities[MaxItems];  // item row r at index r-1
  TValue TotalLength, TotalPriority;                // the total row, as last summed
  int Volume = 0;                                   // the accepted volume, 0 for none yet
  QStringList Comments;  // the comment lines of the problem file it came from, written back on save

  // Item row `row` (1..ItemCount); other rows are ignored, as the table has none there.
  void SetItem(int row, const QString& length, const QString& priority);
  void ClearItem(int row) { SetItem(row, QStringLiteral("0"), QStringLiteral("0")); }
  // Every item row and the total row "0".
  void ClearTable();
  // The column sums over all item rows into the total row, column 1 stored before column 2 is
  // read: a value that does not convert raises EConvertError and a sum beyond 32 bits
  // EIntOverflow, where the sum meets it, and what was stored before that stays.
  void ComputeTotals();
  // The table as the solver reads it, with the volume.
  Solver::TTable Table() const;
};

// One row of the ranked table as numbers (Solver.h): a row that a solve leaves alone (a negative
// priority) keeps what it showed before, an untouched one shows nothing.
using Solver::TRankedRow;

// The decimal text of a number; for 0..8192 a string made once, shared by every row that shows it.
QString NumberText(int value);

// The last solve: the ranked table's rows and the problem it was solved for. The rows are kept as
// numbers, their texts made when a cell is asked for, so that taking a solve's 8,192 rows and
// writing them into the results file makes no string per cell.
struct TRanking {
  int RowCount = 1;              // the table's rows, its header included: the ranking is 1..RowCount-1
  std::vector<TRankedRow> Rows;  // by table row; [0] unused; may hold rows beyond RowCount
  int NumberedRows = 0;          // the numbering column's rows 1..NumberedRows
  // A cell or the row count set by a writer of the results window's table other than a solve.
  void SetCell(int column, int row, const QString& text);
  Solver::TTable Table;          // the item table and volume that were solved
  std::vector<int> NumberOfRank;  // the vector number of each ranked row; [0] unused

  bool Solved() const { return Table.ItemCount > 0; }
  const TRankedRow& Row(int row) const;  // an empty row beyond the stored ones
  // The text that the results window shows in cell (column 0..2, row): the vector, the rest, the
  // priority, or what another writer set there.
  QString Cell(int column, int row) const;
  // Takes a solve run's results (slots 1..count-1 ranked) as the results window shows them.
  void Take(const Solver::TWorkspaceSet& set, int count, const Solver::TTable& table);

private:
  std::map<std::pair<int, int>, QString> texts_;  // the cells set by SetCell, by (row, column)
};

// The whole document: the problem, the entry's state, the last evaluation and the last ranking.
struct TSession {
  TProblem Problem;
  int VectorCount = 0;   // 2^ItemCount, set when the entry window is shown
  int NextRow = 0;       // the item row (1-based) that the next Add fills
  int RestLength = 0;    // results of the last EvaluateVector
  int VectorPriority = 0;
  TRanking Ranking;

  // The chart's data of the last ranking, made on first need (all 2^N selections evaluated).
  const TChartData& ChartData() const;
  bool ChartDataMade() const { return chartMade_; }
  // Takes a solve run's ranking (TRanking::Take); the chart's data is then made anew from it.
  void TakeRanking(const Solver::TWorkspaceSet& set, int count, const Solver::TTable& table) {
    Ranking.Take(set, count, table);
    chartMade_ = false;
  }

private:
  mutable TChartData chart_;
  mutable bool chartMade_ = false;
};

// The problem a file or a pasted text holds, as the reader accepted it: its rows 1..k as written
// (k may be below the count), its volume (0 for none) and its comments.
TProblem ProblemOf(const ProblemText::TProblem& read);

// A session made from a problem that is complete (every row, a volume) and solved, as the command
// line solves it: the ranking is as the results window would show it after that solve.
TSession SolvedSession(const TProblem& problem);

// The program's one session.
extern TSession Session;

}  // namespace Document
