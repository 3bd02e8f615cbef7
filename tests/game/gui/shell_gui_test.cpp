// The real game on the real engine under an X server, with the data folder
// the build makes: splashes, loading, title with its music, a click to the
// main menu, and the canvas fitted to a full screen with the pointer mapped
// onto it. Input is synthetic, posted to the engine's window.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine_impl.h"
#include "engine/helpers/particle.h"
#include "game/interface/options_files.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/shell/splash.h"
#include "game/studio/state.h"
#include "platform/audio/mixer.h"
#include "platform/window/system_cursor.h"
#include "platform/window/test_platform.h"
#include "tests/game/game_test_util.h"
#include "tests/game/gui/x_cursor.h"
#include "tests/support/bitmap.h"
#include "tests/support/game_run.h"
#include "platform/window/ani_cursor.h"

using namespace gametest;
namespace fs = std::filesystem;

namespace {

using sjtest::Bitmap;
using sjtest::ReadBmp;

// The game as the entry starts it, but on a copy of the data folder (the
// game writes its options) and with a frame hook for the test.
class RealGame {
public:
    explicit RealGame(bool windowedMode) {
        const fs::path data = fs::path(SJ_BIN_DIR) / "data";
        ok = fs::exists(data / "config/options.cfg") &&
             fs::exists(data / "textures/static/data.pak") &&
             fs::exists(data / "music");
        if (!ok) return;
        fs::copy(data, fs::path(dir.path()) / "data", fs::copy_options::recursive);
        initiated = run.Start(dir.path(), [&] {
            Options_Read();
            windowed = windowedMode ? 1 : 0;
            optionsWritten = Options_Write();
        });
        impl = run.impl;
    }

    // Runs frames until hook() returns true (checked after every frame
    // function) or `limit` frames have passed; false on the limit.
    bool RunUntil(const std::function<bool()>& hook, int limit = 3000) {
        int frames = 0;
        bool held = false;
        run.Run([&] {
            if (hook()) held = true;
            return held || ++frames >= limit;
        });
        return held;
    }

    void Post(platform::Message m) { run.Post(m); }
    void Click(int x, int y) {
        Post(platform::TestPlatform::MouseMove(x, y));
        Post(platform::TestPlatform::ButtonDown(1, x, y));
        Post(platform::TestPlatform::ButtonUp(1, x, y));
    }

    Bitmap Snapshot() {
        const std::string path = dir.File("shot.bmp");
        engine->System_Snapshot(path.c_str());
        return ReadBmp(path);
    }

