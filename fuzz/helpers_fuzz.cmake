# Fuzz targets of the engine helpers' readers (font, string table, particle
# settings), included from this folder's CMakeLists.txt. The helper sources
# are compiled in so the fuzzer sees their coverage; each target feeds its
# input to the body in tests/helpers/fuzz_bodies.h. Seeds and every input
# that once crashed live in tests/helpers/corpus/<kind>, which the helper
# unit tests replay:
#   build-fuzz/fuzz/helpers_font_fuzz -max_total_time=600 NEW_DIR tests/helpers/corpus/font
file(GLOB SJ_HELPER_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/helpers/*.cpp)
foreach(kind font string_table particle)
  set(target helpers_${kind}_fuzz)
  add_executable(${target} ${CMAKE_CURRENT_SOURCE_DIR}/${target}.cpp ${SJ_HELPER_SOURCES})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${target} PRIVATE sj_engine)
endforeach()
