# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The Windows build's own parts: the program file's icon, version information and manifest, the
# runtime libraries beside the program (stripped, as installed), the compiled help, the notices
# of the package, and, when cross-compiling, Wine as the runner of the test suites.

# Qt's folder, from the Qt6Core package configuration: <prefix>/lib/cmake/Qt6Core.
get_filename_component(SELVARIN_QT_PREFIX "${Qt6Core_DIR}/../../.." ABSOLUTE)

# The MinGW runtime libraries every program of this compiler needs.
set(SELVARIN_RUNTIME_DLLS)
if(MINGW)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${path}" AND EXISTS "${path}")
      get_filename_component(path "${path}" REALPATH)
      list(APPEND SELVARIN_RUNTIME_DLLS "${path}")
    endif()
  endforeach()
endif()

set(SELVARIN_COPYRIGHT_HOLDER "The Selvarin developers")
find_package(Python3 COMPONENTS Interpreter)

# The programs' files carry no link time, so that the same sources give the same bytes.
if(MINGW)
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# The icon: 16, 24, 48, 64 and 256 px drawn from res/selvarin.svg, beside the program's own
# 32 x 32 16-colour image taken from res/selvarin.ico as it is.
find_program(SELVARIN_RSVG_CONVERT rsvg-convert)
find_program(SELVARIN_ICOTOOL icotool)
set(icon_dir ${PROJECT_BINARY_DIR}/res)
if(SELVARIN_RSVG_CONVERT AND SELVARIN_ICOTOOL)
  set(SELVARIN_ICO ${icon_dir}/selvarin.ico)
  set(icon_commands)
  set(icon_images)
  foreach(size 16 24 48 64 256)
    list(APPEND icon_commands COMMAND ${SELVARIN_RSVG_CONVERT} -w ${size} -h ${size}
         -o ${icon_dir}/selvarin-${size}.png ${PROJECT_SOURCE_DIR}/res/selvarin.svg)
  endforeach()
  add_custom_command(OUTPUT ${SELVARIN_ICO}
    ${icon_commands}
    COMMAND ${SELVARIN_ICOTOOL} -x -i 1 -o ${icon_dir}/selvarin-32.png ${PROJECT_SOURCE_DIR}/res/selvarin.ico
    COMMAND ${SELVARIN_ICOTOOL} -c -o ${SELVARIN_ICO}
            selvarin-16.png selvarin-24.png selvarin-32.png selvarin-48.png selvarin-64.png
            -r selvarin-256.png
    WORKING_DIRECTORY ${icon_dir}
    DEPENDS ${PROJECT_SOURCE_DIR}/res/selvarin.svg ${PROJECT_SOURCE_DIR}/res/selvarin.ico
    COMMENT "Making selvarin.ico (16 to 256 px)")
else()
  message(WARNING "rsvg-convert or icotool not found (librsvg2-bin, icoutils): the icon has its 32 px image only")
  set(SELVARIN_ICO ${PROJECT_SOURCE_DIR}/res/selvarin.ico)
endif()
add_custom_target(selvarin_icon DEPENDS ${SELVARIN_ICO})
set(SELVARIN_MANIFEST ${icon_dir}/selvarin.manifest)
configure_file(${PROJECT_SOURCE_DIR}/res/selvarin.manifest.in ${SELVARIN_MANIFEST} @ONLY)
# Each program its own version information in Russian and English: the name users know it by,
# its own file name.
set(SELVARIN_RC ${icon_dir}/selvarin.rc)
set(SELVARIN_CLI_RC ${icon_dir}/selvarin-cli.rc)
foreach(program selvarin selvarin-cli)
  set(SELVARIN_RC_PROGRAM ${program})
  if(program STREQUAL "selvarin")
    set(SELVARIN_RC_DESCRIPTION "${PROJECT_NAME}")
    set(SELVARIN_RC_DESCRIPTION_EN "${PROJECT_NAME}")
    set(rc ${SELVARIN_RC})
  else()
    set(SELVARIN_RC_DESCRIPTION "${PROJECT_NAME}: командная строка")
    set(SELVARIN_RC_DESCRIPTION_EN "${PROJECT_NAME}: command line")
    set(rc ${SELVARIN_CLI_RC})
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/res/selvarin.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${SELVARIN_ICO};${SELVARIN_MANIFEST}")
endforeach()

