#include "Startup.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

namespace {

void ApplySettings() {
  QApplication::setApplicationName(QStringLiteral("Selvarin"));
  QApplication::setApplicationVersion(QStringLiteral(SELVARIN_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("selvarin"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/res/selvarin.png")));
  Platform::SetTitle(QStringLiteral("Selvarin"));
  // The windows are laid out in pixels for a narrow 8-point sans-serif face.
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  font.setPointSize(8);
  QApplication::setFont(font);
}

}  // namespace

void StartUp() {
  Q_INIT_RESOURCE(selvarin);  // the resources live in the static library of the windows
  ApplySettings();
  // Translations for the platform's dialogs belong here: after the settings, before the
  // first window is created.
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
