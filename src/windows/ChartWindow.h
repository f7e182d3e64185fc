// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The chart window of the results window: the chart of the last solve (src/output/ChartPainter.h
// paints it), what a point is when pointed at, a click on one selecting its row in the ranked
// table, and the picture saved or copied.

#include "output/ChartPainter.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Forms.h"

#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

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
  // What pointing at the frontier shows, «при объеме V лучший приоритет P» for the length under
  // the pointer; empty where the frontier is not within reach.
  QString FrontierText(const QPoint& position) const;
  const TChartScale& Scale() const;          // where everything is at the widget's size
  QString Summary() const;                   // for a screen reader
  int ClickedNumber = -1;                    // the point of the last click

  QImage Image() const;    // as shown, for PNG and the clipboard
  QByteArray Svg() const;  // the same drawing as SVG

signals:
  void PointClick();

protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  static const TChartData& NoData();
  const TChartData* data_ = &NoData();
  std::vector<int> marked_;
  // The layout of the last size asked for: placing the label takes a pass over every point.
  mutable std::optional<TChartScale> scale_;
  mutable QSize scaleSize_;
};

// The window's form names the chart widget above as its own class, so it comes after it.
#include "ui_ChartWindow.h"

// The chart window of the results window: made on first use as its child window.
class TChartWindow : public Platform::TForm, private Ui::TChartWindow {
  Q_OBJECT
public:
  explicit TChartWindow(QWidget* parent);

  Platform::TSaveDialog SaveDialog1;

  using Ui::TChartWindow::Chart1;
  using Ui::TChartWindow::N2;
  using Ui::TChartWindow::N3;
  using Ui::TChartWindow::N4;
  using Ui::TChartWindow::N6;
  using Ui::TChartWindow::StatusBar1;

  // The status bar's text until a point is clicked: the greedy choice against the best.
  void ShowGreedy();

signals:
  // A click chose the point of this row of the ranked table (1..), for the results window to select.
  void RankedRowChosen(int row);

protected:
  void changeEvent(QEvent* event) override;

private:
  void ShowTexts();
  void ShowClickedPoint();  // what the last click chose, in the status bar
  bool greedyShown_ = false;  // the status bar tells of the greedy choice rather than a click
  void Chart1PointClick();  // selects the point's row in the ranked table
  void N2Click();           // Save image
  void N3Click();           // Copy
  void N4Click();           // Close
  void N6Click();           // Help
};
