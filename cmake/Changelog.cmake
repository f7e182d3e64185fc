# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# CHANGELOG.md is the one place of the versions' release dates and changes. Included by the top
# level: sets SELVARIN_RELEASE_DATE (YYYY-MM-DD) and SELVARIN_RELEASE_EPOCH (its midnight UTC
# in seconds) from the newest entry, which must be the project's version, and
# SELVARIN_COPYRIGHT_YEARS (first-last release year, or the one year); gives
# selvarin_debian_changelog() to write the Debian changelog from every entry.
# An entry: "## 3.3.4 (2026-12-22)", then points "- ..." whose further lines are indented.

set(SELVARIN_CHANGELOG ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SELVARIN_CHANGELOG})
# Its lines as a list: the characters that CMake's lists take for their own are held as control
# characters until the text is written out.
file(READ ${SELVARIN_CHANGELOG} selvarin_changelog_lines)
string(ASCII 1 selvarin_semicolon)
string(ASCII 2 selvarin_open)
string(ASCII 3 selvarin_close)
string(REPLACE ";" "${selvarin_semicolon}" selvarin_changelog_lines "${selvarin_changelog_lines}")
string(REPLACE "[" "${selvarin_open}" selvarin_changelog_lines "${selvarin_changelog_lines}")
string(REPLACE "]" "${selvarin_close}" selvarin_changelog_lines "${selvarin_changelog_lines}")
string(REPLACE "\n" ";" selvarin_changelog_lines "${selvarin_changelog_lines}")

set(selvarin_entry_regex "^## ([0-9]+(\\.[0-9]+)*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")

# Days since 1970-01-01 of a date of the Gregorian calendar (years from 1 on).
function(selvarin_days_from_civil year month day out)
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR yoe "${year} - ${era} * 400")
  math(EXPR doy "(153 * ((${month} + 9) % 12) + 2) / 5 + ${day} - 1")
  math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
  math(EXPR days "${era} * 146097 + ${doe} - 719468")
  set(${out} ${days} PARENT_SCOPE)
endfunction()

set(selvarin_newest "")
foreach(line IN LISTS selvarin_changelog_lines)
  if(line MATCHES "${selvarin_entry_regex}")
    if(selvarin_newest STREQUAL "")
      set(selvarin_newest ${CMAKE_MATCH_1})
      set(SELVARIN_RELEASE_DATE "${CMAKE_MATCH_3}-${CMAKE_MATCH_4}-${CMAKE_MATCH_5}")
      selvarin_days_from_civil(${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${CMAKE_MATCH_5} days)
      math(EXPR SELVARIN_RELEASE_EPOCH "${days} * 86400")
      set(SELVARIN_COPYRIGHT_YEARS ${CMAKE_MATCH_3})
    elseif(NOT SELVARIN_COPYRIGHT_YEARS MATCHES "^${CMAKE_MATCH_3}")
      string(REGEX REPLACE "^[0-9]+-" "" SELVARIN_COPYRIGHT_YEARS "${SELVARIN_COPYRIGHT_YEARS}")
      set(SELVARIN_COPYRIGHT_YEARS "${CMAKE_MATCH_3}-${SELVARIN_COPYRIGHT_YEARS}")
    endif()
  endif()
endforeach()
if(NOT selvarin_newest STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md's newest entry is \"${selvarin_newest}\", the project's version "
                      "${PROJECT_VERSION}: add an entry \"## ${PROJECT_VERSION} (YYYY-MM-DD)\" on top")
endif()

# Writes the Debian changelog of a package, every entry of CHANGELOG.md in its order, signed by
# the maintainer on the entry's release date (midnight UTC). Written only when it changes.
function(selvarin_debian_changelog package maintainer file)
  set(weekdays Thu Fri Sat Sun Mon Tue Wed)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(text "")
  set(trailer "")
  foreach(line IN LISTS selvarin_changelog_lines)
    if(line MATCHES "${selvarin_entry_regex}")
      string(APPEND text "${trailer}${package} (${CMAKE_MATCH_1}-1) unstable; urgency=medium\n\n")
      selvarin_days_from_civil(${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${CMAKE_MATCH_5} days)
      math(EXPR weekday "${days} % 7")
      math(EXPR month "${CMAKE_MATCH_4} - 1")
      list(GET weekdays ${weekday} weekday)
      list(GET months ${month} month)
      set(trailer "\n -- ${maintainer}  ${weekday}, ${CMAKE_MATCH_5} ${month} ${CMAKE_MATCH_3} 00:00:00 +0000\n\n")
    elseif(trailer STREQUAL "" OR line STREQUAL "")
      # the introduction before the first entry; empty lines
    elseif(line MATCHES "^- (.*)$")
      string(APPEND text "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  +(.*)$")
      string(APPEND text "    ${CMAKE_MATCH_1}\n")
    else()
      message(FATAL_ERROR "CHANGELOG.md: not a point of a version's changes: \"${line}\"")
    endif()
  endforeach()
  string(REGEX REPLACE "\n\n$" "\n" trailer "${trailer}")
  string(APPEND text "${trailer}")
  string(REPLACE "${selvarin_semicolon}" ";" text "${text}")
  string(REPLACE "${selvarin_open}" "[" text "${text}")
  string(REPLACE "${selvarin_close}" "]" text "${text}")
  file(WRITE ${file}.new "${text}")
  configure_file(${file}.new ${file} COPYONLY)
  file(REMOVE ${file}.new)
endfunction()
