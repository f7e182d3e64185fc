// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The report and the chart for a program that links their drawing.
#include "app/CommandLineDrawing.h"

int WriteDrawings(char* program, const TSolved& solved, const TRequest& request) {
  return DrawRequest(program, solved, request);
}
