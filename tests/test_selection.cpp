// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// A selection in the item table's words: the forms of the items text, and for every point of a
// 5-item problem the selections sharing it in the ranking's order, against an enumeration and the
// reference ranking of our own.

#include "Reference.h"
#include "core/Selection.h"

#include <QTest>
#include <map>

using Ints = std::vector<int>;
// Makes Ints known to Qt's metatype system, through which addColumn<Ints> and QFETCH(Ints, ...)
// carry the table's values.
Q_DECLARE_METATYPE(Ints)

class TestSelection : public QObject {
  Q_OBJECT
private slots:
  // QTest pairs a slot with its data function by name: the _data slot fills the table, then the
  // slot without the suffix runs once per row. Renaming one means renaming the other.
  void itemsText_data();
  void itemsText();
  void variants_data();
  void variants();
  void frontierText();
  void greedyText();
  void everyPointOfFiveItems();
};

void TestSelection::itemsText_data() {
  QTest::addColumn<Ints>("lengths");
  QTest::addColumn<Ints>("priorities");
  QTest::addColumn<int>("volume");
  QTest::addColumn<QString>("vector");
  QTest::addColumn<QString>("text");
  // Items 1, 2, 3, 7 and 10 give length 50 and priority 25; items 12 and 13 add 30 and 18, hence
  // 80 and 43 in the row below.
  const Ints lengths13{10, 10, 10, 1, 1, 1, 10, 1, 1, 10, 1, 15, 15}, priorities13{5, 5, 5, 9, 9, 9, 5, 9, 9, 5, 9, 9, 9};
  QTest::newRow("several items") << lengths13 << priorities13 << 90 << "1110001001011"
                                 << "предметы 1, 2, 3, 7, 10, 12, 13: длина 80 из объема 90, остаток 10, приоритет 43";
  QTest::newRow("one item") << Ints{1, 10, 6, 5, 4} << Ints{3, 20, 10, 8, 6} << 10 << "01000"
                            << "предмет 2: длина 10 из объема 10, остаток 0, приоритет 20";
  QTest::newRow("no item") << Ints{1, 10, 6, 5} << Ints{3, 20, 10, 8} << 10 << "0000"
                           << "ни одного предмета: длина 0 из объема 10, остаток 10, приоритет 0";
  // The last item is the lowest bit, so this vector is the number 1; its three leading zeros are
  // lost in the conversion.
  QTest::newRow("the last item") << Ints{3, 2, 4, 7} << Ints{5, 5, 6, 1} << 9 << "0001"
                                 << "предмет 4: длина 7 из объема 9, остаток 2, приоритет 1";
  QTest::newRow("longer than the volume") << Ints{3, 2, 4, 7} << Ints{5, 5, 6, 1} << 9 << "1011"
                                          << "предметы 1, 3, 4: длина 14 больше объема 9 на 5, приоритет 12";
  // Four times 2147483647 is 8589934588, so the length, the excess over the volume and the
  // priority all have to be summed in more than 32 bits, though each input fits an int.
  QTest::newRow("sums beyond 32 bits") << Ints(4, 2147483647) << Ints(4, 2147483647) << 2147483647 << "1111"
                                       << "предметы 1, 2, 3, 4: длина 8589934588 больше объема 2147483647 на "
                                          "6442450941, приоритет 8589934588";
}

void TestSelection::itemsText() {
  QFETCH(Ints, lengths);
  QFETCH(Ints, priorities);
  QFETCH(int, volume);
  QFETCH(QString, vector);
  // The first character, item 1, becomes the highest bit. The number alone doesn't tell how many
  // items there are; that comes from the problem's lengths. A malformed vector would read as 0,
  // the empty selection, since no ok flag is passed.
  const int number = vector.toInt(nullptr, 2);
  QTEST(Selection::ItemsText({lengths, priorities, volume}, number), "text");
}

void TestSelection::variants_data() {
  QTest::addColumn<qint64>("count");
  QTest::addColumn<QString>("text");
  // The Russian noun follows the last digit, except that 11 to 14 take the form of 5: 21 and 101
  // go with 1, 22 and 1862 with 2, while 12 and 111 go with 5.
  const std::pair<qint64, const char*> cases[] = {
      {1, "1 вариант"},     {2, "2 варианта"},     {4, "4 варианта"},     {5, "5 вариантов"},
      {11, "11 вариантов"}, {12, "12 вариантов"},  {14, "14 вариантов"},  {15, "15 вариантов"},
      {21, "21 вариант"},   {22, "22 варианта"},   {25, "25 вариантов"},  {111, "111 вариантов"},
      {101, "101 вариант"}, {1862, "1862 варианта"}};
  for (const auto& [count, text] : cases)
    QTest::newRow(text) << count << QString::fromUtf8(text);
}

void TestSelection::variants() {
  QFETCH(qint64, count);
  QTEST(Selection::Variants(count), "text");
}

void TestSelection::frontierText() {
  QCOMPARE(Selection::FrontierText(10, 20), QStringLiteral("при объеме 10 лучший приоритет 20"));
}

