// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The entry window's part of solving: the document's problem handed to the solver core
// (src/core), the Solve handler, and the ranking kept in the document for the results window,
// which shows it.

#include "windows/Unit1.h"

#include "windows/Unit2.h"
#include "platform/widgets/Dialogs.h"

#include <QScopeGuard>

using namespace Platform;

namespace {

// The document's item table and volume as the solver reads them.
Solver::TTable ItemTable() { return Document::Session.Problem.Table(); }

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
  if (Solving)
    return;
  Solving = true;
  const auto solved = qScopeGuard([this] { Solving = false; });
  // The run reads the totals: after a failed recomputation they would be stale, and a stale
  // priority total gives negative priorities that leave the rows blank. Recomputing first
  // ends the command in the same error box as long as the items cannot be summed.
  RecomputeTotals();
  if (Solver::TableIsEmpty(ItemTable())) {
    ShowMessage(tr("Таблица значений не должна быть пустой"));
    return;
  }
  const TWorkspaceSet set = WorkspaceSet(ItemCount);
  ShowResults(set, SolveRun(set));
}

void TForm1::ShowResults(const TWorkspaceSet& set, int count) {
  Document::Session.TakeRanking(set, count, ItemTable());
  Form2->ShowRanking();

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