# Qt's Russian translation beside the programs (translations\ in the installation, beside the
# programs and the suites in the build), which the start-up loads whatever the locale: from
# Qt's folder if it has one, else Debian's qt6-translations-l10n (the files are the same on
# every system).
find_file(SELVARIN_QTBASE_RU qtbase_ru.qm
  PATHS ${SELVARIN_QT_PREFIX}/translations /usr/share/qt6/translations
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(SELVARIN_QTBASE_RU)
  foreach(dir src tests)
    configure_file(${SELVARIN_QTBASE_RU} ${PROJECT_BINARY_DIR}/${dir}/translations/qtbase_ru.qm COPYONLY)
  endforeach()
  install(FILES ${SELVARIN_QTBASE_RU} DESTINATION translations)
else()
  message(WARNING "qtbase_ru.qm not found (Debian package qt6-translations-l10n): Qt's own texts "
                  "stay in English")
endif()

# The compiled help from the same page as the HTML help, with its contents and index made from
# the page's headings, and a window (packaging/help.hhp.in) whose left pane has both tabs. The
# English page is in it too, opened by name (help.chm::/index.en.html) when the interface is English.
find_program(SELVARIN_CHMCMD chmcmd)
if(SELVARIN_CHMCMD AND Python3_Interpreter_FOUND)
  set(chm_dir ${PROJECT_BINARY_DIR}/help-chm)
  # chmcmd records the time it runs (in milliseconds), so help.chm is the one installed file
  # that differs from build to build.
  configure_file(${PROJECT_SOURCE_DIR}/packaging/help.hhp.in ${chm_dir}/help.hhp @ONLY)
  add_custom_command(OUTPUT ${chm_dir}/help.chm
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/help/index.html ${chm_dir}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/help/index.en.html ${chm_dir}/index.en.html
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/windows/help_contents.py
            ${PROJECT_SOURCE_DIR}/help/index.html ${chm_dir}/help.hhc ${chm_dir}/help.hhk
    COMMAND ${CMAKE_COMMAND} -E rm -f ${chm_dir}/help.chm
    COMMAND ${SELVARIN_CHMCMD} help.hhp
    COMMAND ${CMAKE_COMMAND} -E copy ${chm_dir}/help.chm ${PROJECT_BINARY_DIR}/src/help.chm
    WORKING_DIRECTORY ${chm_dir}
    DEPENDS ${PROJECT_SOURCE_DIR}/help/index.html ${PROJECT_SOURCE_DIR}/help/index.en.html ${chm_dir}/help.hhp
            ${PROJECT_SOURCE_DIR}/packaging/windows/help_contents.py
    COMMENT "Compiling help.chm")
  add_custom_target(selvarin_chm ALL DEPENDS ${chm_dir}/help.chm)
  install(FILES ${chm_dir}/help.chm DESTINATION .)
else()
  message(WARNING "chmcmd or Python 3 not found: no help.chm (Debian packages fp-utils, python3)")
endif()

# What the installed program loads: Qt's libraries (Print Support for printing: its Windows
# printing is inside the library, no plugin; Qt SVG for the chart's SVG image, which it writes
# and never reads, so no SVG image plugin) and the plugins for the Windows platform, the offscreen
# one (on which the command line draws --report and --chart without a window), JPEG
# pictures and the native style, with the compiler's runtime; each installed stripped of its
# debugging information (a copy in build/stripped), as the program itself is. Stripping stamps
# a PE file with the time: given 0, as the linker does with --no-insert-timestamp. The third-party
# notices are chosen by what Qt's build recorded for each of these and for Qt's entry point,
# which is linked into the program.
set(shipped_qt
  "bin/Qt6Core.dll|."
  "bin/Qt6Gui.dll|."
  "bin/Qt6Widgets.dll|."
  "bin/Qt6PrintSupport.dll|."
  "bin/Qt6Svg.dll|."
  "plugins/platforms/qwindows.dll|platforms"
  "plugins/platforms/qoffscreen.dll|platforms"
  "plugins/imageformats/qjpeg.dll|imageformats"
  "plugins/styles/qwindowsvistastyle.dll|styles")
set(shipped_files)
foreach(dll ${SELVARIN_RUNTIME_DLLS})
  list(APPEND shipped_files "${dll}|.")
endforeach()
set(shipped_sources lib/libQt6EntryPoint.a)
foreach(entry ${shipped_qt})
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 file)
  list(GET entry 1 dest)
  if(EXISTS ${SELVARIN_QT_PREFIX}/${file})
    list(APPEND shipped_files "${SELVARIN_QT_PREFIX}/${file}|${dest}")
    list(APPEND shipped_sources ${file})
  endif()
endforeach()
# Without a strip tool (MSVC: its binaries keep their symbols apart anyway) a plain copy.
if(CMAKE_STRIP)
  set(SELVARIN_STRIP ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${CMAKE_STRIP})
else()
  set(SELVARIN_STRIP ${CMAKE_COMMAND} -P ${PROJECT_SOURCE_DIR}/cmake/CopyUnstripped.cmake)
endif()
set(stripped)
foreach(entry ${shipped_files})
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 file)
  list(GET entry 1 dest)
  get_filename_component(name "${file}" NAME)
  set(out ${PROJECT_BINARY_DIR}/stripped/${dest}/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/stripped/${dest}
    COMMAND ${SELVARIN_STRIP} --strip-unneeded -o ${out} ${file}
    DEPENDS ${file} COMMENT "Stripping ${name}" VERBATIM)
  list(APPEND stripped ${out})
  install(FILES ${out} DESTINATION ${dest})
endforeach()
add_custom_target(selvarin_stripped ALL DEPENDS ${stripped})