void TestSelection::greedyText() {
  // examples/zhadnyj-vybor.selvarin: greedy takes items 1 and 3, the best is item 2 alone.
  const Selection::TProblem problem{{1, 10, 6, 5, 4}, {3, 20, 10, 8, 6}, 10};
  QCOMPARE(Selection::GreedyText(problem, 0b10100, 0b01000),
           QStringLiteral("жадный выбор: приоритет 13 (предметы 1, 3), лучший: 20 (предмет 2)"));
  // Another selection of the same priority is still another; the same one is said to be.
  const Selection::TProblem same{{2, 3, 4, 5}, {6, 6, 4, 2}, 9};
  QCOMPARE(Selection::GreedyText(same, 0b1110, 0b0011),
           QStringLiteral("жадный выбор: приоритет 16 (предметы 1, 2, 3), лучший: 6 (предметы 3, 4)"));
  // The same number given as greedy and as best selects the shorter wording, which names the
  // selection once.
  QCOMPARE(Selection::GreedyText(same, 0b1110, 0b1110),
           QStringLiteral("жадный выбор совпадает с лучшим: приоритет 16 (предметы 1, 2, 3)"));
}

// Items 3 and 4 alike and item 5 of length and priority 0, so that every point is shared, the
// empty selection's with 00001; the whole set does not fit.
void TestSelection::everyPointOfFiveItems() {
  // Items 1 and 2 together have length 3 and priority 3, just like item 3 or item 4 alone. With
  // item 5 in or out, six selections share that point; the other points have two, four or six.
  const Ints lengths{1, 2, 3, 3, 0}, priorities{2, 1, 3, 3, 0};
  const int volume = 6, n = 5;
  const Selection::TProblem problem{lengths, priorities, volume};

  // The ranking of the feasible selections by the reference passes: each one's place in it.
  std::vector<RefRecord> ranked = RefStored(lengths, priorities, volume);
  RefExchangePasses(ranked);
  std::map<QString, int> place;
  // Places start from 1, as record 0 is skipped. Were a vector listed twice, the later place would
  // overwrite the earlier.
  for (size_t r = 1; r < ranked.size(); ++r)
    place[ranked[r].Vector] = int(r);

  // Every selection's length and priority from its vector's characters.
  struct Point {
    int Length = 0, Priority = 0;
  };
  std::vector<Point> points;
  // Numbers are visited in ascending order, so that a selection's number is also its index in
  // points.
  for (int number = 0; number < (1 << n); ++number) {
    const QString v = RefVector(number, n);
    Point p;
    for (int i = 0; i < n; ++i)
      if (v[i] == u'1') {
        p.Length += lengths[size_t(i)];
        p.Priority += priorities[size_t(i)];
      }
    points.push_back(p);
  }
  // Builds the item list from the vector's characters, without the code under test, so that the
  // expected texts are independent of it.
  const auto items = [&](int number) {
    const QString v = RefVector(number, n);
    QStringList list;
    for (int i = 0; i < n; ++i)
      if (v[i] == u'1')
        list << QString::number(i + 1);
    return list.isEmpty()         ? QStringLiteral("ни одного предмета")
           : list.size() == 1 ? QStringLiteral("предмет ") + list[0]
                              : QStringLiteral("предметы ") + list.join(QStringLiteral(", "));
  };

  int shared = 0, notFitting = 0;
  for (int number = 0; number < (1 << n); ++number) {
    const Point& p = points[size_t(number)];
    std::vector<int> expected;
    // The loop also meets the number itself, so expected is never empty, and it leaves the numbers
    // ascending.
    for (int other = 0; other < (1 << n); ++other)
      if (points[size_t(other)].Length == p.Length && points[size_t(other)].Priority == p.Priority)
        expected.push_back(other);
    // A length equal to the volume fits, as items 3 and 4 do with 6. Selections sharing a point
    // have one length, so they fit or fail together. Only fitting ones are sorted by place: at()
    // throws for a vector missing from the ranking. The others stay in ascending order, such as 22
    // before 23 for items 1, 3 and 4.
    const bool fits = p.Length <= volume;
    if (fits)
      std::sort(expected.begin(), expected.end(),
                [&](int a, int b) { return place.at(RefVector(a, n)) < place.at(RefVector(b, n)); });
    const QString name = RefVector(number, n);
    QCOMPARE(Selection::SharingPoint(problem, number), expected);

    // The text opens with the point's first selection, not with the one asked about: number 0 is
    // described by item 5.
    const int best = expected.front();
    QString text = items(best) +
                   (fits ? QStringLiteral(": длина %1 из объема %2, остаток %3, приоритет %4")
                               .arg(p.Length)
                               .arg(volume)
                               .arg(volume - p.Length)
                               .arg(p.Priority)
                         : QStringLiteral(": длина %1 больше объема %2 на %3, приоритет %4")
                               .arg(p.Length)
                               .arg(volume)
                               .arg(p.Length - volume)
                               .arg(p.Priority));
    // A second line lists the sharing selections, the first one included. The groups here have at
    // most six members, so a split at four is enough to choose the noun's form.
    if (expected.size() > 1) {
      QStringList lists;
      for (int other : expected)
        lists << items(other);
      text += QStringLiteral("\nв этой точке %1 %2, лучший первым: ")
                  .arg(expected.size())
                  .arg(expected.size() <= 4 ? QStringLiteral("варианта") : QStringLiteral("вариантов")) +
              lists.join(QStringLiteral("; "));
      ++shared;
    }
    // On failure the message shows the vector and the actual text.
    QVERIFY2(Selection::PointText(problem, number) == text, qPrintable(name + u'\n' + Selection::PointText(problem, number)));
    notFitting += !fits;
  }
  QCOMPARE(shared, 1 << n);  // the fixture shares every point, as meant
  QVERIFY(notFitting > 0);
  // The empty selection is ranked after 00001, which ties with it.
  QCOMPARE(Selection::SharingPoint(problem, 0), (Ints{1, 0}));
}

// These tests need no application object, since they only call functions and compare their
// results.
QTEST_APPLESS_MAIN(TestSelection)
#include "test_selection.moc"
