// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "windows/Unit2.h"

#include "windows/Unit1.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "core/Document.h"
#include "core/Selection.h"
#include "output/Report.h"
#include "output/ResultsText.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/Drops.h"
#include "platform/widgets/Language.h"
#include "platform/files/Files.h"
#include "platform/widgets/Shell.h"
#include "platform/widgets/StdCtrls.h"

#include <QBuffer>
#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPrinter>
#include <QStatusBar>
#include <vector>

using namespace Platform;

TForm2* Form2 = nullptr;

namespace {

// Cells[col][row] := IntToStr(value), shared from the document's texts where it has them.
void SetNumber(TStringGrid* grid, int col, int row, int value) { grid->SetCell(col, row, Document::NumberText(value)); }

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
  SaveDialog2.DefaultExt = QStringLiteral("pdf");
  SaveDialog2.FileName = QStringLiteral("report");
  ShowTexts();
  BindLanguageActions(this, LanguageRussian, LanguageEnglish);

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
  // The table shows the document's ranking; a cell or row count set by anyone else is taken
  // into it as set.
  StringGrid1->OnCellWritten([this](int col, int row, const QString& text) {
    if (!showing_)
      Document::Session.Ranking.SetCell(col, row, text);
  });
  StringGrid1->OnRowCountSet([this](int rows) {
    if (!showing_)
      Document::Session.Ranking.RowCount = rows;
  });
  // A ranked row's vector tells its items when pointed at, where it shows what the last solve
  // wrote there.
  StringGrid1->SetCellHint([this](int col, int row) {
    const Document::TRanking& ranking = Document::Session.Ranking;
    if (col != 0 || row < 1 || row >= ranking.RowCount || size_t(row) >= ranking.NumberOfRank.size())
      return QString();
    const TChartData& chart = Document::Session.ChartData();
    const int number = ranking.NumberOfRank[size_t(row)];
    if (StringGrid1->Cell(0, row) != chart.Vector(number))
      return QString();
    return Selection::ItemsText(chart.Problem, number);
  });
  // A problem dropped here opens as Back and then «Открыть задачу…» would open it.
  BindDrops(this, [this](const QString& file) {
    N6Click();
    Form1->OpenProblem(file);
  });
}

// The texts that the code sets, in the interface's language.
void TForm2::ShowTexts() {
  // The described file first and chosen; the same text in UTF-8 beside it, for editors that
  // do not read Windows-1251.
  SaveDialog1.Filter = tr("Текстовый файл|*.txt|Текстовый файл UTF-8|*.txt");
  SaveDialog2.Filter = tr("Документ PDF|*.pdf|Первая страница (PDF)|*.pdf");
  if (!StaticText1->text().isEmpty())
    ShowBestVariant();
}

void TForm2::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    retranslateUi(this);
    for (int column = 0; column <= 3; ++column)
      StringGrid1->SetCell(column, 0, RankedColumnName(column));
    ShowTexts();
  }
  TForm::changeEvent(event);
}

void TForm2::ShowBestVariant() {
  const QStringList best = BestVariantLines(Document::Session.Ranking);
  StaticText1->setText(best[0]);
  StaticText2->setText(best[1]);
  StaticText3->setText(best[2]);
  for (QLabel* line : {StaticText1, StaticText2, StaticText3})
    FitToText(line);
}

void TForm2::FormCreate() {
  Hide();
  for (int column = 0; column <= 3; ++column)
    StringGrid1->SetCell(column, 0, RankedColumnName(column));
}

