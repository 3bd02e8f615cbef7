// A framed window on a large desktop (the test runs on its own 2560x1440
// X server): the window opens enlarged twice, the program still draws and
// reads the mouse at 800x600, the picture is shown enlarged and a click at a
// point of the screen reaches the program at the matching canvas point.
#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "platform/window/system_cursor.h"
#include "platform/window/window.h"
#include "tests/core/gui/x11_helpers.h"
#include "tests/game/gui/x_cursor.h"
#include "tests/core/gui/x_screen.h"

// As in the other GUI test, this lets spawned tools inherit DISPLAY.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

// Blocks with no timeout. Returns the exit code, or -1 if waitpid fails or the child dies by a
// signal.
int WaitFor(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Engine* g_engine = nullptr;
std::function<bool()> g_frame;
// Frame lets RunUntil swap the frame logic through g_frame, since the engine takes a plain
// function pointer.
bool Frame() { return g_frame(); }

// The colours are 0xAARRGGBB. The probes compare only the low 24 bits because screen reads give
// RGB without alpha.
constexpr std::uint32_t kRed = 0xFFE03020u;
constexpr std::uint32_t kBlue = 0xFF2040C0u;

// Each frame clears to blue and draws one red quad. Returning false means rendering never ends the
// loop.
bool Render() {
    g_engine->Gfx_BeginScene();
    g_engine->Gfx_Clear(kBlue);
    // A red box over canvas pixels 100..199 x 100..149.
    Quad q{};
    // The right and bottom edges lie at 200 and 150, so the lit pixels are columns 100..199 and
    // rows 100..149, matching the probes.
    const float xs[4] = {100, 200, 200, 100}, ys[4] = {100, 100, 150, 150};
    // Quad q{} zero-initialises the fields not set here; every vertex uses depth 0.5 and the same
    // colour.
    for (int i = 0; i < 4; ++i) q.v[i] = Vertex{xs[i], ys[i], 0.5f, kRed, 0, 0};
    q.blend = BLEND_DEFAULT;
    g_engine->Gfx_RenderQuad(&q);
    g_engine->Gfx_EndScene();
    return false;
}

class ScaledWindow : public testing::Test {
protected:
    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        if (!d || !*d) GTEST_SKIP() << "no X display";
        const platform::DesktopMode desk = platform::Sys().GetDesktopMode();
        // Every expected number below assumes this desktop, so any other size skips the test.
        if (desk.width != 2560 || desk.height != 1440)
            GTEST_SKIP() << "needs a 2560x1440 desktop, not " << desk.width << "x" << desk.height;
        e = EngineCreate(ENGINE_VERSION);
        g_engine = e;
        e->System_SetStateString(STATE_TITLE, "Scaled window test");
        e->System_SetStateBool(STATE_WINDOWED, true);
        e->System_SetStateBool(STATE_SHOW_SPLASH, false);
        e->System_SetStateBool(STATE_USE_SOUND, false);
        e->System_SetStateInt(STATE_FPS, 100);
        e->System_SetStateInt(STATE_SCREEN_WIDTH, 2560);  // full screen at the desktop's size
        e->System_SetStateInt(STATE_SCREEN_HEIGHT, 1440);
        e->System_SetStateFunc(STATE_FRAME_FUNC, &Frame);
        e->System_SetStateFunc(STATE_RENDER_FUNC, &Render);
        ASSERT_TRUE(e->System_Initiate()) << e->System_GetErrorMessage();
        // The cast works as in the other GUI test: STATE_HWND holds the platform::Window.
        window = static_cast<platform::Window*>(e->System_GetStateHwnd(STATE_HWND));
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (!e) return;
        e->System_Shutdown();
        e->Release();
    }
    // Runs frames until done() or 15 s.
    void RunUntil(const std::function<bool()>& done) {
        // The lambda captures start and done by reference, so it is valid only while RunUntil
        // runs. Each RunUntil call assigns g_frame anew.
        const auto start = Clock::now();
        g_frame = [&] { return done() || Clock::now() - start > std::chrono::seconds(15); };
        EXPECT_TRUE(e->System_Start());
    }

    Engine* e = nullptr;
    platform::Window* window = nullptr;
};

