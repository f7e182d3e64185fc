// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The entry point: the application object, the start-up, the message loop; or, started with
// arguments, the command line, which makes no application object for windows at all and so
// needs no display.

#include "CommandLine.h"
#include "Startup.h"
#include "platform/Application.h"
#include "platform/Running.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  Platform::MarkRunning();  // for the installer, which replaces no files in use
  if (argc > 1)
    return RunCommandLine(argc, argv);
  QApplication app(argc, argv);
  StartUp(true);
  const int code = Platform::Run();
  Platform::DestroyForms();
  return code;
}
