# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The About window shows SELVARIN_WEB_ADDRESS and opens it when clicked; the program opens
# only http and https addresses, and the value becomes a string literal in the code, so any
# other value is refused when configuring instead of showing an address that does nothing.
# Also runs as a script: cmake -DSELVARIN_WEB_ADDRESS=... -P cmake/WebAddress.cmake
function(selvarin_check_web_address value)
  string(TOLOWER "${value}" lower)
  set(host "[a-z0-9]([a-z0-9.-]*[a-z0-9])?")
  set(rest "[-a-z0-9._~:/?#@!$&'()*+,;=%]*")
  if(NOT lower MATCHES "^https?://${host}(:[0-9]+)?([/?#]${rest})?$")
    message(FATAL_ERROR "SELVARIN_WEB_ADDRESS must be an http or https address, "
                        "for example https://selvarin.example.org/, not \"${value}\"")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  selvarin_check_web_address("${SELVARIN_WEB_ADDRESS}")
endif()
