// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Text for a person on standard output or standard error when that is a file or a pipe: on
// Windows in the code page a console shows (the console's output code page, or the ANSI code
// page of a process with no console), as the system's own tools write it, so that `type` of a
// redirected help reads right; elsewhere UTF-8.

#include <QByteArray>
#include <QString>

namespace Platform {

QByteArray ConsoleText(const QString& text);

}  // namespace Platform
