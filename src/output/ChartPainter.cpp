// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "output/ChartPainter.h"

#include "output/LabelPlacement.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

// The context of this file's texts for the translation tools.
struct ChartTexts {
  Q_DECLARE_TR_FUNCTIONS(ChartTexts)
};

namespace {

// Fitting selections in a strong blue, the others in a faint grey-blue behind them; the
// frontier in green, the volume in red, the best variant in dark red: apart for the colour-blind
// too, as the volume line is dashed and the best variant is the one large mark.
// The greedy choice in orange, an open diamond: apart by its shape too, and the best variant's
// mark stays visible inside it where the two are one selection.
const QColor FitColour(0, 82, 204), NoFitColour(184, 196, 216), FrontierColour(0, 140, 70),
    VolumeColour(210, 30, 30), BestColour(150, 0, 40), GreedyColour(230, 120, 0), GridColour(228, 228, 228);

// The sizes of the marks, in screen pixels: points drawn with a round pen of 5, the best
// variant's disc, the greedy choice's diamond (half its diagonal), the gap between a mark and its
// label, and the legend's rows.
constexpr double PointRadius = 2.5, BestRadius = 6, GreedyRadius = 9, LabelGap = 10, LegendRow = 16;

QPolygonF Diamond(const QPointF& at, double radius) {
  return QPolygonF({at + QPointF(0, -radius), at + QPointF(radius, 0), at + QPointF(0, radius), at + QPointF(-radius, 0),
                    at + QPointF(0, -radius)});
}

// A round step for about `count` ticks over `span`: 1, 2 or 5 times a power of ten.
double TickStep(double span, int count) {
  const double raw = span / std::max(count, 1);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw)
      return m * power;
  return 10 * power;
}

QFont ChartFont(double unit, double pixels, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(1, int(std::lround(pixels * unit))));
  font.setBold(bold);
  return font;
}

}  // namespace

QFont InterfaceFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  font.setPointSize(8);
  return font;
}

