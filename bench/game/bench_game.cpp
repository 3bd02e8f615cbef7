// The game from its entry to an idle title screen, as a player starts it:
// a real window and the real GL device (run under xvfb-run), the splash
// timers left to run (their share reported apart, as is the loading screen's
// fixed fade-in around its one loading frame), the data folder the
// build makes. Clocks: wall, main-thread CPU, process CPU (driver and
// mixer threads included); then the idle title's frame rate and CPU use,
// the animation strips the first game start loads, and the peak resident
// memory.
//
//   bench_game [idle seconds = 5]            real window and GL device
//   bench_game --headless [idle seconds]     fake window system, headless device
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "bench/support/meter.h"
#include "engine/core/engine_impl.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "platform/window/test_platform.h"

namespace {

using bench::Meter;
using bench::Span;

platform::TestPlatform* fake = nullptr;
EngineImpl* impl = nullptr;
double idleSeconds = 5.0;

Meter meter;
Span phaseStart;  // totals at the start of the current phase
int phase = -1;   // the screen being measured
Span splash, loading, loadingWork, toFirstFrame;
Span lastFrame;
bool loadPending = false;
long titleFrames = 0;
Span titleStart, titleEnd;
Span animations;  // the animation strips the first game start loads
double titlePeakMiB = 0;
bool titleMeasuring = false;
long loadingFrames = 0, splashFrames = 0;

Span Minus(const Span& a, const Span& b) { return Span{a.wall - b.wall, a.main - b.main, a.process - b.process}; }
Span Plus(const Span& a, const Span& b) { return Span{a.wall + b.wall, a.main + b.main, a.process + b.process}; }

bool Frame() {
    const Span now = meter.Elapsed();
    if (phase < 0) toFirstFrame = now;
    const int screen = currentScreen;
    if (screen != phase) {
        const Span spent = Minus(now, phaseStart);
        if (phase == SCREEN_PUBLISHER_SPLASH || phase == SCREEN_DEVELOPER_SPLASH) splash = Plus(splash, spent);
        if (phase == SCREEN_LOADING) loading = Plus(loading, spent);
        phase = screen;
        phaseStart = now;
    }
    if (screen == SCREEN_PUBLISHER_SPLASH || screen == SCREEN_DEVELOPER_SPLASH) ++splashFrames;
    if (screen == SCREEN_LOADING) ++loadingFrames;
    // The one frame that loads every asset (its render, which loads, and
    // its present), apart from the loading screen's fixed fade-in.
    if (loadPending && LoadingFinished()) loadingWork = Minus(now, lastFrame);
    loadPending = screen == SCREEN_LOADING && !LoadingFinished();
    lastFrame = now;
    const bool quit = GameFrame();
    if (fake) fake->Advance(16);
    if (screen == SCREEN_TITLE) {
        // One second to settle, then the idle title is measured.
        if (!titleMeasuring && now.wall - phaseStart.wall >= 1000.0) {
            titleMeasuring = true;
            titleStart = now;
        }
        if (titleMeasuring) {
            ++titleFrames;
            if (now.wall - titleStart.wall >= idleSeconds * 1000.0) {
                titleEnd = now;
                titlePeakMiB = bench::PeakRssMiB();
                // What the first game start adds to its loading screen.
                LoadAnimations();
                animations = Minus(meter.Elapsed(), now);
                return true;
            }
        }
    }
    return quit;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
        else idleSeconds = std::atof(argv[i]) > 0 ? std::atof(argv[i]) : idleSeconds;
    }
    const std::filesystem::path bin = SJ_BIN_DIR;
    if (!std::filesystem::exists(bin / "data/textures/static/data.pak")) {
        std::printf("bench_game: no data folder in %s (build with SJ_BUILD_DATA=ON)\n", bin.c_str());
        return 0;
    }
    std::unique_ptr<platform::TestPlatform> testPlatform;
    if (headless) {
        testPlatform = std::make_unique<platform::TestPlatform>();
        fake = testPlatform.get();
        fake->desktop = {1280, 1024, 32};
        // The title is timed by the wall clock; the fake one, 32 ms a frame
        // with the pacing, would pass the test deadline first and quit; the
        // clock compares within half its range, so days ahead is the most.
        fake->deadline = fake->now + (1u << 30);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    meter.Restart();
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
    engine->System_SetStateFunc(STATE_FRAME_FUNC, &Frame);
    engine->System_Start();
    const Span title = Minus(titleEnd, titleStart);
    const Span toTitle = Minus(phaseStart, Span{});

    gpu::Device* dev = impl->gfx.Device();
    std::printf("bench_game: %s device (%s), wall / main-thread CPU / process CPU\n",
                headless ? "headless" : "real GL", dev ? dev->Identifier().driver.c_str() : "none");
    std::printf("  data in %s; sprites %d, music %d, sounds %d, animations %d\n", bin.c_str(),
                spriteRegistry.count, musicRegistry.count, soundRegistry.count, animationRegistry.count);
    bench::PrintSpan("entry to the first frame", toFirstFrame);
    bench::PrintSpan("splash screens (timers)", splash);
    bench::PrintSpan("loading screen", loading);
    bench::PrintSpan("  of which the loading frame", loadingWork);
    bench::PrintSpan("  of which its fade-in (timer)", Minus(loading, loadingWork));
    bench::PrintSpan("entry to the title", toTitle);
    bench::PrintSpan("entry to the title, splash aside", Minus(toTitle, splash));
    bench::PrintSpan("the same, loading fade-in aside", Minus(Minus(toTitle, splash), Minus(loading, loadingWork)));
    std::printf("  %-34s %ld splash, %ld loading\n", "frames", splashFrames, loadingFrames);
    std::printf("  idle title: STATE_FPS %d, presents wait for the retrace: %s, self-paced at %d Hz\n",
                engine->System_GetStateInt(STATE_FPS), dev && dev->PresentsPaced() ? "yes" : "no",
                impl->gfx.SelfPaceHz());
    bench::PrintFrames("idle title", title, titleFrames);
    std::printf("  %-34s %9.2f of one core (process), %.2f (main thread)\n", "idle title CPU use",
                title.wall > 0 ? title.process / title.wall : 0.0, title.wall > 0 ? title.main / title.wall : 0.0);
    bench::PrintPeak("peak resident memory, title", titlePeakMiB);
    bench::PrintSpan("first game start: animations", animations);
    bench::PrintPeak("peak resident memory, with them");

    ReleaseGameEngine();
    return 0;
}
