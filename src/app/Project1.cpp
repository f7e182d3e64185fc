// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The entry point: started with the command line's options, the command line, which makes no
// application object for windows and loads no window library, so it needs no display;
// otherwise the windows. The console program of the Windows build (SELVARIN_CONSOLE_PROGRAM)
// is the command line alone.

#include "app/CommandLine.h"
#include "platform/system/Running.h"
#ifndef SELVARIN_CONSOLE_PROGRAM
#include "app/Windowed.h"
#endif

int main(int argc, char* argv[]) {
  Platform::MarkRunning();  // for the installer, which replaces no files in use
  OpenClosedStandardDescriptors();
#ifdef SELVARIN_CONSOLE_PROGRAM
  return RunCommandLine(argc, argv);
#else
  if (WantsCommandLine(argc, argv))
    return RunCommandLine(argc, argv);
  return RunWindowed(argc, argv);
#endif
}
