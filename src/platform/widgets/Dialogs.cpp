// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "platform/widgets/Dialogs.h"
#include "platform/system/Wine.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace Platform {

namespace {
QString& TitleText() {
  static QString title;
  return title;
}

// A message box centred on the screen rather than over the active window.
class TCentredBox : public QMessageBox {
public:
  using QMessageBox::QMessageBox;

protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // sizes the box
    if (const QScreen* s = screen())
      move(s->geometry().center() - rect().center());
  }
};

// The buttons keep the captions the windows are described with, whatever language Qt's own
// texts are in.
void Caption(QMessageBox& box, QMessageBox::StandardButton button, const char* text) {
  box.button(button)->setText(QString::fromLatin1(text));
}

// Qt's file dialog keeps its state (last folder, history, view) in a QtProject settings file
// of the user's and reads it back. The program stores no settings: that file's folder is put
// where no file can be, so that nothing is read or written; the dialog's last folder lives in
// memory for the run.
void KeepDialogStateInMemory() {
#ifdef Q_OS_UNIX
  static const bool done = [] {
    for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
      QSettings::setPath(QSettings::NativeFormat, scope, QStringLiteral("/dev/null"));
    return true;
  }();
  Q_UNUSED(done);
#endif
}

DialogAnswerer& Answerer() {
  static DialogAnswerer answerer;
  return answerer;
}

// The box's answer from the seam, if it gives one; else the box shown.
bool Answer(QMessageBox& box, TDialogShown::TKind kind) {
  if (Answerer()) {
    TDialogShown shown{kind, box.windowTitle(), box.text(), int(box.icon()), {}, {}, {}};
    for (QAbstractButton* b : box.buttons())
      shown.Buttons << b->text();
    const TDialogAnswer a = Answerer()(shown);
    if (a.Answered)
      return a.Yes;
  }
  return box.exec() == QMessageBox::Yes;
}
}  // namespace

void SetDialogAnswerer(DialogAnswerer answerer) { Answerer() = std::move(answerer); }

void SetTitle(const QString& title) { TitleText() = title; }
QString Title() { return TitleText(); }

void ShowMessage(const QString& text) {
  TCentredBox box(QMessageBox::NoIcon, Title(), text, QMessageBox::Ok);
  Caption(box, QMessageBox::Ok, "OK");
  Answer(box, TDialogShown::Message);
}

void ShowException(const Exception& e) {
  TCentredBox box(QMessageBox::Critical, Title(), ErrorBoxText(e.Message), QMessageBox::Ok);
  Caption(box, QMessageBox::Ok, "OK");
  Answer(box, TDialogShown::Error);
}

bool AskWarningYesNo(const QString& text) {
  TCentredBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  Caption(box, QMessageBox::Yes, "&Yes");
  Caption(box, QMessageBox::No, "&No");
  return Answer(box, TDialogShown::Question);
}

#ifdef Q_OS_WIN
namespace {
// There the dialog's state goes to the user's registry, which cannot be redirected, and only
// when a dialog is destroyed: one dialog serves the whole run and is never destroyed, lent to
// the window that asks for it.
// Reading the state opens Qt's registry key read-write, which makes it (empty) where it was not:
// a key the dialog makes while the program shows it is taken away again, if still empty, so that
// the program leaves nothing in the registry. A key that was there before stays as it is.
class TRegistryKeysKept {
 public:
  TRegistryKeysKept() {
    for (Key& k : keys)
      k.existed = Exists(k.path);
  }
  ~TRegistryKeysKept() {
    for (const Key& k : keys)  // the inner key first
      if (!k.existed && IsEmpty(k.path))
        RegDeleteKeyW(HKEY_CURRENT_USER, k.path);
  }
  TRegistryKeysKept(const TRegistryKeysKept&) = delete;
  TRegistryKeysKept& operator=(const TRegistryKeysKept&) = delete;

 private:
  struct Key {
    const wchar_t* path;
    bool existed;
  };
  Key keys[2] = {{L"Software\\QtProject\\OrganizationDefaults", true}, {L"Software\\QtProject", true}};

  static bool Exists(const wchar_t* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
    return true;
  }
  static bool IsEmpty(const wchar_t* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
      return false;
    DWORD subkeys = 1, values = 1;
    const bool queried = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                                          &values, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return queried && subkeys == 0 && values == 0;
  }
};

QFileDialog& RunDialog(QWidget* parent) {
  static QFileDialog* const dialog = new QFileDialog;
  dialog->setParent(parent, dialog->windowFlags());
  return *dialog;
}
}  // namespace
#endif

