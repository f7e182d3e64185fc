# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Run by cpack after staging the installation: writes the uninstaller's list of what to remove,
# every staged file and then every folder (the deepest first), each removed at the next
# restart where it cannot be removed now (a file in use). Written beside the staged files, not
# among them, for the installer script to include.
file(GLOB_RECURSE files RELATIVE "${CPACK_TEMPORARY_DIRECTORY}" "${CPACK_TEMPORARY_DIRECTORY}/*")
file(GLOB_RECURSE all RELATIVE "${CPACK_TEMPORARY_DIRECTORY}" LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
set(dirs ${all})
if(files)
  list(REMOVE_ITEM dirs ${files})
endif()
list(SORT files)
list(SORT dirs ORDER DESCENDING)  # a folder after the folders inside it
set(text "; The staged files and folders, removed at the next restart when in use.\n")
foreach(f ${files})
  string(REPLACE "/" "\\" f "${f}")
  string(APPEND text "  Delete /REBOOTOK \"$INSTDIR\\${f}\"\n")
endforeach()
foreach(d ${dirs})
  string(REPLACE "/" "\\" d "${d}")
  string(APPEND text "  RMDir /REBOOTOK \"$INSTDIR\\${d}\"\n")
endforeach()
file(WRITE "${CPACK_TOPLEVEL_DIRECTORY}/selvarin-uninstall-files.nsh" "${text}")
