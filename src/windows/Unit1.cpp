// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "windows/Unit1.h"

#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "core/ProblemText.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Drops.h"
#include "platform/widgets/Language.h"
#include "platform/files/Files.h"
#include "platform/widgets/Shell.h"
#include "platform/widgets/StdCtrls.h"

#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRadioButton>

using namespace Platform;

using Document::Session;

int& ItemCount = Session.Problem.ItemCount;
int& VectorCount = Session.VectorCount;
int& NextRow = Session.NextRow;
int& Volume = Session.Problem.Volume;
int& RestLength = Session.RestLength;
int& VectorPriority = Session.VectorPriority;

TForm1* Form1 = nullptr;

namespace {

struct TGeometry {
  int VectorCount, GridHeight, WindowHeight, ProgressTop;
};

// By item count 4..13. Window heights are outer heights: caption and frame included.
constexpr TGeometry Geometry[] = {
    {16, 153, 340, 245},   {32, 178, 340, 245},   {64, 203, 340, 245},   {128, 228, 340, 245},
    {256, 253, 365, 270},  {512, 278, 390, 295},  {1024, 303, 415, 320}, {2048, 328, 440, 345},
    {4096, 353, 465, 370}, {8192, 378, 490, 395},
};

// The caption and the fixed frame that the outer heights above include; the window system
// draws its own around our window.
constexpr int CaptionAndFrame = 25;

const QString Zero = QStringLiteral("0");

// What the three edits take from the keyboard: ASCII digits and Backspace.
bool Typeable(QChar key) { return (key >= u'0' && key <= u'9') || key == u'\b'; }

constexpr Qt::WindowFlags Flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// The window's width as its form gives it, for the window put on the screen before its form is
// made (the form's controls stay within it; TestStartup compares it with the form's).
constexpr int FormWidth = 551;

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent, Flags) { MakeContent(); }

TForm1::TForm1(TContentLater) : TForm(nullptr, Flags) {
  setWindowTitle(QCoreApplication::translate("TForm1", "Selvarin"));  // as the form's
}

void TForm1::MakeContent() {
  setupUi(this);
  setFixedSize(size());
  Edit1->setFocus();
  for (QLabel* label : {Label5, Label6, Label2, Label7, Label3, Label4, Label8})
    FitToText(label);
  for (QLineEdit* edit : {Edit1, Edit2, Edit3}) {
    AcceptDigitsOnly(edit);
    SelectAllOnEntry(edit);
  }
  GiveShortcutPriority(this, N6);
  // Beside Ctrl+C and Ctrl+V, the platform's other keys for them (Ctrl+Insert, Shift+Insert).
  N8->setShortcuts(QKeySequence::Copy);
  N9->setShortcuts(QKeySequence::Paste);
  OpenDialog1.InitialDir = ExamplesFolder();  // where the first opening of a run starts
  SaveDialog1.DefaultExt = QStringLiteral("selvarin");
  SaveDialog1.ConfirmOverwrite = true;
  ShowTexts();
  BindLanguageActions(this, LanguageRussian, LanguageEnglish);

  using F = TForm1;
  Bind(Button2, &QPushButton::clicked, this, &F::Button2Click);
  Bind(Button3, &QPushButton::clicked, this, &F::Button3Click);
  Bind(Button4, &QPushButton::clicked, this, &F::Button4Click);
  Bind(Button5, &QPushButton::clicked, this, &F::Button5Click);
  Bind(Button6, &QPushButton::clicked, this, &F::Button6Click);
  Bind(N4, &QAction::triggered, this, &F::N4Click);
  Bind(N10, &QAction::triggered, this, &F::N10Click);
  Bind(N11, &QAction::triggered, this, &F::N11Click);
  Bind(N6, &QAction::triggered, this, &F::N6Click);
  Bind(N5, &QAction::triggered, this, &F::N5Click);
  Bind(N7, &QAction::triggered, this, &F::N7Click);
  Bind(N2, &QAction::triggered, this, &F::N2Click);
  Bind(N8, &QAction::triggered, this, &F::N8Click);
  Bind(N9, &QAction::triggered, this, &F::N9Click);
  BindKeyPress(Edit1, [this](QChar& key) { Edit1KeyPress(key); });
  BindKeyPress(Edit2, [this](QChar& key) { Edit2KeyPress(key); });
  BindKeyPress(Edit3, [this](QChar& key) { Edit3KeyPress(key); });
  BindClick(Edit1, [this] { Edit1Click(); });
  BindClick(Edit2, [this] { Edit2Click(); });
  BindClick(Edit3, [this] { Edit3Click(); });
  BindMouseMove(centralWidget(), [this] { FormMouseMove(); });
  for (QWidget* surface : StringGrid1->findChildren<QWidget*>())
    BindMouseMove(surface, [this] { StringGrid1MouseMove(); });
  BindMouseMove(StringGrid1, [this] { StringGrid1MouseMove(); });
  BindMouseMove(Edit1, [this] { Edit1MouseMove(); });
  BindMouseMove(Edit2, [this] { Edit2MouseMove(); });
  BindMouseMove(Edit3, [this] { Edit3MouseMove(); });
  BindMouseMove(Button5, [this] { Button5MouseMove(); });
  for (QLineEdit* edit : {Edit1, Edit2, Edit3})
    Bind(edit, &QLineEdit::inputRejected, this, &F::EditInputRejected);
  // The table shows the document; a cell written by anyone else is taken into it as written.
  StringGrid1->OnCellWritten([](int col, int row, const QString& text) {
    Document::TProblem& problem = Session.Problem;
    if (col < 1 || col > 2 || row < 1 || row > problem.ItemCount + 1 || row > Document::MaxItems + 1)
      return;
    if (row == problem.ItemCount + 1)
      (col == 1 ? problem.TotalLength : problem.TotalPriority) = Document::TValue(text);
    else
      (col == 1 ? problem.Lengths : problem.Priorities)[row - 1] = Document::TValue(text);
  });
  const auto open = [](const QString& file) { Form1->OpenProblem(file); };
  BindDrops(this, open);
  BindDrops(StringGrid1, open, [this](const QString& text) { PasteText(text, false); });
}

