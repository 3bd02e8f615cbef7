// Window layer: what the engine needs of the desktop (stands in for Win32).
//
// The engine talks to this interface only; the SDL2 implementation lives in
// sdl_window.cpp and tests may install their own (see SetWindowSystem).
#pragma once

#include <cstdint>
#include <memory>

namespace platform {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct DesktopMode {
    int width = 0;
    int height = 0;
    int bpp = 0;
};

// One top-level (or child) window of the engine.
class Window {
public:
    virtual ~Window() = default;

    // The SDL_Window* behind this window (null for test windows). Only the
    // gpu layer uses it, to make its GL context.
    virtual void* NativeHandle() = 0;

    virtual void GetClientSize(int* width, int* height) = 0;
    // Outer rectangle in screen coordinates.
    virtual Rect GetWindowRect() = 0;
    // Give the window the look of the active mode: a full-screen window
    // covering `rect` (the desktop), or a framed window whose client area
    // is `rect`.
    virtual void ApplyStyle(bool fullscreen, const Rect& rect) = 0;
    virtual bool IsMinimized() = 0;
};

}  // namespace platform
