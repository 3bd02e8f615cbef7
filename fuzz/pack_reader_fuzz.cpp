// libFuzzer entry for the pack reader.
#include "pack_reader_body.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzPackReader(data, size);
    return 0;
}
