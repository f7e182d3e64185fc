// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Where the chart writes over its data: what a label covers, the places tried beside the best
// variant, the band outside the plot with its leader line, and the legend's rows. Each fixture is
// one in which the label or the legend would otherwise cover something.

#include "output/LabelPlacement.h"

#include <QTest>

using namespace LabelPlacement;

using Widths = std::vector<double>;
Q_DECLARE_METATYPE(Widths)
Q_DECLARE_METATYPE(LabelPlacement::TObstacles)

namespace {

TObstacles OneRect(const QRectF& r) {
  TObstacles o;
  o.Rects = {r};
  return o;
}
TObstacles OnePoint(const QPointF& p, double radius) {
  TObstacles o;
  o.Points = {p};
  o.PointRadius = radius;
  return o;
}
TObstacles OneSegment(const QLineF& s, double width) {
  TObstacles o;
  o.Segments = {s};
  o.SegmentWidth = width;
  return o;
}

// A plot of 400 by 300 with the best variant in the middle, the frontier rising just right of it
// and a point above right: the drawing at five items where the label hid the rise and the point.
struct TFrontierFixture {
  QRectF Plot{0, 0, 400, 300};
  QPointF Anchor{200, 150};
  QSizeF Label{120, 16};
  double Gap = 9;
  TObstacles Obstacles;
  TFrontierFixture() {
    Obstacles.Points = {Anchor, {240, 135}, {150, 250}, {300, 200}};
    Obstacles.PointRadius = 3;
    Obstacles.Segments = {QLineF(0, 150, 215, 150), QLineF(215, 150, 215, 120), QLineF(215, 120, 400, 120),
                          QLineF(350, 0, 350, 300)};  // the volume line
    Obstacles.SegmentWidth = 2;
  }
};

}  // namespace

class TestLabelPlacement : public QObject {
  Q_OBJECT
private slots:
  void covers_data();
  void covers();
  void freeRightOfTheAnchor();
  void besideTheFrontier();
  void atThePlotsCorner();
  void outsideWithLeader();
  void legend_data();
  void legend();
};

void TestLabelPlacement::covers_data() {
  QTest::addColumn<TObstacles>("obstacles");
  QTest::addColumn<QRectF>("label");
  QTest::addColumn<bool>("covers");
  QTest::newRow("rect overlapping") << OneRect({10, 10, 20, 20}) << QRectF(25, 25, 10, 10) << true;
  QTest::newRow("rect touching") << OneRect({10, 10, 20, 20}) << QRectF(30, 10, 10, 10) << false;
  QTest::newRow("point near the corner") << OnePoint({10, 10}, 3) << QRectF(12, 12, 5, 5) << true;
  // Inside the mark's square but not its circle.
  QTest::newRow("point off the corner") << OnePoint({10, 10}, 3) << QRectF(12.5, 12.5, 5, 5) << false;
  QTest::newRow("point inside") << OnePoint({20, 20}, 1) << QRectF(10, 10, 20, 20) << true;
  QTest::newRow("diagonal through") << OneSegment({0, 0, 10, 10}, 0) << QRectF(4, 2, 4, 4) << true;
  // Inside the segment's bounding box, clear of the segment.
  QTest::newRow("diagonal past") << OneSegment({0, 0, 10, 10}, 0) << QRectF(6, 0, 4, 3) << false;
  QTest::newRow("line's width reaches") << OneSegment({0, 10, 50, 10}, 2) << QRectF(5, 0, 10, 9.5) << true;
  QTest::newRow("line's width clear") << OneSegment({0, 10, 50, 10}, 2) << QRectF(5, 0, 10, 8.9) << false;
  QTest::newRow("vertical line across") << OneSegment({20, 0, 20, 100}, 1) << QRectF(10, 40, 30, 5) << true;
  QTest::newRow("segment ending short") << OneSegment({0, 10, 9, 10}, 1) << QRectF(10, 0, 10, 20) << false;
}

void TestLabelPlacement::covers() {
  QFETCH(TObstacles, obstacles);
  QFETCH(QRectF, label);
  QTEST(obstacles.Covers(label), "covers");
}

void TestLabelPlacement::freeRightOfTheAnchor() {
  const TPlacement p = Place({0, 0, 400, 300}, OnePoint({100, 100}, 3), {100, 100}, 9, {80, 14}, {0, -20, 400, 20});
  QVERIFY(!p.Outside);
  QCOMPARE(p.Label, QRectF(109, 93, 80, 14));
}

void TestLabelPlacement::besideTheFrontier() {
  const TFrontierFixture f;
  // Above right, where the label stood before, covers the rise and the point.
  const std::vector<QRectF> beside = BesideCandidates(f.Anchor, f.Gap, f.Label);
  QVERIFY(f.Obstacles.Covers(beside[4]));
  const TPlacement p = Place(f.Plot, f.Obstacles, f.Anchor, f.Gap, f.Label, {0, -20, 400, 20});
  QVERIFY(!p.Outside);
  QVERIFY(f.Plot.contains(p.Label));
  QVERIFY(!f.Obstacles.Covers(p.Label));
  // Right, above and left cross the frontier; below is free.
  for (size_t k = 0; k < 3; ++k)
    QVERIFY(f.Obstacles.Covers(beside[k]));
  QCOMPARE(p.Label, beside[3]);
}

