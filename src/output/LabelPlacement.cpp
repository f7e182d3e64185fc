// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "output/LabelPlacement.h"

#include <algorithm>
#include <cmath>

namespace LabelPlacement {

namespace {

// Overlap with some area, not merely a shared edge.
bool Overlaps(const QRectF& a, const QRectF& b) {
  return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

bool CoversPoint(const QRectF& r, const QPointF& p, double radius) {
  // At most one of the outer terms is positive, so this is the horizontal gap from the point to
  // the rectangle, or 0 when the point is between its sides: for sides 0 and 10, x = 13 gives 3.
  const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
  const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
  // Strict, so a mark that only touches the edge is not covered; with a radius of 0 no point is.
  return dx * dx + dy * dy < radius * radius;
}

// Whether the segment passes through the inside of `r` (Liang and Barsky's clipping).
bool CrossesRect(const QRectF& r, const QLineF& line) {
  const double dx = line.dx(), dy = line.dy();
  double t0 = 0, t1 = 1;
  // One entry per edge: left, right, top, bottom. The point at parameter t is inside an edge where
  // p * t < q.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {line.x1() - r.left(), r.right() - line.x1(), line.y1() - r.top(), r.bottom() - line.y1()};
  for (int i = 0; i < 4; ++i) {
    // A segment of zero length comes here for all four edges, so it counts only when its point is
    // strictly inside.
    if (p[i] == 0) {
      if (q[i] <= 0)
        return false;  // parallel to this edge and outside it, or on it
      continue;
    }
    // A negative p enters across the edge and raises t0, a positive one leaves and lowers t1. For
    // a square from 0 to 10 and a line from (-5, 5) to (15, 5), the left edge gives 0.25 and the
    // right 0.75, so the line crosses.
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    // Equality means contact at a single point, such as a corner, which is not a crossing.
    if (t0 >= t1)
      return false;
  }
  return true;
}

QPointF NearestOnRect(const QRectF& r, const QPointF& p) {
  return {std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom())};
}

}  // namespace

bool TObstacles::Covers(const QRectF& r) const {
  for (const QRectF& o : Rects)
    if (Overlaps(r, o))
      return true;
  for (const QPointF& p : Points)
    if (CoversPoint(r, p, PointRadius))
      return true;
  const double half = SegmentWidth / 2;
  // Growing the rectangle by half the line's width lets the line itself be tested as if it had
  // none.
  const QRectF widened = r.adjusted(-half, -half, half, half);
  for (const QLineF& s : Segments)
    if (CrossesRect(widened, s))
      return true;
  return false;
}

std::vector<QRectF> BesideCandidates(const QPointF& anchor, double gap, const QSizeF& size) {
  const double w = size.width(), h = size.height(), x = anchor.x(), y = anchor.y();
  return {
      QRectF(x + gap, y - h / 2, w, h),          // right
      QRectF(x - w / 2, y - gap - h, w, h),      // above
      QRectF(x - gap - w, y - h / 2, w, h),      // left
      QRectF(x - w / 2, y + gap, w, h),          // below
      QRectF(x + gap, y - gap - h, w, h),        // above right
      QRectF(x - gap - w, y - gap - h, w, h),    // above left
      QRectF(x + gap, y + gap, w, h),            // below right
      QRectF(x - gap - w, y + gap, w, h),        // below left
  };
}

std::optional<QRectF> Beside(const QRectF& plot, const TObstacles& obstacles, const QPointF& anchor, double gap,
                             const QSizeF& size) {
  // The order of the candidates is the order of preference, as the first free one wins.
  for (const QRectF& r : BesideCandidates(anchor, gap, size))
    if (plot.contains(r) && !obstacles.Covers(r))
      return r;
  return std::nullopt;
}

TPlacement Place(const QRectF& plot, const TObstacles& obstacles, const QPointF& anchor, double gap,
                 const QSizeF& size, const QRectF& band) {
  if (const std::optional<QRectF> beside = Beside(plot, obstacles, anchor, gap, size))
    return {*beside, false, {}};

  // In the band: the abscissas where the label's left edge may stand, nearest the anchor first;
  // a free place is found among the edges of the obstacles in the band, where a free stretch begins
  // or ends.
  TPlacement placement;
  placement.Outside = true;
  const double top = band.top() + std::max(0.0, (band.height() - size.height()) / 2);
  // Never below `lowest`, as std::clamp needs ordered bounds; a label wider than the band starts
  // at its left edge.
  const double lowest = band.left(), highest = std::max(band.left(), band.right() - size.width());
  const double wanted = std::clamp(anchor.x() - size.width() / 2, lowest, highest);
  std::vector<double> lefts = {wanted, lowest, highest};
  const QRectF strip(band.left(), top, band.width(), size.height());
  // The label just after the obstacle, then just before it: an obstacle from 100 to 140 and a
  // label 60 wide give 140 and 40. Both touch it, which Covers allows.
  const auto edges = [&](const QRectF& o) {
    lefts.push_back(o.right());
    lefts.push_back(o.left() - size.width());
  };
  for (const QRectF& o : obstacles.Rects)
    if (Overlaps(strip, o))
      edges(o);
  for (const QPointF& p : obstacles.Points)
    if (CoversPoint(strip, p, obstacles.PointRadius))
      edges(QRectF(p.x() - obstacles.PointRadius, p.y() - obstacles.PointRadius, 2 * obstacles.PointRadius,
                   2 * obstacles.PointRadius));
  // The strip grows only vertically here; the line's width across is added to the edges instead.
  // normalized() is needed because a segment may run leftwards or upwards.
  for (const QLineF& s : obstacles.Segments)
    if (CrossesRect(strip.adjusted(0, -obstacles.SegmentWidth / 2, 0, obstacles.SegmentWidth / 2), s))
      edges(QRectF(s.p1(), s.p2()).normalized().adjusted(-obstacles.SegmentWidth / 2, 0, obstacles.SegmentWidth / 2, 0));
  std::sort(lefts.begin(), lefts.end(), [&](double a, double b) { return std::abs(a - wanted) < std::abs(b - wanted); });
  // Kept when every candidate covers something.
  placement.Label = QRectF(QPointF(wanted, top), size);
  for (double left : lefts) {
    // An obstacle near the band's end proposes places that would run out of the band.
    if (left < lowest || left > highest)
      continue;
    const QRectF r(QPointF(left, top), size);
    if (!obstacles.Covers(r)) {
      placement.Label = r;
      break;
    }
  }
  placement.Leader = QLineF(anchor, NearestOnRect(placement.Label, anchor));
  return placement;
}

TLegend PlaceLegend(const QRectF& area, double preferredLeft, const std::vector<double>& widths, double rowHeight) {
  TLegend legend;
  double total = 0;
  for (double w : widths)
    total += w;
  const bool oneRow = total <= area.width();
  // With an area from 0 to 300, a total of 200 and a preferred left of 150, the row starts at 100.
  double x = oneRow ? std::max(area.left(), std::min(preferredLeft, area.right() - total)) : area.left();
  double y = area.top();
  const double rowLeft = x;
  for (double w : widths) {
    // An entry at a row's start never wraps, so one wider than the area leaves no empty row before
    // it. A single row is not tested, so rounding at the right edge cannot break it.
    if (!oneRow && x > rowLeft && x + w > area.right()) {
      x = rowLeft;
      y += rowHeight;
    }
    legend.Entries.emplace_back(x, y, w, rowHeight);
    x += w;
  }
  legend.Bounds = QRectF(rowLeft, area.top(), 0, 0);
  for (const QRectF& e : legend.Entries)
    legend.Bounds = legend.Bounds.united(e);
  return legend;
}

}  // namespace LabelPlacement
