// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Where the chart puts what it writes over the data, so that nothing it writes hides a point or a
// line: the best variant's label beside its mark where that covers nothing, or outside the plot
// with a leader line; the legend in rows above the plot. Plain geometry, in the painter's units.

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace LabelPlacement {

// What a label must leave visible: rectangles (the legend, other labels), round marks (every point
// with the radius it is drawn with) and lines drawn with a width (the frontier's segments, the
// volume line).
struct TObstacles {
  std::vector<QRectF> Rects;
  std::vector<QPointF> Points;
  double PointRadius = 0;
  std::vector<QLineF> Segments;
  double SegmentWidth = 0;

  // Whether `r` covers any part of any of them (touching edges do not count).
  bool Covers(const QRectF& r) const;
};

// The places beside `anchor` that a label of `size` is tried in, `gap` away from it: right of it,
// above, left, below (each centred on it), then the four corners (above right first).
std::vector<QRectF> BesideCandidates(const QPointF& anchor, double gap, const QSizeF& size);

// The first of them that lies inside `plot` and covers nothing.
std::optional<QRectF> Beside(const QRectF& plot, const TObstacles& obstacles, const QPointF& anchor, double gap,
                             const QSizeF& size);

struct TPlacement {
  QRectF Label;
  bool Outside = false;  // in the band outside the plot, joined to the anchor by Leader
  QLineF Leader;         // from the anchor to the nearest point of the label's edge
};

// Beside the anchor where it can be; else the place in
// `band` (a strip outside the plot kept for it) nearest the anchor's abscissa that covers nothing,
// with a leader line; else the band's place nearest the anchor, covering what it must.
TPlacement Place(const QRectF& plot, const TObstacles& obstacles, const QPointF& anchor, double gap,
                 const QSizeF& size, const QRectF& band);

// The legend's entries of the given widths in rows of `rowHeight` inside `area`, starting from
// its top: in one row from `preferredLeft` (moved left as far as the area's left edge where the
// row would pass the right edge), or, where one row is wider than the area, in as many rows from
// the area's left edge as they need. An entry wider than the area has a row of its own.
struct TLegend {
  std::vector<QRectF> Entries;
  QRectF Bounds;  // all the rows
};
TLegend PlaceLegend(const QRectF& area, double preferredLeft, const std::vector<double>& widths, double rowHeight);

}  // namespace LabelPlacement
