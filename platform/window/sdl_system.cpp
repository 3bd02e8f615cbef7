// The window system over SDL2: one SDL window per engine window, SDL events
// turned into window messages, the real clock, power status and xdg-open.
#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/window/emblem.h"
#include "platform/window/queue_system.h"
#include "platform/window/sdl_system.h"
#include "platform/window/services.h"

namespace platform {

namespace {

// Window titles are single-byte (Latin-1) texts; SDL wants UTF-8.
std::string Latin1ToUtf8(const char* text) {
    std::string out;
    for (const unsigned char* p = (const unsigned char*)(text ? text : "");
         *p; ++p) {
        if (*p < 0x80) {
            out += char(*p);
        } else {
            out += char(0xC0 | (*p >> 6));
            out += char(0x80 | (*p & 0x3F));
        }
    }
    return out;
}

// One character of typed text as a single byte, 0 when it has none.
int TextToByte(const char* utf8) {
    const unsigned char* s = (const unsigned char*)utf8;
    if (!s[0]) return 0;
    unsigned cp;
    int len;
    if (s[0] < 0x80) {
        cp = s[0];
        len = 1;
    } else if ((s[0] & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80) {
        cp = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
        len = 2;
    } else {
        return 0;
    }
    if (s[len] != 0) return 0;  // more than one character
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp > 0xFF)
        return 0;
    return int(cp);
}

struct KeyInfo {
    int vk = 0;
    int scan = 0;  // set-1 code; 0x100 marks an extended key
};

KeyInfo MapKey(const SDL_Keysym& ks) {
    const SDL_Scancode sc = ks.scancode;
    const SDL_Keycode kc = ks.sym;
    KeyInfo k;

    // Letters and digits follow the layout, like the desktop's key codes.
    if (kc >= SDLK_a && kc <= SDLK_z) k.vk = int(kc - SDLK_a) + 'A';
    else if (kc >= SDLK_0 && kc <= SDLK_9) k.vk = int(kc - SDLK_0) + '0';
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        int usLetter = 'A' + int(sc - SDL_SCANCODE_A);
        k.scan = DefaultScanCode(usLetter);
        if (!k.vk) k.vk = usLetter;
        return k;
    }
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) {
        int usDigit = sc == SDL_SCANCODE_0 ? '0' : '1' + int(sc - SDL_SCANCODE_1);
        k.scan = DefaultScanCode(usDigit);
        if (!k.vk) k.vk = usDigit;
        return k;
    }
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) {
        k.vk = vk::F1 + int(sc - SDL_SCANCODE_F1);
        k.scan = DefaultScanCode(k.vk);
        return k;
    }
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) {
        k.vk = vk::F13 + int(sc - SDL_SCANCODE_F13);
        return k;
    }

    const bool numLock = ks.mod & KMOD_NUM;
    // Keypad keys without Num Lock act as the navigation keys.
    struct Pad {
        SDL_Scancode sc;
        int withNum, without, scan;
    };
    static const Pad pad[] = {
        {SDL_SCANCODE_KP_0, vk::NUMPAD0 + 0, vk::INSERT, 0x52},
        {SDL_SCANCODE_KP_1, vk::NUMPAD0 + 1, vk::END, 0x4F},
        {SDL_SCANCODE_KP_2, vk::NUMPAD0 + 2, vk::DOWN, 0x50},
        {SDL_SCANCODE_KP_3, vk::NUMPAD0 + 3, vk::NEXT, 0x51},
        {SDL_SCANCODE_KP_4, vk::NUMPAD0 + 4, vk::LEFT, 0x4B},
        {SDL_SCANCODE_KP_5, vk::NUMPAD0 + 5, vk::CLEAR, 0x4C},
        {SDL_SCANCODE_KP_6, vk::NUMPAD0 + 6, vk::RIGHT, 0x4D},
        {SDL_SCANCODE_KP_7, vk::NUMPAD0 + 7, vk::HOME, 0x47},
        {SDL_SCANCODE_KP_8, vk::NUMPAD0 + 8, vk::UP, 0x48},
        {SDL_SCANCODE_KP_9, vk::NUMPAD0 + 9, vk::PRIOR, 0x49},
        {SDL_SCANCODE_KP_PERIOD, vk::DECIMAL, vk::DELETE_, 0x53},
    };
    for (const auto& p : pad)
        if (p.sc == sc) return {numLock ? p.withNum : p.without, p.scan};

    struct Entry {
        SDL_Scancode sc;
        int vk, scan;
    };
    static const Entry table[] = {
        {SDL_SCANCODE_RETURN, vk::RETURN, 0x1C},
        {SDL_SCANCODE_ESCAPE, vk::ESCAPE, 0x01},
        {SDL_SCANCODE_BACKSPACE, vk::BACK, 0x0E},
        {SDL_SCANCODE_TAB, vk::TAB, 0x0F},
        {SDL_SCANCODE_SPACE, vk::SPACE, 0x39},
        {SDL_SCANCODE_MINUS, vk::OEM_MINUS, 0x0C},
        {SDL_SCANCODE_EQUALS, vk::OEM_PLUS, 0x0D},
        {SDL_SCANCODE_LEFTBRACKET, vk::OEM_4, 0x1A},
        {SDL_SCANCODE_RIGHTBRACKET, vk::OEM_6, 0x1B},
        {SDL_SCANCODE_BACKSLASH, vk::OEM_5, 0x2B},
        {SDL_SCANCODE_NONUSHASH, vk::OEM_5, 0x2B},
        {SDL_SCANCODE_SEMICOLON, vk::OEM_1, 0x27},
        {SDL_SCANCODE_APOSTROPHE, vk::OEM_7, 0x28},
        {SDL_SCANCODE_GRAVE, vk::OEM_3, 0x29},
        {SDL_SCANCODE_COMMA, vk::OEM_COMMA, 0x33},
        {SDL_SCANCODE_PERIOD, vk::OEM_PERIOD, 0x34},
        {SDL_SCANCODE_SLASH, vk::OEM_2, 0x35},
        {SDL_SCANCODE_NONUSBACKSLASH, vk::OEM_102, 0x56},
        {SDL_SCANCODE_CAPSLOCK, vk::CAPITAL, 0x3A},
        {SDL_SCANCODE_PRINTSCREEN, vk::SNAPSHOT, 0x137},
        {SDL_SCANCODE_SCROLLLOCK, vk::SCROLL, 0x46},
        {SDL_SCANCODE_PAUSE, vk::PAUSE, 0x45},
        {SDL_SCANCODE_INSERT, vk::INSERT, 0x152},
        {SDL_SCANCODE_HOME, vk::HOME, 0x147},
        {SDL_SCANCODE_PAGEUP, vk::PRIOR, 0x149},
        {SDL_SCANCODE_DELETE, vk::DELETE_, 0x153},
        {SDL_SCANCODE_END, vk::END, 0x14F},
        {SDL_SCANCODE_PAGEDOWN, vk::NEXT, 0x151},
        {SDL_SCANCODE_RIGHT, vk::RIGHT, 0x14D},
        {SDL_SCANCODE_LEFT, vk::LEFT, 0x14B},
        {SDL_SCANCODE_DOWN, vk::DOWN, 0x150},
        {SDL_SCANCODE_UP, vk::UP, 0x148},
        {SDL_SCANCODE_NUMLOCKCLEAR, vk::NUMLOCK, 0x145},
        {SDL_SCANCODE_KP_DIVIDE, vk::DIVIDE, 0x135},
        {SDL_SCANCODE_KP_MULTIPLY, vk::MULTIPLY, 0x37},
        {SDL_SCANCODE_KP_MINUS, vk::SUBTRACT, 0x4A},
        {SDL_SCANCODE_KP_PLUS, vk::ADD, 0x4E},
        {SDL_SCANCODE_KP_ENTER, vk::RETURN, 0x11C},
        {SDL_SCANCODE_APPLICATION, vk::APPS, 0x15D},
        {SDL_SCANCODE_LCTRL, vk::CONTROL, 0x1D},
        {SDL_SCANCODE_LSHIFT, vk::SHIFT, 0x2A},
        {SDL_SCANCODE_LALT, vk::MENU, 0x38},
        {SDL_SCANCODE_LGUI, vk::LWIN, 0x15B},
        {SDL_SCANCODE_RCTRL, vk::CONTROL, 0x11D},
        {SDL_SCANCODE_RSHIFT, vk::SHIFT, 0x36},
        {SDL_SCANCODE_RALT, vk::MENU, 0x138},
        {SDL_SCANCODE_RGUI, vk::RWIN, 0x15C},
    };
    for (const auto& e : table)
        if (e.sc == sc) return {e.vk, e.scan};
    return k;
}

