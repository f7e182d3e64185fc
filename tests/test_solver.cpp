// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Selection vectors, their evaluation, and the ranking against the literal exchange passes.

#include "GuiTest.h"
#include "Reference.h"
#include "Table.h"

#include <random>

using namespace Platform;

namespace {

std::vector<RefRecord> ProductRanking(int count) {
  const TWorkspaceSet set = WorkspaceSet(ItemCount);
  std::vector<RefRecord> ranked;
  for (int i = 0; i < count; ++i)
    ranked.push_back({set.Results[i].Vector, set.Results[i].Rest, set.Results[i].Priority});
  return ranked;
}

// Everything a solve run leaves behind: every slot of the workspace set, the count, the error
// it raised (if any) and the two shared results of the last evaluation.
struct RunOutcome {
  std::vector<int> numbers;
  QStringList vectors;
  std::vector<RefRecord> results;  // all VectorCount+1 slots
  int count = -1;                  // -1 when the run raised
  QString error;
  int rest = 0, priority = 0;
};

RunOutcome Snapshot() {
  const TWorkspaceSet set = WorkspaceSet(ItemCount);
  RunOutcome o;
  for (int i = 0; i < set.Size; ++i) {
    o.numbers.push_back(set.Numbers[i]);
    o.vectors << set.Vectors[i];
  }
  for (int i = 0; i <= set.Size; ++i)
    o.results.push_back({set.Results[i].Vector, set.Results[i].Rest, set.Results[i].Priority});
  return o;
}

constexpr int Untouched = -123456789;  // the shared results before a run

// The run vector by vector, from its two routines into a copy of the set: every
// vector evaluated from the cells, the all-zero slot once more, then the literal passes.
RunOutcome PerVectorRun() {
  RestLength = VectorPriority = Untouched;
  RunOutcome o = Snapshot();
  for (int i = 0; i < VectorCount; ++i) {
    o.numbers[size_t(i)] = i;
    o.vectors[i] = NumberToVector(i, QStringLiteral("01"));
  }
  int count = 0;
  const auto keep = [&](const QString& v) {
    EvaluateVector(v);
    if (RestLength >= 0)
      o.results[size_t(count++)] = {v, RestLength, VectorPriority};
  };
  try {
    for (int i = 0; i < VectorCount; ++i)
      keep(o.vectors[i]);
    keep(QString(o.results[0].Vector));
    std::vector<RefRecord> stored(o.results.begin(), o.results.begin() + count);
    RefExchangePasses(stored);
    std::copy(stored.begin(), stored.end(), o.results.begin());
    o.count = count;
  } catch (const Exception& e) {
    o.error = e.Message;
  }
  o.rest = RestLength;
  o.priority = VectorPriority;
  return o;
}

RunOutcome ProductRun() {
  RestLength = VectorPriority = Untouched;
  int count = -1;
  QString error;
  try {
    count = SolveRun(WorkspaceSet(ItemCount));
  } catch (const Exception& e) {
    error = e.Message;
  }
  RunOutcome o = Snapshot();
  o.count = count;
  o.error = error;
  o.rest = RestLength;
  o.priority = VectorPriority;
  return o;
}

// The first difference between two outcomes, or an empty text.
QString Difference(const RunOutcome& a, const RunOutcome& e) {
  if (a.error != e.error)
    return QStringLiteral("error '%1', expected '%2'").arg(a.error, e.error);
  if (a.count != e.count)
    return QStringLiteral("count %1, expected %2").arg(a.count).arg(e.count);
  if (a.rest != e.rest || a.priority != e.priority)
    return QStringLiteral("RestLength/VectorPriority %1/%2, expected %3/%4").arg(a.rest).arg(a.priority).arg(e.rest).arg(e.priority);
  if (a.numbers != e.numbers)
    return QStringLiteral("Numbers differ");
  for (int i = 0; i < e.vectors.size(); ++i)
    if (a.vectors[i] != e.vectors[i])
      return QStringLiteral("Vectors[%1] '%2', expected '%3'").arg(i).arg(a.vectors[i], e.vectors[i]);
  for (size_t i = 0; i < e.results.size(); ++i)
    if (!(a.results[i] == e.results[i]))
      return QStringLiteral("slot %1: %2/%3/%4, expected %5/%6/%7")
          .arg(i)
          .arg(a.results[i].Vector)
          .arg(a.results[i].Rest)
          .arg(a.results[i].Priority)
          .arg(e.results[i].Vector)
          .arg(e.results[i].Rest)
          .arg(e.results[i].Priority);
  return {};
}

// Cell edits "column row text", the text possibly empty or with spaces.
void EditCells(const QStringList& edits) {
  for (const QString& edit : edits) {
    const QStringList parts = edit.split(u' ');
    Form1->StringGrid1->SetCell(parts[0].toInt(), parts[1].toInt(), edit.section(u' ', 2));
  }
}
}  // namespace

