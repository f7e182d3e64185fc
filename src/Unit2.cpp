// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "Unit2.h"

#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"
#include "core/Solver.h"
#include "platform/Clipboard.h"
#include "platform/Drops.h"
#include "platform/Files.h"
#include "platform/Shell.h"
#include "platform/StdCtrls.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QStatusBar>
#include <vector>

using namespace Platform;

TForm2* Form2 = nullptr;

namespace {

// Decimal texts of 0..8192, four characters a row, for the grid: its numbering column reads
// the same numbers in every run, and rests and priorities are mostly small.
constexpr int NumberTextCount = (1 << Solver::MaxItems) + 1;
struct TNumberTexts {
  char16_t Chars[NumberTextCount * 4];
};
constexpr int DecimalLength(int v) { return v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : 4; }
constexpr TNumberTexts MakeNumberTexts() {
  TNumberTexts t{};
  for (int v = 0; v < NumberTextCount; ++v)
    for (int c = DecimalLength(v) - 1, rest = v; c >= 0; --c, rest /= 10)
      t.Chars[v * 4 + c] = char16_t(u'0' + rest % 10);
  return t;
}
constexpr TNumberTexts NumberTexts = MakeNumberTexts();

// The grid's texts as strings made once: a cell that already shows one of them is then
// recognised by its data alone, with no string made or dropped on the way.
const std::vector<QString>& NumberStrings() {
  static const std::vector<QString> strings = [] {
    std::vector<QString> s(NumberTextCount);
    for (int v = 0; v < NumberTextCount; ++v)
      s[size_t(v)] = QString::fromRawData(reinterpret_cast<const QChar*>(NumberTexts.Chars + v * 4), DecimalLength(v));
    return s;
  }();
  return strings;
}

// Cells[col][row] := IntToStr(value), shared from the table where it has the text.
void SetNumber(TStringGrid* grid, int col, int row, int value, const std::vector<QString>& strings) {
  if (value >= 0 && value < NumberTextCount)
    grid->SetCell(col, row, strings[size_t(value)]);
  else
    grid->SetCell(col, row, IntToStr(value));
}

}  // namespace

TForm2::TForm2(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint) {
  setupUi(this);
  // The designed client area lies below the menu bar.
  setFixedSize(width(), height() + MainMenu1->sizeHint().height());
  GiveShortcutPriority(this, N6);
  N8->setShortcuts(QKeySequence::Copy);  // Ctrl+C, and the platform's Ctrl+Insert
  SaveDialog1.DefaultExt = QStringLiteral("txt");
  SaveDialog1.FileName = QStringLiteral("result");
  // The described file first and chosen; the same text in UTF-8 beside it, for editors that
  // do not read Windows-1251.
  SaveDialog1.Filter = QStringLiteral("Текстовый файл|*.txt|Текстовый файл UTF-8|*.txt");
  SaveDialog2.DefaultExt = QStringLiteral("pdf");
  SaveDialog2.FileName = QStringLiteral("report");
  SaveDialog2.Filter = QStringLiteral("Документ PDF|*.pdf");

  using F = TForm2;
  Bind(Button1, &QPushButton::clicked, this, &F::Button1Click);
  Bind(N6, &QAction::triggered, this, &F::N6Click);
  Bind(N5, &QAction::triggered, this, &F::N5Click);
  Bind(N7, &QAction::triggered, this, &F::N7Click);
  Bind(N2, &QAction::triggered, this, &F::N2Click);
  Bind(N8, &QAction::triggered, this, &F::N8Click);
  Bind(N9, &QAction::triggered, this, &F::N9Click);
  Bind(N10, &QAction::triggered, this, &F::N10Click);
  Bind(N11, &QAction::triggered, this, &F::N11Click);
  Bind(StringGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, &F::StringGrid1SelectionChange);
  // A problem dropped here opens as Back and then «Открыть задачу…» would open it.
  BindDrops(this, [this](const QString& file) {
    N6Click();
    Form1->OpenProblem(file);
  });
}

void TForm2::FormCreate() {
  Hide();
  StringGrid1->SetCell(0, 0, QStringLiteral("Вектор"));
  StringGrid1->SetCell(1, 0, QStringLiteral("Длина"));
  StringGrid1->SetCell(2, 0, QStringLiteral("Приоритет"));
  StringGrid1->SetCell(3, 0, QStringLiteral("Номер"));
}

