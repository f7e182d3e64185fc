// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The report and the chart for the program that does not link their drawing: from its module.
#include "app/CommandLine.h"
#include "app/CommandLineDrawing.h"
#include "app/Modules.h"

#include <QCoreApplication>

int WriteDrawings(char* program, const TSolved& solved, const TRequest& request) {
  QString error;
  using TDraw = int (*)(char*, const TSolved*, const TRequest*);
  if (const auto draw = reinterpret_cast<TDraw>(ModuleEntry("selvarin-drawing", "selvarin_draw", error)))
    return draw(program, &solved, &request);
  int argc = 1;
  char* argv[] = {program, nullptr};
  QCoreApplication app(argc, argv);  // for the program's name and language in the message
  Platform::SetProgramLanguage(request.Language);
  PrintError(CommandLineTexts::tr("не удалось загрузить рисование отчёта и графика: %1").arg(error));
  return ExitFile;
}
