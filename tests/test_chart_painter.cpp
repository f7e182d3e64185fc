// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The chart's painting without a window: the frontier drawn as steps through the frontier's
// points, above every selection, and as the chart's picture shows it.

#include "SolverTable.h"
#include "output/ChartPainter.h"

#include <QImage>
#include <QTest>
#include <random>

namespace {

struct Items {
  std::vector<int> lengths, priorities;
  int volume = 0;
};

Items RandomItems(unsigned seed, int n) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> length(1, 40), priority(1, 60);
  Items items;
  int total = 0;
  for (int i = 0; i < n; ++i) {
    items.lengths.push_back(length(random));
    items.priorities.push_back(priority(random));
    total += items.lengths.back();
  }
  items.volume = total / 2;
  return items;
}

// A segment's direction as the screen shows it: across to the right, straight up, or other.
QString Direction(const QPointF& from, const QPointF& to) {
  if (from.y() == to.y() && to.x() > from.x())
    return QStringLiteral("across");
  if (from.x() == to.x() && to.y() < from.y())
    return QStringLiteral("up");
  return QStringLiteral("(%1, %2) to (%3, %4)").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y());
}

}  // namespace

Q_DECLARE_METATYPE(Items)

class TestChartPainter : public QObject {
  Q_OBJECT

private slots:
  // The frontier's line: from each step's point across to the next step's length and up to its
  // point, never up and right at once; from the last step across to the plot's right edge; at
  // or above every selection within its reach; and drawn so in the chart's picture.
  void frontierLineIsSteps_data() {
    QTest::addColumn<Items>("items");
    QTest::newRow("5 items, the greedy choice fails") << Items{{1, 10, 6, 5, 4}, {3, 20, 10, 8, 6}, 10};
    QTest::newRow("13 items") << RandomItems(1302, 13);
    QTest::newRow("one step: no priorities") << Items{{3, 2, 4, 1}, {0, 0, 0, 0}, 5};
    QTest::newRow("equal lengths") << Items{{3, 3, 3, 3}, {1, 2, 3, 4}, 7};
  }
  void frontierLineIsSteps() {
    QFETCH(Items, items);
    const TChartData data = MakeChartData(MakeTable(items.lengths, items.priorities, items.volume), {0});
    const std::vector<TFrontierStep>& steps = data.Frontier;
    QVERIFY(!steps.empty());
    const QSize size(640, 420);
    const TChartScale scale(data, QRectF(QPointF(0, 0), size));
    const QPolygonF line = FrontierLine(scale, steps);

    QCOMPARE(line.size(), qsizetype(2 * steps.size()));
    for (size_t i = 0; i < steps.size(); ++i)
      QCOMPARE(line[qsizetype(2 * i)], scale.At(steps[i].Length, steps[i].Priority));
    QCOMPARE(line.last().x(), scale.Plot.right());
    for (qsizetype i = 1; i < line.size(); ++i)
      QCOMPARE(Direction(line[i - 1], line[i]), i % 2 ? QStringLiteral("across") : QStringLiteral("up"));

    // Every selection at or below the line where it stands, none above it.
    for (const TChartPoint& p : data.Points) {
      const QPointF at = scale.At(p.Used, p.Priority);
      qsizetype i = 0;
      while (i + 2 < line.size() && line[i + 2].x() <= at.x())
        i += 2;
      QVERIFY2(at.x() >= line[0].x() && line[i].y() <= at.y() + 1e-9,
               qPrintable(QStringLiteral("the selection of length %1 and priority %2").arg(p.Used).arg(p.Priority)));
    }

    // In the picture, the frontier's green along each level part of the line (not where the
    // volume's dashed line crosses it).
    const QImage image = ChartImage(data, {}, size);
    const double volumeX = scale.At(data.Volume, 0).x();
    int checked = 0;
    for (qsizetype i = 1; i < line.size(); i += 2) {
      const QPointF middle = (line[i - 1] + line[i]) / 2;
      if (line[i].x() - line[i - 1].x() < 6 || std::abs(middle.x() - volumeX) < 4)
        continue;
      bool green = false;
      for (int dy = -1; dy <= 1; ++dy) {
        const QColor c = image.pixelColor(int(middle.x()), int(middle.y()) + dy);
        green = green || (c.green() > c.red() + 60 && c.green() > c.blue() + 30);
      }
      QVERIFY2(green, qPrintable(QStringLiteral("no frontier at (%1, %2)").arg(middle.x()).arg(middle.y())));
      ++checked;
    }
    QVERIFY(checked > 0);
  }
};

QTEST_MAIN(TestChartPainter)
#include "test_chart_painter.moc"
