# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The Windows installer: cpack in the build folder makes a 64-bit NSIS installer in Russian and English from
# the project's own installer script (packaging/windows/NSIS.template.in) with the program, its
# libraries, plugins, help and notices at the top of the installation folder, and writes beside
# it the archive of the Qt sources the shipped Qt libraries are built from.
set(CPACK_GENERATOR NSIS)
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_PACKAGING_INSTALL_PREFIX "")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Selvarin)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Selvarin)
set(CPACK_PACKAGE_FILE_NAME selvarin-${PROJECT_VERSION}-win64)
set(CPACK_NSIS_PACKAGE_NAME Selvarin)
set(CPACK_NSIS_DISPLAY_NAME Selvarin)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${SELVARIN_ICO})
set(CPACK_NSIS_MUI_UNIICON ${SELVARIN_ICO})
set(CPACK_NSIS_URL_INFO_ABOUT "${SELVARIN_WEB_ADDRESS}")
set(CPACK_NSIS_HELP_LINK "${SELVARIN_WEB_ADDRESS}")
set(CPACK_NSIS_BRANDING_TEXT "${PROJECT_NAME} ${PROJECT_VERSION}")
set(CPACK_SELVARIN_NSIS_EXE selvarin.exe)
set(CPACK_SELVARIN_NSIS_CLI_EXE selvarin-cli.exe)
set(CPACK_SELVARIN_NSIS_COPYRIGHT "Copyright (c) ${SELVARIN_COPYRIGHT_HOLDER}. MIT License.")
set(CPACK_SELVARIN_SOURCE_DIR ${PROJECT_SOURCE_DIR})
# The licence page in each of the installer's languages: the MIT text under an introduction in
# that language, or the MIT text alone.
if(SELVARIN_LICENSE_PAGE)
  set(CPACK_RESOURCE_FILE_LICENSE ${SELVARIN_LICENSE_PAGE})
  set(CPACK_SELVARIN_LICENSE_PAGE_EN ${SELVARIN_LICENSE_PAGE_EN})
else()
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt)
  set(CPACK_SELVARIN_LICENSE_PAGE_EN ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt)
endif()
# Only stripped binaries: the program and the libraries are installed from stripped copies
# (src/CMakeLists.txt, cmake/Windows.cmake).
# The same sources give the same installer as far as the tools allow: every staged file gets
# the time of the last commit (SOURCE_DATE_EPOCH), which the installer records.
# The uninstaller's list of the staged files (cmake/CPackUninstallList.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackStagedTimes.cmake
    ${PROJECT_SOURCE_DIR}/cmake/CPackUninstallList.cmake)
# Beside the installer: Qt's corresponding source.
if(EXISTS ${SELVARIN_QT_PREFIX}/selvarin/source)
  set(CPACK_SELVARIN_QT_KEPT ${SELVARIN_QT_PREFIX}/selvarin)
  set(CPACK_SELVARIN_QT_SOURCE_ARCHIVE ${SELVARIN_QT_SOURCE_ARCHIVE})
  set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackQtSource.cmake)
endif()
