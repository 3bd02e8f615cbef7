// The graphics part inside a whole initiated engine (fake window system,
// headless device): snapshots, Alt+Enter, minimised full screen, loads by
// file name and the states that reach the device.
#include <gtest/gtest.h>

#include "engine/graphics/image_io.h"
#include "gfx_test_support.h"
#include "tests/support/test_engine.h"

namespace {

// Tests build their own TestEngine in the test body, so gpu::ResetHeadlessAdapter always runs
// before that engine exists.
class EngineGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { gpu::ResetHeadlessAdapter(); }
};

// Global across tests; each test that registers OnRestore zeroes it first.
int restores = 0;
bool OnRestore() {
    ++restores;
    return true;
}

// An ASSERT failure returns only from this helper; the calling test goes on, and its later load
// check reports the failure.
void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

}  // namespace

// Clearing white inside a 20 by 20 clip at (10, 10) leaves (15, 15) white, while (30, 30), the
// first pixel past 10 + 20, keeps 0x12.
TEST_F(EngineGraphicsTest, SnapshotWritesWhatWasDrawn) {
    sjtest::TestEngine t;
    ASSERT_TRUE(t.initiated);
    ASSERT_TRUE(t->Gfx_BeginScene(0));
    t->Gfx_Clear(0xFF123456u);
    t->Gfx_SetClipping(10, 10, 20, 20);
    t->Gfx_Clear(0xFFFFFFFFu);
    t->Gfx_EndScene();
    std::string path = gfxtest::TempPath("engine_shot.bmp");
    t->System_Snapshot(path.c_str());
    int w = 0, h = 0, n = 0;
    // With three channels requested, pixel (x, y) starts at byte (y * 800 + x) * 3, and its first
    // byte is red.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(px[0], 0x12);
    EXPECT_EQ(px[(15 * 800 + 15) * 3], 0xFF);
    EXPECT_EQ(px[(30 * 800 + 30) * 3], 0x12);
    stbi_image_free(px);
    std::remove(path.c_str());
}

TEST_F(EngineGraphicsTest, AltEnterSwitchesToFullScreenAndBack) {
    restores = 0;
    sjtest::EngineSetup setup;
    setup.configure = [](Engine* e) {
        e->System_SetStateInt(STATE_SCREEN_WIDTH, 1024);
        e->System_SetStateInt(STATE_SCREEN_HEIGHT, 768);
        e->System_SetStateFunc(STATE_GFX_RESTORE_FUNC, OnRestore);
    };
    sjtest::TestEngine t(setup);
    ASSERT_TRUE(t.initiated);
    gpu::Device* dev = t.impl->gfx.Device();
    // Saved to check that the client rectangle comes back exactly.
    platform::Rect before = t.window()->client;

    // Enter sent as a system key press is the Alt+Enter the engine switches on; one frame
    // processes it.
    t.fake.Post(t.fake.SysKeyDown(KEY_ENTER));
    t.RunFrames(1);
    EXPECT_FALSE(t->System_GetStateBool(STATE_WINDOWED));
    EXPECT_FALSE(dev->Params().windowed);
    EXPECT_EQ(dev->Params().width, 1024);
    EXPECT_TRUE(t.window()->fullscreen);
    EXPECT_EQ(t.window()->client.Width(), 1024);
    // The restore callback runs once per switch, so it is 1 here and 2 after switching back.
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(t->System_GetStateInt(STATE_SCREEN_BPP), 32);

    t.fake.Post(t.fake.SysKeyDown(KEY_ENTER));
    t.RunFrames(1);
    EXPECT_TRUE(t->System_GetStateBool(STATE_WINDOWED));
    EXPECT_TRUE(dev->Params().windowed);
    EXPECT_FALSE(t.window()->fullscreen);
    EXPECT_EQ(t.window()->client, before) << "back where it was";
    EXPECT_EQ(restores, 2);
}

