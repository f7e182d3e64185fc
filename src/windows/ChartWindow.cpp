// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "windows/ChartWindow.h"

#include "core/Selection.h"
#include "platform/files/Files.h"
#include "platform/widgets/Language.h"
#include "platform/widgets/Shell.h"

#include <QBuffer>
#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QToolTip>

using namespace Platform;

// Shows the chart of a solve in a widget, tells what lies under the pointer, and hosts the widget
// in a window that saves or copies the picture. SetData stores a pointer, and painting, hit tests,
// texts and exports read the data through it. Hit tests share the layout that Scale keeps for the
// present size. A click goes into ClickedNumber before PointClick is emitted; the window reads it
// there, passes on the row of a point that fits and writes the status bar. On a language change
// both classes rebuild the texts made in code.
const TChartData& TChart::NoData() {
  static const TChartData none;
  return none;
}

TChart::TChart(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(ChartTitle());
}

void TChart::SetData(const TChartData* data) {
  // A null pointer becomes the shared empty chart, so data_ can be dereferenced everywhere without
  // a test.
  data_ = data ? data : &NoData();
  // Scale compares only sizes, so without this reset new data in a widget of the same size would
  // be hit-tested against the old layout.
  scale_.reset();
  // Marks are numbers of points in the old data. SetMarked therefore has to come after SetData.
  marked_.clear();
  setAccessibleDescription(Summary());
  update();
}

void TChart::SetMarked(std::vector<int> numbers) {
  marked_ = std::move(numbers);
  update();
}

const TChartScale& TChart::Scale() const {
  if (!scale_ || scaleSize_ != size()) {
    scale_.emplace(*data_, rect());
    scaleSize_ = size();
  }
  return *scale_;
}

QPointF TChart::PointPosition(int number) const {
  // A number outside the data, -1 included, throws here: the cast makes a negative one too large
  // for at().
  const TChartPoint& p = data_->Points.at(size_t(number));
  return Scale().At(p.Used, p.Priority);
}

int TChart::PointAt(const QPoint& position) const {
  const TChartScale& s = Scale();
  const double reach = 6;
  int found = -1;
  // Distances are compared as squares, which spares the root. With a reach of 6 the limit is 36: a
  // point 3 across and 5 down gives 34 and is hit, one 4 across and 5 down gives 41 and is not.
  double nearest = reach * reach;
  for (size_t n = 0; n < data_->Points.size(); ++n) {
    const TChartPoint& p = data_->Points[n];
    const QPointF d = s.At(p.Used, p.Priority) - QPointF(position);
    const double distance = d.x() * d.x() + d.y() * d.y();
    // Of points in the same place, the one ranked highest.
    const bool better = found < 0 || distance < nearest ||
                        (distance == nearest && p.Fits() &&
                         (!data_->Points[size_t(found)].Fits() || p.Rank < data_->Points[size_t(found)].Rank));
    // A first point exactly at the limit still counts, because found is -1 then. On a tie a point
    // that fits replaces one that does not, and the lower rank wins between two that fit; between
    // two that do not, the earlier stays.
    if (distance <= reach * reach && better) {
      found = int(n);
      nearest = distance;
    }
  }
  return found;
}

QString TChart::PointText(int number) const {
  // The point's best selection first: that of the ranked table's highest row among those on it.
  const int best = Selection::SharingPoint(data_->Problem, number).front();
  const TChartPoint& p = data_->Points.at(size_t(best));
  const QString where = p.Fits() ? tr("номер %1 из %2").arg(p.Rank).arg(data_->FitCount())
                                 : tr("не помещается в объем %1").arg(data_->Volume);
  return tr("Вектор %1: %2\n").arg(data_->Vector(best), where) + Selection::PointText(data_->Problem, best);
}

QString TChart::FrontierText(const QPoint& position) const {
  const TChartScale& s = Scale();
  const double reach = 4;
  const QPointF at(position);
  bool near = false;
  // Starting at 1 pairs each corner with the one before it, so a polyline of fewer than two
  // corners gives no text.
  for (int i = 1; i < s.FrontierPolyline.size() && !near; ++i) {
    // The steps are level or upright: the distance to one is that to its bounding box.
    const QRectF step = QRectF(s.FrontierPolyline[i - 1], s.FrontierPolyline[i]).normalized();
    // Zero while the pointer is within the step's span, otherwise the gap to its nearer end; this
    // needs the normalized box, whose left is not beyond its right. For a level step from x 10 to
    // 50 at y 20 and the pointer at (53, 22), dx is 3 and dy is 2: 13 is within 16, so it is near.
    const double dx = std::max({step.left() - at.x(), 0.0, at.x() - step.right()});
    const double dy = std::max({step.top() - at.y(), 0.0, at.y() - step.bottom()});
    near = dx * dx + dy * dy <= reach * reach;
  }
  if (!near)
    return {};
  // The length comes from the pointer's x alone, even when the step was reached from above or
  // below.
  const qint64 length = s.LengthAt(at.x());
  const std::optional<int> priority = FrontierAt(data_->Frontier, length);
  return priority ? Selection::FrontierText(length, *priority) : QString();
}

QString TChart::Summary() const { return ChartSummary(*data_); }

// The widget's own size and its marks, at a device pixel ratio of 1.
QImage TChart::Image() const { return ChartImage(*data_, marked_, size()); }

