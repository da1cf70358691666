# libFuzzer targets (clang only): make fuzz builds them in build-fuzz/ and
# runs each on a seed corpus taken from the real content (tools/fuzz.sh).
set(ESCAPE_FUZZ_TARGETS LayoutFuzz AtlasFuzz ScriptFuzz SaveFuzz SettingsFuzz)
foreach(target ${ESCAPE_FUZZ_TARGETS})
  add_executable(${target} fuzz/${target}.cpp fuzz/FuzzSupport.cpp)
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive game engine -Wl,--no-whole-archive app)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(${target} PRIVATE ESCAPE_FUZZ_CONTENT="${CMAKE_SOURCE_DIR}/content")
endforeach()
add_custom_target(fuzz_targets DEPENDS ${ESCAPE_FUZZ_TARGETS})
