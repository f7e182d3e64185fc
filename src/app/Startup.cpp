// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "app/Startup.h"

#include "core/Document.h"

#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "platform/widgets/Dialogs.h"
#include "platform/files/Files.h"
#include "platform/widgets/StdCtrls.h"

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
      if (!save.NotRemoved.isEmpty()) {
        Platform::ShowMessage(QStringLiteral("Сохранение файла «%1» ничего не потеряло, но %2. Удалите её сами, "
                                             "когда она не нужна.")
                                  .arg(save.FileShown(), save.NotRemoved));
        Platform::KeepInterruptedSave(save);
      } else if (!save.Refusal.isEmpty()) {
        // Not the backup this program made, or not the file it saved: nothing is written.
        Platform::ShowMessage(QStringLiteral("Сохранение файла «%1» было прервано, но прежнее содержимое вернуть "
                                             "нельзя: %2. Файл и резервная копия оставлены как есть.")
                                  .arg(save.FileShown(), save.Refusal));
        Platform::KeepInterruptedSave(save);
      } else if (Platform::AskWarningYesNo(
              QStringLiteral("Сохранение файла «%1» было прервано. Вернуть его прежнее содержимое?").arg(save.FileShown())))
        Platform::RestoreInterruptedSave(save);
      else
        Platform::KeepInterruptedSave(save);
    } catch (const Platform::Exception& e) {
      Platform::ShowException(e);
    }
  }
}

// Runs make once the window has drawn its first frame and the event loop comes round again,
// after the frame has gone to the screen.
void AfterFirstFrame(QWidget* window, void (*make)()) {
  class FirstFrame : public QObject {
  public:
    FirstFrame(QObject* parent, void (*make)()) : QObject(parent), make(make) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, qApp, make);
        deleteLater();
      }
      return false;
    }

  private:
    void (*make)();
  };
  window->installEventFilter(new FirstFrame(window, make));
}

int copiesBefore = 0;
// The outer top-left corner of a window as designed, a cascade step further per copy before.
QPoint Designed(int x, int y) { return QPoint(x, y) + QPoint(30, 30) * copiesBefore; }

void CreateEntryWindow() {
  if (Form1)
    return;
  Platform::CreateForm(Form1);
  Form1->SetDesignedPosition(Designed(242, 327));
}

}  // namespace

void SetCopiesBefore(int copies) { copiesBefore = copies; }

void StartUp(bool hiddenAfterFirstFrame) {
  Q_INIT_RESOURCE(selvarin);  // the resources live in the static library of the windows
  ApplySettings();
  LoadPlatformTranslations();  // before the first window, so that every text comes translated
  AskAboutInterruptedSaves();   // before the chooser
  Document::Session = Document::TSession();  // a run starts with an empty document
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
  AfterFirstFrame(Form4, CreateHiddenWindows);
}

void CreateHiddenWindows() {
  CreateEntryWindow();
  if (!Form2) {
    Platform::CreateForm(Form2);
    Form2->SetDesignedPosition(Designed(421, 214));
  }
  if (!AboutBox) {
    Platform::CreateForm(AboutBox);
    AboutBox->SetCentred();
  }
}

bool OpenProblemAtStart(const QString& path) {
  // The entry window alone, so that it shows the problem as soon as it can: the open's Next
  // needs no other, and the results and About windows follow its first frame (or the
  // chooser's, should the file not open).
  CreateEntryWindow();
  CreateHiddenWindowsFirst = CreateEntryWindow;
  const bool opened = Form1->OpenProblem(path);
  CreateHiddenWindowsFirst = CreateHiddenWindows;
  if (opened && !(Form2 && AboutBox))
    AfterFirstFrame(Form1, CreateHiddenWindows);
  return opened;
}