std::int64_t FloorDiv64(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

#ifdef __EMSCRIPTEN__
// The browser's full screen for the canvas's parent (the page's stage, which
// fits the picture to the screen at its aspect). Browsers grant it only
// shortly after a key press or a click, which Alt+Enter is; a refusal
// leaves the page as it was.
EM_JS(void, sj_web_full_screen, (int on), {
    var canvas = Module['canvas'];
    var stage = canvas && (canvas.parentElement || canvas);
    if (!stage || !document.fullscreenEnabled) return;
    var request = null;
    if (on && !document.fullscreenElement) request = stage.requestFullscreen();
    else if (!on && document.fullscreenElement) request = document.exitFullscreen();
    if (request) request.catch(function () {});
});

EM_JS(int, sj_web_is_full_screen, (), { return document.fullscreenElement ? 1 : 0; });
#endif

// A framed window may show the program's picture enlarged a whole number of
// times. Everything the engine sees stays at the size it asked for: the
// client size, the client rectangle (centred on the enlarged window, so a
// rectangle given back to ApplyStyle keeps the window where it is) and every
// mouse position, which is mapped back here in proportion to the window's
// actual size, so a window manager that sizes the window its own way still
// gets the pointer right.
class SdlWindow final : public BasicWindow {
public:
    SDL_Window* win = nullptr;
    bool child = false;
    int scale = 1;            // enlargement of the framed window
    bool fullscreen = false;  // full screen is never enlarged
    int baseW = 0, baseH = 0; // the client size the engine asked for

    ~SdlWindow() override {
        if (win) SDL_DestroyWindow(win);
    }
    int Scale() const { return child || fullscreen ? 1 : scale; }
    bool Enlarged() const { return Scale() > 1 && baseW > 0 && baseH > 0; }
    void* NativeHandle() override { return win; }
    void GetClientSize(int* width, int* height) override {
        int w = 0, h = 0;
        if (Enlarged()) {
            w = baseW;
            h = baseH;
        } else if (win) {
            SDL_GetWindowSize(win, &w, &h);
        }
        if (width) *width = w;
        if (height) *height = h;
    }
    Rect GetClientRect() override {
        Rect r;
        if (!win) return r;
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(win, &x, &y);
        SDL_GetWindowSize(win, &w, &h);
        if (!Enlarged()) return {x, y, x + w, y + h};
        const int left = x + (w - baseW) / 2, top = y + (h - baseH) / 2;
        return {left, top, left + baseW, top + baseH};
    }
    Rect GetWindowRect() override {
        Rect r = GetClientRect();
        int top = 0, left = 0, bottom = 0, right = 0;
        if (win && SDL_GetWindowBordersSize(win, &top, &left, &bottom, &right) == 0) {
            r.left -= left;
            r.top -= top;
            r.right += right;
            r.bottom += bottom;
        }
        return r;
    }
    // A point in the window's pixels to the engine's pixels.
    void ToCanvas(int* x, int* y) {
        int w = 0, h = 0;
        if (!Enlarged() || !win) return;
        SDL_GetWindowSize(win, &w, &h);
        if (w <= 0 || h <= 0) return;
        *x = int(FloorDiv64(std::int64_t(*x) * baseW, w));
        *y = int(FloorDiv64(std::int64_t(*y) * baseH, h));
    }
    // A desktop point to the desktop as the engine sees it around this
    // window, and back.
    void ScreenToEngine(int* x, int* y) {
        if (!Enlarged() || !win) return;
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(win, &wx, &wy);
        const Rect r = GetClientRect();
        int cx = *x - wx, cy = *y - wy;
        ToCanvas(&cx, &cy);
        *x = r.left + cx;
        *y = r.top + cy;
    }
    void EngineToScreen(int* x, int* y) {
        if (!Enlarged() || !win) return;
        int wx = 0, wy = 0, w = 0, h = 0;
        SDL_GetWindowPosition(win, &wx, &wy);
        SDL_GetWindowSize(win, &w, &h);
        const Rect r = GetClientRect();
        *x = wx + int(FloorDiv64(std::int64_t(*x - r.left) * w, baseW));
        *y = wy + int(FloorDiv64(std::int64_t(*y - r.top) * h, baseH));
    }
    // Where the enlarged window goes for a client rectangle the engine
    // gave: around the same centre, kept on the desktop where it fits.
    static Rect Placed(const Rect& rect, int s) {
        const int w = rect.Width() * s, h = rect.Height() * s;
        int x = rect.left - (w - rect.Width()) / 2;
        int y = rect.top - (h - rect.Height()) / 2;
        SDL_Rect desk;
        if (s > 1 && SDL_GetDisplayBounds(0, &desk) == 0) {
            x = std::max(desk.x, std::min(x, desk.x + desk.w - w));
            y = std::max(desk.y, std::min(y, desk.y + desk.h - h));
        }
        return {x, y, x + w, y + h};
    }
    void ApplyStyle(bool full, const Rect& rect) override {
        if (!win) return;
        fullscreen = full;
#ifdef __EMSCRIPTEN__
        // The page's full screen keeps the canvas at its size and fits it.
        sj_web_full_screen(full ? 1 : 0);
        if (full) return;
#endif
        if (full) {
            // Cover the desktop first: without a window manager (Xvfb) the
            // full-screen request alone leaves the window where it was.
            SDL_SetWindowPosition(win, rect.left, rect.top);
            SDL_SetWindowSize(win, rect.Width(), rect.Height());
            SDL_SetWindowFullscreen(win, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        SDL_SetWindowFullscreen(win, 0);
        SDL_SetWindowBordered(win, child ? SDL_FALSE : SDL_TRUE);
        if (rect.Width() > 0 && rect.Height() > 0) {
            baseW = rect.Width();
            baseH = rect.Height();
        }
        const Rect placed = Placed(rect, Scale());
        if (rect.Width() > 0 && rect.Height() > 0)
            SDL_SetWindowSize(win, placed.Width(), placed.Height());
        SDL_SetWindowPosition(win, placed.left, placed.top);
    }
    bool IsMinimized() override {
        return win && (SDL_GetWindowFlags(win) & SDL_WINDOW_MINIMIZED);
    }
    void SetTitle(const char* title) override {
        if (win) SDL_SetWindowTitle(win, Latin1ToUtf8(title).c_str());
    }
    void Show() override {
        if (win) SDL_ShowWindow(win);
    }
};

class SdlSystem final : public QueueSystem {
public:
    SdlSystem() { std::fill(std::begin(typed_), std::end(typed_), -1); }
    ~SdlSystem() override {
        for (auto* w : windows_) delete w;
        windows_.clear();
        for (SDL_Cursor* c : cursors_) SDL_FreeCursor(c);
        cursors_.clear();
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool RegisterClass(const char* name, WindowProc proc,
                       void* user) override {
        if (!EnsureVideo()) return false;
        if (!QueueSystem::RegisterClass(name, proc, user)) return false;
        return true;
    }

    void UnregisterClass(const char* name) override {
        QueueSystem::UnregisterClass(name);
    }

    Window* CreateWindow(const WindowParams& p) override {
        const WindowClass* cls = FindClass(p.className);
        if (!cls || !EnsureVideo()) return nullptr;
        if (p.rect.Width() <= 0 || p.rect.Height() <= 0) return nullptr;
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
        int x = p.rect.left, y = p.rect.top;
        int w = p.rect.Width(), h = p.rect.Height();
        int scale = 1;
        if (p.mode == WindowMode::Windowed) {
            const DesktopMode desk = GetDesktopMode();
            scale = WindowScaleFor(desk.width, desk.height, w, h);
            const Rect placed = SdlWindow::Placed(p.rect, scale);
            x = placed.left;
            y = placed.top;
            w = placed.Width();
            h = placed.Height();
        } else if (p.mode == WindowMode::Fullscreen) {
#ifndef __EMSCRIPTEN__
            // A page opens in its tab: the browser allows full screen only
            // at the player's request (Alt+Enter or the page's button).
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
        } else if (p.mode == WindowMode::Child) {
            flags |= SDL_WINDOW_BORDERLESS;
            if (auto* host = static_cast<SDL_Window*>(p.parent)) {
                int hx = 0, hy = 0;
                SDL_GetWindowPosition(host, &hx, &hy);
                x += hx;
                y += hy;
            }
        }
        // Depth is only ever drawn into the device's own framebuffers. A
        // depth buffer on the window, even unused, costs a software
        // rasterizer a third of its fill rate.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        SDL_Window* sw =
            SDL_CreateWindow(Latin1ToUtf8(p.title).c_str(), x, y, w, h, flags);
        if (!sw) return nullptr;
        if (p.mode == WindowMode::Child && p.parent)
            SDL_SetWindowModalFor(sw, static_cast<SDL_Window*>(p.parent));
        if (windows_.empty()) {
            // A new session starts without anything left from an old one.
            ClearQueue();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        }
        auto* win = new SdlWindow;
        win->win = sw;
        win->child = p.mode == WindowMode::Child;
        win->fullscreen = p.mode == WindowMode::Fullscreen;
        win->scale = scale;
        win->baseW = p.rect.Width();
        win->baseH = p.rect.Height();
        windows_.push_back(win);
        SetWindowIcon(win);
        AttachClass(win, *cls);
        return win;
    }

    void DeleteWindow(Window* window) override {
        if (RemoveWindow(windows_, window) && windows_.empty()) {
            std::fill(std::begin(keys_), std::end(keys_), 0);
            std::fill(std::begin(typed_), std::end(typed_), -1);
        }
    }

    void SetWindowIcon(Window* window) override {
        auto* w = static_cast<SdlWindow*>(window);
        if (!w || !w->win) return;
        const int size = 64;
        std::vector<std::uint32_t> pixels(size * size);
        DrawEmblem(pixels.data(), size);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
            pixels.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return;
        SDL_SetWindowIcon(w->win, s);
        SDL_FreeSurface(s);
    }

    void GetCursorPos(int* x, int* y) override {
        int cx = 0, cy = 0;
        if (videoUp_) SDL_GetGlobalMouseState(&cx, &cy);
        if (SdlWindow* w = ScaledWindow()) w->ScreenToEngine(&cx, &cy);
        if (x) *x = cx;
        if (y) *y = cy;
    }
    void SetCursorPos(int x, int y) override {
        if (SdlWindow* w = ScaledWindow()) w->EngineToScreen(&x, &y);
        if (videoUp_) SDL_WarpMouseGlobal(x, y);
    }
    Window* WindowFromPoint(int x, int y) override {
        SDL_Window* focus = videoUp_ ? SDL_GetMouseFocus() : nullptr;
        SdlWindow* w = Find(focus);
        if (!w || !w->alive) return nullptr;
        return w->GetClientRect().Contains(x, y) ? w : nullptr;
    }
    void SetCapture(Window*) override {
        if (videoUp_) SDL_CaptureMouse(SDL_TRUE);
    }
    void ReleaseCapture() override {
        if (videoUp_) SDL_CaptureMouse(SDL_FALSE);
    }
    void SetFocus(Window* window) override {
        auto* w = static_cast<SdlWindow*>(window);
        if (!w || !w->win || !w->alive) return;
        Uint32 flags = SDL_GetWindowFlags(w->win);
        if ((flags & SDL_WINDOW_SHOWN) && !(flags & SDL_WINDOW_MINIMIZED) &&
            SDL_GetKeyboardFocus() != w->win)
            SDL_SetWindowInputFocus(w->win);
    }

    int ShowCursor(bool show) override {
        cursorCount_ += show ? 1 : -1;
        if (videoUp_) SDL_ShowCursor(cursorCount_ >= 0 ? SDL_ENABLE : SDL_DISABLE);
        return cursorCount_;
    }
    std::uintptr_t CreateCursor(const std::uint32_t* argb, int width,
                                int height, int hotX, int hotY) override {
        if (!argb || width <= 0 || height <= 0 || width > 1024 ||
            height > 1024 || !EnsureVideo())
            return 0;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(argb), width, height, 32, width * 4,
            SDL_PIXELFORMAT_ARGB8888);
        if (!s) return 0;
        SDL_Cursor* c = SDL_CreateColorCursor(s, std::clamp(hotX, 0, width - 1),
                                              std::clamp(hotY, 0, height - 1));
        SDL_FreeSurface(s);
        if (c) cursors_.push_back(c);
        return reinterpret_cast<std::uintptr_t>(c);
    }
    void SetCursor(std::uintptr_t cursor) override {
        if (!videoUp_) return;
        SDL_Cursor* c = FindCursor(cursor);
        SDL_SetCursor(c ? c : SDL_GetDefaultCursor());
    }
    void DestroyCursor(std::uintptr_t cursor) override {
        SDL_Cursor* c = FindCursor(cursor);
        if (!c) return;
        if (SDL_GetCursor() == c) SDL_SetCursor(SDL_GetDefaultCursor());
        std::erase(cursors_, c);
        SDL_FreeCursor(c);
    }

    DesktopMode GetDesktopMode() override {
        DesktopMode mode;
        if (!EnsureVideo()) return mode;
#ifdef __EMSCRIPTEN__
        // A page's desktop is its canvas: the page fits that to the screen
        // at its aspect, so nothing above it may fit the picture again.
        int cw = 0, ch = 0;
        if (emscripten_get_canvas_element_size("#canvas", &cw, &ch) == EMSCRIPTEN_RESULT_SUCCESS &&
            cw > 0 && ch > 0) {
            mode.width = cw;
            mode.height = ch;
            mode.bpp = 32;
            return mode;
        }
#endif
        SDL_DisplayMode dm;
        if (SDL_GetDesktopDisplayMode(0, &dm) == 0) {
            mode.width = dm.w;
            mode.height = dm.h;
            int bytes = SDL_BYTESPERPIXEL(dm.format);
            mode.bpp = bytes >= 3 ? 32 : (bytes == 2 ? 16 : 32);
        }
        return mode;
    }
    FrameMetrics GetFrameMetrics() override {
        // The window manager adds its frame outside the client area we ask
        // for, so a window is centred by its client area.
        return {};
    }

    std::uint32_t GetTime() override {
        using namespace std::chrono;
        return std::uint32_t(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch())
                .count());
    }
    void Sleep(std::uint32_t ms) override {
#ifdef __EMSCRIPTEN__
        emscripten_sleep(ms);  // a page must give the browser its turn
#else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
#endif
    }
    void BeginTimePeriod() override {}  // the kernel's timers are already fine
    void EndTimePeriod() override {}

    bool GetPowerStatus(PowerStatus* status) override {
        if (!status) return false;
        int percent = -1;
        SDL_PowerState st = SDL_GetPowerInfo(nullptr, &percent);
        PowerStatus ps;
        std::uint8_t life = percent >= 0 && percent <= 100
                                ? std::uint8_t(percent)
                                : std::uint8_t(255);
        switch (st) {
        case SDL_POWERSTATE_ON_BATTERY:
            ps.acLine = 0;
            ps.batteryFlag = percent < 0 ? 0 : percent <= 5 ? 4 : percent <= 33 ? 2 : 1;
            ps.lifePercent = life;
            break;
        case SDL_POWERSTATE_NO_BATTERY:
            ps.acLine = 1;
            ps.batteryFlag = 128;
            break;
        case SDL_POWERSTATE_CHARGING:
            ps.acLine = 1;
            ps.batteryFlag = 8;
            ps.lifePercent = life;
            break;
        case SDL_POWERSTATE_CHARGED:
            ps.acLine = 1;
            ps.batteryFlag = 1;
            ps.lifePercent = life;
            break;
        default:
            ps.acLine = 255;
            ps.batteryFlag = 255;
            break;
        }
        *status = ps;
        return true;
    }

    bool OpenWithShell(const char* target) override {
        return OpenWithXdgOpen(target);
    }

    const char* LastError() override { return SDL_GetError(); }

    int PictureScale() override {
        SdlWindow* w = ScaledWindow();
        return w ? w->Scale() : 1;
    }

    bool ShowMessageBox(const char* title, const char* text) override {
        SDL_Window* parent = windows_.empty() ? nullptr : windows_.front()->win;
        return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING,
                                        Latin1ToUtf8(title).c_str(),
                                        Latin1ToUtf8(text).c_str(), parent) == 0;
    }

#ifdef __EMSCRIPTEN__
    void FrameShown() override { holding_ = false; }
#endif

protected:
    void PumpNative() override {
        if (!videoUp_) return;
        FollowFullScreen();
        SDL_PumpEvents();
        SDL_Event ev;
        while (!HoldingInput() &&
               SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT,
                              SDL_LASTEVENT) > 0)
            Translate(ev);
    }

    void HideNative(BasicWindow* window) override {
        auto* w = static_cast<SdlWindow*>(window);
        if (w->win) {
            SDL_CaptureMouse(SDL_FALSE);
            SDL_HideWindow(w->win);
        }
    }

    void AdjustToggles(std::uint8_t state[256]) override {
        if (!videoUp_) return;
        SDL_Keymod mod = SDL_GetModState();
        auto set = [&](int code, bool on) {
            state[code] = std::uint8_t((state[code] & ~1) | (on ? 1 : 0));
        };
        set(vk::CAPITAL, mod & KMOD_CAPS);
        set(vk::NUMLOCK, mod & KMOD_NUM);
        set(vk::SCROLL, mod & KMOD_SCROLL);
    }

private:
#ifdef __EMSCRIPTEN__
    // A page receives the keys typed during a frame all together (the
    // browser runs its handlers while the loop sleeps), often several a
    // frame, but the game takes one character a frame. So after a key
    // press the rest waits in SDL's queue until a frame has been shown, as
    // a keyboard buffer would; a loop that shows no frames gets its input
    // after a while all the same.
    bool HoldingInput() {
        if (holding_ && SDL_GetTicks64() - heldAt_ >= kLongestHoldMs) holding_ = false;
        return holding_;
    }
    void HoldInputAfterKeyPress() {
        holding_ = true;
        heldAt_ = SDL_GetTicks64();
    }
    static constexpr Uint64 kLongestHoldMs = 1000;
    bool holding_ = false;
    Uint64 heldAt_ = 0;

    // The player may also enter or leave the browser's full screen without
    // the engine (the page's button, Escape); the engine hears of it as of
    // its own switch, Alt+Enter, so the next Alt+Enter goes the other way.
    void FollowFullScreen() {
        const bool full = sj_web_is_full_screen() != 0;
        if (full == browserFull_) return;
        browserFull_ = full;
        SdlWindow* w = windows_.size() == 1 ? windows_.front() : nullptr;
        if (!w || !w->alive || w->child || w->fullscreen == full) return;
        constexpr int kReturnScan = 0x1C;
        Post(w, MSG_SYSKEYDOWN, vk::RETURN, PackKeyData(kReturnScan, false, true, false, false));
        Post(w, MSG_SYSKEYUP, vk::RETURN, PackKeyData(kReturnScan, false, true, true, true));
    }
    bool browserFull_ = false;
#else
    // A desktop delivers keys as they come, and its frames are quick.
    bool HoldingInput() { return false; }
    void HoldInputAfterKeyPress() {}
    void FollowFullScreen() {}
#endif

    bool EnsureVideo() {
        if (videoUp_) return true;
        // Ctrl+C in a terminal should end the program as usual rather than
        // turn into a close request the game could refuse.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The click that activates the window also counts as a click.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        // With no display SDL falls back to a driver that draws nowhere: a
        // game nobody sees and nobody can end. Only when asked for by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
            !(asked && SDL_strcasecmp(asked, driver) == 0)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_SetError("no display to open a window on (DISPLAY is not set or not reachable)");
            return false;
        }
        videoUp_ = true;
        // A cursor hidden before the desktop was reached stays hidden.
        SDL_ShowCursor(cursorCount_ >= 0 ? SDL_ENABLE : SDL_DISABLE);
        std::fill(std::begin(typed_), std::end(typed_), -1);
        return true;
    }

    SDL_Cursor* FindCursor(std::uintptr_t handle) {
        for (SDL_Cursor* c : cursors_)
            if (reinterpret_cast<std::uintptr_t>(c) == handle) return c;
        return nullptr;
    }

    // The enlarged window whose view of the desktop the engine shares; the
    // engine has one framed window at a time.
    SdlWindow* ScaledWindow() {
        for (auto* w : windows_)
            if (w->alive && w->Enlarged()) return w;
        return nullptr;
    }

    SdlWindow* Find(SDL_Window* sw) {
        if (!sw) return nullptr;
        for (auto* w : windows_)
            if (w->win == sw) return w;
        return nullptr;
    }
    SdlWindow* FindId(Uint32 id) { return Find(SDL_GetWindowFromID(id)); }
    // Keys typed before SDL learnt of the keyboard focus carry no window
    // (an X server without a window manager never reports one); with a
    // single window they can only be meant for it.
    SdlWindow* FindKeyTarget(Uint32 id) {
        if (SdlWindow* w = FindId(id)) return w;
        return id == 0 && windows_.size() == 1 ? windows_[0] : nullptr;
    }

    void Post(SdlWindow* w, std::uint32_t id, std::uint64_t wParam,
              std::int64_t lParam, int chr = -1) {
        Message m;
        m.window = w;
        m.id = id;
        m.wParam = wParam;
        m.lParam = lParam;
        m.chr = chr;
        PostMessage(m);
    }

    void Translate(const SDL_Event& ev) {
        switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(ev.key);
            break;
        case SDL_MOUSEMOTION:
            if (auto* w = FindId(ev.motion.windowID)) {
                int x = ev.motion.x, y = ev.motion.y;
                w->ToCanvas(&x, &y);
                Post(w, MSG_MOUSEMOVE, 0, PackPoint(x, y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            TranslateButton(ev.button);
            break;
        case SDL_MOUSEWHEEL:
            TranslateWheel(ev.wheel);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(ev.window);
            break;
        default:
            // SDL_QUIT follows the close of the last window, which already
            // became a close command the program may refuse.
            break;
        }
    }

    void TranslateKey(const SDL_KeyboardEvent& ke) {
        SdlWindow* w = FindKeyTarget(ke.windowID);
        if (!w) return;
        KeyInfo k = MapKey(ke.keysym);
        if (!k.vk) return;
        const bool down = ke.type == SDL_KEYDOWN;
        const bool alt = ke.keysym.mod & KMOD_ALT;
        const bool ctrl = ke.keysym.mod & KMOD_CTRL;
        const bool sys = k.vk == vk::MENU || k.vk == vk::F10 || (alt && !ctrl);
        const int sc = int(ke.keysym.scancode) & 0x1FF;

        int chr = -1;
        if (down) {
            // The text of a key press arrives right behind it.
            SDL_Event next;
            if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT,
                               SDL_LASTEVENT) > 0 &&
                next.type == SDL_TEXTINPUT &&
                FindKeyTarget(next.text.windowID) == w) {
                SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT,
                               SDL_TEXTINPUT);
                chr = TextToByte(next.text.text);
            }
            if (!ke.repeat) typed_[sc] = chr;
            else if (chr < 0) chr = typed_[sc];
        } else {
            chr = typed_[sc];
            typed_[sc] = -1;
        }

        std::uint32_t id = down ? (sys ? MSG_SYSKEYDOWN : MSG_KEYDOWN)
                                : (sys ? MSG_SYSKEYUP : MSG_KEYUP);
        std::int64_t data = PackKeyData(k.scan & 0xFF, k.scan & 0x100, alt,
                                        down ? ke.repeat != 0 : true, !down);
        Post(w, id, std::uint64_t(k.vk), data, chr);
        if (down) HoldInputAfterKeyPress();
    }

    void TranslateButton(const SDL_MouseButtonEvent& be) {
        SdlWindow* w = FindId(be.windowID);
        if (!w) return;
        std::uint32_t base;
        switch (be.button) {
        case SDL_BUTTON_LEFT: base = MSG_LBUTTONDOWN; break;
        case SDL_BUTTON_RIGHT: base = MSG_RBUTTONDOWN; break;
        case SDL_BUTTON_MIDDLE: base = MSG_MBUTTONDOWN; break;
        default: return;
        }
        std::uint32_t id;
        if (be.type == SDL_MOUSEBUTTONUP) id = base + 1;
        else id = (be.clicks >= 2 && be.clicks % 2 == 0) ? base + 2 : base;
        int x = be.x, y = be.y;
        w->ToCanvas(&x, &y);
        Post(w, id, 0, PackPoint(x, y));
    }

    void TranslateWheel(const SDL_MouseWheelEvent& we) {
        SdlWindow* w = FindId(we.windowID);
        if (!w) return;
        float steps = we.preciseY;
        if (we.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        int delta = int(steps * float(WHEEL_DELTA) + (steps < 0 ? -0.5f : 0.5f));
        if (delta == 0) return;
        delta = std::clamp(delta, -32768, 32767);
        int sx = 0, sy = 0;
        SDL_GetGlobalMouseState(&sx, &sy);
        w->ScreenToEngine(&sx, &sy);
        Post(w, MSG_MOUSEWHEEL, std::uint64_t(std::uint16_t(delta)) << 16,
             PackPoint(sx, sy));
    }

    void TranslateWindowEvent(const SDL_WindowEvent& we) {
        SdlWindow* w = FindId(we.windowID);
        if (!w) return;
        auto size = [&](std::uint32_t kind) {
            int cw = 0, ch = 0;
            w->GetClientSize(&cw, &ch);
            Post(w, MSG_SIZE, kind, PackPoint(cw, ch));
        };
        switch (we.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Post(w, MSG_ACTIVATE,
                 ACTIVE_ON | (std::uint64_t(w->IsMinimized() ? 1 : 0) << 16), 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Post(w, MSG_ACTIVATE, ACTIVE_NONE, 0);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Post(w, MSG_SIZE, SIZE_MINIMIZED, 0);
            Post(w, MSG_ACTIVATE, ACTIVE_NONE | (std::uint64_t(1) << 16), 0);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            size(SIZE_RESTORED);
            if (SDL_GetKeyboardFocus() == w->win)
                Post(w, MSG_ACTIVATE, ACTIVE_ON, 0);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            size(SIZE_MAXIMIZED);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            size((SDL_GetWindowFlags(w->win) & SDL_WINDOW_MAXIMIZED)
                     ? SIZE_MAXIMIZED
                     : SIZE_RESTORED);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Post(w, MSG_SYSCOMMAND, SC_CLOSE, 0);
            break;
        default:
            break;
        }
    }

    bool videoUp_ = false;
    int cursorCount_ = 0;
    std::vector<SDL_Cursor*> cursors_;
    std::vector<SdlWindow*> windows_;
    int typed_[512];  // character of the last press per scan code, -1 none
};

}  // namespace

std::unique_ptr<WindowSystem> MakeSdlWindowSystem() {
    return std::make_unique<SdlSystem>();
}

}  // namespace platform
