// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The results window: the ranked table of feasible selections, the best one, and the
// results text file.

#include "core/Solver.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "ui_Unit2.h"

class TForm2 : public Platform::TForm, private Ui::TForm2 {
  Q_OBJECT
public:
  explicit TForm2(QWidget* parent = nullptr);

  // Shows a ranking: the solver's workspace set and its stored count (slots 1..count-1 ranked,
  // best first) in the grid, numbered 1..2^N, and its best row in the three lines beside it.
  // Rows with a negative priority keep what they showed before.
  void ShowRanking(const Solver::TWorkspaceSet& set, int count);

  // The file's content for the grid as it stands, in Windows-1251.
  QByteArray ResultsText() const;

  Platform::TSaveDialog SaveDialog1;

  using Ui::TForm2::Button1;
  using Ui::TForm2::MainMenu1;
  using Ui::TForm2::N5;
  using Ui::TForm2::N6;
  using Ui::TForm2::N8;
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

  // Asks for the file and writes the grid into it; raises EInOutError if that fails, in
  // which case any earlier file of that name is left as it was.
  void SaveResults();
};

extern TForm2* Form2;
