#include "ranking_passes.h"

#include "../Reference.h"

void LiteralPasses(std::vector<PlainRecord>& records) { RefExchangePasses(records); }
