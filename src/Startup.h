// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The program's start-up, shared by main(), the tests and the benchmark so that all of them
// run the real order: the application's settings, then the four windows.

// Names, icon, title and font of the application, then the chooser (the main window), the
// entry window, the results window and the About window, created in this order and given
// their places on the screen. Needs the application object; may run again in the same
// process after DestroyForms (tests).
void StartUp();
