// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The chart's data of a solve: every selection as a point (its used length and priority, its rank
// where it fits), the ranked rows' vector numbers and the efficient frontier. Widget-free: the
// chart window, the chart's pictures and the report draw it (src/output/ChartPainter.h).

#include "core/Selection.h"
#include "core/Solver.h"

#include <QString>
#include <optional>
#include <vector>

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

// What the chart and the report show of a solve.
struct TChartData {
  int ItemCount = 0;
  int Volume = 0;
  std::vector<TChartPoint> Points;  // 2^ItemCount, by vector number
  std::vector<int> NumberOfRank;    // the vector number of each ranked row; [0] unused
  std::vector<TFrontierStep> Frontier;
  int Best = -1;  // the first ranked row's number; -1 when nothing fits
  Selection::TProblem Problem;  // the items' lengths and priorities and the volume, as numbers
  int Greedy = -1;  // the greedy choice's number; -1 where a negative value orders nothing or nothing fits
  int FitCount() const { return int(NumberOfRank.size()) - 1; }
  QString Vector(int number) const;
};

// The frontier's priority at a length: that of the last step at or before it; none before the first.
std::optional<int> FrontierAt(const std::vector<TFrontierStep>& steps, qint64 length);

// The frontier over all points: steps at rising lengths, each a higher priority than the last.
std::vector<TFrontierStep> EfficientFrontier(const std::vector<TChartPoint>& points);

// The chart's data of a solved table: every selection evaluated, the ranked rows (the vector
// number of each, [0] unused) placed. EConvertError or EIntOverflow as the solve would raise them.
TChartData MakeChartData(const Solver::TTable& table, const std::vector<int>& numberOfRank);
