// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "core/Document.h"

#include "platform/system/SysUtils.h"

#include <algorithm>

using namespace Platform;

namespace Document {

TSession Session;

TValue::TValue() : text_(QStringLiteral("0")) {}

// A text that does not convert is kept as it is, with number_ left at 0 and valid_ false; the
// EConvertError stops here and is raised later by Number().
TValue::TValue(const QString& text) : text_(text) {
  try {
    number_ = StrToInt(text_);
  } catch (const EConvertError&) {
    valid_ = false;
  }
}

TValue::TValue(int number) : text_(IntToStr(number)), number_(number) {}

// An invalid value converts its text again, so that StrToInt raises its error where the number is
// needed.
int TValue::Number() const { return valid_ ? number_ : StrToInt(text_); }

void TProblem::SetItem(int row, const QString& length, const QString& priority) {
  if (row < 1 || row > std::min(ItemCount, MaxItems))
    return;
  Lengths[row - 1] = TValue(length);
  Priorities[row - 1] = TValue(priority);
}

void TProblem::ClearTable() {
  for (int i = 0; i < MaxItems; ++i)
    Lengths[i] = Priorities[i] = TValue();
  TotalLength = TotalPriority = TValue();
}

void TProblem::ComputeTotals() {
  // The arrays become pointers in this list, which is why comparing column with Lengths tells the
  // passes apart. A total is stored only after its whole column has been added.
  for (TValue* column : {Lengths, Priorities}) {
    int sum = 0;
    for (int r = 0; r < ItemCount && r < MaxItems; ++r)
      sum = CheckedAdd(sum, column[r].Number());
    (column == Lengths ? TotalLength : TotalPriority) = TValue(sum);
  }
}

Solver::TTable TProblem::Table() const {
  Solver::TTable table;
  table.ItemCount = ItemCount;
  for (int i = 0; i < ItemCount && i < MaxItems; ++i) {
    table.Lengths[i] = Lengths[i].Text();
    table.Priorities[i] = Priorities[i].Text();
  }
  table.TotalLength = TotalLength.Text();
  table.TotalPriority = TotalPriority.Text();
  table.Volume = IntToStr(Volume);
  return table;
}

namespace {

// Decimal texts of 0..8192, four characters a row: the ranked table shows the same numbers in
// every run, and rests and priorities are mostly small.
constexpr int NumberTextCount = (1 << MaxItems) + 1;
struct TNumberTexts {
  char16_t Chars[NumberTextCount * 4];
};
constexpr int DecimalLength(int v) { return v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : 4; }
constexpr TNumberTexts MakeNumberTexts() {
  TNumberTexts t{};
  // Digits are written from the last to the first: 137 has length 3, so 7, 3 and 1 go to offsets
  // 2, 1 and 0 of the four characters that start at 548.
  for (int v = 0; v < NumberTextCount; ++v)
    for (int c = DecimalLength(v) - 1, rest = v; c >= 0; --c, rest /= 10)
      t.Chars[v * 4 + c] = char16_t(u'0' + rest % 10);
  return t;
}
constexpr TNumberTexts NumberTexts = MakeNumberTexts();

}  // namespace

QString NumberText(int value) {
  if (value < 0 || value >= NumberTextCount)
    return IntToStr(value);
  // The string refers to the constant table without copying it, which holds because the table
  // lives as long as the program. The length is passed since the entries have no terminator.
  return QString::fromRawData(reinterpret_cast<const QChar*>(NumberTexts.Chars + value * 4), DecimalLength(value));
}

void TRanking::SetCell(int column, int row, const QString& text) {
  if (column < 0 || column > 2 || row < 1)
    return;
  if (Rows.size() <= size_t(row))
    Rows.resize(size_t(row) + 1);
  // The bit and the map entry are set together: Cell reads the map with at(), which throws if a
  // marked cell has no text.
  Rows[size_t(row)].Texts |= quint8(1 << column);
  texts_[{row, column}] = text;
}

const TRankedRow& TRanking::Row(int row) const {
  static const TRankedRow none;
  return row >= 1 && size_t(row) < Rows.size() ? Rows[size_t(row)] : none;
}

QString TRanking::Cell(int column, int row) const {
  const TRankedRow& e = Row(row);
  if (column < 0 || column > 2)
    return QString();
  if (e.Texts & (1 << column))
    return texts_.at({row, column});
  if (e.Width == 0)
    return QString();
  return column == 0 ? Solver::VectorText(e.Vector, e.Width) : NumberText(column == 1 ? e.Rest : e.Priority);
}

void TRanking::Take(const Solver::TWorkspaceSet& set, int count, const Solver::TTable& table) {
  Table = table;
  // The rows keep numbers only: nothing refers to the workspace, which a later solve that fails
  // midway overwrites.
  const size_t stored = size_t(std::max(count, 1));
  NumberOfRank.resize(stored);
  NumberOfRank[0] = -1;
  // Rows grows but never shrinks here, so rows of an earlier, longer ranking stay stored beyond
  // RowCount.
  if (Rows.size() < stored)
    Rows.resize(stored);
  for (int r = 1; r <= count - 1; ++r) {
    const Solver::sort& e = set.Results[r];
    const int number = Solver::VectorNumber(e.Vector);
    NumberOfRank[size_t(r)] = number;
    // The vector number is already recorded above, so NumberOfRank covers this row too although
    // its shown cells stay as they were.
    if (e.Priority < 0)
      continue;
    TRankedRow& row = Rows[size_t(r)];
    // Texts set by SetCell would hide the solve's numbers, so they are erased before the row is
    // replaced with its mask at 0. Erasing a column that was never set does nothing.
    if (row.Texts != 0) {
      for (int column = 0; column <= 2; ++column)
        texts_.erase({r, column});
    }
    row = {number, e.Rest, e.Priority, qint8(e.Vector.size()), 0};
  }
  RowCount = count;
  NumberedRows = std::max(NumberedRows, set.Size);
}

const TChartData& TSession::ChartData() const {
  // The flag is set only after MakeChartData returns: if that throws, the next call tries again
  // and does not return half-made data.
  if (!chartMade_) {
    chart_ = MakeChartData(Ranking.Table, Ranking.NumberOfRank);
    chartMade_ = true;
  }
  return chart_;
}

TProblem ProblemOf(const ProblemText::TProblem& read) {
  TProblem problem;
  problem.ItemCount = read.ItemCount;
  for (int r = 1; r <= read.Lengths.size() && r <= MaxItems; ++r)
    problem.SetItem(r, read.Lengths[r - 1], read.Priorities[r - 1]);
  problem.Volume = read.Volume.isEmpty() ? 0 : StrToInt(read.Volume);
  problem.Comments = read.Comments;
  return problem;
}

TSession SolvedSession(const TProblem& problem) {
  TSession session;
  session.Problem = problem;
  // The totals must be summed before Table() below, which copies their texts into what the solver
  // reads.
  session.Problem.ComputeTotals();
  session.VectorCount = 1 << problem.ItemCount;
  const Solver::TTable table = session.Problem.Table();
  const Solver::TWorkspaceSet set = Solver::WorkspaceSet(problem.ItemCount);
  Solver::TEvaluation last;
  const int count = Solver::SolveRun(table, set, last);
  session.RestLength = last.Rest;
  session.VectorPriority = last.Priority;
  session.TakeRanking(set, count, table);
  return session;
}

}  // namespace Document
