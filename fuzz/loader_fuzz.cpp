// libFuzzer target of one loader, chosen by SJ_LOADER_BODY (a body of
// tests/loaders/fuzz_bodies.h). Inputs that once failed belong in
// tests/loaders/corpus/<kind>, which the loader tests replay.
#include <cstddef>
#include <cstdint>

#include "tests/loaders/fuzz_bodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)loaderfuzz::SJ_LOADER_BODY(data, size);
    return 0;
}
