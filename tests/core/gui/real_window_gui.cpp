// The real window layer on a real X server: an SDL window, real input from
// xdotool (through the XTEST extension) reaching Input_GetEvent, close
// requests, and the example client ending with exit code 0.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "platform/window/window.h"
#include "tests/core/gui/x11_helpers.h"

// Declared so posix_spawnp can hand the spawned tools this process's environment, which carries
// the DISPLAY they need to reach the same X server.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Every test here skips unless DISPLAY is set and non-empty.
bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// Builds a null-terminated argv whose pointers refer into the strings of args, so args must
// outlive the call. posix_spawnp searches PATH for argv[0]. Returns -1 when the spawn fails,
// otherwise the child's pid.
pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

// Waits for a child; -1 when it did not end in time (it is then killed).
int WaitFor(pid_t pid, double seconds) {
    // The deadline is taken once, so the budget counts from the call and not from the last poll.
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    for (;;) {
        // Polls with WNOHANG every 10 ms so the deadline can be checked between polls. A normal
        // exit yields its exit code; death by a signal yields 128 plus the signal number, so
        // SIGKILL (9) gives 137.
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // waitpid fails, for example when pid is not a child of this process.
        if (r < 0) return -1;
        if (Clock::now() > end) {
            // After the deadline the child is killed and then reaped, so it is not left behind as
            // a zombie.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Returns -1 both when the spawn fails and when the tool outlives the timeout, so callers cannot
// tell these two cases apart.
int RunTool(const std::vector<std::string>& args, double seconds = 20) {
    pid_t pid = Spawn(args);
    return pid < 0 ? -1 : WaitFor(pid, seconds);
}

using guitest::SendDeleteWindow;

// The X window id is needed to send a delete-window request straight to the window; the close test
// requires it to be nonzero.
unsigned long XWindowOf(platform::Window* w) {
    return guitest::XWindowOf(w->NativeHandle());
}

// ---- an engine with the real window system ----

Engine* g_engine = nullptr;
// The engine takes a plain function pointer as its frame callback, so Frame forwards to this
// std::function. Each test assigns a capturing lambda before System_Start; a true result ends the
// loop.
std::function<bool()> g_frame;
bool Frame() { return g_frame(); }

class RealWindow : public testing::Test {
protected:
    // GTEST_SKIP returns from SetUp before e is set, which is why TearDown checks e. The fixture
    // sets no screen size, so the tests expect the 800x600 canvas. A failed ASSERT here stops the
    // test body from running.
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display";
        e = EngineCreate(ENGINE_VERSION);
        g_engine = e;
        e->System_SetStateString(STATE_TITLE, "Core window test");
        e->System_SetStateBool(STATE_WINDOWED, true);
        e->System_SetStateBool(STATE_SHOW_SPLASH, false);
        e->System_SetStateBool(STATE_USE_SOUND, false);
        e->System_SetStateInt(STATE_FPS, 100);
        e->System_SetStateFunc(STATE_FRAME_FUNC, &Frame);
        ASSERT_TRUE(e->System_Initiate()) << e->System_GetErrorMessage();
        // The STATE_HWND value is the platform::Window object itself; NativeHandle on it gives the
        // SDL_Window.
        window = static_cast<platform::Window*>(e->System_GetStateHwnd(STATE_HWND));
        ASSERT_NE(window, nullptr);
    }
    // Shutdown comes before Release because Release drops the engine that Shutdown still uses.
    void TearDown() override {
        if (!e) return;
        e->System_Shutdown();
        e->Release();
    }
    // Screen position of a point of the client area.
    std::string ScreenX(int x) { return std::to_string(window->GetClientRect().left + x); }
    // The client rect is in screen coordinates, so adding a canvas offset gives the absolute point
    // that xdotool expects.
    std::string ScreenY(int y) { return std::to_string(window->GetClientRect().top + y); }

    Engine* e = nullptr;
    platform::Window* window = nullptr;
};

TEST_F(RealWindow, HasTheTitleAndTheCanvasSize) {
    auto* sw = static_cast<SDL_Window*>(window->NativeHandle());
    ASSERT_NE(sw, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(sw), "Core window test");
    int w = 0, h = 0;
    window->GetClientSize(&w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_TRUE(SDL_GetWindowFlags(sw) & SDL_WINDOW_OPENGL);
    EXPECT_TRUE(SDL_GetWindowFlags(sw) & SDL_WINDOW_SHOWN);
}

// On a 1920x1080 desktop, for example, the client area must start at (560, 240).
TEST_F(RealWindow, CentredOnTheDesktop) {
    platform::DesktopMode desk = platform::Sys().GetDesktopMode();
    SDL_Rect bounds;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    EXPECT_EQ(desk.width, bounds.w);
    EXPECT_EQ(desk.height, bounds.h);
    EXPECT_TRUE(desk.bpp == 16 || desk.bpp == 32) << desk.bpp;
    platform::Rect client = window->GetClientRect();
    EXPECT_EQ(client.left, (desk.width - 800) / 2);
    EXPECT_EQ(client.top, (desk.height - 600) / 2);
}

// xdotool is started 200 ms into the loop so the window is already shown when input arrives. The
// frame ends the loop once all five event kinds are seen, or after 15 s.
TEST_F(RealWindow, XInputReachesGetEvent) {
    std::vector<InputEvent> events;
    pid_t tool = -1;
    auto start = Clock::now();
    bool down = false, up = false, keyDown = false, keyUp = false, moved = false;
    g_frame = [&] {
        if (tool < 0 && Clock::now() - start > std::chrono::milliseconds(200)) {
            tool = Spawn({"xdotool", "mousemove", ScreenX(120), ScreenY(90),
                          "click", "1", "sleep", "0.2", "key", "a"});
            EXPECT_GT(tool, 0);
        }
        InputEvent ev;
        while (g_engine->Input_GetEvent(&ev)) {
            events.push_back(ev);
            if (ev.type == EVENT_MOUSE_MOVE) moved = true;
            if (ev.type == EVENT_BUTTON_DOWN && ev.key == KEY_LBUTTON) {
                down = true;
                // The window is not scaled here, so client pixel (120, 90) arrives unchanged as
                // canvas (120, 90).
                EXPECT_EQ(ev.x, 120.0f);
                EXPECT_EQ(ev.y, 90.0f);
            }
            if (ev.type == EVENT_BUTTON_UP && ev.key == KEY_LBUTTON) up = true;
            if (ev.type == EVENT_KEY_DOWN && ev.key == KEY_A) {
                keyDown = true;
                EXPECT_EQ(ev.chr, 'a');
                EXPECT_EQ(ev.x, 120.0f);  // key events carry the mouse position
            }
            if (ev.type == EVENT_KEY_UP && ev.key == KEY_A) keyUp = true;
        }
        bool all = down && up && keyDown && keyUp && moved;
        return all || Clock::now() - start > std::chrono::seconds(15);
    };
    EXPECT_TRUE(e->System_Start());
    // The tool's exit code is checked only when it was started; 0 means xdotool completed every
    // command.
    if (tool > 0) {
        EXPECT_EQ(WaitFor(tool, 10), 0);
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(down);
    EXPECT_TRUE(up);
    EXPECT_TRUE(keyDown);
    EXPECT_TRUE(keyUp);
}

int g_asked = 0;
// The first call refuses the close by returning false; every later call accepts it. g_asked counts
// the calls.
bool RefuseFirst() { return ++g_asked > 1; }

TEST_F(RealWindow, CloseRequestAsksTheExitFunction) {
    g_asked = 0;
    e->System_SetStateFunc(STATE_EXIT_FUNC, &RefuseFirst);
    unsigned long xid = XWindowOf(window);
    ASSERT_NE(xid, 0u);
    auto start = Clock::now();
    int sent = 0;
    // The first delete request goes out after 200 ms. The second is sent only after the exit
    // function has refused once. The close, not the 15 s fallback, should end System_Start.
    g_frame = [&] {
        auto since = Clock::now() - start;
        if (sent == 0 && since > std::chrono::milliseconds(200)) {
            SendDeleteWindow(xid);
            ++sent;
        } else if (sent == 1 && g_asked == 1) {
            SendDeleteWindow(xid);  // refused once; now it closes
            ++sent;
        }
        return since > std::chrono::seconds(15);
    };
    EXPECT_TRUE(e->System_Start());
    EXPECT_EQ(g_asked, 2);
    EXPECT_FALSE(window->IsAlive());
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(15));
}

// The click gives the window keyboard focus before alt+F4. Ending in under 15 s shows that the
// close, and not the frame's timeout, ended the loop.
TEST_F(RealWindow, AltF4Closes) {
    pid_t tool = -1;
    auto start = Clock::now();
    g_frame = [&] {
        if (tool < 0 && Clock::now() - start > std::chrono::milliseconds(200))
            tool = Spawn({"xdotool", "mousemove", ScreenX(10), ScreenY(10), "click",
                          "1", "sleep", "0.2", "key", "alt+F4"});
        return Clock::now() - start > std::chrono::seconds(15);
    };
    EXPECT_TRUE(e->System_Start());
    if (tool > 0) WaitFor(tool, 10);
    EXPECT_FALSE(window->IsAlive());
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(15));
}

// ShowCursor returns the new counter, and the pointer shows only at zero or above. From 0: false
// gives -1, false gives -2, true gives -1 (still hidden), and true gives 0 (shown).
TEST_F(RealWindow, CursorCounterAndColourCursors) {
    auto& sys = platform::Sys();
    EXPECT_EQ(sys.ShowCursor(false), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(sys.ShowCursor(false), -2);
    EXPECT_EQ(sys.ShowCursor(true), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);  // still below zero
    EXPECT_EQ(sys.ShowCursor(true), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    // The 32x32 image is fully opaque ARGB, with its hot spot at (3, 4).
    std::vector<std::uint32_t> pixels(32 * 32, 0xFFFF6F59u);
    std::uintptr_t c = sys.CreateCursor(pixels.data(), 32, 32, 3, 4);
    ASSERT_NE(c, 0u);
    sys.SetCursor(c);
    // The handle returned is the SDL_Cursor pointer itself, cast to an integer.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(SDL_GetCursor()), c);
    sys.DestroyCursor(c);
    // Destroying the active cursor puts SDL's default cursor back.
    EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
    EXPECT_EQ(sys.CreateCursor(nullptr, 32, 32, 0, 0), 0u);
    EXPECT_EQ(sys.CreateCursor(pixels.data(), 0, 32, 0, 0), 0u);
}

// ---- the example client ----

std::string FindExampleWindow() {
    // Waits until the example's window is mapped.
    std::string out;
    // --sync blocks until a visible window with exactly this title exists, and head keeps only the
    // first id. If popen fails the result is empty and the caller's assertion fails.
    FILE* p = popen("xdotool search --sync --onlyvisible --name '^Engine example$' 2>/dev/null | head -n 1", "r");
    if (!p) return out;
    char buf[64] = {};
    if (fgets(buf, sizeof(buf), p)) out = buf;
    pclose(p);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// The window id is printed in decimal and fits easily in the 64-byte buffer.
TEST(Example, EndsWithCodeZeroOnEscape) {
    if (!HaveDisplay()) GTEST_SKIP() << "no X display";
    pid_t app = Spawn({SJ_EXAMPLE_PATH});
    ASSERT_GT(app, 0);
    std::string id = FindExampleWindow();
    ASSERT_FALSE(id.empty());
    // Click into the window for the keyboard, then press Escape until the
    // program ends (the logo splash ignores keys while it runs).
    EXPECT_EQ(RunTool({"xdotool", "mousemove", "--window", id, "400", "300", "click", "1"}), 0);
    int code = -1;
    // There are up to 40 Escape presses, each followed by up to 50 polls 10 ms apart (about 0.5
    // s). That covers the splash, during which keys are ignored.
    for (int i = 0; i < 40 && code < 0; ++i) {
        RunTool({"xdotool", "key", "Escape"});
        for (int wait = 0; wait < 50 && code < 0; ++wait) {
            int status = 0;
            if (waitpid(app, &status, WNOHANG) == app)
                code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // A program that never ended is killed and reaped. code stays -1, so the expectation below
    // fails.
    if (code < 0) {
        kill(app, SIGKILL);
        waitpid(app, nullptr, 0);
    }
    EXPECT_EQ(code, 0);
}

// The 300 ms pause lets the program get past mapping its window before the close request. The
// decimal id converts straight to the X window number.
TEST(Example, EndsWithCodeZeroOnTheCloseButton) {
    if (!HaveDisplay()) GTEST_SKIP() << "no X display";
    pid_t app = Spawn({SJ_EXAMPLE_PATH});
    ASSERT_GT(app, 0);
    std::string id = FindExampleWindow();
    ASSERT_FALSE(id.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(SendDeleteWindow(std::stoul(id)));
    EXPECT_EQ(WaitFor(app, 20), 0);
}

}  // namespace
