#include "pack_reader_body.h"

#include <cstdlib>

#include "engine/core/zip_pack.h"

void FuzzPackReader(const std::uint8_t* data, std::size_t size) {
    auto archive = zippack::Archive::OpenMemory(data, size);
    if (!archive) return;
    // Enough members to reach every code path without making one input slow.
    const std::int64_t n = archive->Count() < 64 ? archive->Count() : 64;
    for (std::int64_t i = 0; i < n; ++i) {
        const char* name = archive->Name(i);
        if (name) (void)archive->Find(name);
        for (const char* password : {"", "31472606"}) {
            void* out = nullptr;
            std::uint32_t outSize = 0;
            if (archive->Read(i, password, &out, &outSize)) {
                // Touch both ends so a wrong size shows up under ASan.
                if (outSize) {
                    const auto* bytes = static_cast<const unsigned char*>(out);
                    volatile unsigned char sink = bytes[0] ^ bytes[outSize - 1];
                    (void)sink;
                }
                std::free(out);
            }
        }
    }
    (void)archive->Find("BG.PNG");
}
