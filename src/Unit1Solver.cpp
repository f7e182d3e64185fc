// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The entry window's part of solving: its item table handed to the solver core (src/core),
// the Solve handler, and the ranking shown in the results window.

#include "Unit1.h"

#include "Unit2.h"
#include "platform/Dialogs.h"
#include "platform/StdCtrls.h"

#include <vector>

using namespace Platform;

namespace {

// The item table and the volume as the solver reads them: the texts of the grid's cells.
Solver::TTable ItemTable() {
  const TStringGrid* grid = Form1->StringGrid1;
  Solver::TTable table;
  table.ItemCount = ItemCount;
  for (int i = 0; i < ItemCount && i < Solver::MaxItems; ++i) {
    table.Lengths[i] = grid->Cell(1, i + 1);
    table.Priorities[i] = grid->Cell(2, i + 1);
  }
  table.TotalLength = grid->Cell(1, ItemCount + 1);
  table.TotalPriority = grid->Cell(2, ItemCount + 1);
  table.Volume = IntToStr(Volume);
  return table;
}

// RestLength and VectorPriority take what an evaluation left, also when it raised midway.
template <class F>
auto KeepingLastEvaluation(F evaluate) {
  Solver::TEvaluation last{RestLength, VectorPriority};
  try {
    const auto result = evaluate(last);
    RestLength = last.Rest;
    VectorPriority = last.Priority;
    return result;
  } catch (...) {
    RestLength = last.Rest;
    VectorPriority = last.Priority;
    throw;
  }
}

// Decimal texts of 0..8192, four characters a row, for the results grid: its numbering column
// reads the same numbers in every run, and rests and priorities are mostly small.
constexpr int NumberTextCount = (1 << Solver::MaxItems) + 1;
struct TNumberTexts {
  char16_t Chars[NumberTextCount * 4];
};
constexpr int DecimalLength(int v) { return v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : 4; }
constexpr TNumberTexts MakeNumberTexts() {
  TNumberTexts t{};
  for (int v = 0; v < NumberTextCount; ++v)
    for (int c = DecimalLength(v) - 1, rest = v; c >= 0; --c, rest /= 10)
      t.Chars[v * 4 + c] = char16_t(u'0' + rest % 10);
  return t;
}
constexpr TNumberTexts NumberTexts = MakeNumberTexts();

// The table's texts as strings made once: a cell that already shows one of them is then
// recognised by its data alone, with no string made or dropped on the way.
const std::vector<QString>& NumberStrings() {
  static const std::vector<QString> strings = [] {
    std::vector<QString> s(NumberTextCount);
    for (int v = 0; v < NumberTextCount; ++v)
      s[size_t(v)] = QString::fromRawData(reinterpret_cast<const QChar*>(NumberTexts.Chars + v * 4), DecimalLength(v));
    return s;
  }();
  return strings;
}

// Cells[col][row] := IntToStr(value), shared from the table where it has the text.
void SetNumber(TStringGrid* grid, int col, int row, int value, const std::vector<QString>& strings) {
  if (value >= 0 && value < NumberTextCount)
    grid->SetCell(col, row, strings[size_t(value)]);
  else
    grid->SetCell(col, row, IntToStr(value));
}

}  // namespace

QString NumberToVector(int number, const QString& alphabet) {
  return Solver::NumberToVector(number, alphabet, ItemCount);
}

void EvaluateVector(const QString& vector) {
  const Solver::TTable table = ItemTable();
  KeepingLastEvaluation([&](Solver::TEvaluation& last) {
    Solver::EvaluateVector(table, Volume, vector, last);
    return 0;
  });
}

int SolveRun(const TWorkspaceSet& set) {
  Q_ASSERT(set.Size == VectorCount);
  const Solver::TTable table = ItemTable();
  return KeepingLastEvaluation([&](Solver::TEvaluation& last) { return Solver::SolveRun(table, set, last); });
}

void TForm1::Button5Click() {
  // The run reads the totals: after a failed recomputation they would be stale, and a stale
  // priority total gives negative priorities that leave the rows blank. Recomputing first
  // ends the command in the same error box as long as the items cannot be summed.
  RecomputeTotals();
  if (Solver::TableIsEmpty(ItemTable())) {
    ShowMessage(QStringLiteral("Таблица значений не должна быть пустой"));
    return;
  }
  const TWorkspaceSet set = WorkspaceSet(ItemCount);
  ShowResults(set, SolveRun(set));
}

void TForm1::ShowResults(const TWorkspaceSet& set, int count) {
  TStringGrid* grid = Form2->StringGrid1;
  const std::vector<QString>& numbers = NumberStrings();
  // Slot 0 (the all-zero selection's first copy) is never shown: the ranking is 1..count-1.
  for (int r = 1; r <= count - 1; ++r) {
    const sort& e = set.Results[r];
    if (e.Priority >= 0) {
      SetNumber(grid, 1, r, e.Rest, numbers);
      SetNumber(grid, 2, r, e.Priority, numbers);
      grid->SetCell(0, r, e.Vector);
    }
  }
  grid->SetRowCount(count);
  grid->SetFixedRows(1);
  for (int i = 1; i <= VectorCount; ++i)
    SetNumber(grid, 3, i, i, numbers);
  Form2->StaticText1->setText(QStringLiteral("Вектор - ") + grid->Cell(0, 1));
  Form2->StaticText2->setText(QStringLiteral("Остаточная длина - ") + grid->Cell(1, 1));
  Form2->StaticText3->setText(QStringLiteral("Приоритет - ") + grid->Cell(2, 1));
  for (QLabel* line : {Form2->StaticText1, Form2->StaticText2, Form2->StaticText3})
    FitToText(line);

  // The step is rounded from step + 0.6 in the method as described; for a whole step that is
  // always step + 1, so the steps run 2, 3, ..., 21 and the bar is full from the thirteenth.
  int step = 1;
  for (int i = 0; i < 20; ++i) {
    step = step + 1;
    ProgressBar1->SetPosition(ProgressBar1->Position() + step);
    Delay(1);
  }

  if (ItemCount == 4) {
    Form2->Show();
  } else if (ItemCount <= 12) {
    Form2->ShowModal();
  } else {
    Form2->Show();
    Hide();
  }
}

// Dispatches pending messages at least once, then sleeps between ticks instead of spinning,
// dispatching again after each.
void TForm1::Delay(int ms) {
  const quint32 start = GetTickCount();
  for (;;) {
    ProcessMessages();
    if (static_cast<qint64>(GetTickCount() - start) >= ms)
      return;
    WaitForTick();
  }
}
