// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The common main of the benchmarks that run on the program's real windows: offscreen unless a
// platform is named (QT_QPA_PLATFORM=xcb under a display, for a click as a user makes it), the
// windows created as at start-up, the benchmarks run, then report() prints what compares them.

#include "app/Startup.h"
#include "platform/widgets/Application.h"

#include <QApplication>
#include <benchmark/benchmark.h>

inline int RunWindowBenchmarks(int argc, char** argv, void (*report)() = nullptr) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  StartUp();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (report)
    report();
  Platform::DestroyForms();
  return 0;
}
