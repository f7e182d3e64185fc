// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The clipboard on the real windows: rows pasted into the item table (every separator, header
// rows, refusals that paste nothing), and rows copied out of the item table and the results
// grid (one, some and all rows, by the keys and by the context menu).

#include "GuiTest.h"

#include <QAccessible>

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>

using namespace Platform;

namespace {

// Row 0 holds the captions, so reading starts at row 1. The bound ItemCount + 1 takes in the total
// row under the items: 4 items give 5 cells per column, and Table() then gives 10, the lengths
// with their total first and the priorities with theirs after.
QStringList Column(int col) {
  QStringList cells;
  for (int r = 1; r <= ItemCount + 1; ++r)
    cells << Form1->StringGrid1->Cell(col, r);
  return cells;
}

// The item table as the user sees it: lengths and priorities of every row, the total row too.
QStringList Table() { return Column(1) + Column(2); }

// Pastes as a user does, through the system clipboard and Ctrl+V on the focused grid. The QVERIFY
// here returns from this helper only: the failure is recorded, but the calling test goes on to its
// next line.
void Paste(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  Form1->activateWindow();  // a message box may just have closed
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  Form1->StringGrid1->setFocus();
  QTest::keyClick(Form1->StringGrid1, Qt::Key_V, Qt::ControlModifier);
}

// Opens the widget's context menu as a right click does and picks the entry of that caption,
// recording the captions it offered.
QStringList PickFromContextMenu(QWidget* widget, const QString& caption) {
  QStringList offered;
  bool picked = false;
  // The menu holds control inside sendEvent below, so the choice has to come from a timer that
  // fires in the menu's own event loop. The timer must be started before the event is sent, or
  // nothing would answer the menu.
  QTimer poll;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Ticks before the popup appears do nothing, and after the first hit `picked` keeps later
    // ticks from recording the captions again or pressing Return a second time.
    if (!menu || picked)
      return;
    picked = true;
    for (QAction* a : menu->actions()) {
      offered << a->text();
      if (a->text() == caption)
        menu->setActiveAction(a);
    }
    // Return triggers the active entry, which the loop above has set by its caption, and closes
    // the menu, so that sendEvent can return.
    QTest::keyClick(menu, Qt::Key_Return);
  });
  poll.start();
  // A scroll area receives its mouse and context menu events through its viewport, so the event
  // goes there and its position is in the viewport's coordinates. A plain widget takes the event
  // itself.
  QWidget* surface = qobject_cast<QAbstractScrollArea*>(widget) ? static_cast<QAbstractScrollArea*>(widget)->viewport()
                                                                 : widget;
  const QPoint at = surface->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, surface->mapToGlobal(at));
  QApplication::sendEvent(surface, &event);
  // Usually `picked` is already true here. If sendEvent returned early, this wait keeps the event
  // loop running so that the timer can still find a menu; when none comes, the placeholder text
  // makes the caller's comparison of captions fail.
  if (!QTest::qWaitFor([&] { return picked; }))  // the menu runs its own loop inside the event
    offered << QStringLiteral("(no context menu)");
  return offered;
}

// The worked example: items (3, 5), (2, 5), (4, 6) and an unfilled fourth, volume 5, pasted.
const QString WorkedExampleRows = QStringLiteral(
    "Вектор\tДлина\tПриоритет\tНомер\n"
    "1100\t0\t10\t1\n1101\t0\t10\t2\n0010\t1\t6\t3\n0011\t1\t6\t4\n1000\t2\t5\t5\n"
    "1001\t2\t5\t6\n0100\t3\t5\t7\n0101\t3\t5\t8\n0001\t5\t0\t9\n0000\t5\t0\t10\n");

// Leaves the results window open, active and with its grid focused, so that a test can send keys
// at once. The fourth item stays at 0 and 0, which is why the rows above come in pairs that differ
// only in the last digit of the vector. The length column there is the volume left over: 1100 uses
// 3 + 2 of 5 and shows 0, 0010 uses 4 and shows 1.
void SolveWorkedExample() {
  ChooseCount(4);
  Paste(QStringLiteral("3\t5\n2\t5\n4\t6\n"));
  AddVolume(QStringLiteral("5"));
  QTest::mouseClick(Form1->Button5, Qt::LeftButton);
  QTRY_VERIFY(Form2->isVisible());
  Form2->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form2));
  Form2->StringGrid1->setFocus();
}

