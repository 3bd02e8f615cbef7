// Golden pixels from the OpenGL device over a real (Xvfb) window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "gfx_test_support.h"

using namespace gfxtest;

namespace {

// Adapts one SDL window, created with the OpenGL flag, to the platform::Window interface that the
// engine under test draws through. IsAlive always reports true, and the client rectangle is the
// same as the window rectangle.
class SdlTestWindow final : public platform::Window {
public:
    // The window opens at 0,0. If SDL_CreateWindow fails, win_ stays null and ok() returns false,
    // so Start stops before any other method is used.
    SdlTestWindow(int w, int h) {
        win_ = SDL_CreateWindow("graphics test", 0, 0, w, h, SDL_WINDOW_OPENGL);
    }
    // The destructor destroys the window only if one was made, so a failed construction is
    // harmless. TearDown releases the engine first because the engine was built with the raw
    // pointer this object hands out.
    ~SdlTestWindow() override {
        if (win_) SDL_DestroyWindow(win_);
    }
    bool ok() const { return win_ != nullptr; }
    void* NativeHandle() override { return win_; }
    // This reads the logical window size. The snapshot test waits on SDL_GL_GetDrawableSize
    // instead when it needs the drawable to have caught up.
    void GetClientSize(int* w, int* h) override { SDL_GetWindowSize(win_, w, h); }
    platform::Rect GetWindowRect() override {
        int x, y, w, h;
        SDL_GetWindowPosition(win_, &x, &y);
        SDL_GetWindowSize(win_, &w, &h);
        // The rectangle is left, top, right, bottom, with right and bottom exclusive. A window at
        // 0,0 of 800x600 gives {0, 0, 800, 600}.
        return platform::Rect{x, y, x + w, y + h};
    }
    // Nothing is subtracted for decorations, so the client rectangle carries the window's screen
    // position as well.
    platform::Rect GetClientRect() override { return GetWindowRect(); }
    void SetTitle(const char* title) override { SDL_SetWindowTitle(win_, title); }
    void Show() override { SDL_ShowWindow(win_); }
    bool IsAlive() override { return true; }
    // Fullscreen uses SDL's desktop mode, so the display mode is not switched. The windowed branch
    // leaves fullscreen before it sets size and position, so both act on the restored window.
    void ApplyStyle(bool fullscreen, const platform::Rect& r) override {
        if (fullscreen) {
            SDL_SetWindowFullscreen(win_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            SDL_SetWindowFullscreen(win_, 0);
            SDL_SetWindowSize(win_, r.Width(), r.Height());
            SDL_SetWindowPosition(win_, r.left, r.top);
        }
    }
    // This tests only the minimized bit of the SDL flags. All other flags are ignored.
    bool IsMinimized() override {
        return (SDL_GetWindowFlags(win_) & SDL_WINDOW_MINIMIZED) != 0;
    }

private:
    // The window is null until construction succeeds. Every method except ok() and the destructor
    // passes it straight to SDL.
    SDL_Window* win_ = nullptr;
};

// Fixture for the GL tests. SDL video is brought up once per suite, and each test calls Start to
// build an 800x600 window plus an engine on top of it. pixels, width and height hold the last
// Grab, and At indexes into that grab.
class GlTest : public ::testing::Test {
protected:
    // The fatal assertion reports SDL's own error text when video cannot start, for example
    // without an X display.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    // SDL_Quit runs once after every test in the suite, so windows are destroyed per test in
    // TearDown before this point.
    static void TearDownTestSuite() { SDL_Quit(); }

    // zbuffer and textureFilter are written to the engine before InitGraphics, because the device
    // is created from them during that call. Changing them afterwards would not affect an existing
    // device.
    void Start(bool zbuffer = false, bool filter = false) {
        window = std::make_unique<SdlTestWindow>(800, 600);
        ASSERT_TRUE(window->ok()) << SDL_GetError();
        // The engine receives a raw pointer into window, so the window must outlive the engine.
        // TearDown keeps that order.
        engine = std::make_unique<TestEngine>(window.get());
        engine->e->zbuffer = zbuffer;
        engine->e->textureFilter = filter;
        ASSERT_TRUE(engine->gfx().InitGraphics()) << engine->e->System_GetErrorMessage();
        // A "headless" driver means no real GL context was made. Every golden pixel below would
        // then be meaningless, so Start refuses it.
        ASSERT_NE(engine->dev().Identifier().driver, "headless");
    }
    // TearDown resets the engine before the window, for the ownership reason above. Calling it
    // twice is harmless, because resetting an empty unique_ptr does nothing. The first test relies
    // on that by calling it inside its loop.
    void TearDown() override {
        engine.reset();
        window.reset();
    }
    Engine* api() { return engine->api(); }
    // Where the device takes its software-only shortcuts.
    bool SoftwareRasterizer() {
        // Detection relies only on the driver identifier string. llvmpipe and softpipe are Mesa's
        // CPU renderers, where the device counts its point-sampled and unblended shortcuts in
        // stats.
        const std::string driver = engine->dev().Identifier().driver;
        return driver.find("llvmpipe") != std::string::npos ||
               driver.find("softpipe") != std::string::npos;
    }

    // This must run after Gfx_EndScene, since it reads the frame just finished. width and height
    // come from the back buffer, not the window, which matters when the window is 1000x750.
    void Grab() {
        ASSERT_TRUE(engine->dev().ReadBackBuffer(&pixels, &width, &height));
    }
    // Pixels are row-major with stride width, and the mask drops alpha so every comparison is on
    // RGB only. There is no bounds check. With width 800, At(13, 21) reads index 21*800+13 =
    // 16813.
    std::uint32_t At(int x, int y) const {
        return pixels[std::size_t(y) * width + x] & 0x00FFFFFFu;
    }
    // The texture is filled up to the size the texture itself reports, using that width as the row
    // stride. The whole allocated surface is therefore covered even if it is larger than w x h.
    TextureHandle Solid(int w, int h, std::uint32_t argb) {
        TextureHandle tex = api()->Texture_Create(w, h);
        std::uint32_t* px = api()->Texture_Lock(tex, false, 0, 0, 0, 0);
        int sw = api()->Texture_GetWidth(tex);
        // The height is re-read on each loop test, but it does not change during the fill.
        for (int i = 0; i < sw * api()->Texture_GetHeight(tex); ++i) px[i] = argb;
        api()->Texture_Unlock(tex);
        return tex;
    }

