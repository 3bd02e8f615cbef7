#include "engine/core/engine_impl.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

// Placeholder of the engine object: creation, release, states and errors.
// The window and the frame loop come with the platform layer.

namespace {
EngineImpl* g_instance = nullptr;
int g_refCount = 0;
}  // namespace

Engine* EngineCreate(int version) {
    if (version != ENGINE_VERSION) return nullptr;
    if (!g_instance) {
        g_instance = new (std::nothrow) EngineImpl();
        if (!g_instance) return nullptr;
    }
    ++g_refCount;
    return g_instance;
}

EngineImpl::EngineImpl() = default;
EngineImpl::~EngineImpl() = default;

void EngineImpl::Release() {
    if (--g_refCount > 0) return;
    if (window) System_Shutdown();
    Resource_RemoveAllPacks();
    g_instance = nullptr;
    delete this;
}

void EngineImpl::PostError(const char* message) {
    System_Log("%s", message);
    std::snprintf(errorText, sizeof(errorText), "%s", message);
}

bool EngineImpl::System_Initiate() { return false; }
void EngineImpl::System_Shutdown() {}
bool EngineImpl::System_Start() { return false; }
const char* EngineImpl::System_GetErrorMessage() { return errorText; }

void EngineImpl::System_Log(const char* format, ...) {
    if (!logFile[0]) return;
    FILE* f = std::fopen(logFile, "a");
    if (!f) return;
    va_list ap;
    va_start(ap, format);
    std::vfprintf(f, format, ap);
    va_end(ap);
    std::fputc('\n', f);
    std::fclose(f);
}

bool EngineImpl::System_Launch(const char*) { return false; }
void EngineImpl::System_Snapshot(const char*) {}

void EngineImpl::System_SetStateBool(EngineBoolState, bool) {}
void EngineImpl::System_SetStateFunc(EngineFuncState, EngineCallback) {}
void EngineImpl::System_SetStateHwnd(EngineHwndState, WindowHandle) {}
void EngineImpl::System_SetStateInt(EngineIntState, int) {}
void EngineImpl::System_SetStateString(EngineStringState, const char*) {}
bool EngineImpl::System_GetStateBool(EngineBoolState) { return false; }
EngineCallback EngineImpl::System_GetStateFunc(EngineFuncState) {
    return nullptr;
}
WindowHandle EngineImpl::System_GetStateHwnd(EngineHwndState) {
    return nullptr;
}
int EngineImpl::System_GetStateInt(EngineIntState) { return 0; }
const char* EngineImpl::System_GetStateString(EngineStringState) {
    return nullptr;
}
