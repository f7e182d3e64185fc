// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The command line's words for a person: its messages on standard error, its usage errors, its
// help and version on standard output, and the system's words for a file error. Every message
// is the program's own Russian text, in the interface's language (Platform::Language); the
// system's part of it is on Linux the C library's text, in the user's locale, or the C locale's
// (English) where English is chosen, and the program's own words on Windows.

#include "platform/files/Files.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>

// The context of the command line's texts for the translation tools.
struct CommandLineTexts {
  Q_DECLARE_TR_FUNCTIONS(CommandLineTexts)
};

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
// A file named on the command line, for a message: on Linux its very bytes, escaped as ls
// quotes a name that is no UTF-8 or holds a control character (Platform::Shown), so that the
// message stays one line; on Windows, where a name is text, as the user wrote it.
QString FileNamed(const QString& asWritten, const Platform::SystemFileName& file);

// The help and the version.
QString ProgramName();
QString Usage();
QString Version();

// Set once standard output was found closed at the start (and /dev/null put in its place).
extern bool StandardOutputClosed;
