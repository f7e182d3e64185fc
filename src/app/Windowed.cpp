// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "app/Windowed.h"

#include "app/CommandLine.h"
#include "app/CommandLineLanguage.h"
#include "app/Startup.h"
#include "platform/system/Running.h"
#include "platform/system/Translation.h"
#include "platform/widgets/Application.h"

#include <QApplication>
#include <QTranslator>
#include <cstdlib>

namespace {

// While the application object connects to the display, Qt's failure to find one ends the
// program through a fatal message and an abort: say it in one line instead and exit 1.
bool connecting = false;
QtMessageHandler qtHandler = nullptr;
void ConnectingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (!connecting) {
    qtHandler(type, context, message);
    return;
  }
  if (type == QtFatalMsg) {
    // The application object is not made yet, so no translator can be installed: the text is
    // looked up in the translation itself.
    static const char* const text = QT_TRANSLATE_NOOP("CommandLineTexts",
                                                      "не удалось открыть окна: нет доступного дисплея. Запустите "
                                                      "программу в графическом сеансе или решите задачу без окон: "
                                                      "--solve ЗАДАЧА");
    QTranslator english;
    const bool translated =
        ChosenLanguage() == Platform::TLanguage::English && Platform::LoadEnglish(english);
    PrintError(translated ? english.translate("CommandLineTexts", text) : QString::fromUtf8(text));
    std::_Exit(1);
  }
  // The platform plugin's own warnings before that fatal message would only repeat it.
}

}  // namespace

int RunWindowed(int argc, char* argv[]) {
  if (!ReadLanguageOption(argc, argv))
    return ExitUsage;
  qtHandler = qInstallMessageHandler(ConnectingHandler);
  connecting = true;
  QApplication app(argc, argv);
  connecting = false;
  Platform::SetProgramLanguage(ChosenLanguage());  // for a usage error; the start-up adds Qt's own texts
  QString file;
  if (const int usage = WindowArguments(QCoreApplication::arguments(), file); usage >= 0)
    return usage;
  SetCopiesBefore(Platform::TakeWindowPlace());
  StartUp(true);
  const bool opened = !file.isEmpty() && OpenProblemAtStart(file);
  const int code = Platform::Run(!opened);
  Platform::DestroyForms();
  return code;
}
