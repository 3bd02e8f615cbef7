/*
 * Supplies the helper classes with an engine reference, taken from the source function set by
 * SetEngineSource or else from EngineCreate, and loads resource files through that engine as
 * zero-terminated text.
 */
#include "engine/helpers/engine_access.h"

#include <cstdint>
#include <cstring>

namespace helpers {

namespace {
EngineSource g_source = nullptr;
}

Engine* AcquireEngine() {
    if (g_source) return g_source();
    return EngineCreate(ENGINE_VERSION);
}

void SetEngineSource(EngineSource source) { g_source = source; }

bool LoadText(Engine* engine, const char* fileName, std::vector<char>& text) {
    std::uint32_t size = 0;
    void* raw = engine->Resource_Load(fileName, &size);
    if (!raw) return false;
    // The buffer is one byte longer than the file and starts all zero, so the copied bytes are
    // followed by a 0; an empty file gives a buffer holding a single 0.
    text.assign(std::size_t(size) + 1, 0);
    std::memcpy(text.data(), raw, size);
    engine->Resource_Free(raw);
    return true;
}

}  // namespace helpers
