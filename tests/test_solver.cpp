// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The entry window's solving: its item table read by the solver core, the shared values that
// the evaluation leaves, and the results window's file of a run. The computation itself is
// tested without windows in test_solver_core.cpp.

#include "GuiTest.h"
#include "Reference.h"
#include "Table.h"
#include "platform/widgets/StdCtrls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <algorithm>
#include <map>

#if defined(__SANITIZE_ADDRESS__)
#define SELVARIN_ASAN
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SELVARIN_ASAN
#endif
#endif
#if defined(SELVARIN_ASAN)
// The sanitizer's own count of the bytes handed out (its allocator replaces malloc's), declared
// as its runtime exports it: GCC installs no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif


using namespace Platform;

namespace {

// The bytes of the heap that the program holds now (handed out and not freed, whatever the
// system's pages around them), so that the same work counts the same.
qint64 HeapInUse() {
#if defined(SELVARIN_ASAN)
  return qint64(__sanitizer_get_current_allocated_bytes());
#elif defined(Q_OS_WIN)
  _HEAPINFO entry{};
  qint64 used = 0;
  while (_heapwalk(&entry) == _HEAPOK)
    used += entry._useflag == _USEDENTRY ? qint64(entry._size) : 0;
  return used;
#else
  const struct mallinfo2 heap = mallinfo2();
  return qint64(heap.uordblks + heap.hblkhd);
#endif
}

// How far the stack reaches below the frame of `top` (it grows down on every platform built
// for): a solve inside a solve adds all of a solve's frames.
__attribute__((noinline)) qint64 StackBelow(const void* top) {
  return qint64(reinterpret_cast<quintptr>(top) - reinterpret_cast<quintptr>(__builtin_frame_address(0)));
}

// The live objects of the windows and of the application, each window with its own.
int LiveObjects() {
  int count = int(qApp->findChildren<QObject*>().size());
  for (QWidget* window : QApplication::topLevelWidgets())
    count += 1 + int(window->findChildren<QObject*>().size());
  return count;
}

// The chooser's 13 items, a table whose solve ranks all 8192 selections, «Решение» focused.
bool StartSolving13() {
  ChooseCount(13);
  SetTable({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 40);
  Form1->Button5->setEnabled(true);
  Form1->Button5->setFocus();
  return !QTest::currentTestFailed() && QTest::qWaitForWindowActive(Form1);
}

// «Назад» of the results window, back to the chooser.
bool BackToTheChooser() {
  if (!Form2->N6->isEnabled())
    return false;
  Form2->N6->trigger();
  return QTest::qWaitFor([] { return Form4->isVisible(); });
}

std::vector<RefRecord> ProductRanking(int count) {
  const TWorkspaceSet set = WorkspaceSet(ItemCount);
  std::vector<RefRecord> ranked;
  for (int i = 0; i < count; ++i)
    ranked.push_back({set.Results[i].Vector, set.Results[i].Rest, set.Results[i].Priority});
  return ranked;
}

}  // namespace

class TestSolver : public GuiTest {
  Q_OBJECT

private slots:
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

  // The results window's file after a Solve click is the solver core's file of that run, byte
  // for byte, so that a command line writes the same file.
  void resultsWindowSavesTheCoreFile_data() {
    QTest::addColumn<std::vector<int>>("lengths");
    QTest::addColumn<std::vector<int>>("priorities");
    QTest::addColumn<int>("volume");
    QTest::newRow("worked example") << std::vector<int>{3, 2, 4, 0} << std::vector<int>{5, 5, 6, 0} << 5;
    std::vector<int> lengths, priorities;
    for (int i = 0; i < 13; ++i) {
      lengths.push_back(100000000 - 7654321 * i);
      priorities.push_back(3000000 + 7777777 * i);
    }
    QTest::newRow("13 items, large values") << lengths << priorities << 350000000;
    QTest::newRow("13 items, ties") << std::vector<int>(13, 2) << std::vector<int>(13, 1) << 9;
  }
  void resultsWindowSavesTheCoreFile() {
    QFETCH(std::vector<int>, lengths);
    QFETCH(std::vector<int>, priorities);
    QFETCH(int, volume);
    ChooseCount(int(lengths.size()));
    SetTable(lengths, priorities, volume);
    Form1->Button5->setEnabled(true);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QTRY_VERIFY(Form2->isVisible());
    const int count = Form2->StringGrid1->RowCount();
    QVERIFY(count > 2);
    QCOMPARE(Form2->ResultsText(), Solver::ResultsFile(WorkspaceSet(ItemCount), count));
  }