// Picks lines by their index in the text, 0 being the header, and ends each with a line feed, as a
// copied block ends. The indices must lie within the text.
QString Lines(const QString& text, const QList<int>& lines) {
  const QStringList all = text.split(u'\n');
  QString out;
  for (int i : lines)
    out += all[i] + u'\n';
  return out;
}

// The clipboard's HTML table written back as tab-separated rows, with "@" before each cell
// that is marked as text for a spreadsheet (Calc's and Excel's marks both).
QString HtmlRows() {
  // Matches either a cell or the end of a row. The first group is filled only if both spreadsheet
  // marks stand in exactly this form; a cell with other attributes matches nothing and goes
  // missing from the result, so the comparison with the expected rows fails.
  static const QRegularExpression cell(
      R"(<td( sdnum="1033;0;@" style="mso-number-format:'\\@'")?>([^<]*)</td>|</tr>)");
  QString rows;
  for (const QRegularExpressionMatch& m : cell.globalMatch(QGuiApplication::clipboard()->mimeData()->html())) {
    if (m.captured(0) == "</tr>") {
      // Each cell was added with a tab after it, so the end of a row turns the last tab into a
      // line feed: "1\t2\t" becomes "1\t2\n". This needs at least one cell before the first row
      // end.
      rows.back() = u'\n';
      continue;
    }
    rows += (m.capturedLength(1) ? "@" : "") + m.captured(2) + u'\t';
  }
  return rows;
}

// The rows with "@" before each cell of the column.
QString Marked(const QString& rows, int column) {
  QStringList lines = rows.split(u'\n');
  for (QString& line : lines) {
    QStringList cells = line.split(u'\t');
    // The text ends with a line feed, so the split gives an empty last piece; marking it would add
    // a stray "@" after the last row. The header line is not skipped, so its cell is expected to
    // carry the mark too.
    if (!line.isEmpty())
      cells[column].prepend(u'@');
    line = cells.join(u'\t');
  }
  return lines.join(u'\n');
}

}  // namespace

// Qt Test runs each slot whose name has a _data partner once per row of that partner's table. The
// tests drive Form1 and Form2 by key and mouse events, then read the grids, the clipboard, NextRow
// and the message boxes recorded in `user`.
class TestClipboard : public GuiTest {
  Q_OBJECT

private slots:
  // --- paste into the item table ---

