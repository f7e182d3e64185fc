// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The chooser and the entry window: table, totals, volume, input rules and hints.

#include "GuiTest.h"

#include <QAccessible>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolTip>

using namespace Platform;

namespace {
// Expected whenever the volume is not less than the total length, so also for volume 0 on a table
// whose total is 0.
const QString NoSense = QStringLiteral("Нет смысла в решении этой задачи, т.к. оптимизируемый объем не менее суммы");

// Reads the live grid from top to bottom. The header in row 0 and the totals row are included, so
// the expected lists hold ItemCount + 2 entries.
QStringList Column(int col) {
  QStringList cells;
  for (int r = 0; r < Form1->StringGrid1->RowCount(); ++r)
    cells << Form1->StringGrid1->Cell(col, r);
  return cells;
}
// The totals stand right below the items, in row ItemCount + 1. Dropping the caption cell leaves
// the length sum and the priority sum, in that order. ItemCount must already be set by the
// chooser, or the wrong row is read.
QStringList Totals() { return Row(Form1->StringGrid1, ItemCount + 1, 3).mid(1); }
}  // namespace

// Drives the chooser and the entry window with mouse and keyboard events and checks the grid,
// buttons, label, status bar and recorded message boxes. A test normally goes through ChooseCount
// first, which sets ItemCount and opens Form1, then adds items, then a volume. The buttons follow
// that path: pressing Add enables Add volume, and a volume below the total length enables Solve.
// Besides the widgets, the tests read the program-wide ItemCount, VectorCount, NextRow and Volume,
// which can outlive a reset of the window.
class TestEntry : public GuiTest {
  Q_OBJECT

private slots:
  void chooserAtStart() {
    QVERIFY(Form4->isVisible());
    QVERIFY(!Form1->isVisible() && !Form2->isVisible() && !AboutBox->isVisible());
    QCOMPARE(MainForm(), Form4);
    QVERIFY(!Form4->Button1->isEnabled());
    QTest::mouseClick(Form4->RadioButton(7), Qt::LeftButton);
    QVERIFY(Form4->Button1->isEnabled());
    QCOMPARE(ItemCount, 0);  // taken only by Next
    // Closing the chooser ends the whole program, without a question and without opening the entry
    // window.
    Form4->Close();
    QVERIFY(Terminated());
    QVERIFY(user->boxes.empty());
    QVERIFY(!Form1->isVisible());
  }

