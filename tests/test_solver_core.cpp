// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The solver core without windows: selection vectors, their evaluation, the ranking against
// the literal exchange passes, and the results file's bytes.

#include "Cp1251.h"
#include "Reference.h"
#include "SolverTable.h"
#include "core/Chart.h"

#include <QStringEncoder>
#include <QTest>
#include <climits>
#include <map>
#include <random>

using namespace Platform;
using namespace Solver;

// Checks the solver's results against slower, simpler calculations of the same thing. Tables of
// items, with cells held as text, go through SolveRun, which fills the workspace set for that item
// count. The tests then read the set back through WorkspaceSet and compare it with fixed lists,
// with the reference exchange passes or with a run done one vector at a time. The sets outlive a
// run, so a comparison that covers leftover slots must take its snapshot before the solver writes.
// Other tests cover the conversion of numbers to vectors, the bytes of the results file and the
// efficient frontier.
Q_DECLARE_METATYPE(Solver::TTable)

namespace {

// Copies the first count slots of the set for n items. It reads whatever the latest run with that
// n left there, so call it after SolveRun and before another run of the same size. A count of 0 or
// -1 gives an empty list.
std::vector<RefRecord> Ranking(int n, int count) {
  const TWorkspaceSet set = WorkspaceSet(n);
  std::vector<RefRecord> ranked;
  for (int i = 0; i < count; ++i)
    ranked.push_back({set.Results[i].Vector, set.Results[i].Rest, set.Results[i].Priority});
  return ranked;
}

// Everything a solve run leaves behind: every slot of the workspace set, the count, the error
// it raised (if any) and the last evaluation.
struct RunOutcome {
  // numbers and vectors hold one entry a selection, 2^n in all. results holds one more, because
  // the all-zero vector is stored a second time at the end of a run.
  std::vector<int> numbers;
  QStringList vectors;
  std::vector<RefRecord> results;  // all 2^n+1 slots
  int count = -1;                  // -1 when the run raised
  QString error;
  TEvaluation last;
};

// Copies the set's current contents by value, so a later run does not change an outcome already
// taken. count, error and last keep their defaults for the caller to fill in.
RunOutcome Snapshot(int n) {
  const TWorkspaceSet set = WorkspaceSet(n);
  RunOutcome o;
  for (int i = 0; i < set.Size; ++i) {
    o.numbers.push_back(set.Numbers[i]);
    o.vectors << set.Vectors[i];
  }
  // The bound is inclusive because Results has one slot more than Numbers and Vectors.
  for (int i = 0; i <= set.Size; ++i)
    o.results.push_back({set.Results[i].Vector, set.Results[i].Rest, set.Results[i].Priority});
  return o;
}

// Both kinds of run start from this value, so an evaluation that one run reached and the other did
// not shows up as a difference.
constexpr int Untouched = -123456789;  // the last evaluation before a run

// The run vector by vector, from its two routines into a copy of the set: every vector
// evaluated from the cells, the all-zero slot once more, then the literal passes.
RunOutcome PerVectorRun(const TTable& table) {
  const int n = table.ItemCount;
  // The copy starts from what the shared set holds now, and the run below changes nothing but the
  // copy. Slots it does not reach therefore keep the earlier contents, as they should in the real
  // set.
  RunOutcome o = Snapshot(n);
  o.last = {Untouched, Untouched};
  for (int i = 0; i < (1 << n); ++i) {
    o.numbers[size_t(i)] = i;
    o.vectors[i] = NumberToVector(i, QStringLiteral("01"), n);
  }
  int count = 0;
  // Converted before the try, so a volume that is no number leaves this function as an exception
  // and is not recorded in error. The callers build their tables from an int volume.
  const int volume = StrToInt(table.Volume);
  // Evaluates into o.last even when the selection does not fit, so last follows every evaluation
  // and not just the stored ones. A rest of exactly 0 still fits and is stored.
  const auto keep = [&](const QString& v) {
    EvaluateVector(table, volume, v, o.last);
    if (o.last.Rest >= 0)
      o.results[size_t(count++)] = {v, o.last.Rest, o.last.Priority};
  };
  // An exception ends the run where it stands: slots filled so far stay unranked, count stays -1
  // and last keeps the partial evaluation. The solver has to leave the same state.
  try {
    for (int i = 0; i < (1 << n); ++i)
      keep(o.vectors[i]);
    // Slot 0 holds the first vector that fitted, which is the all-zero one when the volume is not
    // negative. The temporary QString keeps the argument apart from the slots that keep writes to.
    keep(QString(o.results[0].Vector));
    // Just the filled slots are ranked. What lies beyond count goes back untouched, so leftovers
    // from an earlier run stay part of the comparison.
    std::vector<RefRecord> stored(o.results.begin(), o.results.begin() + count);
    RefExchangePasses(stored);
    std::copy(stored.begin(), stored.end(), o.results.begin());
    o.count = count;
  } catch (const Exception& e) {
    o.error = e.Message;
  }
  return o;
}

// Runs the solver on the shared set and records the result in the same form as PerVectorRun. Since
// it overwrites the set, the expected outcome for the same table has to be taken first.
RunOutcome ProductRun(const TTable& table) {
  TEvaluation last{Untouched, Untouched};
  int count = -1;
  QString error;
  try {
    count = SolveRun(table, WorkspaceSet(table.ItemCount), last);
  } catch (const Exception& e) {
    error = e.Message;
  }
  // Taken after the try block whether or not the run raised, because the slots filled before an
  // error are compared too.
  RunOutcome o = Snapshot(table.ItemCount);
  o.count = count;
  o.error = error;
  o.last = last;
  return o;
}

// The first difference between two outcomes, or an empty text.
QString Difference(const RunOutcome& a, const RunOutcome& e) {
  // The error and count come first because they explain most about a mismatch; a wrong count would
  // otherwise appear as some differing slot.
  if (a.error != e.error)
    return QStringLiteral("error '%1', expected '%2'").arg(a.error, e.error);
  if (a.count != e.count)
    return QStringLiteral("count %1, expected %2").arg(a.count).arg(e.count);
  if (a.last.Rest != e.last.Rest || a.last.Priority != e.last.Priority)
    return QStringLiteral("last evaluation %1/%2, expected %3/%4")
        .arg(a.last.Rest)
        .arg(a.last.Priority)
        .arg(e.last.Rest)
        .arg(e.last.Priority);
  if (a.numbers != e.numbers)
    return QStringLiteral("Numbers differ");
  for (int i = 0; i < e.vectors.size(); ++i)
    if (a.vectors[i] != e.vectors[i])
      return QStringLiteral("Vectors[%1] '%2', expected '%3'").arg(i).arg(a.vectors[i], e.vectors[i]);
  // Goes over every slot, those beyond count included. Both outcomes must come from the same item
  // count, since the loops take their bounds from e and index a with them.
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

// The cell (column 1 or 2, grid row) of a table, the total row after the items.
QString& CellOf(TTable& table, int column, int row) {
  // Rows count from 1, so row 1 is index 0 and, with 6 items, row 7 is the total row. The result
  // refers into the table, and assigning to it changes the cell.
  if (row == table.ItemCount + 1)
    return column == 1 ? table.TotalLength : table.TotalPriority;
  return column == 1 ? table.Lengths[row - 1] : table.Priorities[row - 1];
}

// Cell edits "column row text", the text possibly empty or with spaces.
void EditCells(TTable& table, const QStringList& edits) {
  for (const QString& edit : edits) {
    // The split serves for the two numbers; section takes everything from the third field on with
    // its spaces kept. So "2 14 1 2" puts "1 2" in row 14, "1 2 " puts an empty text in row 2, and
    // "2 4   3" puts a 3 behind two spaces in row 4.
    const QStringList parts = edit.split(u' ');
    CellOf(table, parts[0].toInt(), parts[1].toInt()) = edit.section(u' ', 2);
  }
}

// The totals are 9 and 16, and the fourth item is an unfilled row with zeros in both columns.
// Tests that need other cells change a copy.
const TTable Example = MakeTable({3, 2, 4, 0}, {5, 5, 6, 0}, 5);

// The benchmark's table of large values: 8- and 9-digit lengths and priorities.
TTable LargeTable(int n) {
  std::vector<int> lengths, priorities;
  // Summed in 64 bits before it is halved. For 13 items the total is 702962962 and the volume
  // 351481481, so some selections fit and others do not.
  long long total = 0;
  for (int i = 0; i < n; ++i) {
    lengths.push_back(100000000 - 7654321 * i);
    priorities.push_back(3000000 + 7777777 * i);
    total += lengths.back();
  }
  return MakeTable(lengths, priorities, int(total / 2));
}
// Steps as text, "length:priority" apart by spaces, for a comparison that shows them.
QString StepsText(const std::vector<TFrontierStep>& steps) {
  QStringList t;
  for (const TFrontierStep& s : steps)
    t << QStringLiteral("%1:%2").arg(s.Length).arg(s.Priority);
  return t.join(u' ');
}

// n random items, lengths 1..40 and priorities 0..60, from a fixed seed.
void RandomItems(unsigned seed, int n, QList<int>& lengths, QList<int>& priorities) {
  // The standard fixes the engine's numbers but not how the distribution maps them, so another
  // standard library may draw other items. The test that uses them works out its own expectation
  // and does not rely on particular values.
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> length(1, 40), priority(0, 60);
  for (int i = 0; i < n; ++i) {
    lengths << length(random);
    priorities << priority(random);
  }
}
}  // namespace

// Qt Test calls each private slot as a test. A slot whose name ends in _data first fills a table
// of rows, and the test of the same name then runs once for each row, reading it with QFETCH.
class TestSolverCore : public QObject {
  Q_OBJECT

private slots:
  // The alphabet's length is the base and its characters are the digits. In base three, 5 is 1*3 +
  // 2, so with "012" and a width of 4 it becomes "0012".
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
    // The width is a minimum: 16 needs five binary digits and keeps them all.
    QTest::newRow("too long is not cut") << 4 << 16 << "01" << "10000";
    // Padding is the character 0 and not the alphabet's own zero digit, which would have given
    // "aaab".
    QTest::newRow("fill is always 0") << 4 << 1 << "ab" << "000b";
    QTest::newRow("base three") << 4 << 5 << "012" << "0012";
    QTest::newRow("largest number") << 4 << 2147483647 << "01" << QString(31, u'1');
  }
  void numberToVector() {
    QFETCH(int, n);
    QFETCH(int, number);
    QFETCH(QString, alphabet);
    QFETCH(QString, vector);
    QCOMPARE(NumberToVector(number, alphabet, n), vector);
  }

