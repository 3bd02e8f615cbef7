// Device start-up, mode choice, projection, clipping, transform, loss and
// mode switches on the headless device.
#include <gtest/gtest.h>

#include <cmath>

#include "gfx_test_support.h"

using namespace gfxtest;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    // Tests change gpu::HeadlessDefaults, so the adapter is reset both before and after each one.
    void SetUp() override { gpu::ResetHeadlessAdapter(); }
    void TearDown() override { gpu::ResetHeadlessAdapter(); }
};

// Where the projection (and view) put point (x, y): screen position of the
// device, whose pixel centres are at integer coordinates.
void ToScreen(Graphics& g, float x, float y, float* sx, float* sy) {
    // View times projection is applied to x, y at depth 0.5. The result is divided by w and mapped
    // from -1..1 onto the viewport, with y flipped so that +1 is the top; for example, a clip x/w
    // of -1 gives vp.x and +1 gives vp.x + vp.width.
    gpu::Matrix m = g.ViewMatrix() * g.ProjectionMatrix();
    float c[4];
    m.Transform(x, y, 0.5f, c);
    const gpu::Viewport& vp = g.Device()->GetViewport();
    *sx = vp.x + (c[0] / c[3] + 1.0f) * 0.5f * vp.width;
    *sy = vp.y + (1.0f - c[1] / c[3]) * 0.5f * vp.height;
}

}  // namespace

TEST_F(DeviceTest, StartUpLogsDriverAndModeAndClearsTheBackBuffer) {
    TestEngine t;
    // The log is read back after start-up, so it goes to a temporary file that is removed at the
    // end.
    std::string log = TempPath("init.log");
    t.LogTo(log);
    ASSERT_TRUE(t.gfx().InitGraphics());
    EXPECT_TRUE(t.gfx().HasDevice());
    EXPECT_FALSE(t.gfx().SceneOpen());
    std::string text = ReadFile(log);
    EXPECT_NE(text.find("D3D Driver: headless\n"), std::string::npos);
    EXPECT_NE(text.find("Description: Shutter Jam headless device\n"),
              std::string::npos);
    EXPECT_NE(text.find("Version: 1.0.0.0\n"), std::string::npos);
    // Windowed: canvas size, and the full-screen mode's format.
    EXPECT_NE(text.find("Mode: 800 x 600 x X8R8G8B8\n\n"), std::string::npos);
    EXPECT_EQ(t.gfx().WindowedParams().width, 800);
    EXPECT_EQ(t.gfx().WindowedParams().format, gpu::Format::X8R8G8B8);
    // A 32-bit format sets screenBpp to 32.
    EXPECT_EQ(t.e->screenBpp, 32);
    std::remove(log.c_str());
}

// One mode-search case: the modes the headless adapter offers, the requested colour depth and
// window state, and what start-up should return, choose, post as its error and leave in screenBpp.
struct ModeCase {
    const char* name;
    std::vector<gpu::DisplayMode> modes;
    int bpp;
    bool windowed;
    bool ok;
    gpu::Format chosen;
    const char* error;  // "" = none
    int bppAfter;
};

class ModeSearchTest : public DeviceTest,
                       public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeSearchTest, PicksTheHighestRankAtTheScreenSize) {
    const ModeCase& c = GetParam();
    gpu::HeadlessDefaults().modes = c.modes;
    TestEngine t;
    std::string log = TempPath("modes.log");
    t.LogTo(log);
    t.e->windowed = c.windowed;
    // Only modes at 1024x768 match this screen size.
    t.e->screenWidth = 1024;
    t.e->screenHeight = 768;
    t.e->screenBpp = c.bpp;
    EXPECT_EQ(t.gfx().InitGraphics(), c.ok);
    EXPECT_EQ(t.gfx().FullscreenParams().format, c.chosen);
    EXPECT_STREQ(t.e->System_GetErrorMessage(), c.error);
    if (c.ok) {
        EXPECT_EQ(t.e->screenBpp, c.bppAfter);
        // A chosen mode is logged ending in its format name, for example "x A8R8G8B8".
        std::string want = std::string("x ") + gpu::FormatName(c.chosen) + "\n";
        EXPECT_NE(ReadFile(log).find(want), std::string::npos) << ReadFile(log);
    }
    std::remove(log.c_str());
}

