// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "app/Windowed.h"

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "platform/system/Running.h"
#include "platform/widgets/Application.h"

#include <QApplication>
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
    PrintError(QStringLiteral("не удалось открыть окна: нет доступного дисплея. Запустите программу в графическом "
                              "сеансе или решите задачу без окон: --solve ЗАДАЧА"));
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