void TestLabelPlacement::atThePlotsCorner() {
  // The best variant at the top right corner: only left of or below it stays inside the plot.
  TFrontierFixture f;
  f.Anchor = {395, 5};
  f.Obstacles.Points = {f.Anchor};
  f.Obstacles.Segments = {QLineF(300, 5, 400, 5)};
  const TPlacement p = Place(f.Plot, f.Obstacles, f.Anchor, f.Gap, f.Label, {0, -20, 400, 20});
  QVERIFY(!p.Outside);
  QVERIFY(f.Plot.contains(p.Label));
  QVERIFY(!f.Obstacles.Covers(p.Label));
  QCOMPARE(p.Label, BesideCandidates(f.Anchor, f.Gap, f.Label)[7]);  // below left
}

void TestLabelPlacement::outsideWithLeader() {
  // Points on every side of the best variant, closer than the label: nowhere beside it is free. The
  // band above the plot holds the legend's end where the label would first go.
  TObstacles o;
  o.PointRadius = 3;
  for (int x = 0; x <= 400; x += 12)
    for (int y = 0; y <= 300; y += 12)
      o.Points.emplace_back(x, y);
  const QRectF legend(150, -24, 100, 16);
  o.Rects = {legend};
  const QRectF plot(0, 0, 400, 300), band(0, -24, 400, 20);
  const QPointF anchor(204, 144);
  const QSizeF size(120, 16);
  for (const QRectF& r : BesideCandidates(anchor, 9, size))
    QVERIFY(o.Covers(r));
  const TPlacement p = Place(plot, o, anchor, 9, size, band);
  QVERIFY(p.Outside);
  QVERIFY(band.contains(p.Label));
  QVERIFY(!o.Covers(p.Label));
  // Centred on the anchor's abscissa it would start at 144, over the legend: it goes right of the
  // legend, which is nearer than left of it, and the leader meets its lower edge.
  QCOMPARE(p.Label, QRectF(legend.right(), -22, 120, 16));
  QCOMPARE(p.Leader, QLineF(anchor, QPointF(legend.right(), -6)));
}

void TestLabelPlacement::legend_data() {
  QTest::addColumn<QRectF>("area");
  QTest::addColumn<double>("preferredLeft");
  QTest::addColumn<Widths>("widths");
  QTest::addColumn<int>("rows");
  QTest::addColumn<double>("left");
  const Widths five{80, 100, 70, 60, 90};
  QTest::newRow("one row from the plot's left") << QRectF(0, 0, 640, 30) << 60.0 << five << 1 << 60.0;
  QTest::newRow("one row moved left") << QRectF(0, 0, 420, 30) << 60.0 << five << 1 << 20.0;
  QTest::newRow("two rows") << QRectF(0, 0, 300, 30) << 60.0 << five << 2 << 0.0;
  QTest::newRow("three rows") << QRectF(10, 5, 190, 30) << 60.0 << five << 3 << 10.0;
  QTest::newRow("an entry wider than the area") << QRectF(0, 0, 90, 30) << 60.0 << Widths{50, 100, 30} << 3 << 0.0;
}

void TestLabelPlacement::legend() {
  QFETCH(QRectF, area);
  QFETCH(double, preferredLeft);
  QFETCH(Widths, widths);
  QFETCH(int, rows);
  QFETCH(double, left);
  const double rowHeight = 15;
  const TLegend legend = PlaceLegend(area, preferredLeft, widths, rowHeight);
  QCOMPARE(legend.Entries.size(), widths.size());
  QCOMPARE(legend.Bounds.left(), left);
  QCOMPARE(legend.Bounds.top(), area.top());
  QCOMPARE(legend.Bounds.height(), rows * rowHeight);
  for (size_t i = 0; i < widths.size(); ++i) {
    const QRectF& e = legend.Entries[i];
    QCOMPARE(e.width(), widths[i]);
    QVERIFY(legend.Bounds.contains(e));
    if (e.width() <= area.width())
      QVERIFY2(e.left() >= area.left() && e.right() <= area.right(), qPrintable(QString::number(i)));
    for (size_t j = 0; j < i; ++j)
      QVERIFY(!e.intersects(legend.Entries[j]));
    // In reading order: each entry right of the one before, or on a lower row.
    if (i > 0)
      QVERIFY(e.top() > legend.Entries[i - 1].top() || e.left() >= legend.Entries[i - 1].right());
  }
}

QTEST_APPLESS_MAIN(TestLabelPlacement)
#include "test_label_placement.moc"
