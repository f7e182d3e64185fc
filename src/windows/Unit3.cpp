// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "windows/Unit3.h"

#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Shell.h"
#include "platform/widgets/StdCtrls.h"

#include <QCloseEvent>
#include <QEvent>

using namespace Platform;

TAboutBox* AboutBox = nullptr;

namespace {
// The address as shown: without its scheme and without a closing slash.
QString ShownAddress(const QUrl& address) {
  QString shown = address.toDisplayString(QUrl::RemoveScheme);
  if (shown.startsWith(QStringLiteral("//")))
    shown.remove(0, 2);
  if (shown.endsWith(u'/'))
    shown.chop(1);
  return shown;
}
}  // namespace

// A dialog frame without any title-bar button; OK is the way out.
TAboutBox::TAboutBox(QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setupUi(this);
  setFixedSize(size());
  ShowTexts();
  DefaultButton = OKButton;
  OKButton->setFocus();  // Tab goes on to the address

  Bind(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
  BindClick(Label3, [this] { Label3Click(); });
  Bind(Label3, &TLinkLabel::KeyActivated, this, &TAboutBox::Label3Click);  // Enter opens it as a click does
}

// The texts that the code sets; the form's own come again from retranslateUi with a new language.
void TAboutBox::ShowTexts() {
  // The version that the build sets, the patch level written with two digits.
  Version->setText(QStringLiteral("Version %1.%2.%3")
                       .arg(SELVARIN_VERSION_MAJOR)
                       .arg(SELVARIN_VERSION_MINOR)
                       .arg(SELVARIN_VERSION_PATCH, 2, 10, QChar(u'0')));
  Label3->setText(ShownAddress(QUrl(QStringLiteral(SELVARIN_WEB_ADDRESS))));
  Label1->setText(QStringLiteral(SELVARIN_EMAIL));
  // Sized to their texts: a click beside the address is a click on the panel.
  for (QLabel* label : std::initializer_list<QLabel*>{ProductName, Version, Label3, AuthorsLine, Label1})
    FitToText(label);
}

void TAboutBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    retranslateUi(this);
    ShowTexts();
  }
  TForm::changeEvent(event);
}

// Without a close box the window is not closed from its frame: the close request of a window
// manager that draws a close button anyway (or closes on Alt+F4) is refused. On Windows
// Alt+F4 closes it, as Windows closes a window without a system menu.
void TAboutBox::closeEvent(QCloseEvent* event) {
#ifndef Q_OS_WIN
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
#endif
  TForm::closeEvent(event);
}

void TAboutBox::OKButtonClick() {
  ModalResult = 1;  // closed with OK; 0, the other result ShowModal can return, means closed otherwise
  Hide();
}

void TAboutBox::Label3Click() {
  const QUrl address(QStringLiteral(SELVARIN_WEB_ADDRESS));
  OpenAddress(address, [address] {
    ShowMessage(tr("Не удалось открыть адрес ") + address.toDisplayString());
  });
}
