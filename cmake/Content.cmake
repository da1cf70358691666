# Content cooking: turns content/ (SVG art, layout JSON) plus the synthesised
# sounds and the game font into the directory the game loads at run time.
#
#   ESCAPE_CONTENT_DIR   the cooked content directory (${CMAKE_BINARY_DIR}/content)
#   target content       builds everything in it
#
# Layout of the cooked directory:
#   Images/<atlas>.json + Images/<atlas>.qoi [+ <atlas>_2.qoi ...]
#                                              index + pages per atlas folder
#   Sounds/SE/<name>.ogg, Sounds/BGM/<name>.ogg  (Ogg Vorbis)
#   Fonts/ipaexg.ttf                           the game font, cut to its texts' characters
#   Scenes/..., Prefabs/..., Data/...          copied as they are (JSON validated)
#   Texts/<Language>.json                      the texts, checked across languages
#
# Every step is its own custom command, so only what changed is cooked again
# and independent steps run in parallel.

set(ESCAPE_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
set(ESCAPE_CONTENT_SOURCE ${CMAKE_SOURCE_DIR}/content)
set(ESCAPE_TOOLS_DIR ${CMAKE_BINARY_DIR}/tools)

# The executable looks here first for its content.
target_compile_definitions(game PUBLIC ESCAPE_DEFAULT_CONTENT_DIR="${ESCAPE_CONTENT_DIR}")

function(_escape_require_program var program package)
  find_program(${var} ${program})
  if(NOT ${var})
    message(FATAL_ERROR "${program} is not installed; it comes with the Debian package "
      "'${package}' (run 'make deps').")
  endif()
endfunction()
_escape_require_program(ESCAPE_RSVG_CONVERT rsvg-convert librsvg2-bin)
_escape_require_program(ESCAPE_FC_LIST fc-list fontconfig)
_escape_require_program(ESCAPE_FC_MATCH fc-match fontconfig)
_escape_require_program(ESCAPE_SOX sox sox)
_escape_require_program(ESCAPE_BASH bash bash)
_escape_require_program(ESCAPE_PYFTSUBSET pyftsubset fonttools)
find_package(Threads REQUIRED)

# --- Host tools -------------------------------------------------------------

# The cook steps that tests exercise directly: settings, SVG font scan,
# packer, process runner.
file(GLOB _escape_cook_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/cook/*.cpp)
# The cooker writes sheets in the format the engine's decoder reads.
list(APPEND _escape_cook_sources ${CMAKE_SOURCE_DIR}/engine/Qoi.cpp)
add_library(cook_lib STATIC ${_escape_cook_sources})
target_include_directories(cook_lib PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(cook_lib PUBLIC nlohmann_json::nlohmann_json)

add_executable(cook_atlas ${CMAKE_SOURCE_DIR}/tools/cook_atlas.cpp)
target_link_libraries(cook_atlas PRIVATE cook_lib SDL2::SDL2 SDL2_image::SDL2_image
  nlohmann_json::nlohmann_json Threads::Threads)
target_compile_definitions(cook_atlas PRIVATE
  COOK_RSVG_CONVERT="${ESCAPE_RSVG_CONVERT}" COOK_FC_LIST="${ESCAPE_FC_LIST}")

add_executable(subset_font ${CMAKE_SOURCE_DIR}/tools/subset_font.cpp)
target_link_libraries(subset_font PRIVATE cook_lib SDL2::SDL2 SDL2_ttf::SDL2_ttf)
target_compile_definitions(subset_font PRIVATE COOK_PYFTSUBSET="${ESCAPE_PYFTSUBSET}")

add_executable(cook_json ${CMAKE_SOURCE_DIR}/tools/cook_json.cpp)
target_link_libraries(cook_json PRIVATE nlohmann_json::nlohmann_json)

# The texts' checks are the ones the game reads its texts with.
add_executable(cook_texts ${CMAKE_SOURCE_DIR}/tools/cook_texts.cpp ${CMAKE_SOURCE_DIR}/engine/TextTable.cpp)
target_include_directories(cook_texts PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(cook_texts PRIVATE nlohmann_json::nlohmann_json)

set_target_properties(cook_atlas cook_json cook_texts subset_font PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ESCAPE_TOOLS_DIR})

set(_escape_content_outputs "")

# --- Sprite atlases ---------------------------------------------------------
# Every folder under content/Images that directly holds SVGs is one atlas,
# named by its path under content/ (content/Images/System -> Images/System),
# unless a folder above it holds SVGs too: then its SVGs belong to that atlas
# as a page group of their own (content/Images/Room1/PlasticBag/*.svg are
# sprites of Images/Room1, packed on pages of their own).

file(GLOB_RECURSE _escape_svgs CONFIGURE_DEPENDS
  RELATIVE ${CMAKE_SOURCE_DIR} ${ESCAPE_CONTENT_SOURCE}/Images/*.[sS][vV][gG])
file(GLOB_RECURSE _escape_atlas_settings CONFIGURE_DEPENDS
  RELATIVE ${CMAKE_SOURCE_DIR} ${ESCAPE_CONTENT_SOURCE}/Images/*.json)
list(FILTER _escape_atlas_settings INCLUDE REGEX "(^|/)atlas\\.json$")

set(_escape_atlas_dirs "")
foreach(svg IN LISTS _escape_svgs)
  get_filename_component(dir ${svg} DIRECTORY)
  list(APPEND _escape_atlas_dirs ${dir})
endforeach()
list(REMOVE_DUPLICATES _escape_atlas_dirs)
list(SORT _escape_atlas_dirs)
# Folders inside another atlas folder are its page groups, not atlases.
set(_escape_group_dirs "")
foreach(dir IN LISTS _escape_atlas_dirs)
  foreach(other IN LISTS _escape_atlas_dirs)
    string(FIND "${dir}" "${other}/" _escape_at)
    if(_escape_at EQUAL 0)
      list(APPEND _escape_group_dirs ${dir})
      break()
    endif()
  endforeach()
endforeach()
set(_escape_all_svg_dirs ${_escape_atlas_dirs})
list(REMOVE_ITEM _escape_atlas_dirs ${_escape_group_dirs})

foreach(settings IN LISTS _escape_atlas_settings)
  get_filename_component(dir ${settings} DIRECTORY)
  if(dir IN_LIST _escape_group_dirs)
    message(FATAL_ERROR "${settings} is in a page group's folder; an atlas's settings live in the atlas's own folder.")
  endif()
  if(NOT dir IN_LIST _escape_atlas_dirs)
    message(FATAL_ERROR "${settings} configures an atlas, but ${dir} holds no SVG files.")
  endif()
endforeach()

foreach(dir IN LISTS _escape_atlas_dirs)
  file(RELATIVE_PATH atlas ${ESCAPE_CONTENT_SOURCE} ${CMAKE_SOURCE_DIR}/${dir})
  set(svgs "")
  set(abs_inputs "")
  foreach(svg IN LISTS _escape_svgs)
    get_filename_component(svg_dir ${svg} DIRECTORY)
    string(FIND "${svg_dir}/" "${dir}/" _escape_at)
    set(_escape_in_group FALSE)
    if(_escape_at EQUAL 0 AND svg_dir IN_LIST _escape_group_dirs)
      set(_escape_in_group TRUE)
    endif()
    if(svg_dir STREQUAL dir OR _escape_in_group)
      list(APPEND svgs ${svg})
      list(APPEND abs_inputs ${CMAKE_SOURCE_DIR}/${svg})
    endif()
  endforeach()
  set(settings_args "")
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/atlas.json)
    set(settings_args --settings ${dir}/atlas.json)
    list(APPEND abs_inputs ${CMAKE_SOURCE_DIR}/${dir}/atlas.json)
  endif()
  set(sheet ${ESCAPE_CONTENT_DIR}/${atlas}.qoi)
  set(index ${ESCAPE_CONTENT_DIR}/${atlas}.json)
  # Runs in the source tree so every message names the file as content/...
  add_custom_command(
    OUTPUT ${sheet} ${index}
    COMMAND cook_atlas --sheet ${sheet} --index ${index} --root ${dir} ${settings_args} -- ${svgs}
    DEPENDS cook_atlas ${abs_inputs}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Cooking atlas ${atlas}"
    VERBATIM)
  list(APPEND _escape_content_outputs ${sheet} ${index})
endforeach()

# --- Layout and data files --------------------------------------------------

file(GLOB_RECURSE _escape_layout CONFIGURE_DEPENDS RELATIVE ${ESCAPE_CONTENT_SOURCE}
  ${ESCAPE_CONTENT_SOURCE}/Scenes/*.json
  ${ESCAPE_CONTENT_SOURCE}/Prefabs/*.json
  ${ESCAPE_CONTENT_SOURCE}/Data/*)
# Editor leftovers are not content.
list(FILTER _escape_layout EXCLUDE REGEX "(^|/)\\.|~$")
foreach(file IN LISTS _escape_layout)
  set(out ${ESCAPE_CONTENT_DIR}/${file})
  add_custom_command(
    OUTPUT ${out}
    COMMAND cook_json content/${file} ${out}
    DEPENDS cook_json ${ESCAPE_CONTENT_SOURCE}/${file}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Cooking content/${file}"
    VERBATIM)
  list(APPEND _escape_content_outputs ${out})
endforeach()

# --- Texts ------------------------------------------------------------------
# One file per language, content/Texts/<Language>.json, checked against
# English (the language of every device without a file of its own) and
# copied to Texts/.

file(GLOB _escape_texts CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${ESCAPE_CONTENT_SOURCE}/Texts/*.json)
list(SORT _escape_texts)
set(_escape_text_outputs "")
set(_escape_text_inputs "")
foreach(file IN LISTS _escape_texts)
  get_filename_component(name ${file} NAME)
  list(APPEND _escape_text_outputs ${ESCAPE_CONTENT_DIR}/Texts/${name})
  list(APPEND _escape_text_inputs ${CMAKE_SOURCE_DIR}/${file})
endforeach()
add_custom_command(
  OUTPUT ${_escape_text_outputs}
  COMMAND cook_texts --reference content/Texts/English.json --out ${ESCAPE_CONTENT_DIR}/Texts ${_escape_texts}
  DEPENDS cook_texts ${_escape_text_inputs}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Checking the texts of every language"
  VERBATIM)
list(APPEND _escape_content_outputs ${_escape_text_outputs})

# --- Sounds -----------------------------------------------------------------
# Synthesised with sox; the names are the ones the game plays.

set(ESCAPE_SOUND_EFFECTS pyoko answer hazure item_get startup lever board microwave
  mono_in action autodoor key_open driver laser holy door_open discovery stupid Owari shutter)
set(ESCAPE_SOUND_MUSIC Title manga game)
# The WAV masters stay in the build (the content tests listen to them); the
# game ships them as Ogg Vorbis.
set(ESCAPE_SOUND_MASTERS ${CMAKE_BINARY_DIR}/sound-masters)
set(_escape_sound_outputs "")
set(_escape_sound_names "")
foreach(name IN LISTS ESCAPE_SOUND_EFFECTS)
  list(APPEND _escape_sound_outputs ${ESCAPE_CONTENT_DIR}/Sounds/SE/${name}.ogg ${ESCAPE_SOUND_MASTERS}/SE/${name}.wav)
  list(APPEND _escape_sound_names SE/${name})
endforeach()
foreach(name IN LISTS ESCAPE_SOUND_MUSIC)
  list(APPEND _escape_sound_outputs ${ESCAPE_CONTENT_DIR}/Sounds/BGM/${name}.ogg ${ESCAPE_SOUND_MASTERS}/BGM/${name}.wav)
  list(APPEND _escape_sound_names BGM/${name})
endforeach()
add_custom_command(
  OUTPUT ${_escape_sound_outputs}
  COMMAND ${CMAKE_COMMAND} -E env SOX=${ESCAPE_SOX} OGG_DIR=${ESCAPE_CONTENT_DIR}/Sounds
    ${ESCAPE_BASH} ${CMAKE_SOURCE_DIR}/tools/make_sounds.sh ${ESCAPE_SOUND_MASTERS}
    ${_escape_sound_names}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_sounds.sh
  COMMENT "Synthesising sounds"
  VERBATIM)
foreach(f IN LISTS _escape_sound_outputs)
  if(f MATCHES "\\.ogg$")
    list(APPEND _escape_content_outputs ${f})
  endif()
endforeach()

# --- Font -------------------------------------------------------------------
# The game ships its own copy of IPAex Gothic so it never depends on the
# fonts of the machine it runs on.

set(_escape_font "")
execute_process(COMMAND ${ESCAPE_FC_MATCH} -f "%{family}\n%{file}" IPAexGothic
  OUTPUT_VARIABLE _escape_fc_match RESULT_VARIABLE _escape_fc_result ERROR_QUIET)
if(_escape_fc_result EQUAL 0)
  string(REPLACE "\n" ";" _escape_fc_match "${_escape_fc_match}")
  list(LENGTH _escape_fc_match _escape_fc_lines)
  if(_escape_fc_lines EQUAL 2)
    list(GET _escape_fc_match 0 _escape_fc_family)
    list(GET _escape_fc_match 1 _escape_fc_file)
    # fc-match always answers; only take the file when it really is IPAex Gothic.
    if(_escape_fc_family MATCHES "IPAexGothic" AND EXISTS "${_escape_fc_file}")
      set(_escape_font "${_escape_fc_file}")
    endif()
  endif()
endif()
if(NOT _escape_font AND EXISTS /usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf)
  set(_escape_font /usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf)
endif()
if(NOT _escape_font)
  message(FATAL_ERROR "The game font IPAex Gothic (ipaexg.ttf) is not installed; it comes "
    "with the Debian package 'fonts-ipaexfont-gothic' (run 'make deps').")
endif()
file(REAL_PATH "${_escape_font}" _escape_font)

# The font ships cut down to the characters of the game's texts: every string
# literal of the game's sources and every string of its layouts and data. The
# step fails, naming the character and where it is used, when the font has
# no glyph for one, so a text never shows an empty box.
file(GLOB_RECURSE _escape_text_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/frame/*.cpp ${CMAKE_SOURCE_DIR}/frame/*.h
  ${CMAKE_SOURCE_DIR}/play/*.cpp ${CMAKE_SOURCE_DIR}/play/*.h
  ${CMAKE_SOURCE_DIR}/rooms/*.cpp ${CMAKE_SOURCE_DIR}/rooms/*.h
  ${CMAKE_SOURCE_DIR}/hints/*.cpp ${CMAKE_SOURCE_DIR}/hints/*.h
  ${CMAKE_SOURCE_DIR}/screens/*.cpp ${CMAKE_SOURCE_DIR}/screens/*.h
  ${CMAKE_SOURCE_DIR}/services/*.cpp ${CMAKE_SOURCE_DIR}/services/*.h
  ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*.h
  ${ESCAPE_CONTENT_SOURCE}/Scenes/*.json ${ESCAPE_CONTENT_SOURCE}/Prefabs/*.json
  ${ESCAPE_CONTENT_SOURCE}/Data/*.json ${ESCAPE_CONTENT_SOURCE}/Texts/*.json)
list(FILTER _escape_text_sources EXCLUDE REGEX "/\\.|~$")
list(SORT _escape_text_sources)
set(_escape_text_list ${CMAKE_BINARY_DIR}/font-text-sources.txt)
string(REPLACE ";" "\n" _escape_text_list_text "${_escape_text_sources}")
file(CONFIGURE OUTPUT ${_escape_text_list} CONTENT "${_escape_text_list_text}\n" @ONLY)

set(_escape_font_out ${ESCAPE_CONTENT_DIR}/Fonts/ipaexg.ttf)
add_custom_command(
  OUTPUT ${_escape_font_out}
  COMMAND subset_font --font ${_escape_font} --out ${_escape_font_out} --text-list ${_escape_text_list}
  DEPENDS subset_font ${_escape_font} ${_escape_text_list} ${_escape_text_sources}
  COMMENT "Cutting the game font down to the characters of its texts"
  VERBATIM)
list(APPEND _escape_content_outputs ${_escape_font_out})

# --- The content target -----------------------------------------------------
# Anything in the cooked directory that no longer comes from content/ (a
# deleted scene, a renamed atlas) is removed, so the game never loads stale files.

set(_escape_manifest ${CMAKE_BINARY_DIR}/content-manifest.txt)
string(REPLACE ";" "\n" _escape_manifest_text "${_escape_content_outputs}")
file(WRITE ${_escape_manifest} "${_escape_manifest_text}\n")
add_custom_target(content ALL
  COMMAND ${CMAKE_COMMAND} -DCONTENT_DIR=${ESCAPE_CONTENT_DIR} -DMANIFEST=${_escape_manifest}
    -P ${CMAKE_SOURCE_DIR}/tools/prune_content.cmake
  DEPENDS ${_escape_content_outputs}
  COMMENT "Content ready in ${ESCAPE_CONTENT_DIR}"
  VERBATIM)

# The content tests run the cook tool on fixtures of their own; the test
# target is defined after this file, so it is wired up at the end of the
# directory.
function(_escape_wire_content_tests)
  if(TARGET escape_tests)
    target_link_libraries(escape_tests PRIVATE cook_lib)
    target_compile_definitions(escape_tests PRIVATE
      ESCAPE_COOK_ATLAS="$<TARGET_FILE:cook_atlas>"
      ESCAPE_COOK_JSON="$<TARGET_FILE:cook_json>"
      ESCAPE_COOK_TEXTS="$<TARGET_FILE:cook_texts>"
      ESCAPE_SOUND_MASTERS="${ESCAPE_SOUND_MASTERS}"
      ESCAPE_SUBSET_FONT="$<TARGET_FILE:subset_font>"
      ESCAPE_GAME_FONT="${_escape_font}")
    add_dependencies(escape_tests cook_atlas cook_json cook_texts subset_font)
  endif()
endfunction()
cmake_language(DEFER CALL _escape_wire_content_tests)
