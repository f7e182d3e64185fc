// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The document without windows: the problem's rows, totals and table, the decimal texts of the
// ranked table, and a session solved as the command line solves it against the reference ranking.

#include "Reference.h"
#include "core/Document.h"

#include <QTest>
#include <climits>
#include <numeric>

using namespace Document;

Q_DECLARE_METATYPE(QList<int>)

namespace {

TProblem MakeProblem(const QStringList& lengths, const QStringList& priorities, int volume) {
  TProblem p;
  p.ItemCount = int(lengths.size());
  for (int r = 1; r <= p.ItemCount; ++r)
    p.SetItem(r, lengths[r - 1], priorities[r - 1]);
  p.Volume = volume;
  return p;
}

}  // namespace

class TestDocument : public QObject {
  Q_OBJECT

private slots:
  // Every item row set, the last too, as written; rows outside 1..ItemCount change nothing; the
  // column sums in the total row; the solver's table of the same texts.
  void problemRowsTotalsAndTable_data() {
    QTest::addColumn<QStringList>("lengths");
    QTest::addColumn<QStringList>("priorities");
    QTest::addColumn<QString>("totalLength");
    QTest::addColumn<QString>("totalPriority");
    QTest::newRow("4 items") << QStringList{"3", "2", "4", "1"} << QStringList{"5", "5", "6", "2"} << "10" << "18";
    QTest::newRow("written with zeros") << QStringList{"007", "0", "10", "0", "1"} << QStringList{"1", "02", "0", "30", "4"}
                                        << "18" << "37";
    QTest::newRow("13 items, the last alone") << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "9"}
                                              << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "8"}
                                              << "9" << "8";
    QTest::newRow("sums at the 32-bit limit") << QStringList{"2147483640", "7", "0", "0"} << QStringList{"1", "1", "1", "1"}
                                              << "2147483647" << "4";
  }
  void problemRowsTotalsAndTable() {
    QFETCH(QStringList, lengths);
    QFETCH(QStringList, priorities);
    QFETCH(QString, totalLength);
    QFETCH(QString, totalPriority);
    TProblem p = MakeProblem(lengths, priorities, 5);
    p.SetItem(0, "99", "99");
    p.SetItem(p.ItemCount + 1, "99", "99");
    p.ComputeTotals();
    QCOMPARE(p.TotalLength.Text(), totalLength);
    QCOMPARE(p.TotalPriority.Text(), totalPriority);
    const Solver::TTable table = p.Table();
    QCOMPARE(table.ItemCount, int(lengths.size()));
    for (int i = 0; i < table.ItemCount; ++i) {
      QCOMPARE(table.Lengths[i], lengths[i]);
      QCOMPARE(table.Priorities[i], priorities[i]);
    }
    for (int i = table.ItemCount; i < MaxItems; ++i)
      QVERIFY(table.Lengths[i].isEmpty() && table.Priorities[i].isEmpty());
    QCOMPARE(table.TotalLength, totalLength);
    QCOMPARE(table.TotalPriority, totalPriority);
    QCOMPARE(table.Volume, QStringLiteral("5"));
    // Cleared, every row and the totals are "0" again.
    p.ClearTable();
    for (int i = 0; i < p.ItemCount; ++i)
      QVERIFY(p.Lengths[i].Text() == u"0" && p.Priorities[i].Text() == u"0");
    QVERIFY(p.TotalLength.Text() == u"0" && p.TotalPriority.Text() == u"0");
  }

  // A cell that is no number raises where the sum meets it, a sum beyond 32 bits overflows; the
  // length column's total is stored before the priorities are read.
  void totalsThatFail_data() {
    QTest::addColumn<QStringList>("lengths");
    QTest::addColumn<QStringList>("priorities");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("totalLength");  // as stored when it raised
    QTest::newRow("a length no number") << QStringList{"3", "x", "1", "1"} << QStringList{"1", "1", "1", "1"}
                                        << "'x' is not a valid integer value" << "0";
    QTest::newRow("the last priority no number") << QStringList{"3", "2", "1", "1"} << QStringList{"1", "1", "1", "9x"}
                                                 << "'9x' is not a valid integer value" << "7";
    QTest::newRow("the priorities overflow") << QStringList{"1", "1", "1", "1"}
                                             << QStringList{"2147483647", "0", "0", "1"} << "Integer overflow" << "4";
  }
  void totalsThatFail() {
    QFETCH(QStringList, lengths);
    QFETCH(QStringList, priorities);
    QFETCH(QString, error);
    QFETCH(QString, totalLength);
    TProblem p = MakeProblem(lengths, priorities, 5);
    QString raised;
    try {
      p.ComputeTotals();
    } catch (const Platform::Exception& e) {
      raised = e.Message;
    }
    QCOMPARE(raised, error);
    QCOMPARE(p.TotalLength.Text(), totalLength);
  }

  // The shared decimal texts are the numbers' own, at the ends of each digit count and beyond
  // the shared range.
  void numberText() {
    for (int v : {0, 1, 9, 10, 99, 100, 999, 1000, 1001, 4096, 8191, 8192, 8193, 10000, 123456789, INT_MAX, -1, -10, INT_MIN})
      QCOMPARE(NumberText(v), QString::number(v));
  }

  // A complete problem solved as the command line solves it, its totals not yet summed: the
  // ranked rows as the reference ranks them, each row's vector number, rows past the ranking
  // empty.
  void solvedSessionAsTheReferenceRanks_data() {
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QList<int>>("priorities");
    QTest::addColumn<int>("volume");
    QTest::newRow("the help's example") << QList<int>{3, 2, 4, 0} << QList<int>{5, 5, 6, 0} << 5;
    QTest::newRow("greedy choice fails") << QList<int>{1, 10, 6, 5, 4} << QList<int>{3, 20, 10, 8, 6} << 10;
    QTest::newRow("ties of priority") << QList<int>{2, 2, 3, 1, 4, 1} << QList<int>{4, 4, 4, 0, 8, 4} << 6;
  }
  void solvedSessionAsTheReferenceRanks() {
    QFETCH(QList<int>, lengths);
    QFETCH(QList<int>, priorities);
    QFETCH(int, volume);
    QStringList lengthTexts, priorityTexts;
    for (qsizetype i = 0; i < lengths.size(); ++i) {
      lengthTexts << QString::number(lengths[i]);
      priorityTexts << QString::number(priorities[i]);
    }
    const TSession session = SolvedSession(MakeProblem(lengthTexts, priorityTexts, volume));
    std::vector<RefRecord> reference = RefStored({lengths.begin(), lengths.end()}, {priorities.begin(), priorities.end()}, volume);
    RefExchangePasses(reference);
    const TRanking& ranking = session.Ranking;
    QCOMPARE(ranking.RowCount, int(reference.size()));
    QCOMPARE(ranking.Table.TotalLength, QString::number(std::accumulate(lengths.begin(), lengths.end(), 0)));
    for (int r = 1; r < int(reference.size()); ++r) {
      const RefRecord& e = reference[size_t(r)];
      QCOMPARE(QStringList({ranking.Cell(0, r), ranking.Cell(1, r), ranking.Cell(2, r)}),
               QStringList({e.Vector, QString::number(e.Rest), QString::number(e.Priority)}));
      QCOMPARE(ranking.Row(r).Rest, e.Rest);
      QCOMPARE(ranking.Row(r).Priority, e.Priority);
      QCOMPARE(ranking.NumberOfRank[size_t(r)], e.Vector.toInt(nullptr, 2));
    }
    QVERIFY(ranking.Cell(0, int(reference.size())).isEmpty());
    QCOMPARE(session.ChartData().FitCount(), int(reference.size()) - 1);
  }

  // Cells that another writer of the results window's table sets over a solved ranking: shown as
  // set beside the solve's own cells of the row, and written so into the results file, byte for
  // byte as the cells' texts give it; a later solve that writes the row shows its own cells again,
  // a row beyond its ranking keeps what was set.
  void cellsSetOverTheRanking() {
    TSession session = SolvedSession(MakeProblem({"3", "2", "4", "1"}, {"5", "5", "6", "2"}, 5));
    TRanking& ranking = session.Ranking;
    const int beyond = ranking.RowCount + 1;
    const QString vector = ranking.Cell(0, 2), rest = ranking.Cell(1, 2), priority = ranking.Cell(2, 2);
    ranking.SetCell(2, 2, QStringLiteral("x7"));
    ranking.SetCell(0, beyond, QStringLiteral("0110"));
    ranking.RowCount = beyond + 1;
    QCOMPARE(QStringList({ranking.Cell(0, 2), ranking.Cell(1, 2), ranking.Cell(2, 2)}), QStringList({vector, rest, "x7"}));
    QList<QStringList> cells;
    for (int r = 1; r < ranking.RowCount; ++r)
      cells.append({ranking.Cell(0, r), ranking.Cell(1, r), ranking.Cell(2, r)});
    QVERIFY(cells.last()[1].isEmpty());
    const QByteArray file = Solver::ResultsFile(ranking.RowCount, ranking.Rows.data(), int(ranking.Rows.size()),
                                                [&](int column, int row) { return ranking.Cell(column, row); });
    QCOMPARE(file, Solver::ResultsFile(ranking.RowCount, [&](int column, int row) -> QStringView {
      return row <= cells.size() ? QStringView(cells[row - 1][column]) : QStringView();
    }));
    QVERIFY(file.contains("x7\r\n") && file.contains("0110"));

    const Solver::TTable table = ranking.Table;
    const Solver::TWorkspaceSet set = Solver::WorkspaceSet(table.ItemCount);
    Solver::TEvaluation last;
    ranking.Take(set, Solver::SolveRun(table, set, last), table);
    QCOMPARE(QStringList({ranking.Cell(0, 2), ranking.Cell(1, 2), ranking.Cell(2, 2)}), QStringList({vector, rest, priority}));
    QCOMPARE(ranking.Cell(0, beyond), QStringLiteral("0110"));
  }
};

QTEST_APPLESS_MAIN(TestDocument)
#include "test_document.moc"