using F = gpu::Format;
// Rows in order: at 32 bits A8R8G8B8 wins over X8R8G8B8; the 800x600 mode is skipped, so a 32-bit
// request gets R5G6B5 and drops to 16 bits; at 16 bits A1R5G5B5 wins over R5G6B5 and X8R8G8B8; a
// 16-bit request with only a 32-bit mode fails; windowed start-up survives a missing mode though
// it still posts the message; an unknown format is never chosen.
INSTANTIATE_TEST_SUITE_P(
    Table, ModeSearchTest,
    ::testing::Values(
        ModeCase{"A8BeatsX8", {{1024, 768, 60, F::X8R8G8B8}, {1024, 768, 75, F::A8R8G8B8}},
                 32, false, true, F::A8R8G8B8, "", 32},
        ModeCase{"OtherSizesIgnored", {{800, 600, 60, F::A8R8G8B8}, {1024, 768, 60, F::R5G6B5}},
                 32, false, true, F::R5G6B5, "", 16},
        ModeCase{"SixteenBitTakesRankThree", {{1024, 768, 60, F::R5G6B5}, {1024, 768, 60, F::A1R5G5B5},
                  {1024, 768, 60, F::X8R8G8B8}},
                 16, false, true, F::A1R5G5B5, "", 16},
        ModeCase{"SixteenBitWithOnly32BitModesFails", {{1024, 768, 60, F::X8R8G8B8}},
                 16, false, false, F::None, "Can't find appropriate full screen video mode", 0},
        ModeCase{"NoModeIsOnlyFatalInFullScreen", {{640, 480, 60, F::X8R8G8B8}},
                 32, true, true, F::None, "Can't find appropriate full screen video mode", 32},
        ModeCase{"UnknownFormatsAreNeverKept", {{1024, 768, 60, F::Other}},
                 32, false, false, F::None, "Can't find appropriate full screen video mode", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceTest, DesktopModeFailureIsFatalOnlyWhenWindowed) {
    // The desktop mode query fails in both blocks below.
    gpu::HeadlessDefaults().desktopFails = true;
    {
        TestEngine t;
        t.e->windowed = true;
        EXPECT_FALSE(t.gfx().InitGraphics());
        EXPECT_STREQ(t.e->System_GetErrorMessage(),
                     "Can't determine desktop video mode");
    }
    {
        TestEngine t;
        t.e->windowed = false;
        // Full screen does not need the desktop mode, so start-up succeeds and leaves a windowed
        // set without a format.
        EXPECT_TRUE(t.gfx().InitGraphics());
        EXPECT_EQ(t.gfx().WindowedParams().format, gpu::Format::None);
        // A set without a format can never be switched to.
        t.gfx().SwitchWindowed(true);
        EXPECT_FALSE(t.e->windowed);
        // The device keeps the full-screen set, which is 800 wide and not windowed.
        EXPECT_EQ(t.dev().Params().width, 800);
        EXPECT_FALSE(t.dev().Params().windowed);
    }
}

TEST_F(DeviceTest, StartUpFailuresPostTheirMessages) {
    struct Case {
        // A pointer to one of the adapter's failure flags, set through .* in the loop.
        bool gpu::HeadlessAdapter::*flag;
        const char* error;
    };
    for (Case c : {Case{&gpu::HeadlessAdapter::createFails, "Can't create D3D interface"},
                   Case{&gpu::HeadlessAdapter::deviceCreateFails, "Can't create D3D device"},
                   Case{&gpu::HeadlessAdapter::vertexBufferFails,
                        "Can't create D3D vertex buffer"},
                   Case{&gpu::HeadlessAdapter::indexBufferFails,
                        "Can't create D3D index buffer"}}) {
        // The reset in each case ensures only one flag is set at a time.
        gpu::ResetHeadlessAdapter();
        gpu::HeadlessDefaults().*c.flag = true;
        TestEngine t;
        EXPECT_FALSE(t.gfx().InitGraphics()) << c.error;
        EXPECT_STREQ(t.e->System_GetErrorMessage(), c.error);
        // Shutting down what was started stays safe.
        t.gfx().ReleaseGraphics();
        t.gfx().ReleaseGraphics();
        EXPECT_FALSE(t.gfx().HasDevice());
    }
}

TEST_F(DeviceTest, DesktopFormatSetsTheColourDepthWhenWindowed) {
    gpu::HeadlessDefaults().desktop.format = gpu::Format::R5G6B5;
    TestEngine t;
    ASSERT_TRUE(t.gfx().InitGraphics());
    // An R5G6B5 desktop gives 16 bits in a window.
    EXPECT_EQ(t.e->screenBpp, 16);
}

TEST_F(DeviceTest, ProjectionPutsIntegerPointsOnPixelCentresShiftedHalfAPixel) {
    TestEngine t;
    ASSERT_TRUE(t.gfx().InitGraphics());
    // Each point lands half a pixel up and left of its coordinate, e.g. (123, 45) at (122.5,
    // 44.5); fractional points get the same shift.
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {800.0f, 600.0f}, {123.0f, 45.0f},
                        {10.5f, 599.0f}}) {
        float sx, sy;
        ToScreen(t.gfx(), x, y, &sx, &sy);
        EXPECT_NEAR(sx, x - 0.5f, 1e-3f);
        EXPECT_NEAR(sy, y - 0.5f, 1e-3f);
    }
}

