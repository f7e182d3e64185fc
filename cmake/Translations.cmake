# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The program's translations: translations/selvarin_<language>.ts, kept in the repository and
# made from the sources by lupdate (the selvarin_lupdate target), built by lrelease into .qm files
# that go into the program as resources under :/i18n. Russian is the sources' own language and
# needs no file. The host's Linguist tools serve the Windows build too.
find_program(SELVARIN_LUPDATE NAMES lupdate lupdate-qt6 HINTS /usr/lib/qt6/bin REQUIRED)
find_program(SELVARIN_LRELEASE NAMES lrelease lrelease-qt6 HINTS /usr/lib/qt6/bin REQUIRED)
set(SELVARIN_TS_FILES ${PROJECT_SOURCE_DIR}/translations/selvarin_en.ts)

function(selvarin_translations target)
  set(qm_files "")
  foreach(ts ${SELVARIN_TS_FILES})
    get_filename_component(name ${ts} NAME_WE)
    set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/${name}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/i18n
      COMMAND ${SELVARIN_LRELEASE} -silent ${ts} -qm ${qm}
      DEPENDS ${ts} VERBATIM)
    list(APPEND qm_files ${qm})
  endforeach()
  qt_add_resources(${target} selvarin_translations PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n
                   FILES ${qm_files})
endfunction()

# Brings the .ts files up to date with the sources: new texts come in unfinished, texts no longer
# in the sources go; no line numbers, so that a moved text changes nothing.
add_custom_target(selvarin_lupdate
  COMMAND ${SELVARIN_LUPDATE} -silent -locations none -no-obsolete ${PROJECT_SOURCE_DIR}/src -ts ${SELVARIN_TS_FILES}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