void TForm1::FormCreate() { Hide(); }

// The texts that the code sets, in the interface's language.
void TForm1::ShowTexts() {
  const QString problems = tr("Задача Selvarin|*.selvarin");
  OpenDialog1.Filter = problems + tr("|Все файлы|*");
  OpenDialog1.Title = tr("Открыть задачу");
  SaveDialog1.Title = tr("Сохранить задачу");
  SaveDialog1.Filter = problems + tr("|Все файлы|*");
  // The name offered at first, until the user has chosen one.
  if (SaveDialog1.FileName == savedName_)
    SaveDialog1.FileName = tr("задача");
  savedName_ = tr("задача");
  if (ItemCount >= 4)
    ShowHeadings();
  if (!Label8->text().isEmpty())
    Label8->setText(tr("Объем - ") + volumeShown_);
  if (hint_)
    StatusBar1->SetSimpleText(tr(hint_));
  for (QLabel* label : {Label5, Label6, Label2, Label7, Label3, Label4, Label8})
    FitToText(label);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    retranslateUi(this);
    ShowTexts();
  }
  TForm::changeEvent(event);
}

void TForm1::ShowHeadings() {
  StringGrid1->SetCell(0, 0, tr("Номер"));
  StringGrid1->SetCell(1, 0, tr("Длина"));
  StringGrid1->SetCell(2, 0, tr("Приоритет"));
  StringGrid1->SetCell(0, ItemCount + 1, tr("Всего"));
}

void TForm1::ShowHint(const char* text) {
  hint_ = text;
  StatusBar1->SetSimpleText(tr(text));
}

void TForm1::FormShow() {
  Form4->Hide();
  StringGrid1->SetRowCount(ItemCount + 2);
  const TGeometry& g = Geometry[ItemCount - 4];
  VectorCount = g.VectorCount;
  StringGrid1->resize(StringGrid1->width(), g.GridHeight);
  setFixedSize(width(), g.WindowHeight - CaptionAndFrame);
  ProgressBar1->move(ProgressBar1->x(), g.ProgressTop);
  Button6->setEnabled(false);
  Session.Problem.ClearTable();
  for (int r = 1; r <= ItemCount + 1; ++r)
    StringGrid1->SetCell(0, r, IntToStr(r));
  ShowItemRows(ItemCount);
  ShowTotals();
  ShowHeadings();
  NextRow = 1;
}

void TForm1::SetItem(int row, const QString& length, const QString& priority) {
  Session.Problem.SetItem(row, length, priority);
  if (row >= 1 && row <= ItemCount) {
    StringGrid1->SetCell(1, row, length);
    StringGrid1->SetCell(2, row, priority);
  }
}

