// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The entry point: the application object, the start-up, the message loop; or, started with
// the command line's options, the command line, which makes no application object for windows
// at all and so needs no display. The console program of the Windows build
// (SELVARIN_CONSOLE_PROGRAM) is the command line alone.

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "platform/widgets/Application.h"
#include "platform/system/Running.h"

#include <QApplication>
#include <cstdlib>

#ifndef SELVARIN_CONSOLE_PROGRAM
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
#endif

int main(int argc, char* argv[]) {
  Platform::MarkRunning();  // for the installer, which replaces no files in use
  OpenClosedStandardDescriptors();
  if (!ReadLanguageOption(argc, argv))
    return ExitUsage;
#ifdef SELVARIN_CONSOLE_PROGRAM
  return RunCommandLine(argc, argv);
#else
  if (WantsCommandLine(argc, argv))
    return RunCommandLine(argc, argv);
  qtHandler = qInstallMessageHandler(ConnectingHandler);
  connecting = true;
  QApplication app(argc, argv);
  connecting = false;
  QString file;
  if (const int usage = WindowArguments(QCoreApplication::arguments(), file); usage >= 0)
    return usage;
  StartUp(file.isEmpty());
  const bool opened = !file.isEmpty() && OpenProblemAtStart(file);
  const int code = Platform::Run(!opened);
  Platform::DestroyForms();
  return code;
#endif
}