    TempDir dir;
    sjtest::GameRun run;  // ends before the folder goes
    bool ok = false;
    bool optionsWritten = false;
    bool initiated = false;
    EngineImpl* impl = nullptr;
};

#define START_GAME(g, windowedMode)                                        \
    RealGame g(windowedMode);                                              \
    if (!g.ok) GTEST_SKIP() << "no data folder in " SJ_BIN_DIR;            \
    ASSERT_TRUE(g.optionsWritten);                                         \
    ASSERT_TRUE(g.initiated) << engine->System_GetErrorMessage()

TEST(ShellGui, SplashesLoadingTitleAndMainMenu) {
    START_GAME(g, true);
    EXPECT_EQ(currentScreen, SCREEN_PUBLISHER_SPLASH);
    // A few frames of the publisher splash: its picture, zoomed, fading in.
    ASSERT_TRUE(g.RunUntil([] { return fadeLevel >= 255; }));
    Bitmap shot = g.Snapshot();
    ASSERT_EQ(shot.w, 800);
    ASSERT_EQ(shot.h, 600);
    EXPECT_NE(shot.At(400, 300), 0u);

    // Click through both splashes to the loading screen.
    bool clicked = false;
    ASSERT_TRUE(g.RunUntil([&] {
        if (currentScreen == SCREEN_LOADING) return true;
        if (!clicked) g.Click(400, 300);
        clicked = !clicked;
        return false;
    }));
    // The loading picture with its bar while the fade runs, then the title.
    std::int32_t seenBeforeTitle = -1;
    ASSERT_TRUE(g.RunUntil([&] {
        if (currentScreen == SCREEN_LOADING) seenBeforeTitle = SCREEN_LOADING;
        return currentScreen == SCREEN_TITLE;
    }));
    EXPECT_EQ(seenBeforeTitle, SCREEN_LOADING);
    EXPECT_TRUE(LoadingFinished());
    // The two splash pictures are let go once faded out; the loading
    // picture stays, the title is drawn on it.
    EXPECT_EQ(splash.publisherSprite, nullptr);
    EXPECT_EQ(splash.developerSprite, nullptr);
    EXPECT_NE(splash.loadingSprite, nullptr);
    EXPECT_GE(spriteRegistry.count, 100);
    EXPECT_EQ(musicRegistry.count, 4);
    EXPECT_EQ(soundRegistry.count, 17);
    for (int i = 0; i < musicRegistry.count; ++i)
        EXPECT_GT(musicRegistry.entries[i].sample, 0) << musicRegistry.entries[i].name;
    for (int i = 0; i < soundRegistry.count; ++i)
        EXPECT_GT(soundRegistry.entries[i].sample, 0) << soundRegistry.entries[i].name;
    const audio::ChannelInfo music = audio::GetMixer().Channel(musicRegistry.lastChannel);
    EXPECT_TRUE(music.exists);
    EXPECT_EQ(music.sample, musicRegistry.Find("menu"));
    EXPECT_TRUE(music.looping);
    EXPECT_EQ(platform::SystemCursorCount(), 0);  // the pointer shows again

    // The title: sparkles come and go over the picture; the pointer is the
    // game's animated cursor read from its file.
    ASSERT_TRUE(g.RunUntil([] { return backgroundSparkles->GetCount() > 5; }, 600));
    ASSERT_NE(platform::CurrentSystemCursor(), nullptr);
    EXPECT_EQ(platform::CurrentSystemCursor()->width, 32);
    EXPECT_FALSE(platform::CurrentSystemCursor()->frames.empty());

    // The server shows that cursor over the window, with its hot spot.
    const platform::Rect client = g.impl->window->GetClientRect();
    ASSERT_TRUE(guitest::WarpPointer(client.left + 400, client.top + 300));
    g.RunUntil([] { return false; }, 10);
    guitest::XCursorImage shown;
    ASSERT_TRUE(guitest::CurrentCursor(&shown));
    const platform::AniCursor* cursor = platform::CurrentSystemCursor();
    const int frame = platform::CurrentSystemCursorFrame();
    ASSERT_GE(frame, 0);
    EXPECT_EQ(shown.width, 32);
    EXPECT_EQ(shown.height, 32);
    EXPECT_EQ(shown.hotX, cursor->frames[std::size_t(frame)].hotX);
    EXPECT_EQ(shown.hotY, cursor->frames[std::size_t(frame)].hotY);
    int opaque = 0, expectedOpaque = 0;
    for (std::uint32_t p : shown.argb) opaque += (p >> 24) != 0;
    for (std::uint32_t p : cursor->frames[std::size_t(frame)].pixels) expectedOpaque += (p >> 24) != 0;
    EXPECT_EQ(opaque, expectedOpaque);

    // Output held still, so the short click is still on its channel however
    // slowly the frames run on a loaded machine.
    audio::GetMixer().Pause(true);
    g.Click(300, 200);
    ASSERT_TRUE(g.RunUntil([] { return currentScreen == SCREEN_MAIN_MENU; }, 10));
    EXPECT_EQ(audio::GetMixer().Channel(soundRegistry.lastChannel).sample,
              soundRegistry.Find("click"));
    audio::GetMixer().Pause(false);
    g.RunUntil([] { return false; }, 20);
    EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
}

TEST(ShellGui, FullScreenCanvasIsFittedAndThePointerMapped) {
    START_GAME(g, false);
    ASSERT_EQ(desktopWidth, 1280u) << "the test command runs a 1280x1024 screen";
    ASSERT_EQ(desktopHeight, 1024u);
    EXPECT_FALSE(engine->System_GetStateBool(STATE_WINDOWED));
    EXPECT_FLOAT_EQ(canvasScaleX, 1.6f);
    EXPECT_EQ(canvasOffsetY, 32.0f);
    // The developer splash, faded in: the picture fills the canvas.
    g.Click(10, 100);
    ASSERT_TRUE(g.RunUntil([] { return currentScreen == SCREEN_DEVELOPER_SPLASH; }, 20));
    ASSERT_TRUE(g.RunUntil([] { return fadeLevel >= 255; }));
    g.Post(platform::TestPlatform::MouseMove(640, 512));
    g.RunUntil([] { return false; }, 3);
    MapMouseToCanvas();
    EXPECT_NEAR(mouseX, 400.0f, 1e-3);
    EXPECT_NEAR(mouseY, 300.0f, 1e-3);

    Bitmap shot = g.Snapshot();
    ASSERT_EQ(shot.w, 1280);
    ASSERT_EQ(shot.h, 1024);
    // Black bands above and below; the picture between them.
    for (int x : {0, 300, 640, 1279}) {
        EXPECT_EQ(shot.At(x, 0), 0u) << x;
        EXPECT_EQ(shot.At(x, 31), 0u) << x;
        EXPECT_EQ(shot.At(x, 1023), 0u) << x;
        EXPECT_EQ(shot.At(x, 992), 0u) << x;
    }
    int lit = 0;
    for (int y = 40; y < 980; y += 40)
        for (int x = 20; x < 1260; x += 40) lit += shot.At(x, y) != 0;
    EXPECT_GT(lit, 600);  // nearly all of the 32 x 24 probes
}

// The shipped cursor files read as 32x32 cursors with their hot spots.
TEST(ShellGui, ShippedCursorFiles) {
    const fs::path dir = fs::path(SJ_BIN_DIR) / "data/cursors";
    if (!fs::exists(dir / "gcur.ani")) GTEST_SKIP() << "no data folder in " SJ_BIN_DIR;
    for (const char* name : {"gcur.ani", "gcura.ani"}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadFile((dir / name).string());
        platform::AniCursor c;
        ASSERT_TRUE(platform::ReadAniCursor(bytes.data(), bytes.size(), 32, &c));
        EXPECT_EQ(c.width, 32);
        ASSERT_FALSE(c.frames.empty());
        ASSERT_FALSE(c.steps.empty());
        for (const auto& f : c.frames) {
            EXPECT_EQ(f.pixels.size(), 32u * 32u);
            EXPECT_LT(f.hotX, 16);
            EXPECT_LT(f.hotY, 16);
        }
    }
}

// The game started where there is no display: it says why on stderr and
// ends with a failure code, instead of running where nobody sees it.
TEST(ShellGui, WithoutADisplayTheGameSaysWhyAndFails) {
    const std::string program = std::string(SJ_BIN_DIR) + "/shutterjam";
    if (!fs::exists(program)) GTEST_SKIP() << "no game in " SJ_BIN_DIR;
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dup2(out[1], 2);
        close(out[0]);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string said;
    char buf[512];
    pollfd p{out[0], POLLIN, 0};
    for (int waited = 0; waited < 60; ++waited) {  // a minute at most
        if (poll(&p, 1, 1000) <= 0) continue;
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        said.append(buf, std::size_t(n));
    }
    close(out[0]);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 100 && done == 0; ++i) {  // its stderr closed: it is ending
        done = waitpid(child, &status, WNOHANG);
        if (done == 0) usleep(100000);
    }
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the game still runs without a display";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(said.find("could not start"), std::string::npos) << said;
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
}

}  // namespace