# The example problems, in examples\ of the installation (looked for again at each build, so
# that one added is installed without configuring anew).
file(GLOB SELVARIN_EXAMPLES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.selvarin)
if(SELVARIN_EXAMPLES)
  install(FILES ${SELVARIN_EXAMPLES} DESTINATION examples)
endif()

# The notices, in a folder of their own in the installation: the program's MIT licence, Qt's
# LGPL and GPL texts, the notices of the third-party code inside the shipped Qt libraries and
# the runtime's. The licence page of the installer shows the MIT text under a short
# introduction in the installer's language (one page in Russian, one in English). Made from Qt's folder selvarin/ (scripts/build-qt-windows.sh keeps there the
# source package, what each library was built from and Qt's attribution files).
set(SELVARIN_QT_SOURCE_ARCHIVE selvarin-${PROJECT_VERSION}-qt-${Qt6Core_VERSION}-source.tar)
set(SELVARIN_NOTICES_DIR ${PROJECT_BINARY_DIR}/notices)
set(SELVARIN_LICENSE_PAGE ${PROJECT_BINARY_DIR}/license-page.txt)
set(SELVARIN_LICENSE_PAGE_EN ${PROJECT_BINARY_DIR}/license-page-en.txt)
set(qt_kept ${SELVARIN_QT_PREFIX}/selvarin)
if(EXISTS ${qt_kept}/built-from.json.xz AND Python3_Interpreter_FOUND)
  set(notices_args)
  foreach(dll ${SELVARIN_RUNTIME_DLLS})
    list(APPEND notices_args --runtime ${dll})
  endforeach()
  foreach(dir ${shipped_sources})
    list(APPEND notices_args --shipped ${dir})
  endforeach()
  if(SELVARIN_QTBASE_RU)
    list(APPEND notices_args --translation ${SELVARIN_QTBASE_RU})
  endif()
  file(GLOB qt_source_package ${qt_kept}/source/* ${qt_kept}/qtsvg/source/* ${qt_kept}/qtsvg/built-from.json.xz)
  set(notices_command ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/windows/notices.py
      --qt-selvarin ${qt_kept} --qt-version ${Qt6Core_VERSION}
      --mit ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt --copyright ${SELVARIN_COPYRIGHT_HOLDER}
      --program ${PROJECT_NAME} --version ${PROJECT_VERSION}
      --source-archive ${SELVARIN_QT_SOURCE_ARCHIVE} ${notices_args}
      --work ${PROJECT_BINARY_DIR}/notices-work --out ${SELVARIN_NOTICES_DIR}
      --license-page ${SELVARIN_LICENSE_PAGE} --license-page-en ${SELVARIN_LICENSE_PAGE_EN})
  # CPack wants the licence page when configuring: made once then, kept current by the build.
  if(NOT EXISTS ${SELVARIN_LICENSE_PAGE} OR NOT EXISTS ${SELVARIN_LICENSE_PAGE_EN})
    execute_process(COMMAND ${notices_command} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
  add_custom_command(OUTPUT ${SELVARIN_NOTICES_DIR}/README.txt ${SELVARIN_LICENSE_PAGE} ${SELVARIN_LICENSE_PAGE_EN}
    COMMAND ${notices_command}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/windows/notices.py ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt
            ${qt_kept}/built-from.json.xz ${qt_source_package} ${SELVARIN_RUNTIME_DLLS}
    COMMENT "Assembling the package's notices" VERBATIM)
  add_custom_target(selvarin_notices ALL DEPENDS ${SELVARIN_NOTICES_DIR}/README.txt)
  install(DIRECTORY ${SELVARIN_NOTICES_DIR}/ DESTINATION notices)
else()
  message(WARNING "Qt's folder has no selvarin/built-from.json.xz (or no Python 3): the package "
                  "gets no notices; build Qt with scripts/build-qt-windows.sh")
  set(SELVARIN_LICENSE_PAGE)
  set(SELVARIN_LICENSE_PAGE_EN)
endif()

# Cross-compiled suites run under Wine, in a Wine folder of this build's own, finding Qt and the
# runtime through WINEPATH.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(SELVARIN_WINE NAMES wine wine64)
  find_program(SELVARIN_WINESERVER NAMES wineserver)
  if(SELVARIN_WINE AND SELVARIN_WINESERVER)
    set(wine_path "${SELVARIN_QT_PREFIX}/bin")
    foreach(dll ${SELVARIN_RUNTIME_DLLS})
      get_filename_component(dir "${dll}" DIRECTORY)
      list(APPEND wine_path "${dir}")
    endforeach()
    list(REMOVE_DUPLICATES wine_path)
    set(SELVARIN_WINE_PATH)
    foreach(dir ${wine_path})
      string(REPLACE "/" "\\\\" dir "Z:${dir}")
      string(APPEND SELVARIN_WINE_PATH "${dir};")
    endforeach()
    set(SELVARIN_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine)
    set(SELVARIN_WINE_FONTDIR "Z:\\usr\\share\\fonts\\truetype\\liberation2")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/wine-run.sh.in ${PROJECT_BINARY_DIR}/wine-run @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
  else()
    message(STATUS "Wine not found: the cross-compiled suites cannot run here")
  endif()
endif()
