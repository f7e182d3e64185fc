# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The .deb as Debian expects one: the dependencies computed from the program's libraries,
# a stripped program, and the copyright file, changelog (made from CHANGELOG.md), manual pages,
# AppStream metadata and lintian's overrides in their places; reproducible (CPackTimes.cmake,
# CPackFolders.cmake). Included by the top level before CPack.

# The web address as a base for the screenshots' addresses.
set(SELVARIN_WEB_BASE "${SELVARIN_WEB_ADDRESS}")
if(NOT SELVARIN_WEB_BASE MATCHES "/$")
  string(APPEND SELVARIN_WEB_BASE "/")
endif()

set(generated ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/org.example.selvarin.metainfo.xml.in
               ${generated}/org.example.selvarin.metainfo.xml @ONLY)
# The manual page in Russian (the program's language) and in English.
configure_file(${PROJECT_SOURCE_DIR}/packaging/selvarin.1.in ${generated}/ru/selvarin.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/selvarin.en.1.in ${generated}/en/selvarin.1 @ONLY)

selvarin_debian_changelog(selvarin "${CPACK_PACKAGE_CONTACT}" ${generated}/changelog)

# The copyright file in Debian's machine-readable form, the licence's text taken from LICENSES/
# (its permission and warranty paragraphs; the copyright line is the file's own).
file(READ ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt SELVARIN_MIT_LICENSE)
string(REGEX REPLACE "^.*(Permission is hereby granted)" "\\1" SELVARIN_MIT_LICENSE "${SELVARIN_MIT_LICENSE}")
string(STRIP "${SELVARIN_MIT_LICENSE}" SELVARIN_MIT_LICENSE)
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" SELVARIN_MIT_LICENSE "${SELVARIN_MIT_LICENSE}")
string(REPLACE "\n" "\n " SELVARIN_MIT_LICENSE " ${SELVARIN_MIT_LICENSE}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${generated}/copyright @ONLY)

# Debian wants both compressed with gzip -9n (no name or time stamp inside).
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${generated}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${generated}/changelog > ${generated}/changelog.gz
  DEPENDS ${generated}/changelog VERBATIM)
foreach(language ru en)
  add_custom_command(OUTPUT ${generated}/${language}/selvarin.1.gz
    COMMAND ${GZIP_PROGRAM} -9nc ${generated}/${language}/selvarin.1 > ${generated}/${language}/selvarin.1.gz
    DEPENDS ${generated}/${language}/selvarin.1 VERBATIM)
endforeach()
add_custom_target(selvarin_package_docs ALL
  DEPENDS ${generated}/changelog.gz ${generated}/ru/selvarin.1.gz ${generated}/en/selvarin.1.gz)

install(FILES ${generated}/org.example.selvarin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${generated}/ru/selvarin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
install(FILES ${generated}/en/selvarin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${generated}/copyright ${generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/selvarin)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/selvarin.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME selvarin)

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
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackFolders.cmake)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not show: Qt loads its platform plugins and its translations (the save
# dialog in the desktop's language) at run time, and the windows are laid out for a narrow
# sans-serif face with Cyrillic.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2")
# F1 and the About window's address are opened through the desktop's opener (xdg-open).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