struct ClipCase {
    int x, y, w, h;
    gpu::Viewport want;
};

TEST_F(DeviceTest, ClippingClampsToTheTargetAndKeepsCoordinates) {
    TestEngine t;
    ASSERT_TRUE(t.gfx().InitGraphics());
    // Cases: a zero width means the whole 800x600 target; (-10, 20, 50, 1000) clamps to x 0, width
    // 50 - 10 = 40 and height 600 - 20 = 580; (700, -5, 300, 10) clamps to width 800 - 700 = 100
    // and height 10 - 5 = 5.
    for (ClipCase c : {ClipCase{0, 0, 0, 100, {0, 0, 800, 600}},
                       ClipCase{-10, 20, 50, 1000, {0, 20, 40, 580}},
                       ClipCase{100, 50, 200, 100, {100, 50, 200, 100}},
                       ClipCase{700, -5, 300, 10, {700, 0, 100, 5}}}) {
        t.gfx().SetClipping(c.x, c.y, c.w, c.h);
        const gpu::Viewport& vp = t.dev().GetViewport();
        EXPECT_EQ(vp.x, c.want.x);
        EXPECT_EQ(vp.y, c.want.y);
        EXPECT_EQ(vp.width, c.want.width);
        EXPECT_EQ(vp.height, c.want.height);
        // Points keep the coordinates of the whole target.
        float sx, sy;
        ToScreen(t.gfx(), 150.0f, 77.0f, &sx, &sy);
        EXPECT_NEAR(sx, 149.5f, 1e-2f);
        // (150, 77) maps to (149.5, 76.5) whatever the clip, so clipping moves the viewport
        // without changing where points fall.
        EXPECT_NEAR(sy, 76.5f, 1e-2f);
    }
}