  void paste_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("added");  // items added with Add before the paste
    QTest::addColumn<QString>("text");
    // The expected cells in the order of Table(): n lengths, their total, n priorities, their
    // total, so 2 * (n + 1) strings.
    QTest::addColumn<QStringList>("table");
    // NextRow is the row that the next Add fills. In a full table it stays at the last row: both
    // cases below that fill the table expect n, not n + 1, together with a disabled Add.
    QTest::addColumn<int>("nextRow");
    QTest::addColumn<bool>("addEnabled");
    const QStringList z2{"0", "0"};
    QTest::newRow("tabs") << 5 << 0 << "3\t5\n2\t5\n" << QStringList{"3", "2", "0", "0", "0", "5", "5", "5", "0", "0", "0", "10"} << 3 << true;
    QTest::newRow("semicolons, CR LF") << 4 << 0 << "3;5\r\n2;5\r\n" << QStringList{"3", "2", "0", "0", "5", "5", "5", "0", "0", "10"} << 3 << true;
    QTest::newRow("commas") << 4 << 0 << "3,5\n2,5" << QStringList{"3", "2", "0", "0", "5", "5", "5", "0", "0", "10"} << 3 << true;
    QTest::newRow("commas with spaces") << 4 << 0 << "3, 5\n 2 ,  5 \n" << QStringList{"3", "2", "0", "0", "5", "5", "5", "0", "0", "10"} << 3 << true;
    QTest::newRow("spaces") << 4 << 0 << "  3   5\n2 5  \n" << QStringList{"3", "2", "0", "0", "5", "5", "5", "0", "0", "10"} << 3 << true;
    QTest::newRow("tab with spaces around") << 4 << 0 << " 3 \t 5 \n" << QStringList{"3", "0", "0", "0", "3", "5", "0", "0", "0", "5"} << 2 << true;
    // The cell keeps the text as pasted, "007", while the total is computed from its value and
    // shows 7.
    QTest::newRow("a header row, leading zeros kept") << 4 << 0 << "Длина\tПриоритет\n007\t3\n"
                                                      << QStringList{"007", "0", "0", "0", "7", "3", "0", "0", "0", "3"} << 2 << true;
    QTest::newRow("a header of words and spaces") << 4 << 0 << "length priority\n1 2\n"
                                                  << QStringList{"1", "0", "0", "0", "1", "2", "0", "0", "0", "2"} << 2 << true;
    // Lines that are empty or hold only spaces and tabs take no table row, so the two items land
    // in rows 1 and 2.
    QTest::newRow("empty lines between") << 4 << 0 << "\n1\t2\n\n \t \n3\t4\n"
                                         << QStringList{"1", "3", "0", "0", "4", "2", "4", "0", "0", "6"} << 3 << true;
    // The Adds put (1, 1) and (2, 2) in rows 1 and 2, so the pasted rows go to 3 and 4. The totals
    // cover both kinds: 1 + 2 + 7 + 9 = 19 and 1 + 2 + 8 + 10 = 21.
    QTest::newRow("after two Adds") << 5 << 2 << "7\t8\n9\t10\n"
                                    << QStringList{"1", "2", "7", "9", "0", "19", "1", "2", "8", "10", "0", "21"} << 5 << true;
    QTest::newRow("fills the table") << 4 << 1 << "Длина;Приоритет\n2;2\n3;3\n4;4\n"
                                     << QStringList{"1", "2", "3", "4", "10", "1", "2", "3", "4", "10"} << 4 << false;
    // The parentheses attach "13" to each list; without them it would be streamed into the test
    // row as a column of its own.
    QTest::newRow("thirteen rows") << 13 << 0 << QString("1\t1\n").repeated(13) << (QStringList(13, "1") << "13") + (QStringList(13, "1") << "13")
                                   << 13 << false;
    // 2147483647 is the largest 32-bit signed value, and with the other rows at 0 the total
    // reaches it without passing it.
    QTest::newRow("largest values") << 4 << 0 << "2147483647\t2147483647\n"
                                    << QStringList{"2147483647", "0", "0", "0", "2147483647", "2147483647", "0", "0", "0", "2147483647"} << 2 << true;
  }
  void paste() {
    QFETCH(int, n);
    QFETCH(int, added);
    QFETCH(QString, text);
    QFETCH(QStringList, table);
    QFETCH(int, nextRow);
    QFETCH(bool, addEnabled);
    ChooseCount(n);
    // The items added first are (1, 1), (2, 2) and so on, the numbers that the expected tables and
    // totals count on.
    for (int i = 1; i <= added; ++i)
      AddItem(QString::number(i), QString::number(i));
    // With no item added, Add volume is still disabled, so the check after the paste shows that
    // the paste itself enabled it.
    QVERIFY(added > 0 || !Form1->Button6->isEnabled());
    Paste(text);
    QCOMPARE(user->texts(), QStringList());
    QCOMPARE(Table(), table);
    QCOMPARE(NextRow, nextRow);
    QCOMPARE(Form1->Button2->isEnabled(), addEnabled);
    QVERIFY(Form1->Button6->isEnabled());   // as after an Add
    QVERIFY(!Form1->Button5->isEnabled());  // Solve still only through Add volume
    QCOMPARE(Form1->StringGrid1->Cell(0, n + 1), "Всего");
    // The next Add fills the next free row, or Delete takes back the last pasted row.
    if (addEnabled) {
      AddItem("6", "6");
      QCOMPARE(Form1->StringGrid1->Cell(1, nextRow), "6");
    } else {
      // In a full table Add is disabled, so Delete is tried instead: it must set the last row back
      // to "0" and enable Add again.
      QTest::mouseClick(Form1->Button3, Qt::LeftButton);
      QCOMPARE(Form1->StringGrid1->Cell(1, n), "0");
      QVERIFY(Form1->Button2->isEnabled());
    }
  }

  void pasteRefused_data() {
    // The messages count in two ways: the table row starts after the items already added and
    // leaves out a header, while the line of the pasted text counts from 1 with the header
    // included.
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString no = "Ничего не вставлено: ";
    // The message says "more than 4" and gives no full count of the rows in the text; the row
    // named is the first that finds no free place.
    QTest::newRow("too many rows") << 4 << 0 << "1\t1\n2\t2\n3\t3\n4\t4\n5\t5\n"
                                   << no + "строка 5 вставленного текста не помещается в таблицу (свободных строк: 4, строк для вставки: больше 4). Задачу с другим числом предметов откройте через «Файл → Открыть задачу…»";
    QTest::newRow("too many after Adds, header counted") << 5 << 2 << "Длина\tПриоритет\n1\t1\n2\t2\n3\t3\n4\t4\n"
                                                         << no + "строка 5 вставленного текста не помещается в таблицу (свободных строк: 3, строк для вставки: больше 3). Задачу с другим числом предметов откройте через «Файл → Открыть задачу…»";
    QTest::newRow("a full table") << 4 << 4 << "1\t1\n" << no + "строка 1 вставленного текста не помещается в таблицу (свободных строк: 0, строк для вставки: больше 0). Задачу с другим числом предметов откройте через «Файл → Открыть задачу…»";
    QTest::newRow("letters") << 4 << 0 << "1\t2\n3\tx\n" << no + "строка 2 таблицы (строка 2 вставленного текста), столбец «Приоритет»: «x» не является целым числом без знака";
    // One item was added before, so the first line of the text is meant for table row 2.
    QTest::newRow("a sign") << 4 << 1 << "-1\t2\n" << no + "строка 2 таблицы (строка 1 вставленного текста), столбец «Длина»: «-1» не является целым числом без знака";
    QTest::newRow("a plus") << 4 << 0 << "+1;2\n" << no + "строка 1 таблицы (строка 1 вставленного текста), столбец «Длина»: «+1» не является целым числом без знака";
    // Where tabs separate the cells, a comma belongs to the value, so "1,5" is read as one number
    // with a fraction and not as the pair 1 and 5.
    QTest::newRow("a decimal comma between tabs") << 4 << 0 << "Длина\tПриоритет\n1,5\t2\n"
                                                  << no + "строка 1 таблицы (строка 2 вставленного текста), столбец «Длина»: «1,5» не является целым числом: у него есть дробная часть";
    QTest::newRow("digit groups not of three") << 4 << 0 << "1 00\t2\n" << no + "строка 1 таблицы (строка 1 вставленного текста), столбец «Длина»: «1 00» не является целым числом без знака";
    QTest::newRow("a first row of a fraction is data, not a header") << 4 << 0 << "3.5\t2\n1\t1\n" << no + "строка 1 таблицы (строка 1 вставленного текста), столбец «Длина»: «3.5» не является целым числом: у него есть дробная часть";
    QTest::newRow("a copy of the results") << 4 << 0 << "Вектор\tДлина\tПриоритет\tНомер\n0101\t1\t7\t1\n" << no + "строка 1 вставленного текста: это копия таблицы результатов (её первый столбец «Вектор»), а не таблица предметов";
    // Only a first row can be a header; further down the same words are read as values and refused
    // as not being numbers.
    QTest::newRow("a header row in the middle") << 4 << 0 << "1\t1\nДлина\tПриоритет\n" << no + "строка 2 таблицы (строка 2 вставленного текста), столбец «Длина»: «Длина» не является целым числом без знака";
    QTest::newRow("a header without the priority") << 4 << 0 << "Номер\tДлина\tВес\n1\t2\t3\n" << no + "строка 1 вставленного текста: в строке заголовка нет столбца «Приоритет»";
    QTest::newRow("beyond 32 bits") << 4 << 0 << "1\t1\n2147483648\t1\n" << no + "строка 2 таблицы (строка 2 вставленного текста), столбец «Длина»: число «2147483648» больше 2147483647";
    QTest::newRow("no priority") << 4 << 0 << "5\n" << no + "строка 1 таблицы (строка 1 вставленного текста), столбец «Приоритет»: нет значения";
    QTest::newRow("an empty priority cell") << 4 << 0 << "5\t\t\n" << no + "строка 1 таблицы (строка 1 вставленного текста), столбец «Приоритет»: нет значения";
    QTest::newRow("an empty length cell") << 4 << 0 << ";5\n" << no + "строка 1 таблицы (строка 1 вставленного текста), столбец «Длина»: нет значения";
    QTest::newRow("a third value") << 4 << 0 << "1\t2\t3\n" << no + "строка 1 таблицы (строка 1 вставленного текста): лишнее значение «3» после столбца «Приоритет»";
    // Each value fits in 32 bits by itself, but the added item has length 1, and 1 + 2147483647 is
    // one past the limit.
    QTest::newRow("a total beyond 32 bits") << 4 << 1 << "2147483647\t1\n"
                                            << no + "строка 2 таблицы (строка 1 вставленного текста), столбец «Длина»: сумма столбца превысила бы 2147483647";
    // The first two priorities make 2100000000, still within 2147483647; the third brings the sum
    // to 4100000000, so row 3 is the one named.
    QTest::newRow("a priority total beyond 32 bits") << 4 << 0 << "1\t2000000000\n1\t100000000\n1\t2000000000\n"
                                                     << no + "строка 3 таблицы (строка 3 вставленного текста), столбец «Приоритет»: сумма столбца превысила бы 2147483647";
    QTest::newRow("a row past the free rows, a later fault unread") << 4 << 0 << "1\t1\n2\t2\n3\t3\n4\t4\nx\t5\n"
                                              << no + "строка 5 вставленного текста не помещается в таблицу (свободных строк: 4, строк для вставки: больше 4). Задачу с другим числом предметов откройте через «Файл → Открыть задачу…»";
    QTest::newRow("an item count out of range") << 4 << 0 << "предметов 20\n1\t1\n"
                                                << no + "строка 1 вставленного текста: Предметов должно быть от 4 до 13, а в тексте их 20";
    // The length 5 is given because the text holds a zero character, at which a search for the end
    // of the string would stop.
    QTest::newRow("zero characters") << 4 << 0 << QString::fromUtf16(u"1\t1\0\n", 5)
                                     << no + "в тексте есть нулевые символы (U+0000): это не текст таблицы";
    // With no rows at all the message has another wording, without the "nothing pasted" prefix of
    // the refusals above.
    QTest::newRow("an empty clipboard") << 4 << 0 << "" << "В буфере обмена нет строк с длиной и приоритетом";
    QTest::newRow("a header alone") << 4 << 0 << "Длина\tПриоритет\n\n" << "В буфере обмена нет строк с длиной и приоритетом";
  }
  void pasteRefused() {
    QFETCH(int, n);
    QFETCH(int, added);
    QFETCH(QString, text);
    QFETCH(QString, message);
    ChooseCount(n);
    for (int i = 1; i <= added; ++i)
      AddItem(QString::number(i), QString::number(i));
    // Taken after the Adds, so the comparisons below cover the added items and the totals as well.
    // In several cases good rows come before the faulty one; none of them may reach the table.
    const QStringList before = Table();
    const int nextRow = NextRow;
    const bool add = Form1->Button2->isEnabled(), addVolume = Form1->Button6->isEnabled();
    Paste(text);
    // Compares the whole list, so a second message box would fail the test too.
    QCOMPARE(user->texts(), QStringList{message});
    QCOMPARE(user->boxes[0].title, "Selvarin");
    QCOMPARE(user->boxes[0].icon, QMessageBox::NoIcon);
    QCOMPARE(Table(), before);
    QCOMPARE(NextRow, nextRow);
    QCOMPARE(Form1->Button2->isEnabled(), add);
    QCOMPARE(Form1->Button6->isEnabled(), addVolume);
  }

  // A cell that Add put there and that no longer converts blocks a paste: the totals would fail.
  void pasteOverABrokenTable() {
    ChooseCount(4);
    // The text stays in the cell although the totals could not be computed from it: NextRow has
    // moved on to 2, and the paste below trips over this cell.
    AddItem("2147483648", "1");  // the error box of the failed recomputation
    QCOMPARE(user->texts(), QStringList{"'2147483648' is not a valid integer value."});
    Paste("1\t1\n");
    // Reads the last message because the box of the failed Add is still in the list. This one
    // names a table row and no line of the pasted text, since the fault lies in the table.
    QCOMPARE(user->texts().last(), "Ничего не вставлено: строка 1 таблицы, столбец «Длина»: «2147483648» не является "
                                   "допустимым целым числом");
    QCOMPARE(Form1->StringGrid1->Cell(1, 2), "0");
    QCOMPARE(NextRow, 2);
  }

  void pasteKeys_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Ctrl+V") << QKeyCombination(Qt::ControlModifier, Qt::Key_V);
    QTest::newRow("Shift+Insert") << QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert);
  }
  void pasteKeys() {
    QFETCH(QKeyCombination, key);
    ChooseCount(4);
    // Does not go through Paste(), which would send Ctrl+V whatever the key under test is.
    QGuiApplication::clipboard()->setText("4\t5\n");
    Form1->StringGrid1->setFocus();
    QTest::keyClick(Form1->StringGrid1, key.key(), key.keyboardModifiers());
    QCOMPARE(Row(Form1->StringGrid1, 1, 3), (QStringList{"1", "4", "5"}));
    QCOMPARE(NextRow, 2);
    QVERIFY(user->boxes.empty());
  }

  void pasteFromTheContextMenu() {
    ChooseCount(4);
    QGuiApplication::clipboard()->setText("4;5\n6;7\n");
    const QStringList offered = PickFromContextMenu(Form1->StringGrid1, "Вставить");
    QCOMPARE(offered, (QStringList{"Копировать", "Вставить"}));
    QCOMPARE(Table(), (QStringList{"4", "6", "0", "0", "10", "5", "7", "0", "0", "12"}));
    QCOMPARE(NextRow, 3);
  }

  // In the edits Ctrl+V and Shift+Insert paste into the edit, filtered, and the table stays; a
  // block of rows is refused there with a word on where it goes.
  void pasteInAnEditIsTheEdits() {
    ChooseCount(4);
    TypeInto(Form1->Edit1, "1");
    QGuiApplication::clipboard()->setText("45");
    QTest::keyClick(Form1->Edit1, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(Form1->Edit1, Qt::Key_Insert, Qt::ShiftModifier);
    // The typed "1" followed by "45" twice, once for each of the two keys.
    QCOMPARE(Form1->Edit1->text(), "14545");
    QGuiApplication::clipboard()->setText("3\t4\n");
    QTest::keyClick(Form1->Edit2, Qt::Key_V, Qt::ControlModifier);
    // The block with a tab and a line feed is refused as a whole, so neither number ends up in the
    // edit.
    QCOMPARE(Form1->Edit2->text(), "0");
    QCOMPARE(Table(), QStringList(10, "0"));
    QCOMPARE(NextRow, 1);
    QCOMPARE(user->texts(), QStringList{"В поле вставляется одно число. Строки с длиной и приоритетом вставьте в "
                                        "таблицу: щёлкните таблицу и нажмите Ctrl+V"});
  }

  // A pasted problem solves as the same problem typed in.
  void pastedProblemSolves() {
    SolveWorkedExample();
    // The header and ten selections. Within volume 5 the three filled items allow none, each
    // alone, and the first two together (3 + 2); that is five, doubled by the fourth item, which
    // takes no volume.
    QCOMPARE(Form2->StringGrid1->RowCount(), 11);
    QCOMPARE(Row(Form2->StringGrid1, 1, 3), (QStringList{"1100", "0", "10"}));
  }

  // --- copy ---

  void copyItemTable_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Ctrl+C") << QKeyCombination(Qt::ControlModifier, Qt::Key_C);
    QTest::newRow("Ctrl+Insert") << QKeyCombination(Qt::ControlModifier, Qt::Key_Insert);
  }
  void copyItemTable() {
    QFETCH(QKeyCombination, key);
    ChooseCount(4);
    AddItem("007", "3");
    AddItem("2", "5");
    // Emptied first, so that the comparison cannot pass on text left from before.
    QGuiApplication::clipboard()->clear();
    // One cell is clicked, yet the copy below holds the whole table with captions and totals: the
    // item table does not narrow the copy to a selection.
    QTest::mouseClick(Form1->StringGrid1->viewport(), Qt::LeftButton, {}, Form1->StringGrid1->CellRect(2, 2).center());
    QTest::keyClick(Form1->StringGrid1, key.key(), key.keyboardModifiers());
    QCOMPARE(QGuiApplication::clipboard()->text(),
             "Номер\tДлина\tПриоритет\n1\t007\t3\n2\t2\t5\n3\t0\t0\n4\t0\t0\nВсего\t9\t8\n");
    QCOMPARE(HtmlRows(), QGuiApplication::clipboard()->text());  // no cell kept as text
  }

  void copyItemTableFromTheContextMenu() {
    ChooseCount(4);
    Paste("1 2\n");
    // Paste() has left "1 2" on the clipboard; clearing it makes sure that the text compared below
    // comes from the copy.
    QGuiApplication::clipboard()->clear();
    QCOMPARE(PickFromContextMenu(Form1->StringGrid1, "Копировать"), (QStringList{"Копировать", "Вставить"}));
    QCOMPARE(QGuiApplication::clipboard()->text(),
             "Номер\tДлина\tПриоритет\n1\t1\t2\n2\t0\t0\n3\t0\t0\n4\t0\t0\nВсего\t1\t2\n");
  }

  // The results grid selects rows as a spreadsheet does, by mouse and keys as a user selects:
  // the rows selected, as the grid and a screen reader's table tell them and as they are drawn
  // (every cell of a selected row in the selection's colour, no other), and what a copy then
  // holds (line numbers of WorkedExampleRows, 0 the header; all rows when one row or none is
  // selected).
  void copyResults_data() {
    // A step names a cell as row,column, both counted in the grid, where row 0 is the header:
    // "click 6,1" is the sixth result row, second column.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("lines");
    const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("nothing selected") << QStringList{} << QList<int>{} << all;
    QTest::newRow("a click selects its row") << QStringList{"click 6,1"} << QList<int>{6} << all;
    QTest::newRow("a row clicked twice") << QStringList{"click 3,0", "Shift+click 3,2"} << QList<int>{3} << all;
    QTest::newRow("rows 2 to 4 by Shift+click") << QStringList{"click 2,1", "Shift+click 4,1"} << QList<int>{2, 3, 4}
                                                << QList<int>{0, 2, 3, 4};
    QTest::newRow("rows 9 to 5, dragged upwards") << QStringList{"drag 9,2 7,1 5,0"} << QList<int>{5, 6, 7, 8, 9}
                                                  << QList<int>{0, 5, 6, 7, 8, 9};
    // From row 4 the selection grows to 6 and shrinks back to 5, so rows 4 and 5 remain.
    QTest::newRow("Shift+arrows extend") << QStringList{"click 4,3", "Shift+Down", "Shift+Down", "Shift+Up"}
                                         << QList<int>{4, 5} << QList<int>{0, 4, 5};
    QTest::newRow("Ctrl+click adds, in shown order") << QStringList{"click 7,0", "Ctrl+click 2,3", "Ctrl+click 9,1"}
                                                     << QList<int>{2, 7, 9} << QList<int>{0, 2, 7, 9};
    QTest::newRow("Ctrl+click removes") << QStringList{"click 2,0", "Shift+click 5,0", "Ctrl+click 3,2"}
                                        << QList<int>{2, 4, 5} << QList<int>{0, 2, 4, 5};
    // The Shift+click extends from the last row clicked with Ctrl, 8, up to 10, and keeps row 1
    // from the first click.
    QTest::newRow("Shift+click after Ctrl+click") << QStringList{"click 1,0", "Ctrl+click 8,0", "Shift+click 10,0"}
                                                  << QList<int>{1, 8, 9, 10} << QList<int>{0, 1, 8, 9, 10};
    QTest::newRow("Ctrl+A") << QStringList{"Ctrl+A"} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << all;
  }
  void copyResults() {
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, lines);
    SolveWorkedExample();
    TStringGrid* grid = Form2->StringGrid1;
    QWidget* view = grid->viewport();
    // Starts each case from no selection, so that the "nothing selected" case is what it says and
    // the steps alone decide the rows.
    grid->clearSelection();
    for (const QString& step : steps) {
      if (step.startsWith(u"drag ")) {  // through the cells named, the button held
        QStringList cells = step.mid(5).split(u' ');
        const auto at = [grid](const QString& cell) {
          // CellRect takes the column first, while the steps name the row first, hence the swapped
          // sections.
          return grid->CellRect(cell.section(u',', 1).toInt(), cell.section(u',', 0, 0).toInt()).center();
        };
        // takeFirst removes the pressed cell, so the moves go through the remaining ones and the
        // button is released on the last of them. A drag step therefore needs at least two cells.
        QTest::mousePress(view, Qt::LeftButton, {}, at(cells.takeFirst()));
        for (const QString& cell : cells)
          QTest::mouseMove(view, at(cell));
        QTest::mouseRelease(view, Qt::LeftButton, {}, at(cells.last()));
      } else {
        OnGrid(grid, step);
      }
    }
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
    QList<int> shown;  // 0-based, as the view and the screen reader count
    for (int r : rows)
      shown << r - 1;
    // The same selection is checked from four sides: the accessible table, the selection model,
    // the state of each accessible cell, and the drawn pixels.
    QCOMPARE(table->selectedRows(), shown);
    QCOMPARE(table->selectedRowCount(), rows.size());
    // The results grid has four columns, and whole rows are selected.
    QCOMPARE(table->selectedCellCount(), 4 * rows.size());
    const QImage drawn = view->grab().toImage();
    // The active group's colour is the right one to compare with because SolveWorkedExample has
    // made the window active.
    const QColor selection = grid->palette().color(QPalette::Active, QPalette::Highlight);
    for (int r = 1; r < grid->RowCount(); ++r) {
      QCOMPARE(grid->selectionModel()->isRowSelected(r - 1, {}), rows.contains(r));
      QCOMPARE(table->isRowSelected(r - 1), rows.contains(r));
      for (int c = 0; c < 4; ++c) {
        QCOMPARE(table->cellAt(r - 1, c)->state().selected, rows.contains(r));
        // Beside the cell's text, away from its lines and the focus frame.
        const QRect cell = grid->CellRect(c, r);
        const QColor pixel = drawn.pixelColor(cell.right() - 4, cell.top() + 4);
        // Comparing the two truth values checks both directions: a selected row must show the
        // colour and an unselected one must not.
        QVERIFY2((pixel == selection) == rows.contains(r),
                 qPrintable(QStringLiteral("row %1 column %2 drawn %3").arg(r).arg(c).arg(pixel.name())));
      }
    }
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), Lines(WorkedExampleRows, lines));
    // Without the mark a spreadsheet would read a vector such as 0010 as a number and drop its
    // leading zeros.
    QCOMPARE(HtmlRows(), Marked(Lines(WorkedExampleRows, lines), 0));  // the vectors kept as text
  }

  void copyResultsFromTheContextMenu() {
    SolveWorkedExample();
    TStringGrid* grid = Form2->StringGrid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, 1).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, grid->CellRect(3, 2).center());
    QGuiApplication::clipboard()->clear();
    // The results grid offers Copy alone, unlike the item table, which takes pasted rows as well.
    QCOMPARE(PickFromContextMenu(grid, "Копировать"), QStringList{"Копировать"});
    QCOMPARE(QGuiApplication::clipboard()->text(), Lines(WorkedExampleRows, {0, 1, 2}));
  }

  // The results window shown modally (5 to 12 items) copies the same way.
  void copyFromTheModalResultsWindow() {
    ChooseCount(5);
    Paste("3\t5\n2\t5\n4\t6\n");
    AddVolume("5");
    QString copied;
    // Has to be set up before the click on Solve: a modal window keeps that click from returning
    // until it is closed. The copied text is carried out in a variable and compared after the
    // window has gone.
    WhenModal(Form2, [&copied] {
      TStringGrid* grid = Form2->StringGrid1;
      Form2->activateWindow();
      grid->setFocus();
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, 1).center());
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, grid->CellRect(0, 2).center());
      QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
      copied = QGuiApplication::clipboard()->text();
      Form2->N6->trigger();  // Back ends the modal showing
    });
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(copied, "Вектор\tДлина\tПриоритет\tНомер\n11000\t0\t10\t1\n11001\t0\t10\t2\n");
  }

  // Rows of an earlier solve beyond the row count are not copied; 8192 rows are.
  void copyEveryRowOfThirteenItems() {
    ChooseCount(13);
    // Each item has length 1 and priority 1, and the volume 12 excludes only the selection of all
    // 13. That leaves 8192 - 1 = 8191 rows, which with the header make 8192 lines, and the split
    // adds an empty piece after the last line feed.
    Paste(QString("1\t1\n").repeated(13));
    AddVolume("12");
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QTRY_VERIFY(Form2->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    TStringGrid* grid = Form2->StringGrid1;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    QCOMPARE(lines.size(), 8192 + 1);  // every selection but the full one, the header, the end
    QCOMPARE(lines[0], "Вектор\tДлина\tПриоритет\tНомер");
    // Twelve items fill the volume, leaving 0 with priority 12; the last row takes nothing and
    // leaves all 12.
    QCOMPARE(lines[1], "0111111111111\t0\t12\t1");
    QCOMPARE(lines[8191], "0000000000000\t12\t0\t8191");
    QCOMPARE(lines[8192], "");
    // The shorter solve after it copies only its own rows.
    Form2->N6->trigger();
    ChooseCount(4);
    Paste("1\t1\n1\t1\n");
    AddVolume("1");
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QTRY_VERIFY(Form2->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // Of the two filled items at most one fits into volume 1, which gives three choices; the two
    // empty items multiply them by four, making 12 rows below the header.
    QCOMPARE(QGuiApplication::clipboard()->text().count(u'\n'), 1 + 12);
  }
};

// Supplies main(), which creates the application and runs the test slots. The .moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestClipboard)
#include "test_clipboard.moc"