void TForm1::ShowItemRows(int rows) {
  const Document::TProblem& problem = Session.Problem;
  for (int r = 1; r <= rows && r <= Document::MaxItems; ++r) {
    StringGrid1->SetCell(1, r, problem.Lengths[r - 1].Text());
    StringGrid1->SetCell(2, r, problem.Priorities[r - 1].Text());
  }
}

void TForm1::ShowTotals() {
  StringGrid1->SetCell(1, ItemCount + 1, Session.Problem.TotalLength.Text());
  StringGrid1->SetCell(2, ItemCount + 1, Session.Problem.TotalPriority.Text());
}

void TForm1::Reset() {
  Edit1->setText(Zero);
  Edit2->setText(Zero);
  Edit3->setText(Zero);
  Button6->setEnabled(true);
  Button2->setEnabled(true);
  // Rows beyond the present row count are shown by the show handler, which sizes the table.
  Session.Problem.ClearTable();
  ShowItemRows(std::min(ItemCount, StringGrid1->RowCount() - 1));
  if (ItemCount + 1 <= StringGrid1->RowCount() - 1)
    ShowTotals();
  NextRow = 1;
  Button5->setEnabled(false);
  Label8->clear();
  FitToText(Label8);
}

void TForm1::FormClose() { Form4->Close(); }

// Column sums over all item rows into the total row; column 1 is written before column 2 is
// read. A value that is no integer, or a sum beyond 32 bits, ends the command there, and the
// table shows what the document then holds.
void TForm1::RecomputeTotals() {
  try {
    Session.Problem.ComputeTotals();
  } catch (...) {
    ShowTotals();
    throw;
  }
  ShowTotals();
}

void TForm1::Button2Click() {
  Button6->setEnabled(true);
  if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
    ShowMessage(tr("Введите значение в поле!"));
  } else {
    SetItem(NextRow, Edit1->text(), Edit2->text());
    ++NextRow;
  }
  // Also when the totals fail: the next Add must never reach the total row.
  const auto lastRowStep = [this] {
    if (NextRow == ItemCount + 1) {
      Button2->setEnabled(false);
      NextRow = ItemCount;
    }
  };
  try {
    RecomputeTotals();
  } catch (...) {
    lastRowStep();
    throw;
  }
  lastRowStep();
}

void TForm1::Button3Click() {
  // On a full table the last item lies in row NextRow itself: empty that row alone, so
  // that Delete always removes exactly the last item added.
  const bool full = !Button2->isEnabled();
  Button2->setEnabled(true);
  if (!full)
    --NextRow;
  // Delete on a table that is already empty leaves NextRow at 0 here, a row that the document
  // does not have: nothing is emptied.
  SetItem(NextRow, Zero, Zero);
  if (NextRow < 1)
    NextRow = 1;
  RecomputeTotals();
}

void TForm1::Button4Click() {
  Button2->setEnabled(true);
  Session.Problem.ClearTable();
  ShowItemRows(ItemCount);
  ShowTotals();
  NextRow = 1;
  Button6->setEnabled(false);
  Button5->setEnabled(false);
  Label8->clear();
  FitToText(Label8);
}

void TForm1::N4Click() { Button4Click(); }

void TForm1::Button6Click() {
  if (Edit3->text().isEmpty()) {
    ShowMessage(tr("Введите значение поля"));
    return;
  }
  // The totals are compared with the volume below: after a failed recomputation they no
  // longer match the items, so the command ends in the same error box instead.
  RecomputeTotals();
  const int value = StrToInt(Edit3->text());
  if (value != 0) {
    Volume = value;
    volumeShown_ = Edit3->text();
    Label8->setText(tr("Объем - ") + volumeShown_);
    FitToText(Label8);
    Button5->setEnabled(true);
  } else {
    // A refused 0 changes nothing: Volume, the volume line and Solve keep the earlier volume.
    ShowMessage(tr("Введите значение поля!"));
  }
  if (Session.Problem.TotalLength.Number() <= Volume) {
    ShowMessage(tr("Нет смысла в решении этой задачи, т.к. оптимизируемый объем не менее суммы"));
    Button5->setEnabled(false);
  }
}

void TForm1::Edit1KeyPress(QChar& Key) {
  if (Key == u'\r') {
    Edit2->setFocus();
    Key = QChar();
  } else if (!Typeable(Key)) {
    Key = QChar();
  }
}

void TForm1::Edit2KeyPress(QChar& Key) {
  if (Key == u'\r') {
    // With every row filled Add cannot take the focus; the volume is the next thing to enter.
    if (Button2->isEnabled())
      Button2->setFocus();
    else
      Edit3->setFocus();
    Key = QChar();
  } else if (!Typeable(Key)) {
    Key = QChar();
  }
}

