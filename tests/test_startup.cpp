// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The program's own start-up: the chooser first, the windows that start hidden right after its
// first frame, and Next working whenever it comes; with a file, the entry window first.

#include "Fixture.h"
#include "output/ChartPainter.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

class TestStartup : public QObject {
  Q_OBJECT

  static int EntryWindows() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      count += qobject_cast<TForm1*>(w) != nullptr;
    return count;
  }

private slots:
  void init() {
    Platform::ResetTerminated();
    ItemCount = VectorCount = NextRow = Volume = RestLength = VectorPriority = 0;
  }
  void cleanup() { DestroyWindows(); }

  void hiddenWindowsFollowTheFirstFrame() {
    StartUp(true);
    QVERIFY(Form4);
    QVERIFY(!Form1 && !Form2 && !AboutBox);
    Form4->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form4));
    QTRY_VERIFY(Form1 && Form2 && AboutBox);
    QVERIFY(!Form1->isVisible() && !Form2->isVisible() && !AboutBox->isVisible());
    QCOMPARE(Form2->StringGrid1->Cell(0, 0), "Вектор");  // their creation handlers ran
    QCOMPARE(EntryWindows(), 1);
  }

  void nextBeforeTheHiddenWindowsExist() {
    StartUp(true);
    Form4->Show();
    QVERIFY(!Form1);
    QTest::mouseClick(Form4->RadioButton(6), Qt::LeftButton);
    QTest::mouseClick(Form4->Button1, Qt::LeftButton);
    QVERIFY(Form1 && Form1->isVisible());
    QVERIFY(!Form4->isVisible());
    QCOMPARE(ItemCount, 6);
    QCOMPARE(Form1->StringGrid1->Cell(0, 7), "Всего");
    QTest::qWait(50);  // the deferred creation comes and finds the windows made
    QCOMPARE(EntryWindows(), 1);
    QVERIFY(Form1->isVisible());
  }

  // selvarin FILE: the entry window shows the problem before the results and About windows
  // exist; they follow its first frame, and the chooser stays hidden.
  void openAtStartBeforeTheOtherWindows() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("zadacha.selvarin"));
    WriteFile(path, "предметов 5\nобъем 7\n3\t4\n5\t6\n");
    StartUp(true);
    QVERIFY(OpenProblemAtStart(path));
    QVERIFY(Form1->isVisible() && !Form4->isVisible());
    QVERIFY(!Form2 && !AboutBox);
    QCOMPARE(ItemCount, 5);
    QCOMPARE(Form1->StringGrid1->Cell(1, 2), "5");
    // Put on the screen before its controls were made, it has its form's width and the height
    // for five items, and its controls are shown and laid out before its first frame.
    QMainWindow designed;
    Ui::TForm1 form;
    form.setupUi(&designed);
    QCOMPARE(Form1->size(), QSize(designed.width(), 340 - 25));
    QVERIFY(Form1->StringGrid1->isVisible() && Form1->Edit1->isVisible() && Form1->StatusBar1->isVisible());
    QCOMPARE(Form1->StringGrid1->height(), 178);
    QCOMPARE(Form1->centralWidget()->y(), Form1->menuBar()->geometry().bottom() + 1);
    QCOMPARE(Form1->StatusBar1->geometry().bottom(), Form1->height() - 1);
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QTRY_VERIFY(Form2 && AboutBox);
    QVERIFY(!Form2->isVisible() && !AboutBox->isVisible());
    QCOMPARE(Form2->StringGrid1->Cell(0, 0), "Вектор");
    QCOMPARE(EntryWindows(), 1);
  }

  // The application's font names the first installed of its faces alone once the first window
  // is on the screen, and every control then made or already there takes it at its own size.
  void firstWindowNamesTheInstalledFace_data() {
    QTest::addColumn<bool>("withFile");
    QTest::newRow("chooser") << false;
    QTest::newRow("selvarin FILE") << true;
  }
  void firstWindowNamesTheInstalledFace() {
    QFETCH(bool, withFile);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("zadacha.selvarin"));
    WriteFile(path, "предметов 4\nобъем 7\n3\t4\n5\t6\n");
    StartUp(true);
    const QStringList faces = InterfaceFont().families();
    QCOMPARE(QApplication::font().families(), faces);  // as set, until a window is shown
    QString face;
    for (const QString& f : faces)
      if (face.isEmpty() && QFontDatabase::hasFamily(f))
        face = f;
    QVERIFY(!face.isEmpty());
    if (withFile)
      QVERIFY(OpenProblemAtStart(path));
    else
      Form4->Show();
    QWidget* const shown = withFile ? static_cast<QWidget*>(Form1) : Form4;
    QCOMPARE(QApplication::font().families(), QStringList{face});
    QCOMPARE(QApplication::font().pointSize(), 8);
    for (QWidget* w : shown->findChildren<QWidget*>())
      QCOMPARE(w->font().families(), QStringList{face});
    // The chooser's heading and text, drawn in that face at their described sizes.
    const QLabel* const heading = Form4->findChild<QLabel*>(QStringLiteral("Label2"));
    const QLabel* const text = Form4->findChild<QLabel*>(QStringLiteral("Label3"));
    QVERIFY(heading && text);
    QCOMPARE(heading->font().families(), QStringList{face});
    QCOMPARE(QFontInfo(heading->font()).family(), face);
    QCOMPARE(heading->font().pointSize(), 10);
    QVERIFY(heading->font().bold());
    QCOMPARE(text->font().pointSize(), 8);
    QVERIFY(!text->font().bold());
  }

  // The tests' and the benchmark's start-up makes every window at once.
  void allAtOnce() {
    StartUp();
    QVERIFY(Form4 && Form1 && Form2 && AboutBox);
  }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
