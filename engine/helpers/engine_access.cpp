#include "engine/helpers/engine_access.h"

namespace helpers {

namespace {
EngineSource g_source = nullptr;
}

Engine* AcquireEngine() {
    if (g_source) return g_source();
    return EngineCreate(ENGINE_VERSION);
}

void SetEngineSource(EngineSource source) { g_source = source; }

}  // namespace helpers
