// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Text for a person on standard output or standard error when that is a file or a pipe: on
// Windows in the code page a console shows (the console's output code page, or the ANSI code
// page of a process with no console), as the system's own tools write it, so that `type` of a
// redirected help reads right; elsewhere UTF-8.

#include <QByteArray>
#include <QString>
#include <cstdio>

namespace Platform {

QByteArray ConsoleText(const QString& text);

// Writes text to a stream that is a console window (on Windows: GetConsoleMode succeeds on its
// handle) as the console's wide characters, so that any code page shows it. False, with nothing
// written, where the stream is no console (always elsewhere); error is then 0, otherwise the
// system's error of a failed write or 0.
bool WriteToConsole(std::FILE* stream, const QString& text, int& error);

}  // namespace Platform