    // window is declared before engine, so without TearDown destruction would still run engine
    // first. TearDown makes that order explicit.
    std::unique_ptr<SdlTestWindow> window;
    std::unique_ptr<TestEngine> engine;
    // These hold the most recent Grab. At reads them, and the native-quad test copies them to
    // compare two renders.
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
};

// Only the blue, green and red channels are checked (shifts 0, 8, 16), and alpha is ignored. For
// example, got 0x7F8081 against want 0x808080 with tol 2 differs by 1, 0 and 1, so it passes.
void ExpectNear(std::uint32_t got, std::uint32_t want, int tol, const char* what) {
    for (int s = 0; s < 24; s += 8) {
        int g = int((got >> s) & 0xFF), w = int((want >> s) & 0xFF);
        EXPECT_LE(std::abs(g - w), tol)
            << what << ": got " << std::hex << got << " want " << want;
    }
}

// What one texel under one vertex colour leaves on the background.
std::uint32_t Blended(std::uint32_t texel, std::uint32_t vcol, std::uint32_t bg, int blend) {
    // The source alpha is the product of texel alpha and vertex alpha. The same a scales the
    // source, and with BLEND_ALPHA_BLEND its complement scales the background. Only the
    // BLEND_COLOR_ADD and BLEND_ALPHA_BLEND bits of blend are read.
    const float a = float(texel >> 24) / 255.0f * float(vcol >> 24) / 255.0f;
    std::uint32_t want = 0;
    for (int s = 0; s < 24; s += 8) {
        float t = ((texel >> s) & 0xFF) / 255.0f, v = ((vcol >> s) & 0xFF) / 255.0f;
        float d = ((bg >> s) & 0xFF) / 255.0f;
        // With BLEND_COLOR_ADD the texel and vertex colours are summed and capped at 1. Otherwise
        // they are multiplied.
        float src = (blend & BLEND_COLOR_ADD) ? std::min(t + v, 1.0f) : t * v;
        // Without BLEND_ALPHA_BLEND the background keeps its full weight, so the result is
        // additive. Worked example for blend 0, blue channel, with texel C0, vertex 80, background
        // 60 and a = 128/255: 0.378 * 0.502 + 0.376 = 0.566, which gives 144.
        float out = src * a + d * ((blend & BLEND_ALPHA_BLEND) ? 1.0f - a : 1.0f);
        // out is capped at 1 before scaling, and lround rounds to the nearest byte, so an additive
        // overflow saturates at 255 instead of wrapping into the next channel.
        want |= std::uint32_t(std::lround(std::min(out, 1.0f) * 255.0f)) << s;
    }
    return want;
}

}  // namespace

// On a device that requires powers of two the image sits on a larger
// surface; the GL device itself takes any size, so the surface is the image.
TEST_F(GlTest, TexturesDrawnOneToOneLandTexelForTexel) {
    // All four combinations of a power-of-two surface and point or linear filtering are tried.
    // Each iteration gets a fresh device, because the filter flag only applies through Start.
    for (bool pow2 : {true, false})
    for (bool linear : {false, true}) {
        Start(false, linear);
        // SetRequiresPow2 makes the GL device behave like one that needs power-of-two surfaces.
        // When the flag is left alone, the device must report that it takes any size.
        if (pow2) engine->dev().SetRequiresPow2(true);
        if (!pow2) EXPECT_FALSE(engine->dev().RequiresPow2());
        // A 100x60 image, every texel its own colour.
        std::vector<std::uint32_t> src(100 * 60);
        // Red is x*2 and green is y*4. Each is one-to-one within 100 and 60, so every texel
        // differs from every other one, and a single misplaced sample shows. For example, (10, 5)
        // is 0xFF14144B.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                src[y * 100 + x] = 0xFF000000u | std::uint32_t(x * 2) << 16 |
                                   std::uint32_t(y * 4) << 8 | std::uint32_t((x * 7 + y) & 0xFF);
        // The image goes through PNG and Texture_Load, so the loader's path onto a padded surface
        // is what gets tested.
        auto png = MakePng(100, 60, src);
        TextureHandle tex = api()->Texture_Load(reinterpret_cast<const char*>(png.data()),
                                                std::uint32_t(png.size()), false);
        ASSERT_NE(tex, 0u);
        // Passing false asks for the surface size and true for the image size. On the padded path
        // the surface grows to 128x64 while the image stays 100x60.
        const int sw = api()->Texture_GetWidth(tex, false), sh = api()->Texture_GetHeight(tex, false);
        EXPECT_EQ(sw, pow2 ? 128 : 100);
        EXPECT_EQ(sh, pow2 ? 64 : 60);
        EXPECT_EQ(api()->Texture_GetWidth(tex, true), 100);
        EXPECT_EQ(api()->Texture_GetHeight(tex, true), 60);
        ASSERT_TRUE(api()->Gfx_BeginScene(0));
        api()->Gfx_Clear(0xFF000000u);
        // The last two arguments are 100/sw and 60/sh. On a 128x64 surface those are 0.78125 and
        // 0.9375, so the quad samples only the image part and never the padding.
        Quad q = MakeQuad(13, 21, 100, 60, tex, BLEND_DEFAULT, 0xFFFFFFFFu, 0.5f,
                          100.0f / float(sw), 60.0f / float(sh));
        api()->Gfx_RenderQuad(&q);
        api()->Gfx_EndScene();
        Grab();
        // The comparison is exact even under linear filtering. A 1:1 quad at whole pixels puts
        // each pixel centre on a texel centre, so the filter has nothing to mix.
        int bad = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                if (At(13 + x, 21 + y) != (src[y * 100 + x] & 0xFFFFFF)) ++bad;
        EXPECT_EQ(bad, 0) << (linear ? "linear" : "point") << (pow2 ? ", pow2" : ", any size");
        // These four probes sit one pixel beyond each edge: column 12, column 113 (13+100), row 20
        // and row 81 (21+60). They must stay at the black clear colour.
        EXPECT_EQ(At(12, 21), 0u);
        EXPECT_EQ(At(113, 21), 0u);
        EXPECT_EQ(At(13, 20), 0u);
        EXPECT_EQ(At(13, 81), 0u);
        // Ending the device here lets the next Start pick up the next filter flag. gtest calls
        // TearDown again at the end of the test, which is harmless.
        TearDown();
    }
}

// A software rasterizer samples pictures drawn texel for texel without
// filtering, which leaves the same pixels; anything scaled, turned, moved
// by part of a pixel or seen through a view transform is still filtered.
TEST_F(GlTest, FilteringIsSkippedOnlyWherePixelsFallOnTexelCentres) {
    // Linear filtering is on, so any case not at texel centres must come out blended.
    Start(false, true);
    const bool software = SoftwareRasterizer();
    // 64x64, every texel far from its neighbours.
    TextureHandle tex = api()->Texture_Create(64, 64);
    std::uint32_t* px = api()->Texture_Lock(tex, false, 0, 0, 0, 0);
    ASSERT_NE(px, nullptr);
    // Red and green jump by 200 between odd and even rows or columns. A filtered sample therefore
    // lands far from either neighbour and cannot pass as exact.
    auto texel = [](int x, int y) {
        return 0xFF000000u | std::uint32_t((x & 1) * 200 + y) << 16 |
               std::uint32_t((y & 1) * 200 + x) << 8 | std::uint32_t((x * 37 + y * 11) & 0xFF);
    };
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) px[y * 64 + x] = texel(x, y);
    api()->Texture_Unlock(tex);

    // Each case states where the quad goes and what the device should do. Only pointSampled cases
    // are compared texel for texel.
    struct Case {
        const char* what;
        float x, y, size;  // where, and how tall on screen (64: one to one)
        float u0;          // first texel column, in texels
        bool mirrored, turnedView, alsoHalfPixel, filterOff;
        bool pointSampled;  // on a software rasterizer
    };
    // Only the two whole-pixel, unturned, unscaled cases may be point-sampled. Every other case
    // must keep filtering.
    const Case cases[] = {
        {"whole picture at whole pixels", 100, 50, 64, 0, false, false, false, false, true},
        {"part of the picture at whole pixels", 300, 50, 64, 16, false, false, false, false, true},
        {"half a pixel to the right", 100.5f, 50, 64, 0, false, false, false, false, false},
        {"twice the size", 100, 50, 128, 0, false, false, false, false, false},
        {"mirrored", 100, 50, 64, 0, true, false, false, false, false},
        {"turned by the view transform", 100, 50, 64, 0, false, true, false, false, false},
        {"in a batch with a quad half a pixel off", 100, 50, 64, 0, false, false, true, false, false},
        {"filtering off: unfiltered anyway", 100, 50, 64, 0, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the filter-off case turns filtering off. The state is set before BeginScene so it
        // applies to this scene's draws, and it is restored after the loop.
        api()->System_SetStateBool(STATE_TEXTURE_FILTER, !c.filterOff);
        ASSERT_TRUE(api()->Gfx_BeginScene(0));
        api()->Gfx_Clear(0xFF000000u);
        // The turned case changes the view transform for this scene only. It is reset below after
        // EndScene, where a final argument of 0 leaves the view untransformed.
        if (c.turnedView) api()->Gfx_SetTransform(400, 300, 0, 0, 0.3f, 1, 1);
        // The counter is read as a delta so earlier draws in the test do not count.
        const long long before = engine->dev().stats.pointSampledDraws;
        // w is the visible width in texels. For u0 = 16 it is 48, and the quad is 48 pixels wide
        // at size 64.
        const float w = 64 - c.u0;
        Quad q = MakeQuad(c.x, c.y, c.size * w / 64, c.size, tex, BLEND_DEFAULT);
        // Vertices 0 and 3 take u0 and vertices 1 and 2 take 64. The horizontal extent is set per
        // vertex, and ty is left as MakeQuad made it.
        const float us[4] = {c.u0, 64, 64, c.u0};
        for (int k = 0; k < 4; ++k) {
            // Mirroring swaps the two columns. For u0 = 0, vertex 0 gets 64/64 = 1 and vertex 1
            // gets 0. The division by 64 turns texel units into normalized coordinates.
            q.v[k].tx = (c.mirrored ? 64 + c.u0 - us[k] : us[k]) / 64;
        }
        api()->Gfx_RenderQuad(&q);
        // The second quad, half a pixel off, shares the scene and so the batch. An expected count
        // of 0 means one off-grid quad keeps the whole batch filtered.
        if (c.alsoHalfPixel) {
            Quad off = MakeQuad(500.5f, 300, 64, 64, tex, BLEND_DEFAULT);
            api()->Gfx_RenderQuad(&off);
        }
        api()->Gfx_EndScene();
        if (c.turnedView) api()->Gfx_SetTransform(0, 0, 0, 0, 0, 0, 0);
        // Exactly one point-sampled draw is expected in the whole-pixel cases on a software
        // rasterizer, and none anywhere else. Hardware drivers never count one.
        EXPECT_EQ(engine->dev().stats.pointSampledDraws - before,
                  c.pointSampled && software ? 1 : 0);
        Grab();
        // In the partial case the quad at x 300 starts at texel column 16, so pixel 300+x must
        // equal texel(16+x, y).
        if (c.pointSampled) {
            int bad = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < int(w); ++x)
                    bad += At(int(c.x) + x, int(c.y) + y) != (texel(int(c.u0) + x, y) & 0xFFFFFFu);
            EXPECT_EQ(bad, 0);
        } else if (c.x != std::floor(c.x)) {
            // Filtered: halfway between two texels.
            const std::uint32_t got = At(110, 60), l = texel(9, 10), r = texel(10, 10);
            std::uint32_t want = 0;
            for (int sh = 0; sh < 24; sh += 8)
                want |= (((l >> sh) & 0xFF) + ((r >> sh) & 0xFF) + 1) / 2 << sh;
            ExpectNear(got, want, 2, "filtered");
        }
    }
    api()->System_SetStateBool(STATE_TEXTURE_FILTER, true);
}

