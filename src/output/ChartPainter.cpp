// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "output/ChartPainter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#ifdef SELVARIN_HAVE_SVG
#include <QSvgGenerator>
#endif
#include <algorithm>
#include <cmath>
#include <functional>

// The context of this file's texts for the translation tools.
struct ChartTexts {
  Q_DECLARE_TR_FUNCTIONS(ChartTexts)
};

namespace {

// Fitting selections in a strong blue, the others in a faint grey-blue behind them; the
// frontier in green, the volume in red, the best variant in dark red: apart for the colour-blind
// too, as the volume line is dashed and the best variant is the one large mark.
const QColor FitColour(0, 82, 204), NoFitColour(184, 196, 216), FrontierColour(0, 140, 70),
    VolumeColour(210, 30, 30), BestColour(150, 0, 40), GridColour(228, 228, 228);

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
  Plot = area.adjusted(left, 34 * scale, -18 * scale, -46 * scale);
}

QPointF TChartScale::At(qint64 used, qint64 priority) const {
  return {Plot.left() + (double(used) - MinX) / (MaxX - MinX) * Plot.width(),
          Plot.bottom() - (double(priority) - MinY) / (MaxY - MinY) * Plot.height()};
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
  if (!data.Frontier.empty()) {
    QPolygonF line;
    for (size_t i = 0; i < data.Frontier.size(); ++i) {
      const TFrontierStep& step = data.Frontier[i];
      if (i > 0)
        line << QPointF(s.At(step.Length, 0).x(), line.back().y());
      line << s.At(step.Length, step.Priority);
    }
    line << QPointF(plot.right(), line.back().y());
    painter.setPen(QPen(FrontierColour, 2 * unit));
    painter.drawPolyline(line);
  }

  // The volume.
  const double volumeX = s.At(data.Volume, 0).x();
  painter.setPen(QPen(VolumeColour, 2 * unit, Qt::DashLine));
  painter.drawLine(QPointF(volumeX, plot.top()), QPointF(volumeX, plot.bottom()));
  painter.setPen(VolumeColour);
  // Right of the line, or left of it where the plot ends before the label does.
  const QString volume = ChartTexts::tr("объем %1").arg(data.Volume);
  double volumeLabelX = volumeX + 4 * unit;
  if (volumeLabelX + metrics.horizontalAdvance(volume) > plot.right())
    volumeLabelX = volumeX - 4 * unit - metrics.horizontalAdvance(volume);
  painter.drawText(QPointF(volumeLabelX, plot.top() + metrics.ascent() + 2 * unit), volume);

  // The rows selected in the ranked table, ringed.
  painter.setPen(QPen(Qt::black, 1.5 * unit));
  for (int n : marked)
    if (n >= 0 && size_t(n) < data.Points.size())
      painter.drawEllipse(s.At(data.Points[size_t(n)].Used, data.Points[size_t(n)].Priority), 6 * unit, 6 * unit);

  // The best variant, marked and labelled with its vector.
  if (data.Best >= 0) {
    const TChartPoint& best = data.Points[size_t(data.Best)];
    const QPointF at = s.At(best.Used, best.Priority);
    painter.setPen(QPen(Qt::white, unit));
    painter.setBrush(BestColour);
    painter.drawEllipse(at, 6 * unit, 6 * unit);
    painter.setFont(ChartFont(unit, 12, true));
    const QString label = ChartTexts::tr("лучший: %1").arg(data.Vector(data.Best));
    const QFontMetricsF bold(painter.font());
    QPointF text = at + QPointF(9 * unit, -9 * unit);
    if (text.x() + bold.horizontalAdvance(label) > plot.right())
      text.setX(at.x() - 9 * unit - bold.horizontalAdvance(label));
    if (text.y() - bold.ascent() < plot.top())
      text.setY(at.y() + 9 * unit + bold.ascent());
    // On a light backing, so that the frontier and the points behind do not cross the letters.
    painter.fillRect(QRectF(text.x() - 2 * unit, text.y() - bold.ascent() - unit, bold.horizontalAdvance(label) + 4 * unit,
                            bold.ascent() + bold.descent() + 2 * unit),
                     QColor(255, 255, 255, 215));
    painter.setPen(BestColour);
    painter.drawText(text, label);
  }
  painter.setClipping(false);

  // The legend above the plot.
  painter.setFont(ChartFont(unit, 11));
  const QStringList legend = {ChartTexts::tr("помещается"), ChartTexts::tr("не помещается"), ChartTexts::tr("граница"),
                              ChartTexts::tr("объем")};
  double legendWidth = 0;
  for (const QString& text : legend)
    legendWidth += 28 * unit + metrics.horizontalAdvance(text);
  // Above the plot from its left edge, moved left (as far as the area's edge) where a narrow
  // window has no room for it there.
  double x = std::max(area.left() + 4 * unit, std::min(plot.left(), area.right() - legendWidth));
  const double y = area.top() + 17 * unit;
  const auto entry = [&](const QString& text, const std::function<void(double)>& mark) {
    mark(x);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x + 20 * unit, y + metrics.ascent() / 2 - unit), text);
    x += 28 * unit + metrics.horizontalAdvance(text);
  };
  const auto dot = [&](const QColor& colour) {
    return [&painter, colour, y, unit](double at) {
      painter.setPen(QPen(colour, 7 * unit, Qt::SolidLine, Qt::RoundCap));
      painter.drawPoint(QPointF(at + 8 * unit, y));
    };
  };
  entry(legend[0], dot(FitColour));
  entry(legend[1], dot(NoFitColour));
  entry(legend[2], [&](double at) {
    painter.setPen(QPen(FrontierColour, 2 * unit));
    painter.drawPolyline(QPolygonF({QPointF(at, y + 4 * unit), QPointF(at + 8 * unit, y + 4 * unit),
                                    QPointF(at + 8 * unit, y - 4 * unit), QPointF(at + 16 * unit, y - 4 * unit)}));
  });
  entry(legend[3], [&](double at) {
    painter.setPen(QPen(VolumeColour, 2 * unit, Qt::DashLine));
    painter.drawLine(QPointF(at + 8 * unit, y - 7 * unit), QPointF(at + 8 * unit, y + 7 * unit));
  });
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
  return text;
}

QImage ChartImage(const TChartData& data, const std::vector<int>& marked, const QSize& size) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  PaintChart(painter, QRectF(QPointF(0, 0), size), data, marked);
  return image;
}

QByteArray ChartSvg(const TChartData& data, const std::vector<int>& marked, const QSize& size) {
#ifndef SELVARIN_HAVE_SVG
  Q_UNUSED(data);
  Q_UNUSED(marked);
  Q_UNUSED(size);
  return {};
#else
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
#endif
}
