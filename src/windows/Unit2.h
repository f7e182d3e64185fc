// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The results window: the ranked table of feasible selections, the best one, and the
// results text file; the chart of every selection in a window of its own, and the report
// (ChartWindow.*, and src/output for the report).

#include "windows/ChartWindow.h"
#include "core/Solver.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Forms.h"
#include "ui_Unit2.h"

#include <QPrinter>
#include <memory>

class QPageLayout;


class TForm2 : public Platform::TForm, private Ui::TForm2 {
  Q_OBJECT
public:
  explicit TForm2(QWidget* parent = nullptr);

  // Shows the document's last ranking in the grid, numbered 1..2^N, and its best row in the three
  // lines beside it (rows that the solve left alone show what they showed before); the chart of
  // an earlier solve closes.
  void ShowRanking();

  // The selections of the last solve, for the chart and the report (the document's).
  const TChartData& ChartData();
  // The chart window; null until the chart is first shown.
  TChartWindow* ChartWindow = nullptr;
  // Selects the ranked table's row (1..) alone and brings it into view.
  void SelectRankedRow(int row);
  // The report of the last solve as a PDF file's content, on pages of the layout
  // (src/output/Report.h).
  QByteArray ReportPdf(const QPageLayout& layout);

  Platform::TSaveDialog SaveDialog2;  // the report
  // The results file of the last solve, in Windows-1251 (src/output/ResultsText.h).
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
  void changeEvent(QEvent* event) override;
  void FormCreate() override;
  void FormCloseQuery(bool& CanClose) override;

private:
  void ShowTexts();
  void ShowBestVariant();  // the best row's three lines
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

  bool showing_ = false;  // while the grid is being written from the document
  std::unique_ptr<QPrinter> Printer;  // the print dialog's choices of the run, made on first print

  // Asks for the file and writes the grid into it; raises EInOutError if that fails, in
  // which case any earlier file of that name is left as it was.
  void SaveResults();
};

extern TForm2* Form2;
