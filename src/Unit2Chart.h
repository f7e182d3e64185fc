// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The results window's chart of a solve: every selection as a point, its used length across
// and its priority up. One painting routine serves the chart widget, its PNG and SVG images and
// the report's pages.

#include <QImage>
#include <QWidget>
#include <vector>

class QPainter;

// One selection of the solve, by its vector number.
struct TChartPoint {
  qint64 Used = 0;  // the volume less the rest
  int Rest = 0, Priority = 0;
  int Rank = 0;  // its row in the ranked table; 0 when it does not fit
  bool Fits() const { return Rest >= 0; }
};

// One step of the efficient frontier: from this used length on, the highest priority that
// a selection of at most that length reaches.
struct TFrontierStep {
  qint64 Length = 0;
  int Priority = 0;
};

// What the results window keeps of its last solve for the chart and the report.
struct TChartData {
  int ItemCount = 0;
  int Volume = 0;
  std::vector<TChartPoint> Points;  // 2^ItemCount, by vector number
  std::vector<int> NumberOfRank;    // the vector number of each ranked row; [0] unused
  std::vector<TFrontierStep> Frontier;
  int Best = -1;  // the first ranked row's number; -1 when nothing fits
  int FitCount() const { return int(NumberOfRank.size()) - 1; }
  QString Vector(int number) const;
};

// The frontier over all points: steps at rising lengths, each a higher priority than the last.
std::vector<TFrontierStep> EfficientFrontier(const std::vector<TChartPoint>& points);

// Where the chart's points go inside an area; `unit` as PaintChart's.
class TChartScale {
public:
  TChartScale(const TChartData& data, const QRectF& area, double unit = 1.0);
  QRectF Plot;  // the plotting area inside the axes
  QPointF At(qint64 used, qint64 priority) const;
  double MinX, MaxX, MinY, MaxY;
};

// Paints the chart of `data` into `area`, the points whose numbers are in `marked` ringed.
// `unit` is the size of a screen pixel in the painter's units.
void PaintChart(QPainter& painter, const QRectF& area, const TChartData& data, const std::vector<int>& marked,
                double unit = 1.0);

// The chart as a widget: it tells what a point is when pointed at, and reports clicks on one.
class TChart : public QWidget {
  Q_OBJECT
public:
  explicit TChart(QWidget* parent = nullptr);

  void SetData(const TChartData* data);  // kept by the results window, which outlives the chart
  const TChartData& Data() const { return *data_; }
  void SetMarked(std::vector<int> numbers);
  const std::vector<int>& Marked() const { return marked_; }

  QPointF PointPosition(int number) const;  // in the widget
  int PointAt(const QPoint& position) const;  // the nearest point within reach, or -1
  QString PointText(int number) const;       // what pointing at it shows
  QString Summary() const;                   // for a screen reader
  int ClickedNumber = -1;                    // the point of the last click

  QImage Image() const;    // as shown, for PNG and the clipboard
  QByteArray Svg() const;  // the same drawing as SVG

signals:
  void PointClick();

protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  static const TChartData& NoData();
  const TChartData* data_ = &NoData();
  std::vector<int> marked_;
};
