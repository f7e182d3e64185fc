# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The Windows installer: cpack in the build folder makes a 64-bit NSIS installer with the program,
# its libraries, plugins and help at the top of the installation folder, a Start-menu entry
# "Selvarin" and an uninstaller.
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGING_INSTALL_PREFIX "")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Selvarin)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Selvarin)
set(CPACK_PACKAGE_FILE_NAME selvarin-${PROJECT_VERSION}-win64)
set(CPACK_NSIS_PACKAGE_NAME Selvarin)
set(CPACK_NSIS_DISPLAY_NAME Selvarin)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_PACKAGE_EXECUTABLES selvarin Selvarin)
set(CPACK_NSIS_INSTALLED_ICON_NAME selvarin.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/res/selvarin.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/res/selvarin.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer (the default stub is 32-bit) with Unicode texts.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