// New pictures are transparent black wherever they are first seen: drawn
// before any write, or around a part written by a lock. Memory of freed
// pictures full of colour is about to be handed out again, and new storage
// starts as garbage, as some drivers leave it.
TEST_F(GlTest, NewTexturesShowTransparentBlackWhereNothingWasWritten) {
    // With poisonNewTextures on, the device fills new storage with garbage. The test can then tell
    // transparent black that was written from storage that merely happens to be zero.
    Start();
    engine->dev().poisonNewTextures = true;
    // The lock covers columns x0 to x1 over all 16 rows, but rows are written with the texture's
    // full width of 16 as stride. A partial lock's pointer therefore starts at the rectangle with
    // whole-texture rows.
    auto fill = [&](TextureHandle tex, int x0, int x1, std::uint32_t argb) {
        std::uint32_t* px = api()->Texture_Lock(tex, false, x0, 0, x1 - x0, 16);
        ASSERT_NE(px, nullptr);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < x1 - x0; ++x) px[y * 16 + x] = argb;
        api()->Texture_Unlock(tex);
    };
    const std::uint32_t bg = 0xFF2040A0u;
    // Forty textures are filled red and freed before each pair of new ones, so the new ones may
    // reuse red memory. Three rounds repeat that reuse.
    for (int round = 0; round < 3; ++round) {
        std::vector<TextureHandle> old;
        for (int i = 0; i < 40; ++i) {
            old.push_back(api()->Texture_Create(16, 16));
            fill(old.back(), 0, 16, 0xFFFF0000u);
        }
        for (TextureHandle t : old) api()->Texture_Free(t);

        TextureHandle untouched = api()->Texture_Create(16, 16);
        TextureHandle half = api()->Texture_Create(16, 16);
        // Only the left eight columns are written. The right half is never written and must read
        // as transparent black.
        fill(half, 0, 8, 0xFF00FF00u);
        ASSERT_TRUE(api()->Gfx_BeginScene(0));
        api()->Gfx_Clear(bg);
        Quad a = MakeQuad(100, 100, 16, 16, untouched);
        Quad b = MakeQuad(200, 100, 16, 16, half);
        api()->Gfx_RenderQuad(&a);
        api()->Gfx_RenderQuad(&b);
        api()->Gfx_EndScene();
        Grab();
        int wrong = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Transparent black drawn with the default blend must leave the background, so any
                // red or garbage that shows through fails.
                wrong += At(100 + x, 100 + y) != (bg & 0xFFFFFFu);
                // The left half must show green and the unwritten right half the background.
                wrong += At(200 + x, 100 + y) != (x < 8 ? 0x00FF00u : bg & 0xFFFFFFu);
            }
        EXPECT_EQ(wrong, 0) << "round " << round;
        api()->Texture_Free(untouched);
        api()->Texture_Free(half);
    }
}

// Vertices go round a ring buffer the GPU reads behind the writer; frames
// of many batches (one of them more than the ring holds) must still show
// every quad with its own colour, frame after frame.
TEST_F(GlTest, StreamedVerticesDrawWhatWasAppendedFrameAfterFrame) {
    Start();
    // There are two 50000-quad frames, more than the ring holds, so the writer must wrap around or
    // flush. The smaller frames in between shift where each frame starts in the ring.
    const int sizes[] = {1500, 50000, 9000, 50000};
    for (int frame = 0; frame < 4; ++frame) {
        const int n = sizes[frame];
        auto colour = [frame](int i) {
            // The odd multiplier gives neighbouring indices very different colours, and frame*97
            // changes every colour per frame. A vertex read from a stale part of the ring then
            // shows up as a wrong colour.
            std::uint32_t h = std::uint32_t(i) * 2654435761u + std::uint32_t(frame) * 97u;
            return 0xFF000000u | ((h >> 8) & 0xFFFFFFu);
        };
        ASSERT_TRUE(api()->Gfx_BeginScene(0));
        api()->Gfx_Clear(0xFF000000u);
        for (int i = 0; i < n; ++i) {
            // Quad i is a 1x1 untextured square at column i % 800, row i / 800. 50000 quads fill
            // rows 0 to 61 and half of row 62, ending at (399, 62).
            Quad q = MakeQuad(float(i % 800), float(i / 800), 1, 1, 0, BLEND_DEFAULT,
                              colour(i), 0.5f, 1.0f, 1.0f);
            api()->Gfx_RenderQuad(&q);
        }
        api()->Gfx_EndScene();
        Grab();
        int bad = 0, firstBad = -1;
        for (int i = 0; i < n; ++i)
            if (At(i % 800, i / 800) != (colour(i) & 0xFFFFFFu) && bad++ == 0) firstBad = i;
        EXPECT_EQ(bad, 0) << "frame " << frame << " of " << n << " quads, first wrong quad "
                          << firstBad;
        // The pixel just past the last quad must stay black, so nothing extra was drawn. That is
        // (700, 1) for 1500 quads and (400, 62) for 50000.
        EXPECT_EQ(At(n % 800, n / 800), 0u) << "frame " << frame;
    }
}

