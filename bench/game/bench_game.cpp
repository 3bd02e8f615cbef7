// Start-up of the game: from the entry to the first frame of the title
// screen, with the splash timers skipped (a click on each splash), on the
// data folder the build makes. Prints the times and the peak memory.
//
//   bench_game            headless (fake window system, headless device)
//   bench_game --window   a real window (needs a display)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/core/engine_impl.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/shell/splash.h"
#include "platform/window/test_platform.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

platform::TestPlatform* fake = nullptr;
EngineImpl* impl = nullptr;
int frame = 0;
Clock::time_point loadStart, loadEnd;
bool loading = false;

void Post(platform::Message m) {
    m.window = impl->window;
    platform::Sys().PostMessage(m);
}

bool Frame() {
    const bool quit = GameFrame();
    if (fake) fake->Advance(16);
    ++frame;
    // Skip each splash with a click; count the loading frame on its own.
    if (currentScreen == SCREEN_PUBLISHER_SPLASH || currentScreen == SCREEN_DEVELOPER_SPLASH) {
        Post(platform::TestPlatform::ButtonDown(1, 10, 10));
        Post(platform::TestPlatform::ButtonUp(1, 10, 10));
    }
    if (currentScreen == SCREEN_LOADING && fadeLevel >= 254 && !loading) {
        loading = true;
        loadStart = Clock::now();
    }
    return quit || currentScreen == SCREEN_TITLE || frame > 100000;
}

long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    const bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
    const std::filesystem::path bin = SJ_BIN_DIR;
    if (!std::filesystem::exists(bin / "data/textures/static/data.pak")) {
        std::printf("bench_game: no data folder in %s (build with SJ_BUILD_DATA=ON)\n",
                    bin.c_str());
        return 0;
    }
    std::unique_ptr<platform::TestPlatform> testPlatform;
    if (!window) {
        testPlatform = std::make_unique<platform::TestPlatform>();
        fake = testPlatform.get();
        fake->desktop = {1280, 1024, 32};
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    const auto t0 = Clock::now();
    CreateGameEngine();
    impl = static_cast<EngineImpl*>(engine);
    const std::string app = bin.string() + "/";
    std::snprintf(impl->appPath, sizeof(impl->appPath), "%s", app.c_str());
    ConfigureEngine();
    engine->System_SetStateBool(STATE_WINDOWED, true);
    if (!engine->System_Initiate()) {
        std::printf("bench_game: %s\n", engine->System_GetErrorMessage());
        return 1;
    }
    StartGame();
    const auto started = Clock::now();
    engine->System_SetStateFunc(STATE_FRAME_FUNC, &Frame);
    engine->System_Start();
    const auto title = Clock::now();
    // The loading frame ends when the title screen's first frame begins.
    loadEnd = title;

    std::printf("bench_game (%s, data in %s)\n", window ? "window" : "headless", bin.c_str());
    std::printf("  entry to first splash frame: %8.1f ms\n", Ms(started - t0));
    std::printf("  loading frame (all assets):  %8.1f ms\n", loading ? Ms(loadEnd - loadStart) : 0.0);
    std::printf("  entry to title screen:       %8.1f ms  (%d frames)\n", Ms(title - t0), frame);
    std::printf("  sprites %d, music %d, sounds %d\n", spriteRegistry.count, musicRegistry.count,
                soundRegistry.count);
    std::printf("  peak resident memory:        %8.1f MiB\n", double(PeakRssKb()) / 1024.0);

    ReleaseGameEngine();
    return 0;
}