  // The rows show how the two values arise: the rest starts at the volume and loses the length of
  // each row marked 1, while the priority starts at the total priority and loses that of each row
  // marked 0.
  void evaluateVector_data() {
    QTest::addColumn<QString>("vector");
    QTest::addColumn<int>("rest");
    QTest::addColumn<int>("priority");
    // lengths 3 2 4 0, priorities 5 5 6 0, volume 5
    QTest::newRow("all zero") << "0000" << 5 << 0;
    // The rest is 5 - 3 - 2 - 4 = -4. A selection that does not fit is still evaluated, and its
    // negative rest is what marks it.
    QTest::newRow("all one") << "1111" << -4 << 16;
    // With no characters nothing is taken off, so the volume 5 and the total priority 16 come back
    // as they are.
    QTest::newRow("empty vector") << "" << 5 << 16;
    QTest::newRow("first two") << "1100" << 0 << 10;
    QTest::newRow("unfilled row selected") << "1101" << 0 << 10;
    // Characters other than 0 and 1 change neither value. Row 1 takes 3 off the rest, giving 2,
    // and the 0 in row 3 takes 6 off the priority, giving 10.
    QTest::newRow("other characters") << "1x0?" << 2 << 10;
  }
  void evaluateVector() {
    QFETCH(QString, vector);
    QFETCH(int, rest);
    QFETCH(int, priority);
    TEvaluation out;
    EvaluateVector(Example, 5, vector, out);
    QCOMPARE(out.Rest, rest);
    QCOMPARE(out.Priority, priority);
  }