// Both scenes begun while minimised fail; across them and the two good scenes after, the restore
// callback runs only once.
TEST_F(EngineGraphicsTest, MinimisedFullScreenIsLostThenRestoredOnce) {
    restores = 0;
    sjtest::EngineSetup setup;
    setup.windowed = false;
    setup.configure = [](Engine* e) {
        e->System_SetStateFunc(STATE_GFX_RESTORE_FUNC, OnRestore);
        e->System_SetStateBool(STATE_DONT_SUSPEND, true);
    };
    sjtest::TestEngine t(setup);
    ASSERT_TRUE(t.initiated);
    // Minimising is simulated by setting the fake window's flag directly.
    t.window()->minimized = true;
    EXPECT_FALSE(t->Gfx_BeginScene(0));
    EXPECT_FALSE(t->Gfx_BeginScene(0));
    t.window()->minimized = false;
    ASSERT_TRUE(t->Gfx_BeginScene(0));
    t->Gfx_EndScene();
    ASSERT_TRUE(t->Gfx_BeginScene(0));
    t->Gfx_EndScene();
    EXPECT_EQ(restores, 1);
}

// A 20 by 10 PNG gives source width 20 and surface width 32, the next power of two.
TEST_F(EngineGraphicsTest, TexturesLoadByFileName) {
    sjtest::TestEngine t;
    ASSERT_TRUE(t.initiated);
    std::vector<std::uint32_t> px(20 * 10, 0xFF00FF00u);
    std::string png = gfxtest::TempPath("by_name.png");
    WriteFile(png, gfxtest::MakePng(20, 10, px));
    TextureHandle tex = t->Texture_Load(png.c_str(), 0, false);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(t->Texture_GetWidth(tex, true), 20);
    EXPECT_EQ(t->Texture_GetWidth(tex, false), 32);

    std::vector<gfxtest::Component> rgba;
    for (int c = 0; c < 4; ++c) {
        gfxtest::Component comp;
        comp.value = [c](int x, int) { return c * 50 + x; };
        rgba.push_back(comp);
    }
    for (const char* name : {"by_name.jp2", "by_name.J2K"}) {
        std::string path = gfxtest::TempPath(name);
        // ImageFileType gives 1 for the .jp2 name and 0 for .J2K, so the first file is JP2 and the
        // second a bare codestream, with upper case accepted.
        bool jp2 = ImageFileType(name) == 1;
        WriteFile(path, gfxtest::EncodeJpeg2000(6, 5, rgba, jp2));
        TextureHandle j = t->Texture_Load(path.c_str(), 0, false);
        ASSERT_NE(j, 0u) << name;
        EXPECT_EQ(t->Texture_GetHeight(j, true), 5);
        std::uint32_t* p = t->Texture_Lock(j, true, 0, 0, 0, 0);
        ASSERT_NE(p, nullptr);
        // Components c * 50 + x at x = 3: R 3, G 53, B 103, A 153.
        EXPECT_EQ(p[3], 153u << 24 | 3u << 16 | 53u << 8 | 103u) << std::hex << p[3];
        t->Texture_Unlock(j);
        std::remove(path.c_str());
    }
    // A missing file gives 0 without this part's message.
    t.impl->errorText[0] = 0;
    EXPECT_EQ(t->Texture_Load("/nonexistent/none.png", 0, false), 0u);
    EXPECT_EQ(t->Texture_Load("/nonexistent/none.jp2", 0, false), 0u);
    EXPECT_STRNE(t->System_GetErrorMessage(), "Can't create texture");
    std::remove(png.c_str());
}

// Both state changes reach the device at once, with no frame run: turning the filter off disables
// linear filtering, and FPS -1 turns vsync on.
TEST_F(EngineGraphicsTest, StatesReachTheDevice) {
    sjtest::TestEngine t;
    ASSERT_TRUE(t.initiated);
    gpu::Device* dev = t.impl->gfx.Device();
    EXPECT_TRUE(dev->LinearFilter());
    t->System_SetStateBool(STATE_TEXTURE_FILTER, false);
    EXPECT_FALSE(dev->LinearFilter());
    EXPECT_FALSE(dev->Params().vsync);
    t->System_SetStateInt(STATE_FPS, -1);
    EXPECT_TRUE(dev->Params().vsync);
}
