#include "platform/window/window.h"

#include <memory>

#include "platform/window/sdl_system.h"

namespace platform {

namespace {
WindowSystem* g_installed = nullptr;
std::unique_ptr<WindowSystem> g_sdl;
}  // namespace

WindowSystem& Sys() {
    if (g_installed) return *g_installed;
    if (!g_sdl) g_sdl = MakeSdlWindowSystem();
    return *g_sdl;
}

void SetWindowSystem(WindowSystem* system) { g_installed = system; }

}  // namespace platform
