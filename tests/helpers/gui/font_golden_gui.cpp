// A line of text drawn by the real engine on the OpenGL device (under an X
// server): centred and right-aligned lines land on the expected pixels, and
// the picture matches the kept golden image.
//
// To make a new golden image after an intended change, run the test with
// SJ_UPDATE_GOLDEN=1 and look at the picture it writes before keeping it.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/helpers/font.h"

namespace {

// Glyphs: A is 5 by 10 with 1 pixel before and after (7 in all), B is 7 by
// 10 with 2 after (9 in all); each a coloured box with a dark rim, so a
// glyph one texel off shows.
constexpr std::uint32_t kRim = 0xFF101010;
constexpr std::uint32_t kRed = 0xFFE04030;
constexpr std::uint32_t kBlue = 0xFF3060E0;
constexpr std::uint32_t kBackground = 0xFFF0E8D0;

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> px;  // 0xRRGGBB
    std::uint32_t At(int x, int y) const { return px[std::size_t(y) * width + x]; }
};

bool LoadPicture(const std::string& path, Picture* out) {
    int w, h, n;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!data) return false;
    out->width = w;
    out->height = h;
    out->px.resize(std::size_t(w) * h);
    for (std::size_t i = 0; i < out->px.size(); ++i)
        out->px[i] = std::uint32_t(data[i * 3]) << 16 | std::uint32_t(data[i * 3 + 1]) << 8 |
                     data[i * 3 + 2];
    stbi_image_free(data);
    return true;
}

bool SavePicture(const std::string& path, const Picture& p) {
    std::vector<unsigned char> rgb(p.px.size() * 3);
    for (std::size_t i = 0; i < p.px.size(); ++i) {
        rgb[i * 3] = std::uint8_t(p.px[i] >> 16);
        rgb[i * 3 + 1] = std::uint8_t(p.px[i] >> 8);
        rgb[i * 3 + 2] = std::uint8_t(p.px[i]);
    }
    return stbi_write_png(path.c_str(), p.width, p.height, 3, rgb.data(), p.width * 3) != 0;
}

class FontGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/sj_font_golden_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        WriteFont();

        engine = EngineCreate(ENGINE_VERSION);
        ASSERT_NE(engine, nullptr);
        engine->System_SetStateBool(STATE_WINDOWED, true);
        engine->System_SetStateBool(STATE_SHOW_SPLASH, false);
        engine->System_SetStateBool(STATE_USE_SOUND, false);
        engine->System_SetStateInt(STATE_SCREEN_WIDTH, 800);
        engine->System_SetStateInt(STATE_SCREEN_HEIGHT, 600);
        engine->System_SetStateString(STATE_TITLE, "font golden test");
        ASSERT_TRUE(engine->System_Initiate()) << engine->System_GetErrorMessage();
    }
    void TearDown() override {
        if (engine) {
            engine->System_Shutdown();
            engine->Release();
        }
        std::remove((dir + "/glyphs.png").c_str());
        std::remove((dir + "/golden.fnt").c_str());
        std::remove((dir + "/shot.bmp").c_str());
        rmdir(dir.c_str());
    }

    void WriteFont() {
        const int w = 32, h = 16;
        std::vector<std::uint32_t> atlas(w * h, 0);
        auto box = [&](int x0, int bw, std::uint32_t fill) {
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < bw; ++x) {
                    bool rim = x == 0 || y == 0 || x == bw - 1 || y == 9;
                    atlas[y * w + x0 + x] = rim ? kRim : fill;
                }
        };
        box(0, 5, kRed);
        box(8, 7, kBlue);
        std::vector<unsigned char> rgba(atlas.size() * 4);
        for (std::size_t i = 0; i < atlas.size(); ++i) {
            rgba[i * 4] = std::uint8_t(atlas[i] >> 16);
            rgba[i * 4 + 1] = std::uint8_t(atlas[i] >> 8);
            rgba[i * 4 + 2] = std::uint8_t(atlas[i]);
            rgba[i * 4 + 3] = std::uint8_t(atlas[i] >> 24);
        }
        ASSERT_TRUE(stbi_write_png((dir + "/glyphs.png").c_str(), w, h, 4, rgba.data(), w * 4));
        const char fnt[] =
            "[BITMAPFONT]\n"
            "Bitmap = glyphs.png\n"
            "Char = \"A\", 0, 0, 5, 10, 1, 1\n"
            "Char = \"B\", 8, 0, 7, 10, 0, 2\n";
        FILE* f = std::fopen((dir + "/golden.fnt").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(fnt, 1, sizeof fnt - 1, f);
        std::fclose(f);
    }

    // Draws the scene and reads it back.
    Picture Draw() {
        Font font((dir + "/golden.fnt").c_str());
        EXPECT_NE(font.GetTexture(), 0u);
        EXPECT_TRUE(engine->Gfx_BeginScene());
        engine->Gfx_Clear(kBackground);
        // "BBA" is 25 wide: centred at 400 it starts at 400 - 12.
        font.Render(400, 40, ALIGN_CENTER, "BBA\nAB");
        font.Render(780, 100, ALIGN_RIGHT, "BBA\nAB");
        font.SetColor(0xFF80FF80);
        font.Render(20, 100, ALIGN_LEFT, "AB");
        engine->Gfx_EndScene();
        engine->System_Snapshot((dir + "/shot.bmp").c_str());
        Picture p;
        EXPECT_TRUE(LoadPicture(dir + "/shot.bmp", &p)) << "no snapshot written";
        return p;
    }

    // Left edges of the glyph boxes met along row y, from x0 on.
    static std::vector<int> BoxStarts(const Picture& p, int y, int x0, int x1) {
        std::vector<int> starts;
        for (int x = x0; x < x1; ++x)
            if (p.At(x, y) == (kRim & 0xFFFFFF) && p.At(x - 1, y) == (kBackground & 0xFFFFFF))
                starts.push_back(x);
        return starts;
    }

    std::string dir;
    Engine* engine = nullptr;
};