class TestSolver : public GuiTest {
  Q_OBJECT

private slots:
  void numberToVector_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("alphabet");
    QTest::addColumn<QString>("vector");
    QTest::newRow("zero") << 4 << 0 << "01" << "0000";
    QTest::newRow("five") << 4 << 5 << "01" << "0101";
    QTest::newRow("six") << 4 << 6 << "01" << "0110";
    QTest::newRow("fifteen") << 4 << 15 << "01" << "1111";
    QTest::newRow("thirteen ones") << 13 << 8191 << "01" << QString(13, u'1');
    QTest::newRow("too long is not cut") << 4 << 16 << "01" << "10000";
    QTest::newRow("fill is always 0") << 4 << 1 << "ab" << "000b";
    QTest::newRow("base three") << 4 << 5 << "012" << "0012";
    QTest::newRow("largest number") << 4 << 2147483647 << "01" << QString(31, u'1');
  }
  void numberToVector() {
    QFETCH(int, n);
    QFETCH(int, number);
    QFETCH(QString, alphabet);
    QFETCH(QString, vector);
    ItemCount = n;
    QCOMPARE(NumberToVector(number, alphabet), vector);
  }

  void evaluateVector_data() {
    QTest::addColumn<QString>("vector");
    QTest::addColumn<int>("rest");
    QTest::addColumn<int>("priority");
    // lengths 3 2 4 0, priorities 5 5 6 0, volume 5
    QTest::newRow("all zero") << "0000" << 5 << 0;
    QTest::newRow("all one") << "1111" << -4 << 16;
    QTest::newRow("empty vector") << "" << 5 << 16;
    QTest::newRow("first two") << "1100" << 0 << 10;
    QTest::newRow("unfilled row selected") << "1101" << 0 << 10;
    QTest::newRow("other characters") << "1x0?" << 2 << 10;
  }
  void evaluateVector() {
    QFETCH(QString, vector);
    QFETCH(int, rest);
    QFETCH(int, priority);
    SetTable({3, 2, 4, 0}, {5, 5, 6, 0}, 5);
    EvaluateVector(vector);
    QCOMPARE(RestLength, rest);
    QCOMPARE(VectorPriority, priority);
  }

  void evaluateReadsTheCurrentTable() {
    SetTable({3, 2, 4, 0}, {5, 5, 6, 0}, 5);
    EvaluateVector("1000");
    QCOMPARE(RestLength, 2);
    Form1->StringGrid1->SetCell(1, 1, "4");
    EvaluateVector("1000");
    QCOMPARE(RestLength, 1);
  }

  void evaluateRefusesABadCell() {
    SetTable({3, 2, 4, 0}, {5, 5, 6, 0}, 5);
    Form1->StringGrid1->SetCell(1, 2, "2147483648");
    QVERIFY_THROWS_EXCEPTION(EConvertError, EvaluateVector("0100"));
    QCOMPARE(RestLength, 5);  // the partial value reached
  }

  void evaluateRefusesAnOverflowingRest() {
    // Totals that no longer match the items (a failed recomputation) must not wrap.
    SetTable({2147483647, 2147483647, 0, 0}, {1, 1, 0, 0}, 5);
    QVERIFY_THROWS_EXCEPTION(EIntOverflow, EvaluateVector("1100"));
  }

  void workedExample() {
    SetTable({3, 2, 4, 0}, {5, 5, 6, 0}, 5);
    const int count = SolveRun(WorkspaceSet(4));
    QCOMPARE(count, 11);
    const std::vector<RefRecord> expected{{"0000", 5, 0},  {"1100", 0, 10}, {"1101", 0, 10}, {"0010", 1, 6},
                                          {"0011", 1, 6},  {"1000", 2, 5},  {"1001", 2, 5},  {"0100", 3, 5},
                                          {"0101", 3, 5},  {"0001", 5, 0},  {"0000", 5, 0}};
    QVERIFY(ProductRanking(count) == expected);
    QCOMPARE(RestLength, 5);  // the last evaluation is the all-zero selection
    QCOMPARE(VectorPriority, 0);
    QCOMPARE(SolveRun(WorkspaceSet(4)), 11);  // a second run gives the same list
    QVERIFY(ProductRanking(count) == expected);
  }

  void matchesTheExchangePasses_data() {
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("kind");
    unsigned seed = 1;
    for (int n = 4; n <= 13; ++n)
      for (const char* kind : {"ties", "unfilled rows", "every selection fits", "wide values"})
        QTest::addRow("%d items, %s", n, kind) << seed++ << n << QString::fromLatin1(kind);
    for (int i = 0; i < 30; ++i)
      QTest::addRow("small random %d", i) << 1000u + unsigned(i) << 4 + i % 5 << QStringLiteral("ties");
  }
  void matchesTheExchangePasses() {
    QFETCH(unsigned, seed);
    QFETCH(int, n);
    QFETCH(QString, kind);
    std::mt19937 rng(seed);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<int> lengths(static_cast<size_t>(n)), priorities(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      if (kind == "wide values") {
        lengths[size_t(i)] = pick(0, 100000000);
        priorities[size_t(i)] = pick(0, 100000000);
      } else {
        lengths[size_t(i)] = pick(1, 12);
        priorities[size_t(i)] = pick(0, 4);
      }
      if (kind == "unfilled rows" && pick(0, 2) == 0)
        lengths[size_t(i)] = priorities[size_t(i)] = 0;
    }
    int total = 0;
    for (int l : lengths)
      total += l;
    const int volume = kind == "every selection fits" ? total + pick(0, 3) : pick(1, std::max(1, total - 1));
    SetTable(lengths, priorities, volume);

    std::vector<RefRecord> expected = RefStored(lengths, priorities, volume);
    RefExchangePasses(expected);
    const int count = SolveRun(WorkspaceSet(n));
    QCOMPARE(count, int(expected.size()));
    if (kind == "every selection fits")
      QCOMPARE(count, (1 << n) + 1);
    const std::vector<RefRecord> actual = ProductRanking(count);
    for (size_t i = 0; i < actual.size(); ++i)
      if (!(actual[i] == expected[i]))
        QFAIL(qPrintable(QStringLiteral("slot %1: %2/%3/%4, expected %5/%6/%7")
                             .arg(i)
                             .arg(actual[i].Vector)
                             .arg(actual[i].Rest)
                             .arg(actual[i].Priority)
                             .arg(expected[i].Vector)
                             .arg(expected[i].Rest)
                             .arg(expected[i].Priority)));
  }

  // Cells that the reading vector by vector treats specially: a run must leave exactly
  // what that reading leaves, the error and the slots it had filled included.
  void sameOutcomeAsReadingPerVector_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("volume");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("error");
    const QString bad = QStringLiteral("'%1' is not a valid integer value");
    QTest::newRow("letter in the first length") << 6 << 9 << QStringList{"1 1 x"} << bad.arg("x");
    QTest::newRow("letter in a middle length") << 6 << 9 << QStringList{"1 3 1x"} << bad.arg("1x");
    QTest::newRow("letter in the last length") << 6 << 9 << QStringList{"1 6 x"} << bad.arg("x");
    QTest::newRow("letter in the first priority") << 6 << 9 << QStringList{"2 1 x"} << bad.arg("x");
    QTest::newRow("letter in the last priority") << 6 << 9 << QStringList{"2 6 x"} << bad.arg("x");
    QTest::newRow("letter in the total priority") << 6 << 9 << QStringList{"2 7 x"} << bad.arg("x");
    QTest::newRow("empty length") << 6 << 9 << QStringList{"1 2 "} << bad.arg("");
    QTest::newRow("priority beyond 32 bits") << 6 << 9 << QStringList{"2 2 2147483648"} << bad.arg("2147483648");
    QTest::newRow("two bad lengths: the last row is read first")
        << 6 << 9 << QStringList{"1 2 a", "1 5 b"} << bad.arg("b");
    QTest::newRow("bad length and priority: priorities are read first")
        << 6 << 9 << QStringList{"1 6 a", "2 2 b"} << bad.arg("b");
    QTest::newRow("13 items, first length bad") << 13 << 20 << QStringList{"1 1 x"} << bad.arg("x");
    QTest::newRow("13 items, a middle length bad") << 13 << 20 << QStringList{"1 7 -"} << bad.arg("-");
    QTest::newRow("13 items, total priority bad") << 13 << 20 << QStringList{"2 14 1 2"} << bad.arg("1 2");
    QTest::newRow("leading zeros") << 6 << 9 << QStringList{"1 1 007", "2 3 0012"} << "";
    QTest::newRow("plus sign and leading spaces") << 6 << 9 << QStringList{"1 2 +5", "2 4   3"} << "";
    QTest::newRow("minus zero") << 6 << 9 << QStringList{"1 2 -0", "2 2 -0"} << "";
    QTest::newRow("negative length and priority") << 6 << 9 << QStringList{"1 3 -4", "2 5 -6"} << "";
    QTest::newRow("total priority larger than the items") << 6 << 9 << QStringList{"2 7 1000"} << "";
    QTest::newRow("total priority below the items") << 6 << 9 << QStringList{"2 7 -7"} << "";
    QTest::newRow("13 items, leading zeros") << 13 << 20 << QStringList{"1 13 0001", "2 1 +09"} << "";
    QTest::newRow("rest reaches the 32-bit minimum exactly")
        << 6 << 0 << QStringList{"1 1 2147483647", "1 2 1", "1 3 0", "1 4 0", "1 5 0", "1 6 0"} << "";
    QTest::newRow("rest leaves 32 bits")
        << 6 << 0 << QStringList{"1 1 2147483647", "1 2 2"} << "Integer overflow";
    QTest::newRow("negative length lifts the rest beyond 32 bits")
        << 6 << 5 << QStringList{"1 4 -2147483648"} << "Integer overflow";
    QTest::newRow("priority sum leaves 32 bits")
        << 6 << 9 << QStringList{"2 3 2147483647", "2 4 2147483647", "2 7 -5"} << "Integer overflow";
    QTest::newRow("total priority at the 32-bit maximum")
        << 6 << 9 << QStringList{"2 7 2147483647"} << "";
    QTest::newRow("13 items, wide values") << 13 << 2000000000
        << QStringList{"1 1 1500000000", "2 1 2000000000", "2 2 100000000", "2 14 2100000000"} << "";
  }
  void sameOutcomeAsReadingPerVector() {
    QFETCH(int, n);
    QFETCH(int, volume);
    QFETCH(QStringList, edits);
    QFETCH(QString, error);
    // An earlier run fills the slots, so that what a failing run leaves beyond its count shows.
    std::vector<int> lengths(static_cast<size_t>(n)), priorities(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      lengths[size_t(i)] = 1 + i % 3;
      priorities[size_t(i)] = 2 + i % 4;
    }
    SetTable(lengths, priorities, 3);
    SolveRun(WorkspaceSet(n));
    SetTable(lengths, priorities, volume);
    EditCells(edits);

    const RunOutcome expected = PerVectorRun();
    QCOMPARE(expected.error, error);
    const RunOutcome actual = ProductRun();
    const QString difference = Difference(actual, expected);
    if (!difference.isEmpty())
      QFAIL(qPrintable(difference));
  }

  // Random cell texts, unusual and failing ones included, against the reading vector by vector.
  void randomCellsAsReadingPerVector() {
    const QStringList pool{"0", "1", "2", "3", "5", "8", "13", "007", "+4", " 6", "-3", "-0",
                           "2147483647", "-2147483648", "1000000000", "x", ""};
    int failures = 0, overflows = 0, successes = 0;
    for (unsigned seed = 1; seed <= 150; ++seed) {
      std::mt19937 rng(seed);
      const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
      const int n = pick(4, 9);
      SetTable(std::vector<int>(size_t(n), 1), std::vector<int>(size_t(n), 1), pick(0, 30));
      for (int row = 1; row <= n + 1; ++row)
        for (int col = 1; col <= 2; ++col) {
          // Mostly small values; now and then one of the unusual texts.
          const int choice = pick(0, 40);
          const QString text = choice < pool.size() ? pool[choice] : QString::number(pick(0, 12));
          if (row <= n || (col == 2 && pick(0, 3) == 0))
            Form1->StringGrid1->SetCell(col, row, text);
        }
      const RunOutcome expected = PerVectorRun();
      const RunOutcome actual = ProductRun();
      const QString difference = Difference(actual, expected);
      if (!difference.isEmpty())
        QFAIL(qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(difference)));
      (expected.error.isEmpty() ? successes : expected.error == "Integer overflow" ? overflows : failures)++;
    }
    // The table of texts must reach all three outcomes, or the comparison proves little.
    QVERIFY(failures > 10);
    QVERIFY(overflows > 5);
    QVERIFY(successes > 10);
  }

  // The vector texts of every set: the numerals of their numbers, whichever set ran before.
  void vectorsOfEverySet() {
    for (int n : {13, 4, 9, 12, 5, 13}) {
      std::vector<int> lengths(size_t(n), 1), priorities(size_t(n), 1);
      SetTable(lengths, priorities, n / 2);
      SolveRun(WorkspaceSet(n));
      const TWorkspaceSet set = WorkspaceSet(n);
      for (int i = 0; i < set.Size; ++i) {
        QCOMPARE(set.Numbers[i], i);
        QCOMPARE(set.Vectors[i], NumberToVector(i, QStringLiteral("01")));
      }
    }
  }

  void otherSetsAreUntouched() {
    SetTable({3, 2, 4, 0}, {5, 5, 6, 0}, 5);
    const int count4 = SolveRun(WorkspaceSet(4));
    const std::vector<RefRecord> first = ProductRanking(count4);
    SetTable({1, 1, 1, 1, 1}, {1, 2, 3, 4, 5}, 2);
    SolveRun(WorkspaceSet(5));
    ItemCount = 4;
    QVERIFY(ProductRanking(count4) == first);
  }
};

QTEST_MAIN(TestSolver)
#include "test_solver.moc"
