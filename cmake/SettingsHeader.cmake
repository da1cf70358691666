# Writes the C++ header of the build settings: one `inline constexpr const
# char* Key = "value";` per entry of a flat JSON object of texts. Each key must
# be a C++ identifier and each value a text on one line; quotes and
# backslashes are escaped, so no value can ever become code. A bad entry stops
# the build with its key.
#
# Used by Settings.cmake, and on its own (the tests run it):
#   cmake -DSETTINGS_FILE=settings.json -DSETTINGS_HEADER=out.h -P cmake/SettingsHeader.cmake
function(escape_write_settings_header settings_file header)
  file(READ ${settings_file} json)
  string(JSON type ERROR_VARIABLE error TYPE "${json}")
  if(error OR NOT type STREQUAL "OBJECT")
    message(FATAL_ERROR "${settings_file}: must be one JSON object of texts (${error})")
  endif()
  string(JSON count LENGTH "${json}")
  set(body "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON key MEMBER "${json}" ${i})
      if(NOT key MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
        message(FATAL_ERROR "${settings_file}: setting '${key}': the name must be letters, digits and _ (a C++ name)")
      endif()
      string(JSON value_type TYPE "${json}" ${key})
      if(NOT value_type STREQUAL "STRING")
        message(FATAL_ERROR "${settings_file}: setting '${key}': the value must be a text, not ${value_type}")
      endif()
      string(JSON value GET "${json}" ${key})
      string(ASCII 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 127 controls)
      string(REGEX MATCH "[${controls}]" control "${value}")
      if(NOT control STREQUAL "")
        message(FATAL_ERROR "${settings_file}: setting '${key}': the value holds a line break or another control character")
      endif()
      string(REPLACE "\\" "\\\\" value "${value}")
      string(REPLACE "\"" "\\\"" value "${value}")
      string(APPEND body "inline constexpr const char* ${key} = \"${value}\";\n")
    endforeach()
  endif()
  # Written as is (no @VAR@ expansion), and only when it changed.
  file(WRITE ${header}.new "#pragma once\n// Generated from settings.json at configure time.\nnamespace settings {\n${body}}\n")
  configure_file(${header}.new ${header} COPYONLY)
  file(REMOVE ${header}.new)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND SETTINGS_FILE AND SETTINGS_HEADER)
  escape_write_settings_header(${SETTINGS_FILE} ${SETTINGS_HEADER})
endif()
