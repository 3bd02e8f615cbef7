// An 800x600 SDL window for benchmarks that draw through the real GL device.
#pragma once

#include <SDL.h>

#include "platform/window/window.h"

namespace bench {

class BenchWindow final : public platform::Window {
public:
    explicit BenchWindow(const char* title) {
        // As the engine's own windows: no depth buffer on the window.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        win_ = SDL_CreateWindow(title, 0, 0, 800, 600, SDL_WINDOW_OPENGL);
    }
    ~BenchWindow() override {
        if (win_) SDL_DestroyWindow(win_);
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;
    void* NativeHandle() override { return win_; }
    void GetClientSize(int* w, int* h) override { SDL_GetWindowSize(win_, w, h); }
    platform::Rect GetWindowRect() override { return platform::Rect{0, 0, 800, 600}; }
    platform::Rect GetClientRect() override { return platform::Rect{0, 0, 800, 600}; }
    void ApplyStyle(bool, const platform::Rect&) override {}
    void SetTitle(const char*) override {}
    void Show() override {}
    bool IsAlive() override { return true; }
    bool IsMinimized() override { return false; }
    bool ok() const { return win_ != nullptr; }

private:
    SDL_Window* win_ = nullptr;
};

}  // namespace bench
