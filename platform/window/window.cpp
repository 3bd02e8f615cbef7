/*
 * Chooses the window system the engine uses (an installed one, else an SDL2 one made lazily) and
 * works out how many whole times a framed window's picture is enlarged on the desktop.
 */
#include "platform/window/window.h"

#include <memory>

#include "platform/window/sdl_system.h"

namespace platform {

namespace {
// Not owned here; while non-null, Sys returns it instead of the SDL2 system.
WindowSystem* g_installed = nullptr;
std::unique_ptr<WindowSystem> g_sdl;
}  // namespace

WindowSystem& Sys() {
    if (g_installed) return *g_installed;
    // Made once, on first need, and kept even after an installed system is later cleared.
    if (!g_sdl) g_sdl = MakeSdlWindowSystem();
    return *g_sdl;
}

void SetWindowSystem(WindowSystem* system) { g_installed = system; }

int WindowScaleFor(int desktopW, int desktopH, int width, int height) {
    if (desktopW <= 0 || desktopH <= 0 || width <= 0 || height <= 0) return 1;
    // In 64 bits so no desktop size can overflow the products.
    const long long byW = (85LL * desktopW) / (100LL * width);
    const long long byH = (85LL * desktopH) / (100LL * height);
    const long long s = byW < byH ? byW : byH;
    // Example: desktop 1920x1080, window 800x600 gives byW 163200/80000 = 2 and byH 91800/60000 =
    // 1, so 1; results are clamped to 1..64.
    return s < 1 ? 1 : s > 64 ? 64 : int(s);
}

}  // namespace platform
