// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The two calls into the desktop: opening a web address and starting the help viewer.
// Each goes through one replaceable function, so that tests can observe the calls and
// another system can supply its own.

#include <QStringList>
#include <QUrl>
#include <functional>

namespace Platform {

// Opens an http or https address with the desktop's default handler; other schemes are
// ignored. When it cannot be opened, failed runs: at once, or (where the desktop's opener is a
// program, xdg-open) once that program has ended unsuccessfully.
void OpenAddress(const QUrl& address, std::function<void()> failed = {});

// Starts the help viewer on the program's help without waiting for it; where it cannot be
// started (or, with xdg-open, it ends unsuccessfully) a message says so. On Windows the system's compiled-help viewer from the Windows folder on
// CompiledHelpFile(); elsewhere the program's own HTML help in the browser.
void StartHelp();

// help.chm beside the program, as a full native path.
QString CompiledHelpFile();

// Where the HTML help is looked for: beside the program, then in the installed data folder.
QString HelpPage();

// The example problems: beside the program, then in the installed data folder; empty where
// there are none.
QString ExamplesFolder();

// What the two calls end in; replaceable in tests.
using UrlOpener = std::function<bool(const QUrl&)>;
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
void SetUrlOpener(UrlOpener opener);      // nullptr restores the desktop's
void SetProgramStarter(ProgramStarter s);  // nullptr restores QProcess::startDetached

}  // namespace Platform
