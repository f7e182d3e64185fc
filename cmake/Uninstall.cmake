# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The uninstall target of the CMake route (`cmake --build build --target uninstall`): removes every
# file that `cmake --install` listed in install_manifest.txt, then the folders the installation
# made that are empty now, and none that were there before it. Which folders are new is
# recorded when installing starts (before anything is copied), from the folders the installation
# puts files into; the first installation's record stands until the uninstall.
#
# Included by the top level: selvarin_uninstall_target(folders...) with the folders relative to
# the prefix. Run with -P: MODE=record (at install time, with PREFIX, FOLDERS and RECORD) or
# MODE=uninstall (with MANIFEST and RECORD).

if(NOT CMAKE_SCRIPT_MODE_FILE)
  function(selvarin_uninstall_target)
    set(record ${PROJECT_BINARY_DIR}/install_folders.txt)
    string(REPLACE ";" "|" folders "${ARGN}")
    install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\" -DMODE=record
      \"-DPREFIX=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\" \"-DFOLDERS=${folders}\" \"-DRECORD=${record}\"
      -P \"${CMAKE_CURRENT_FUNCTION_LIST_FILE}\" COMMAND_ERROR_IS_FATAL ANY)")
    add_custom_target(uninstall
      COMMAND ${CMAKE_COMMAND} -DMODE=uninstall -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
              -DRECORD=${record} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
      COMMENT "Removing what cmake --install installed" VERBATIM)
  endfunction()
  return()
endif()

if(MODE STREQUAL record)
  if(EXISTS ${RECORD})
    return()
  endif()
  string(REPLACE "|" ";" FOLDERS "${FOLDERS}")
  set(made "")
  foreach(folder IN LISTS FOLDERS)
    # The folder and each of its parents below the prefix that does not exist yet.
    set(path ${PREFIX}/${folder})
    while(NOT path STREQUAL PREFIX AND NOT EXISTS ${path})
      list(APPEND made ${path})
      get_filename_component(path ${path} DIRECTORY)
    endwhile()
    if(NOT EXISTS ${PREFIX})
      list(APPEND made ${PREFIX})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES made)
  string(REPLACE ";" "\n" made "${made}")
  file(WRITE ${RECORD} "${made}\n")
elseif(MODE STREQUAL uninstall)
  if(NOT EXISTS ${MANIFEST})
    message(FATAL_ERROR "No ${MANIFEST}: nothing was installed from this build folder")
  endif()
  file(STRINGS ${MANIFEST} files)
  foreach(file IN LISTS files)
    if(EXISTS ${file} OR IS_SYMLINK ${file})
      message(STATUS "Removing ${file}")
      file(REMOVE ${file})
    endif()
  endforeach()
  set(made "")
  if(EXISTS ${RECORD})
    file(STRINGS ${RECORD} made)
  endif()
  # Deepest first, so that a folder's new subfolders go before it.
  list(SORT made ORDER DESCENDING)
  foreach(folder IN LISTS made)
    file(GLOB left ${folder}/* ${folder}/.*)
    if(IS_DIRECTORY ${folder} AND NOT left)
      message(STATUS "Removing ${folder}/")
      file(REMOVE_RECURSE ${folder})
    endif()
  endforeach()
  file(REMOVE ${MANIFEST} ${RECORD})
else()
  message(FATAL_ERROR "MODE must be record or uninstall")
endif()