TChartScale::TChartScale(const TChartData& data, const QRectF& area, double unit) {
  MinX = std::min(0.0, double(data.Volume));
  MaxX = std::max(0.0, double(data.Volume));
  MinY = 0;
  MaxY = 0;
  for (const TChartPoint& p : data.Points) {
    MinX = std::min(MinX, double(p.Used));
    MaxX = std::max(MaxX, double(p.Used));
    MinY = std::min(MinY, double(p.Priority));
    MaxY = std::max(MaxY, double(p.Priority));
  }
  const double padX = std::max(1.0, (MaxX - MinX) * 0.03), padY = std::max(1.0, (MaxY - MinY) * 0.05);
  MinX -= padX;
  MaxX += padX;
  MinY -= padY;
  MaxY += padY;
  // Margins for the tick labels, the axis titles and the legend, in the area's proportion; the
  // left one wide enough for the widest priority label beside the axis title, so that a label
  // of ten digits is not cut to look like a smaller number. The digits are of one width, so the
  // widest label is one of the two ends.
  const double scale = std::max(0.1, std::min(area.width() / 640.0, area.height() / 420.0));
  const QFontMetricsF metrics(ChartFont(unit, 11));
  const double labels = std::max(metrics.horizontalAdvance(QString::number(std::llround(MinY))),
                                 metrics.horizontalAdvance(QString::number(std::llround(MaxY))));
  const double left = std::max(64 * scale, 2 * unit + metrics.height() + 4 * unit + labels + 4 * unit);

  // The legend from the plot's left edge, in a second row (or more) where one is wider than the
  // area; the plot below it.
  LegendTexts = {ChartTexts::tr("помещается"), ChartTexts::tr("не помещается"), ChartTexts::tr("граница"),
                 ChartTexts::tr("объем")};
  if (data.Greedy >= 0)
    LegendTexts << ChartTexts::tr("жадный выбор");
  std::vector<double> widths;
  for (const QString& text : std::as_const(LegendTexts))
    widths.push_back(28 * unit + metrics.horizontalAdvance(text));
  const LabelPlacement::TLegend legend = LabelPlacement::PlaceLegend(
      area.adjusted(4 * unit, 9 * unit, -4 * unit, 0), area.left() + left, widths, LegendRow * unit);
  LegendEntries = legend.Entries;
  Legend = legend.Bounds;
  const double top = std::max(34 * scale, Legend.bottom() - area.top() + 6 * unit);

  const QFont boldFont = ChartFont(unit, 12, true);
  const QFontMetricsF bold(boldFont);
  if (data.Best >= 0)
    BestText = ChartTexts::tr("лучший: %1").arg(data.Vector(data.Best));
  const QSizeF labelSize(bold.horizontalAdvance(BestText) + 4 * unit, bold.ascent() + bold.descent() + 2 * unit);

  // Everything drawn in the plot that depends on where it is, and what the label must leave visible.
  LabelPlacement::TObstacles obstacles;
  const auto layOut = [&](double plotTop) {
    Plot = area.adjusted(left, plotTop, -18 * scale, -46 * scale);
    FrontierPolyline = FrontierLine(*this, data.Frontier);
    // Right of the volume line, or left of it where the plot ends before the label does.
    const QString volume = ChartTexts::tr("объем %1").arg(data.Volume);
    const double volumeX = At(data.Volume, 0).x(), volumeWidth = metrics.horizontalAdvance(volume);
    double volumeLabelX = volumeX + 4 * unit;
    if (volumeLabelX + volumeWidth > Plot.right())
      volumeLabelX = volumeX - 4 * unit - volumeWidth;
    VolumeLabel = QRectF(volumeLabelX, Plot.top() + 2 * unit, volumeWidth, metrics.ascent() + metrics.descent());

    obstacles = {};
    obstacles.PointRadius = (PointRadius + 0.5) * unit;
    obstacles.Points.reserve(data.Points.size());
    for (const TChartPoint& p : data.Points)
      obstacles.Points.push_back(At(p.Used, p.Priority));
    obstacles.SegmentWidth = 3 * unit;
    for (int i = 1; i < FrontierPolyline.size(); ++i)
      obstacles.Segments.emplace_back(FrontierPolyline[i - 1], FrontierPolyline[i]);
    obstacles.Segments.emplace_back(volumeX, Plot.top(), volumeX, Plot.bottom());
    obstacles.Rects = {VolumeLabel, Legend};
    if (data.Greedy >= 0) {
      const TChartPoint& g = data.Points[size_t(data.Greedy)];
      const QPointF at = At(g.Used, g.Priority);
      const double r = (GreedyRadius + 1) * unit;
      obstacles.Rects.emplace_back(at.x() - r, at.y() - r, 2 * r, 2 * r);
    }
  };
  layOut(top);
  if (data.Best < 0)
    return;
  const TChartPoint& best = data.Points[size_t(data.Best)];
  const double gap = LabelGap * unit;
  if (const auto beside = LabelPlacement::Beside(Plot, obstacles, At(best.Used, best.Priority), gap, labelSize)) {
    BestLabel = *beside;
    return;
  }
  // Nowhere beside its mark: the plot moves down to leave a band for the label above it.
  layOut(top + labelSize.height() + 6 * unit);
  const QPointF anchor = At(best.Used, best.Priority);
  const QRectF band(Plot.left(), Plot.top() - labelSize.height() - 4 * unit, Plot.width(), labelSize.height() + 2 * unit);
  const LabelPlacement::TPlacement placement = LabelPlacement::Place(Plot, obstacles, anchor, gap, labelSize, band);
  BestLabel = placement.Label;
  if (placement.Outside)
    BestLeader = placement.Leader;
}

QPointF TChartScale::At(qint64 used, qint64 priority) const {
  return {Plot.left() + (double(used) - MinX) / (MaxX - MinX) * Plot.width(),
          Plot.bottom() - (double(priority) - MinY) / (MaxY - MinY) * Plot.height()};
}

qint64 TChartScale::LengthAt(double x) const {
  return std::llround(MinX + (x - Plot.left()) / Plot.width() * (MaxX - MinX));
}

QPolygonF FrontierLine(const TChartScale& scale, const std::vector<TFrontierStep>& steps) {
  QPolygonF line;
  for (size_t i = 0; i < steps.size(); ++i) {
    const TFrontierStep& step = steps[i];
    if (i > 0)
      line << QPointF(scale.At(step.Length, 0).x(), line.back().y());
    line << scale.At(step.Length, step.Priority);
  }
  if (!line.isEmpty())
    line << QPointF(scale.Plot.right(), line.back().y());
  return line;
}