TEST_F(DeviceTest, ClippingOutsideTheTargetHidesEverything) {
    TestEngine t;
    ASSERT_TRUE(t.gfx().InitGraphics());
    t.gfx().SetClipping(900, 10, 50, 50);
    // x 900 is past the 800-wide target, so the viewport ends up 0 wide.
    EXPECT_EQ(t.dev().GetViewport().width, 0);
    // The projection is still finite.
    for (auto& row : t.gfx().ProjectionMatrix().m)
        for (float v : row) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(DeviceTest, TransformRotatesAndScalesAboutTheCentreThenShifts) {
    TestEngine t;
    ASSERT_TRUE(t.gfx().InitGraphics());
    const float pi = 3.14159265f;
    struct Case {
        float x, y, dx, dy, rot, hs, vs;
        float px, py, wx, wy;  // point and where it lands (canvas units)
    };
    // Rows: zero rotation and scales give identity; a vertical scale of 0 gives identity even with
    // shift and rotation; a horizontal scale of 0 with vertical 1 collapses x onto the centre 400;
    // scale 2 about (400, 300) doubles the offset, 410 to 420; rotating by pi/2 keeps the centre
    // and moves a point 10 right of it to 10 above it; a shift of (30, -40) moves (100, 100) to
    // (130, 60).
    for (Case c : {Case{400, 300, 0, 0, 0, 0, 0, 10, 20, 10, 20},        // identity
                   Case{400, 300, 5, 7, 1.0f, 2, 0, 10, 20, 10, 20},      // vscale 0
                   Case{400, 300, 0, 0, 0, 0, 1, 10, 20, 400, 20},        // x collapses
                   Case{400, 300, 0, 0, 0, 2, 2, 410, 310, 420, 320},     // scale
                   Case{400, 300, 0, 0, pi / 2, 1, 1, 400, 300, 400, 300},  // centre
                   Case{400, 300, 0, 0, pi / 2, 1, 1, 410, 300, 400, 290},
                   Case{400, 300, 30, -40, 0, 1, 1, 100, 100, 130, 60}}) {
        t.gfx().SetTransform(c.x, c.y, c.dx, c.dy, c.rot, c.hs, c.vs);
        float sx, sy;
        ToScreen(t.gfx(), c.px, c.py, &sx, &sy);
        // Adding 0.5 undoes the projection's half-pixel shift, so expectations are in canvas
        // units.
        EXPECT_NEAR(sx + 0.5f, c.wx, 1e-2f);
        EXPECT_NEAR(sy + 0.5f, c.wy, 1e-2f);
    }
}

TEST_F(DeviceTest, SecondBeginScenePostsAndKeepsTheFirstOpen) {
    TestEngine t;
    ASSERT_TRUE(t.gfx().InitGraphics());
    ASSERT_TRUE(t.api()->Gfx_BeginScene(0));
    // The second call fails and posts its message, but the first scene stays open and ends with
    // exactly one present.
    EXPECT_FALSE(t.api()->Gfx_BeginScene(0));
    EXPECT_STREQ(t.e->System_GetErrorMessage(),
                 "Gfx_BeginScene: Scene is already being rendered");
    EXPECT_TRUE(t.gfx().SceneOpen());
    long long presents = t.dev().stats.presents;
    t.api()->Gfx_EndScene();
    EXPECT_FALSE(t.gfx().SceneOpen());
    EXPECT_EQ(t.dev().stats.presents, presents + 1);
}

TEST_F(DeviceTest, NothingHappensWithoutADevice) {
    TestEngine t;
    // Without InitGraphics, every call here does nothing or returns 0, and Snapshot writes no
    // file.
    EXPECT_FALSE(t.api()->Gfx_BeginScene(0));
    Quad q = MakeQuad(0, 0, 10, 10, 0);
    t.api()->Gfx_RenderQuad(&q);
    t.api()->Gfx_EndScene();
    t.api()->Gfx_Clear(0);
    t.api()->Gfx_SetClipping(1, 2, 3, 4);
    t.api()->Gfx_SetTransform(1, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(t.api()->Texture_Create(4, 4), 0u);
    EXPECT_EQ(t.api()->Target_Create(4, 4, false), 0u);
    EXPECT_EQ(t.api()->Texture_GetWidth(1, false), 0);
    t.gfx().Snapshot(TempPath("none.bmp").c_str());
    EXPECT_FALSE(std::ifstream(TempPath("none.bmp")).good());
}

namespace {
int restoreCalls = 0;
// Counts restore callbacks; returning true reports that the restore succeeded.
bool CountRestore() {
    ++restoreCalls;
    return true;
}
}  // namespace

TEST_F(DeviceTest, LostDeviceSkipsFramesThenRestoresTargetsAndCallsBackOnce) {
    TestEngine t;
    restoreCalls = 0;
    t.e->gfxRestoreFunc = CountRestore;
    ASSERT_TRUE(t.gfx().InitGraphics());
    // A 100x60 render target is cleared red in its own scene, so its texture holds 0xFFFF0000
    // before the loss.
    TargetHandle rt = t.api()->Target_Create(100, 60, true);
    ASSERT_NE(rt, 0u);
    ASSERT_TRUE(t.api()->Gfx_BeginScene(rt));
    t.api()->Gfx_Clear(0xFFFF0000u);
    t.api()->Gfx_EndScene();
    TextureHandle before = t.api()->Target_GetTexture(rt);
    std::uint32_t* px = t.api()->Texture_Lock(before, true, 0, 0, 0, 0);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[0], 0xFFFF0000u);
    t.api()->Texture_Unlock(before);

    t.dev().ForceCooperativeLevel(gpu::CoopLevel::Lost);
    // While the device is lost, BeginScene fails every time and the restore callback is not
    // called.
    EXPECT_FALSE(t.api()->Gfx_BeginScene(0));
    EXPECT_FALSE(t.api()->Gfx_BeginScene(0));
    EXPECT_EQ(restoreCalls, 0);

    t.dev().ForceCooperativeLevel(gpu::CoopLevel::NotReset);
    // In the not-reset state, BeginScene resets the device, calls the callback and opens the scene
    // in one call; later frames do not call it again.
    ASSERT_TRUE(t.api()->Gfx_BeginScene(0));  // restored and opened at once
    EXPECT_EQ(restoreCalls, 1);
    t.api()->Gfx_EndScene();
    ASSERT_TRUE(t.api()->Gfx_BeginScene(0));
    t.api()->Gfx_EndScene();
    EXPECT_EQ(restoreCalls, 1);

    TextureHandle after = t.api()->Target_GetTexture(rt);
    // After the restore, the texture of the 100x60 target reports 128x64.
    EXPECT_EQ(t.api()->Texture_GetWidth(after, false), 128);
    EXPECT_EQ(t.api()->Texture_GetHeight(after, false), 64);
    px = t.api()->Texture_Lock(after, true, 0, 0, 0, 0);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[0], 0u) << "render targets lose their contents";
    t.api()->Texture_Unlock(after);
    // And the target still works.
    ASSERT_TRUE(t.api()->Gfx_BeginScene(rt));
    t.api()->Gfx_EndScene();
}