void TForm1::Edit3KeyPress(QChar& Key) {
  if (!Typeable(Key))
    Key = QChar();
}

void TForm1::Edit1Click() { Edit1->selectAll(); }
void TForm1::Edit2Click() { Edit2->selectAll(); }
void TForm1::Edit3Click() { Edit3->selectAll(); }

void TForm1::FormMouseMove() { ShowHint(QT_TR_NOOP("Внимательно введите исходные данные!")); }
void TForm1::StringGrid1MouseMove() { ShowHint(QT_TR_NOOP("Исходные данные")); }
void TForm1::Edit1MouseMove() { ShowHint(QT_TR_NOOP("Введите удельную длину")); }
void TForm1::Edit2MouseMove() { ShowHint(QT_TR_NOOP("Введите приоритет")); }
void TForm1::Edit3MouseMove() { ShowHint(QT_TR_NOOP("Введите оптимизируемый объем")); }
void TForm1::Button5MouseMove() { ShowHint(QT_TR_NOOP("Нажмите для вывода решения")); }

void TForm1::N6Click() {
  Form4->Show();
  Hide();
}

void TForm1::N5Click() { Close(); }

void TForm1::N7Click() { StartHelp(); }

void TForm1::N2Click() { AboutBox->ShowModal(); }

void TForm1::N8Click() { QGuiApplication::clipboard()->setMimeData(TableMimeData(StringGrid1->SelectedRowsText(), {})); }

void TForm1::N9Click() { PasteText(QGuiApplication::clipboard()->text(), true); }

// Rows of length and priority into the free rows, as that many Adds would put them there, then
// the volume line as «Добавить объем» would take it; or nothing at all with a message that
// names the place in the table.
void TForm1::PasteText(const QString& text, bool clipboard) {
  using ProblemText::TFault;
  if (text.size() > ProblemText::MaxPasteSize) {
    ShowMessage(QStringLiteral("Ничего не вставлено: %1 больше %2 МБ, а строки таблицы предметов занимают намного меньше")
                    .arg(clipboard ? QStringLiteral("текст в буфере обмена") : QStringLiteral("перетащенный текст"))
                    .arg(ProblemText::MaxPasteSize / (1024 * 1024)));
    return;
  }
  QStringList lengths, priorities;
  for (int r = 1; r <= ItemCount; ++r) {
    lengths << Session.Problem.Lengths[r - 1].Text();
    priorities << Session.Problem.Priorities[r - 1].Text();
  }
  const int room = Button2->isEnabled() ? ItemCount - NextRow + 1 : 0;
  const ProblemText::TPastePlan plan = ProblemText::PlanPaste(text, lengths, priorities, NextRow, room);
  const TFault& f = plan.Fault;
  if (f.Kind == TFault::Nothing) {
    ShowMessage(clipboard ? tr("В буфере обмена нет строк с длиной и приоритетом")
                          : tr("В перетащенном тексте нет строк с длиной и приоритетом"));
    return;
  }
  const QString nothing = tr("Ничего не вставлено: ");
  if (f.Kind == TFault::TooManyRows) {
    ShowMessage(nothing + tr("строка %1 вставленного текста не помещается в таблицу "
                                         "(свободных строк: %2, строк для вставки: больше %2). Задачу с "
                                         "другим числом предметов откройте через «Файл → Открыть задачу…»")
                              .arg(f.Line)
                              .arg(plan.Room));
    return;
  }
  if (f.Kind != TFault::None) {
    QString where;
    if (f.Row)
      where = tr("строка %1 таблицы").arg(f.Row);
    if (f.Line)
      where += where.isEmpty() ? tr("строка %1 вставленного текста").arg(f.Line)
                               : tr(" (строка %1 вставленного текста)").arg(f.Line);
    if (f.Column && f.Kind != TFault::HeaderColumn)
      where += tr(", столбец «%1»").arg(ProblemText::ColumnName(f.Column));
    ShowMessage(nothing + (where.isEmpty() ? QString() : where + QStringLiteral(": ")) +
                ProblemText::FaultText(f, ProblemText::TSource::Text));
    return;
  }
  QStringList lengthsIn, prioritiesIn;
  for (const ProblemText::TRow& row : plan.Rows) {
    lengthsIn << row.Length;
    prioritiesIn << row.Priority;
  }
  FillFreeRows(lengthsIn, prioritiesIn, plan.Volume);
}

