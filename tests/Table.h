// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Puts a problem straight into the entry window's item table, totals included, for the
// solver's tests and benchmarks that start from a given table rather than from typing.

#include "Unit1.h"

#include <vector>

inline void SetTable(const std::vector<int>& lengths, const std::vector<int>& priorities, int volume) {
  ItemCount = static_cast<int>(lengths.size());
  VectorCount = 1 << ItemCount;
  Volume = volume;
  Platform::TStringGrid* grid = Form1->StringGrid1;
  grid->SetRowCount(ItemCount + 2);
  long long sumL = 0, sumP = 0;
  for (int i = 0; i < ItemCount; ++i) {
    grid->SetCell(1, i + 1, QString::number(lengths[size_t(i)]));
    grid->SetCell(2, i + 1, QString::number(priorities[size_t(i)]));
    sumL += lengths[size_t(i)];
    sumP += priorities[size_t(i)];
  }
  grid->SetCell(0, ItemCount + 1, QStringLiteral("Всего"));
  grid->SetCell(1, ItemCount + 1, QString::number(sumL));
  grid->SetCell(2, ItemCount + 1, QString::number(sumP));
}