void PaintChart(QPainter& painter, const QRectF& area, const TChartData& data, const std::vector<int>& marked,
                double unit) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(area, Qt::white);
  const TChartScale s(data, area, unit);
  const QRectF& plot = s.Plot;

  // Grid lines and tick labels.
  painter.setFont(ChartFont(unit, 11));
  const QFontMetricsF metrics(painter.font());
  // As many length ticks as their labels have room for side by side, at most eight.
  const double widestX = std::max(metrics.horizontalAdvance(QString::number(std::llround(s.MinX))),
                                  metrics.horizontalAdvance(QString::number(std::llround(s.MaxX))));
  const int ticksX = std::clamp(int(plot.width() / (widestX + 12 * unit)), 1, 8);
  const double stepX = TickStep(s.MaxX - s.MinX, ticksX), stepY = TickStep(s.MaxY - s.MinY, 6);
  for (double x = std::ceil(s.MinX / stepX) * stepX; x <= s.MaxX; x += stepX) {
    const double at = s.At(qint64(std::llround(x)), 0).x();
    painter.setPen(QPen(GridColour, unit));
    painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(at - widestX, plot.bottom() + 3 * unit, 2 * widestX, metrics.height()), Qt::AlignHCenter,
                     QString::number(std::llround(x)));
  }
  for (double y = std::ceil(s.MinY / stepY) * stepY; y <= s.MaxY; y += stepY) {
    const double at = s.At(0, qint64(std::llround(y))).y();
    painter.setPen(QPen(GridColour, unit));
    painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), at - metrics.height() / 2, plot.left() - area.left() - 4 * unit, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(std::llround(y)));
  }
  painter.setPen(QPen(Qt::black, unit));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);
  painter.drawText(QRectF(plot.left(), plot.bottom() + 4 * unit + metrics.height(), plot.width(), metrics.height() + 4 * unit),
                   Qt::AlignHCenter, ChartTexts::tr("Использованная длина"));
  painter.save();
  painter.translate(area.left() + 2 * unit, plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), metrics.height()), Qt::AlignHCenter,
                   ChartTexts::tr("Приоритет"));
  painter.restore();

  // The points, those that do not fit behind those that do.
  painter.setClipRect(plot);
  QPolygonF fit, noFit;
  for (size_t n = 0; n < data.Points.size(); ++n) {
    const TChartPoint& p = data.Points[n];
    (p.Fits() ? fit : noFit) << s.At(p.Used, p.Priority);
  }
  painter.setPen(QPen(NoFitColour, 5 * unit, Qt::SolidLine, Qt::RoundCap));
  painter.drawPoints(noFit);
  painter.setPen(QPen(FitColour, 5 * unit, Qt::SolidLine, Qt::RoundCap));
  painter.drawPoints(fit);

  // The frontier as steps: each priority holds until the length at which a higher one is reached.
  if (!s.FrontierPolyline.isEmpty()) {
    painter.setPen(QPen(FrontierColour, 2 * unit));
    painter.drawPolyline(s.FrontierPolyline);
  }

  // The volume.
  const double volumeX = s.At(data.Volume, 0).x();
  painter.setPen(QPen(VolumeColour, 2 * unit, Qt::DashLine));
  painter.drawLine(QPointF(volumeX, plot.top()), QPointF(volumeX, plot.bottom()));
  painter.setPen(VolumeColour);
  painter.drawText(QPointF(s.VolumeLabel.left(), s.VolumeLabel.top() + metrics.ascent()),
                   ChartTexts::tr("объем %1").arg(data.Volume));

  // The rows selected in the ranked table, ringed.
  painter.setPen(QPen(Qt::black, 1.5 * unit));
  for (int n : marked)
    if (n >= 0 && size_t(n) < data.Points.size())
      painter.drawEllipse(s.At(data.Points[size_t(n)].Used, data.Points[size_t(n)].Priority), 6 * unit, 6 * unit);

  // The greedy choice, an open diamond around its point.
  if (data.Greedy >= 0) {
    const TChartPoint& greedy = data.Points[size_t(data.Greedy)];
    painter.setPen(QPen(GreedyColour, 2 * unit));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(Diamond(s.At(greedy.Used, greedy.Priority), GreedyRadius * unit));
  }

  // The best variant, marked and labelled with its vector: beside its mark, or outside the plot
  // with a leader line.
  painter.setClipping(false);
  if (data.Best >= 0) {
    const TChartPoint& best = data.Points[size_t(data.Best)];
    const QPointF at = s.At(best.Used, best.Priority);
    if (!s.BestLeader.isNull()) {
      painter.setPen(QPen(BestColour, unit));
      painter.drawLine(s.BestLeader);
    }
    painter.setPen(QPen(Qt::white, unit));
    painter.setBrush(BestColour);
    painter.drawEllipse(at, BestRadius * unit, BestRadius * unit);
    painter.setFont(ChartFont(unit, 12, true));
    const QFontMetricsF bold(painter.font());
    // On a light backing, so that the grid lines behind do not cross the letters.
    painter.fillRect(s.BestLabel, QColor(255, 255, 255, 215));
    painter.setPen(BestColour);
    painter.drawText(QPointF(s.BestLabel.left() + 2 * unit, s.BestLabel.top() + unit + bold.ascent()), s.BestText);
  }

  // The legend above the plot, in the rows the scale gave it.
  painter.setFont(ChartFont(unit, 11));
  for (int i = 0; i < s.LegendTexts.size(); ++i) {
    const QRectF& entry = s.LegendEntries[size_t(i)];
    const double x = entry.left(), y = entry.center().y();
    switch (i) {
    case 0:
    case 1:
      painter.setPen(QPen(i == 0 ? FitColour : NoFitColour, 7 * unit, Qt::SolidLine, Qt::RoundCap));
      painter.drawPoint(QPointF(x + 8 * unit, y));
      break;
    case 2:
      painter.setPen(QPen(FrontierColour, 2 * unit));
      painter.drawPolyline(QPolygonF({QPointF(x, y + 4 * unit), QPointF(x + 8 * unit, y + 4 * unit),
                                      QPointF(x + 8 * unit, y - 4 * unit), QPointF(x + 16 * unit, y - 4 * unit)}));
      break;
    case 3:
      painter.setPen(QPen(VolumeColour, 2 * unit, Qt::DashLine));
      painter.drawLine(QPointF(x + 8 * unit, y - 7 * unit), QPointF(x + 8 * unit, y + 7 * unit));
      break;
    default:
      painter.setPen(QPen(GreedyColour, 2 * unit));
      painter.setBrush(Qt::NoBrush);
      painter.drawPolyline(Diamond(QPointF(x + 8 * unit, y), 6 * unit));
      break;
    }
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x + 20 * unit, y + metrics.ascent() / 2 - unit), s.LegendTexts[i]);
  }
  painter.restore();
}

