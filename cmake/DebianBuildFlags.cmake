# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Debian's build flags for the Linux builds, as dpkg-buildflags gives them with every hardening
# feature on: stack protector, _FORTIFY_SOURCE, format checks, full RELRO with BIND_NOW, and the
# source folder mapped away from file names. Programs are linked as position-independent
# executables. The build type keeps its own optimisation and debug information, so -O and -g are
# taken from Debian only when no build type is set (Debian's own packages build that way);
# _FORTIFY_SOURCE needs optimisation and is left out of Debug builds. The sanitizer and fuzzing
# builds keep their own flags. Included by the top level before any target.

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

option(SELVARIN_DEBIAN_FLAGS "Build with Debian's build flags (dpkg-buildflags, hardening on)" ON)
# The source folder, and a build folder elsewhere, mapped to "." in file names (the later option
# wins for the build folder's files), so that the debug information, and with it the program's
# build ID, does not depend on where the checkout lies. dpkg-buildflags maps the folder it runs in
# only while its path is plain ASCII without spaces; here each map is one argument, so any path is
# mapped. The Debian package's build (debian/rules) takes its flags from dh and this map from here.
option(SELVARIN_MAP_PATHS "Map the source and build folders to . in file names" ${SELVARIN_DEBIAN_FLAGS})
if(SELVARIN_SANITIZE OR SELVARIN_FUZZ)
  return()
endif()
if(SELVARIN_MAP_PATHS)
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
endif()
if(NOT SELVARIN_DEBIAN_FLAGS)
  return()
endif()
find_program(DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS_PROGRAM)
  message(STATUS "dpkg-buildflags not found: built without Debian's build flags")
  return()
endif()

# One kind of flags (CXXFLAGS, CPPFLAGS, LDFLAGS) as a list. dpkg-buildflags maps the folder it
# runs in, so it runs in the source folder.
function(selvarin_debian_flags kind out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${DPKG_BUILDFLAGS_PROGRAM} --get ${kind}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()
selvarin_debian_flags(CXXFLAGS cxxflags)
selvarin_debian_flags(CPPFLAGS cppflags)
selvarin_debian_flags(LDFLAGS ldflags)

if(NOT CMAKE_BUILD_TYPE STREQUAL "" OR CMAKE_CONFIGURATION_TYPES)
  list(FILTER cxxflags EXCLUDE REGEX "^-(O.*|g.*)$")
endif()
# The folders are mapped above, whatever their paths hold.
list(FILTER cxxflags EXCLUDE REGEX "^-ffile-prefix-map=")
add_compile_options(${cxxflags})
foreach(flag IN LISTS cppflags)
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${flag}>")
endforeach()
add_link_options(${ldflags})
list(JOIN cxxflags " " shown)
list(JOIN cppflags " " shown_cpp)
list(JOIN ldflags " " shown_ld)
message(STATUS "Debian's build flags: ${shown}, ${shown_cpp} (not in Debug builds), ${shown_ld}")
