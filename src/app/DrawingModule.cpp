// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The drawing module's one exported function, which the program looks up by this name.
#include "app/CommandLineDrawing.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int selvarin_draw(char* program, const TSolved* solved, const TRequest* request) {
  return DrawRequest(program, *solved, *request);
}
