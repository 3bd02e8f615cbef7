// Costs of the engine core on the fake window system: one pass of the frame
// loop with a burst of input to turn into events, and ini reads and writes.
//   bench_core [frames]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/engine_impl.h"
#include "engine/core/ini_file.h"
#include "platform/window/test_platform.h"

namespace {

using Clock = std::chrono::steady_clock;

Engine* g_engine = nullptr;
platform::TestPlatform* g_fake = nullptr;
int g_frames = 0;
int g_left = 0;
long g_events = 0;

bool Frame() {
    InputEvent ev;
    while (g_engine->Input_GetEvent(&ev)) ++g_events;
    // Input for the next frame: ten moves, a key press and a click.
    for (int i = 0; i < 10; ++i)
        g_fake->Post(platform::TestPlatform::MouseMove(i * 7, i * 5));
    g_fake->Post(platform::TestPlatform::KeyDown(KEY_A));
    g_fake->Post(platform::TestPlatform::KeyUp(KEY_A));
    g_fake->Post(platform::TestPlatform::ButtonDown(1, 40, 40));
    g_fake->Post(platform::TestPlatform::ButtonUp(1, 40, 40));
    g_fake->Advance(16);
    return --g_left <= 0;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    g_frames = argc > 1 ? std::atoi(argv[1]) : 200000;
    if (g_frames <= 0) g_frames = 200000;

    platform::TestPlatform fake;
    fake.deadline = fake.now + 0x7FFFFFFFu;  // weeks of fake time: no limit here
    g_fake = &fake;
    g_engine = EngineCreate(ENGINE_VERSION);
    g_engine->System_SetStateBool(STATE_WINDOWED, true);
    g_engine->System_SetStateBool(STATE_SHOW_SPLASH, false);
    g_engine->System_SetStateBool(STATE_USE_SOUND, false);
    g_engine->System_SetStateFunc(STATE_FRAME_FUNC, &Frame);
    if (!g_engine->System_Initiate()) {
        std::fprintf(stderr, "start-up failed: %s\n", g_engine->System_GetErrorMessage());
        return 1;
    }
    g_left = g_frames;
    auto t0 = Clock::now();
    g_engine->System_Start();
    double loop = Seconds(Clock::now() - t0);
    int ran = g_frames - g_left;
    std::printf("frame loop: %d frames, %ld events, %.3f us per frame (14 messages each)\n",
                ran, g_events, loop * 1e6 / (ran > 0 ? ran : 1));
    g_engine->System_Shutdown();
    g_engine->Release();

    // Ini: a 40-section file, reads of the last name and rewrites.
    auto dir = std::filesystem::temp_directory_path() / "sj_bench_core";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "bench.ini").string();
    std::filesystem::remove(path);
    for (int s = 0; s < 40; ++s)
        for (int n = 0; n < 5; ++n)
            ini::Write(path.c_str(), ("Section" + std::to_string(s)).c_str(),
                       ("name" + std::to_string(n)).c_str(), "some value here");
    char buf[256];
    const int reads = 2000;
    t0 = Clock::now();
    for (int i = 0; i < reads; ++i) ini::Read(path.c_str(), "section39", "NAME4", buf, sizeof(buf));
    double readTime = Seconds(Clock::now() - t0);
    const int writes = 50;
    t0 = Clock::now();
    for (int i = 0; i < writes; ++i)
        ini::Write(path.c_str(), "Section20", "name2", std::to_string(i).c_str());
    double writeTime = Seconds(Clock::now() - t0);
    std::printf("ini, 200 names: %.1f us per read, %.2f ms per write (flushed to disk)\n",
                readTime * 1e6 / reads, writeTime * 1e3 / writes);
    std::filesystem::remove_all(dir);
    return 0;
}
