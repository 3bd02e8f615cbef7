// Window layer: what the engine needs of the desktop.
//
// The engine talks only to these interfaces. The real implementation sits on
// SDL2 (sdl_system.cpp); tests install a fake (test_platform.h) before the
// engine starts, so an initiated engine can run without an X server.
#pragma once

#include <cstdint>

#include "platform/window/keys.h"
#include "platform/window/messages.h"

namespace platform {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    bool operator==(const Rect&) const = default;
};

struct DesktopMode {
    int width = 0;
    int height = 0;
    int bpp = 0;
};

// Sizes of a framed window's decoration, used to centre the outer frame.
struct FrameMetrics {
    int frameWidth = 0;   // each of the left and right borders
    int frameHeight = 0;  // each of the top and bottom borders
    int caption = 0;      // title bar
};

// Battery report in the classic shape: AC line 0 offline, 1 online,
// 255 unknown; battery flag 1 high, 2 low, 4 critical, 8 charging,
// 128 no battery, 255 unknown; life 0-100 or 255 unknown.
struct PowerStatus {
    std::uint8_t acLine = 255;
    std::uint8_t batteryFlag = 255;
    std::uint8_t lifePercent = 255;
};

// One window of the engine.
class Window {
public:
    virtual ~Window() = default;

    // The SDL_Window* behind this window (null for test windows). Only the
    // gpu layer uses it, to make its GL context.
    virtual void* NativeHandle() = 0;

    virtual void GetClientSize(int* width, int* height) = 0;
    // Outer rectangle in screen coordinates.
    virtual Rect GetWindowRect() = 0;
    // Client area in screen coordinates.
    virtual Rect GetClientRect() = 0;
    // Give the window the look of the active mode: a full-screen window
    // covering `rect` (the desktop), or a framed window whose client area
    // is `rect` (screen coordinates).
    virtual void ApplyStyle(bool fullscreen, const Rect& rect) = 0;
    virtual bool IsMinimized() = 0;
    virtual void SetTitle(const char* title) = 0;
    virtual void Show() = 0;
    // False once the window was destroyed (closed by the user or the
    // program); the object itself lives until DeleteWindow.
    virtual bool IsAlive() = 0;
};

enum class WindowMode { Windowed, Fullscreen, Child };

struct WindowParams {
    const char* className = "";
    const char* title = "";
    WindowMode mode = WindowMode::Windowed;
    Rect rect;             // client area; relative to the parent for Child
    void* parent = nullptr;  // host window for Child mode
};

// The window procedure of a window class.
using WindowProc = std::int64_t (*)(void* user, const Message& msg);

// Everything else the engine asks of the desktop.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // ---- window class and windows ----
    virtual bool RegisterClass(const char* name, WindowProc proc,
                               void* user) = 0;
    virtual void UnregisterClass(const char* name) = 0;
    // Sends MSG_CREATE; the window starts hidden. Null on failure.
    virtual Window* CreateWindow(const WindowParams& params) = 0;
    // Sends MSG_DESTROY and hides the window (once); the object stays valid.
    virtual void DestroyWindow(Window* window) = 0;
    // Frees the object and drops every message still queued for it.
    virtual void DeleteWindow(Window* window) = 0;
    // The built-in icon of the program.
    virtual void SetWindowIcon(Window* window) = 0;

    // ---- messages ----
    // Takes the oldest pending message; false when there is none.
    virtual bool PeekMessage(Message* msg) = 0;
    virtual std::int64_t DispatchMessage(const Message& msg) = 0;
    virtual std::int64_t SendMessage(const Message& msg) = 0;
    virtual void PostMessage(const Message& msg) = 0;
    virtual void PostQuitMessage(int exitCode) = 0;
    // What the desktop does with a message the window procedure passes on:
    // Alt+F4 becomes the close command, the close command closes the
    // window, closing destroys it.
    virtual std::int64_t DefWindowProc(const Message& msg) = 0;

    // ---- keyboard and mouse ----
    // Held and toggle state as of the message being processed.
    virtual void GetKeyboardState(std::uint8_t state[256]) = 0;
    virtual std::uint8_t GetKeyState(int vkCode) = 0;
    virtual void GetCursorPos(int* x, int* y) = 0;  // screen
    virtual void SetCursorPos(int x, int y) = 0;    // screen
    // The engine window under a screen point, or null.
    virtual Window* WindowFromPoint(int x, int y) = 0;
    virtual void SetCapture(Window* window) = 0;
    virtual void ReleaseCapture() = 0;
    virtual void SetFocus(Window* window) = 0;

    // ---- system cursor ----
    // A display counter as on the desktop the game was made for: the
    // cursor shows while the count is 0 or more. Returns the new count.
    virtual int ShowCursor(bool show) = 0;
    // A colour cursor from ARGB pixels (rows top to bottom, alpha in the
    // top byte) with its hot spot; 0 when it cannot be made.
    virtual std::uintptr_t CreateCursor(const std::uint32_t* argb, int width,
                                        int height, int hotX, int hotY) = 0;
    // Shows a cursor from CreateCursor over the engine's windows; 0 is the
    // standard arrow.
    virtual void SetCursor(std::uintptr_t cursor) = 0;
    virtual void DestroyCursor(std::uintptr_t cursor) = 0;

    // ---- desktop ----
    virtual DesktopMode GetDesktopMode() = 0;
    virtual FrameMetrics GetFrameMetrics() = 0;

    // ---- time ----
    virtual std::uint32_t GetTime() = 0;  // milliseconds, wraps
    virtual void Sleep(std::uint32_t ms) = 0;
    virtual void BeginTimePeriod() = 0;  // 1 ms timer resolution
    virtual void EndTimePeriod() = 0;

    // ---- other services ----
    // False when the status cannot be read at all.
    virtual bool GetPowerStatus(PowerStatus* status) = 0;
    // Opens a file or URL with the desktop's default program.
    virtual bool OpenWithShell(const char* target) = 0;
    // A short warning the player must see, over the engine's window when
    // there is one; returns when it is dismissed. False when it could not
    // be shown (no display).
    virtual bool ShowMessageBox(const char* title, const char* text) = 0;
    // Why the last window or device operation failed, as the desktop said
    // it ("" when it said nothing).
    virtual const char* LastError() { return ""; }
    // How many times a framed window shows the program's picture enlarged
    // now (WindowScaleFor); 1 when none is, and always in full screen.
    virtual int PictureScale() { return 1; }
    // The graphics device has shown a frame.
    virtual void FrameShown() {}
};

// The whole number of times a framed window of width x height is enlarged on
// a desktop of desktopW x desktopH: the largest that keeps it within 85 % of
// the desktop both ways, and at least 1. The program still draws and reads
// the mouse at width x height; only the picture on the desktop grows.
int WindowScaleFor(int desktopW, int desktopH, int width, int height);

// The window system in use: the one installed by SetWindowSystem, else the
// SDL2 one (made on first use).
WindowSystem& Sys();
// Installs a window system (tests); null goes back to SDL2.
void SetWindowSystem(WindowSystem* system);

// Facts for the log.
struct OsInfo {
    char name[64] = {};
    char release[128] = {};
};
OsInfo GetOsInfo();
// Total and available physical memory in KiB (0 when unknown).
void GetMemoryStatus(long* totalKb, long* availKb);

}  // namespace platform
