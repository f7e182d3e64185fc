# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The time the package's files are given: SOURCE_DATE_EPOCH where set, else the time of the
# source tree's last commit, else none (selvarin_source_date is left empty).
function(selvarin_source_date out source_dir)
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(epoch STREQUAL "")
    find_program(git git)
    if(git)
      execute_process(COMMAND ${git} -C ${source_dir} log -1 --format=%ct
                      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    set(epoch "")
  endif()
  set(${out} "${epoch}" PARENT_SCOPE)
endfunction()