TEST_F(ScaledWindow, OpensTwiceAsLargeAndCentredWithAnUnscaledCanvas) {
    auto* sw = static_cast<SDL_Window*>(window->NativeHandle());
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(sw, &w, &h);
    SDL_GetWindowPosition(sw, &x, &y);
    EXPECT_EQ(w, 1600);
    EXPECT_EQ(h, 1200);
    // The window is centred: (2560 - 1600) / 2 = 480 and (1440 - 1200) / 2 = 120.
    EXPECT_EQ(x, (2560 - 1600) / 2);
    EXPECT_EQ(y, (1440 - 1200) / 2);
    int xw = 0, xh = 0;
    // Reading the size from X as well shows the window really is 1600x1200 on the server, not only
    // in SDL's view.
    ASSERT_TRUE(guitest::XWindowSize(guitest::XWindowOf(sw), &xw, &xh));
    EXPECT_EQ(xw, 1600);
    EXPECT_EQ(xh, 1200);

    // The program's view: 800x600, centred where the window is.
    window->GetClientSize(&w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    const platform::Rect client = window->GetClientRect();
    // The program's 800x600 rect is centred on the window's centre (1280, 720): 1280 - 400 = 880
    // and 720 - 300 = 420. It is not placed at the window's real top-left.
    EXPECT_EQ(client, (platform::Rect{880, 420, 1680, 1020}));
}

TEST_F(ScaledWindow, ThePictureIsShownEnlargedAndSnapshotsStay800x600) {
    int frames = 0;
    // Running 11 frames makes sure rendered pictures have been presented before the screen is
    // read.
    RunUntil([&] { return ++frames > 10; });
    // Canvas (x, y) covers screen pixels 480 + 2x .. 481 + 2x.
    struct Probe {
        int canvasX, canvasY;
        std::uint32_t rgb;
    };
    const Probe probes[] = {
        {100, 100, kRed & 0xFFFFFF}, {199, 149, kRed & 0xFFFFFF}, {150, 120, kRed & 0xFFFFFF},
        {99, 100, kBlue & 0xFFFFFF}, {200, 149, kBlue & 0xFFFFFF}, {150, 150, kBlue & 0xFFFFFF},
        {0, 0, kBlue & 0xFFFFFF},    {799, 599, kBlue & 0xFFFFFF},
    };
    for (const Probe& p : probes) {
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                std::uint32_t got = 0;
                // Each canvas pixel is checked as its whole 2x2 block. For example, canvas (199,
                // 149) covers screen 878..879 by 418..419.
                const int sx = 480 + 2 * p.canvasX + dx, sy = 120 + 2 * p.canvasY + dy;
                ASSERT_TRUE(guitest::ScreenPixel(sx, sy, &got));
                EXPECT_EQ(got, p.rgb) << "canvas " << p.canvasX << "," << p.canvasY
                                      << " screen " << sx << "," << sy;
            }
        }
    }
    // Just outside the window the desktop shows, not the picture.
    std::uint32_t outside = 0;
    // Column 479 is one pixel left of the window's edge at 480.
    ASSERT_TRUE(guitest::ScreenPixel(479, 300, &outside));
    EXPECT_NE(outside, kBlue & 0xFFFFFF);

    // mkdtemp fills in the XXXXXX in place, giving a fresh directory for the snapshot.
    char path[] = "/tmp/sj_scaled_XXXXXX";
    ASSERT_NE(mkdtemp(path), nullptr);
    const std::string shot = std::string(path) + "/shot.bmp";
    e->System_Snapshot(shot.c_str());
    FILE* f = std::fopen(shot.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char head[26] = {};
    ASSERT_EQ(std::fread(head, 1, sizeof(head), f), sizeof(head));
    std::fclose(f);
    // In a BMP header the width sits at byte 18 and the height at byte 22, both as little-endian
    // 32-bit values. A negative height marks top-down rows, hence the absolute value. The snapshot
    // stays at canvas size although the window is doubled.
    const int bw = head[18] | head[19] << 8 | head[20] << 16 | head[21] << 24;
    const int bh = head[22] | head[23] << 8 | head[24] << 16 | head[25] << 24;
    EXPECT_EQ(bw, 800);
    EXPECT_EQ(bh < 0 ? -bh : bh, 600);
    std::remove(shot.c_str());
    ::rmdir(path);
}