  void evaluateRefusesABadCell() {
    TTable table = Example;
    // One more than the largest 32-bit int, so the conversion to a number fails although the text
    // is all digits.
    table.Lengths[1] = QStringLiteral("2147483648");
    TEvaluation out;
    QVERIFY_THROWS_EXCEPTION(EConvertError, EvaluateVector(table, 5, QStringLiteral("0100"), out));
    QCOMPARE(out.Rest, 5);  // the partial value reached
  }

  void evaluateRefusesAnOverflowingRest() {
    // Totals that no longer match the items (a failed recomputation) must not wrap.
    const TTable table = MakeTable({2147483647, 2147483647, 0, 0}, {1, 1, 0, 0}, 5);
    // The first subtraction still fits, 5 - 2147483647 = -2147483642; the second would pass the
    // 32-bit minimum and has to raise.
    TEvaluation out;
    QVERIFY_THROWS_EXCEPTION(EIntOverflow, EvaluateVector(table, 5, QStringLiteral("1100"), out));
  }

  void workedExample() {
    TEvaluation last;
    // Five selections of the first three rows fit: none, 3, 2, 4 and 3+2. Each counts twice, with
    // and without the zero row, which makes 10, and the all-zero vector stored again makes 11.
    const int count = SolveRun(Example, WorkspaceSet(4), last);
    QCOMPARE(count, 11);
    // Slot 0 keeps the all-zero vector and the ranking starts at slot 1, so the best selection is
    // 1100 with priority 10. The comparison also fixes the order of ties, such as 1000 with rest 2
    // before 0100 with rest 3.
    const std::vector<RefRecord> expected{{"0000", 5, 0},  {"1100", 0, 10}, {"1101", 0, 10}, {"0010", 1, 6},
                                          {"0011", 1, 6},  {"1000", 2, 5},  {"1001", 2, 5},  {"0100", 3, 5},
                                          {"0101", 3, 5},  {"0001", 5, 0},  {"0000", 5, 0}};
    QVERIFY(Ranking(4, count) == expected);
    QCOMPARE(last.Rest, 5);  // the last evaluation is the all-zero selection
    QCOMPARE(last.Priority, 0);
    // The set still holds the first run's ranking at this point, so a run that depended on old
    // slots would give another list here.
    QCOMPARE(SolveRun(Example, WorkspaceSet(4), last), 11);  // a second run gives the same list
    QVERIFY(Ranking(4, count) == expected);
  }

