// A working day of the real game, whole frames through the real GL device
// in a window (run under xvfb-run): the scripted player plays from the
// main menu into day 1 and on, and every frame of the day screen (studio,
// visitors, GUI, text, particles, fades, cursor, present) is measured.
// Clocks: wall, main-thread CPU, process CPU; and the peak resident memory.
//
//   bench_day [seconds of day = 20] [--unpaced]
//     --unpaced   STATE_FPS 0 instead of the game's vertical sync, to see
//                 the most frames the machine gives
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/meter.h"
#include "engine/engine.h"
#include "game/interface/options_files.h"
#include "game/shell/shell.h"
#include "game/studio/studio.h"
#include "platform/window/test_platform.h"
#include "tests/studio/player.h"
#include "tests/studio/window_input.h"
#include "tests/support/game_run.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {


}  // namespace

int main(int argc, char** argv) {
    double seconds = 20.0;
    bool unpaced = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--unpaced") == 0) unpaced = true;
        else if (std::atof(argv[i]) > 0) seconds = std::atof(argv[i]);
    }
    const fs::path data = fs::path(SJ_BIN_DIR) / "data";
    if (!fs::exists(data / "textures/static/data.pak")) {
        std::printf("bench_day: no data folder in %s\n", SJ_BIN_DIR);
        return 0;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A copy of the data folder with no players and music on, windowed.
    sjtest::TempDir dir;
    const fs::path folder = dir.path();
    sjtest::CopyShippedData(data, folder, std::string_view("\x01\x00\x00\x80\x3F\x00\x00\x80\x3F?", 10));

    sjtest::GameRun run;
    if (!run.Start(folder.string())) {
        std::printf("bench_day: %s\n", engine->System_GetErrorMessage());
        return 1;
    }
    if (unpaced) engine->System_SetStateInt(STATE_FPS, 0);
    player::WindowInput input(run);
    player::Bot bot(input);

    bench::Meter meter;
    bool measuring = false;
    long frames = 0, total = 0;
    run.Run([&] {
        bot.Frame();
        if (++total > 200000) return true;
        if (currentScreen != SCREEN_DAY) return false;
        if (!measuring) {
            measuring = true;
            meter.Restart();
        }
        ++frames;
        return meter.Elapsed().wall >= seconds * 1000.0;
    });
    const bench::Span s = meter.Elapsed();
    std::printf("bench_day: real GL device, the day screen played by the scripted player, %s;"
                " wall, main-thread CPU, process CPU\n",
                unpaced ? "STATE_FPS 0" : "the game's own pacing (STATE_FPS -1)");
    bench::PrintFrames("day frames", s, frames);
    std::printf("  %-34s %9.2f of one core (process), %.2f (main thread)\n", "CPU use",
                s.wall > 0 ? s.process / s.wall : 0.0, s.wall > 0 ? s.main / s.wall : 0.0);
    std::printf("  %-34s day %d, photos %d, prints %d\n", "played", currentDay, bot.stats.photos,
                bot.stats.prints);
    bench::PrintPeak();
    return 0;
}
