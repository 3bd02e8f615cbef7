# The browser build: the libraries come from tools/web/build.sh's cache
# (SJ_WEB_PREFIX), not from the system, and stand in for the imported
# targets the native build gets from pkg-config.
set(SJ_WEB_PREFIX "" CACHE PATH "Libraries built for the browser by tools/web/build.sh")
set(SJ_WEB_DATA_DIR "" CACHE PATH "The data folder packed into the page (a native build's bin/data)")
if(NOT EXISTS "${SJ_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "SJ_WEB_PREFIX must name the libraries built by tools/web/build.sh")
endif()

function(sj_web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  set(includes ${SJ_WEB_PREFIX}/include)
  foreach(dir ${arg_INCLUDES})
    list(APPEND includes ${SJ_WEB_PREFIX}/include/${dir})
  endforeach()
  set(libs "")
  foreach(lib ${arg_LIBS})
    list(APPEND libs ${SJ_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(PkgConfig::${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

file(GLOB SJ_OPENJP2_INCLUDE LIST_DIRECTORIES true RELATIVE ${SJ_WEB_PREFIX}/include
  ${SJ_WEB_PREFIX}/include/openjpeg-*)
sj_web_library(SDL2 INCLUDES SDL2 LIBS SDL2)
sj_web_library(LIBZIP LIBS zip z)
sj_web_library(OPENJP2 INCLUDES ${SJ_OPENJP2_INCLUDE} LIBS openjp2)
sj_web_library(SNDFILE LIBS sndfile vorbisenc vorbis FLAC opus ogg)

# WebGL 2 comes with the link flags below.
add_library(OpenGL::GL INTERFACE IMPORTED GLOBAL)

# stb_image is header-only at heart: its Debian headers, compiled here.
find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(sj_web_stb STATIC ${PROJECT_SOURCE_DIR}/platform/web/stb_image_impl.c)
target_include_directories(sj_web_stb SYSTEM PRIVATE ${STB_INCLUDE_DIR})
set(STB_LIBRARY sj_web_stb)
find_package(Threads REQUIRED)

# The page itself: tools/web/shutterjam.html loads the executable, which
# becomes shutterjam.js with its .wasm and .data beside it.
function(sj_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/tools/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/shutterjam.html
    COMMAND ${CMAKE_COMMAND} -E copy ${web}/shutterjam.html ${CMAKE_BINARY_DIR}/shutterjam.html
    DEPENDS ${web}/shutterjam.html VERBATIM)
  add_custom_target(sj_web_html DEPENDS ${CMAKE_BINARY_DIR}/shutterjam.html)
  add_dependencies(${target} sj_web_html)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    # The engine's loop blocks; the frame hands control back to the
    # browser at each present.
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    # The game's fixed-size tables alone take some 75 MB.
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sENVIRONMENT=web -sEXIT_RUNTIME=0
    -sEXPORTED_FUNCTIONS=_main,_free,_sj_web_screen,_sj_web_launch
    -sEXPORTED_RUNTIME_METHODS=allocateUTF8
    # What SDL's own JavaScript calls.
    "SHELL:--js-library ${web}/sdl_needs.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=sj_sdl_needs
    -lidbfs.js
    "SHELL:--pre-js ${web}/storage.js"
    "SHELL:--preload-file ${SJ_WEB_DATA_DIR}@/data")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${web}/shutterjam.html ${web}/storage.js ${web}/sdl_needs.js)
endfunction()
