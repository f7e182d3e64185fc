// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "core/Chart.h"

#include "core/Greedy.h"
#include "platform/system/SysUtils.h"

#include <algorithm>
#include <utility>

// Turns a solved table into the numbers a chart draws. MakeChartData evaluates every selection,
// takes each used length as the volume less the rest, then writes the ranks onto the points by
// vector number. EfficientFrontier keeps only the points where a longer length buys a higher
// priority, and FrontierAt searches that list by halving, so it needs the steps in rising order of
// length. The points must exist before the ranks and the frontier are made from them.
QString TChartData::Vector(int number) const { return Solver::NumberToVector(number, QStringLiteral("01"), ItemCount); }

std::optional<int> FrontierAt(const std::vector<TFrontierStep>& steps, qint64 length) {
  // The search finds the first step strictly longer than the length, so the one before it applies:
  // with steps at 3 and 7, length 7 gives the second and 6 the first.
  const auto after = std::upper_bound(steps.begin(), steps.end(), length,
                                      [](qint64 l, const TFrontierStep& step) { return l < step.Length; });
  if (after == steps.begin())
    return std::nullopt;
  return std::prev(after)->Priority;
}

std::vector<TFrontierStep> EfficientFrontier(const std::vector<TChartPoint>& points) {
  std::vector<std::pair<qint64, int>> sorted;
  sorted.reserve(points.size());
  for (const TChartPoint& p : points)
    sorted.emplace_back(p.Used, p.Priority);
  // Pairs sort by length, then by priority, so equal lengths come lowest priority first: (5, 2)
  // and (5, 9) push one step and then raise it to 9.
  std::sort(sorted.begin(), sorted.end());
  std::vector<TFrontierStep> steps;
  for (const auto& [length, priority] : sorted) {
    if (!steps.empty() && priority <= steps.back().Priority)
      continue;
    if (!steps.empty() && steps.back().Length == length)
      steps.back().Priority = priority;
    else
      steps.push_back({length, priority});
  }
  return steps;
}

TChartData MakeChartData(const Solver::TTable& table, const std::vector<int>& numberOfRank) {
  TChartData chart;
  chart.NumberOfRank = numberOfRank;
  chart.ItemCount = table.ItemCount;
  chart.Volume = Platform::StrToInt(table.Volume);
  const std::vector<Solver::TEvaluation> all = Solver::EvaluateAllSelections(table);
  chart.Points.resize(all.size());
  for (size_t n = 0; n < all.size(); ++n)
    chart.Points[n] = {qint64(chart.Volume) - all[n].Rest, all[n].Rest, all[n].Priority, 0};
  for (size_t r = 1; r < chart.NumberOfRank.size(); ++r)
    chart.Points[size_t(chart.NumberOfRank[r])].Rank = int(r);
  chart.Best = chart.NumberOfRank.size() > 1 ? chart.NumberOfRank[1] : -1;
  chart.Frontier = EfficientFrontier(chart.Points);
  chart.Problem.Volume = chart.Volume;
  for (int i = 0; i < table.ItemCount; ++i) {
    chart.Problem.Lengths.push_back(Platform::StrToInt(table.Lengths[i]));
    chart.Problem.Priorities.push_back(Platform::StrToInt(table.Priorities[i]));
  }
  // Where nothing fits there is no choice to set beside the best.
  if (const auto greedy = Greedy::Choose(chart.Problem.Lengths, chart.Problem.Priorities, chart.Volume);
      greedy && chart.Best >= 0)
    chart.Greedy = greedy->Number;
  return chart;
}