// Lines (48 bytes) and triangles (72) leave the ring at any vertex; the
// batch after them still starts on a cache line and draws from where it was
// written.
TEST_F(GlTest, BatchesAfterLinesAndTrianglesStartOnACacheLineAndDrawTheirOwn) {
    Start();
    const int kRows = 12;
    // part 0 is the lines, 1 the triangle, 2 the raw batch and 3 the appended quad. Each gets its
    // own colour per row so a batch drawn from the wrong place shows.
    auto colour = [](int row, int part) {
        std::uint32_t h = std::uint32_t(row * 4 + part + 1) * 2654435761u;
        return 0xFF000000u | ((h >> 8) & 0xFFFFFFu);
    };
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(api()->Gfx_BeginScene(0));
        api()->Gfx_Clear(0xFF000000u);
        int misaligned = 0;
        for (int row = 0; row < kRows; ++row) {
            // Rows are 45 pixels apart, so row 11 starts at y 515 and 12 rows fit within 600.
            const float y = 20.0f + float(row) * 45.0f;
            // One to three lines, so the ring moves by 48, 96 or 144 bytes.
            for (int l = 0; l <= (row + frame) % 3; ++l)
                api()->Gfx_RenderLine(10, y + 0.5f + float(l) * 3, 60, y + 0.5f + float(l) * 3,
                                      colour(row, 0), 0.5f);
            // The triangle's corners are (70, y), (130, y) and (70, y+30), so the probe at (80,
            // y+5) lies inside.
            Triple tr{};
            tr.v[0] = Vertex{70, y, 0.5f, colour(row, 1), 0, 0};
            tr.v[1] = Vertex{130, y, 0.5f, colour(row, 1), 0, 0};
            tr.v[2] = Vertex{70, y + 30, 0.5f, colour(row, 1), 0, 0};
            api()->Gfx_RenderTriple(&tr);
            int room = 0;
            // StartBatch hands out a write pointer into the ring straight after the lines and
            // triangle. That is where alignment is checked, since 48-byte and 72-byte steps can
            // leave the ring off a line.
            Vertex* v = api()->Gfx_StartBatch(PRIM_QUADS, 0, BLEND_DEFAULT, &room);
            ASSERT_NE(v, nullptr);
            // Every batch pointer must be a multiple of gpu::kVertexAlign. The count is checked
            // once per frame.
            misaligned += reinterpret_cast<std::uintptr_t>(v) % gpu::kVertexAlign != 0;
            const Quad raw = MakeQuad(140, y, 40, 30, 0, BLEND_DEFAULT, colour(row, 2));
            // Four vertices are copied straight into the ring, and FinishBatch(1) commits one quad
            // from them.
            std::memcpy(v, raw.v, sizeof(raw.v));
            api()->Gfx_FinishBatch(1);
            // One more line, then a quad through the ordinary path, checks that appending after a
            // hand-filled batch still draws from where it was written.
            api()->Gfx_RenderLine(190, y + 0.5f, 200, y + 0.5f, colour(row, 0), 0.5f);
            const Quad q = MakeQuad(210, y, 40, 30, 0, BLEND_DEFAULT, colour(row, 3));
            api()->Gfx_RenderQuad(&q);
        }
        api()->Gfx_EndScene();
        EXPECT_EQ(misaligned, 0) << "frame " << frame;
        Grab();
        for (int row = 0; row < kRows; ++row) {
            const int y = 20 + row * 45;
            const std::string at = "frame " + std::to_string(frame) + " row " + std::to_string(row);
            // A line at y + 0.5 may rasterize on row y or y + 1, so the row that matches is chosen
            // before asserting. Only the first line of each row is checked.
            const int lineRow = At(30, y) == (colour(row, 0) & 0xFFFFFFu) ? y : y + 1;
            EXPECT_EQ(At(30, lineRow), colour(row, 0) & 0xFFFFFFu) << at << ": line";
            EXPECT_EQ(At(80, y + 5), colour(row, 1) & 0xFFFFFFu) << at << ": triangle";
            EXPECT_EQ(At(160, y + 15), colour(row, 2) & 0xFFFFFFu) << at << ": raw quad batch";
            EXPECT_EQ(At(230, y + 15), colour(row, 3) & 0xFFFFFFu) << at << ": appended quad";
        }
    }
}

// Blend values 0 to 3 are drawn over a known background, and each is compared with Blended's
// arithmetic. The texel's alpha of 0x80 makes the alpha-blending and additive branches give
// different results.
TEST_F(GlTest, BlendModesOnKnownColours) {
    Start();
    const std::uint32_t bg = 0xFF204060u, texel = 0x80A0B0C0u, vcol = 0xFF808080u;
    TextureHandle tex = Solid(4, 4, texel);
    for (int blend = 0; blend < 4; ++blend) {
        ASSERT_TRUE(api()->Gfx_BeginScene(0));
        api()->Gfx_Clear(bg);
        Quad q = MakeQuad(100, 100, 40, 40, tex, blend, vcol);
        api()->Gfx_RenderQuad(&q);
        api()->Gfx_EndScene();
        Grab();
        // The pixel at (120, 120) is the centre of the quad spanning 100 to 140. A tolerance of 2
        // covers the rounding of 8-bit blending.
        ExpectNear(At(120, 120), Blended(texel, vcol, bg, blend), 2,
                   ("blend " + std::to_string(blend)).c_str());
        // Column 99 lies just left of the quad's edge at 100 and must be exactly the background.
        ExpectNear(At(99, 120), bg & 0xFFFFFF, 0, "outside");
    }
}