  void geometry_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("vectors");
    QTest::addColumn<int>("gridHeight");
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<int>("progressTop");
    // The grid is 25 pixels a row plus 3: 4 items make 6 rows, so 6 * 25 + 3 = 153. The window
    // grows by the same 25 per item from 8 items (365) to 13 (490), but 4 items get 340, more than
    // that step would give. The progress bar keeps 95 pixels above the window height given here.
    // The vector count is 2 to the power n.
    QTest::newRow("4") << 4 << 16 << 153 << 340 << 245;
    QTest::newRow("8") << 8 << 256 << 253 << 365 << 270;
    QTest::newRow("13") << 13 << 8192 << 378 << 490 << 395;
  }
  void geometry() {
    QFETCH(int, n);
    QFETCH(int, vectors);
    QFETCH(int, gridHeight);
    QFETCH(int, windowHeight);
    QFETCH(int, progressTop);
    ChooseCount(n);
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form4->isVisible());
    QCOMPARE(ItemCount, n);
    QCOMPARE(VectorCount, vectors);
    QCOMPARE(NextRow, 1);
    TStringGrid* grid = Form1->StringGrid1;
    QCOMPARE(grid->RowCount(), n + 2);
    QCOMPARE(grid->height(), gridHeight);
    QCOMPARE(Form1->ProgressBar1->y(), progressTop);
    // Outer height less the caption and frame that the window system adds.
    QCOMPARE(Form1->height(), windowHeight - 25);
    QVERIFY(Form1->ProgressBar1->geometry().bottom() < Form1->centralWidget()->height());
    QStringList numbers{"Номер"};
    for (int r = 1; r <= n; ++r)
      numbers << QString::number(r);
    numbers << "Всего";
    QCOMPARE(Column(0), numbers);
    // One zero for each item row and one for the totals row, hence n + 1.
    QCOMPARE(Column(1), QStringList{"Длина"} + QStringList(n + 1, "0"));
    QCOMPARE(Column(2), QStringList{"Приоритет"} + QStringList(n + 1, "0"));
    // The starting state of the buttons: only Add can be used, since there is neither an item to
    // total nor a volume to solve for.
    QVERIFY(!Form1->Button6->isEnabled());
    QVERIFY(Form1->Button2->isEnabled());
    QVERIFY(!Form1->Button5->isEnabled());
    // Every row fits without scrolling.
    QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
    QCOMPARE(Form1->focusWidget(), Form1->Edit1);
  }

  // The cell keeps the text as typed, while the sum uses its value: "007" stays "007" in the row
  // but counts as 7 in the totals.
  void addKeepsTextAndTotals() {
    ChooseCount(4);
    AddItem("007", "3");
    QCOMPARE(Row(Form1->StringGrid1, 1, 3), (QStringList{"1", "007", "3"}));
    QCOMPARE(Totals(), (QStringList{"7", "3"}));
    QCOMPARE(NextRow, 2);
    QVERIFY(Form1->Button6->isEnabled());
    QCOMPARE(Form1->Edit1->text(), "007");  // the edits keep their texts
  }

  // An empty field is refused with a plain prompt and no row is used up, yet the press still
  // enables Add volume.
  void addWithAnEmptyField() {
    user->realDialogs = true;  // the box as it is shown: its place on the screen
    ChooseCount(4);
    TypeInto(Form1->Edit2, "");
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    QCOMPARE(user->texts(), QStringList{"Введите значение в поле!"});
    QCOMPARE(user->boxes[0].title, "Selvarin");
    QCOMPARE(user->boxes[0].icon, QMessageBox::NoIcon);
    QCOMPARE(user->boxes[0].buttons, QStringList{"OK"});
    QVERIFY2(user->boxes[0].offCentre.manhattanLength() <= 6, "the message box is not centred on the screen");
    QCOMPARE(NextRow, 1);
    QCOMPARE(Column(1), QStringList({"Длина", "0", "0", "0", "0", "0"}));
    QVERIFY(Form1->Button6->isEnabled());
  }

  // Delete empties the last filled row and steps NextRow back to it, so the next Add uses that row
  // again. Taking 40 out of 10, 20, 30 and 40 leaves a total of 60 and NextRow at 4.
  void deleteSequences() {
    ChooseCount(5);
    for (int i = 1; i <= 4; ++i)
      AddItem(QString::number(i * 10), QString::number(i));
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    QCOMPARE(Column(1), QStringList({"Длина", "10", "20", "30", "0", "0", "60"}));
    QCOMPARE(NextRow, 4);
    AddItem("5", "5");
    QCOMPARE(Row(Form1->StringGrid1, 4, 3), (QStringList{"4", "5", "5"}));

    QTest::mouseClick(Form1->Button4, Qt::LeftButton);  // Clear
    AddItem("1", "1");
    AddItem("2", "2");
    // One Delete more than there are items. The extra one must stop at row 1, or it would wipe the
    // header texts and leave NextRow at 0.
    for (int i = 0; i < 3; ++i)
      QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    QCOMPARE(NextRow, 1);
    QCOMPARE(Row(Form1->StringGrid1, 0, 3), (QStringList{"Номер", "Длина", "Приоритет"}));
    QCOMPARE(Column(1), QStringList({"Длина", "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(Column(2), QStringList({"Приоритет", "0", "0", "0", "0", "0", "0"}));
    QVERIFY(user->boxes.empty());
  }

  // When the last row is filled, NextRow stays at 4 instead of moving on to the totals row. Delete
  // must therefore empty row 4 itself here, not the row before it. NextRow reads 4 before and
  // after, and only the Add button shows the difference. The total goes from 10 to 6, then to 15
  // with the new 9.
  void deleteOnAFullTableRemovesTheLastItem() {
    ChooseCount(4);
    for (int i = 1; i <= 4; ++i)
      AddItem(QString::number(i), QString::number(i));
    QVERIFY(!Form1->Button2->isEnabled());
    QCOMPARE(NextRow, 4);
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    QVERIFY(Form1->Button2->isEnabled());
    QCOMPARE(NextRow, 4);
    QCOMPARE(Column(1), QStringList({"Длина", "1", "2", "3", "0", "6"}));
    AddItem("9", "9");
    QCOMPARE(Column(1), QStringList({"Длина", "1", "2", "3", "9", "15"}));
    QVERIFY(!Form1->Button2->isEnabled());
  }

  void addVolume_data() {
    QTest::addColumn<QString>("length");  // one item of this length, priority 1
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("solveEnabled");
    QTest::addColumn<QString>("volumeLine");
    QTest::addColumn<int>("volumeValue");
    // The two prompts differ only in their last character: an empty volume gives the text without
    // an exclamation mark, a zero gives the one with it.
    QTest::newRow("empty") << "60" << "" << QStringList{"Введите значение поля"} << false << "" << 0;
    // Zero fails two checks in turn: it is refused as a value, and then 0 is not less than the
    // total of 0, so both messages appear in this order.
    QTest::newRow("zero on an empty table")
        << "" << "0" << QStringList{"Введите значение поля!", NoSense} << false << "" << 0;
    QTest::newRow("below the total") << "60" << "50" << QStringList{} << true << "Объем - 50" << 50;
    QTest::newRow("leading zero") << "60" << "050" << QStringList{} << true << "Объем - 050" << 50;
    // A volume equal to the total leaves Solve disabled but is still stored and shown in the
    // label. Only a value that is refused or cannot be converted leaves both untouched.
    QTest::newRow("equal to the total") << "60" << "60" << QStringList{NoSense} << false << "Объем - 60" << 60;
    QTest::newRow("above the total") << "60" << "61" << QStringList{NoSense} << false << "Объем - 61" << 61;
    QTest::newRow("beyond 32 bits")
        << "60" << "2147483648" << QStringList{"'2147483648' is not a valid integer value."} << false << ""
        << 0;
  }
  void addVolume() {
    QFETCH(QString, length);
    QFETCH(QString, volume);
    QFETCH(QStringList, messages);
    QFETCH(bool, solveEnabled);
    QFETCH(QString, volumeLine);
    QFETCH(int, volumeValue);
    ChooseCount(4);
    // With no length given, Add is pressed on the edits as they open, which leaves the total at 0
    // but enables the volume button.
    if (!length.isEmpty())
      AddItem(length, "1");
    else
      QTest::mouseClick(Form1->Button2, Qt::LeftButton), user->boxes.clear();  // enables Add volume
    AddVolume(volume);
    QCOMPARE(user->texts(), messages);
    QCOMPARE(Form1->Button5->isEnabled(), solveEnabled);
    QCOMPARE(Form1->Label8->text(), volumeLine);
    QCOMPARE(Volume, volumeValue);
  }

  // A failed conversion ends in a box with the critical icon, unlike the entry prompts, which have
  // none. The failure must not leave the window stuck: 10 is below the total of 60, so the next
  // volume is accepted.
  void conversionErrorShowsTheErrorBox() {
    user->realDialogs = true;  // the box as it is shown: its place on the screen
    ChooseCount(4);
    AddItem("60", "1");
    AddVolume("99999999999");
    QCOMPARE(user->boxes.size(), size_t(1));
    QCOMPARE(user->boxes[0].title, "Selvarin");
    QCOMPARE(user->boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(user->boxes[0].text, "'99999999999' is not a valid integer value.");
    QVERIFY(user->boxes[0].offCentre.manhattanLength() <= 6);
    // The program goes on: the next command works.
    AddVolume("10");
    QVERIFY(Form1->Button5->isEnabled());
  }

  // With 60 in the table zero is below the total, so only the prompt for a value appears. The
  // refused input must not overwrite the volume of 50 or take Solve away.
  void refusedZeroKeepsTheEarlierVolume() {
    ChooseCount(4);
    AddItem("60", "1");
    AddVolume("50");
    AddVolume("0");
    QCOMPARE(user->texts(), QStringList{"Введите значение поля!"});
    QCOMPARE(Volume, 50);
    QCOMPARE(Form1->Label8->text(), "Объем - 50");
    QVERIFY(Form1->Button5->isEnabled());
  }

  // Delete lowers the total from 60 to 40, below the volume of 50. The button is not judged again
  // at that point, so its being enabled does not prove that the volume is still below the total.
  void solveStaysEnabledWhileItemsChange() {
    ChooseCount(4);
    AddItem("40", "1");
    AddItem("20", "1");
    AddVolume("50");
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    QVERIFY(Form1->Button5->isEnabled());
  }

  void clearAfterAnAcceptedVolume() {
    ChooseCount(4);
    AddItem("60", "2");
    AddVolume("50");
    QTest::mouseClick(Form1->Button4, Qt::LeftButton);
    QVERIFY(!Form1->Button5->isEnabled());
    QVERIFY(!Form1->Button6->isEnabled());
    QVERIFY(Form1->Button2->isEnabled());
    QCOMPARE(Form1->Label8->text(), "");
    // Clear resets the table, the buttons and the label, but neither the stored volume nor the
    // text in its edit.
    QCOMPARE(Volume, 50);
    QCOMPARE(Form1->Edit3->text(), "50");
    QCOMPARE(Column(0), QStringList({"Номер", "1", "2", "3", "4", "Всего"}));
    QCOMPARE(Column(1), QStringList({"Длина", "0", "0", "0", "0", "0"}));
    QCOMPARE(NextRow, 1);
  }

  // Ctrl+N has to give the same result as the Clear button.
  void newIsClear() {
    ChooseCount(5);
    AddItem("60", "2");
    AddVolume("50");
    QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(Column(1), QStringList({"Длина", "0", "0", "0", "0", "0", "0"}));
    QVERIFY(!Form1->Button5->isEnabled());
    QCOMPARE(Form1->Label8->text(), "");
  }

  void nextAgainResetsTheEntryWindow_data() {
    QTest::addColumn<int>("second");
    // Choosing the same count again changes no grid size, so this row catches a reset that would
    // depend on the count being different.
    QTest::newRow("same count") << 5;
    QTest::newRow("another count") << 9;
  }
  void nextAgainResetsTheEntryWindow() {
    QFETCH(int, second);
    ChooseCount(5);
    AddItem("60", "2");
    AddItem("30", "2");
    AddVolume("50");
    QTest::keyClick(Form1, Qt::Key_Z, Qt::ControlModifier);  // Back
    QVERIFY(Form4->isVisible());
    // The chooser has to be the active window again before it is operated a second time.
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    QVERIFY(!Form1->isVisible());
    QVERIFY(Form4->RadioButton(5)->isChecked());
    QVERIFY(Form4->Button1->isEnabled());
    ChooseCount(second);
    QCOMPARE(ItemCount, second);
    QCOMPARE(Form1->StringGrid1->RowCount(), second + 2);
    QCOMPARE(Column(1), QStringList{"Длина"} + QStringList(second + 1, "0"));
    QCOMPARE(Column(2), QStringList{"Приоритет"} + QStringList(second + 1, "0"));
    // All three edits go back to "0" here, unlike after Clear, which leaves the volume edit as it
    // was.
    for (QLineEdit* edit : {Form1->Edit1, Form1->Edit2, Form1->Edit3})
      QCOMPARE(edit->text(), "0");
    QVERIFY(Form1->Button2->isEnabled());
    QVERIFY(!Form1->Button5->isEnabled());
    QVERIFY(!Form1->Button6->isEnabled());
    QCOMPARE(Form1->Label8->text(), "");
    QCOMPARE(Volume, 50);  // kept, but Solve waits for a new Add volume
    QCOMPARE(NextRow, 1);
  }

  // The row is written before the totals are computed. The unreadable length therefore stays in
  // its cell and NextRow moves on to 3, while the totals still show only the first item.
  void itemBeyond32Bits() {
    ChooseCount(4);
    AddItem("5", "1");
    AddItem("2147483648", "1");
    QCOMPARE(user->texts(), QStringList{"'2147483648' is not a valid integer value."});
    QCOMPARE(Form1->StringGrid1->Cell(1, 2), "2147483648");
    QCOMPARE(Totals(), (QStringList{"5", "1"}));
    QCOMPARE(NextRow, 3);
  }

  // Both columns would pass the int limit, as each adds 1 and 2147483647. Still only one box may
  // appear, because the first overflow ends the recalculation.
  void sumBeyond32Bits() {
    ChooseCount(4);
    AddItem("2147483647", "1");
    AddItem("1", "2147483647");
    QCOMPARE(user->texts(), QStringList{"Integer overflow."});
    QCOMPARE(user->boxes[0].icon, QMessageBox::Critical);
    // Column 1 overflowed first; both totals keep their former texts.
    QCOMPARE(Totals(), (QStringList{"2147483647", "1"}));
    QCOMPARE(NextRow, 3);
  }

  // Once the totals could not be recomputed they no longer match the items: Solve and Add
  // volume end in the same error box rather than act on them, until the items sum again.
  void staleTotalsAreNeverUsed_data() {
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("error");
    // 1 + 1 + 2147483647 passes the limit in the addition, whereas the length in the next row
    // already fails to convert. Both ways of failing must leave the same state.
    QTest::newRow("sum beyond 32 bits") << "2147483647" << "Integer overflow.";
    QTest::newRow("item beyond 32 bits") << "2147483648" << "'2147483648' is not a valid integer value.";
  }
  void staleTotalsAreNeverUsed() {
    QFETCH(QString, length);
    QFETCH(QString, error);
    ChooseCount(4);
    AddItem("1", "5");
    AddItem("1", "5");
    AddVolume("1");
    AddItem(length, "7");
    QCOMPARE(user->texts(), QStringList{error});
    QCOMPARE(Totals(), (QStringList{"2", "10"}));  // the former texts, as described
    QVERIFY(Form1->Button5->isEnabled());

    // Solve has to fail before it touches any output: the result window stays hidden, its grid
    // keeps its 16 rows and the progress bar stays at 0.
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(user->texts(), (QStringList{error, error}));
    QCOMPARE(user->boxes.back().icon, QMessageBox::Critical);
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form2->StringGrid1->RowCount(), 16);
    QCOMPARE(Form1->ProgressBar1->Position(), 0);

    // The volume itself is valid, and the same one was accepted earlier. It is the total it must
    // be compared with that cannot be computed, so the error comes up a third time and the label
    // keeps its line.
    AddVolume("1");
    QCOMPARE(user->texts(), (QStringList{error, error, error}));
    QCOMPARE(Form1->Label8->text(), "Объем - 1");
    QVERIFY(Form1->Button5->isEnabled());

    // Delete takes the item away: the totals match again and Solve works from them.
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    QCOMPARE(Totals(), (QStringList{"2", "10"}));
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(user->boxes.size(), size_t(3));
    QVERIFY(Form2->isVisible());
    // Four items make 16 vectors. Those with both real items have length 2, above the volume of 1,
    // and drop out. That leaves 3 choices of real items times 4 of the two zero rows, 12 in all,
    // plus the header.
    QCOMPARE(Form2->StringGrid1->RowCount(), 1 + 3 * 4);  // none or one of the two items, with any zero items
    for (int r = 1; r < Form2->StringGrid1->RowCount(); ++r)
      for (int c = 0; c < 4; ++c)
        QVERIFY2(!Form2->StringGrid1->Cell(c, r).isEmpty(), qPrintable(QStringLiteral("row %1").arg(r)));
    // Each real item has length 1 and priority 5. One fills the volume, while both would give 10
    // but need a length of 2.
    QCOMPARE(Form2->StaticText3->text(), "Приоритет - 5");
  }

  // Filling the last row must disable Add and hold NextRow at 4 even when the totals fail.
  // Otherwise a further Add could write over the totals row. The sums stay at 3 from the three
  // good items.
  void failedTotalsOnTheLastRowStillCloseTheTable() {
    ChooseCount(4);
    for (int i = 0; i < 3; ++i)
      AddItem("1", "1");
    AddItem("2147483648", "1");
    QCOMPARE(user->boxes.size(), size_t(1));
    QVERIFY(!Form1->Button2->isEnabled());
    QCOMPARE(NextRow, 4);
    QCOMPARE(Form1->StringGrid1->Cell(0, 5), "Всего");
    QCOMPARE(Totals(), (QStringList{"3", "3"}));
  }

  // Keys that are not digits are dropped one by one without disturbing the digits around them, so
  // six keys leave "123".
  void keyFilter() {
    ChooseCount(4);
    Form1->Edit1->setFocus();
    Form1->Edit1->selectAll();
    for (Qt::Key key : {Qt::Key_1, Qt::Key_A, Qt::Key_Minus, Qt::Key_2, Qt::Key_Space, Qt::Key_3})
      QTest::keyClick(Form1->Edit1, key);
    QCOMPARE(Form1->Edit1->text(), "123");
    QTest::keyClicks(Form1->Edit3, "+4x\t");
    // Backspace must get through the filter although it is not a digit. It removes the initial
    // "0", so that "9" stands alone.
    QTest::keyClick(Form1->Edit2, Qt::Key_Backspace);
    QTest::keyClicks(Form1->Edit2, "9");
    QCOMPARE(Form1->Edit2->text(), "9");
  }

  // A paste is taken or refused as a whole: "2a" adds nothing, not even its digit, while "45" goes
  // in after the "1".
  void pastedTextIsFiltered() {
    ChooseCount(4);
    TypeInto(Form1->Edit1, "1");
    QGuiApplication::clipboard()->setText("2a");
    QTest::keyClick(Form1->Edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Form1->Edit1->text(), "1");
    QGuiApplication::clipboard()->setText("45");
    QTest::keyClick(Form1->Edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Form1->Edit1->text(), "145");
  }

  // Enter walks from length to priority to the Add button, and only a further Enter presses it. In
  // the volume edit Enter does nothing: focus and text stay as they are.
  void enterMovesTheFocus() {
    ChooseCount(4);
    Form1->Edit1->setFocus();
    QTest::keyClick(Form1->Edit1, Qt::Key_Return);
    QCOMPARE(Form1->focusWidget(), Form1->Edit2);
    QTest::keyClick(Form1->Edit2, Qt::Key_Enter);
    QCOMPARE(Form1->focusWidget(), Form1->Button2);
    QTest::keyClick(Form1->Button2, Qt::Key_Return);  // presses Add
    QCOMPARE(Form1->StringGrid1->Cell(1, 1), "0");
    // The cell read "0" before the press too, so it is NextRow that proves the item was added.
    QCOMPARE(NextRow, 2);
    Form1->Edit3->setFocus();
    QTest::keyClick(Form1->Edit3, Qt::Key_Return);
    QCOMPARE(Form1->focusWidget(), Form1->Edit3);
    QCOMPARE(Form1->Edit3->text(), "0");
    QVERIFY(user->boxes.empty());
  }

  // Enter moves on into an edit whose text is selected, so that the digits typed next
  // replace it instead of being appended.
  void enterSelectsTheNextEdit() {
    ChooseCount(4);
    // An old text is needed here: if it were not selected on arrival, typing 5 would add to the
    // "3" instead of replacing it.
    TypeInto(Form1->Edit2, "3");
    QTest::mouseClick(Form1->Edit1, Qt::LeftButton);
    QTest::keyClicks(Form1->Edit1, "7");
    QTest::keyClick(Form1->Edit1, Qt::Key_Return);
    QCOMPARE(Form1->focusWidget(), Form1->Edit2);
    QCOMPARE(Form1->Edit2->selectedText(), "3");
    QTest::keyClicks(Form1->Edit2, "5");
    QTest::keyClick(Form1->Edit2, Qt::Key_Return);
    QTest::keyClick(Form1->Button2, Qt::Key_Return);
    QCOMPARE(Row(Form1->StringGrid1, 1, 3), (QStringList{"1", "7", "5"}));
    // With the table full Enter moves on to the volume, selected as well.
    for (int i = 0; i < 3; ++i)
      AddItem("1", "1");
    TypeInto(Form1->Edit3, "40");
    Form1->Edit2->setFocus();
    QTest::keyClick(Form1->Edit2, Qt::Key_Return);
    QCOMPARE(Form1->focusWidget(), Form1->Edit3);
    QCOMPARE(Form1->Edit3->selectedText(), "40");
  }

  // How the focus arrives decides whether the edit's text is selected.
  void focusEntrySelects_data() {
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<bool>("selected");
    QTest::newRow("by the program") << Qt::OtherFocusReason << true;
    QTest::newRow("Tab") << Qt::TabFocusReason << true;
    QTest::newRow("Shift+Tab") << Qt::BacktabFocusReason << true;
    // In this case and the next the focus returns to an edit the user had already been working in.
    // Selecting the text then would let the next digit wipe out a half-typed number.
    QTest::newRow("the window activated again") << Qt::ActiveWindowFocusReason << false;
    QTest::newRow("a menu closed") << Qt::PopupFocusReason << false;
  }
  void focusEntrySelects() {
    QFETCH(Qt::FocusReason, reason);
    QFETCH(bool, selected);
    ChooseCount(4);
    TypeInto(Form1->Edit3, "12");
    // Typing leaves nothing selected, so a selection found later can only come from the focus
    // change.
    QCOMPARE(Form1->Edit3->selectedText(), "");
    // The focus has to leave first, since setting it on the edit that already has it would cause
    // no focus event.
    Form1->Edit1->setFocus();
    Form1->Edit3->setFocus(reason);
    QCOMPARE(Form1->focusWidget(), Form1->Edit3);
    QCOMPARE(Form1->Edit3->selectedText(), selected ? "12" : "");
  }

  // Add is disabled once the table is full, so Enter must pass it by and go to the volume edit,
  // without trying to add a fifth item.
  void enterInPriorityWithTheTableFull() {
    ChooseCount(4);
    for (int i = 0; i < 4; ++i)
      AddItem("1", "1");
    Form1->Edit2->setFocus();
    QTest::keyClick(Form1->Edit2, Qt::Key_Return);
    QVERIFY(user->boxes.empty());
    QCOMPARE(Form1->focusWidget(), Form1->Edit3);
  }

  void clickSelectsAll() {
    ChooseCount(4);
    for (QLineEdit* edit : {Form1->Edit1, Form1->Edit3}) {
      QTest::mouseClick(edit, Qt::LeftButton);
      QCOMPARE(edit->selectedText(), "0");
      QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 5));  // again, with the focus already there
      QCOMPARE(edit->selectedText(), "0");
      // With the "0" selected the digit replaces it; otherwise the edit would hold two digits.
      QTest::keyClicks(edit, "8");
      QCOMPARE(edit->text(), "8");
    }
  }

  void statusBarFollowsTheMouse() {
    ChooseCount(4);
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    // Moves the mouse and lets the events run before the hint is read. A null point means the
    // middle of the widget, so the corner (0, 0) cannot be asked for.
    const auto hover = [](QWidget* w, QPoint at = {}) {
      QTest::mouseMove(w, at.isNull() ? w->rect().center() : at);
      QCoreApplication::processEvents();
      return Form1->StatusBar1->SimpleText();
    };
    QCOMPARE(Form1->StatusBar1->SimpleText(), "");
    QCOMPARE(hover(Form1->centralWidget(), QPoint(256, 100)), "Внимательно введите исходные данные!");
    const QString bare = "Внимательно введите исходные данные!";
    QCOMPARE(hover(Form1->Edit1), "Введите удельную длину");
    QCOMPARE(hover(Form1->findChild<QLabel*>("Label5")), "Введите удельную длину");
    // Controls without a hint of their own leave the last one standing, so the order of these
    // moves matters. The button and the progress bar still show the length hint from Edit1, and
    // the group box shows the priority hint from Edit2.
    QCOMPARE(hover(Form1->Button2), "Введите удельную длину");
    QCOMPARE(hover(Form1->ProgressBar1), "Введите удельную длину");
    QCOMPARE(hover(Form1->Edit2), "Введите приоритет");
    QCOMPARE(hover(Form1->GroupBox1, QPoint(3, 100)), "Введите приоритет");
    QCOMPARE(hover(Form1->Edit3), "Введите оптимизируемый объем");
    QCOMPARE(hover(Form1->Button6), "Введите оптимизируемый объем");
    QCOMPARE(hover(Form1->Button5), "Нажмите для вывода решения");
    QCOMPARE(hover(Form1->StringGrid1->viewport()), "Исходные данные");
    // Going over the bare surface in between replaces the grid's hint, so the header has to bring
    // it back itself.
    QCOMPARE(hover(Form1->centralWidget(), QPoint(256, 100)), bare);
    QCOMPARE(hover(Form1->StringGrid1->horizontalHeader()), "Исходные данные");
  }

  // A menu hovered, item by item, leaves the status bar's hint shown, also where an item or a
  // control has a status tip of its own (as none has today): Qt would show it as a message
  // over the hint.
  void statusBarHintStaysWhileAMenuIsHovered_data() {
    QTest::addColumn<QString>("tip");
    QTest::newRow("the menus as they are") << "";
    QTest::newRow("items with status tips") << "подсказка пункта";
  }
  void statusBarHintStaysWhileAMenuIsHovered() {
    QFETCH(QString, tip);
    ChooseCount(4);
    for (QAction* item : Form1->findChildren<QAction*>())
      item->setStatusTip(tip);
    Form1->Edit2->setStatusTip(tip);
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QTest::mouseMove(Form1->Edit1);
    QCoreApplication::processEvents();
    const QString hint = "Введите удельную длину";
    QCOMPARE(Form1->StatusBar1->SimpleText(), hint);
    auto* bar = Form1->findChild<QMenuBar*>("MainMenu1");
    // Qt hides a status bar's ordinary widgets while a temporary message is shown. The checks
    // below therefore want this label visible as well as an empty current message.
    auto* shown = Form1->StatusBar1->findChild<QLabel*>("SimpleText");
    QVERIFY(bar && shown);
    for (const char* name : {"N3", "N1"}) {
      auto* menu = Form1->findChild<QMenu*>(name);
      QVERIFY(menu);
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
      QTRY_VERIFY(menu->isVisible());
      for (QAction* item : menu->actions()) {
        QTest::mouseMove(menu, menu->actionGeometry(item).center());
        // The menu must have taken notice of the mouse first, or the checks would pass before the
        // item could show its tip.
        QTRY_COMPARE(menu->activeAction(), item);
        QCOMPARE(Form1->StatusBar1->currentMessage(), "");
        QCOMPARE(Form1->StatusBar1->SimpleText(), hint);
        QVERIFY(shown->isVisible());
      }
      // The menu is closed and waited for before the next title is clicked, as an open popup would
      // receive that click.
      QTest::keyClick(menu, Qt::Key_Escape);
      QTRY_VERIFY(!menu->isVisible());
      QCOMPARE(Form1->StatusBar1->SimpleText(), hint);
      QVERIFY(shown->isVisible());
    }
    // Edit2 was given a status tip as well. Hovering it must change the hint and still show no
    // message on top.
    QTest::mouseMove(Form1->Edit2);
    QCoreApplication::processEvents();
    QCOMPARE(Form1->StatusBar1->currentMessage(), "");
    QCOMPARE(Form1->StatusBar1->SimpleText(), "Введите приоритет");
    QVERIFY(shown->isVisible());
  }

  // The labels are as large as their texts: just beside one the mouse is over the window's
  // bare surface, whose hint the status bar then shows.
  void surfaceBesideALabelIsTheWindows_data() {
    QTest::addColumn<QString>("label");
    for (const char* name : {"Label5", "Label6", "Label2", "Label7", "Label3", "Label4", "Label8"})
      QTest::newRow(name) << QString::fromLatin1(name);
  }
  void surfaceBesideALabelIsTheWindows() {
    QFETCH(QString, label);
    ChooseCount(4);
    // Label8 is empty until a volume is accepted. An item of 30 with a volume of 20 gives it the
    // text that this test needs.
    AddItem("30", "1");
    AddVolume("20");  // Label8 reads "Объем - 20"
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    auto* shown = Form1->findChild<QLabel*>(label);
    QVERIFY(shown && !shown->text().isEmpty());
    // A few pixels after the end of the text as the label's font draws it.
    const QPoint beside(shown->x() + shown->fontMetrics().horizontalAdvance(shown->text()) + 4,
                        shown->y() + shown->fontMetrics().height() / 2);
    // No child at this point means that the label ends before it and that the mouse will be over
    // the surface itself.
    QCOMPARE(Form1->centralWidget()->childAt(beside), nullptr);
    QVERIFY(shown->width() >= shown->fontMetrics().horizontalAdvance(shown->text()));  // and none of it is cut
    // Sets a different hint first, so that the form's own text at the end can only come from the
    // move beside the label.
    QTest::mouseMove(Form1->Edit1);
    QCoreApplication::processEvents();
    QCOMPARE(Form1->StatusBar1->SimpleText(), "Введите удельную длину");
    QTest::mouseMove(Form1->centralWidget(), beside);
    QCoreApplication::processEvents();
    QCOMPARE(Form1->StatusBar1->SimpleText(), "Внимательно введите исходные данные!");
  }

  // These are the names that assistive tools such as screen readers get. The edits and the grid
  // have no caption of their own, so their names repeat the status bar hints, while the buttons go
  // by their captions.
  void accessibleNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("length") << "Edit1" << "Введите удельную длину";
    QTest::newRow("priority") << "Edit2" << "Введите приоритет";
    QTest::newRow("volume") << "Edit3" << "Введите оптимизируемый объем";
    QTest::newRow("grid") << "StringGrid1" << "Исходные данные";
    QTest::newRow("add") << "Button2" << "Добавить";
    QTest::newRow("solve") << "Button5" << "Решение";
    QTest::newRow("progress") << "ProgressBar1" << "Ход решения";
  }
  void accessibleNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    ChooseCount(4);
    QWidget* w = Form1->findChild<QWidget*>(control);
    QVERIFY(w);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), name);
  }

  // What the user sees with the mouse resting on a control: its tooltip, and the status
  // bar's hint (which only some controls change; the others leave the form's hint).
  void tooltipAndHintOverControl_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("hint");
    const QString bare = "Внимательно введите исходные данные!";
    QTest::newRow("add") << "Button2" << "Добавить данные в таблицу" << bare;
    QTest::newRow("delete") << "Button3" << "Удалить данные из последней ячейки" << bare;
    QTest::newRow("clear") << "Button4" << "Очистить таблицу" << bare;
    QTest::newRow("add volume") << "Button6" << "Нажмите для ввода объема" << bare;
    QTest::newRow("solve") << "Button5" << "" << "Нажмите для вывода решения";
    QTest::newRow("length") << "Edit1" << "" << "Введите удельную длину";
    QTest::newRow("priority") << "Edit2" << "" << "Введите приоритет";
    QTest::newRow("volume") << "Edit3" << "" << "Введите оптимизируемый объем";
  }
  void tooltipAndHintOverControl() {
    QFETCH(QString, control);
    QFETCH(QString, tip);
    QFETCH(QString, hint);
    // No tooltip left over from an earlier row.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("QTipLabel"))
        delete w;
    ChooseCount(4);
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QWidget* w = Form1->findChild<QWidget*>(control);
    QVERIFY(w);
    QTest::mouseMove(Form1->centralWidget(), QPoint(256, 100));  // the bare form first
    const QPoint at = w->rect().center();
    QTest::mouseMove(w, at);
    // The tooltip event is sent directly, which avoids waiting for the delay Qt applies when a
    // real mouse rests on a control.
    QHelpEvent rest(QEvent::ToolTip, at, w->mapToGlobal(at));
    QCoreApplication::sendEvent(w, &rest);
    // An empty tip in the row means that no tooltip may appear at all, as for Solve and the edits,
    // which change the status bar hint instead.
    QCOMPARE(QToolTip::isVisible(), !tip.isEmpty());
    QCOMPARE(QToolTip::text(), tip);
    QCOMPARE(Form1->StatusBar1->SimpleText(), hint);
  }

  void gridIsReadOnly() {
    ChooseCount(4);
    TStringGrid* grid = Form1->StringGrid1;
    // The click goes to the viewport, since that is the widget in which an item view draws its
    // cells and receives the mouse.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 2).center());
    QTest::keyClicks(grid, "77");
    // F2 is the usual key for opening a cell editor. Neither it nor plain typing may start one, or
    // the digits would get into the table past the totals.
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(grid, "5");
    QCOMPARE(grid->Cell(1, 2), "0");
    QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 1);
  }
};

// Creates a full application object, which the widgets, the clipboard and the focus handling need.
QTEST_MAIN(TestEntry)
#include "test_entry.moc"
