// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "output/ResultsText.h"

#include <QCoreApplication>

#include "platform/system/SysUtils.h"

// The context of this file's texts for the translation tools.
struct ResultsTexts {
  Q_DECLARE_TR_FUNCTIONS(ResultsTexts)
};

using namespace Platform;

QString RankedColumnName(int column) {
  switch (column) {
  case 0:
    return ResultsTexts::tr("Вектор");
  case 1:
    return ResultsTexts::tr("Длина");
  case 2:
    return ResultsTexts::tr("Приоритет");
  default:
    return ResultsTexts::tr("Номер");
  }
}

QString RankedCell(const Document::TRanking& ranking, int column, int row) {
  // The number is made from the row itself, not read from the ranking; rows past NumberedRows have
  // an empty one.
  if (column == 3)
    return row >= 1 && row <= ranking.NumberedRows ? Document::NumberText(row) : QString();
  return ranking.Cell(column, row);
}

QStringList BestVariantLines(const Document::TRanking& ranking) {
  // Row 1 is the best variant, as the ranked rows count from 1. Column 1 is the one
  // RankedColumnName heads «Длина», here named in full as the length left over.
  return {ResultsTexts::tr("Вектор - ") + RankedCell(ranking, 0, 1),
          ResultsTexts::tr("Остаточная длина - ") + RankedCell(ranking, 1, 1),
          ResultsTexts::tr("Приоритет - ") + RankedCell(ranking, 2, 1)};
}

QByteArray ResultsText(const Document::TRanking& ranking) {
  // The cells come straight from the ranking, without the number column that RankedCell adds.
  return Solver::ResultsFile(ranking.RowCount, ranking.Rows.data(), int(ranking.Rows.size()),
                             [&](int column, int row) { return ranking.Cell(column, row); });
}
