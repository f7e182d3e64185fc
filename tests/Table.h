// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Puts a problem straight into the entry window's item table, totals included, for the
// solver's tests and benchmarks that start from a given table rather than from typing.

#include "SolverTable.h"
#include "windows/Unit1.h"

inline void SetTable(const std::vector<int>& lengths, const std::vector<int>& priorities, int volume) {
  const Solver::TTable table = MakeTable(lengths, priorities, volume);
  ItemCount = table.ItemCount;
  VectorCount = 1 << ItemCount;
  Volume = volume;
  Platform::TStringGrid* grid = Form1->StringGrid1;
  grid->SetRowCount(ItemCount + 2);
  for (int i = 0; i < ItemCount; ++i) {
    grid->SetCell(1, i + 1, table.Lengths[i]);
    grid->SetCell(2, i + 1, table.Priorities[i]);
  }
  grid->SetCell(0, ItemCount + 1, QStringLiteral("Всего"));
  grid->SetCell(1, ItemCount + 1, table.TotalLength);
  grid->SetCell(2, ItemCount + 1, table.TotalPriority);
}
