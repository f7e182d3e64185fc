// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The greedy choice: the help's example, tables on which it is or is not optimal, ties, zero
// lengths, items longer than the volume, and ratios that only exact products tell apart.

#include "Reference.h"
#include "core/Greedy.h"

#include <QTest>
#include <random>

using Ints = std::vector<int>;
Q_DECLARE_METATYPE(Ints)

namespace {

// The best priority of any selection that fits, by enumeration.
qint64 BestPriority(const Ints& lengths, const Ints& priorities, int volume) {
  const int n = int(lengths.size());
  qint64 best = -1;
  for (int number = 0; number < (1 << n); ++number) {
    qint64 length = 0, priority = 0;
    for (int i = 0; i < n; ++i)
      if (number >> (n - 1 - i) & 1) {
        length += lengths[size_t(i)];
        priority += priorities[size_t(i)];
      }
    if (length <= volume)
      best = std::max(best, priority);
  }
  return best;
}

}  // namespace

class TestGreedy : public QObject {
  Q_OBJECT
private slots:
  void choice_data();
  void choice();
  void refusesNegativeValues();
  void randomTablesTakeWhatFits();
};

void TestGreedy::choice_data() {
  QTest::addColumn<Ints>("lengths");
  QTest::addColumn<Ints>("priorities");
  QTest::addColumn<int>("volume");
  QTest::addColumn<QString>("vector");
  QTest::addColumn<qint64>("length");
  QTest::addColumn<qint64>("priority");
  QTest::addColumn<qint64>("best");
  // examples/zhadnyj-vybor.selvarin: items 1 and 3 by ratio, the second alone is best.
  QTest::newRow("help's example") << Ints{1, 10, 6, 5, 4} << Ints{3, 20, 10, 8, 6} << 10 << "10100" << qint64(7)
                                  << qint64(13) << qint64(20);
  QTest::newRow("greedy optimal") << Ints{2, 3, 4, 5} << Ints{6, 6, 4, 2} << 9 << "1110" << qint64(9) << qint64(16)
                                  << qint64(16);
  // Every ratio 2: the lower numbers first (the higher first would give 1011).
  QTest::newRow("ties by lower number") << Ints{2, 4, 1, 3} << Ints{4, 8, 2, 6} << 6 << "1100" << qint64(6)
                                        << qint64(12) << qint64(12);
  // Items 1 and 3 (zero length, one of them worth nothing) before item 2's ratio 2, which no
  // longer fits; item 4 does.
  QTest::newRow("zero lengths first") << Ints{0, 5, 0, 3} << Ints{0, 10, 1, 3} << 3 << "1011" << qint64(3)
                                      << qint64(4) << qint64(4);
  // Item 1 has the highest ratio but is longer than the volume: skipped, the rest still tried.
  QTest::newRow("item longer than the volume") << Ints{20, 3, 4, 5} << Ints{100, 3, 2, 1} << 10 << "0110"
                                               << qint64(7) << qint64(5) << qint64(5);
  QTest::newRow("nothing fits") << Ints{5, 6, 7, 8} << Ints{1, 2, 3, 4} << 4 << "0000" << qint64(0) << qint64(0)
                                << qint64(0);
  // 2147483646/2147483645 is above 2147483647/2147483646 by less than a double tells apart; only
  // one of them fits, and the exact comparison takes item 2.
  QTest::newRow("ratios apart by 2e-19")
      << Ints{2147483646, 2147483645, 2147483647, 2147483647} << Ints{2147483647, 2147483646, 0, 0} << 2147483647
      << "0100" << qint64(2147483645) << qint64(2147483646) << qint64(2147483647);
  // Thirteen items whose sums pass 32 bits.
  QTest::newRow("13 items, sums beyond 32 bits")
      << Ints(13, 2000000000) << Ints(13, 2000000000) << 2147483647 << "1000000000000" << qint64(2000000000)
      << qint64(2000000000) << qint64(2000000000);
}

void TestGreedy::choice() {
  QFETCH(Ints, lengths);
  QFETCH(Ints, priorities);
  QFETCH(int, volume);
  const std::optional<Greedy::TChoice> choice = Greedy::Choose(lengths, priorities, volume);
  QVERIFY(choice);
  QTEST(choice->Vector, "vector");
  QCOMPARE(choice->Vector, RefVector(choice->Number, int(lengths.size())));
  QTEST(choice->Length, "length");
  QTEST(choice->Priority, "priority");
  QTEST(BestPriority(lengths, priorities, volume), "best");
}

void TestGreedy::refusesNegativeValues() {
  QVERIFY(!Greedy::Choose({1, -2, 3, 4}, {1, 2, 3, 4}, 10));
  QVERIFY(!Greedy::Choose({1, 2, 3, 4}, {1, 2, -3, 4}, 10));
  QVERIFY(!Greedy::Choose({1, 2, 3, 4}, {1, 2, 3}, 10));
  QVERIFY(Greedy::Choose({1, 2, 3, 4}, {1, 2, 3, 4}, 10));
}

// On random tables: the sums are those of the chosen items, nothing left out would still fit,
// the items were taken in falling ratio, and no selection beats the best by enumeration.
void TestGreedy::randomTablesTakeWhatFits() {
  std::mt19937 random(20270104);
  for (int trial = 0; trial < 400; ++trial) {
    const int n = 4 + int(random() % 10);
    std::uniform_int_distribution<int> value(0, trial % 2 ? 12 : 1000);
    Ints lengths(size_t(n), 0), priorities(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
      lengths[size_t(i)] = value(random);
      priorities[size_t(i)] = value(random);
    }
    const int volume = value(random) * n / 3;
    const std::optional<Greedy::TChoice> choice = Greedy::Choose(lengths, priorities, volume);
    QVERIFY(choice);
    qint64 length = 0, priority = 0;
    for (int i = 0; i < n; ++i)
      if (choice->Number >> (n - 1 - i) & 1) {
        length += lengths[size_t(i)];
        priority += priorities[size_t(i)];
      }
    QCOMPARE(choice->Length, length);
    QCOMPARE(choice->Priority, priority);
    QVERIFY(length <= volume);
    // Replayed in the order: each item is taken exactly when it fits with those before it.
    const Ints order = Greedy::Order(lengths, priorities);
    QCOMPARE(int(order.size()), n);
    qint64 taken = 0;
    for (size_t k = 0; k < order.size(); ++k) {
      const int i = order[k];
      if (k > 0) {
        const int j = order[k - 1];
        // long double holds these products of values up to 1000 exactly.
        const long double before = (long double)priorities[size_t(j)] * lengths[size_t(i)],
                          after = (long double)priorities[size_t(i)] * lengths[size_t(j)];
        const bool ordered = lengths[size_t(j)] == 0 ? lengths[size_t(i)] != 0 || j < i
                                                     : lengths[size_t(i)] != 0 && (before > after || (before == after && j < i));
        QVERIFY2(ordered,
                 qPrintable(QStringLiteral("trial %1: item %2 before item %3").arg(trial).arg(j + 1).arg(i + 1)));
      }
      const bool in = choice->Number >> (n - 1 - i) & 1;
      QCOMPARE(in, taken + lengths[size_t(i)] <= volume);
      if (in)
        taken += lengths[size_t(i)];
    }
    QVERIFY(priority <= BestPriority(lengths, priorities, volume));
  }
}

QTEST_APPLESS_MAIN(TestGreedy)
#include "test_greedy.moc"
