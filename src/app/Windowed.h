// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The program with its windows: the application object, the start-up, the message loop, with
// the problem file named in the arguments opened. Returns the exit status.
//
// The windows need Qt Widgets and the command line needs only Qt Core, so on Linux the windows
// are a module of the package that the program loads when it opens them (app/WindowedLoader.cpp
// defines this function there, app/WindowedModule.cpp is the module's entry); on Windows they
// are linked into the windowed program, and the console program is the command line alone.
int RunWindowed(int argc, char* argv[]);
