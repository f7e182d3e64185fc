// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The command line's words for a person: its messages on standard error, its usage errors, its
// help and version on standard output, and the system's words for a file error in the user's
// language. Every message is the program's own Russian text; the system's part of it is the C
// library's text in the user's locale on Linux, the program's own words on Windows.

#include <QString>
#include <cstdio>

enum { ExitDone = 0, ExitProblem = 1, ExitFile = 2, ExitUsage = 64 };

// Prints one line on standard error, prefixed by the program's name.
void PrintError(const QString& text);

// A usage error: one line that says why and one that points to the help, as GNU tools print
// them; returns ExitUsage.
int RefuseUsage(const QString& why);

// Text for standard output (the help, the version); a write that fails is told on standard
// error, a closed pipe ends quietly. Returns the exit status.
int PrintOut(const QString& text);

// Text for a person on a stream; false, with errno, when it could not all be written.
bool PrintText(FILE* stream, const QString& text);

// The system's words for an errno (on Windows for the platform's file error code), in the
// user's language and decoded from the locale's character set.
QString SystemWords(int systemError, int platformCode, const QString& platformText);
QString StreamWords(int systemError);  // for a failed read or write of a standard stream
// What to say where a folder was named as a file.
QString FolderWords();

// The help and the version.
QString ProgramName();
QString Usage();
QString Version();

// Set once standard output was found closed at the start (and /dev/null put in its place).
extern bool StandardOutputClosed;