TEST_F(DeviceTest, SwitchingModesUsesTheOtherSetAndRestores) {
    TestEngine t;
    restoreCalls = 0;
    t.e->gfxRestoreFunc = CountRestore;
    t.e->screenWidth = 1024;
    t.e->screenHeight = 768;
    ASSERT_TRUE(t.gfx().InitGraphics());
    EXPECT_TRUE(t.dev().Params().windowed);

    ASSERT_TRUE(t.api()->Gfx_BeginScene(0));
    t.gfx().SwitchWindowed(false);  // ignored while a scene is open
    EXPECT_TRUE(t.e->windowed);
    EXPECT_TRUE(t.dev().Params().windowed);
    t.api()->Gfx_EndScene();

    // Once the scene has ended, the switch is applied: the device takes the 1024x768 full-screen
    // set and the restore callback runs once.
    t.gfx().SwitchWindowed(false);
    EXPECT_FALSE(t.e->windowed);
    EXPECT_FALSE(t.dev().Params().windowed);
    EXPECT_EQ(t.dev().Params().width, 1024);
    EXPECT_EQ(restoreCalls, 1);
    // The projection follows the new back buffer.
    float sx, sy;
    // Point (1000, 700) lands at (999.5, 699.5), inside the 1024x768 buffer.
    ToScreen(t.gfx(), 1000.0f, 700.0f, &sx, &sy);
    EXPECT_NEAR(sx, 999.5f, 1e-2f);
    EXPECT_NEAR(sy, 699.5f, 1e-2f);

    t.gfx().SwitchWindowed(true);
    EXPECT_TRUE(t.dev().Params().windowed);
    // Switching back restores the windowed set at the 800 canvas width and calls the restore
    // callback a second time.
    EXPECT_EQ(t.dev().Params().width, 800);
    EXPECT_EQ(restoreCalls, 2);
}

