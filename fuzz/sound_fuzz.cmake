# Fuzz targets of libbass.so's readers: samples (WAV), streams (anything
# libsndfile reads) and tracker modules (libopenmpt), from memory. They run
# the bodies of tests/sound/fuzz_bodies.h, whose corpus the sound tests replay:
#   build-fuzz/fuzz/bass_module_fuzz -max_total_time=600 NEW_DIR tests/sound/corpus/module
foreach(pair sample:Sample stream:Stream module:Module)
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 kind)
  list(GET parts 1 body)
  set(target bass_${kind}_fuzz)
  add_executable(${target} ${CMAKE_CURRENT_SOURCE_DIR}/sound_fuzz.cpp)
  target_compile_definitions(${target} PRIVATE SJ_SOUND_BODY=${body})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${target} PRIVATE sj_bass_decode)
endforeach()
