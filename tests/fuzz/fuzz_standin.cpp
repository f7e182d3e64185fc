// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// A stand-in fuzz target with a known fault, for the test of the fuzzing runner itself:
// SELVARIN_STANDIN=abort fails a check on every input, =overflow reads past a heap block
// (a sanitizer report), anything else never fails.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
int mode = 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* m = std::getenv("SELVARIN_STANDIN");
  mode = !m ? 0 : std::strcmp(m, "abort") == 0 ? 1 : std::strcmp(m, "overflow") == 0 ? 2 : 0;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (mode == 1)
    abort();
  if (mode == 2) {
    std::vector<uint8_t> copy(data, data + size);
    copy.push_back(0);
    copy.shrink_to_fit();
    volatile uint8_t beyond = copy.data()[copy.size()];  // one past the end
    (void)beyond;
  }
  return 0;
}
