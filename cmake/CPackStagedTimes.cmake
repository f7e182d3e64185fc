# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Run by cpack after staging the installation: every staged file and folder gets the source
# date (cmake/CPackSourceDate.cmake), as the installer records each file's time.
include(${CPACK_SELVARIN_SOURCE_DIR}/cmake/CPackSourceDate.cmake)
selvarin_source_date(epoch ${CPACK_SELVARIN_SOURCE_DIR})
if(epoch STREQUAL "")
  message(STATUS "No source date (SOURCE_DATE_EPOCH or git): the installer records the build's file times")
  return()
endif()
find_program(touch touch)
if(NOT touch)
  return()
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(path ${staged})
  execute_process(COMMAND ${touch} -h -d @${epoch} ${path} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
