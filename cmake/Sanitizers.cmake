# AddressSanitizer and UndefinedBehaviorSanitizer for the sanitizer preset and the fuzz targets.
# Every undefined-behaviour finding stops the process, so a test that meets one fails.
include(CheckCXXCompilerFlag)

set(VORN_SANITIZER_SOURCES "")
if(NOT VORN_SANITIZE AND NOT VORN_FUZZ)
  return()
endif()

set(VORN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
# g++ leaves float-to-integer overflow out of -fsanitize=undefined; clang has it in the group already
# on some versions and not on others, so it is asked for by name wherever it is offered.
check_cxx_compiler_flag(-fsanitize=float-cast-overflow VORN_HAS_FLOAT_CAST_OVERFLOW)
if(VORN_HAS_FLOAT_CAST_OVERFLOW)
  list(APPEND VORN_SANITIZER_FLAGS -fsanitize=float-cast-overflow)
endif()
if(VORN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VORN_FUZZ needs clang++, whose libFuzzer drives the fuzz targets")
  endif()
  # Coverage feedback for libFuzzer in every library; only the fuzz targets link its main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
add_compile_options(${VORN_SANITIZER_FLAGS})
add_link_options(${VORN_SANITIZER_FLAGS})

# The leak suppressions and the runtime options are compiled into every executable, so that they
# hold wherever it runs: under ctest, at test discovery, and in the processes tests start.
file(READ ${CMAKE_SOURCE_DIR}/tests/sanitizers/lsan.supp VORN_LSAN_SUPPRESSIONS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/sanitizers/lsan.supp)
set(VORN_SANITIZER_DEFAULTS ${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp)
configure_file(${CMAKE_SOURCE_DIR}/tests/sanitizers/SanitizerDefaults.cpp.in ${VORN_SANITIZER_DEFAULTS} @ONLY)
set(VORN_SANITIZER_SOURCES ${VORN_SANITIZER_DEFAULTS})
# It defines C functions of the runtimes and of libdl, which the common headers must not declare first.
set_source_files_properties(${VORN_SANITIZER_DEFAULTS} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
