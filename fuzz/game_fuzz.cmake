# Fuzz target of the animated cursor reader, included from this folder's
# CMakeLists.txt:
#   build-fuzz/fuzz/ani_cursor_fuzz -max_total_time=600 NEW_DIR tests/game/corpus/ani
add_executable(ani_cursor_fuzz ${CMAKE_CURRENT_SOURCE_DIR}/ani_cursor_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/platform/window/ani_cursor.cpp)
target_include_directories(ani_cursor_fuzz PRIVATE ${PROJECT_SOURCE_DIR} ${STB_INCLUDE_DIR})
target_compile_options(ani_cursor_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(ani_cursor_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(ani_cursor_fuzz PRIVATE ${STB_LIBRARY})
