# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The configure-time check of the web address: each value is run through the check in
# script mode and must be accepted or refused as the table says.
set(cases
  "accept|https://selvarin.example.org/"
  "accept|http://example.org"
  "accept|HTTPS://Example.ORG:8080/a/b?c=d&e=f#g"
  "accept|https://x.example.org/%D0%B8"
  "refuse|ftp://selvarin.example.org/"
  "refuse|file:///etc/passwd"
  "refuse|mailto:info@selvarin.example.org"
  "refuse|javascript:alert(1)"
  "refuse|selvarin.example.org"
  "refuse|"
  "refuse|https://"
  "refuse|https:///path"
  "refuse|https://exa mple.org/"
  "refuse|https://example.org/\""
  "refuse|https://example.org/\\"
  "refuse|https://-example.org/"
  "refuse| https://example.org/")
set(failures 0)
foreach(case IN LISTS cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} expected)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${case}" ${from} -1 value)
  execute_process(COMMAND ${CMAKE_COMMAND} "-DSELVARIN_WEB_ADDRESS=${value}" -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(expected STREQUAL "accept" AND NOT rc EQUAL 0)
    message(SEND_ERROR "refused \"${value}\": ${err}")
    math(EXPR failures "${failures} + 1")
  elseif(expected STREQUAL "refuse" AND (rc EQUAL 0 OR NOT err MATCHES "must be an http or https address"))
    message(SEND_ERROR "accepted \"${value}\"")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} web address case(s) wrong")
endif()
message(STATUS "every web address case as expected")
