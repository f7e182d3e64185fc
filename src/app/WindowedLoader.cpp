// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The windows for the program that does not link them: loaded from their module.
#include "app/CommandLine.h"
#include "app/CommandLineLanguage.h"
#include "app/Modules.h"
#include "app/Windowed.h"

#include <QCoreApplication>

int RunWindowed(int argc, char* argv[]) {
  QString error;
  const auto run = reinterpret_cast<int (*)(int, char**)>(ModuleEntry("selvarin-windows", "selvarin_windowed_main", error));
  if (run)
    return run(argc, argv);
  QCoreApplication app(argc, argv);  // for the program's name and language in the message
  if (!ReadLanguageOption(argc, argv))
    return ExitUsage;
  Platform::SetProgramLanguage(ChosenLanguage());
  PrintError(CommandLineTexts::tr("не удалось загрузить окна программы: %1").arg(error));
  return 1;
}