// A software rasterizer spends most of a frame blending, so opaque
// pictures under opaque vertices are drawn without it. Whatever may let the
// background through must still blend, and both ways draw the same pixels.
TEST_F(GlTest, OpaqueDrawsSkipBlendingOnlyWhereNothingShowsThrough) {
    Start();
    const bool software = SoftwareRasterizer();
    const std::uint32_t bg = 0xFF204060u, opaque = 0xFFA0B0C0u, half = 0x80A0B0C0u;
    const std::uint32_t grey = 0xFF808080u;
    // Targets take the back buffer's format. White at half over the clear
    // colour leaves alpha 3/4 where the format has alpha; none leaves 1.
    const gpu::Format format = engine->dev().Params().format;
    const bool targetAlpha = format == gpu::Format::A8R8G8B8 || format == gpu::Format::A1R5G5B5 ||
                             format == gpu::Format::A4R4G4B4;
    // White at alpha 0x80 over the opaque clear leaves alpha 0.5*0.5 + 1*0.5 = 0.75 where the
    // format keeps alpha. 0.75 of 255 rounds to 191, which is 0xBF. Without alpha the target is
    // fully opaque.
    const std::uint32_t inTarget = (Blended(0x80FFFFFFu, 0xFFFFFFFFu, opaque, BLEND_DEFAULT) &
                                    0xFFFFFFu) | (targetAlpha ? 0xBF000000u : 0xFF000000u);
    // The texture kinds are: none, a solid opaque one, one made opaque and then half overwritten
    // with a translucent colour, and the texture of a render target that was drawn into.
    enum Texture { kNone, kOpaque, kHalfRewritten, kTargetDrawnInto };
    struct Case {
        const char* what;
        Texture texture;
        int blend;
        std::uint32_t vcol[4];
        // unblended is expected only where neither texture nor vertices can let the background
        // through. The counter only moves on a software rasterizer.
        bool unblended;      // on a software rasterizer
        std::uint32_t want;  // at the quad's centre; 0: not checked
    };
    // The cases with vertex alpha 254, one clear vertex, the two additive modes and the
    // half-translucent texture must all still blend. The target case may skip blending only if the
    // target has no alpha.
    const Case cases[] = {
        {"opaque texture, opaque vertices", kOpaque, BLEND_DEFAULT, {grey, grey, grey, grey},
         true, Blended(opaque, grey, bg, BLEND_DEFAULT)},
        {"no texture", kNone, BLEND_DEFAULT, {grey, grey, grey, grey}, true, 0x808080u},
        {"opaque texture, every vertex 254", kOpaque, BLEND_DEFAULT,
         {0xFE808080u, 0xFE808080u, 0xFE808080u, 0xFE808080u}, false,
         Blended(opaque, 0xFE808080u, bg, BLEND_DEFAULT)},
        {"opaque texture, one vertex clear", kOpaque, BLEND_DEFAULT,
         {grey, grey, 0x00808080u, grey}, false, 0},
        {"colour added", kOpaque, BLEND_COLOR_ADD | BLEND_ALPHA_BLEND, {grey, grey, grey, grey},
         false, Blended(opaque, grey, bg, BLEND_COLOR_ADD | BLEND_ALPHA_BLEND)},
        {"alpha added", kOpaque, 0, {grey, grey, grey, grey},
         false, Blended(opaque, grey, bg, 0)},
        {"opaque texture half rewritten translucent", kHalfRewritten, BLEND_DEFAULT,
         {grey, grey, grey, grey}, false, Blended(half, grey, bg, BLEND_DEFAULT)},
        {"target drawn into with a translucent quad", kTargetDrawnInto, BLEND_DEFAULT,
         {grey, grey, grey, grey}, !targetAlpha, Blended(inTarget, grey, bg, BLEND_DEFAULT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextureHandle tex = 0;
        TargetHandle rt = 0;
        switch (c.texture) {
        case kNone: break;
        case kOpaque: tex = Solid(8, 8, opaque); break;
        // The first fill marks the texture opaque, and the later partial lock must clear that, or
        // the translucent half would draw unblended.
        case kHalfRewritten: {
            // Opaque first, then the top half made translucent by a lock.
            tex = Solid(8, 8, opaque);
            std::uint32_t* px = api()->Texture_Lock(tex, false, 0, 0, 8, 4);
            ASSERT_NE(px, nullptr);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 8; ++x) px[y * 8 + x] = half;
            api()->Texture_Unlock(tex);
            break;
        }
        // The target is cleared and veiled in its own scene, which ends before the main scene
        // starts. The main scene then samples the finished target.
        case kTargetDrawnInto: {
            rt = api()->Target_Create(8, 8, false);
            ASSERT_NE(rt, 0u);
            tex = api()->Target_GetTexture(rt);
            ASSERT_TRUE(api()->Gfx_BeginScene(rt));
            api()->Gfx_Clear(opaque);
            // Untextured white at alpha 0x80 is blended into the opaque clear. This produces the
            // inTarget colour computed above.
            Quad veil = MakeQuad(0, 0, 8, 8, 0, BLEND_DEFAULT, 0x80FFFFFFu);
            api()->Gfx_RenderQuad(&veil);
            api()->Gfx_EndScene();
            break;
        }
        }
        ASSERT_TRUE(api()->Gfx_BeginScene(0));
        api()->Gfx_Clear(bg);
        // The counter is read after the setup scene, so the veil draw into the target is not
        // counted.
        const long long before = engine->dev().stats.unblendedDraws;
        // The top half of the quad shows the texture's top half.
        Quad q = MakeQuad(100, 100, 40, 40, tex, c.blend);
        // Vertex colours are set per corner, so a single clear or 254 vertex is enough to rule out
        // the shortcut.
        for (int i = 0; i < 4; ++i) q.v[i].col = c.vcol[i];
        api()->Gfx_RenderQuad(&q);
        api()->Gfx_EndScene();
        EXPECT_EQ(engine->dev().stats.unblendedDraws - before, c.unblended && software ? 1 : 0);
        Grab();
        // Row 110 lies in the top half of the quad (100 to 140), which shows the texture's top
        // half. That is the translucent half in the rewritten case. want of 0 skips the check for
        // the case with one clear vertex.
        if (c.want) ExpectNear(At(120, 110), c.want, 3, c.what);
        ExpectNear(At(99, 120), bg & 0xFFFFFF, 0, "outside");
        // When there is a target, only the target is freed. Its texture was never made with
        // Texture_Create.
        if (rt) api()->Target_Free(rt);
        else if (tex) api()->Texture_Free(tex);
    }
}

// On a software rasterizer quad batches reach the driver as GL quads,
// which it splits along the same diagonal as the index list: the same
// pixels are covered, and colours differ by rounding at most. (Turned
// pictures sample from inside their edges here: where a texture wraps, a
// rounding of the coordinate may pick the far edge's texel either way.)
TEST_F(GlTest, QuadsDrawnNativelyCoverWhatTheIndexListCovers) {
    Start(false, true);
    // A software rasterizer must take the native-quad path. On other drivers the test is skipped
    // when that path is off.
    if (SoftwareRasterizer()) EXPECT_TRUE(engine->dev().NativeQuads());
    if (!engine->dev().NativeQuads()) GTEST_SKIP() << "quads go as indexed triangles here";

    // A texture with a hard edge, a soft one and every alpha.
    TextureHandle tex = api()->Texture_Create(32, 32);
    std::uint32_t* px = api()->Texture_Lock(tex, false, 0, 0, 0, 0);
    ASSERT_NE(px, nullptr);
    // Alpha is x*8 + y/4, so it runs from 0 to 255 across the texture. Red steps with y, giving
    // both a hard and a soft edge to sample across.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            px[y * 32 + x] = (std::uint32_t(x * 8 + y / 4) << 24) | 0x00C08040u |
                             std::uint32_t((y * 8) & 0xFF) << 16;
    api()->Texture_Unlock(tex);

    // The scene is built the same way on each call and ends with Grab, so the two renders can be
    // compared pixel for pixel.
    auto scene = [&] {
        std::vector<Quad> quads;
        // Sprites at fractional positions, the everyday case.
        for (int i = 0; i < 40; ++i)
            quads.push_back(MakeQuad(20.25f + float(i % 10) * 37.5f, 30.5f + float(i / 10) * 41.75f,
                                     32, 32, tex, i % 3 == 0 ? BLEND_DEFAULT : BLEND_COLOR_ADD |
                                     BLEND_ALPHA_BLEND, 0x80FFFFFFu | std::uint32_t(i) * 0x050309u));
        // A gradient: four corner colours.
        Quad g = MakeQuad(450, 40, 300, 200, 0, BLEND_DEFAULT);
        // One corner carries alpha 0x80, so the gradient also blends over the background.
        const std::uint32_t corner[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu};
        for (int k = 0; k < 4; ++k) g.v[k].col = corner[k];
        quads.push_back(g);
        // A turned picture and a quad that is no parallelogram.
        Quad turned = MakeQuad(0, 0, 120, 80, tex, BLEND_DEFAULT, 0xFFFFFFFFu);
        // Coordinates from 0.1 to 0.9 keep sampling inside the texture's edges. Wrapping at the
        // edges could otherwise pick either side's texel by rounding.
        const float uv[4][2] = {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}};
        for (int k = 0; k < 4; ++k) {
            turned.v[k].tx = uv[k][0];
            turned.v[k].ty = uv[k][1];
        }
        for (Vertex& v : turned.v) {
            const float x = v.x, y = v.y;
            // 0.8 and 0.6 are the cosine and sine of one angle, so this is a pure rotation of the
            // 120x80 quad. It is then moved to (200, 330).
            v.x = 200 + x * 0.8f - y * 0.6f;
            v.y = 330 + x * 0.6f + y * 0.8f;
        }
        quads.push_back(turned);
        Quad skew = MakeQuad(0, 0, 1, 1, tex, BLEND_DEFAULT, 0xFFFFFFFFu);
        // These four corners form no parallelogram, so the two triangles' diagonal matters for
        // coverage and for interpolation.
        const float xs[4] = {420, 760, 700, 470}, ys[4] = {300, 330, 580, 540};
        for (int k = 0; k < 4; ++k) {
            skew.v[k].x = xs[k];
            skew.v[k].y = ys[k];
            // Corner colours are shifted by one against the gradient, so the skewed quad gets
            // different colours at its corners.
            skew.v[k].col = corner[(k + 1) % 4];
            skew.v[k].tx = uv[k][0];
            skew.v[k].ty = uv[k][1];
        }
        quads.push_back(skew);
        ASSERT_TRUE(api()->Gfx_BeginScene(0));
        api()->Gfx_Clear(0xFF102030u);
        for (const Quad& q : quads) api()->Gfx_RenderQuad(&q);
        api()->Gfx_EndScene();
        Grab();
    };
    scene();
    // The native-quad frame is copied before the second scene overwrites pixels.
    const std::vector<std::uint32_t> native = pixels;
    const long long drawsBefore = engine->dev().stats.drawCalls;
    // After this the device sends quads as indexed triangles. The draw-call counter must keep
    // rising through the second scene.
    engine->dev().DisableNativeQuads();
    scene();
    EXPECT_GT(engine->dev().stats.drawCalls, drawsBefore);
    ASSERT_EQ(native.size(), pixels.size());

    const std::uint32_t bg = 0x102030u;
    // covered counts pixels that differ from the clear colour in the indexed render.
    // coverageDiffers counts pixels where exactly one render is background.
    int covered = 0, coverageDiffers = 0, offByMore = 0, offByOne = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t a = native[i] & 0xFFFFFFu, b = pixels[i] & 0xFFFFFFu;
        covered += b != bg;
        coverageDiffers += (a == bg) != (b == bg);
        // worst is the largest single-channel difference at a pixel. A difference of one is
        // counted as rounding, and anything larger as a real mismatch.
        int worst = 0;
        for (int s = 0; s < 24; s += 8)
            worst = std::max(worst, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
        offByOne += worst == 1;
        offByMore += worst > 1;

    }
    // More than 100000 covered pixels keep the comparison meaningful. The gradient alone is
    // 300*200 = 60000, and the 40 sprites add up to 40960 more.
    EXPECT_GT(covered, 100000);
    EXPECT_EQ(coverageDiffers, 0);
    EXPECT_EQ(offByMore, 0);
    // Off-by-one pixels must stay below a thousandth of the covered pixels, for example fewer than
    // 150 out of 150000.
    EXPECT_LT(offByOne, covered / 1000) << "rounding should touch few pixels";
}

