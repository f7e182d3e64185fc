// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "Startup.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/StdCtrls.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

namespace {

void ApplySettings() {
  QApplication::setApplicationName(QStringLiteral("Selvarin"));
  QApplication::setApplicationVersion(QStringLiteral(SELVARIN_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("org.example.selvarin"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/res/selvarin.png")));
  Platform::SetTitle(QStringLiteral("Selvarin"));
  Platform::UsePlainStateStyle();
  // The windows are laid out in pixels for a narrow 8-point sans-serif face.
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  font.setPointSize(8);
  QApplication::setFont(font);
}

// Qt's own texts (the edits' context menu, the save dialog's labels and buttons) in Russian
// like the program's, whatever the desktop's language: Qt's Russian translation, from the
// folder beside the program (the Windows package's) or Qt's own. Loaded once per process, as
// the start-up may run again (tests make fresh windows).
void LoadPlatformTranslations() {
  static QTranslator* translator = nullptr;
  if (translator)
    return;
  translator = new QTranslator(qApp);
  for (const QString& dir : {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)})
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                         QStringLiteral("_"), dir)) {
      QCoreApplication::installTranslator(translator);
      return;
    }
}

// A save in place that a crash or a kill interrupted left a file that may hold a mixture: the
// user decides whether it gets its earlier content back; otherwise both stay and nobody asks again.
void AskAboutInterruptedSaves() {
  for (const Platform::TInterruptedSave& save : Platform::InterruptedSaves()) {
    try {
      if (Platform::AskWarningYesNo(
              QStringLiteral("Сохранение файла «%1» было прервано. Вернуть его прежнее содержимое?").arg(save.FileShown())))
        Platform::RestoreInterruptedSave(save);
      else
        Platform::KeepInterruptedSave(save);
    } catch (const Platform::Exception& e) {
      Platform::ShowException(e);
    }
  }
}

}  // namespace

namespace {
int copiesBefore = 0;
// The outer top-left corner of a window as designed, a cascade step further per copy before.
QPoint Designed(int x, int y) { return QPoint(x, y) + QPoint(30, 30) * copiesBefore; }
}  // namespace

void SetCopiesBefore(int copies) { copiesBefore = copies; }

void StartUp(bool hiddenAfterFirstFrame) {
  Q_INIT_RESOURCE(selvarin);  // the resources live in the static library of the windows
  ApplySettings();
  LoadPlatformTranslations();  // before the first window, so that every text comes translated
  AskAboutInterruptedSaves();   // before the chooser
  Form1 = nullptr;
  Form2 = nullptr;
  AboutBox = nullptr;
  Platform::CreateForm(Form4);
  CreateHiddenWindowsFirst = CreateHiddenWindows;
  // Where the windows appear on the screen: the outer top-left corner, as designed.
  Form4->SetDesignedPosition(Designed(390, 281));
  if (!hiddenAfterFirstFrame) {
    CreateHiddenWindows();
    return;
  }
  // The first frame is drawn in the chooser's first paint; the windows follow once the
  // event loop comes round again, after the frame has gone to the screen.
  class FirstFrame : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, qApp, [] { CreateHiddenWindows(); });
        deleteLater();
      }
      return false;
    }
  };
  Form4->installEventFilter(new FirstFrame(Form4));
}

void CreateHiddenWindows() {
  if (Form1)
    return;
  Platform::CreateForm(Form1);
  Platform::CreateForm(Form2);
  Platform::CreateForm(AboutBox);
  Form1->SetDesignedPosition(Designed(242, 327));
  Form2->SetDesignedPosition(Designed(421, 214));
  AboutBox->SetCentred();
}

bool OpenProblemAtStart(const QString& path) {
  CreateHiddenWindows();
  return Form1->OpenProblem(path);
}