namespace {

// The system's file dialog as the windows use it; false when the user cancels.
bool RunFileDialog(QWidget* parent, TFileDialog& d, bool save, bool confirmOverwrite) {
  KeepDialogStateInMemory();
#ifdef Q_OS_WIN
  const TRegistryKeysKept registry;
  QFileDialog& dialog = RunDialog(parent);
  // Given back before its borrower can be destroyed, which would destroy it too.
  const auto giveBack = qScopeGuard([&dialog] { dialog.setParent(nullptr, dialog.windowFlags()); });
#else
  QFileDialog dialog(parent);
#endif
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Qt's own caption (translated as Qt's texts are) where none is given; set either way, as the
  // one dialog of the Windows build keeps what it was last given.
  dialog.setWindowTitle(!d.Title.isEmpty() ? d.Title : save ? QFileDialog::tr("Save As") : QFileDialog::tr("Open"));
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QFileDialog::Options options = QFileDialog::HideNameFilterDetails;
  if (!confirmOverwrite)
    options |= QFileDialog::DontConfirmOverwrite;
  // The system's own dialog on Windows (Qt's own where the platform has none, as the
  // offscreen one); Qt's own here, which keeps no settings of its own, and under Wine, whose
  // dialogs crash in their text shaping on Cyrillic names (the default «задача»).
#ifdef Q_OS_WIN
  if (RunsUnderWine())
#endif
    options |= QFileDialog::DontUseNativeDialog;
  dialog.setOptions(options);
  dialog.setDefaultSuffix(d.DefaultExt);
  // "label|pattern" pairs become Qt's "label (pattern)" filters; a filter shows its label alone.
  const QStringList parts = d.Filter.split(u'|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    filters << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(u';', u' '));
  dialog.setNameFilters(filters);
  // The system's dialog on Windows takes the folder from setDirectory alone and the name alone
  // from selectFile: both are given apart.
  const TDialogStart start = DialogStart(d.InitialDir, d.FileName);
  if (!start.Directory.isEmpty())
    dialog.setDirectory(start.Directory);
  if (!start.Name.isEmpty())
    dialog.selectFile(start.Name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  d.FileName = dialog.selectedFiles().constFirst();
  // The chosen filter by its label, as the dialog gives it while it hides the patterns.
  const QString chosen = dialog.selectedNameFilter();
  for (int i = 0; i < filters.size(); ++i)
    if (filters[i] == chosen || parts[2 * i] == chosen)
      d.FilterIndex = i + 1;
  return true;
}

}  // namespace

TDialogStart DialogStart(const QString& initialDir, const QString& fileName) {
  const QFileInfo file(fileName);
  if (!fileName.isEmpty() && file.isAbsolute() && file.absoluteDir().exists())
    return {file.absolutePath(), file.fileName()};
  return {initialDir, fileName};
}

// The unit tests' seam for a file dialog: true when it answered, with chosen and FileName as a
// user would leave them (chosen false when cancelled); false to show the dialog.
static bool AnsweredThroughSeam(TDialogShown::TKind kind, TFileDialog& d, bool& chosen) {
  if (!Answerer())
    return false;
  const TDialogAnswer a = Answerer()({kind, {}, {}, 0, {}, d.FileName, DialogStart(d.InitialDir, d.FileName).Directory});
  if (!a.Answered)
    return false;
  chosen = !a.FileName.isEmpty();
  if (chosen) {
    d.FileName = a.FileName;
    if (kind == TDialogShown::Save && QFileInfo(d.FileName).suffix().isEmpty() && !d.DefaultExt.isEmpty())
      d.FileName += u'.' + d.DefaultExt;
  }
  return true;
}

bool TSaveDialog::Execute(QWidget* parent) {
  if (bool chosen = false; AnsweredThroughSeam(TDialogShown::Save, *this, chosen))
    return chosen;
  return RunFileDialog(parent, *this, true, ConfirmOverwrite);
}

bool TOpenDialog::Execute(QWidget* parent) {
  if (bool chosen = false; AnsweredThroughSeam(TDialogShown::Open, *this, chosen))
    return chosen;
  return RunFileDialog(parent, *this, false, false);
}

bool ExecutePrintDialog(QPrinter& printer, QWidget* parent, int pageCount) {
  if (Answerer()) {
    const TDialogAnswer a = Answerer()({TDialogShown::Print, {}, {}, 0, {}, {}, {}});
    if (a.Answered) {
      if (a.FileName.isEmpty())
        return false;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(a.FileName);
      return true;
    }
  }
#ifdef Q_OS_WIN
  // Without a printer Qt falls back to its own PDF output, which the system's print dialog
  // cannot show: it would return at once, and the command would seem to do nothing.
  if (printer.outputFormat() != QPrinter::NativeFormat) {
    ShowMessage(QCoreApplication::translate("Platform", "Печать невозможна: в системе не установлен ни один "
                                                       "принтер. Отчёт можно сохранить в файл PDF: «Файл → "
                                                       "Сохранить отчёт (PDF)…»"));
    return false;
  }
#endif
  printer.setPrintRange(QPrinter::AllPages);
  QPrintDialog dialog(&printer, parent);
  if (pageCount > 0) {
    dialog.setMinMax(1, pageCount);
    printer.setFromTo(1, pageCount);
  }
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace Platform
