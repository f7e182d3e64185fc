# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Run by cpack after making the installer: writes beside it the tar archive of Qt's
# corresponding source: Debian's qt6-base source package exactly as fetched (.dsc, .orig and
# .debian tarballs), the script and toolchain file that built Qt from it, the options the
# script gave Qt's configure step, the versions of the build tools, and a README in Russian and
# English with the steps (packaging/windows/qt-source/README.txt.in filled in with the configure
# line and the packages) and a script (build.sh) that build the libraries from these files
# alone. Its name is the one the installed notices give. The archive is the same for the same
# inputs: names sorted, owner root, times the source date.
include(${CPACK_SELVARIN_SOURCE_DIR}/cmake/CPackSourceDate.cmake)
selvarin_source_date(epoch ${CPACK_SELVARIN_SOURCE_DIR})
set(kept ${CPACK_SELVARIN_QT_KEPT})
set(name ${CPACK_SELVARIN_QT_SOURCE_ARCHIVE})
string(REGEX REPLACE "\\.tar$" "" top ${name})
if(CPACK_PACKAGE_DIRECTORY)
  set(dest ${CPACK_PACKAGE_DIRECTORY})
else()
  set(dest ${CMAKE_CURRENT_BINARY_DIR})
endif()
set(work ${CPACK_TOPLEVEL_DIRECTORY}/qt-source)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/${top})
file(GLOB package ${kept}/source/*)
set(here ${CPACK_SELVARIN_SOURCE_DIR}/packaging/windows/qt-source)
foreach(f ${package} ${kept}/build-qt-windows.sh ${kept}/mingw-w64-x86_64.cmake ${kept}/configure-options.txt
          ${kept}/build-packages.txt ${here}/build.sh)
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "Qt's source archive: ${f} is missing")
  endif()
  file(COPY ${f} DESTINATION ${work}/${top})
endforeach()
# Qt SVG's source as it was had (Debian's package, or the upstream release with its checksums),
# with its own configure options, in qtsvg/.
file(GLOB svg_package ${kept}/qtsvg/source/*)
if(NOT svg_package OR NOT EXISTS ${kept}/qtsvg/configure-options.txt)
  message(FATAL_ERROR "Qt's source archive: Qt's folder keeps no qtsvg/ source")
endif()
file(COPY ${svg_package} ${kept}/qtsvg/configure-options.txt DESTINATION ${work}/${top}/qtsvg)
# The shipped translation's source: Debian's qt6-translations source package as fetched.
file(GLOB translations_package ${kept}/translations/source/*)
if(NOT translations_package)
  message(FATAL_ERROR "Qt's source archive: Qt's folder keeps no translations/ source")
endif()
file(COPY ${translations_package} DESTINATION ${work}/${top}/qt6-translations)
file(GLOB translations_dsc RELATIVE ${kept}/translations/source ${kept}/translations/source/qt6-translations_*.dsc)
string(REGEX REPLACE "^qt6-translations_(.*)\\.dsc$" "\\1" TRANSLATIONS_VERSION "${translations_dsc}")
# The README: the versions from the source package's name, the configure line as build.sh runs
# it, the packages with the versions they had when Qt was built.
file(GLOB dsc RELATIVE ${kept}/source ${kept}/source/qt6-base_*.dsc)
string(REGEX REPLACE "^qt6-base_(.*)\\.dsc$" "\\1" DEBIAN_VERSION "${dsc}")
string(REGEX REPLACE "^([0-9.]+).*" "\\1" QT_VERSION "${DEBIAN_VERSION}")
file(STRINGS ${kept}/configure-options.txt configure)
# The folders as build.sh lays them out, as where the libraries were built: src/<package>-<version>.
string(REGEX REPLACE "-[^-]*$" "" UPSTREAM_VERSION "${DEBIAN_VERSION}")
set(QT_SOURCE_FOLDER src/qt6-base-${UPSTREAM_VERSION})
string(REPLACE "=<qt6-base source>=" "=$PWD/${QT_SOURCE_FOLDER}=" configure "${configure}")
string(REPLACE "=<build>=" "=$PWD/build=" configure "${configure}")
string(REPLACE "<qt6-base source>" "${QT_SOURCE_FOLDER}" configure "${configure}")
string(REPLACE "<build>" "build" configure "${configure}")
string(REPLACE "<selvarin>/cmake/" "$PWD/" configure "${configure}")
# Options with spaces (the compiler flags) quoted for the shell.
string(REGEX REPLACE "(-DCMAKE_C(XX)?_FLAGS=[^;]*)" "\"\\1\"" configure "${configure}")
string(REPLACE ";" " \\\n         " CONFIGURE_LINE "${configure}")
file(GLOB svg_dsc RELATIVE ${kept}/qtsvg/source ${kept}/qtsvg/source/qt6-svg_*.dsc)
if(svg_dsc)
  string(REGEX REPLACE "^qt6-svg_(.*)-[^-]*\\.dsc$" "svg-src/qt6-svg-\\1" svg_folder "${svg_dsc}")
  set(SVG_UNPACK "mkdir svg-src && (cd svg-src && dpkg-source -x ../qtsvg/${svg_dsc})")
  set(SVG_ORIGIN_RU "пакет исходных текстов qt6-svg Debian (qtsvg/${svg_dsc} с его архивами)")
  set(SVG_ORIGIN_EN "Debian's qt6-svg source package (qtsvg/${svg_dsc} with its tarballs)")
else()
  file(GLOB svg_tarball RELATIVE ${kept}/qtsvg/source ${kept}/qtsvg/source/qtsvg-everywhere-src-*.tar.xz)
  string(REGEX REPLACE "\\.tar\\.xz$" "" svg_folder "svg-src/${svg_tarball}")
  set(SVG_UNPACK "(cd qtsvg && sha256sum -c SHA256SUMS) && mkdir svg-src && tar -xJf qtsvg/${svg_tarball} -C svg-src")
  set(SVG_ORIGIN_RU "исходные тексты Qt SVG того же выпуска, qtsvg/${svg_tarball}, с контрольной суммой (SHA256SUMS) и описанием (README-third-party.md): пакет qt6-svg Debian получить не удалось, сервер пакетов не отдал его архивы")
  set(SVG_ORIGIN_EN "Qt SVG's upstream source of the same release, qtsvg/${svg_tarball}, with its checksum (SHA256SUMS) and description (README-third-party.md): Debian's qt6-svg source package could not be had, as the package server did not serve its tarballs")
endif()
file(STRINGS ${kept}/qtsvg/configure-options.txt configure)
string(REPLACE "=<qtsvg source>=" "=$PWD/${svg_folder}=" configure "${configure}")
string(REPLACE "=<build-svg>=" "=$PWD/build-svg=" configure "${configure}")
string(REPLACE "<qtsvg source>" "${svg_folder}" configure "${configure}")
string(REPLACE "<build-svg>" "build-svg" configure "${configure}")
string(REGEX REPLACE "(-DCMAKE_C(XX)?_FLAGS=[^;]*)" "\"\\1\"" configure "${configure}")
string(REPLACE ";" " \\\n         " SVG_CONFIGURE_LINE "${configure}")
file(STRINGS ${kept}/build-packages.txt packages)
string(REPLACE ";" "\n    " PACKAGES "    ${packages}")
configure_file(${here}/README.txt.in ${work}/${top}/README.txt @ONLY)
find_program(tar NAMES tar)
set(options --sort=name --owner=0 --group=0 --numeric-owner --format=gnu)
if(NOT epoch STREQUAL "")
  list(APPEND options --mtime=@${epoch})
endif()
execute_process(COMMAND ${tar} ${options} -cf ${dest}/${name} ${top}
                WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${work})
message(STATUS "Qt's source archive: ${dest}/${name}")
