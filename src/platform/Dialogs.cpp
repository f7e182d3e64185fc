#include "Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>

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
}  // namespace

void SetTitle(const QString& title) { TitleText() = title; }
QString Title() { return TitleText(); }

void ShowMessage(const QString& text) {
  TCentredBox box(QMessageBox::NoIcon, Title(), text, QMessageBox::Ok);
  box.exec();
}

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back() > u'.')
    return message + u'.';
  return message;
}

void ShowException(const Exception& e) {
  TCentredBox box(QMessageBox::Critical, Title(), ErrorBoxText(e.Message), QMessageBox::Ok);
  box.exec();
}

bool AskWarningYesNo(const QString& text) {
  TCentredBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

bool TSaveDialog::Execute(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
#ifdef Q_OS_WIN
  // The system's own dialog (Qt's own where the platform has none, as the offscreen one).
  dialog.setOptions(QFileDialog::DontConfirmOverwrite);
#else
  dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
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
