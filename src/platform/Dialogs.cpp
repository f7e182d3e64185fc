// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "Dialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>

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
}  // namespace

void SetTitle(const QString& title) { TitleText() = title; }
QString Title() { return TitleText(); }

void ShowMessage(const QString& text) {
  TCentredBox box(QMessageBox::NoIcon, Title(), text, QMessageBox::Ok);
  Caption(box, QMessageBox::Ok, "OK");
  box.exec();
}

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back() > u'.')
    return message + u'.';
  return message;
}

void ShowException(const Exception& e) {
  TCentredBox box(QMessageBox::Critical, Title(), ErrorBoxText(e.Message), QMessageBox::Ok);
  Caption(box, QMessageBox::Ok, "OK");
  box.exec();
}

bool AskWarningYesNo(const QString& text) {
  TCentredBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  Caption(box, QMessageBox::Yes, "&Yes");
  Caption(box, QMessageBox::No, "&No");
  return box.exec() == QMessageBox::Yes;
}

#ifdef Q_OS_WIN
namespace {
// There the dialog's state goes to the user's registry, which cannot be redirected, and only
// when a dialog is destroyed: one dialog serves the whole run and is never destroyed, lent to
// the window that asks for it.
QFileDialog& RunDialog(QWidget* parent) {
  static QFileDialog* const dialog = new QFileDialog;
  dialog->setParent(parent, dialog->windowFlags());
  return *dialog;
}
}  // namespace
#endif

bool TSaveDialog::Execute(QWidget* parent) {
  KeepDialogStateInMemory();
#ifdef Q_OS_WIN
  QFileDialog& dialog = RunDialog(parent);
  // Given back before its borrower can be destroyed, which would destroy it too.
  const auto giveBack = qScopeGuard([&dialog] { dialog.setParent(nullptr, dialog.windowFlags()); });
#else
  QFileDialog dialog(parent);
#endif
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
#ifdef Q_OS_WIN
  // The system's own dialog (Qt's own where the platform has none, as the offscreen one).
  // A filter shows its label alone ("Текстовый файл") and still lists only its pattern.
  dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails);
#else
  dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog |
                    QFileDialog::HideNameFilterDetails);
#endif
  dialog.setDefaultSuffix(DefaultExt);
  // "label|pattern" pairs become Qt's "label (pattern)" filters.
  const QStringList parts = Filter.split(u'|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    filters << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(u';', u' '));
  dialog.setNameFilters(filters);
  if (!FileName.isEmpty())
    dialog.selectFile(FileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  FileName = dialog.selectedFiles().constFirst();
  return true;
}

}  // namespace Platform
