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

#include <QClipboard>
#include <QGuiApplication>

using namespace Platform;

TForm2* Form2 = nullptr;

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
  SaveDialog1.Filter = QStringLiteral("Текстовый файл|*.txt");

  using F = TForm2;
  Bind(Button1, &QPushButton::clicked, this, &F::Button1Click);
  Bind(N6, &QAction::triggered, this, &F::N6Click);
  Bind(N5, &QAction::triggered, this, &F::N5Click);
  Bind(N7, &QAction::triggered, this, &F::N7Click);
  Bind(N2, &QAction::triggered, this, &F::N2Click);
  Bind(N8, &QAction::triggered, this, &F::N8Click);
  BindDrops(this, [](const QString& file) { Form1->OpenProblem(file); });
}

void TForm2::FormCreate() {
  Hide();
  StringGrid1->SetCell(0, 0, QStringLiteral("Вектор"));
  StringGrid1->SetCell(1, 0, QStringLiteral("Длина"));
  StringGrid1->SetCell(2, 0, QStringLiteral("Приоритет"));
  StringGrid1->SetCell(3, 0, QStringLiteral("Номер"));
}

void TForm2::Button1Click() { SaveResults(); }

QByteArray TForm2::ResultsText() const {
  const Platform::TStringGrid* grid = StringGrid1;
  return Solver::ResultsFile(grid->RowCount(), [grid](int column, int row) { return QStringView(grid->Cell(column, row)); });
}

void TForm2::SaveResults() {
  if (!SaveDialog1.Execute(this))
    return;
  WriteFileAtomically(SaveDialog1.FileName, ResultsText());
}

void TForm2::FormCloseQuery(bool& /*CanClose*/) {
  if (AskWarningYesNo(QStringLiteral("Сохранить изменения?")))
    SaveResults();  // a failed save raises and so abandons the close
  Form4->Close();
}

void TForm2::N6Click() {
  Form4->Show();
  Hide();
  Form1->ProgressBar1->SetPosition(0);
  Form1->Hide();
}

void TForm2::N5Click() { Close(); }

void TForm2::N7Click() { StartHelp(); }

void TForm2::N2Click() { AboutBox->ShowModal(); }

void TForm2::N8Click() { QGuiApplication::clipboard()->setMimeData(TableMimeData(StringGrid1->SelectedRowsText(), {0})); }