TEST_F(GlTest, AlphaTestKeepsFullyTransparentTexelsOutOfTheDepthBuffer) {
    // Start(true) turns on the depth buffer, which this test needs.
    Start(true);
    // Left half alpha 0, right half alpha 1 of 255.
    TextureHandle tex = api()->Texture_Create(4, 4);
    std::uint32_t* px = api()->Texture_Lock(tex, false, 0, 0, 0, 0);
    // Columns 0 and 1 have alpha 0 and columns 2 and 3 have alpha 1, all red. The only difference
    // between the halves is whether the alpha test passes.
    for (int i = 0; i < 16; ++i) px[i] = (i % 4) < 2 ? 0x00FF0000u : 0x01FF0000u;
    api()->Texture_Unlock(tex);
    ASSERT_TRUE(api()->Gfx_BeginScene(0));
    api()->Gfx_Clear(0xFF000000u);
    // The front quad at depth 0.1 writes depth and is drawn first. The green quad at 0.5 is drawn
    // second, so only depth decides what shows.
    Quad front = MakeQuad(200, 200, 40, 40, tex, BLEND_DEFAULT | BLEND_Z_WRITE,
                          0xFFFFFFFFu, 0.1f);
    api()->Gfx_RenderQuad(&front);
    TextureHandle green = Solid(4, 4, 0xFF00FF00u);
    Quad back = MakeQuad(200, 200, 40, 40, green, BLEND_DEFAULT, 0xFFFFFFFFu, 0.5f);
    api()->Gfx_RenderQuad(&back);
    api()->Gfx_EndScene();
    Grab();
    // Pixel 205 samples texel column 0. With alpha 0 nothing was written, so no depth is stored
    // there and the green quad behind shows.
    EXPECT_EQ(At(205, 220), 0x00FF00u) << "alpha 0 wrote no depth";
    // Pixel 235 samples column 3, where alpha 1 passes the test and writes depth. Green behind
    // must be rejected, and the red on top is nearly invisible at that alpha.
    EXPECT_EQ(At(235, 220) & 0x00FF00u, 0u) << "alpha 1/255 passed and wrote depth";
}

TEST_F(GlTest, ClippingHidesOutsideTheRectangle) {
    Start();
    ASSERT_TRUE(api()->Gfx_BeginScene(0));
    api()->Gfx_Clear(0xFF000000u);
    // The rectangle is x -10, y 20, 50 wide and 1000 tall. After clamping to the target, columns 0
    // to 39 and rows 20 to 599 stay drawable.
    api()->Gfx_SetClipping(-10, 20, 50, 1000);
    Quad q = MakeQuad(0, 0, 800, 600, 0, BLEND_DEFAULT, 0xFFFFFFFFu);
    api()->Gfx_RenderQuad(&q);
    // A width of 0 restores clipping to the whole target, as the red dot at (700, 10) checks.
    api()->Gfx_SetClipping(0, 0, 0, 0);
    Quad dot = MakeQuad(700, 10, 2, 2, 0, BLEND_DEFAULT, 0xFFFF0000u);
    api()->Gfx_RenderQuad(&dot);
    api()->Gfx_EndScene();
    Grab();
    EXPECT_EQ(At(0, 20), 0xFFFFFFu);
    EXPECT_EQ(At(39, 599), 0xFFFFFFu);
    // Column 40 lies just past -10 + 50 and row 19 just above 20, so both must stay black.
    EXPECT_EQ(At(40, 300), 0u);
    EXPECT_EQ(At(10, 19), 0u);
    EXPECT_EQ(At(700, 10), 0xFF0000u) << "w = 0 is the whole target again";
}

TEST_F(GlTest, TransformRotatesAboutTheCentreAndVscaleZeroIsIdentity) {
    Start();
    ASSERT_TRUE(api()->Gfx_BeginScene(0));
    api()->Gfx_Clear(0xFF000000u);
    // The quarter turn is about (400, 300), which is why a quad starting there swings up rather
    // than staying below that point.
    api()->Gfx_SetTransform(400, 300, 0, 0, 3.14159265f / 2, 1, 1);
    Quad q = MakeQuad(400, 300, 20, 10, 0, BLEND_DEFAULT, 0xFFFFFFFFu);
    api()->Gfx_RenderQuad(&q);  // lands on x 400..410, y 280..300
    // With a last argument of 0 the transform is identity whatever the other values are, so the
    // red quad must land at its own 50 to 60.
    api()->Gfx_SetTransform(1, 2, 3, 4, 5, 6, 0);
    Quad r = MakeQuad(50, 50, 10, 10, 0, BLEND_DEFAULT, 0xFFFF0000u);
    api()->Gfx_RenderQuad(&r);
    api()->Gfx_EndScene();
    Grab();
    EXPECT_EQ(At(405, 290), 0xFFFFFFu);
    EXPECT_EQ(At(401, 281), 0xFFFFFFu);
    EXPECT_EQ(At(415, 305), 0u);
    EXPECT_EQ(At(405, 302), 0u);
    // Red at (55, 55) shows that the nonzero values in the call above moved nothing.
    EXPECT_EQ(At(55, 55), 0xFF0000u);
}

TEST_F(GlTest, RenderTargetIsDrawnIntoThenSampledTheRightWayUp) {
    Start();
    // The target is 64x64. It is cleared to blue and gets a red square from 8 to 23.
    TargetHandle rt = api()->Target_Create(64, 64, false);
    ASSERT_NE(rt, 0u);
    ASSERT_TRUE(api()->Gfx_BeginScene(rt));
    api()->Gfx_Clear(0xFF0000FFu);
    Quad red = MakeQuad(8, 8, 16, 16, 0, BLEND_DEFAULT, 0xFFFF0000u);
    api()->Gfx_RenderQuad(&red);
    api()->Gfx_EndScene();
    // The target's pixels can be read back too.
    TextureHandle tex = api()->Target_GetTexture(rt);
    // Passing true locks for reading. The pointer has a stride of 64, so texel (10, 10) is at
    // index 10*64+10.
    std::uint32_t* px = api()->Texture_Lock(tex, true, 0, 0, 0, 0);
    ASSERT_NE(px, nullptr);
    // The read-back rows run top down: (10, 10) is inside the red square and (40, 40) is blue.
    EXPECT_EQ(px[10 * 64 + 10] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(px[40 * 64 + 40] & 0xFFFFFF, 0x0000FFu);
    api()->Texture_Unlock(tex);

    ASSERT_TRUE(api()->Gfx_BeginScene(0));
    api()->Gfx_Clear(0xFF000000u);
    Quad q = MakeQuad(100, 100, 64, 64, tex);
    api()->Gfx_RenderQuad(&q);
    api()->Gfx_EndScene();
    Grab();
    // If the target were sampled upside down, the red square would land near rows 140 to 155
    // instead of 108 to 123.
    EXPECT_EQ(At(100 + 8, 100 + 8), 0xFF0000u);
    EXPECT_EQ(At(100 + 23, 100 + 23), 0xFF0000u);
    // Column 124 lies just past the square's right edge at 8+16, so it must be blue.
    EXPECT_EQ(At(100 + 24, 100 + 8), 0x0000FFu);
    EXPECT_EQ(At(100 + 63, 100 + 63), 0x0000FFu);
    EXPECT_EQ(At(99, 99), 0u);
}

// A texture freed between two quads of one scene must still draw the quad already queued with it.
TEST_F(GlTest, TextureFreedWhileBatchedStillDrawsItsQuads) {
    Start();
    TextureHandle red = Solid(4, 4, 0xFFFF0000u);
    TextureHandle green = Solid(4, 4, 0xFF00FF00u);
    ASSERT_TRUE(api()->Gfx_BeginScene(0));
    api()->Gfx_Clear(0xFF000000u);
    Quad a = MakeQuad(10, 10, 20, 20, red);
    api()->Gfx_RenderQuad(&a);
    // Freeing happens mid-scene, after the red quad is queued but before the batch is drawn.
    api()->Texture_Free(red);
    Quad b = MakeQuad(40, 10, 20, 20, green);
    api()->Gfx_RenderQuad(&b);
    // A handle that names nothing draws as untextured white.
    Quad c = MakeQuad(70, 10, 20, 20, red);
    // The third quad names the freed handle. The check at (80, 20) expects white.
    api()->Gfx_RenderQuad(&c);
    api()->Gfx_EndScene();
    Grab();
    EXPECT_EQ(At(20, 20), 0xFF0000u);
    EXPECT_EQ(At(50, 20), 0x00FF00u);
    // Untextured white over the black clear gives 0xFFFFFF at the third quad's centre.
    EXPECT_EQ(At(80, 20), 0xFFFFFFu);
}

namespace {
// restores counts calls to the restore callback. The test resets it before use.
int restores = 0;
// The callback returns true, and each call increments the counter.
bool OnRestore() {
    ++restores;
    return true;
}
}  // namespace

// The test forces loss and then reset. After that, targets keep their size but lose their
// contents, and the callback must run exactly once.
TEST_F(GlTest, DeviceLossRestoresTargetsEmptyAndCallsBackOnce) {
    Start();
    restores = 0;
    // The restore callback is set before the loss, so the reset inside BeginScene can call it.
    engine->e->gfxRestoreFunc = OnRestore;
    // The target is cleared to white before the loss. That gives its contents something to lose.
    TargetHandle rt = api()->Target_Create(32, 32, true);
    ASSERT_TRUE(api()->Gfx_BeginScene(rt));
    api()->Gfx_Clear(0xFFFFFFFFu);
    api()->Gfx_EndScene();
    // While the device reports Lost, BeginScene must fail.
    engine->dev().ForceCooperativeLevel(gpu::CoopLevel::Lost);
    EXPECT_FALSE(api()->Gfx_BeginScene(0));
    // NotReset lets the next BeginScene reset the device and go on to draw.
    engine->dev().ForceCooperativeLevel(gpu::CoopLevel::NotReset);
    ASSERT_TRUE(api()->Gfx_BeginScene(0));
    api()->Gfx_Clear(0xFF102030u);
    Quad q = MakeQuad(0, 0, 32, 32, api()->Target_GetTexture(rt));
    api()->Gfx_RenderQuad(&q);
    api()->Gfx_EndScene();
    // One reset gives exactly one callback, even though BeginScene was tried twice.
    EXPECT_EQ(restores, 1);
    // The target's texture still reports 32 wide after the reset.
    EXPECT_EQ(api()->Texture_GetWidth(api()->Target_GetTexture(rt)), 32);
    Grab();
    // Black at (5, 5) means the target came back empty rather than white. (40, 5) lies outside the
    // 32-pixel quad and shows the clear colour.
    EXPECT_EQ(At(5, 5), 0u) << "the target lost its white";
    EXPECT_EQ(At(40, 5), 0x102030u);
}

TEST_F(GlTest, SnapshotMatchesTheBackBuffer) {
    Start();
    ASSERT_TRUE(api()->Gfx_BeginScene(0));
    api()->Gfx_Clear(0xFF336699u);
    Quad q = MakeQuad(10, 10, 30, 20, 0, BLEND_DEFAULT, 0xFFFFCC00u);
    api()->Gfx_RenderQuad(&q);
    // A horizontal line at 100.5 checks that thin primitives also reach the file.
    api()->Gfx_RenderLine(0, 100.5f, 800, 100.5f, 0xFF00FF00u, 0.5f);
    api()->Gfx_EndScene();
    Grab();
    // The file is written to a temporary path and removed at the end of the test.
    std::string path = TempPath("gl_shot.bmp");
    engine->gfx().Snapshot(path.c_str());
    int w = 0, h = 0, n = 0;
    // The last argument 3 makes stbi return tightly packed RGB bytes, 3 per pixel, whatever the
    // file holds.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 600);
    int bad = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each pixel is 3 bytes in red, green, blue order, so it is packed into the same
            // 0xRRGGBB form that At returns.
            unsigned char* p = px + (std::size_t(y) * w + x) * 3;
            if ((std::uint32_t(p[0]) << 16 | p[1] << 8 | p[2]) != At(x, y)) ++bad;
        }
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(At(20, 20), 0xFFCC00u);
    // The line's row is chosen the same way as in the batch test, because 100.5 may rasterize on
    // row 100 or 101.
    int lineRow = At(400, 100) == 0x00FF00u ? 100 : 101;
    EXPECT_EQ(At(400, lineRow), 0x00FF00u) << "a one-pixel line on row 100 or 101";
    stbi_image_free(px);
    // The temporary file is removed only after the pixels are freed, so nothing holds it open.
    std::remove(path.c_str());
}