  // Every selection of the chart against the routine that evaluates one vector.
  void allSelectionsAsEachVector_data() {
    // A column of type TTable needs the metatype declaration at the top, since Qt Test stores row
    // values by their metatype.
    QTest::addColumn<TTable>("table");
    QTest::newRow("worked example") << Example;
    // Taking items by priority per unit of length picks 1 and then 6, for a priority of 13, while
    // the item of length 10 alone gives 20.
    QTest::newRow("greedy choice fails") << MakeTable({1, 10, 6, 5, 4}, {3, 20, 10, 8, 6}, 10);
    QTest::newRow("large values, 13 items") << LargeTable(13);
    std::mt19937 random(2311);
    // Negative values are wanted here: a negative length raises the rest, and a negative priority
    // raises the sum when its row is left out.
    std::uniform_int_distribution<int> value(-40, 90);
    for (int n : {4, 9, 12}) {
      std::vector<int> lengths, priorities;
      for (int i = 0; i < n; ++i) {
        lengths.push_back(value(random));
        priorities.push_back(value(random));
      }
      TTable table = MakeTable(lengths, priorities, value(random));
      // Priorities are counted down from the total, so a total that does not match shifts every
      // result. A calculation that added up the selected rows instead would fail here.
      table.TotalPriority = QString::number(value(random));  // a total row that does not match
      QTest::addRow("random, %d items", n) << table;
    }
  }
  void allSelectionsAsEachVector() {
    QFETCH(TTable, table);
    // The index is the selection's number, whose binary digits are read from the first row on:
    // with 4 items, index 5 is 0101 and selects rows 2 and 4.
    const std::vector<TEvaluation> all = EvaluateAllSelections(table);
    QCOMPARE(all.size(), size_t(1) << table.ItemCount);
    for (int v = 0; v < int(all.size()); ++v) {
      TEvaluation one;
      EvaluateVector(table, StrToInt(table.Volume), NumberToVector(v, QStringLiteral("01"), table.ItemCount), one);
      QCOMPARE(all[size_t(v)].Rest, one.Rest);
      QCOMPARE(all[size_t(v)].Priority, one.Priority);
    }
  }

  // The evaluation of all selections together must raise the same kinds of exception as the single
  // one, for a cell that is no number and for a rest that leaves 32 bits.
  void allSelectionsRefuseWhatTheSolveRefuses() {
    TTable table = Example;
    table.Priorities[2] = QStringLiteral("x");
    QVERIFY_THROWS_EXCEPTION(EConvertError, EvaluateAllSelections(table));
    QVERIFY_THROWS_EXCEPTION(EIntOverflow, EvaluateAllSelections(MakeTable({2147483647, 2147483647, 0, 0}, {1, 1, 0, 0}, 5)));
  }

  // Either total being exactly the text "0" makes the table empty. The comparison is of text and
  // not of value, which is why "00" does not count.
  void emptyTable_data() {
    QTest::addColumn<QString>("totalLength");
    QTest::addColumn<QString>("totalPriority");
    QTest::addColumn<bool>("empty");
    QTest::newRow("both zero") << "0" << "0" << true;
    QTest::newRow("length zero") << "0" << "7" << true;
    QTest::newRow("priority zero") << "7" << "0" << true;
    QTest::newRow("neither") << "9" << "16" << false;
    QTest::newRow("zero behind a zero is not exactly 0") << "00" << "16" << false;
  }
  void emptyTable() {
    QFETCH(QString, totalLength);
    QFETCH(QString, totalPriority);
    QFETCH(bool, empty);
    TTable table = Example;
    table.TotalLength = totalLength;
    table.TotalPriority = totalPriority;
    QCOMPARE(TableIsEmpty(table), empty);
  }

