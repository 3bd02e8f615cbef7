// What reaches the screen: the whole engine on its SDL window, the root
// window grabbed with xwd after presenting, windowed and full screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/core/engine_impl.h"

namespace {

struct Screen {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Pixels are packed rows of three bytes from the grab, so (x, y) starts at byte (y * width +
    // x) * 3; at width 800, point (2, 1) starts at byte 2406. The result is 0xRRGGBB, so it
    // compares with the colours drawn below without their alpha byte.
    std::uint32_t At(int x, int y) const {
        const unsigned char* p = &rgb[(std::size_t(y) * width + x) * 3];
        return std::uint32_t(p[0]) << 16 | p[1] << 8 | p[2];
    }
};

bool GrabRoot(int width, int height, Screen* out) {
    // The pipe yields raw 8-bit RGB for the whole root window; the caller's width and height must
    // match it, since rows are read as width pixels wide.
    FILE* p = popen("xwd -root -silent | convert xwd:- -depth 8 rgb:-", "r");
    if (!p) return false;
    out->width = width;
    out->height = height;
    out->rgb.assign(std::size_t(width) * height * 3, 0);
    std::size_t got = std::fread(out->rgb.data(), 1, out->rgb.size(), p);
    pclose(p);
    // A short read, such as a root window smaller than width x height, fails the grab.
    return got == out->rgb.size();
}

Engine* engine = nullptr;
int framesLeft = 0;
float canvasW = 800, canvasH = 600;

// Counts down the frames RunFrames asked for and returns true on the n-th call, so RunFrames(2)
// gives true on the second call.
bool Frame() { return --framesLeft <= 0; }

// Left half red, right half blue, a green 20x20 square in the bottom-right
// corner of the back buffer.
bool Render() {
    if (!engine->Gfx_BeginScene(0)) return false;
    // The clear colour is blue, and the red quad then covers the left half, which leaves the right
    // half blue.
    engine->Gfx_Clear(0xFF0000FFu);
    auto quad = [](float x, float y, float w, float h, std::uint32_t c) {
        Quad q{};
        const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
        for (int i = 0; i < 4; ++i) q.v[i] = Vertex{xs[i], ys[i], 0.5f, c, 0, 0};
        q.blend = BLEND_DEFAULT;
        engine->Gfx_RenderQuad(&q);
    };
    quad(0, 0, canvasW / 2, canvasH, 0xFFFF0000u);
    // canvasW and canvasH must follow the back buffer size, or the green square lands short of the
    // real bottom-right corner.
    quad(canvasW - 20, canvasH - 20, 20, 20, 0xFF00FF00u);
    engine->Gfx_EndScene();
    return false;
}

void RunFrames(int n) {
    framesLeft = n;
    engine->System_Start();
}

// The X server shows a new picture a little after the present: keep
// presenting until the grab shows what `ok` wants (or give up after a while).
bool GrabWhen(int width, int height, Screen* s, const std::function<bool(const Screen&)>& ok) {
    // At most 40 tries with a 50 ms pause after each one, about two seconds plus frame time.
    // Callers ignore the result, and the EXPECTs after each call report what the last grab held.
    for (int attempt = 0; attempt < 40; ++attempt) {
        RunFrames(2);
        if (GrabRoot(width, height, s) && ok(*s)) return true;
        SDL_Delay(50);
    }
    return false;
}

}  // namespace

TEST(GlWindowTest, PresentFillsTheWindowWindowedAndFullScreen) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    SDL_DisplayMode desk;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desk), 0);
    engine = EngineCreate(ENGINE_VERSION);
    engine->System_SetStateBool(STATE_WINDOWED, true);
    engine->System_SetStateBool(STATE_SHOW_SPLASH, false);
    engine->System_SetStateBool(STATE_USE_SOUND, false);
    engine->System_SetStateBool(STATE_DONT_SUSPEND, true);
    engine->System_SetStateInt(STATE_SCREEN_WIDTH, desk.w);
    engine->System_SetStateInt(STATE_SCREEN_HEIGHT, desk.h);
    engine->System_SetStateFunc(STATE_FRAME_FUNC, Frame);
    engine->System_SetStateFunc(STATE_RENDER_FUNC, Render);
    ASSERT_TRUE(engine->System_Initiate()) << engine->System_GetErrorMessage();
    auto* impl = static_cast<EngineImpl*>(engine);

    Screen s;
    platform::Rect r = impl->window->GetClientRect();
    ASSERT_EQ(r.Width(), 800);
    // Waits for the green corner, the last quad drawn, as the sign that the new picture has
    // reached the screen.
    GrabWhen(desk.w, desk.h, &s, [&](const Screen& g) {
        return g.At(r.right - 5, r.bottom - 5) == 0x00FF00u;
    });
    // Pixel checks only hold when the client rect lies wholly inside the desktop-sized grab.
    if (r.left >= 0 && r.top >= 0 && r.right <= desk.w && r.bottom <= desk.h) {
        EXPECT_EQ(s.At(r.left + 5, r.top + 5), 0xFF0000u);
        // A point 30 pixels left of the right edge lies in the blue half but clear of the 20-pixel
        // green square.
        EXPECT_EQ(s.At(r.right - 30, r.top + 5), 0x0000FFu);
        EXPECT_EQ(s.At(r.right - 5, r.bottom - 5), 0x00FF00u);
    }

    // From here the same frames must fill the whole desktop, so the canvas takes the desktop size.
    engine->System_SetStateBool(STATE_WINDOWED, false);
    canvasW = float(desk.w);
    canvasH = float(desk.h);
    GrabWhen(desk.w, desk.h, &s, [&](const Screen& g) {
        return g.At(desk.w - 5, desk.h - 5) == 0x00FF00u;
    });
    EXPECT_EQ(s.At(5, 5), 0xFF0000u);
    EXPECT_EQ(s.At(desk.w - 30, 5), 0x0000FFu);
    EXPECT_EQ(s.At(desk.w - 5, desk.h - 5), 0x00FF00u) << "the back buffer covers the screen";
    // Two pixels on each side of the middle straddle the red/blue split.
    EXPECT_EQ(s.At(desk.w / 2 - 2, desk.h / 2), 0xFF0000u);
    EXPECT_EQ(s.At(desk.w / 2 + 2, desk.h / 2), 0x0000FFu);

    engine->System_SetStateBool(STATE_WINDOWED, true);
    canvasW = 800;
    canvasH = 600;
    // These frames let the return to a window take effect before the client rect is read.
    RunFrames(5);
    EXPECT_EQ(impl->window->GetClientRect(), r) << "back at its windowed place";

    engine->System_Shutdown();
    engine->Release();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
