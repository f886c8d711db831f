# The game for the browser: WebAssembly and WebGL2, built with emscripten from
# the same sources as the desktop executable. The platform's desktop-only
# backends (libcurl, GL_RENDERER, the CPU affinity) give way to the browser's
# (browser_*.cpp); SDL2, Bullet and SQLite come from AEROVELT_WEB_PREFIX,
# built by scripts/web/deps.
set(AEROVELT_WEB_PREFIX "" CACHE PATH "Where scripts/web/deps installed the browser build's libraries")
if(NOT EXISTS "${AEROVELT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no SDL2 for the browser in AEROVELT_WEB_PREFIX (\"${AEROVELT_WEB_PREFIX}\"); run scripts/web/deps")
endif()

# Warnings are errors, as in CI's native build.
add_compile_options(-Wall -Wextra -Wpedantic -Werror)
# web/compat/coroutine maps the standard names onto libc++ 14's experimental ones, which warns at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(AEROVELT_CONTENT_DIR "/content")
set(web_root "${CMAKE_SOURCE_DIR}")
file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS
     ${web_root}/platform/*.cpp ${web_root}/game/*.cpp ${web_root}/app/*.cpp)
list(FILTER web_sources EXCLUDE REGEX
     "/platform/(net/curl_http_client|render/gl_renderer_identity|window/affinity_cores)\\.cpp$")

add_executable(aerovelt ${web_sources} ${web_root}/web/page_hooks.cpp ${web_root}/web/tinygltf.cpp)
set_target_properties(aerovelt PROPERTIES OUTPUT_NAME aerovelt SUFFIX ".js")
target_include_directories(aerovelt PRIVATE ${web_root})
# The toolchain's gaps in C++20 (web/compat), then the libraries' headers.
target_include_directories(aerovelt SYSTEM PRIVATE ${web_root}/web/compat ${AEROVELT_WEB_PREFIX}/include
                           ${AEROVELT_WEB_PREFIX}/include/bullet)
target_compile_definitions(aerovelt PRIVATE AEROVELT_CONTENT_DIR="${AEROVELT_CONTENT_DIR}")
target_compile_options(aerovelt PRIVATE -fexceptions)
target_link_directories(aerovelt PRIVATE ${AEROVELT_WEB_PREFIX}/lib)
target_link_libraries(aerovelt PRIVATE SDL2 BulletDynamics BulletCollision LinearMath sqlite3 openal)
# The content and the UI's fonts go into one data package that the page
# downloads beside the code, at the paths the game reads them from; made
# smaller for the download first (scripts/web/pack_content: sounds as Ogg
# Vorbis, JSON without white space, only the glyphs the UI bakes).
set(web_package ${CMAKE_BINARY_DIR}/package)
set(web_fonts /usr/share/fonts/truetype/dejavu)
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${web_root}/content/*)
add_custom_command(OUTPUT ${web_package}/packed
  COMMAND ${web_root}/scripts/web/pack_content ${web_package}
  COMMAND ${CMAKE_COMMAND} -E touch ${web_package}/packed
  DEPENDS ${web_root}/scripts/web/pack_content ${web_content}
          ${web_root}/platform/render/font.cpp ${web_root}/platform/render/font.h
  COMMENT "Packing the content for the browser")
add_custom_target(web_package DEPENDS ${web_package}/packed)
add_dependencies(aerovelt web_package)
target_link_options(aerovelt PRIVATE
  -fexceptions
  -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXIT_RUNTIME=0 -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=[\"ccall\"]"
  "SHELL:--pre-js ${web_root}/web/pre.js"
  "SHELL:--preload-file ${web_package}/content@/content"
  "SHELL:--preload-file ${web_package}/fonts@${web_fonts}")
set_property(TARGET aerovelt APPEND PROPERTY LINK_DEPENDS ${web_package}/packed)
set_property(TARGET aerovelt APPEND PROPERTY LINK_DEPENDS ${web_root}/web/pre.js)

# The page beside the code.
configure_file(${web_root}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
