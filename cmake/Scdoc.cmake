# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Makes a manual page from its scdoc source: cmake -DSCDOC=<scdoc> -DEPOCH=<seconds> -DIN=<.scd>
# -DOUT=<.1> -P Scdoc.cmake. The page is dated EPOCH (the release date), not the day of the build.
set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")
execute_process(COMMAND "${SCDOC}" INPUT_FILE "${IN}" OUTPUT_FILE "${OUT}.new" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUT}.new")
  message(FATAL_ERROR "scdoc failed on ${IN}")
endif()
file(RENAME "${OUT}.new" "${OUT}")