QByteArray TChart::Svg() const { return ChartSvg(*data_, marked_, size()); }

void TChart::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    setAccessibleName(ChartTitle());
    setAccessibleDescription(Summary());
    update();
  }
  QWidget::changeEvent(event);
}

void TChart::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PaintChart(painter, rect(), *data_, marked_);
}

bool TChart::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int n = PointAt(help->pos());
    // A point takes precedence over the frontier where both are within reach.
    const QString text = n >= 0 ? PointText(n) : FrontierText(help->pos());
    if (!text.isEmpty())
      QToolTip::showText(help->globalPos(), text, this);
    else
      QToolTip::hideText();
    return true;
  }
  return QWidget::event(event);
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return QWidget::mouseReleaseEvent(event);
  const int n = PointAt(event->position().toPoint());
  if (n >= 0) {
    // The signal carries no number, so this has to be set before it is emitted. A click on empty
    // space leaves the earlier number in place.
    ClickedNumber = n;
    emit PointClick();
  }
}

TChartWindow::TChartWindow(QWidget* parent) : TForm(parent, Qt::Window) {
  // Creates the menu and status bars whose size hints the resize below reads.
  setupUi(this);
  // Sized so that the chart first has the size of a chart made without the window (the command
  // line's), whatever the menu and status bars take on this system.
  resize(DefaultChartSize().width(),
         DefaultChartSize().height() + MainMenu1->sizeHint().height() + StatusBar1->sizeHint().height());
  SetCentred();  // and kept wholly on a small screen
  // No default suffix: a name without one gets that of the chosen filter (see N2Click).
  SaveDialog1.FileName = QStringLiteral("chart");
  ShowTexts();
  BindLanguageActions(this, LanguageRussian, LanguageEnglish);
  using F = TChartWindow;
  Bind(Chart1, &TChart::PointClick, this, &F::Chart1PointClick);
  Bind(N2, &QAction::triggered, this, &F::N2Click);
  Bind(N3, &QAction::triggered, this, &F::N3Click);
  Bind(N4, &QAction::triggered, this, &F::N4Click);
  Bind(N6, &QAction::triggered, this, &F::N6Click);
}

// The texts that the code sets, in the interface's language.
void TChartWindow::ShowTexts() {
  // The order matters: N2Click takes filter 2 as SVG, so a translation must keep PNG first.
  SaveDialog1.Filter = tr("Изображение PNG|*.png|Рисунок SVG|*.svg");
  // A shown message is built anew from the data, and greedyShown_ tells which of the two it was;
  // an empty bar stays empty. The click's number is checked against the present points because
  // SetData does not reset it.
  if (!StatusBar1->currentMessage().isEmpty() && greedyShown_)
    ShowGreedy();
  else if (!StatusBar1->currentMessage().isEmpty() && Chart1->ClickedNumber >= 0 &&
           size_t(Chart1->ClickedNumber) < Chart1->Data().Points.size())
    ShowClickedPoint();
}

void TChartWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    retranslateUi(this);
    ShowTexts();
  }
  TForm::changeEvent(event);
}

void TChartWindow::Chart1PointClick() {
  const TChartPoint& point = Chart1->Data().Points.at(size_t(Chart1->ClickedNumber));
  if (point.Fits())
    emit RankedRowChosen(point.Rank);
  // A point that does not fit has no row to choose, so for it the status bar is the only response.
  ShowClickedPoint();
}

void TChartWindow::ShowClickedPoint() {
  greedyShown_ = false;
  const TChartData& data = Chart1->Data();
  const int number = Chart1->ClickedNumber;
  const TChartPoint& point = data.Points.at(size_t(number));
  const QString items = Selection::ItemsText(data.Problem, number);
  if (point.Fits()) {
    StatusBar1->showMessage(
        tr("Вариант %1, строка %2 таблицы — %3").arg(data.Vector(number)).arg(point.Rank).arg(items));
  } else {
    StatusBar1->showMessage(tr("Вариант %1 не помещается — %2").arg(data.Vector(number), items));
  }
}

void TChartWindow::ShowGreedy() {
  greedyShown_ = true;
  StatusBar1->showMessage(ChartGreedyText(Chart1->Data()));
}

void TChartWindow::N2Click() {
  if (!SaveDialog1.Execute(this))
    return;
  // With the SVG filter chosen, "chart" becomes "chart.svg" here and then takes the SVG branch
  // below; a suffix the user typed outranks the filter.
  if (QFileInfo(SaveDialog1.FileName).suffix().isEmpty())
    SaveDialog1.FileName += SaveDialog1.FilterIndex == 2 ? QStringLiteral(".svg") : QStringLiteral(".png");
  // The format by the name's suffix: SVG for .svg, PNG otherwise.
  if (SaveDialog1.FileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    WriteFileAtomically(SaveDialog1.FileName, Chart1->Svg());
    return;
  }
  // The picture is encoded in memory first, because the file is written from finished bytes in one
  // call.
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  Chart1->Image().save(&png, "PNG");
  WriteFileAtomically(SaveDialog1.FileName, png.data());
}

void TChartWindow::N3Click() { QGuiApplication::clipboard()->setImage(Chart1->Image()); }

void TChartWindow::N4Click() { Close(); }

void TChartWindow::N6Click() { StartHelp(); }
