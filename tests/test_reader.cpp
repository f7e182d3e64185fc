// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The one reader of item tables (paste, drops, problem files, the command line), without
// widgets: what spreadsheets put on the clipboard and save, the item table's own copy, the
// encodings of files, the windows' rules for a problem, and the problem file the windows save.

#include "core/ProblemText.h"

#include <QTest>

using ProblemText::TFault;

namespace {

// The rows as "length/priority" joined by spaces, then "v=" the volume and "n=" the item count
// where the text has them; or the fault as "kind line:column row".
QString Read(const QString& text) {
  ProblemText::TTableText table;
  TFault fault;
  if (!ProblemText::ReadTable(text, table, fault))
    return QStringLiteral("fault %1 %2:%3 %4").arg(int(fault.Kind)).arg(fault.Line).arg(fault.Column).arg(fault.Row);
  QStringList parts;
  for (const ProblemText::TRow& row : table.Rows)
    parts << row.Length + u'/' + row.Priority;
  if (table.VolumeLine)
    parts << QStringLiteral("v=") + table.Volume;
  if (table.ItemCountLine)
    parts << QStringLiteral("n=%1").arg(table.ItemCount);
  return parts.join(u' ');
}

// What a message says of a text that is refused: the place and the fault's words; the rows read
// as Read gives them otherwise.
QString Message(const QString& text) {
  ProblemText::TTableText table;
  TFault fault;
  if (ProblemText::ReadTable(text, table, fault))
    return Read(text);
  return ProblemText::FaultPlace(fault) + QStringLiteral(": ") + ProblemText::FaultText(fault);
}

// The same of a problem file: empty when it is accepted.
QString ProblemMessage(const QByteArray& file) {
  ProblemText::TProblem problem;
  TFault fault;
  if (ProblemText::ReadProblem(file, problem, fault))
    return {};
  return ProblemText::FaultPlace(fault) + QStringLiteral(": ") + ProblemText::FaultText(fault);
}

// Line and row count from 1 and 0 stands for no such place; the row counts data rows only, without
// headers, comments or blank lines.
QString Fault(TFault::TKind kind, int line, int column, int row) {
  return QStringLiteral("fault %1 %2:%3 %4").arg(int(kind)).arg(line).arg(column).arg(row);
}

}  // namespace