TEST_F(DeviceTest, FrameRateSignChangeTogglesVsyncAndRestores) {
    TestEngine t;
    restoreCalls = 0;
    t.e->gfxRestoreFunc = CountRestore;
    t.e->fpsSetting = 60;
    ASSERT_TRUE(t.gfx().InitGraphics());
    EXPECT_FALSE(t.dev().Params().vsync);
    // Both rates are positive, so vsync stays off and no restore happens.
    t.gfx().FpsChanged(60, 30);
    EXPECT_EQ(restoreCalls, 0);
    // Going to -1 turns vsync on in both parameter sets and on the device, with one restore call.
    t.gfx().FpsChanged(30, -1);
    EXPECT_EQ(restoreCalls, 1);
    EXPECT_TRUE(t.gfx().WindowedParams().vsync);
    EXPECT_TRUE(t.gfx().FullscreenParams().vsync);
    EXPECT_TRUE(t.dev().Params().vsync);
    // Leaving -1, here for 0, turns vsync off again with another restore.
    t.gfx().FpsChanged(-1, 0);
    EXPECT_EQ(restoreCalls, 2);
    EXPECT_FALSE(t.dev().Params().vsync);
}

TEST_F(DeviceTest, VsyncFromTheStartWhenFrameRateIsMinusOne) {
    TestEngine t;
    // Setting -1 before start-up puts vsync in both sets from the start.
    t.e->fpsSetting = -1;
    ASSERT_TRUE(t.gfx().InitGraphics());
    EXPECT_TRUE(t.gfx().WindowedParams().vsync);
    EXPECT_TRUE(t.gfx().FullscreenParams().vsync);
}

TEST_F(DeviceTest, TextureFilterStateReachesTheDevice) {
    TestEngine t;
    t.e->textureFilter = false;
    ASSERT_TRUE(t.gfx().InitGraphics());
    EXPECT_FALSE(t.dev().LinearFilter());
    ASSERT_TRUE(t.api()->Gfx_BeginScene(0));
    Quad q = MakeQuad(0, 0, 10, 10, 0);
    t.api()->Gfx_RenderQuad(&q);
    t.e->textureFilter = true;
    t.gfx().ApplyTextureFilter();  // flushes what was batched first
    ASSERT_EQ(t.dev().draws.size(), 1u);
    // The quad batched before the change is drawn with the old, non-linear filter; only later
    // draws get linear filtering.
    EXPECT_FALSE(t.dev().draws[0].linearFilter);
    EXPECT_TRUE(t.dev().LinearFilter());
    t.api()->Gfx_EndScene();
}

TEST_F(DeviceTest, ClearFillsOnlyTheViewportAndSnapshotWritesIt) {
    TestEngine t;
    ASSERT_TRUE(t.gfx().InitGraphics());
    ASSERT_TRUE(t.api()->Gfx_BeginScene(0));
    // The whole target is cleared black, then only the clipped viewport (0, 20, 40 x 580) is
    // cleared to 0x336699.
    t.api()->Gfx_Clear(0xFF000000u);
    t.api()->Gfx_SetClipping(-10, 20, 50, 1000);
    t.api()->Gfx_Clear(0xFF336699u);
    t.api()->Gfx_EndScene();
    std::string path = TempPath("shot.bmp");
    t.gfx().Snapshot(path.c_str());
    int w = 0, h = 0, n = 0;
    // The file is loaded as 3 channels, so at() packs bytes as 0xRRGGBB, like the screen grab.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    auto at = [&](int x, int y) {
        unsigned char* p = px + (std::size_t(y) * w + x) * 3;
        return std::uint32_t(p[0]) << 16 | p[1] << 8 | p[2];
    };
    // (0, 20) and (39, 599) are the viewport's top-left and bottom-right pixels; (40, 20) lies
    // just right of it and (0, 19) just above, so both stay black.
    EXPECT_EQ(at(0, 20), 0x336699u);
    EXPECT_EQ(at(39, 599), 0x336699u);
    EXPECT_EQ(at(40, 20), 0u);
    EXPECT_EQ(at(0, 19), 0u);
    stbi_image_free(px);
    std::remove(path.c_str());
}
