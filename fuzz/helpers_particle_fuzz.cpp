/*
 * Passes each input unchanged to fuzz::Particles and always returns 0.
 */
#include "tests/helpers/fuzz_bodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Particles(data, size);
    return 0;
}
