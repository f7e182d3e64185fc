// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The results window: the ranked table of feasible selections, the best one, and the
// results text file; the chart of every selection in a window of its own, and the report
// (Unit2Chart.*, Unit2Report.cpp).

#include "windows/Unit2Chart.h"
#include "core/Solver.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Forms.h"
#include "ui_Unit2.h"
#include "ui_Unit2Chart.h"

class QPageLayout;
class QPagedPaintDevice;

// The chart window of the results window: made on first use as its child window.
class TChartWindow : public Platform::TForm, private Ui::TChartWindow {
  Q_OBJECT
public:
  explicit TChartWindow(QWidget* parent);

  Platform::TSaveDialog SaveDialog1;

  using Ui::TChartWindow::Chart1;
  using Ui::TChartWindow::N2;
  using Ui::TChartWindow::N3;
  using Ui::TChartWindow::N4;
  using Ui::TChartWindow::N6;
  using Ui::TChartWindow::StatusBar1;

private:
  void Chart1PointClick();  // selects the point's row in the ranked table
  void N2Click();           // Save image
  void N3Click();           // Copy
  void N4Click();           // Close
  void N6Click();           // Help
};

class TForm2 : public Platform::TForm, private Ui::TForm2 {
  Q_OBJECT
public:
  explicit TForm2(QWidget* parent = nullptr);

  // Shows a ranking: the solver's workspace set and its stored count (slots 1..count-1 ranked,
  // best first) in the grid, numbered 1..2^N, and its best row in the three lines beside it.
  // Rows with a negative priority keep what they showed before.
  // The item table of the solve is kept for the chart and the report.
  void ShowRanking(const Solver::TWorkspaceSet& set, int count, const Solver::TTable& table);

  // The selections of the last solve, for the chart and the report.
  const TChartData& ChartData();
  // The chart window; null until the chart is first shown.
  TChartWindow* ChartWindow = nullptr;
  // Selects the ranked table's row (1..) alone and brings it into view.
  void SelectRankedRow(int row);
  // The report: the problem, the best variant, the chart and the ranked table, page by page.
  void PaintReport(QPagedPaintDevice& device);
  // The report as a PDF file's content, on pages of the layout.
  QByteArray ReportPdf(const QPageLayout& layout);

  Platform::TSaveDialog SaveDialog2;  // the report
  // The file's content for the grid as it stands, in Windows-1251.
  QByteArray ResultsText() const;

  Platform::TSaveDialog SaveDialog1;

  using Ui::TForm2::Button1;
  using Ui::TForm2::MainMenu1;
  using Ui::TForm2::N5;
  using Ui::TForm2::N6;
  using Ui::TForm2::N8;
  using Ui::TForm2::N9;
  using Ui::TForm2::N10;
  using Ui::TForm2::N11;
  using Ui::TForm2::StaticText1;
  using Ui::TForm2::StaticText2;
  using Ui::TForm2::StaticText3;
  using Ui::TForm2::StaticText4;
  using Ui::TForm2::StringGrid1;

protected:
  void FormCreate() override;
  void FormCloseQuery(bool& CanClose) override;

private:
  void Button1Click();  // Save results
  void N6Click();       // Back
  void N5Click();       // Exit
  void N7Click();       // Help
  void N2Click();       // About
  void N8Click();       // Copy, the grid's context menu
  void N9Click();       // Chart
  void N10Click();      // Save report (PDF)
  void N11Click();      // Print
  void StringGrid1SelectionChange();  // marks the selected rows' points in the chart

  std::vector<QString> RankedVectors;  // the ranked rows' vectors of the last solve; [0] unused
  TChartData Chart;  // made from them and the item table on first need
  bool ChartMade = false;
  Solver::TTable Table;  // the item table of the last solve

  // Asks for the file and writes the grid into it; raises EInOutError if that fails, in
  // which case any earlier file of that name is left as it was.
  void SaveResults();
};

extern TForm2* Form2;
