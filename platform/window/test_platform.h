// A window system for tests: no X server, a message queue tests post to,
// settable key state and cursor, and a fake clock that only moves when a
// test (or a sleep) moves it.
//
//   platform::TestPlatform fake;      // installs itself; removed on scope exit
//   engine->System_Initiate();        // gets a TestWindow (no native handle)
//   fake.Post(fake.KeyDown(KEY_A));   // arrives at the window procedure
//   fake.PostAt(fake.now + 50, fake.Close());  // once the clock gets there
//
// The clock: GetTime() returns `now`; Sleep(ms) adds ms; a busy loop that
// reads an unchanged clock `spinReads` times moves it by 1 ms, so waiting
// loops end as they would on a real machine. Past `deadline` the fake posts
// a quit message (and sets hitDeadline) so a faulty test ends instead of
// hanging.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/queue_system.h"

namespace platform {

class TestWindow final : public BasicWindow {
public:
    explicit TestWindow(const FrameMetrics& frame) : frame_(frame) {}

    void* NativeHandle() override { return nullptr; }
    void GetClientSize(int* width, int* height) override;
    Rect GetWindowRect() override;
    Rect GetClientRect() override { return client; }
    void ApplyStyle(bool fullscreenStyle, const Rect& rect) override;
    bool IsMinimized() override { return minimized; }
    void SetTitle(const char* text) override { title = text ? text : ""; }
    void Show() override { shown = true; }

    WindowMode mode = WindowMode::Windowed;
    void* parent = nullptr;
    Rect client;  // screen coordinates
    bool fullscreen = false;
    bool minimized = false;
    bool shown = false;
    std::string title;
    int styleChanges = 0;

private:
    FrameMetrics frame_;
};

class TestPlatform final : public QueueSystem {
public:
    TestPlatform();   // installs itself as the window system
    ~TestPlatform() override;
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    // The installed test platform, or null.
    static TestPlatform* Current();

    // ---- knobs ----
    DesktopMode desktop{1280, 1024, 32};
    FrameMetrics frame{4, 4, 24};
    bool failRegisterClass = false;
    bool failCreateWindow = false;
    bool powerReadable = true;
    PowerStatus power{1, 128, 255};  // on mains, no battery
    bool launchResult = true;

    // ---- clock ----
    std::uint32_t now = 1000;
    std::uint32_t spinReads = 64;
    std::uint32_t deadline = 1000 + 10 * 60 * 1000;
    bool hitDeadline = false;
    std::vector<std::uint32_t> sleeps;  // every Sleep's duration, in order
    int timePeriodDepth = 0;            // Begin minus End calls
    int timePeriodBegins = 0;
    void Advance(std::uint32_t ms) { now += ms; }
    std::uint32_t clockReads = 0;

    // ---- what the program did ----
    std::vector<std::string> launched;
    std::vector<std::string> messageBoxes;  // the texts, in order
    std::vector<std::pair<int, int>> cursorMoves;  // SetCursorPos calls
    bool captured = false;
    int captureCalls = 0;
    int releaseCalls = 0;
    int focusCalls = 0;
    std::vector<std::string> registeredClasses;  // ever registered
    int createdWindows = 0;

    // ---- system cursor ----
    struct Cursor {
        int width = 0, height = 0, hotX = 0, hotY = 0;
        std::vector<std::uint32_t> pixels;
    };
    int cursorCount = 0;                 // ShowCursor's counter
    std::uintptr_t currentCursor = 0;    // 0 = the arrow
    // Cursors made and not destroyed, by handle.
    const Cursor* FindCursor(std::uintptr_t handle) const;
    std::size_t LiveCursors() const { return cursors_.size(); }

    // ---- input state ----
    int cursorX = 0, cursorY = 0;   // screen coordinates
    bool cursorOverWindow = true;   // another window may cover ours
    void SetKey(int vkCode, bool held);
    void SetToggle(int vkCode, bool on);

    // The newest window that is still alive (null when none).
    TestWindow* window() const;
    // Every window made and not yet deleted, oldest first.
    const std::vector<TestWindow*>& windows() const { return windows_; }

    // ---- posting ----
    // A message without a window goes to window() (at delivery time for
    // PostAt).
    void Post(Message msg);
    void PostAt(std::uint32_t time, Message msg);
    void PostQuit(int code = 0) { PostQuitMessage(code); }
    std::size_t ScheduledCount() const { return scheduled_.size(); }

    // Message builders (window left null = the current window).
    static Message KeyDown(int vkCode, bool repeat = false, int chr = -1);
    static Message KeyUp(int vkCode, int chr = -1);
    static Message SysKeyDown(int vkCode, bool repeat = false);  // Alt held
    static Message SysKeyUp(int vkCode);
    // button: 1 left, 2 right, 4 middle
    static Message ButtonDown(int button, int x, int y);
    static Message ButtonUp(int button, int x, int y);
    static Message DoubleClick(int button, int x, int y);
    static Message MouseMove(int x, int y);
    // delta in wheel units (120 = one notch away from the user);
    // (x, y) in screen coordinates.
    static Message Wheel(int delta, int x, int y);
    static Message Activate(bool active, bool minimizedFlag = false);
    static Message Size(std::uint32_t kind, int width, int height);
    static Message Close();  // the close button (system command)

    // ---- WindowSystem ----
    bool RegisterClass(const char* name, WindowProc proc,
                       void* user) override;
    Window* CreateWindow(const WindowParams& params) override;
    void DeleteWindow(Window* window) override;
    void SetWindowIcon(Window*) override { ++iconsSet; }
    void GetCursorPos(int* x, int* y) override;
    void SetCursorPos(int x, int y) override;
    Window* WindowFromPoint(int x, int y) override;
    void SetCapture(Window* window) override;
    void ReleaseCapture() override;
    void SetFocus(Window* window) override;
    int ShowCursor(bool show) override { return cursorCount += show ? 1 : -1; }
    std::uintptr_t CreateCursor(const std::uint32_t* argb, int width,
                                int height, int hotX, int hotY) override;
    void SetCursor(std::uintptr_t cursor) override;
    void DestroyCursor(std::uintptr_t cursor) override;
    DesktopMode GetDesktopMode() override { return desktop; }
    FrameMetrics GetFrameMetrics() override { return frame; }
    std::uint32_t GetTime() override;
    void Sleep(std::uint32_t ms) override;
    void BeginTimePeriod() override;
    void EndTimePeriod() override;
    bool GetPowerStatus(PowerStatus* status) override;
    bool OpenWithShell(const char* target) override;
    bool ShowMessageBox(const char* title, const char* text) override;

    int iconsSet = 0;

protected:
    void PumpNative() override;
    void HideNative(BasicWindow* window) override;

private:
    struct Scheduled {
        std::uint32_t time;
        Message msg;
    };
    std::vector<TestWindow*> windows_;
    std::vector<std::pair<std::uintptr_t, Cursor>> cursors_;
    std::uintptr_t nextCursor_ = 1;
    std::vector<Scheduled> scheduled_;  // kept in time order
    std::uint32_t lastRead_ = 0;
    std::uint32_t sameReads_ = 0;
    TestPlatform* previous_ = nullptr;
};

}  // namespace platform