  void matchesTheExchangePasses_data() {
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("kind");
    // Each row gets its own seed, so a failing row can be run alone and draws the same numbers
    // again.
    unsigned seed = 1;
    for (int n = 4; n <= 13; ++n)
      for (const char* kind : {"ties", "unfilled rows", "every selection fits", "wide values", "large values",
                               "one large priority"})
        QTest::addRow("%d items, %s", n, kind) << seed++ << n << QString::fromLatin1(kind);
    // Sizes 4 to 8 in turn. The seeds are made unsigned because Qt Test requires each value to
    // have exactly its column's type.
    for (int i = 0; i < 30; ++i)
      QTest::addRow("small random %d", i) << 1000u + unsigned(i) << 4 + i % 5 << QStringLiteral("ties");
  }
  void matchesTheExchangePasses() {
    QFETCH(unsigned, seed);
    QFETCH(int, n);
    QFETCH(QString, kind);
    std::mt19937 rng(seed);
    // Each call advances the generator, so adding, removing or reordering calls changes all the
    // values drawn after them for that seed.
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<int> lengths(static_cast<size_t>(n)), priorities(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      if (kind == "wide values") {
        lengths[size_t(i)] = pick(0, 100000000);
        priorities[size_t(i)] = pick(0, 100000000);
      } else if (kind == "large values") {
        // The benchmark's table: priorities and rests need more than 64 bits with the number.
        lengths[size_t(i)] = 100000000 - 7654321 * i;
        priorities[size_t(i)] = 3000000 + 7777777 * i;
      } else {
        // Priorities from 0 to 4 give many selections with equal sums, so the order among ties is
        // tested and not just the order by priority.
        lengths[size_t(i)] = pick(1, 12);
        priorities[size_t(i)] = pick(0, 4);
      }
      if (kind == "one large priority" && i == 1)
        priorities[size_t(i)] = 1000000000;  // wide keys, and half of them share their top bits
      // About one row in three becomes zero in both columns, so selections that differ just in
      // such rows have the same rest and priority. The pick is made for this kind alone, which
      // leaves the other kinds' numbers alone.
      if (kind == "unfilled rows" && pick(0, 2) == 0)
        lengths[size_t(i)] = priorities[size_t(i)] = 0;
    }
    long long total = 0;
    for (int l : lengths)
      total += l;
    // For "every selection fits" the volume is at least the sum of all lengths. Otherwise it is
    // from 1 to total - 1, and the max keeps that range valid when the total is 0 or 1, as when
    // every row is unfilled.
    const int volume = kind == "every selection fits" ? int(total) + pick(0, 3)
                       : kind == "large values"       ? int(total / 2)
                                                      : pick(1, int(std::max(1LL, total - 1)));
    // RefStored gives the rows before ranking and RefExchangePasses orders them in place, so both
    // calls are needed before the comparison.
    std::vector<RefRecord> expected = RefStored(lengths, priorities, volume);
    RefExchangePasses(expected);
    TEvaluation last;
    const int count = SolveRun(MakeTable(lengths, priorities, volume), WorkspaceSet(n), last);
    QCOMPARE(count, int(expected.size()));
    // With nothing left out, the count is all 2^n selections and the repeated all-zero one, which
    // fills the set to its last slot.
    if (kind == "every selection fits")
      QCOMPARE(count, (1 << n) + 1);
    const std::vector<RefRecord> actual = Ranking(n, count);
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
    // The message quotes the cell's text as it stands, so the expected error also tells which of
    // several bad cells was read first.
    const QString bad = QStringLiteral("'%1' is not a valid integer value");
    // A length is read when its row is selected. Row 1 of 6 is first selected by vector 32,
    // 100000, so vectors 0 to 31 have been evaluated and the fitting ones stored before the error.
    QTest::newRow("letter in the first length") << 6 << 9 << QStringList{"1 1 x"} << bad.arg("x");
    QTest::newRow("letter in a middle length") << 6 << 9 << QStringList{"1 3 1x"} << bad.arg("1x");
    QTest::newRow("letter in the last length") << 6 << 9 << QStringList{"1 6 x"} << bad.arg("x");
    // Vector 0 leaves out every row and so reads every priority. A bad priority therefore stops
    // the run before any slot is filled.
    QTest::newRow("letter in the first priority") << 6 << 9 << QStringList{"2 1 x"} << bad.arg("x");
    QTest::newRow("letter in the last priority") << 6 << 9 << QStringList{"2 6 x"} << bad.arg("x");
    QTest::newRow("letter in the total priority") << 6 << 9 << QStringList{"2 7 x"} << bad.arg("x");
    QTest::newRow("empty length") << 6 << 9 << QStringList{"1 2 "} << bad.arg("");
    // Here the text is a number, but one above the largest 32-bit int, and it gets the same
    // message as a letter.
    QTest::newRow("priority beyond 32 bits") << 6 << 9 << QStringList{"2 2 2147483648"} << bad.arg("2147483648");
    // Row 5 is first selected by vector 2, 000010, and row 2 not before vector 16, 010000, so the
    // error names b.
    QTest::newRow("two bad lengths: the last row is read first")
        << 6 << 9 << QStringList{"1 2 a", "1 5 b"} << bad.arg("b");
    // The bad priority in row 2 is met at vector 0, the bad length in row 6 not before vector 1.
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
    // 0 - 2147483647 - 1 is -2147483648, the smallest value that fits. The other lengths are set
    // to 0 because anything more taken off would overflow.
    QTest::newRow("rest reaches the 32-bit minimum exactly")
        << 6 << 0 << QStringList{"1 1 2147483647", "1 2 1", "1 3 0", "1 4 0", "1 5 0", "1 6 0"} << "";
    // Vector 32 leaves a rest of -2147483647. Vector 33, 100001, also takes off the 3 of row 6 and
    // passes the minimum.
    QTest::newRow("rest leaves 32 bits")
        << 6 << 0 << QStringList{"1 1 2147483647", "1 2 2"} << "Integer overflow";
    // Taking off -2147483648 adds it: 5 + 2147483648 is above the largest 32-bit int.
    QTest::newRow("negative length lifts the rest beyond 32 bits")
        << 6 << 5 << QStringList{"1 4 -2147483648"} << "Integer overflow";
    // Already vector 0 fails: the total of -5 less the 2147483647 of row 3 is below the 32-bit
    // minimum, so no slot is filled.
    QTest::newRow("priority sum leaves 32 bits")
        << 6 << 9 << QStringList{"2 3 2147483647", "2 4 2147483647", "2 7 -5"} << "Integer overflow";
    // The priorities of rows left out are taken off and none is negative here, so a total at the
    // maximum can just go down and nothing overflows.
    QTest::newRow("total priority at the 32-bit maximum")
        << 6 << 9 << QStringList{"2 7 2147483647"} << "";
    QTest::newRow("13 items, wide values") << 13 << 2000000000
        << QStringList{"1 1 1500000000", "2 1 2000000000", "2 2 100000000", "2 14 2100000000"} << "";
    // The priorities of rows 3 to 8 add up to 23. With a total of 0, vector 10000000 gives 0 -
    // 2147483625 - 23 = -2147483648 and 01111111 gives 2147483647, the two ends of the 32-bit
    // range.
    QTest::newRow("priorities spanning 32 bits")
        << 8 << 9 << QStringList{"2 1 -2147483647", "2 2 2147483625", "2 9 0"} << "";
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
    TEvaluation last;
    SolveRun(MakeTable(lengths, priorities, 3), WorkspaceSet(n), last);
    TTable table = MakeTable(lengths, priorities, volume);
    EditCells(table, edits);

    // This has to come before ProductRun: it copies the set with the earlier run's slots still in
    // it, and ProductRun then overwrites them.
    const RunOutcome expected = PerVectorRun(table);
    // Checks the reference run against the error written in the row, so that two runs agreeing on
    // a wrong error do not pass.
    QCOMPARE(expected.error, error);
    const RunOutcome actual = ProductRun(table);
    const QString difference = Difference(actual, expected);
    if (!difference.isEmpty())
      QFAIL(qPrintable(difference));
  }