TEST_F(FontGoldenTest, CentredAndRightAlignedLines) {
    Picture p = Draw();
    ASSERT_EQ(p.width, 800);
    ASSERT_EQ(p.height, 600);

    // Centred "BBA": pen 388; B at 388, B at 397, A at 406 + 1. The second
    // line "AB" (16 wide) starts at 392, ten pixels lower.
    EXPECT_EQ(BoxStarts(p, 45, 300, 500), (std::vector<int>{388, 397, 407}));
    EXPECT_EQ(BoxStarts(p, 55, 300, 500), (std::vector<int>{393, 399}));
    EXPECT_EQ(p.At(388, 39), kBackground & 0xFFFFFF);  // nothing above the top
    EXPECT_EQ(p.At(388, 40), kRim & 0xFFFFFF);
    EXPECT_EQ(p.At(390, 44), kBlue & 0xFFFFFF);
    EXPECT_EQ(p.At(409, 44), kRed & 0xFFFFFF);

    // Right-aligned at 780: "BBA" from 755, "AB" from 764.
    EXPECT_EQ(BoxStarts(p, 105, 700, 799), (std::vector<int>{755, 764, 774}));
    EXPECT_EQ(BoxStarts(p, 115, 700, 799), (std::vector<int>{765, 771}));
    // The last glyph's box ends 2 pixels (its post space) before x.
    EXPECT_EQ(p.At(778, 105), kRim & 0xFFFFFF);
    EXPECT_EQ(p.At(779, 105), kBackground & 0xFFFFFF);

    // The font colour multiplies the glyphs: half red, full green, half
    // blue of the red box's fill.
    const std::uint32_t tinted = p.At(23, 104);
    EXPECT_NEAR(int(tinted >> 16), 0x70, 1);
    EXPECT_EQ(int(tinted >> 8 & 0xFF), 0x40);
    EXPECT_NEAR(int(tinted & 0xFF), 0x18, 1);

    // Golden comparison of the band holding all the text.
    Picture band;
    band.width = 800;
    band.height = 100;
    band.px.assign(p.px.begin() + 30 * 800, p.px.begin() + 130 * 800);
    const std::string golden = std::string(SJ_HELPERS_GOLDEN) + "/font_lines.png";
    if (std::getenv("SJ_UPDATE_GOLDEN")) {
        ASSERT_TRUE(SavePicture(golden, band));
        GTEST_SKIP() << "golden image written to " << golden;
    }
    Picture expected;
    ASSERT_TRUE(LoadPicture(golden, &expected)) << golden;
    ASSERT_EQ(expected.width, band.width);
    ASSERT_EQ(expected.height, band.height);
    int differing = 0;
    for (std::size_t i = 0; i < band.px.size(); ++i) differing += band.px[i] != expected.px[i];
    if (differing) SavePicture(dir + "/../sj_font_lines_actual.png", band);
    EXPECT_EQ(differing, 0) << "pixels differ from " << golden
                            << "; this run's picture: /tmp/sj_font_lines_actual.png";
}

}  // namespace
