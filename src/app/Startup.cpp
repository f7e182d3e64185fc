// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "app/Startup.h"

#include "core/Document.h"
#include "core/ProblemText.h"
#include "output/ChartPainter.h"

#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "app/CommandLineLanguage.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Language.h"
#include "platform/files/Files.h"
#include "platform/widgets/StdCtrls.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>

namespace {

// The program's icon, read by Qt's own PNG reader alone: left to find a reader itself, Qt loads
// every image plugin first to ask whether it reads PNG, which cost a tenth of the start-up.
QIcon ProgramIcon() {
  QImageReader reader(QStringLiteral(":/res/selvarin.png"), "png");
  reader.setAutoDetectImageFormat(false);
  return QIcon(QPixmap::fromImage(reader.read()));
}

void ApplySettings() {
  QApplication::setApplicationName(QStringLiteral("Selvarin"));
  QApplication::setApplicationVersion(QStringLiteral(SELVARIN_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("org.example.selvarin"));
  QApplication::setWindowIcon(ProgramIcon());
  Platform::SetTitle(QStringLiteral("Selvarin"));
  Platform::UsePlainStateStyle();
  QApplication::setFont(InterfaceFont());
}

// A save in place that a crash or a kill interrupted left a file that may hold a mixture: the
// user decides whether it gets its earlier content back; otherwise both stay and nobody asks again.
void AskAboutInterruptedSaves() {
  for (const Platform::TInterruptedSave& save : Platform::InterruptedSaves()) {
    try {
      if (!save.NotRemoved.isEmpty()) {
        Platform::ShowMessage(QCoreApplication::translate("Startup", "Сохранение файла «%1» ничего не потеряло, но %2. "
                                                                  "Удалите её сами, когда она не нужна.")
                                  .arg(save.FileShown(), save.NotRemoved));
        Platform::KeepInterruptedSave(save);
      } else if (!save.Refusal.isEmpty()) {
        // Not the backup this program made, or not the file it saved: nothing is written.
        Platform::ShowMessage(QCoreApplication::translate("Startup", "Сохранение файла «%1» было прервано, но прежнее "
                                                                  "содержимое вернуть нельзя: %2. Файл и резервная "
                                                                  "копия оставлены как есть.")
                                  .arg(save.FileShown(), save.Refusal));
        Platform::KeepInterruptedSave(save);
      } else if (Platform::AskWarningYesNo(
              QCoreApplication::translate("Startup", "Сохранение файла «%1» было прервано. Вернуть его "
                                                     "прежнее содержимое?")
                  .arg(save.FileShown())))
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
  // Before the first window, so that every text comes translated; a new start-up (tests make
  // fresh windows) starts again from the run's choice.
  Platform::SetLanguage(ChosenLanguage());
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
  // chooser's, should the file not open). Made at this moment, it is put on the screen before
  // its controls, which follow before its first frame.
  const bool made = Form1 != nullptr;
  ProblemText::TProblem problem;
  if (!made && !TForm1::ReadProblemFile(path, problem))
    return false;
  CreateHiddenWindowsFirst = CreateEntryWindow;
  bool opened = true;
  if (made) {
    opened = Form1->OpenProblem(path);
  } else {
    Platform::CreateForm(Form1, TForm1::TContentLater());
    Form1->SetDesignedPosition(Designed(242, 327));
    Form1->OpenAtStart(problem, path);
  }
  CreateHiddenWindowsFirst = CreateHiddenWindows;
  if (opened && !(Form2 && AboutBox))
    AfterFirstFrame(Form1, CreateHiddenWindows);
  return opened;
}
