// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Where the windows appear: at their designed places wherever they fit on the screen's
// available area, otherwise moved in only as far as they must; the About window centred.
// The suite runs on several screen sizes (see CMakeLists.txt).

#include "GuiTest.h"

#include <QGuiApplication>
#include <QMap>
#include <QScopeGuard>
#include <QScreen>

using namespace Platform;

namespace {

// The designed outer top-left corners.
const QPoint Chooser(390, 281), Entry(242, 327), Results(421, 214);

QRect Area(const QWidget* w) { return w->screen()->availableGeometry(); }

// Along one axis (start and length of the window and of the area): wholly on the area and
// at the designed coordinate if it fits there, else flush with the edge it would cross; a
// window longer than the area starts at the area's start.
QString Misplaced(int start, int length, int designed, int areaStart, int areaLength) {
  int expected = designed;
  if (length > areaLength || designed < areaStart)
    expected = areaStart;
  else if (designed + length > areaStart + areaLength)
    expected = areaStart + areaLength - length;
  if (start == expected)
    return {};
  return QStringLiteral("at %1, length %2, expected at %3 (designed %4, area %5 + %6)")
      .arg(start)
      .arg(length)
      .arg(expected)
      .arg(designed)
      .arg(areaStart)
      .arg(areaLength);
}

void CheckPlaced(const QWidget* w, QPoint designed) {
  const QRect area = Area(w), outer = w->frameGeometry();
  const QString x = Misplaced(outer.x(), outer.width(), designed.x(), area.x(), area.width());
  const QString y = Misplaced(outer.y(), outer.height(), designed.y(), area.y(), area.height());
  QVERIFY2(x.isEmpty(), qPrintable(w->objectName() + " across: " + x));
  QVERIFY2(y.isEmpty(), qPrintable(w->objectName() + " down: " + y));
}

}  // namespace

class TestPlacement : public GuiTest {
  Q_OBJECT

private slots:
  void chooser() { CheckPlaced(Form4, Chooser); }

  void entryWindow_data() {
    QTest::addColumn<int>("items");
    for (int n : {4, 8, 13})
      QTest::addRow("%d items", n) << n;
  }
  void entryWindow() {
    QFETCH(int, items);
    ChooseCount(items);
    CheckPlaced(Form1, Entry);
    // Back to the chooser and on with four items: the window returns as near to its
    // designed place as the shorter window allows.
    Form1->findChild<QAction*>("N6")->trigger();
    ChooseCount(4);
    CheckPlaced(Form1, Entry);
  }

  // The entry window comes up at the same place every time it is shown at a height, the first
  // time too (a window manager that frames it once put it a title bar higher than later).
  // This function runs under a window manager too (see CMakeLists.txt).
  void entryWindowAtTheSamePlaceEveryTime() {
    const bool framed = QGuiApplication::platformName() == "xcb";
    const QList<int> counts{8, 8, 13, 13, 4, 13};
    QMap<int, QList<QPoint>> places;  // by item count: a height may have to move in on a small screen
    for (int n : counts) {
      ChooseCount(n);
      QVERIFY(QTest::qWaitForWindowExposed(Form1));
      if (framed)
        QTest::qWait(200);  // for the manager to frame it and say where
      places[n] << Form1->geometry().topLeft();
      Form1->findChild<QAction*>("N6")->trigger();
    }
    for (const QList<QPoint>& same : places)
      QCOMPARE(same, QList<QPoint>(same.size(), same.first()));
  }

  // Shown beside the entry window (4 items), modally (5 to 12) or in its place (13).
  void resultsWindow_data() {
    QTest::addColumn<int>("items");
    for (int n : {4, 12, 13})
      QTest::addRow("%d items", n) << n;
  }
  void resultsWindow() {
    QFETCH(int, items);
    EnterProblem(items);
    bool modal = false;
    WhenModal(Form2, [&] {
      modal = true;
      CheckPlaced(Form2, Results);
      Form2->findChild<QAction*>("N6")->trigger();  // also after a failed check above
    });
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(modal, items == 12);
    if (!modal) {
      QVERIFY(Form2->isVisible());
      CheckPlaced(Form2, Results);
    }
  }

  // A copy started while another runs puts its windows a cascade step (30, 30) down and right
  // of the first copy's, per copy before it, so that the copies are not exactly over each other.
  void laterCopyCascaded_data() {
    QTest::addColumn<int>("copiesBefore");
    QTest::newRow("the second copy") << 1;
    QTest::newRow("the third copy") << 2;
  }
  void laterCopyCascaded() {
    QFETCH(int, copiesBefore);
    DestroyWindows();
    SetCopiesBefore(copiesBefore);
    const auto back = qScopeGuard([] { SetCopiesBefore(0); });
    CreateWindows();
    const QPoint step = QPoint(30, 30) * copiesBefore;
    CheckPlaced(Form4, Chooser + step);
    ChooseCount(4);
    CheckPlaced(Form1, Entry + step);
    EnterProblem(4);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QVERIFY(Form2->isVisible());
    CheckPlaced(Form2, Results + step);
  }

  void aboutWindowCentred() {
    ChooseCount(4);
    QRect outer;
    WhenModal(AboutBox, [&] {
      outer = AboutBox->frameGeometry();
      AboutBox->OKButton->click();
    });
    Form1->findChild<QAction*>("N2")->trigger();
    QVERIFY(!outer.isNull());
    const QRect area = Area(AboutBox);
    if (outer.width() <= area.width() && outer.height() <= area.height()) {
      QVERIFY(area.contains(outer));
      QCOMPARE(outer.center(), area.center());
    } else {
      CheckPlaced(AboutBox, area.center() - QRect(QPoint(), outer.size()).center());
    }
  }

  // A window the user has moved comes back where the user left it, moved in as far as it
  // must when it would leave the area.
  void userPlaceKept_data() {
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("inside") << QPoint(10, 20);
    QTest::newRow("beyond the right edge") << QPoint(5000, 20);
    QTest::newRow("beyond the bottom edge") << QPoint(10, 5000);
    QTest::newRow("above and left") << QPoint(-300, -300);
  }
  void userPlaceKept() {
    QFETCH(QPoint, moved);
    Form4->move(moved);
    QTest::mouseClick(Form4->RadioButton(4), Qt::LeftButton);
    QTest::mouseClick(Form4->Button1, Qt::LeftButton);
    Form1->findChild<QAction*>("N6")->trigger();
    QVERIFY(Form4->isVisible());
    CheckPlaced(Form4, moved);
  }
};

QTEST_MAIN(TestPlacement)
#include "test_placement.moc"
