# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Stands in for strip where the compiler has none: cmake -P CopyUnstripped.cmake <options> -o
# <output> <input> copies the input to the output.
set(out "")
set(in "")
set(next_is_out FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 3 ${last})
  set(arg "${CMAKE_ARGV${i}}")
  if(next_is_out)
    set(out "${arg}")
    set(next_is_out FALSE)
  elseif(arg STREQUAL "-o")
    set(next_is_out TRUE)
  elseif(NOT arg MATCHES "^-")
    set(in "${arg}")
  endif()
endforeach()
if(out STREQUAL "" OR in STREQUAL "")
  message(FATAL_ERROR "CopyUnstripped: usage: [options] -o <output> <input>")
endif()
file(COPY_FILE "${in}" "${out}")
