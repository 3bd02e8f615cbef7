# Fuzz targets of the loaders that read what a player's disk holds: the
# options and profile files, pictures (DDS and the stb formats), JPEG 2000
# from memory, sound files and ini files. They link the game as built (the
# fuzz build instruments every target) and run the bodies of
# tests/loaders/fuzz_bodies.h, whose corpus the loader tests replay:
#   build-fuzz/fuzz/loader_image_fuzz -max_total_time=600 NEW_DIR tests/loaders/corpus/image
foreach(pair options:Options profile:Profile image:Image jpeg2000:Jpeg2000 sound:Sound ini:Ini)
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 kind)
  list(GET parts 1 body)
  set(target loader_${kind}_fuzz)
  add_executable(${target} ${CMAKE_CURRENT_SOURCE_DIR}/loader_fuzz.cpp)
  target_compile_definitions(${target} PRIVATE SJ_LOADER_BODY=${body})
  target_include_directories(${target} PRIVATE ${STB_INCLUDE_DIR})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${target} PRIVATE sj_game)
endforeach()
