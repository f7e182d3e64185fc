// Selection vectors, their evaluation, and the ranking against the literal exchange passes.

#include "Fixture.h"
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
}  // namespace

class TestSolver : public QObject {
  Q_OBJECT
  User* user = nullptr;

private slots:
  void init() {
    user = new User;
    CreateWindows();
  }
  void cleanup() {
    DestroyWindows();
    delete user;
  }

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
