// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The command line: `selvarin --solve PROBLEM [--output RESULTS]` solves a problem file
// without any window or display and writes the results file that «Сохранить результаты»
// would write for the same table and volume; `--help` and `--version`. It runs on a
// QCoreApplication only, so that it works with no display server at all.
//
// Exit statuses: 0 done; 1 the problem breaks a rule of the windows (the program's message on
// standard error, with the line where there is one; no results written); 2 a file cannot be
// read or written (its message); 64 the command line itself is wrong (the usage text).

#include "core/ItemText.h"

#include <QByteArray>

enum { ExitDone = 0, ExitProblem = 1, ExitFile = 2, ExitUsage = 64 };

// Runs the program's command line (arguments after the program name); returns the exit status.
int RunCommandLine(int argc, char* argv[]);

// The results file for a problem the reader accepted, byte for byte as the results window
// saves it after solving the same table and volume.
QByteArray ResultsFileOf(const ItemText::TProblem& problem);
