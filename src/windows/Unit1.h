// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Selvarin has four windows, created once at start-up and only shown and hidden afterwards:
// the chooser (Unit4, the main window), the entry window (this unit), the results window
// (Unit2, with its chart window) and the About window (Unit3). They meet through the window
// references and one document (src/core/Document.h): the problem as numbers with the texts they
// were typed as, the six program-wide values declared here as its fields, and the last ranking.
// The entry window writes what the user enters into the document and shows it in its item table;
// the solver (src/core, called from Unit1Solver.cpp) reads the document, and the results window
// shows the ranking it leaves there. The results file, the chart and the report are made from the
// document (src/output), never from another window's cells.

#include "core/Document.h"
#include "core/ProblemText.h"
#include "core/Solver.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Forms.h"
#include "ui_Unit1.h"

#include <QString>

// The six shared values, fields of the document (Document::Session); all 0 at start.
extern int& ItemCount;       // 4..13 once the chooser's Next has run
extern int& VectorCount;     // 2^ItemCount, set when the entry window is shown
extern int& NextRow;         // the item row (1-based) that the next Add fills
extern int& Volume;          // the accepted volume
extern int& RestLength;      // results of the last EvaluateVector
extern int& VectorPriority;

// The solver's record and workspace (src/core/Solver.h), under the names the units use.
using Solver::sort;
using Solver::TWorkspaceSet;
using Solver::WorkspaceSet;

// The vector number's base-len(alphabet) numeral, filled on the left with "0" to ItemCount.
QString NumberToVector(int number, const QString& alphabet);
// Sets RestLength and VectorPriority for a selection vector from the item table and Volume.
void EvaluateVector(const QString& vector);
// Evaluates every selection of the item table into the workspace set of ItemCount and ranks
// the feasible ones by priority (highest first), then rest (smallest first), keeping the
// enumeration order of ties; RestLength and VectorPriority keep the last evaluation. Returns
// the stored count: slots 1..count-1 hold the ranking.
int SolveRun(const TWorkspaceSet& set);

class TForm1 : public Platform::TForm, private Ui::TForm1 {
  Q_OBJECT
public:
  explicit TForm1(QWidget* parent = nullptr);
  // The window without its controls, for OpenAtStart.
  struct TContentLater {};
  explicit TForm1(TContentLater);

  // Reads a problem file for «Открыть задачу…» or the start-up: true with the problem; otherwise
  // its message was shown.
  static bool ReadProblemFile(const QString& path, ProblemText::TProblem& problem);
  // The problem read at start-up shown in the window made without its controls: the window is
  // put on the screen first, sized for the problem, and its controls follow before its first
  // frame, which shows the problem as OpenProblem would.
  void OpenAtStart(const ProblemText::TProblem& problem, const QString& path);

  // Waits at least ms milliseconds while dispatching events (at least once).
  void Delay(int ms);

  // Opens a problem file as «Открыть задачу…» does once the file is chosen, from whichever
  // window is shown: true when it is open; otherwise its message was shown and nothing changed.
  bool OpenProblem(const QString& path);
  // The entry window made ready for a new problem of ItemCount items, as the chooser's Next
  // leaves it: the edits 0, Add and «Добавить объем» enabled, Solve disabled, no volume line,
  // every row of the document and of the table 0.
  void Reset();

  // Pastes rows of items (and a volume line) into the free rows, as «Вставить» does with the
  // clipboard's text (clipboard) or a drop does with the text dropped.
  void PasteText(const QString& text, bool clipboard);

  Platform::TOpenDialog OpenDialog1;
  Platform::TSaveDialog SaveDialog1;

  using Ui::TForm1::Button2;
  using Ui::TForm1::Button3;
  using Ui::TForm1::Button4;
  using Ui::TForm1::Button5;
  using Ui::TForm1::Button6;
  using Ui::TForm1::Edit1;
  using Ui::TForm1::Edit2;
  using Ui::TForm1::Edit3;
  using Ui::TForm1::GroupBox1;
  using Ui::TForm1::Label8;
  using Ui::TForm1::N10;
  using Ui::TForm1::N11;
  using Ui::TForm1::N4;
  using Ui::TForm1::N5;
  using Ui::TForm1::N6;
  using Ui::TForm1::N8;
  using Ui::TForm1::N9;
  using Ui::TForm1::ProgressBar1;
  using Ui::TForm1::StatusBar1;
  using Ui::TForm1::StringGrid1;

protected:
  void changeEvent(QEvent* event) override;
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;

private:
  void Button2Click();  // Add
  void Button3Click();  // Delete
  void Button4Click();  // Clear
  void N4Click();       // New
  void N10Click();      // Open problem
  void N11Click();      // Save problem
  void Button6Click();  // Add volume
  void Button5Click();  // Solve
  void N6Click();       // Back
  void N5Click();       // Exit
  void N7Click();       // Help
  void N2Click();       // About
  void N8Click();       // Copy, the item table's context menu
  void N9Click();       // Paste, the item table's context menu

  void Edit1KeyPress(QChar& Key);
  void Edit2KeyPress(QChar& Key);
  void Edit3KeyPress(QChar& Key);
  void Edit1Click();
  void Edit2Click();
  void Edit3Click();
  void FormMouseMove();
  void StringGrid1MouseMove();
  void Edit1MouseMove();
  void Edit2MouseMove();
  void Edit3MouseMove();
  void Button5MouseMove();

  void ShowTexts();
  void ShowHeadings();
  // A status hint, kept as its source text so that it follows a change of language.
  void ShowHint(const char* text);
  const char* hint_ = nullptr;
  QString volumeShown_;  // the volume as the volume line shows it
  QString savedName_;    // the save dialog's first name, in the language it was set in

  void RecomputeTotals();
  // An item row into the document and the table; the table's rows from the document.
  void SetItem(int row, const QString& length, const QString& priority);
  void ShowItemRows(int rows);
  void ShowTotals();
  // The item count, the table and the volume of an accepted problem, put there as the chooser's
  // Next, the Adds and «Добавить объем» would put them.
  // The window is hidden or waits for its controls to be shown; the path is kept for the next opening.
  void ShowProblem(const ProblemText::TProblem& problem, const QString& path);
  // The controls of the window with their bindings.
  void MakeContent();
  void FillFreeRows(const QStringList& lengths, const QStringList& priorities, const QString& volume);
  // The rows typed so far: 1..FilledRows().
  int FilledRows() const;
  void EditInputRejected();
  void ShowResults(const TWorkspaceSet& set, int count);
  // A solve runs: its animation lets events through, and a click or a key meanwhile starts nothing.
  bool Solving = false;
};

extern TForm1* Form1;
