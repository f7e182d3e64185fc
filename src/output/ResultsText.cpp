// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "output/ResultsText.h"

#include "platform/system/SysUtils.h"

using namespace Platform;

QString RankedColumnName(int column) {
  switch (column) {
  case 0:
    return QStringLiteral("Вектор");
  case 1:
    return QStringLiteral("Длина");
  case 2:
    return QStringLiteral("Приоритет");
  default:
    return QStringLiteral("Номер");
  }
}

QString RankedCell(const Document::TRanking& ranking, int column, int row) {
  if (column == 3)
    return row >= 1 && row <= ranking.NumberedRows ? Document::NumberText(row) : QString();
  return column >= 0 && column <= 2 ? ranking.Row(row).Cells[column] : QString();
}

QStringList BestVariantLines(const Document::TRanking& ranking) {
  return {QStringLiteral("Вектор - ") + RankedCell(ranking, 0, 1),
          QStringLiteral("Остаточная длина - ") + RankedCell(ranking, 1, 1),
          QStringLiteral("Приоритет - ") + RankedCell(ranking, 2, 1)};
}

QByteArray ResultsText(const Document::TRanking& ranking) {
  return Solver::ResultsFile(ranking.RowCount, [&](int column, int row) -> QStringView {
    return ranking.Row(row).Cells[column];
  });
}