TEST_F(ScaledWindow, AClickOnTheScreenLandsOnTheMatchingCanvasPoint) {
    struct Click {
        int screenX, screenY;  // absolute
        float canvasX, canvasY;
    };
    // Canvas = (screen - origin) / 2, rounded down. (1081, 521) gives (300.5, 200.5), which lands
    // on (300, 200). (483, 1318) gives (1.5, 599), which lands on (1, 599).
    const Click clicks[] = {
        {480 + 600, 120 + 400, 300, 200},
        {480 + 601, 120 + 401, 300, 200},  // both pixels of a block
        {480 + 0, 120 + 0, 0, 0},
        {480 + 1599, 120 + 1199, 799, 599},
        {480 + 3, 120 + 1198, 1, 599},
    };
    // Each click gets its own run of the loop. xdotool starts 100 ms in, and the loop ends once
    // both press and release are seen.
    for (const Click& c : clicks) {
        SCOPED_TRACE(std::to_string(c.screenX) + "," + std::to_string(c.screenY));
        pid_t tool = -1;
        bool down = false, up = false;
        float posX = -1, posY = -1;
        const auto start = Clock::now();
        RunUntil([&] {
            if (tool < 0 && Clock::now() - start > std::chrono::milliseconds(100))
                tool = Spawn({"xdotool", "mousemove", std::to_string(c.screenX),
                              std::to_string(c.screenY), "click", "1"});
            InputEvent ev;
            while (g_engine->Input_GetEvent(&ev)) {
                if (ev.type == EVENT_BUTTON_DOWN && ev.key == KEY_LBUTTON) {
                    down = true;
                    EXPECT_EQ(ev.x, c.canvasX);
                    EXPECT_EQ(ev.y, c.canvasY);
                }
                if (ev.type == EVENT_BUTTON_UP && ev.key == KEY_LBUTTON) up = true;
            }
            // The position is read every frame; the last reading, taken after the release, is what
            // the test checks.
            g_engine->Input_GetMousePos(&posX, &posY);
            return down && up;
        });
        ASSERT_GT(tool, 0);
        EXPECT_EQ(WaitFor(tool), 0);
        EXPECT_TRUE(down);
        EXPECT_TRUE(up);
        EXPECT_EQ(posX, c.canvasX);
        EXPECT_EQ(posY, c.canvasY);
        EXPECT_TRUE(e->Input_IsMouseOver());
    }
}

