# Settings of the build (account identifiers, addresses) come from settings.json
# and are compiled into a generated header; nothing is configured at run time.
set(ESCAPE_SETTINGS_FILE ${CMAKE_SOURCE_DIR}/settings.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ESCAPE_SETTINGS_FILE})
include(${CMAKE_CURRENT_LIST_DIR}/SettingsHeader.cmake)
escape_write_settings_header(${ESCAPE_SETTINGS_FILE} ${CMAKE_BINARY_DIR}/generated/BuildSettings.h)
target_include_directories(game PUBLIC ${CMAKE_BINARY_DIR}/generated)
