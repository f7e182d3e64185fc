// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The command line: `selvarin --solve PROBLEM [--output RESULTS] [--format text|tsv|json]
// [--encoding cp1251|utf-8] [--report REPORT.pdf] [--chart CHART.png|svg]` solves a problem file without any window or display and writes
// the results: by default the results file that «Сохранить результаты» would write for the
// same table and volume (on a terminal in the terminal's character set), and the report and the
// chart as the windows save them (with either and no --output, no results); `-h`/`--help`,
// `-v`/`--version`; `-` for standard input and output. It runs on a QCoreApplication only, so
// that it works with no display server at all. `selvarin [FILE]` opens the windows (with that
// problem), taking Qt's own options (-platform, -style, ...) as every Qt program does.
//
// A run goes through one function for each step: the options (CommandLineOptions.h), reading
// the problem, solving it and making the results (CommandLineResults.h), writing them, and the
// messages of each (CommandLineWords.h).
//
// Exit statuses: 0 done; 1 the problem breaks a rule of the windows (the program's message on
// standard error, with the line where there is one; no results written); 2 a file cannot be
// read or written (its message); 64 the command line itself is wrong (one line and where the
// help is).

#include "app/CommandLineResults.h"
#include "app/CommandLineWords.h"

#include <QString>
#include <QStringList>

// Opens /dev/null on the standard descriptors 0 to 2 that are closed, before anything else
// opens a file that would take their place; remembers which were closed.
void OpenClosedStandardDescriptors();

// Whether the arguments ask for the command line rather than the windows: one of its options
// (or short ones compacted, -hv) before "--".
bool WantsCommandLine(int argc, char* argv[]);

// Runs the program's command line; returns the exit status.
int RunCommandLine(int argc, char* argv[]);

// The windows' arguments as the application object left them (Qt's own options taken out):
// none, or one problem file. Returns -1 with file set, or the exit status of a usage error
// after printing it.
int WindowArguments(const QStringList& arguments, QString& file);
