# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The Windows build's own parts: the runtime libraries beside the program, the compiled help,
# and, when cross-compiling, Wine as the runner of the test suites.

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

# The compiled help from the same page as the HTML help.
find_program(SELVARIN_CHMCMD chmcmd)
if(SELVARIN_CHMCMD)
  set(chm_dir ${PROJECT_BINARY_DIR}/help-chm)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/help.hhp.in ${chm_dir}/help.hhp @ONLY)
  add_custom_command(OUTPUT ${chm_dir}/help.chm
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/help/index.html ${chm_dir}/index.html
    COMMAND ${CMAKE_COMMAND} -E rm -f ${chm_dir}/help.chm
    COMMAND ${SELVARIN_CHMCMD} help.hhp
    COMMAND ${CMAKE_COMMAND} -E copy ${chm_dir}/help.chm ${PROJECT_BINARY_DIR}/src/help.chm
    WORKING_DIRECTORY ${chm_dir}
    DEPENDS ${PROJECT_SOURCE_DIR}/help/index.html ${chm_dir}/help.hhp
    COMMENT "Compiling help.chm")
  add_custom_target(selvarin_chm ALL DEPENDS ${chm_dir}/help.chm)
  install(FILES ${chm_dir}/help.chm DESTINATION .)
else()
  message(WARNING "chmcmd not found: no help.chm (Debian package fp-utils)")
endif()

# What the installed program loads: Qt's libraries and the plugins for the Windows platform,
# JPEG pictures and the native style, with the compiler's runtime.
install(FILES ${SELVARIN_RUNTIME_DLLS} DESTINATION .)
foreach(lib Core Gui Widgets)
  install(FILES ${SELVARIN_QT_PREFIX}/bin/Qt6${lib}.dll DESTINATION .)
endforeach()
install(FILES ${SELVARIN_QT_PREFIX}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${SELVARIN_QT_PREFIX}/plugins/imageformats/qjpeg.dll DESTINATION imageformats)
if(EXISTS ${SELVARIN_QT_PREFIX}/plugins/styles/qwindowsvistastyle.dll)
  install(FILES ${SELVARIN_QT_PREFIX}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles)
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
