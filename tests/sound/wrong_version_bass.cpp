// A libbass.so of another version, for the engine's start-up tests.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::uint32_t BASS_GetVersion() {
    return 0x02040000;
}
