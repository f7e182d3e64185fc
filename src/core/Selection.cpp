// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "core/Selection.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

// The context of the selections' texts for the translation tools.
struct SelectionTexts {
  Q_DECLARE_TR_FUNCTIONS(SelectionTexts)
};

namespace Selection {

namespace {

struct TTotals {
  // 64-bit sums, because the items are plain ints: two lengths of 2000000000 already add up to
  // more than an int holds.
  qint64 Length = 0, Priority = 0;
  bool operator==(const TTotals& o) const { return Length == o.Length && Priority == o.Priority; }
};

// Walks the bits as Items does, so the sums belong to the items that ItemList names. Only the low
// ItemCount() bits count, and Priorities must be at least as long as Lengths, which sets that
// count.
TTotals Totals(const TProblem& problem, int number) {
  TTotals t;
  const int n = problem.ItemCount();
  for (int i = 0; i < n; ++i)
    if (number >> (n - 1 - i) & 1) {
      t.Length += problem.Lengths[size_t(i)];
      t.Priority += problem.Priorities[size_t(i)];
    }
  return t;
}

// The word after a count in Russian: 1, 21 вариант; 2..4, 22..24 варианта; 5..20, 25.. вариантов.
QString CountWord(qint64 count, const QString& one, const QString& few, const QString& many) {
  const qint64 tens = count % 100, units = count % 10;
  // The teens are tested before the last digit, which would mislead: 112 ends in 2 but has tens 12
  // and takes many, while 122 has tens 22 and takes few.
  if (tens >= 11 && tens <= 14)
    return many;
  return units == 1 ? one : units >= 2 && units <= 4 ? few : many;
}

}  // namespace

// Item i + 1 sits at bit itemCount - 1 - i: of 4 items, number 10 (binary 1010) gives 1 and 3.
std::vector<int> Items(int itemCount, int number) {
  std::vector<int> items;
  for (int i = 0; i < itemCount; ++i)
    if (number >> (itemCount - 1 - i) & 1)
      items.push_back(i + 1);
  return items;
}

QString ItemList(int itemCount, int number) {
  const std::vector<int> items = Items(itemCount, number);
  if (items.empty())
    return SelectionTexts::tr("ни одного предмета");
  QStringList numbers;
  for (int i : items)
    numbers << QString::number(i);
  return (items.size() == 1 ? SelectionTexts::tr("предмет ") : SelectionTexts::tr("предметы ")) +
         numbers.join(QStringLiteral(", "));
}

QString ItemsText(const TProblem& problem, int number) {
  const TTotals t = Totals(problem, number);
  const qint64 rest = problem.Volume - t.Length;
  const QString items = ItemList(problem.ItemCount(), number);
  if (rest < 0)
    return SelectionTexts::tr("%1: длина %2 больше объема %3 на %4, приоритет %5")
        .arg(items)
        .arg(t.Length)
        .arg(problem.Volume)
        .arg(-rest)
        .arg(t.Priority);
  return SelectionTexts::tr("%1: длина %2 из объема %3, остаток %4, приоритет %5")
      .arg(items)
      .arg(t.Length)
      .arg(problem.Volume)
      .arg(rest)
      .arg(t.Priority);
}

// Tries every number and sums its items afresh, so 13 items cost 8192 calls of Totals. The result
// is never empty, since the low bits of number are themselves one of the candidates.
std::vector<int> SharingPoint(const TProblem& problem, int number) {
  const TTotals at = Totals(problem, number);
  std::vector<int> sharing;
  const int count = 1 << problem.ItemCount();
  for (int other = 1; other < count; ++other)
    if (Totals(problem, other) == at)
      sharing.push_back(other);
  // Tested after the loop because the solver ranks the all-zero selection's closing copy behind
  // its ties.
  if (Totals(problem, 0) == at)
    sharing.push_back(0);
  return sharing;
}

QString PointText(const TProblem& problem, int number) {
  const std::vector<int> sharing = SharingPoint(problem, number);
  // Describes the first of the ties, which need not be number itself: if 6 and 9 share a point,
  // pointing at 9 tells of 6.
  QString text = ItemsText(problem, sharing.front());
  if (sharing.size() > 1) {
    QStringList lists;
    for (int other : sharing)
      lists << ItemList(problem.ItemCount(), other);
    text += SelectionTexts::tr("\nв этой точке %1, лучший первым: %2")
                .arg(Variants(qint64(sharing.size())), lists.join(QStringLiteral("; ")));
  }
  return text;
}

QString GreedyText(const TProblem& problem, int greedyNumber, int bestNumber) {
  const int n = problem.ItemCount();
  // Compares the selections, not their priorities: two different selections of equal priority
  // still get the longer text.
  if (greedyNumber == bestNumber)
    return SelectionTexts::tr("жадный выбор совпадает с лучшим: приоритет %1 (%2)")
        .arg(QString::number(Totals(problem, greedyNumber).Priority), ItemList(n, greedyNumber));
  return SelectionTexts::tr("жадный выбор: приоритет %1 (%2), лучший: %3 (%4)")
      .arg(QString::number(Totals(problem, greedyNumber).Priority), ItemList(n, greedyNumber),
           QString::number(Totals(problem, bestNumber).Priority), ItemList(n, bestNumber));
}

QString FrontierText(qint64 volume, qint64 priority) {
  return SelectionTexts::tr("при объеме %1 лучший приоритет %2").arg(volume).arg(priority);
}

QString Variants(qint64 count) {
  // A translation counts by Qt's plural forms; Russian, the sources' own language, by its rule.
  const QString translated = SelectionTexts::tr("%n вариантов", "the number of selections", int(count));
  // Without a translation tr returns the source text with the count put in, such as "3 вариантов";
  // that match sends the count on to CountWord, which makes it "3 варианта".
  if (translated != QStringLiteral("%1 вариантов").arg(count))
    return translated;
  return QString::number(count) + u' ' +
         CountWord(count, QStringLiteral("вариант"), QStringLiteral("варианта"), QStringLiteral("вариантов"));
}

}  // namespace Selection
