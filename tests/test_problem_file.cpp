// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Problem files in the windows: opened by «Открыть задачу…», at start-up (selvarin FILE) and by
// a drop on any window, for several item counts, solving to the same results as the same
// problem typed in; saved by «Сохранить задачу…» and opened again as they were left; a bad
// file changing nothing; text dropped on the item table or pasted as a whole problem file.

#include "GuiTest.h"
#include "core/ProblemText.h"
#include "platform/widgets/Shell.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

// With its drive on Windows (the build's Linux path under Wine), which the file dialog needs.
QString Example(const QString& name) {
  return QFileInfo(QStringLiteral(SELVARIN_SOURCE_DIR "/examples/") + name).absoluteFilePath();
}

ProblemText::TProblem ProblemIn(const QString& path) {
  ProblemText::TProblem p;
  ProblemText::TFault f;
  if (!ProblemText::ReadProblem(ReadFile(path), p, f))
    qWarning("%s: %s", qPrintable(path), qPrintable(ProblemText::FaultText(f)));
  return p;
}

// What the entry window shows of its table, its volume and its buttons.
QStringList EntryState() {
  QStringList s{QString::number(ItemCount), QString::number(NextRow), Form1->Label8->text(),
                QString::number(Form1->Button2->isEnabled()), QString::number(Form1->Button5->isEnabled()),
                QString::number(Form1->Button6->isEnabled()), QString::number(Form1->isVisible())};
  for (int r = 0; r < Form1->StringGrid1->RowCount(); ++r)
    s << Row(Form1->StringGrid1, r, 3).join(u'|');
  return s;
}

}  // namespace

class TestProblemFile : public GuiTest {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> dir;
  QString file(const QString& name) const { return dir->filePath(name); }

  // Solves what the entry window holds, saves the results into the file and goes back.
  QByteArray SolveAndSave(const QString& path) {
    const int n = ItemCount;
    const auto save = [&] {
      user->expect(Answer::saveAs(path));
      QTest::mouseClick(Form2->Button1, Qt::LeftButton);
      Form2->N6->trigger();
    };
    if (n >= 5 && n <= 12)
      WhenModal(Form2, save);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    if (n == 4 || n == 13)
      save();
    [&] { QTRY_VERIFY(QFileInfo::exists(path)); }();
    return ReadFile(path);
  }

  // The same problem typed in from the chooser, solved and saved.
  QByteArray TypedIn(const ProblemText::TProblem& p, const QString& path) {
    ChooseCount(p.ItemCount);
    for (qsizetype i = 0; i < p.Lengths.size(); ++i)
      AddItem(p.Lengths[i], p.Priorities[i]);
    AddVolume(p.Volume);
    return SolveAndSave(path);
  }

  // The entry window holds the problem as the file has it.
  void CheckOpened(const ProblemText::TProblem& p) {
    QCOMPARE(ItemCount, p.ItemCount);
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form4->isVisible());
    QVERIFY(!Form2->isVisible());
    QVERIFY(Form4->RadioButton(p.ItemCount)->isChecked());
    QCOMPARE(Form1->StringGrid1->RowCount(), p.ItemCount + 2);
    for (int r = 1; r <= p.ItemCount; ++r) {
      const bool filled = r <= p.Lengths.size();
      QCOMPARE(Form1->StringGrid1->Cell(1, r), filled ? p.Lengths[r - 1] : "0");
      QCOMPARE(Form1->StringGrid1->Cell(2, r), filled ? p.Priorities[r - 1] : "0");
    }
    qint64 length = 0, priority = 0;
    for (qsizetype i = 0; i < p.Lengths.size(); ++i) {
      length += p.Lengths[i].toLongLong();
      priority += p.Priorities[i].toLongLong();
    }
    QCOMPARE(Form1->StringGrid1->Cell(1, p.ItemCount + 1), QString::number(length));
    QCOMPARE(Form1->StringGrid1->Cell(2, p.ItemCount + 1), QString::number(priority));
    const bool full = p.Lengths.size() == p.ItemCount;
    QCOMPARE(Form1->Button2->isEnabled(), !full);
    QCOMPARE(NextRow, full ? p.ItemCount : int(p.Lengths.size()) + 1);
    QCOMPARE(Form1->Label8->text(), p.Volume.isEmpty() ? QString() : "Объем - " + p.Volume);
    QCOMPARE(Form1->Button5->isEnabled(), !p.Volume.isEmpty());
  }

