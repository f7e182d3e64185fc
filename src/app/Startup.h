// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
// The program's start-up, shared by main(), the tests and the benchmark so that all of them
// run the real order: the application's settings, then the four windows.

// Names, icon, title and font of the application, then the chooser (the main window), the
// entry window, the results window and the About window, created in this order and given
// their places on the screen. Needs the application object; may run again in the same
// process after DestroyForms (tests).
//
// With `hiddenAfterFirstFrame` (the program itself) the three windows that start hidden are
// created right after the chooser has drawn its first frame instead, so that the user sees
// the chooser as soon as a plain window would appear; the chooser's Next, the only way to
// them, creates them first should it ever come sooner.
void StartUp(bool hiddenAfterFirstFrame = false);
// A copy of the program started while others run (the copies before it, as the platform
// counts them) puts its windows a cascade step down and right of theirs per copy, as Windows
// places new windows, so that the copies can be told apart; 0 keeps the designed places.
void SetCopiesBefore(int copies);
// Creates the entry, results and About windows, each unless it exists.
void CreateHiddenWindows();

// Opens the problem file named when the program was started: the entry window as Next shows
// it, or the file's message and then the chooser. True if opened. Creates the entry window if
// need be; the results and About windows, if they do not exist yet, follow the entry window's
// first frame.
bool OpenProblemAtStart(const QString& path);