  // Random cell texts, unusual and failing ones included, against the reading vector by vector.
  void randomCellsAsReadingPerVector() {
    const QStringList pool{"0", "1", "2", "3", "5", "8", "13", "007", "+4", " 6", "-3", "-0",
                           "2147483647", "-2147483648", "1000000000", "x", ""};
    // An empty error counts as a success, "Integer overflow" as an overflow and any other text as
    // a failure.
    int failures = 0, overflows = 0, successes = 0;
    // The sets keep their slots from one seed to the next, and both runs see those leftovers. A
    // seed run alone starts from other slots, so a difference that depends on them may need the
    // earlier seeds as well.
    for (unsigned seed = 1; seed <= 150; ++seed) {
      std::mt19937 rng(seed);
      const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
      const int n = pick(4, 9);
      TTable table = MakeTable(std::vector<int>(size_t(n), 1), std::vector<int>(size_t(n), 1), pick(0, 30));
      for (int row = 1; row <= n + 1; ++row)
        for (int col = 1; col <= 2; ++col) {
          // Mostly small values; now and then one of the unusual texts.
          const int choice = pick(0, 40);
          // 17 of the 41 choices take a text from the pool, two of which, "x" and the empty one,
          // are no numbers. The rest give a number from 0 to 12.
          const QString text = choice < pool.size() ? pool[choice] : QString::number(pick(0, 12));
          // In the total row just the priority is replaced, about one time in four. Otherwise it
          // keeps MakeTable's value and usually no longer matches the edited rows.
          if (row <= n || (col == 2 && pick(0, 3) == 0))
            CellOf(table, col, row) = text;
        }
      const RunOutcome expected = PerVectorRun(table);
      const RunOutcome actual = ProductRun(table);
      const QString difference = Difference(actual, expected);
      if (!difference.isEmpty())
        QFAIL(qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(difference)));
      (expected.error.isEmpty() ? successes : expected.error == "Integer overflow" ? overflows : failures)++;
    }
    // The table of texts must reach all three outcomes, or the comparison proves little.
    QVERIFY(failures > 10);
    // These bounds guard the test itself: a change to the pool or the odds that made one outcome
    // rare would fail here.
    QVERIFY(overflows > 5);
    QVERIFY(successes > 10);
  }

  void volumeThatIsNoNumber() {
    TTable table = Example;
    table.Volume = QStringLiteral("5x");
    TEvaluation last;
    try {
      SolveRun(table, WorkspaceSet(4), last);
      // Returns from the test as a failure; without it, a run that accepted the volume would pass
      // unnoticed.
      QFAIL("the run went ahead");
    } catch (const EConvertError& e) {
      QCOMPARE(e.Message, "'5x' is not a valid integer value");
    }
  }

  // The vector texts of every set: the numerals of their numbers, whichever set ran before.
  void vectorsOfEverySet() {
    // The sizes go up and down, and 13 comes first and again last, so numbers or texts carried
    // over from a set of another size would show.
    for (int n : {13, 4, 9, 12, 5, 13}) {
      std::vector<int> lengths(size_t(n), 1), priorities(size_t(n), 1);
      TEvaluation last;
      SolveRun(MakeTable(lengths, priorities, n / 2), WorkspaceSet(n), last);
      const TWorkspaceSet set = WorkspaceSet(n);
      for (int i = 0; i < set.Size; ++i) {
        QCOMPARE(set.Numbers[i], i);
        QCOMPARE(set.Vectors[i], NumberToVector(i, QStringLiteral("01"), n));
      }
    }
  }

  // Each item count has slots of its own: a ranking of 4 items has to survive a run with 5.
  void otherSetsAreUntouched() {
    TEvaluation last;
    const int count4 = SolveRun(Example, WorkspaceSet(4), last);
    const std::vector<RefRecord> first = Ranking(4, count4);
    SolveRun(MakeTable({1, 1, 1, 1, 1}, {1, 2, 3, 4, 5}, 2), WorkspaceSet(5), last);
    QVERIFY(Ranking(4, count4) == first);
  }

  // The 281-byte example of the results file from a grid of its rows.
  void resultsFileOfAGrid() {
    const QStringList cells[] = {{"0110", "1", "12"}, {"1100", "3", "12"}, {"0011", "0", "9"}};
    // Columns count from 0 and rows from 1, and the count of 4 stands for slot 0 and three rows.
    // The views point into cells, which outlives the call.
    const QByteArray bytes = ResultsFile(4, [&](int column, int row) -> QStringView { return cells[row - 1][column]; });
    // One byte a character: 79 for the first lines, 44 for the tildes and their line ends, and 53
    // + 53 + 52 for the three rows.
    QCOMPARE(bytes.size(), 281);
    QCOMPARE(DecodeCp1251(bytes), QStringLiteral("Оптимальное решение:\r\n\r\nВектор - 0110\r\nОстаточная длина - 1\r\n"
                                                 "Приоритет - 12\r\n\r\n") +
                                      QString(40, u'~') +
                                      QStringLiteral("\r\n\r\n"
                                                     "Вектор - 0110  Остаточная длина - 1  Приоритет - 12\r\n"
                                                     "Вектор - 1100  Остаточная длина - 3  Приоритет - 12\r\n"
                                                     "Вектор - 0011  Остаточная длина - 0  Приоритет - 9\r\n"));
  }

  // Cells are encoded four units at a time while they are ASCII: a character of the code page
  // or one outside it at every place of such a run, and the runs' ends, come out as one by one.
  void resultsFileCellsAroundAsciiRuns_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("encodable");
    const QString inside[] = {QStringLiteral("Ж"), QStringLiteral("ё"), QStringLiteral("Ё"), QStringLiteral("я")};
    // Offsets 0 to 9 put the special character at each place of the first two groups of four and
    // at the start of a third. At 0 the plain row is an empty cell.
    for (int at = 0; at <= 9; ++at) {
      const QString before = QString(at, u'7'), after = QStringLiteral("0123");
      QTest::addRow("code page character after %d digits", at) << before + inside[at % 4] + after << true;
      QTest::addRow("character outside it after %d digits", at) << before + QStringLiteral("\u4E2D") + after << false;
      QTest::addRow("%d digits", at) << before << true;
    }
    QTest::newRow("a surrogate pair after four digits") << QStringLiteral("0123\U0001F600") << false;
  }
  void resultsFileCellsAroundAsciiRuns() {
    QFETCH(QString, cell);
    QFETCH(bool, encodable);
    // The same text fills all three columns of the single row, so it occurs six times in the file:
    // in the lines for the best selection and in the row itself.
    const auto file = [&] { return ResultsFile(2, [&](int, int) -> QStringView { return cell; }); };
    // One character without a byte makes the whole file fail; it is not replaced by a substitute
    // character.
    if (!encodable) {
      QVERIFY_THROWS_EXCEPTION(EInOutError, file());
      return;
    }
    const QString row = "Вектор - " + cell + "  Остаточная длина - " + cell + "  Приоритет - " + cell + "\r\n";
    QCOMPARE(DecodeCp1251(file()), "Оптимальное решение:\r\n\r\nВектор - " + cell + "\r\nОстаточная длина - " + cell +
                                       "\r\nПриоритет - " + cell + "\r\n\r\n" + QString(40, u'~') + "\r\n\r\n" + row);
  }

  // The file of a solve run: lines 1 to 8 from the best selection, then one line a ranked row.
  void resultsFileOfARun_data() {
    QTest::addColumn<int>("table");
    QTest::newRow("worked example") << 0;
    QTest::newRow("13 items, large values") << 1;
    QTest::newRow("negative priorities leave their rows empty") << 2;
  }
  void resultsFileOfARun() {
    QFETCH(int, table);
    const TTable t = table == 0 ? Example : table == 1 ? LargeTable(13) : MakeTable({3, 2, 4, 1}, {5, -9, 6, 0}, 5);
    // Taken before the run and read after it: the set refers to the shared slots, so the results
    // SolveRun writes are seen through it.
    const TWorkspaceSet set = WorkspaceSet(t.ItemCount);
    TEvaluation last;
    const int count = SolveRun(t, set, last);
    QString expected = QStringLiteral("Оптимальное решение:\r\n\r\nВектор - %1\r\nОстаточная длина - %2\r\n"
                                      "Приоритет - %3\r\n\r\n")
                           .arg(set.Results[1].Vector)
                           .arg(set.Results[1].Rest)
                           .arg(set.Results[1].Priority) +
                       QString(40, u'~') + QStringLiteral("\r\n\r\n");
    // Counts the rows with a negative priority, so that the check after the loop confirms that the
    // third table has some and the other two have none.
    int blank = 0;
    // Starts at 1 because slot 0 is the all-zero vector and not part of the ranking.
    for (int r = 1; r < count; ++r) {
      const sort& e = set.Results[r];
      const bool shown = e.Priority >= 0;
      blank += !shown;
      // A row with a negative priority keeps its line and labels, and just the three values are
      // empty, so the number of lines still follows from count.
      expected += QStringLiteral("Вектор - %1  Остаточная длина - %2  Приоритет - %3\r\n")
                      .arg(shown ? e.Vector : QString(), shown ? QString::number(e.Rest) : QString(),
                           shown ? QString::number(e.Priority) : QString());
    }
    QCOMPARE(blank > 0, table == 2);
    QCOMPARE(DecodeCp1251(ResultsFile(set, count)), expected);
  }

  // The byte table against Qt's own converter, unit by unit, where Qt has one.
  void byteTableAgreesWithTheConverter() {
    QStringEncoder encoder("windows-1251");
    if (!encoder.isValid())
      QSKIP("this Qt has no Windows-1251 converter");
    int mapped = 0;
    // An int, because a char16_t would wrap from 0xFFFF to 0 and the loop would not end.
    for (int u = 0; u <= 0xFFFF; ++u) {
      const char16_t c = char16_t(u);
      const int byte = Windows1251Byte(c);
      // A surrogate is half of a character and cannot be encoded alone, so the table must refuse
      // it without the converter being asked.
      if (QChar::isSurrogate(c)) {
        QCOMPARE(byte, -1);
        continue;
      }
      // A new encoder for each unit, because an encoder keeps its error state and one refused unit
      // would affect the next.
      QStringEncoder one("windows-1251");
      const QByteArray expected = one.encode(QStringView(&c, 1));
      if (one.hasError()) {
        if (byte != -1)
          QFAIL(qPrintable(QStringLiteral("U+%1 has no byte, the table gives %2").arg(u, 4, 16).arg(byte, 2, 16)));
      } else {
        QCOMPARE(expected.size(), 1);
        // The cast matters where char is signed: without it, bytes from 0x80 up would be negative
        // and never equal the table's value.
        if (byte != static_cast<unsigned char>(expected[0]))
          QFAIL(qPrintable(QStringLiteral("U+%1 is byte %2, the table gives %3")
                               .arg(u, 4, 16)
                               .arg(static_cast<unsigned char>(expected[0]), 2, 16)
                               .arg(byte, 2, 16)));
        ++mapped;
      }
    }
    // Makes sure the loop compared as many units as there are byte values, and did not pass
    // because the converter refused most of them.
    QCOMPARE(mapped, 256);
  }

  // The efficient frontier of every selection of the items against the highest priority of a
  // selection of at most each length, counted here: a step exactly where that rises.
  void frontierIsTheHighestWithinEachLength_data() {
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QList<int>>("priorities");
    for (const int n : {5, 13}) {
      QList<int> lengths, priorities;
      RandomItems(unsigned(n) * 7919, n, lengths, priorities);
      QTest::addRow("%d random items", n) << lengths << priorities;
    }
    // Just the empty selection makes a step, 0:0, since no other selection has a higher priority.
    QTest::newRow("one step: no priorities") << QList<int>{3, 2, 4, 1} << QList<int>{0, 0, 0, 0};
    // Every selection has length 0, so the single step is the sum of all priorities, 0:11.
    QTest::newRow("one step: no lengths") << QList<int>{0, 0, 0, 0} << QList<int>{5, 1, 2, 3};
    // Each length is a multiple of 3 and the best items come first: 0:0 3:5 6:9 9:11 12:13 15:14.
    QTest::newRow("equal lengths") << QList<int>{3, 3, 3, 3, 3} << QList<int>{4, 1, 5, 2, 2};
    QTest::newRow("equal priorities") << QList<int>{5, 1, 4, 2} << QList<int>{7, 7, 7, 7};
    // The long item alone gives 10:1, which is no step because 6:17 is already better. It counts
    // just together with all the others, at 16:18.
    QTest::newRow("a long item worth less than short ones") << QList<int>{10, 1, 2, 3} << QList<int>{1, 4, 4, 9};
  }
  void frontierIsTheHighestWithinEachLength() {
    QFETCH(QList<int>, lengths);
    QFETCH(QList<int>, priorities);
    const int n = int(lengths.size());
    std::vector<TChartPoint> points;
    std::map<qint64, int> highestOf;  // a used length: the highest priority of exactly that length
    // Bit i stands for item i here, the reverse of the vector texts. That does no harm, as just
    // the sums of length and priority are used.
    for (int v = 0; v < (1 << n); ++v) {
      qint64 used = 0;
      int priority = 0;
      for (int i = 0; i < n; ++i)
        if ((v >> i) & 1) {
          used += lengths[i];
          priority += priorities[i];
        }
      points.push_back({used, 0, priority, 0});
      // When the length is already there, emplace changes nothing and returns the existing entry,
      // which is then raised to the larger priority.
      auto [at, added] = highestOf.emplace(used, priority);
      if (!added)
        at->second = std::max(at->second, priority);
    }
    std::vector<TFrontierStep> expected;
    // Starting below any priority makes the smallest length a step even when its priority is 0, as
    // for the empty selection.
    int within = INT_MIN;  // the highest of a selection of at most the length
    // The map runs through the lengths in rising order, so within is the best of all shorter ones.
    // An equal priority at a greater length is no step.
    for (const auto& [length, priority] : highestOf)
      if (priority > within) {
        within = priority;
        expected.push_back({length, priority});
      }
    QCOMPARE(StepsText(EfficientFrontier(points)), StepsText(expected));
    // The order of the points does not matter.
    std::reverse(points.begin(), points.end());
    QCOMPARE(StepsText(EfficientFrontier(points)), StepsText(expected));
  }
};

// Runs the tests without creating an application object. The moc file is included below it because
// the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(TestSolverCore)
#include "test_solver_core.moc"