  // The Solve command writes the totals row again before its animation: the item table is
  // repainted only when that changes a total, and then shows the new sum.
  void solveRepaintsTheTableOnlyForChangedTotals_data() {
    QTest::addColumn<QString>("totalLength");
    QTest::addColumn<int>("paints");
    QTest::newRow("totals as summed") << "9" << 0;
    QTest::newRow("stale length total") << "8" << 1;
  }
  void solveRepaintsTheTableOnlyForChangedTotals() {
    QFETCH(QString, totalLength);
    QFETCH(int, paints);
    ChooseCount(4);
    SetTable({3, 2, 4, 0}, {5, 5, 6, 0}, 5);
    Form1->StringGrid1->SetCell(1, 5, totalLength);
    Form1->Button5->setEnabled(true);
    Form1->Button5->setFocus();  // the click moves no focus away from the table
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QTest::qWait(50);  // the table drawn as set
    struct Counter : QObject {
      int paints = 0;
      bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        return false;
      }
    } counter;
    QWidget* view = Form1->StringGrid1->viewport();
    view->installEventFilter(&counter);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QTRY_VERIFY(Form2->isVisible());
    QCoreApplication::processEvents();
    view->removeEventFilter(&counter);
    QCOMPARE(counter.paints, paints);
    QCOMPARE(Form1->StringGrid1->Cell(1, 5), QStringLiteral("9"));
  }