QSize DefaultChartSize() { return {720, 454}; }

QString ChartTitle() { return ChartTexts::tr("График вариантов"); }

QString ChartSummary(const TChartData& data) {
  QString text = ChartTexts::tr("Вариантов: %1, помещаются: %2.").arg(data.Points.size()).arg(data.FitCount());
  if (data.Best >= 0) {
    const TChartPoint& best = data.Points[size_t(data.Best)];
    text += ChartTexts::tr(" Лучший: %1, длина %2, приоритет %3.")
                .arg(data.Vector(data.Best))
                .arg(best.Used)
                .arg(best.Priority);
  }
  if (const QString greedy = ChartGreedyText(data); !greedy.isEmpty())
    text += u' ' + greedy.front().toUpper() + greedy.mid(1) + u'.';
  return text;
}

QString ChartGreedyText(const TChartData& data) {
  if (data.Greedy < 0 || data.Best < 0)
    return {};
  return Selection::GreedyText(data.Problem, data.Greedy, data.Best);
}

QImage ChartImage(const TChartData& data, const std::vector<int>& marked, const QSize& size) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  PaintChart(painter, QRectF(QPointF(0, 0), size), data, marked);
  return image;
}

QByteArray ChartSvg(const TChartData& data, const std::vector<int>& marked, const QSize& size) {
  QBuffer buffer;
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(ChartTitle());
  svg.setDescription(ChartSummary(data));
  QPainter painter(&svg);
  PaintChart(painter, QRectF(QPointF(0, 0), size), data, marked);
  painter.end();
  return buffer.data();
}