// The test resizes and moves the window through SDL, as a window manager might. The pointer
// mapping must then follow the real 1200/800 = 1.5 scale.
TEST_F(ScaledWindow, AWindowManagersOwnSizeStillMapsThePointer) {
    // Sized 1.5 times the canvas by someone else, at (100, 50).
    auto* sw = static_cast<SDL_Window*>(window->NativeHandle());
    SDL_SetWindowSize(sw, 1200, 900);
    SDL_SetWindowPosition(sw, 100, 50);
    int frames = 0;
    // The frames give the engine time to notice the new size before input arrives.
    RunUntil([&] { return ++frames > 3; });
    int w = 0, h = 0;
    SDL_GetWindowSize(sw, &w, &h);
    ASSERT_EQ(w, 1200);
    ASSERT_EQ(h, 900);
    window->GetClientSize(&w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    pid_t tool = -1;
    bool down = false;
    const auto start = Clock::now();
    RunUntil([&] {
        if (tool < 0 && Clock::now() - start > std::chrono::milliseconds(100))
            tool = Spawn({"xdotool", "mousemove", "550", "350", "click", "1"});
        InputEvent ev;
        while (g_engine->Input_GetEvent(&ev)) {
            if (ev.type == EVENT_BUTTON_DOWN && ev.key == KEY_LBUTTON) {
                down = true;
                EXPECT_EQ(ev.x, 300.0f);  // (550 - 100) / 1.5
                EXPECT_EQ(ev.y, 200.0f);  // (350 - 50) / 1.5
            }
        }
        return down;
    });
    ASSERT_GT(tool, 0);
    EXPECT_EQ(WaitFor(tool), 0);
    EXPECT_TRUE(down);
    // This is the reverse mapping: canvas (400, 300) becomes 100 + 400 * 1.5 = 700 and 50 + 300 *
    // 1.5 = 500.
    e->Input_SetMousePos(400, 300);
    int sx = 0, sy = 0;
    // SDL_PumpEvents refreshes SDL's state after the warp, before the global pointer position is
    // read.
    SDL_PumpEvents();
    SDL_GetGlobalMouseState(&sx, &sy);
    EXPECT_EQ(sx, 100 + 600);
    EXPECT_EQ(sy, 50 + 450);
}

TEST_F(ScaledWindow, SettingTheMousePutsThePointerOnTheScreenPoint) {
    int frames = 0;
    RunUntil([&] { return ++frames > 2; });
    e->Input_SetMousePos(250, 125);
    int sx = 0, sy = 0;
    SDL_PumpEvents();
    SDL_GetGlobalMouseState(&sx, &sy);
    // At scale 2, canvas (250, 125) maps to screen 480 + 500 and 120 + 250.
    EXPECT_EQ(sx, 480 + 500);
    EXPECT_EQ(sy, 120 + 250);
    int ex = 0, ey = 0;
    // GetCursorPos reports the pointer in the program's view: the centred 800x600 rect at (880,
    // 420). It does not report the real screen pixel.
    platform::Sys().GetCursorPos(&ex, &ey);
    const platform::Rect client = window->GetClientRect();
    EXPECT_EQ(ex - client.left, 250);
    EXPECT_EQ(ey - client.top, 125);
}

// In full screen the client size equals the whole 2560x1440 window, so nothing is enlarged. After
// switching back and running six frames, the window is 1600x1200 again at (480, 120).
TEST_F(ScaledWindow, FullScreenIsNotEnlargedAndTheWindowComesBackEnlarged) {
    int frames = 0;
    RunUntil([&] { return ++frames > 2; });
    e->System_SetStateBool(STATE_WINDOWED, false);
    int cw = 0, ch = 0;
    window->GetClientSize(&cw, &ch);
    auto* sw = static_cast<SDL_Window*>(window->NativeHandle());
    int w = 0, h = 0;
    SDL_GetWindowSize(sw, &w, &h);
    EXPECT_EQ(cw, w);
    EXPECT_EQ(ch, h);
    EXPECT_EQ(w, 2560);
    EXPECT_EQ(h, 1440);

    e->System_SetStateBool(STATE_WINDOWED, true);
    frames = 0;
    RunUntil([&] { return ++frames > 5; });
    SDL_GetWindowSize(sw, &w, &h);
    EXPECT_EQ(w, 1600);
    EXPECT_EQ(h, 1200);
    window->GetClientSize(&cw, &ch);
    EXPECT_EQ(cw, 800);
    EXPECT_EQ(ch, 600);
    int x = 0, y = 0;
    SDL_GetWindowPosition(sw, &x, &y);
    EXPECT_EQ(x, 480);
    EXPECT_EQ(y, 120);
}

TEST_F(ScaledWindow, TheGamesPointerGrowsWithTheWindow) {
    // A 32x32 pointer, left half red, right half white, hot spot at (5, 7).
    platform::AniCursor c;
    c.width = c.height = 32;
    platform::CursorFrame f;
    f.hotX = 5;
    f.hotY = 7;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) f.pixels.push_back(x < 16 ? 0xFFFF0000u : 0xFFFFFFFFu);
    c.frames.push_back(f);
    c.steps.push_back({0, 100});
    // PictureScale is the factor the window enlarges the picture by, and the game's pointer is
    // enlarged by the same factor.
    EXPECT_EQ(platform::Sys().PictureScale(), 2);

    // The helper warps the pointer into the window and sets the cursor. It runs six frames while
    // stepping the cursor animation with the system time, then reads the cursor image that the X
    // server currently shows.
    auto pointerOver = [&](int x, int y, guitest::XCursorImage* img) {
        guitest::WarpPointer(x, y);
        platform::SetSystemCursor(&c);
        int frames = 0;
        RunUntil([&] {
            platform::StepSystemCursor(platform::Sys().GetTime());
            return ++frames > 5;
        });
        return guitest::CurrentCursor(img);
    };
    guitest::XCursorImage img;
    ASSERT_TRUE(pointerOver(1000, 500, &img));
    EXPECT_EQ(img.width, 64);
    EXPECT_EQ(img.height, 64);
    // The hot spot becomes 2 * 5 + 1 = 11 and 2 * 7 + 1 = 15, the second pixel of its enlarged
    // block.
    EXPECT_EQ(img.hotX, 11);
    EXPECT_EQ(img.hotY, 15);
    ASSERT_EQ(img.argb.size(), 64u * 64u);
    // Row 10 shows the 16-pixel red half grown to 32 pixels: column 31 is red and column 32 is
    // white.
    EXPECT_EQ(img.argb[10 * 64 + 31], 0xFFFF0000u);
    EXPECT_EQ(img.argb[10 * 64 + 32], 0xFFFFFFFFu);

    // Full screen shows the picture at the desktop's own scale: the pointer
    // goes back to its own size.
    e->System_SetStateBool(STATE_WINDOWED, false);
    EXPECT_EQ(platform::Sys().PictureScale(), 1);
    ASSERT_TRUE(pointerOver(1000, 500, &img));
    EXPECT_EQ(img.width, 32);
    EXPECT_EQ(img.hotX, 5);
    // Clearing and resetting the system cursors means later tests start without this test's
    // pointer.
    platform::SetSystemCursor(nullptr);
    platform::ResetSystemCursors();
}

}  // namespace
