// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The parts of the program that need more of Qt than its Core are modules of the package in its
// private folder (src/CMakeLists.txt, selvarin_module), loaded only when they are used, so that
// the command line starts with Qt Core alone: the windows (Qt Widgets), and so also anything the
// command line draws with Qt Gui (a report, a chart), as a module of its own beside them.
// Linux only: on Windows every part is linked into its program.

#include <QString>
#include <QtGlobal>

// The function `entry` of the module `name` (its file name without the suffix), loaded from the
// package's folder of modules as seen from the running program; the module stays loaded. Null,
// with `error` set to the system's words, when it cannot be loaded.
QFunctionPointer ModuleEntry(const char* name, const char* entry, QString& error);
