// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Rows copied out of the results grid and the item table, pasted into LibreOffice Calc on the
// X clipboard: the vectors arrive as text with their leading zeros, the numbers as numbers,
// each row as the saved results have it. Calc is driven by calc/calc.py; X and Linux only.

#include "GuiTest.h"
#include "windows/Unit2.h"
#include "platform/system/SysUtils.h"

#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Platform;

namespace {

// A cell as Calc holds it: ("text", string) or ("value", number as text), ("empty", "").
using TCell = QPair<QString, QString>;
using TRows = QList<QList<TCell>>;

TCell Text(const QString& s) { return {"text", s}; }
TCell Value(const QString& digits) { return {"value", QString::number(digits.toDouble(), 'f', 0)}; }

// The grid's cells as a spreadsheet should take them in: digits as numbers, the rest as text.
TCell AsNumberOrText(const QString& cell) {
  static const QRegularExpression digits("^[0-9]+$");
  return digits.match(cell).hasMatch() ? Value(cell) : Text(cell);
}

// The rows of the saved results below the line of tildes: vector, rest length, priority.
QList<QStringList> SavedRows(const QByteArray& saved) {
  static const QRegularExpression line("^Вектор - ([01]+)  Остаточная длина - ([0-9]+)  Приоритет - ([0-9]+)$");
  const QStringList lines = DecodeWindows1251(saved).split("\r\n");
  QList<QStringList> rows;
  const qsizetype tildes = lines.indexOf(QRegularExpression("^~+$"));
  for (qsizetype i = tildes + 1; tildes >= 0 && i < lines.size(); ++i)
    if (const auto m = line.match(lines[i]); m.hasMatch())
      rows << QStringList{m.captured(1), m.captured(2), m.captured(3)};
  return rows;
}

}  // namespace

class TestCalc : public GuiTest {
  Q_OBJECT

  QTemporaryDir profile_;
  QProcess calc_;

  // What Calc makes of the clipboard pasted into a new sheet (the event loop runs meanwhile, so
  // the program serves the clipboard), and the import dialogs it asked with.
  TRows PasteIntoCalc(QStringList* dialogs) {
    calc_.write("paste\n");
    [&] { QTRY_VERIFY_WITH_TIMEOUT(calc_.canReadLine(), 90000); }();
    const QJsonObject answer = QJsonDocument::fromJson(calc_.readLine()).object();
    for (const QJsonValue& d : answer["dialogs"].toArray())
      *dialogs << d.toString();
    TRows rows;
    for (const QJsonValue& row : answer["cells"].toArray()) {
      QList<TCell> cells;
      for (const QJsonValue& cell : row.toArray()) {
        const QJsonArray c = cell.toArray();
        const QString kind = c[0].toString();
        cells << TCell{kind, kind == "value" ? QString::number(c[1].toDouble(), 'f', 0) : c[1].toString()};
      }
      rows << cells;
    }
    return rows;
  }

private slots:
  void initTestCase() {
    QVERIFY(profile_.isValid());
    calc_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    calc_.start(SELVARIN_CALC_DRIVER, {"serve", profile_.filePath("profile")});
    QTRY_VERIFY_WITH_TIMEOUT(calc_.canReadLine(), 90000);
    QCOMPARE(calc_.readLine(), "ready\n");
  }
  void cleanupTestCase() {
    calc_.closeWriteChannel();
    if (!calc_.waitForFinished(60000))
      calc_.kill();
  }

  // A results grid copied and pasted: by Ctrl+A, or rows 2 to 4 by Shift+click. The 13 items
  // that all fit give vectors such as 0111111111111 and 0000000000001.
  void results_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<bool>("all");
    QTest::newRow("worked example, rows 2 to 4") << 4 << "3\t5\n2\t5\n4\t6\n" << "5" << false;
    QTest::newRow("worked example, all") << 4 << "3\t5\n2\t5\n4\t6\n" << "5" << true;
    QTest::newRow("13 items, all 8192 rows") << 13 << QString("1\t1\n").repeated(13) << "12" << true;
  }
  void results() {
    QFETCH(int, n);
    QFETCH(QString, items);
    QFETCH(QString, volume);
    QFETCH(bool, all);
    ChooseCount(n);
    QGuiApplication::clipboard()->setText(items);
    Form1->StringGrid1->setFocus();
    QTest::keyClick(Form1->StringGrid1, Qt::Key_V, Qt::ControlModifier);
    AddVolume(volume);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QTRY_VERIFY(Form2->isVisible());
    Form2->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    TStringGrid* grid = Form2->StringGrid1;
    grid->setFocus();
    QList<int> chosen;
    if (all) {
      QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
      for (int r = 1; r < grid->RowCount(); ++r)
        chosen << r;
    } else {
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 2).center());
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, grid->CellRect(1, 4).center());
      chosen = {2, 3, 4};
    }
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);

    const QList<QStringList> saved = SavedRows(Form2->ResultsText());
    QCOMPARE(saved.size(), grid->RowCount() - 1);
    TRows expected{{Text("Вектор"), Text("Длина"), Text("Приоритет"), Text("Номер")}};
    for (int r : chosen)
      expected << QList<TCell>{Text(saved[r - 1][0]), Value(saved[r - 1][1]), Value(saved[r - 1][2]), Value(QString::number(r))};
    QStringList dialogs;
    const TRows pasted = PasteIntoCalc(&dialogs);
    QCOMPARE(dialogs, QStringList{"Import Options"});  // the HTML, not the plain text
    QCOMPARE(pasted.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
      QCOMPARE(pasted[i], expected[i]);
  }

  // The item table copied and pasted: lengths and priorities, the numbers and the total as
  // numbers (a length typed as 007 is the number 7), the captions and «Всего» as text.
  void itemTable() {
    ChooseCount(4);
    AddItem("007", "3");
    AddItem("2", "5");
    TStringGrid* grid = Form1->StringGrid1;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    TRows expected;
    for (int r = 0; r < grid->RowCount(); ++r) {
      QList<TCell> row;
      for (int c = 0; c < 3; ++c)
        row << AsNumberOrText(grid->Cell(c, r));
      expected << row;
    }
    QCOMPARE(expected[1][1], Value("7"));
    QStringList dialogs;
    QCOMPARE(PasteIntoCalc(&dialogs), expected);
    QCOMPARE(dialogs, QStringList{"Import Options"});
  }
};

QTEST_MAIN(TestCalc)
#include "test_calc.moc"
