// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// A selection told in the item table's words, for the chart's pointing, the results table's
// tooltips and the report: which items it takes, the length they use against the volume, the
// rest and the priority; and, where several selections fall on one point of the chart, how many
// do and which of them is ranked first.

#include <QString>
#include <vector>

namespace Selection {

// The problem as numbers: one length and one priority per item, and the volume.
struct TProblem {
  std::vector<int> Lengths, Priorities;
  int Volume = 0;
  int ItemCount() const { return int(Lengths.size()); }
};

// The items of a vector number (item 1 is the most significant of itemCount bits), from 1, rising.
std::vector<int> Items(int itemCount, int number);

// «предметы 1, 2, 3», «предмет 2», or «ни одного предмета» for the empty selection.
QString ItemList(int itemCount, int number);

// «предметы 1, 2, 3, 7, 10, 12, 13: длина 80 из объема 90, остаток 10, приоритет 43»; for a
// selection longer than the volume «…: длина 95 больше объема 90 на 5, приоритет 43».
QString ItemsText(const TProblem& problem, int number);

// Every selection with the same length and priority as `number`, the best first: as the ranking
// orders them (they tie on priority and rest), by rising number with the empty selection last.
std::vector<int> SharingPoint(const TProblem& problem, int number);

// What pointing at a point tells: the best selection on it in ItemsText's words, and where there
// are several a second line «в этой точке 3 варианта, лучший первым: предметы 2, 3; предметы 1,
// 4; предмет 5».
QString PointText(const TProblem& problem, int number);

// The greedy choice against the best variant, for the chart's status text and the report:
// «жадный выбор: приоритет 13 (предметы 1, 3), лучший: 20 (предмет 2)»; where the two are one
// selection «жадный выбор совпадает с лучшим: приоритет 16 (предметы 1, 2, 3)».
QString GreedyText(const TProblem& problem, int greedyNumber, int bestNumber);

// The frontier at a volume: «при объеме 10 лучший приоритет 20».
QString FrontierText(qint64 volume, qint64 priority);

// «1 вариант», «3 варианта», «14 вариантов».
QString Variants(qint64 count);

}  // namespace Selection