// Rows into the table from the next free row, as that many Adds would write them, then the
// volume (when there is one) as typing it and «Добавить объем» would take it.
void TForm1::FillFreeRows(const QStringList& lengths, const QStringList& priorities, const QString& volume) {
  for (qsizetype k = 0; k < lengths.size(); ++k) {
    SetItem(NextRow, lengths[k], priorities[k]);
    ++NextRow;
  }
  if (!lengths.isEmpty())
    Button6->setEnabled(true);
  if (NextRow == ItemCount + 1) {
    Button2->setEnabled(false);
    NextRow = ItemCount;
  }
  RecomputeTotals();
  if (!volume.isEmpty()) {
    Edit3->setText(volume);
    Button6Click();
  }
}

// A block of rows cannot go into one edit: the validator refuses it, and the user is told
// where it can go.
void TForm1::EditInputRejected() {
  const QString text = QGuiApplication::clipboard()->text();
  if (text.contains(u'\n') || text.contains(u'\r') || text.contains(u'\t'))
    ShowMessage(tr("В поле вставляется одно число. Строки с длиной и приоритетом вставьте в таблицу: "
                               "щёлкните таблицу и нажмите Ctrl+V"));
}

int TForm1::FilledRows() const { return Button2->isEnabled() ? NextRow - 1 : ItemCount; }

void TForm1::N10Click() {
  if (OpenDialog1.Execute(this))
    OpenProblem(OpenDialog1.FileName);
}

bool TForm1::ReadProblemFile(const QString& path, ProblemText::TProblem& problem) {
  const QString name = QFileInfo(path).fileName();
  QByteArray bytes;
  try {
    bytes = ReadWholeFile(path, ProblemText::MaxProblemSize);
  } catch (const EInOutError& e) {
    ShowMessage(tr("Задача не открыта: %1: %2").arg(ProblemText::Quoted(name), ErrorBoxText(e.Message)));
    return false;
  }
  ProblemText::TFault fault;
  if (!ProblemText::ReadProblem(bytes, problem, fault)) {
    const QString place = ProblemText::FaultPlace(fault);
    ShowMessage(tr("Задача не открыта: %1%2: %3")
                    .arg(ProblemText::Quoted(name), place.isEmpty() ? QString() : QStringLiteral(", ") + place,
                         ProblemText::FaultText(fault)));
    return false;
  }
  return true;
}

bool TForm1::OpenProblem(const QString& path) {
  ProblemText::TProblem problem;
  if (!ReadProblemFile(path, problem))
    return false;
  Hide();  // shown again for the problem's count, sized for it
  ShowProblem(problem, path);
  return true;
}

void TForm1::OpenAtStart(const ProblemText::TProblem& problem, const QString& path) {
  ShowBeforeContent(QSize(FormWidth, Geometry[problem.ItemCount - 4].WindowHeight - CaptionAndFrame));
  MakeContent();
  ShowProblem(problem, path);
}

void TForm1::ShowProblem(const ProblemText::TProblem& problem, const QString& path) {
  // The chooser shows the count as chosen (checked and focused, so that Back shows it with the
  // focus there), and the entry window opens for it as after Next.
  Form4->ShowCount(problem.ItemCount);
  Form4->OpenEntry();
  FillFreeRows(problem.Lengths, problem.Priorities, problem.Volume);  // row 1 is the first free one
  Session.Problem.Comments = problem.Comments;  // kept with the table until another file opens
  OpenDialog1.FileName = path;
}

// The rows typed so far, the item count, and the volume while it is accepted for this table
// and below its total length, so that the file opens again as it was left; the comments of
// the file opened last with them.
void TForm1::N11Click() {
  ProblemText::TProblem problem;
  problem.ItemCount = ItemCount;
  problem.Comments = Session.Problem.Comments;
  for (int r = 1; r <= FilledRows(); ++r) {
    problem.Lengths << Session.Problem.Lengths[r - 1].Text();
    problem.Priorities << Session.Problem.Priorities[r - 1].Text();
  }
  RecomputeTotals();
  if (!Label8->text().isEmpty() && Volume > 0 && Volume < Session.Problem.TotalLength.Number())
    problem.Volume = IntToStr(Volume);
  if (!SaveDialog1.Execute(this))
    return;
  WriteFileAtomically(SaveDialog1.FileName, ProblemText::ProblemFile(problem, QStringLiteral(SELVARIN_VERSION)));
}