class TestReader : public QObject {
  Q_OBJECT
private slots:
  void readTable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    QTest::newRow("spreadsheet cells: tabs, CR LF") << "3\t5\r\n2\t5\r\n" << "3/5 2/5";
    QTest::newRow("a header names the columns") << "Приоритет\tДлина\n5\t3\n" << "3/5";
    QTest::newRow("English names") << "length;priority\n3;5\n" << "3/5";
    QTest::newRow("the item table's own copy") << "Номер\tДлина\tПриоритет\n1\t3\t5\n2\t2\t5\nВсего\t5\t10\n" << "3/5 2/5";
    QTest::newRow("a header of other names: by position") << "Вес\tЦенность\n3\t5\n" << "3/5";
    QTest::newRow("digit groups with U+00A0 and U+202F") << "1\u00A0234\t2\u202F000\u202F000\n" << "1234/2000000";
    QTest::newRow("digit groups with spaces between semicolons") << "1 234;5\n" << "1234/5";
    QTest::newRow("zero fractions") << "12.0\t12,00\n" << "12/12";
    QTest::newRow("leading zeros kept") << "007\t0\n" << "007/0";
    QTest::newRow("CSV quotes, a trailing separator") << "\"3\";\"5\";\n\"1 234,0\";\"6\"\n" << "3/5 1234/6";
    QTest::newRow("a doubled quote inside quotes is data") << "\"3\"\"\";5\n" << Fault(TFault::NotDigits, 1, 1, 1);
    QTest::newRow("a separator inside quotes") << "\"1;2\";5\n" << Fault(TFault::NotDigits, 1, 1, 1);
    QTest::newRow("empty cells after the priority") << "3\t5\t\t\n" << "3/5";
    QTest::newRow("commas with spaces; runs of spaces") << "3 , 5\n  2   5  \n" << "3/5 2/5";
    QTest::newRow("comments, blank lines, old Mac line ends") << "  # x\r\r\t\r3 5\r#\r" << "3/5";
    QTest::newRow("the volume and the item count anywhere, any case")
        << "ОБЪЁМ 5\n3 5\nпредметов\t6\n2;5\n" << "3/5 2/5 v=5 n=6";
    QTest::newRow("invisible marks are dropped") << "\u200F3\t5\u200E\n1\u200B2\t\uFEFF4\n" << "3/5 12/4";
    QTest::newRow("invisible tags beyond the basic plane, alone and first")
        << QStringLiteral("12\U000E0020\t5\n\U000E00011\u200B3\t4\n") << "12/5 13/4";
    QTest::newRow("a first row of digit groups is data") << "1 234\t5\n" << "1234/5";
    QTest::newRow("a first row with a fraction is data") << "3.5\t2\n1\t1\n" << Fault(TFault::Fraction, 1, 1, 1);
    QTest::newRow("groups not of three") << "12 34;5\n" << Fault(TFault::NotDigits, 1, 1, 1);
    QTest::newRow("a sign") << "3\t-5\n" << Fault(TFault::NotDigits, 1, 2, 1);
    QTest::newRow("beyond 32 bits") << "1\t1\n2147483648\t1\n" << Fault(TFault::TooLarge, 2, 1, 2);
    QTest::newRow("leading zeros within 32 bits") << "0002147483647\t1\n" << "0002147483647/1";
    QTest::newRow("nine digits and ten, either side of a tab or a space")
        << "999999999\t0000000007\n0000000007 999999999\n" << "999999999/0000000007 0000000007/999999999";
    QTest::newRow("an empty priority cell") << "3;;\n" << Fault(TFault::Missing, 1, 2, 1);
    QTest::newRow("a third value") << "3\t5\t7\n" << Fault(TFault::Extra, 1, 0, 1);
    QTest::newRow("a header row later is data") << "3\t5\nДлина\tПриоритет\n" << Fault(TFault::NotDigits, 2, 1, 2);
    QTest::newRow("a copy of the results") << "Вектор\tДлина\tПриоритет\tНомер\n0101\t1\t7\t1\n" << Fault(TFault::ResultsCopy, 1, 0, 0);
    QTest::newRow("a header without the length") << "Номер\tПриоритет\tВес\n1\t2\t3\n" << Fault(TFault::HeaderColumn, 1, 1, 0);
    QTest::newRow("two volumes") << "volume 3\n1 1\nобъем 4\n" << Fault(TFault::VolumeTwice, 3, 0, 0);
    QTest::newRow("a volume of two numbers") << "volume 3 4\n" << Fault(TFault::VolumeNotNumber, 1, 0, 0);
    QTest::newRow("an item count beyond 13") << "предметов 14\n" << Fault(TFault::CountRange, 1, 0, 0);
    QTest::newRow("zero bytes") << QString::fromUtf16(u"3\0\t\0" "5", 5) << Fault(TFault::Encoding, 0, 0, 0);
    // Where a header places the columns.
    QTest::newRow("only «Номер» named, in the middle: the columns around it")
        << "Вес\tНомер\tЦенность\n3\t1\t5\n" << "3/5";
    QTest::newRow("a name repeated: the first places the column") << "Длина\tПриоритет\tДлина\n3\t5\t7\n" << "3/5";
    QTest::newRow("a header of words, then a line of words: a row, refused")
        << "карандаш\nластик\n3\t5\n" << Fault(TFault::NotDigits, 2, 1, 1);
  }
  void readTable() {
    QFETCH(QString, text);
    QFETCH(QString, read);
    QCOMPARE(Read(text), read);
  }

  // The slips a hand makes in a line typed with spaces, each read as meant or named in its message.
  void slips_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");  // the rows as Read gives them, or the message
    QTest::newRow("decimal commas between spaces") << "12,0 5\n7 3,00\n" << "12/5 7/3";
    QTest::newRow("a decimal fraction between spaces: the length's")
        << "3,5 5\n" << "строка 1, столбец «Длина»: «3,5» не является целым числом: у него есть дробная часть";
    QTest::newRow("a comma without spaces separates") << "3,5\n" << "3/5";
    QTest::newRow("a comma beside a space separates") << "3, 5\n2 ,4\n" << "3/5 2/4";
    QTest::newRow("a comma not between digits separates all") << "3,5 ,7\n" << "строка 1: лишнее значение «7» после столбца «Приоритет»";
    QTest::newRow("a volume after a colon or an equals sign")
        << "объем: 5\n1 1\nпредметов = 6\n" << "1/1 v=5 n=6";
    QTest::newRow("signs without spaces, English words") << "volume=5\nitems:6\n" << "v=5 n=6";
    QTest::newRow("a sign apart from the word") << "объем :5\n" << "v=5";
    QTest::newRow("a volume with a decimal comma of zeros") << "объем 5,0\n" << "v=5";
    QTest::newRow("a volume with a fraction")
        << "1 1\nобъем 5,5\n" << "строка 2: оптимизируемый объем «5,5» не является целым числом: у него есть дробная часть";
    QTest::newRow("a volume with a decimal point")
        << "объем: 2.5\n" << "строка 1: оптимизируемый объем «2.5» не является целым числом: у него есть дробная часть";
    QTest::newRow("a soft sign for the hard one") << "обьем 5\n" << "строка 1: непонятное слово «обьем»: возможно, имелось в виду «объем»";
    QTest::newRow("a letter left out, then a colon") << "3 5\nобем: 5\n" << "строка 2: непонятное слово «обем»: возможно, имелось в виду «объем»";
    QTest::newRow("the count's word a letter off") << "Предметв 6\n" << "строка 1: непонятное слово «Предметв»: возможно, имелось в виду «предметов»";
    QTest::newRow("an English word a letter off") << "volumes 5\n" << "строка 1: непонятное слово «volumes»: возможно, имелось в виду «volume»";
    QTest::newRow("a letter added to items") << "itemss\t6\n" << "строка 1: непонятное слово «itemss»: возможно, имелось в виду «items»";
    QTest::newRow("two letters off is a value") << "обьемм 5\n" << "строка 1, столбец «Длина»: «обьемм» не является целым числом без знака";
    QTest::newRow("a label column the rows skip is no slip")
        << "Название\tДлина\tПриоритет\nitem\t3\t5\n" << "3/5";
  }
  void slips() {
    QFETCH(QString, text);
    QFETCH(QString, read);
    QCOMPARE(Message(text), read);
    // A file's ASCII lines are read from its bytes: a refusal in the same words.
    if (!read.contains(u'/') && !read.startsWith(QStringLiteral("v=")))
      QCOMPARE(ProblemMessage(text.toUtf8()), read);
  }

  // The reader stops at the first row it cannot use, names it, and reads nothing after it.
  void firstUnusableRow_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    const QByteArray rows = QByteArray("1 1\n").repeated(20);
    QTest::newRow("no count: the fourteenth row, a second volume after it unread")
        << "volume 3\n" + rows + "volume 4\n" << "строка 15: Предметов должно быть от 4 до 13, а в файле их больше 13";
    QTest::newRow("the row after the count, a later fault unread")
        << "предметов 4\n" + rows + "x 1\nобъем 1\nобъем 2\n" << "строка 6: строк с предметами больше, чем предметов (4)";
    QTest::newRow("a row after the count that is not one") << QByteArray("предметов 4\n1 1\n1 1\n1 1\n1 1\nx y\n")
                                                            << "строка 6: строк с предметами больше, чем предметов (4)";
    QTest::newRow("the count after the rows") << rows.left(24) + "предметов 5\nобъем x\n"
                                              << "строка 6: строк с предметами больше, чем предметов (5)";
  }
  void firstUnusableRow() {
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QCOMPARE(ProblemMessage(file), message);
  }

  // A value in a message is cut, however long it is, so that a message box fits the screen.
  void longValuesAreCut() {
    const QString value = QString(1000000, u'7') + u'x';
    ProblemText::TTableText table;
    TFault fault;
    QVERIFY(!ProblemText::ReadTable(value + QStringLiteral("\t1\n"), table, fault));
    QCOMPARE(fault.Kind, TFault::NotDigits);
    const QString text = ProblemText::FaultText(fault);
    QVERIFY2(text.size() < 100, qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("7777…»")));
    QVERIFY(fault.Value.size() < 100);  // not a copy of the million digits
  }

  void decodeText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    using E = ProblemText::TEncoding;
    QTest::newRow("UTF-8") << QByteArray("объем 5") << "объем 5" << int(E::Utf8);
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF" "3 5") << "3 5" << int(E::Utf8);
    QTest::newRow("Windows-1251") << QByteArray("\xEE\xE1\xFA\xE5\xEC 5") << "объем 5" << int(E::Windows1251);
    QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFE" "3\0 \0\x3E\x04", 8) << "3 о" << int(E::Utf16);
    QTest::newRow("UTF-16BE") << QByteArray("\xFE\xFF\0" "3\0 \x04\x3E", 8) << "3 о" << int(E::Utf16);
    QTest::newRow("UTF-32LE") << QByteArray("\xFF\xFE\0\0" "3\0\0\0", 8) << "3" << int(E::Utf32);
  }
  void decodeText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, encoding);
    ProblemText::TEncoding e;
    QCOMPARE(ProblemText::DecodeText(bytes, e), text);
    QCOMPARE(int(e), encoding);
  }

  // The windows' rules for a problem, and what solving it also needs.
  void problemRules_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("kind");  // None: accepted
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("solvable");
    const QByteArray four("1 1\n2 2\n3 3\n4 4\n");
    QTest::newRow("four items and a volume") << four + "объем 5\n" << int(TFault::None) << 0 << true;
    QTest::newRow("no volume: opens, cannot be solved") << four << int(TFault::None) << 0 << false;
    QTest::newRow("a table not yet full") << QByteArray("предметов 7\n1 1\n2 2\nобъем 2\n") << int(TFault::None) << 0 << false;
    QTest::newRow("an empty table of six") << QByteArray("предметов 6\n") << int(TFault::None) << 0 << false;
    QTest::newRow("priorities all 0") << QByteArray("1 0\n2 0\n3 0\n4 0\nvolume 3\n") << int(TFault::None) << 0 << false;
    QTest::newRow("three items") << QByteArray("1 1\n2 2\n3 3\n") << int(TFault::CountRange) << 0 << false;
    QTest::newRow("fourteen items") << QByteArray("1 1\n").repeated(14) << int(TFault::CountRange) << 14 << false;
    QTest::newRow("more rows than the count") << "предметов 4\n" + four + "5 5\n" << int(TFault::TooManyRows) << 6 << false;
    QTest::newRow("nothing at all") << QByteArray("# x\n") << int(TFault::Nothing) << 0 << false;
    QTest::newRow("volume 0") << four + "volume 00\n" << int(TFault::VolumeZero) << 5 << false;
    QTest::newRow("volume equal to the total") << four + "volume 10\n" << int(TFault::VolumeTooLarge) << 5 << false;
    QTest::newRow("a length total beyond 32 bits") << QByteArray("1 1\n2147483647 1\n1 1\n1 1\n") << int(TFault::TotalOverflow) << 2 << false;
  }
  void problemRules() {
    QFETCH(QByteArray, file);
    QFETCH(int, kind);
    QFETCH(int, line);
    QFETCH(bool, solvable);
    ProblemText::TProblem problem;
    TFault fault;
    QCOMPARE(ProblemText::ReadProblem(file, problem, fault), kind == int(TFault::None));
    QCOMPARE(int(fault.Kind), kind);
    QCOMPARE(fault.Line, line);
    if (kind == int(TFault::None))
      QCOMPARE(ProblemText::CheckSolvable(problem, fault), solvable);
  }

  // The file the windows save: its exact bytes, and read back as it was, full or not.
  void problemFile() {
    ProblemText::TProblem p;
    p.ItemCount = 4;
    p.Lengths = QStringList{"3", "4", "2", "1"};
    p.Priorities = QStringList{"5", "6", "3", "2"};
    p.Volume = "5";
    const QByteArray bytes = ProblemText::ProblemFile(p, "3.3.4");
    QCOMPARE(bytes, QStringLiteral("# Selvarin 3.3.4: задача о рюкзаке\r\nпредметов 4\r\n3\t5\r\n4\t6\r\n2\t3\r\n1\t2\r\n"
                                   "объем 5\r\n").toUtf8());
    for (const ProblemText::TProblem& saved : {p, [&] {
           ProblemText::TProblem q;
           q.ItemCount = 9;
           q.Lengths = QStringList{"007"};
           q.Priorities = QStringList{"0"};
           return q;
         }()}) {
      ProblemText::TProblem again;
      TFault fault;
      QVERIFY(ProblemText::ReadProblem(ProblemText::ProblemFile(saved, "3.3.4"), again, fault));
      QCOMPARE(again.ItemCount, saved.ItemCount);
      QCOMPARE(again.Lengths, saved.Lengths);
      QCOMPARE(again.Priorities, saved.Priorities);
      QCOMPARE(again.Volume, saved.Volume);
    }
  }

  // The leading comment lines of a file, but the program's own first line, are kept and written
  // back where they were; comments further on are not.
  void comments() {
    const QByteArray file = QStringLiteral("# Selvarin 1.0: задача о рюкзаке\r\n# первая\n  # вторая\r\n\u200E#\n"
                                           "предметов 4\n# не в начале\n3 5\n").toUtf8();
    ProblemText::TProblem p;
    TFault fault;
    QVERIFY(ProblemText::ReadProblem(file, p, fault));
    const QStringList comments{"# первая", "  # вторая", "\u200E#"};
    QCOMPARE(p.Comments, comments);
    const QByteArray saved = ProblemText::ProblemFile(p, "3.3.4");
    QCOMPARE(saved, QStringLiteral("# Selvarin 3.3.4: задача о рюкзаке\r\n# первая\r\n  # вторая\r\n\u200E#\r\n"
                                   "предметов 4\r\n3\t5\r\n").toUtf8());
    ProblemText::TProblem again;
    QVERIFY(ProblemText::ReadProblem(saved, again, fault));
    QCOMPARE(again.Comments, comments);
    // A first line of the user's own is one of the comments, and so is the program's line after it.
    QVERIFY(ProblemText::ReadProblem("# мои задачи\n" + file, p, fault));
    QCOMPARE(p.Comments, QStringList({"# мои задачи", "# Selvarin 1.0: задача о рюкзаке"}) + comments);
  }

  // A paste fills free rows only, names the table row its fault lies in, and hands on a volume.
  void planPaste() {
    const QStringList zeros(6, "0");
    ProblemText::TPastePlan plan = ProblemText::PlanPaste("Длина\tПриоритет\n3\t5\n2\tx\n", zeros, zeros, 3, 4);
    QCOMPARE(plan.Fault.Kind, TFault::NotDigits);
    QCOMPARE(plan.Fault.Row, 4);  // the text's second row fills table row 4
    QCOMPARE(plan.Fault.Line, 3);
    // The first row past the free rows is named, and nothing after it is read: not the fault
    // further on, nor how many rows there are.
    plan = ProblemText::PlanPaste("1 1\n2 2\n3 3\n4 4\n5 5\nx 6\n", zeros.mid(0, 4), zeros.mid(0, 4), 1, 4);
    QCOMPARE(plan.Fault.Kind, TFault::TooManyRows);
    QCOMPARE(plan.Fault.Row, 0);
    QCOMPARE(plan.Fault.Line, 5);
    QCOMPARE(plan.Count, 5);
    const QString rows = "Длина\tПриоритет\n" + QString("1 1\n").repeated(1000) + "объем 1\nобъем 2\n";
    plan = ProblemText::PlanPaste(rows, zeros, zeros, 5, 2);
    QCOMPARE(plan.Fault.Kind, TFault::TooManyRows);
    QCOMPARE(plan.Fault.Line, 4);
    QCOMPARE(plan.Fault.Value, "2");
    QCOMPARE(plan.Count, 3);
    plan = ProblemText::PlanPaste("3 5\nобъем 2\n", zeros, zeros, 1, 6);
    QCOMPARE(plan.Fault.Kind, TFault::None);
    QCOMPARE(int(plan.Rows.size()), 1);
    QCOMPARE(plan.Volume, "2");
    plan = ProblemText::PlanPaste("2147483647\t1\n", QStringList{"1", "0", "0", "0"}, zeros.mid(0, 4), 2, 3);
    QCOMPARE(plan.Fault.Kind, TFault::TotalOverflow);
    QCOMPARE(plan.Fault.Row, 2);
    QCOMPARE(plan.Fault.Column, 1);
  }
};

// No application object is created, so nothing tested here may depend on one or on an event loop.
QTEST_APPLESS_MAIN(TestReader)
#include "test_reader.moc"
