// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// A problem as the solver core reads it: the item table's texts with the column sums in the
// total row, as the entry window keeps them.

#include "core/Solver.h"

#include <vector>

inline Solver::TTable MakeTable(const std::vector<int>& lengths, const std::vector<int>& priorities, int volume) {
  Solver::TTable table;
  table.ItemCount = static_cast<int>(lengths.size());
  long long sumL = 0, sumP = 0;
  for (int i = 0; i < table.ItemCount; ++i) {
    table.Lengths[i] = QString::number(lengths[size_t(i)]);
    table.Priorities[i] = QString::number(priorities[size_t(i)]);
    sumL += lengths[size_t(i)];
    sumP += priorities[size_t(i)];
  }
  table.TotalLength = QString::number(sumL);
  table.TotalPriority = QString::number(sumP);
  table.Volume = QString::number(volume);
  return table;
}
