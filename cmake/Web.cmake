# The browser build (emscripten): the game's layers as on the desktop, over a platform whose back
# ends are the browser's own. No server, tests, benchmarks or automation tool here: they need
# threads, sockets and files that a page does not have. scripts/build-web drives this.

# cmake/web-compat holds what the toolchain lacks (see each file).
# The header-only libraries come from the host's /usr/include through a folder of links to them
# alone: the whole of /usr/include would put the host's C library headers before emscripten's.
set(VORN_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${VORN_WEB_INCLUDE})
foreach(entry nlohmann fmt stb)
  if(NOT EXISTS ${VORN_WEB_INCLUDE}/${entry})
    file(CREATE_LINK /usr/include/${entry} ${VORN_WEB_INCLUDE}/${entry} SYMBOLIC)
  endif()
endforeach()
add_library(vorn_web_headers INTERFACE)
target_include_directories(vorn_web_headers SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/cmake/web-compat ${VORN_WEB_INCLUDE}
  ${VORN_WEB_INCLUDE}/stb)
target_compile_definitions(vorn_web_headers INTERFACE FMT_HEADER_ONLY)

# The platform without what a page cannot run: libcurl (the browser's fetch instead), SQLite and
# the folder lock (the browser's localStorage instead), libsodium's C library (its JavaScript
# build instead, behind the same Sodium class). The browser's HTTP client and store are here, in
# http/web and store/web; the engine's and the sound's back ends are a layer above.
vorn_layer(vorn_platform FOLDERS src/platform
  EXCLUDE ".*/src/platform/(engine|audio)/(sdl|web)/.*"
          ".*/src/platform/http/Curl[A-Za-z]*\\.cpp$"
          ".*/src/platform/store/(SqlitePreferenceStore|GameStore|Sodium)\\.cpp$"
  DEPENDS vorn_web_headers)
target_include_directories(vorn_platform PUBLIC src)
# The game's routines await each other by symmetric transfer, which clang compiles to tail calls:
# WebAssembly tail calls (Chrome 112, Firefox 121, Safari 18.2 and later).
target_compile_options(vorn_web_headers INTERFACE -mtail-call)
target_link_options(vorn_web_headers INTERFACE -mtail-call)
vorn_layer(vorn_platform_web FOLDERS src/platform/engine/web src/platform/audio/web DEPENDS vorn_platform)

vorn_game_layers()

# What the game's executables share, without the parts bound to the desktop (the command line,
# the embedded backend, SDL).
add_library(vorn_app STATIC apps/common/GameRuntime.cpp apps/common/PlatformSheets.cpp apps/common/ShownObject.cpp
  apps/common/StateReport.cpp)
target_include_directories(vorn_app PUBLIC apps)
target_link_libraries(vorn_app PUBLIC vorn_content vorn_platform_web)
vorn_precompile(vorn_app)

# What is served goes into a folder of its own, apart from this build tree (objects, caches), so
# that the backend serves and hashes only the page's files.
set(VORN_WEB_OUTPUT_DIR "${CMAKE_SOURCE_DIR}/build-web" CACHE PATH "where the served files of the page go")
file(MAKE_DIRECTORY ${VORN_WEB_OUTPUT_DIR})

# The page's module: vorn.js and vorn.wasm, with the assets and the font preloaded into vorn.data.
file(GLOB VORN_WEB_SOURCES CONFIGURE_DEPENDS apps/vorn-web/*.cpp)
add_executable(vorn ${VORN_WEB_SOURCES})
target_link_libraries(vorn PRIVATE vorn_app)
set(VORN_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(vorn PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFETCH=1
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -lGL
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--preload-file=${VORN_WEB_FONT}@/fonts/DejaVuSans.ttf"
  --exclude-file=*.md)
set_target_properties(vorn PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${VORN_WEB_OUTPUT_DIR})

# The page and its scripts beside the module; libsodium's JavaScript build comes from npm
# (scripts/build-web runs `npm ci` in web/ first).
file(GLOB VORN_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
     ${CMAKE_SOURCE_DIR}/web/*.css)
set(VORN_SODIUM_DIR ${CMAKE_SOURCE_DIR}/web/node_modules/libsodium/dist/modules)
set(VORN_SODIUM_WRAPPERS_DIR ${CMAKE_SOURCE_DIR}/web/node_modules/libsodium-wrappers/dist/modules)
add_custom_target(vorn_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VORN_WEB_PAGE} ${VORN_WEB_OUTPUT_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VORN_WEB_OUTPUT_DIR}/sodium
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VORN_SODIUM_DIR}/libsodium.js
          ${VORN_SODIUM_WRAPPERS_DIR}/libsodium-wrappers.js ${VORN_WEB_OUTPUT_DIR}/sodium
  DEPENDS ${VORN_WEB_PAGE}
  COMMENT "the page, its scripts and libsodium's JavaScript build")