private slots:
  void init() {
    GuiTest::init();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
  }
  void cleanup() {
    GuiTest::cleanup();
    dir.reset();
  }

  void openByMenu_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("from");  // the item count the entry window had before
    QTest::newRow("the help's example, 4 items") << Example("primer-iz-spravki.selvarin") << 9;
    QTest::newRow("greedy choice fails, 5 items") << Example("zhadnyj-vybor.selvarin") << 4;
    QTest::newRow("8- and 9-digit values, 6 items") << Example("bolshie-chisla.selvarin") << 13;
    QTest::newRow("13 items") << Example("13-predmetov.selvarin") << 4;
  }
  void openByMenu() {
    QFETCH(QString, path);
    QFETCH(int, from);
    const ProblemText::TProblem p = ProblemIn(path);
    ChooseCount(from);
    AddItem("1", "1");
    user->expect(Answer::openFile(path));
    QVERIFY(Form1->N10->isEnabled());
    Form1->N10->trigger();
    CheckOpened(p);
    QVERIFY(user->boxes.empty());
    const QByteArray opened = SolveAndSave(file("opened.txt"));
    QCOMPARE(opened, TypedIn(p, file("typed.txt")));
    // Back shows the chooser with the file's count chosen.
    QVERIFY(Form4->isVisible());
    QVERIFY(Form4->RadioButton(p.ItemCount)->isChecked());
  }

  // The entry window opened for a problem takes the keyboard at once, as after Next: a value typed
  // and Enter move on to the next field, which then holds only what is typed there.
  void openedWindowTakesTheKeyboard() {
    ChooseCount(4);
    user->expect(Answer::openFile(Example("zhadnyj-vybor.selvarin")));
    Form1->N10->trigger();
    QCOMPARE(QApplication::activeWindow(), Form1);
    QTest::mouseClick(Form1->Edit1, Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), "7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "3");
    QCOMPARE(Form1->Edit1->text(), "7");
    QCOMPARE(Form1->Edit2->text(), "3");
  }

  // «Открыть задачу…» opened again starts in the folder of the file opened last and offers its
  // name, as the system's dialog does; Back from the solve shows the chooser with the file's
  // count chosen and focused, so that the arrow keys choose from there.
  void openAgainStartsWhereTheLastWas() {
    const QString folder = file(QStringLiteral("Папка с задачами"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Жадный выбор.selvarin");
    QVERIFY(QFile::copy(Example("13-predmetov.selvarin"), path));
    ChooseCount(4);
    user->expect(Answer::openFile(path));
    Form1->N10->trigger();
    user->expect(Answer::cancelOpen());
    Form1->N10->trigger();
    QCOMPARE(user->offeredFolders, (QStringList{Platform::ExamplesFolder(), QFileInfo(folder).absoluteFilePath()}));
    QCOMPARE(user->offeredFiles.last(), QStringLiteral("Жадный выбор.selvarin"));
    Form1->N6->trigger();  // Back
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    QCOMPARE(QApplication::focusWidget(), Form4->RadioButton(13));
  }

  // selvarin FILE: every window made, the entry window shown as Next shows it.
  void openAtStart() {
    Form4->Hide();
    QVERIFY(OpenProblemAtStart(Example("zhadnyj-vybor.selvarin")));
    CheckOpened(ProblemIn(Example("zhadnyj-vybor.selvarin")));
  }

  // A file dropped on any window opens it; from the results window as its Back would go first.
  void openByDrop_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("the chooser") << "Form4";
    QTest::newRow("the entry window") << "Form1";
    QTest::newRow("the item table") << "StringGrid1";
    QTest::newRow("the results window") << "Form2";
  }
  void openByDrop() {
    QFETCH(QString, target);
    const QString path = Example("bolshie-chisla.selvarin");
    QWidget* widget = Form4;
    if (target != "Form4") {
      EnterProblem(4);
      widget = target == "Form1" ? static_cast<QWidget*>(Form1) : Form1->StringGrid1;
    }
    if (target == "Form2") {
      QTest::mouseClick(Form1->Button5, Qt::LeftButton);
      QVERIFY(Form2->isVisible());
      widget = Form2;
    }
    std::unique_ptr<QMimeData> data(FileDrop(path));
    QVERIFY(Drop(widget, data.get()));
    QTRY_COMPARE(ItemCount, 6);
    CheckOpened(ProblemIn(path));
    QCOMPARE(Form1->ProgressBar1->Position(), 0);
  }

  // Cells dragged from a spreadsheet onto the item table are pasted; text elsewhere is refused.
  void textDropPastes() {
    ChooseCount(5);
    AddItem("9", "9");
    auto* data = new QMimeData;
    data->setText("Длина\tПриоритет\n3\t5\n2\t5\n");
    std::unique_ptr<QMimeData> owned(data);
    QVERIFY(!Drop(Form1, data));
    QVERIFY(Drop(Form1->StringGrid1, data));
    QTRY_COMPARE(NextRow, 4);
    QCOMPARE(Row(Form1->StringGrid1, 2, 3), (QStringList{"2", "3", "5"}));
    QCOMPARE(Row(Form1->StringGrid1, 3, 3), (QStringList{"3", "2", "5"}));
    QCOMPARE(Form1->StringGrid1->Cell(1, 6), "14");
  }

  // Saved and opened again: the rows typed so far, the count, the volume while it holds.
  void saveAndOpen_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("items");  // length, priority, ...
    QTest::addColumn<QString>("volume");     // typed and added; empty: none
    QTest::addColumn<bool>("deleteLast");    // Delete pressed after the volume
    QTest::addColumn<QString>("savedVolume");
    QTest::newRow("a table not yet full") << 7 << QStringList{"3", "5", "007", "2"} << "" << false << "";
    QTest::newRow("a full table and its volume") << 4 << QStringList{"3", "5", "2", "5", "4", "6", "0", "0"} << "5"
                                                 << false << "5";
    QTest::newRow("a volume no longer below the total") << 5 << QStringList{"3", "5", "4", "1"} << "6" << true << "";
    QTest::newRow("an empty table") << 10 << QStringList{} << "" << false << "";
  }
  void saveAndOpen() {
    QFETCH(int, n);
    QFETCH(QStringList, items);
    QFETCH(QString, volume);
    QFETCH(bool, deleteLast);
    QFETCH(QString, savedVolume);
    ChooseCount(n);
    for (int i = 0; i + 1 < items.size(); i += 2)
      AddItem(items[i], items[i + 1]);
    if (!volume.isEmpty())
      AddVolume(volume);
    if (deleteLast)
      QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    const QStringList before = EntryState();
    user->expect(Answer::saveAs(file("z")));
    Form1->N11->trigger();
    const QByteArray saved = ReadFile(file("z.selvarin"));  // the type's extension added
    QVERIFY2(saved.startsWith("# Selvarin " SELVARIN_VERSION ": "), saved.constData());
    QVERIFY(saved.contains(QStringLiteral("\r\nпредметов %1\r\n").arg(n).toUtf8()));
    QCOMPARE(saved.contains("объем"), !savedVolume.isEmpty());
    QCOMPARE(EntryState(), before);  // saving changes nothing
    Form1->N4->trigger();  // New empties the table
    user->expect(Answer::openFile(file("z.selvarin")));
    Form1->N10->trigger();
    ProblemText::TProblem p;
    p.ItemCount = n;
    const int kept = deleteLast ? int(items.size()) / 2 - 1 : int(items.size()) / 2;
    for (int i = 0; i < kept; ++i) {
      p.Lengths << items[2 * i];
      p.Priorities << items[2 * i + 1];
    }
    p.Volume = savedVolume;
    CheckOpened(p);
    QVERIFY(user->boxes.empty());
  }

  // An example opened and saved again is the same file but for the version in its first line:
  // its comments are kept. A problem opened later brings its own comments, or none.
  void commentsKept_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("two lines of comments") << "13-predmetov.selvarin";
    QTest::newRow("one line") << "primer-iz-spravki.selvarin";
  }
  void commentsKept() {
    QFETCH(QString, name);
    const QByteArray example = ReadFile(Example(name));
    ChooseCount(4);
    user->expect(Answer::openFile(Example(name)));
    Form1->N10->trigger();
    user->expect(Answer::saveAs(file("again.selvarin")));
    Form1->N11->trigger();
    const QByteArray saved = ReadFile(file("again.selvarin"));
    const QByteArray programLine = "# Selvarin " SELVARIN_VERSION ": " + QStringLiteral("задача о рюкзаке\r\n").toUtf8();
    QVERIFY(example.indexOf("\r\n# ") > 0);
    QCOMPARE(saved, programLine + example.mid(example.indexOf("\r\n") + 2));
    // Then a file without comments: saved without the example's.
    WriteFile(file("plain.selvarin"), "1 1\n2 2\n3 3\n4 4\n");
    user->expect(Answer::openFile(file("plain.selvarin")));
    Form1->N10->trigger();
    user->expect(Answer::saveAs(file("plain-again.selvarin")));
    Form1->N11->trigger();
    QCOMPARE(ReadFile(file("plain-again.selvarin")), programLine + "предметов 4\r\n1\t1\r\n2\t2\r\n3\t3\r\n4\t4\r\n");
  }

  // A file that cannot be opened changes nothing, and its message names the place.
  void badFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");  // empty: no such file
    QTest::addColumn<QString>("message");
    const QString no = "Задача не открыта: bad.selvarin";
    QTest::newRow("letters") << QByteArray("3 5\n2 x\n1 1\n1 1\n")
                             << no + ", строка 2, столбец «Приоритет»: «x» не является целым числом без знака";
    QTest::newRow("three items") << QByteArray("3 5\n2 5\n1 1\n") << no + ": Предметов должно быть от 4 до 13, а в файле их 3";
    QTest::newRow("a volume above the total") << QByteArray("1 1\n1 1\n1 1\n1 1\nобъем 4\n")
                                               << no + ", строка 5: Нет смысла в решении этой задачи, т.к. оптимизируемый объем не менее суммы";
    QTest::newRow("a results copy") << QByteArray("Вектор\tДлина\tПриоритет\tНомер\n")
                                    << no + ", строка 1: это копия таблицы результатов (её первый столбец «Вектор»), а не таблица предметов";
  }
  void badFileChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    WriteFile(file("bad.selvarin"), bytes);
    ChooseCount(6);
    AddItem("3", "5");
    AddVolume("2");
    const QStringList before = EntryState();
    user->expect(Answer::openFile(file("bad.selvarin")));
    user->expect(Answer::press(message, QMessageBox::Ok));
    Form1->N10->trigger();
    QCOMPARE(user->texts(), QStringList{message});
    QCOMPARE(EntryState(), before);
    // At start-up the message, then the chooser as without a file.
    Form1->Hide();
    user->expect(Answer::press(message, QMessageBox::Ok));
    QVERIFY(!OpenProblemAtStart(file("bad.selvarin")));
    QVERIFY(!Form1->isVisible());
  }

  // What LibreOffice Calc put on the clipboard for cells of each kind (recorded by
  // tests/calc/check-fixtures.sh), pasted and dropped: its text and its HTML together, as a
  // spreadsheet hands them over; rows as the cells show them, or a refusal that says why.
  void calcPayloads_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QStringList>("rows");  // "length/priority"; empty: refused with message
    QTest::addColumn<QString>("message");
    const QString no = "Ничего не вставлено: ";
    for (const bool drop : {false, true}) {
      const char* how = drop ? "dropped" : "pasted";
      QTest::addRow("%s: plain numbers", how) << "numbers" << drop << QStringList{"3/5", "2/5", "4/6"} << "";
      QTest::addRow("%s: a header", how) << "header" << drop << QStringList{"3/5", "2/5"} << "";
      QTest::addRow("%s: Russian digit groups", how) << "grouped-ru" << drop << QStringList{"1234/5", "12/1234567"} << "";
      QTest::addRow("%s: «Номер» first", how) << "number-first" << drop << QStringList{"3/5", "2/5"} << "";
      QTest::addRow("%s: one decimal, a point", how)
          << "decimal-en" << drop << QStringList{}
          << no + "строка 3 таблицы (строка 2 вставленного текста), столбец «Длина»: «3.5» не является целым числом: у него есть дробная часть";
      QTest::addRow("%s: one decimal, a comma", how)
          << "decimal-ru" << drop << QStringList{}
          << no + "строка 3 таблицы (строка 2 вставленного текста), столбец «Длина»: «3,5» не является целым числом: у него есть дробная часть";
      QTest::addRow("%s: a third column, empty in one row", how)
          << "empty-third" << drop << QStringList{}
          << no + "строка 2 таблицы (строка 1 вставленного текста): лишнее значение «1» после столбца «Приоритет»";
    }
  }
  void calcPayloads() {
    QFETCH(QString, kind);
    QFETCH(bool, drop);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);
    const QString fixtures = QStringLiteral(SELVARIN_SOURCE_DIR "/tests/fixtures/calc/");
    auto* data = new QMimeData;
    data->setData("text/plain;charset=utf-8", ReadFile(fixtures + kind + ".text-plain.txt"));
    data->setData("text/plain", ReadFile(fixtures + kind + ".text-plain.txt"));
    data->setHtml(QString::fromUtf8(ReadFile(fixtures + kind + ".html.html")));
    QVERIFY(!data->text().isEmpty());
    ChooseCount(6);
    AddItem("9", "9");  // the text fills the table from row 2
    const QStringList before = EntryState();
    if (drop) {
      std::unique_ptr<QMimeData> owned(data);
      QVERIFY(Drop(Form1->StringGrid1, data));
    } else {
      QGuiApplication::clipboard()->setMimeData(data);
      Form1->N9->trigger();
    }
    if (rows.isEmpty()) {
      QTRY_COMPARE(user->texts(), QStringList{message});
      QCOMPARE(EntryState(), before);
      return;
    }
    QTRY_COMPARE(NextRow, 2 + int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
      QCOMPARE(Form1->StringGrid1->Cell(1, r + 2) + u'/' + Form1->StringGrid1->Cell(2, r + 2), rows[r]);
    QVERIFY(user->boxes.empty());
  }

  // A whole problem file pasted into the table: its rows, then its volume as «Добавить объем».
  void pasteAProblemFile() {
    ChooseCount(4);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(ReadFile(Example("primer-iz-spravki.selvarin"))));
    Form1->N9->trigger();
    CheckOpened(ProblemIn(Example("primer-iz-spravki.selvarin")));
    QVERIFY(user->boxes.empty());
  }
};

QTEST_MAIN(TestProblemFile)
#include "test_problem_file.moc"
