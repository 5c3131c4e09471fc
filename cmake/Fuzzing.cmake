# libFuzzer targets: every tests/fuzz/*Fuzz.cpp becomes the executable fuzz_<Name> (without the
# "Fuzz" suffix, in lower case), linked with the whole game and the automation commands. Its seed
# corpus is tests/fuzz/corpus/<name>/. A new target needs only its source file and corpus folder;
# scripts/fuzz builds and runs whatever is there.
file(GLOB VORN_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*Fuzz.cpp)
file(GLOB VORN_FUZZ_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/support/*.cpp)
add_library(vorn_fuzz_support STATIC ${VORN_FUZZ_SUPPORT} ${VORN_EMPTY_SOURCE})
target_include_directories(vorn_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(vorn_fuzz_support PUBLIC vorn_cli)
vorn_precompile(vorn_fuzz_support)

set(VORN_FUZZ_TARGETS "")
foreach(source ${VORN_FUZZ_SOURCES})
  get_filename_component(stem ${source} NAME_WE)
  string(REGEX REPLACE "Fuzz$" "" name ${stem})
  string(TOLOWER ${name} name)
  add_executable(fuzz_${name} ${source} ${VORN_SANITIZER_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE vorn_fuzz_support)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  list(APPEND VORN_FUZZ_TARGETS fuzz_${name})
endforeach()
# The list of targets, for scripts/fuzz.
file(WRITE ${CMAKE_BINARY_DIR}/fuzz-targets.txt "")
foreach(target ${VORN_FUZZ_TARGETS})
  file(APPEND ${CMAKE_BINARY_DIR}/fuzz-targets.txt "${target}\n")
endforeach()
