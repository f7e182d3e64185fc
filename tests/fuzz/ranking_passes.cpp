// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "ranking_passes.h"

#include "../Reference.h"

void LiteralPasses(std::vector<PlainRecord>& records) { RefExchangePasses(records); }