// The back buffer is the window's own when their sizes match and a larger
// window gets a scaled copy; either way a snapshot after the present reads
// exactly the frame just drawn, also across size changes between frames.
TEST_F(GlTest, SnapshotsAfterPresentReadTheFrameWhereverItWasDrawn) {
    // Each step gives a window size and two colours. mayDrawToWindow false marks sizes where the
    // device must not draw straight to the window.
    struct Step {
        int windowW, windowH;  // window size before the frame
        std::uint32_t clear, quad;
        bool mayDrawToWindow;
    } steps[] = {
        {800, 600, 0xFF336699u, 0xFFFFCC00u, true},
        {800, 600, 0xFF102030u, 0xFF00FF00u, true},
        {1000, 750, 0xFF405060u, 0xFFFF0000u, false},
        {1000, 750, 0xFF010203u, 0xFF0000FFu, false},
        {800, 600, 0xFF706050u, 0xFFFFFFFFu, true},
        {800, 600, 0xFF203040u, 0xFF808080u, true},
    };
    // Start makes an 800x600 back buffer. Later steps resize only the window.
    Start();
    int i = 0;
    for (const Step& st : steps) {
        // The native handle is the SDL window created in SdlTestWindow, so it can be resized
        // directly here.
        SDL_Window* w = static_cast<SDL_Window*>(window->NativeHandle());
        int cw = 0, ch = 0;
        SDL_GetWindowSize(w, &cw, &ch);
        if (cw != st.windowW || ch != st.windowH) {
            SDL_SetWindowSize(w, st.windowW, st.windowH);
            // The test polls for up to 100 times 10 ms until the drawable size matches. A resize
            // takes effect asynchronously under the window system.
            for (int k = 0; k < 100; ++k) {
                SDL_PumpEvents();
                SDL_GL_GetDrawableSize(w, &cw, &ch);
                if (cw == st.windowW && ch == st.windowH) break;
                SDL_Delay(10);
            }
        }
        // Two frames at each size: the first may still go where the last
        // size sent it.
        for (int frame = 0; frame < 2; ++frame) {
            // Each step draws two frames. The quad moves 100 pixels per frame, so a frame read
            // from the previous size's buffer shows up at the wrong place.
            ASSERT_TRUE(api()->Gfx_BeginScene(0));
            api()->Gfx_Clear(st.clear);
            Quad q = MakeQuad(float(10 + frame * 100), 20, 40, 30, 0, BLEND_DEFAULT, st.quad);
            api()->Gfx_RenderQuad(&q);
            // The clipped clear fills a 50x50 square at (700, 500) with the inverted quad colour.
            // This also checks that clearing respects clipping.
            api()->Gfx_SetClipping(700, 500, 50, 50);
            api()->Gfx_Clear(0xFF000000u | (st.quad ^ 0xFFFFFFu));
            api()->Gfx_SetClipping(0, 0, 0, 0);
            api()->Gfx_EndScene();
            Grab();
            // The back buffer stays 800 wide even while the window is 1000x750, so the window gets
            // a scaled copy.
            ASSERT_EQ(width, 800);
            const std::string at = "step " + std::to_string(i) + " frame " + std::to_string(frame);
            EXPECT_EQ(At(5, 5), st.clear & 0xFFFFFFu) << at;
            // The quad spans x 10+frame*100 to 49+frame*100 and y 20 to 49. The three probes check
            // its inside, its last pixel and the first pixel beyond.
            EXPECT_EQ(At(20 + frame * 100, 30), st.quad & 0xFFFFFFu) << at;
            EXPECT_EQ(At(10 + frame * 100 + 39, 20 + 29), st.quad & 0xFFFFFFu) << at;
            EXPECT_EQ(At(10 + frame * 100 + 40, 20 + 30), st.clear & 0xFFFFFFu) << at;
            // (700, 500) and (749, 549) are the clipped square's first and last pixels. (750, 550)
            // and (699, 499) lie just outside it.
            EXPECT_EQ(At(700, 500), (st.quad ^ 0xFFFFFFu) & 0xFFFFFFu) << at;
            EXPECT_EQ(At(749, 549), (st.quad ^ 0xFFFFFFu) & 0xFFFFFFu) << at;
            EXPECT_EQ(At(750, 550), st.clear & 0xFFFFFFu) << at;
            EXPECT_EQ(At(699, 499), st.clear & 0xFFFFFFu) << at;
        }
        // Only the larger sizes assert this. At matching sizes the device is free to draw either
        // way.
        if (!st.mayDrawToWindow) EXPECT_FALSE(engine->dev().DrawsToWindow()) << "step " << i;
        ++i;
    }
}