void TForm2::ShowRanking() {
  if (ChartWindow) {
    ChartWindow->close();
    ChartWindow->StatusBar1->clearMessage();  // it spoke of a point of the earlier solve
  }
  const Document::TRanking& ranking = Document::Session.Ranking;
  const int count = ranking.RowCount;
  TStringGrid* grid = StringGrid1;
  showing_ = true;
  // The rows the solve wrote; the others hold what they show, as the document's rows do.
  for (int r = 1; r <= count - 1; ++r) {
    grid->SetCell(1, r, ranking.Cell(1, r));
    grid->SetCell(2, r, ranking.Cell(2, r));
    grid->SetCell(0, r, ranking.Cell(0, r));
  }
  grid->SetRowCount(count);
  grid->SetFixedRows(1);
  for (int i = 1; i <= 1 << ranking.Table.ItemCount; ++i)
    SetNumber(grid, 3, i, i);
  showing_ = false;
  // A new ranking is shown from its best row: the view at the top, the current cell in row 1
  // (in the column it was in), no rows of an earlier ranking selected.
  if (count > 1 && grid->selectionModel()) {
    const int column = std::max(0, grid->currentIndex().column());
    grid->selectionModel()->setCurrentIndex(grid->model()->index(0, column), QItemSelectionModel::Clear);
  }
  grid->scrollToTop();
  ShowBestVariant();
}

void TForm2::Button1Click() { SaveResults(); }

QByteArray TForm2::ResultsText() const { return ::ResultsText(Document::Session.Ranking); }

void TForm2::SaveResults() {
  if (!SaveDialog1.Execute(this))
    return;
  const QByteArray text = ResultsText();
  WriteFileAtomically(SaveDialog1.FileName, SaveDialog1.FilterIndex == 2 ? DecodeWindows1251(text).toUtf8() : text);
}

void TForm2::FormCloseQuery(bool& /*CanClose*/) {
  if (AskWarningYesNo(tr("Сохранить изменения?")))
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

const TChartData& TForm2::ChartData() { return Document::Session.ChartData(); }

void TForm2::N9Click() {
  if (!ChartWindow) {
    ChartWindow = new TChartWindow(this);
    connect(ChartWindow, &TChartWindow::RankedRowChosen, this, &TForm2::SelectRankedRow);
  }
  ChartWindow->Chart1->SetData(&ChartData());
  ChartWindow->ShowGreedy();
  StringGrid1SelectionChange();
  ChartWindow->Show();
}

void TForm2::StringGrid1SelectionChange() {
  if (!ChartWindow || !Document::Session.ChartDataMade())
    return;
  const std::vector<int>& numberOfRank = Document::Session.Ranking.NumberOfRank;
  std::vector<int> numbers;
  for (const QModelIndex& index : StringGrid1->selectionModel()->selectedRows()) {
    const size_t row = size_t(index.row()) + 1;
    if (row < numberOfRank.size())
      numbers.push_back(numberOfRank[row]);
  }
  ChartWindow->Chart1->SetMarked(std::move(numbers));
}

void TForm2::SelectRankedRow(int row) {
  const QModelIndex index = StringGrid1->model()->index(row - 1, 0);
  StringGrid1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  StringGrid1->scrollTo(index);
}

QByteArray TForm2::ReportPdf(const QPageLayout& layout) { return ::ReportPdf(Document::Session, layout); }

void TForm2::N10Click() {
  if (!SaveDialog2.Execute(this))
    return;
  // The second file type is the first page alone, the hand-out.
  WriteFileAtomically(SaveDialog2.FileName, ::ReportPdf(Document::Session, DefaultReportLayout(),
                                                        SaveDialog2.FilterIndex == 2 ? FirstReportPage() : TReportPages()));
}

void TForm2::N11Click() {
  // One printer for the run, so that the dialog offers the printer or file chosen last time.
  if (!Printer) {
    Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    Printer->setDocName(ReportTitle());
    Printer->setCreator(ReportProgram());
  }
  QPrinter& printer = *Printer;
  if (!ExecutePrintDialog(printer, this, ReportPageCount(Document::Session, printer)))
    return;
  // The pages chosen, of the report on the paper chosen.
  TReportPages pages;
  if (printer.printRange() == QPrinter::PageRange)
    pages.Pages = printer.pageRanges();
  // Printing into a file is a save: written as every save is, so that a full disk or a folder
  // that takes no file is said and leaves no empty or torn file, on the pages the dialog set.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    WriteFileAtomically(printer.outputFileName(), ::ReportPdf(Document::Session, printer.pageLayout(), pages));
    return;
  }
  PaintReport(Document::Session, printer, pages);
}
