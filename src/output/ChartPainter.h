// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The chart of a solve as a picture: every selection as a point, its used length across and its
// priority up. One painting routine serves the chart window, its PNG and SVG images, the report's
// pages and the command line's --chart.

#include "core/Chart.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QLineF>
#include <QPolygonF>
#include <QSize>
#include <QStringList>
#include <QString>
#include <vector>

class QPainter;

// Where everything of the chart goes inside an area; `unit` as PaintChart's. The legend in rows
// above the plot, as many as its entries need; the best variant's label beside its mark where it
// covers no point, line or label there, else in a band between the legend and the plot, joined to
// the mark by a leader line.
class TChartScale {
public:
  TChartScale(const TChartData& data, const QRectF& area, double unit = 1.0);
  QRectF Plot;  // the plotting area inside the axes
  QPointF At(qint64 used, qint64 priority) const;
  qint64 LengthAt(double x) const;  // the used length under an abscissa, rounded
  double MinX, MaxX, MinY, MaxY;

  QStringList LegendTexts;  // the legend's entries, in order
  std::vector<QRectF> LegendEntries;  // where each goes, its mark at the left
  QRectF Legend;                      // all its rows
  QRectF VolumeLabel;                 // «объем V» beside the volume line
  QString BestText;                   // «лучший: 01000»; empty when nothing fits
  QRectF BestLabel;                   // its backing
  QLineF BestLeader;                  // from the mark to the label outside the plot; null beside it
  QPolygonF FrontierPolyline;         // the frontier's steps as drawn (FrontierLine below)
};

// The frontier as drawn: from each step's point across at its priority to the next step's
// length, up there to the next step's point, and from the last across to the plot's right edge;
// no points where there are no steps.
QPolygonF FrontierLine(const TChartScale& scale, const std::vector<TFrontierStep>& steps);

// Paints the chart of `data` into `area`, the points whose numbers are in `marked` ringed.
// `unit` is the size of a screen pixel in the painter's units.
void PaintChart(QPainter& painter, const QRectF& area, const TChartData& data, const std::vector<int>& marked,
                double unit = 1.0);

// The windows' own font, in which they are laid out in pixels: a narrow 8-point sans-serif face.
// The application's font where the command line draws too, as an SVG names it for the whole chart.
QFont InterfaceFont();

// The chart window's chart at its default size, the size of a chart made without the window.
QSize DefaultChartSize();

// The chart as an image of `size` (device pixel ratio 1), for PNG and the clipboard.
QImage ChartImage(const TChartData& data, const std::vector<int>& marked, const QSize& size);
// The same drawing as SVG.
QByteArray ChartSvg(const TChartData& data, const std::vector<int>& marked, const QSize& size);
// The chart's title and a sentence of what it shows, for a screen reader and the SVG's description.
QString ChartTitle();
QString ChartSummary(const TChartData& data);
// The greedy choice against the best variant («жадный выбор: приоритет 13 (предметы 1, 3),
// лучший: 20 (предмет 2)»); empty where there is no greedy choice or nothing fits.
QString ChartGreedyText(const TChartData& data);
