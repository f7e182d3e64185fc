// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "Startup.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "platform/StdCtrls.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

void ApplySettings() {
  QApplication::setApplicationName(QStringLiteral("Selvarin"));
  QApplication::setApplicationVersion(QStringLiteral(SELVARIN_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("selvarin"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/res/selvarin.png")));
  Platform::SetTitle(QStringLiteral("Selvarin"));
  Platform::UsePlainStateStyle();
  // The windows are laid out in pixels for a narrow 8-point sans-serif face.
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  font.setPointSize(8);
  QApplication::setFont(font);
}

// The platform's own dialogs (the save dialog's labels and buttons) speak the desktop's
// language: Qt's translations for the system's locale, where the system has them. Loaded
// once per process, as the start-up may run again (tests make fresh windows).
void LoadPlatformTranslations() {
  static QTranslator* translator = nullptr;
  if (translator)
    return;
  translator = new QTranslator(qApp);
  if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
}

}  // namespace

void StartUp() {
  Q_INIT_RESOURCE(selvarin);  // the resources live in the static library of the windows
  ApplySettings();
  LoadPlatformTranslations();  // before the first window, so that every text comes translated
  Platform::CreateForm(Form4);
  Platform::CreateForm(Form1);
  Platform::CreateForm(Form2);
  Platform::CreateForm(AboutBox);
  // Where the windows appear on the screen: the outer top-left corner, as designed.
  Form4->SetDesignedPosition(QPoint(390, 281));
  Form1->SetDesignedPosition(QPoint(242, 327));
  Form2->SetDesignedPosition(QPoint(421, 214));
  AboutBox->SetCentred();
}