void TForm2::ShowRanking(const Solver::TWorkspaceSet& set, int count, const Solver::TTable& table) {
  // The chart of an earlier solve closes. Of this solve only the table and the ranking's order
  // are kept here; the chart's selections are evaluated when the chart or the report needs them.
  if (ChartWindow) {
    ChartWindow->close();
    ChartWindow->StatusBar1->clearMessage();  // it spoke of a point of the earlier solve
  }
  Table = table;
  ChartMade = false;
  // The vectors refer to the solver's own texts: copies cost no allocation, and they outlive a
  // later solve that fails midway and overwrites the workspace.
  RankedVectors.resize(size_t(std::max(count, 1)));
  for (int r = 1; r <= count - 1; ++r)
    RankedVectors[size_t(r)] = set.Results[r].Vector;

  TStringGrid* grid = StringGrid1;
  const std::vector<QString>& numbers = NumberStrings();
  // Slot 0 (the all-zero selection's first copy) is never shown: the ranking is 1..count-1.
  for (int r = 1; r <= count - 1; ++r) {
    const Solver::sort& e = set.Results[r];
    if (e.Priority >= 0) {
      SetNumber(grid, 1, r, e.Rest, numbers);
      SetNumber(grid, 2, r, e.Priority, numbers);
      grid->SetCell(0, r, e.Vector);
    }
  }
  grid->SetRowCount(count);
  grid->SetFixedRows(1);
  for (int i = 1; i <= set.Size; ++i)
    SetNumber(grid, 3, i, i, numbers);
  // A new ranking is shown from its best row: the view at the top, the current cell in row 1
  // (in the column it was in), no rows of an earlier ranking selected.
  if (count > 1 && grid->selectionModel()) {
    const int column = std::max(0, grid->currentIndex().column());
    grid->selectionModel()->setCurrentIndex(grid->model()->index(0, column), QItemSelectionModel::Clear);
  }
  grid->scrollToTop();
  StaticText1->setText(QStringLiteral("Вектор - ") + grid->Cell(0, 1));
  StaticText2->setText(QStringLiteral("Остаточная длина - ") + grid->Cell(1, 1));
  StaticText3->setText(QStringLiteral("Приоритет - ") + grid->Cell(2, 1));
  for (QLabel* line : {StaticText1, StaticText2, StaticText3})
    FitToText(line);
}

void TForm2::Button1Click() { SaveResults(); }

QByteArray TForm2::ResultsText() const {
  const Platform::TStringGrid* grid = StringGrid1;
  return Solver::ResultsFile(grid->RowCount(), [grid](int column, int row) { return QStringView(grid->Cell(column, row)); });
}

void TForm2::SaveResults() {
  if (!SaveDialog1.Execute(this))
    return;
  const QByteArray text = ResultsText();
  WriteFileAtomically(SaveDialog1.FileName, SaveDialog1.FilterIndex == 2 ? DecodeWindows1251(text).toUtf8() : text);
}

void TForm2::FormCloseQuery(bool& /*CanClose*/) {
  if (AskWarningYesNo(QStringLiteral("Сохранить изменения?")))
    SaveResults();  // a failed save raises and so abandons the close
  Form4->Close();
}

void TForm2::N6Click() {
  if (ChartWindow)
    ChartWindow->close();
  Form4->Show();
  Hide();
  Form1->ProgressBar1->SetPosition(0);
  Form1->Hide();
}

void TForm2::N5Click() { Close(); }

void TForm2::N7Click() { StartHelp(); }

void TForm2::N2Click() { AboutBox->ShowModal(); }

void TForm2::N8Click() { QGuiApplication::clipboard()->setMimeData(TableMimeData(StringGrid1->SelectedRowsText(), {0})); }

