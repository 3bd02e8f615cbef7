// libFuzzer target of the animated cursor reader. Inputs that once failed
// belong in tests/game/corpus/ani, which the game tests replay.
#include <cstddef>
#include <cstdint>

#include "platform/window/ani_cursor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::AniCursor c;
    if (platform::ReadAniCursor(data, size, 32, &c)) {
        // What the reader promises: every step names a frame, every frame is
        // whole.
        for (const auto& s : c.steps)
            if (s.frame < 0 || std::size_t(s.frame) >= c.frames.size()) __builtin_trap();
        for (const auto& f : c.frames)
            if (f.pixels.size() != 32u * 32u) __builtin_trap();
        (void)c.StepAt(12345);
    }
    return 0;
}
