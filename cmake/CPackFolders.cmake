# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Run by cpack between installing into its staging folder and packing: every folder of the
# package is rwxr-xr-x, as Debian has them. CMake makes the folders it needs through the umask of
# the one who packs, and under umask 077 they would be installed closed to every other user.
file(GLOB_RECURSE selvarin_folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(folder IN LISTS selvarin_folders)
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(CHMOD "${folder}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