const TChartData& TForm2::ChartData() {
  if (ChartMade)
    return Chart;
  Chart.NumberOfRank.assign(RankedVectors.size(), -1);
  for (size_t r = 1; r < RankedVectors.size(); ++r) {
    int number = 0;
    for (QChar c : std::as_const(RankedVectors[r]))
      number = 2 * number + (c == u'1');
    Chart.NumberOfRank[r] = number;
  }
  Chart.ItemCount = Table.ItemCount;
  Chart.Volume = StrToInt(Table.Volume);
  const std::vector<Solver::TEvaluation> all = Solver::EvaluateAllSelections(Table);
  Chart.Points.resize(all.size());
  for (size_t n = 0; n < all.size(); ++n)
    Chart.Points[n] = {qint64(Chart.Volume) - all[n].Rest, all[n].Rest, all[n].Priority, 0};
  for (size_t r = 1; r < Chart.NumberOfRank.size(); ++r)
    Chart.Points[size_t(Chart.NumberOfRank[r])].Rank = int(r);
  Chart.Best = Chart.NumberOfRank.size() > 1 ? Chart.NumberOfRank[1] : -1;
  Chart.Frontier = EfficientFrontier(Chart.Points);
  ChartMade = true;
  return Chart;
}

void TForm2::N9Click() {
  if (!ChartWindow)
    ChartWindow = new TChartWindow(this);
  ChartWindow->Chart1->SetData(&ChartData());
  StringGrid1SelectionChange();
  ChartWindow->Show();
}

void TForm2::StringGrid1SelectionChange() {
  if (!ChartWindow || !ChartMade)
    return;
  std::vector<int> numbers;
  for (const QModelIndex& index : StringGrid1->selectionModel()->selectedRows()) {
    const size_t row = size_t(index.row()) + 1;
    if (row < Chart.NumberOfRank.size())
      numbers.push_back(Chart.NumberOfRank[row]);
  }
  ChartWindow->Chart1->SetMarked(std::move(numbers));
}

void TForm2::SelectRankedRow(int row) {
  const QModelIndex index = StringGrid1->model()->index(row - 1, 0);
  StringGrid1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  StringGrid1->scrollTo(index);
}

TChartWindow::TChartWindow(QWidget* parent) : TForm(parent, Qt::Window) {
  setupUi(this);
  SetCentred();  // and kept wholly on a small screen
  // No default suffix: a name without one gets that of the chosen filter (see N2Click).
  SaveDialog1.FileName = QStringLiteral("chart");
  SaveDialog1.Filter = QStringLiteral("Изображение PNG|*.png|Рисунок SVG|*.svg");
  using F = TChartWindow;
  Bind(Chart1, &TChart::PointClick, this, &F::Chart1PointClick);
  Bind(N2, &QAction::triggered, this, &F::N2Click);
  Bind(N3, &QAction::triggered, this, &F::N3Click);
  Bind(N4, &QAction::triggered, this, &F::N4Click);
  Bind(N6, &QAction::triggered, this, &F::N6Click);
}

void TChartWindow::Chart1PointClick() {
  const TChartData& data = Chart1->Data();
  const int number = Chart1->ClickedNumber;
  const TChartPoint& point = data.Points.at(size_t(number));
  if (point.Fits()) {
    Form2->SelectRankedRow(point.Rank);
    StatusBar1->showMessage(QStringLiteral("Вариант %1: строка %2 таблицы").arg(data.Vector(number)).arg(point.Rank));
  } else {
    StatusBar1->showMessage(QStringLiteral("Вариант %1 не помещается: длина %2 больше объема %3")
                                .arg(data.Vector(number))
                                .arg(point.Used)
                                .arg(data.Volume));
  }
}

void TChartWindow::N2Click() {
  if (!SaveDialog1.Execute(this))
    return;
  if (QFileInfo(SaveDialog1.FileName).suffix().isEmpty())
    SaveDialog1.FileName += SaveDialog1.FilterIndex == 2 ? QStringLiteral(".svg") : QStringLiteral(".png");
  // The format by the name's suffix: SVG for .svg, PNG otherwise.
  if (SaveDialog1.FileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    WriteFileAtomically(SaveDialog1.FileName, Chart1->Svg());
    return;
  }
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  Chart1->Image().save(&png, "PNG");
  WriteFileAtomically(SaveDialog1.FileName, png.data());
}

void TChartWindow::N3Click() { QGuiApplication::clipboard()->setImage(Chart1->Image()); }

void TChartWindow::N4Click() { Close(); }

void TChartWindow::N6Click() { StartHelp(); }
