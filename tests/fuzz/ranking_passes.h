// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The ranking target's literal exchange passes, in a source of their own that is built
// without sanitizer and coverage instrumentation: they are quadratic, most tables of thirteen
// items that all fit need thousands of passes, and instrumented they would be a hundred
// times slower with nothing to find in them.

#include <vector>

struct PlainRecord {
  int Number, Rest, Priority;  // the vector's number stands for its text
};

void LiteralPasses(std::vector<PlainRecord>& records);