// Textures keep no copy of their pixels between locks: what a lock sees is
// read back from the GPU, and a partial write leaves the rest as it was.
TEST_F(GlTest, LocksReadBackWhatTheTextureHolds) {
    Start();
    TextureHandle tex = api()->Texture_Create(64, 32);
    ASSERT_NE(tex, 0u);
    // A read-only lock of a fresh texture must see zeros at both its first and its last texel.
    const std::uint32_t* fresh = api()->Texture_Lock(tex, true, 0, 0, 0, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh[0], 0u);
    EXPECT_EQ(fresh[64 * 32 - 1], 0u);
    api()->Texture_Unlock(tex);

    // Every texel differs in red by column and in green by row, with alpha full. A misplaced write
    // shows.
    auto pattern = [](int x, int y) { return 0xFF000000u | std::uint32_t(x * 4) << 16 | std::uint32_t(y * 8) << 8 | 0x11u; };
    // Passing false locks for writing. The whole 64x32 texture is filled with the pattern before
    // the partial cases run.
    std::uint32_t* px = api()->Texture_Lock(tex, false, 0, 0, 0, 0);
    ASSERT_NE(px, nullptr);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) px[y * 64 + x] = pattern(x, y);
    api()->Texture_Unlock(tex);

    struct Case {
        int left, top, w, h;
        std::uint32_t fill;
    } cases[] = {{8, 4, 16, 8, 0x80FF00FFu}, {0, 0, 64, 1, 0xFF123456u}, {63, 31, 1, 1, 0x01020304u}};
    // want mirrors what the texture should hold after each partial write.
    std::vector<std::uint32_t> want(64 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) want[y * 64 + x] = pattern(x, y);
    // The rectangles are a middle block, the whole top row, and the single last texel at (63, 31).
    // Each touches a different edge case of the rectangle arithmetic.
    for (const Case& c : cases) {
        // The returned pointer starts at the rectangle's top-left corner, but rows keep the
        // texture's stride of 64.
        std::uint32_t* r = api()->Texture_Lock(tex, false, c.left, c.top, c.w, c.h);
        ASSERT_NE(r, nullptr);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // Fill values come back exactly, alpha included, so 0x01020304 must read back
                // unchanged.
                r[y * 64 + x] = c.fill;
                want[(c.top + y) * 64 + c.left + x] = c.fill;
            }
        api()->Texture_Unlock(tex);
        // Each partial write is checked by reading the whole texture. Texels outside the rectangle
        // must keep their earlier values.
        const std::uint32_t* all = api()->Texture_Lock(tex, true, 0, 0, 0, 0);
        ASSERT_NE(all, nullptr);
        int bad = 0;
        // bad counts every texel that differs from want, so a single stray write fails.
        for (int k = 0; k < 64 * 32; ++k) bad += all[k] != want[k];
        EXPECT_EQ(bad, 0) << "after the rectangle at " << c.left << "," << c.top;
        api()->Texture_Unlock(tex);
    }
    api()->Texture_Free(tex);
}

// A loaded picture is written whole into storage made without contents:
// what a lock then reads, what a later partial write leaves, and whether
// the device may draw it unblended must all follow from the file.
TEST_F(GlTest, LoadedPicturesReadBackAndKnowTheirOpacity) {
    Start();
    // One texel, at (11, 7), decides whether the whole picture counts as opaque.
    struct Case {
        const char* what;
        std::uint32_t odd;  // one texel of the picture
        bool opaque;
    } cases[] = {{"opaque", 0xFF00FF00u, true}, {"one texel translucent", 0x8000FF00u, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint32_t> src(30 * 20);
        // Each texel gets a hashed colour with alpha forced to full, so only the odd texel can be
        // translucent.
        for (int i = 0; i < 30 * 20; ++i) src[std::size_t(i)] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
        src[7 * 30 + 11] = c.odd;
        auto png = MakePng(30, 20, src);
        TextureHandle tex = api()->Texture_Load(reinterpret_cast<const char*>(png.data()),
                                                std::uint32_t(png.size()), false);
        ASSERT_NE(tex, 0u);
        // There is no padding on this device, so the picture's 30-wide width is both image and
        // surface.
        ASSERT_EQ(api()->Texture_GetWidth(tex), 30);
        // The first read after loading must match the file. Storage made without contents must
        // have been filled by the load.
        const std::uint32_t* all = api()->Texture_Lock(tex, true, 0, 0, 0, 0);
        ASSERT_NE(all, nullptr);
        int bad = 0;
        for (int i = 0; i < 30 * 20; ++i) bad += all[i] != src[std::size_t(i)];
        EXPECT_EQ(bad, 0) << "read back after loading";
        api()->Texture_Unlock(tex);

        ASSERT_TRUE(api()->Gfx_BeginScene(0));
        api()->Gfx_Clear(0xFF000000u);
        // The counter delta is 1 only for the opaque picture on a software rasterizer. A single
        // translucent texel is enough to keep blending.
        const long long before = engine->dev().stats.unblendedDraws;
        Quad q = MakeQuad(10, 10, 30, 20, tex);
        api()->Gfx_RenderQuad(&q);
        api()->Gfx_EndScene();
        EXPECT_EQ(engine->dev().stats.unblendedDraws - before,
                  c.opaque && SoftwareRasterizer() ? 1 : 0);
        Grab();
        // Texel (12, 7) lies next to the odd one and is checked at screen (22, 17).
        EXPECT_EQ(At(10 + 12, 10 + 7), src[7 * 30 + 12] & 0xFFFFFFu);

        // The lock covers 4x2 texels at (2, 3). Writes use the picture's width of 30 as stride,
        // and src is updated to match.
        std::uint32_t* part = api()->Texture_Lock(tex, false, 2, 3, 4, 2);
        ASSERT_NE(part, nullptr);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                part[y * 30 + x] = 0xFF123456u;
                src[std::size_t((3 + y) * 30 + 2 + x)] = 0xFF123456u;
            }
        api()->Texture_Unlock(tex);
        // After the partial write, everything outside the rectangle must still read as loaded.
        all = api()->Texture_Lock(tex, true, 0, 0, 0, 0);
        ASSERT_NE(all, nullptr);
        bad = 0;
        for (int i = 0; i < 30 * 20; ++i) bad += all[i] != src[std::size_t(i)];
        EXPECT_EQ(bad, 0) << "read back after a partial write";
        api()->Texture_Unlock(tex);
        api()->Texture_Free(tex);
    }
}

// Start is not used here, because the screen size must be set to the desktop's before the device
// is created.
TEST_F(GlTest, FullScreenAtTheDesktopSizeAndBack) {
    SDL_DisplayMode desk;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desk), 0);
    window = std::make_unique<SdlTestWindow>(800, 600);
    engine = std::make_unique<TestEngine>(window.get());
    // Setting the screen size to the desktop mode lets fullscreen keep the display mode unchanged.
    engine->e->screenWidth = desk.w;
    engine->e->screenHeight = desk.h;
    ASSERT_TRUE(engine->gfx().InitGraphics()) << engine->e->System_GetErrorMessage();
    // After switching to fullscreen, the back buffer takes the desktop width.
    engine->gfx().SwitchWindowed(false);
    ASSERT_FALSE(engine->e->windowed);
    EXPECT_EQ(engine->dev().Params().width, desk.w);
    ASSERT_TRUE(api()->Gfx_BeginScene(0));
    api()->Gfx_Clear(0xFF000000u);
    // The quad fills the last 10x10 pixels. It lands there only if the projection covers the whole
    // desktop-sized buffer.
    Quad q = MakeQuad(float(desk.w - 10), float(desk.h - 10), 10, 10, 0, BLEND_DEFAULT,
                      0xFF00FFFFu);
    api()->Gfx_RenderQuad(&q);
    api()->Gfx_EndScene();
    Grab();
    EXPECT_EQ(width, desk.w);
    EXPECT_EQ(At(desk.w - 5, desk.h - 5), 0x00FFFFu) << "projection of the full screen";
    // Switching back must restore an 800-wide back buffer as well as an 800x600 window.
    engine->gfx().SwitchWindowed(true);
    EXPECT_TRUE(engine->e->windowed);
    EXPECT_EQ(engine->dev().Params().width, 800);
    int cw = 0, ch = 0;
    // The event pump lets SDL apply the size change before the window size is read.
    SDL_PumpEvents();
    window->GetClientSize(&cw, &ch);
    EXPECT_EQ(cw, 800);
    EXPECT_EQ(ch, 600);
}
