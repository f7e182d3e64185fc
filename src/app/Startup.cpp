// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "app/Startup.h"

#include "core/Document.h"

#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "app/CommandLine.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Language.h"
#include "platform/files/Files.h"
#include "platform/widgets/StdCtrls.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QTimer>
#include <cstring>
#include <optional>

namespace {

// The language that --language chose for this run, if it did.
std::optional<Platform::TLanguage> languageOption;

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

// A save in place that a crash or a kill interrupted left a file that may hold a mixture: the
// user decides whether it gets its earlier content back; otherwise both stay and nobody asks again.
void AskAboutInterruptedSaves() {
  for (const Platform::TInterruptedSave& save : Platform::InterruptedSaves()) {
    try {
      if (Platform::AskWarningYesNo(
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

}  // namespace

bool ReadLanguageOption(int argc, char* argv[]) {
  languageOption.reset();
  bool ok = true;
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const char* arg = argv[i];
    const char* value = nullptr;
    if (std::strcmp(arg, "--language") == 0 || std::strcmp(arg, "-language") == 0)
      value = i + 1 < argc ? argv[++i] : "";
    else if (std::strncmp(arg, "--language=", 11) == 0)
      value = arg + 11;
    else if (std::strncmp(arg, "-language=", 10) == 0)
      value = arg + 10;
    if (!value)
      continue;
    Platform::TLanguage language;
    if (Platform::ParseLanguage(QString::fromLocal8Bit(value), language)) {
      languageOption = language;
    } else if (ok) {
      PrintError(QStringLiteral("неизвестный язык «%1»: --language ru или --language en").arg(QString::fromLocal8Bit(value)));
      ok = false;
    }
  }
  return ok;
}

void StartUp(bool hiddenAfterFirstFrame) {
  Q_INIT_RESOURCE(selvarin);  // the resources live in the static library of the windows
  ApplySettings();
  // Before the first window, so that every text comes translated; a new start-up (tests make
  // fresh windows) starts again from the run's choice.
  Platform::SetLanguage(languageOption ? *languageOption : Platform::SystemLanguage());
  AskAboutInterruptedSaves();   // before the chooser
  Document::Session = Document::TSession();  // a run starts with an empty document
  Form1 = nullptr;
  Form2 = nullptr;
  AboutBox = nullptr;
  Platform::CreateForm(Form4);
  CreateHiddenWindowsFirst = CreateHiddenWindows;
  // Where the windows appear on the screen: the outer top-left corner, as designed.
  Form4->SetDesignedPosition(QPoint(390, 281));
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
  Form1->SetDesignedPosition(QPoint(242, 327));
  Form2->SetDesignedPosition(QPoint(421, 214));
  AboutBox->SetCentred();
}

bool OpenProblemAtStart(const QString& path) {
  CreateHiddenWindows();
  return Form1->OpenProblem(path);
}
