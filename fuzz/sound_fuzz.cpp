// libFuzzer target of one of libbass.so's readers, chosen by SJ_SOUND_BODY
// (a body of tests/sound/fuzz_bodies.h). Inputs that once failed belong in
// tests/sound/corpus/<kind>, which the sound tests replay.
#include <cstddef>
#include <cstdint>

#include "tests/sound/fuzz_bodies.h"

// libsndfile leaves libvorbis's header state behind when it refuses a broken
// Ogg file; that leak is not ours (tools/lsan.supp says the same for tests).
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)soundfuzz::SJ_SOUND_BODY(data, size);
    return 0;
}
