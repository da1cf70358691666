# The browser build (emcmake; `make web`): the libraries come prebuilt from
# tools/web/deps.sh (ESCAPE_WEB_DEPS, its prefix), linked by path: emcc's
# -l and -s USE_* forms would fetch its own ports from the network. The
# content is cooked by a native build first (ESCAPE_WEB_CONTENT) and packed
# here into packages (tools/web/packages.json): the first the page loads
# before the game starts, the others while it plays.
#
#   target escape        the page's game: build-web/escape.js + .wasm, <package>.data + .js
#   target escape_node   the same game for node (tests: the script runs)

if(NOT ESCAPE_WEB_DEPS OR NOT EXISTS ${ESCAPE_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "ESCAPE_WEB_DEPS must name the prefix tools/web/deps.sh built")
endif()
if(NOT ESCAPE_WEB_CONTENT OR NOT IS_DIRECTORY ${ESCAPE_WEB_CONTENT})
  message(FATAL_ERROR "ESCAPE_WEB_CONTENT must name a cooked content directory (a native build's content/)")
endif()
set(ESCAPE_WEB_OUT ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "Where the page's files go")

function(_escape_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()
set(_inc ${ESCAPE_WEB_DEPS}/include)
set(_lib ${ESCAPE_WEB_DEPS}/lib)
_escape_web_library(SDL2::SDL2 ${_inc}/SDL2)
target_link_libraries(SDL2::SDL2 INTERFACE ${_lib}/libSDL2.a)
foreach(extra image ttf mixer)
  _escape_web_library(SDL2_${extra}::SDL2_${extra} ${_inc}/SDL2)
endforeach()
target_link_libraries(SDL2_image::SDL2_image INTERFACE ${_lib}/libSDL2_image.a SDL2::SDL2)
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE ${_lib}/libSDL2_ttf.a ${_lib}/libfreetype.a ${_lib}/libz.a SDL2::SDL2)
target_link_libraries(SDL2_mixer::SDL2_mixer INTERFACE ${_lib}/libSDL2_mixer.a SDL2::SDL2)
_escape_web_library(SQLite::SQLite3 ${_inc})
target_link_libraries(SQLite::SQLite3 INTERFACE ${_lib}/libsqlite3.a)
_escape_web_library(ZLIB::ZLIB ${_inc})
target_link_libraries(ZLIB::ZLIB INTERFACE ${_lib}/libz.a)
_escape_web_library(nlohmann_json::nlohmann_json ${_inc})

# emcc finds acorn there, however the build is started.
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Exceptions are off in emcc unless asked for; the game catches what its
# controllers throw. Its libc++ has <coroutine> only as experimental: our
# header takes those into std, which its compiler then warns about.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/tools/web/include)

# Everything both programs share; the page's and node's set the rest.
set(ESCAPE_WEB_LINK
  -O2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  # SDL's web audio calls these (from a file: a "$" does not pass the generators unharmed).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library_funcs.json)

function(escape_web_programs main_source)
  # The page's game: its files in the page's folder, with the save on IndexedDB.
  add_executable(escape ${main_source})
  target_link_libraries(escape PRIVATE -Wl,--whole-archive game engine -Wl,--no-whole-archive app)
  target_link_options(escape PRIVATE ${ESCAPE_WEB_LINK} -sENVIRONMENT=web -lidbfs.js -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','ccall','cwrap']"
    --pre-js ${CMAKE_SOURCE_DIR}/tools/web/save.js)
  set_property(TARGET escape APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/save.js)
  set_target_properties(escape PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ESCAPE_WEB_OUT} SUFFIX .js)

  # The same game for node, on the machine's own files: it runs like the
  # native program (arguments, exit code, save file, screenshots).
  add_executable(escape_node ${main_source})
  target_link_libraries(escape_node PRIVATE -Wl,--whole-archive game engine -Wl,--no-whole-archive app)
  target_link_options(escape_node PRIVATE ${ESCAPE_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    --pre-js ${CMAKE_SOURCE_DIR}/tools/web/node.js)
  set_property(TARGET escape_node APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/node.js)
  set_target_properties(escape_node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node SUFFIX .js)

  # The content packages (tools/web/packages.json: the first before the game
  # starts, the others while it plays), and the page (web/) beside them.
  file(GLOB_RECURSE _content CONFIGURE_DEPENDS ${ESCAPE_WEB_CONTENT}/*)
  find_program(ESCAPE_FILE_PACKAGER file_packager HINTS /usr/share/emscripten/tools REQUIRED)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(_packages ${CMAKE_SOURCE_DIR}/tools/web/packages.json)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_packages})
  file(READ ${_packages} _packages_text)
  string(JSON _count LENGTH "${_packages_text}" packages)
  math(EXPR _last "${_count} - 1")
  set(_package_out "")
  foreach(i RANGE ${_last})
    string(JSON _name GET "${_packages_text}" packages ${i} name)
    list(APPEND _package_out ${ESCAPE_WEB_OUT}/${_name}.data ${ESCAPE_WEB_OUT}/${_name}.js)
  endforeach()
  add_custom_command(
    OUTPUT ${_package_out}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web/split_content.py ${ESCAPE_WEB_CONTENT} ${_packages}
      --out ${ESCAPE_WEB_OUT} --packager ${ESCAPE_FILE_PACKAGER}
    DEPENDS ${_content} ${_packages} ${CMAKE_SOURCE_DIR}/tools/web/split_content.py
    COMMENT "Packing the content for the page"
    VERBATIM)
  add_custom_target(web_content ALL DEPENDS ${_package_out})
  file(GLOB _page CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  set(_page_out "")
  foreach(file IN LISTS _page)
    get_filename_component(name ${file} NAME)
    add_custom_command(
      OUTPUT ${ESCAPE_WEB_OUT}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${ESCAPE_WEB_OUT}/${name}
      DEPENDS ${file}
      VERBATIM)
    list(APPEND _page_out ${ESCAPE_WEB_OUT}/${name})
  endforeach()
  add_custom_target(web_page ALL DEPENDS ${_page_out})
endfunction()
