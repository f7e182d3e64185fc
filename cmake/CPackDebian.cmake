# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The .deb as Debian expects one: the dependencies computed from the program's libraries,
# a stripped program, and the copyright file, changelog, manual page and AppStream metadata
# in their places. Included by the top level before CPack.

set(SELVARIN_RELEASE_DATE "2026-12-22" CACHE STRING "Date of this version, for the changelog's readers")
# The web address as a base for the screenshots' addresses.
set(SELVARIN_WEB_BASE "${SELVARIN_WEB_ADDRESS}")
if(NOT SELVARIN_WEB_BASE MATCHES "/$")
  string(APPEND SELVARIN_WEB_BASE "/")
endif()

set(generated ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/org.example.selvarin.metainfo.xml.in
               ${generated}/org.example.selvarin.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/selvarin.1.in ${generated}/selvarin.1 @ONLY)

# Debian wants both compressed with gzip -9n (no name or time stamp inside).
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${generated}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${generated}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_command(OUTPUT ${generated}/selvarin.1.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${generated}/selvarin.1 > ${generated}/selvarin.1.gz
  DEPENDS ${generated}/selvarin.1 VERBATIM)
add_custom_target(selvarin_package_docs ALL DEPENDS ${generated}/changelog.gz ${generated}/selvarin.1.gz)

install(FILES ${generated}/org.example.selvarin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${generated}/selvarin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/selvarin)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Selvarin solves the 0/1 knapsack problem for 4 to 13 items by full enumeration
and shows, in Russian, every selection that fits into the volume, ranked by
priority and then by the length left over, with the best one on top. It is
meant for people who study or teach combinatorial optimisation and want to see
all the alternatives, not just the optimum. The ranking can be saved as a
Windows-1251 text file.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not show: Qt loads its platform plugins and its translations (the save
# dialog in the desktop's language) at run time, and the windows are laid out for a narrow
# sans-serif face with Cyrillic.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2")
