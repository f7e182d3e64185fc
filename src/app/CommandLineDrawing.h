// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The command line's --report and --chart: the report and the chart of a solved problem, byte for
// byte as the windows save them for the same problem (the PDF but for its creation date), each
// with the careful save of --output. They are painted with Qt Gui, on its offscreen platform
// unless QT_QPA_PLATFORM names another, so that no display is needed; on Linux from a module of
// their own (app/Modules.h), so that a solve without them loads Qt Core alone.

#include "app/CommandLineResults.h"

// Writes the report and the chart that the request names; returns the exit status. Called with
// no application object left: it makes one of Qt Gui for the drawing, from the program's name.
int WriteDrawings(char* program, const TSolved& solved, const TRequest& request);

// The same, painted in this program (WriteDrawings on Windows, the module's entry on Linux).
int DrawRequest(char* program, const TSolved& solved, const TRequest& request);