  // While a solve runs (its animation lets events through), a held Return's auto-repeat or
  // more clicks on «Решение» start nothing: the one solve ends and the results window appears
  // while the key is still held or the clicks still come, and the entry window hides as it
  // does for 13 items. Memory stays flat, measured by what the same work always takes, never by
  // time: during each burst of repeats the stack goes less than eight solves' frames deeper
  // than a wait for events. A solve inside a solve adds all of a solve's frames, and the some
  // fifteen repeats that come during one solve's animation would nest fifteen; the platform's
  // own dispatch (Windows delivers some messages within others) adds a few solves' depth at
  // times. The selections live in the solver's fixed workspaces, so the heap alone would hardly
  // show a nested solve. After the first burst, which takes what a program's first key or click
  // takes once, neither during nor after a burst does the heap hold more than an eighth of one
  // solve's results beyond what it held before, and the live objects, widgets and windows stay
  // as they were. The heap is counted in bytes handed out and not freed, not in the system's pages.
  void oneSolveAtATime_data() {
    QTest::addColumn<bool>("key");
    QTest::newRow("Return held down") << true;
    QTest::newRow("clicks during the solve") << false;
  }
  void oneSolveAtATime() {
    QFETCH(bool, key);
    const void* top = __builtin_frame_address(0);
    qint64 peak = 0, deepest = 0;
    const auto sample = [&] {
      peak = std::max(peak, HeapInUse());
      deepest = std::max(deepest, StackBelow(top));
    };
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, sample);
    sampler.start(5);
    // What one solve's results hold (the ranking, the selections' texts, the results window's
    // rows), and how deep its stack goes during its animation beyond that of a wait for events.
    QVERIFY(StartSolving13());
    deepest = 0;
    QTest::qWait(50);
    const qint64 idle = deepest;
    const qint64 beforeFirst = HeapInUse();
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Form2->isVisible(), 60000);
    const qint64 need = HeapInUse() - beforeFirst, solveStack = deepest - idle;
    QVERIFY2(need > 8192 * 13 * qint64(sizeof(QChar)), qPrintable(QStringLiteral("one solve holds only %1 bytes").arg(need)));
    QVERIFY2(idle > 0 && solveStack > 0, "the solve's animation was never sampled");
    QVERIFY(BackToTheChooser());

    constexpr int bursts = 4;
    qint64 heapAfterFirst = 0;
    int objectsAfterFirst = 0, widgetsAfterFirst = 0, windowsAfterFirst = 0;
    for (int burst = 0; burst < bursts; ++burst) {
      QVERIFY(StartSolving13());
      int shows = 0, sent = 0;
      bool shownWhileHeld = false;
      struct Shows : QObject {
        int* count;
        explicit Shows(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
          *count += e->type() == QEvent::Show;
          return false;
        }
      } counter(&shows);
      Form2->installEventFilter(&counter);
      QTimer held;
      QObject::connect(&held, &QTimer::timeout, [&] {
        sample();
        if (Form2->isVisible()) {
          shownWhileHeld = true;
          held.stop();
        } else if (++sent > 100) {
          held.stop();
        } else if (key) {
          QCoreApplication::postEvent(Form1->Button5, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier,
                                                                    QStringLiteral("\r"), true));
        } else {
          // Posted, as the window system's clicks come, not handled within this timer's call.
          const QPointF at = QRectF(Form1->Button5->rect()).center();
          const QPointF global = Form1->Button5->mapToGlobal(at);
          for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(Form1->Button5, new QMouseEvent(type, at, global, Qt::LeftButton,
                                                                        type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                         : Qt::NoButton,
                                                                        Qt::NoModifier));
        }
      });
      const qint64 start = HeapInUse();
      peak = start;
      deepest = 0;
      held.start(20);
      if (key)
        QTest::keyPress(Form1->Button5, Qt::Key_Return);
      else
        QTest::mouseClick(Form1->Button5, Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(!held.isActive(), 60000);
      if (key)
        QTest::keyRelease(Form1->Button5, Qt::Key_Return);
      QCoreApplication::processEvents();
      Form2->removeEventFilter(&counter);
      const QString where = QStringLiteral("burst %1 of %2: ").arg(burst + 1).arg(bursts);
      QVERIFY2(deepest - idle < 8 * solveStack,
               qPrintable(where + QStringLiteral("the stack went %1 bytes deeper than a wait for events during the "
                                                 "repeats; one solve goes %2 deeper")
                                      .arg(deepest - idle)
                                      .arg(solveStack)));
      QVERIFY2(burst == 0 || peak - start <= need / 8,
               qPrintable(where + QStringLiteral("the heap grew by %1 bytes during the repeats; one solve's "
                                                 "results hold %2")
                                      .arg(peak - start)
                                      .arg(need)));
      QVERIFY2(shownWhileHeld, qPrintable(where + QStringLiteral("no results window after %1 repeats").arg(sent)));
      QCOMPARE(shows, 1);
      QVERIFY(!Form1->isVisible());

      const qint64 heap = HeapInUse();
      const int objects = LiveObjects(), widgets = int(QApplication::allWidgets().size()),
                windows = int(QApplication::topLevelWidgets().size());
      if (burst == 0) {
        heapAfterFirst = heap;
        objectsAfterFirst = objects;
        widgetsAfterFirst = widgets;
        windowsAfterFirst = windows;
      } else {
        QVERIFY2(heap - heapAfterFirst <= need / 8,
                 qPrintable(where + QStringLiteral("the heap holds %1 bytes more than after the first; one solve's "
                                                   "results hold %2")
                                        .arg(heap - heapAfterFirst)
                                        .arg(need)));
        QCOMPARE(objects, objectsAfterFirst);
        QCOMPARE(widgets, widgetsAfterFirst);
        QCOMPARE(windows, windowsAfterFirst);
      }
      QVERIFY(BackToTheChooser());
    }
  }

  // A step of the progress animation repaints the bar alone, once, and the bar looks as the
  // style draws it over the window's colour, whether its picture is drawn or kept.
  void progressStepRepaintsTheBarAlone() {
    ChooseCount(4);
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QTest::qWait(20);
    struct Counter : QObject {
      std::map<QObject*, int> paints;
      bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint)
          ++paints[o];
        return false;
      }
    } counter;
    qApp->installEventFilter(&counter);
    Form1->ProgressBar1->SetPosition(37);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&counter);
    QCOMPARE(counter.paints[Form1->ProgressBar1], 1);
    QCOMPARE(int(counter.paints.size()), 1);

    Platform::TProgressBar* bar = Form1->ProgressBar1;
    QImage expected(bar->size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(QColor(128, 0, 0));
    {
      QPainter painter(&expected);
      QStyleOptionProgressBar option;
      option.initFrom(bar);
      option.minimum = bar->minimum();
      option.maximum = bar->maximum();
      option.progress = 37;
      option.textVisible = false;
      option.state |= QStyle::State_Horizontal;
      bar->style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, bar);
    }
    for (int round = 0; round < 2; ++round) {  // drawn, then kept
      const QImage shown = bar->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      QCOMPARE(shown.size(), expected.size());
      int differing = 0;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
          const QColor a = shown.pixelColor(x, y), b = expected.pixelColor(x, y);
          differing += qAbs(a.red() - b.red()) > 2 || qAbs(a.green() - b.green()) > 2 || qAbs(a.blue() - b.blue()) > 2;
        }
      QCOMPARE(differing, 0);
    }
  }
};

QTEST_MAIN(TestSolver)
#include "test_solver.moc"
