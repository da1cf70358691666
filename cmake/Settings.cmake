# Settings of the build (account identifiers, addresses) come from settings.json
# and are compiled into a generated header; nothing is configured at run time.
set(ESCAPE_SETTINGS_FILE ${CMAKE_SOURCE_DIR}/settings.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ESCAPE_SETTINGS_FILE})
file(READ ${ESCAPE_SETTINGS_FILE} ESCAPE_SETTINGS_JSON)
string(JSON ESCAPE_SETTING_COUNT LENGTH "${ESCAPE_SETTINGS_JSON}")
set(ESCAPE_SETTINGS_BODY "")
math(EXPR ESCAPE_SETTING_LAST "${ESCAPE_SETTING_COUNT} - 1")
foreach(i RANGE ${ESCAPE_SETTING_LAST})
  string(JSON key MEMBER "${ESCAPE_SETTINGS_JSON}" ${i})
  string(JSON value GET "${ESCAPE_SETTINGS_JSON}" ${key})
  string(APPEND ESCAPE_SETTINGS_BODY "inline constexpr const char* ${key} = \"${value}\";\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/BuildSettings.h CONTENT
"#pragma once\n// Generated from settings.json at configure time.\nnamespace settings {\n${ESCAPE_SETTINGS_BODY}}\n")
target_include_directories(game PUBLIC ${CMAKE_BINARY_DIR}/generated)
