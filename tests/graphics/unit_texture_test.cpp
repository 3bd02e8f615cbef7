// Textures: sizes and padding, image formats, locks, render targets.
#include <gtest/gtest.h>

#include "engine/graphics/image_io.h"
#include "gfx_test_support.h"

using namespace gfxtest;

namespace {

// t is a member built before SetUp, which resets the adapter and only then starts graphics.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        gpu::ResetHeadlessAdapter();
        ASSERT_TRUE(t.gfx().InitGraphics());
    }
    // A non-zero size makes Texture_Load read the pointer as image bytes; size 0 would treat it as
    // a file name.
    TextureHandle LoadBytes(const std::vector<unsigned char>& bytes) {
        return t.api()->Texture_Load(reinterpret_cast<const char*>(bytes.data()),
                                     std::uint32_t(bytes.size()), false);
    }
    TestEngine t;
};

// Opaque pixels with red x, green y and blue 0x5A, so each pixel shows where it came from while x
// and y stay under 256.
std::vector<std::uint32_t> Pattern(int w, int h) {
    std::vector<std::uint32_t> px(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[std::size_t(y) * w + x] = 0xFF000000u | std::uint32_t(x) << 16 |
                                         std::uint32_t(y) << 8 | 0x5A;
    return px;
}

// A DDS file: header plus payload.
std::vector<unsigned char> MakeDds(int w, int h, std::uint32_t pfFlags,
                                   std::uint32_t fourcc, std::uint32_t bits,
                                   std::uint32_t rm, std::uint32_t gm,
                                   std::uint32_t bm, std::uint32_t am,
                                   const std::vector<unsigned char>& payload) {
    // Header fields default to zero, and the payload starts at byte 128.
    std::vector<unsigned char> f(128 + payload.size(), 0);
    // Writes v as four little-endian bytes, starting at offset at.
    auto put = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = (v >> (8 * i)) & 0xFF;
    };
    std::memcpy(f.data(), "DDS ", 4);
    put(4, 124);
    put(8, 0x1007);
    put(12, std::uint32_t(h));
    put(16, std::uint32_t(w));
    put(76, 32);
    // The pixel format fields: flags, four-character code, bit count, then the red, green, blue
    // and alpha masks.
    put(80, pfFlags);
    put(84, fourcc);
    put(88, bits);
    put(92, rm);
    put(96, gm);
    put(100, bm);
    put(104, am);
    std::copy(payload.begin(), payload.end(), f.begin() + 128);
    return f;
}

}  // namespace

// 100 by 60 rounds up to 128 by 64; the image sits at the top left, and every padding pixel reads
// 0, fully transparent.
TEST_F(TextureTest, PngIsPlacedTopLeftOnAPowerOfTwoSurfaceWithTransparentPadding) {
    auto src = Pattern(100, 60);
    src[0] = 0x80FF0000u;  // half transparent red keeps its alpha
    TextureHandle tex = LoadBytes(MakePng(100, 60, src));
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(t.api()->Texture_GetWidth(tex, true), 100);
    EXPECT_EQ(t.api()->Texture_GetWidth(tex, false), 128);
    EXPECT_EQ(t.api()->Texture_GetHeight(tex, true), 60);
    EXPECT_EQ(t.api()->Texture_GetHeight(tex, false), 64);
    std::uint32_t* px = t.api()->Texture_Lock(tex, true, 0, 0, 0, 0);
    ASSERT_NE(px, nullptr);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            std::uint32_t want =
                x < 100 && y < 60 ? src[std::size_t(y) * 100 + x] : 0u;
            // The ASSERT stops at the first wrong pixel instead of reporting thousands.
            ASSERT_EQ(px[y * 128 + x], want) << x << "," << y;
        }
    t.api()->Texture_Unlock(tex);
}

// Each side rounds up to a power of two on its own: 3 by 5 becomes 4 by 8, 65 becomes 128 and 600
// becomes 1024; a created texture has source width 0, and once freed its width reads 0.
TEST_F(TextureTest, CreateRoundsUpAndHasNoSourceSize) {
    struct Case {
        int w, h, sw, sh;
    };
    for (Case c : {Case{1, 1, 1, 1}, Case{3, 5, 4, 8}, Case{64, 64, 64, 64},
                   Case{65, 2, 128, 2}, Case{1000, 600, 1024, 1024}}) {
        TextureHandle tex = t.api()->Texture_Create(c.w, c.h);
        ASSERT_NE(tex, 0u);
        EXPECT_EQ(t.api()->Texture_GetWidth(tex), c.sw);
        EXPECT_EQ(t.api()->Texture_GetHeight(tex), c.sh);
        EXPECT_EQ(t.api()->Texture_GetWidth(tex, true), 0);
        t.api()->Texture_Free(tex);
        EXPECT_EQ(t.api()->Texture_GetWidth(tex), 0);
    }
    // Zero, negative and over-large sides give 0 and post the message.
    for (auto [w, h] : {std::pair{0, 4}, {4, -1}, {20000, 4}}) {
        EXPECT_EQ(t.api()->Texture_Create(w, h), 0u);
        EXPECT_STREQ(t.e->System_GetErrorMessage(), "Can't create texture");
    }
}

TEST_F(TextureTest, LockRectangleWholeSurfaceAndWriteBack) {
    TextureHandle tex = t.api()->Texture_Create(16, 8);
    std::uint32_t* whole = t.api()->Texture_Lock(tex, false, 0, 0, 0, 0);
    ASSERT_NE(whole, nullptr);
    // Each texel holds its own index y * 16 + x, so any read shows where it came from.
    for (int i = 0; i < 16 * 8; ++i) whole[i] = std::uint32_t(i);
    t.api()->Texture_Unlock(tex);
    // Width 0 locks the whole surface, whatever left and top say.
    EXPECT_EQ(t.api()->Texture_Lock(tex, true, 10, 10, 0, 5), whole);
    t.api()->Texture_Unlock(tex);
    std::uint32_t* part = t.api()->Texture_Lock(tex, true, 3, 2, 4, 4);
    ASSERT_NE(part, nullptr);
    // For the rectangle at (3, 2), the first texel is index 2 * 16 + 3 = 35.
    EXPECT_EQ(part[0], 2u * 16 + 3);
    EXPECT_EQ(part[16], 3u * 16 + 3);  // rows step by the surface width
    t.api()->Texture_Unlock(tex);
    // Rectangles outside the surface and double locks fail.
    EXPECT_EQ(t.api()->Texture_Lock(tex, true, 10, 0, 10, 4), nullptr);
    EXPECT_STREQ(t.e->System_GetErrorMessage(), "Can't lock texture");
    ASSERT_NE(t.api()->Texture_Lock(tex, true, 0, 0, 0, 0), nullptr);
    // The line above already holds the lock, so this second lock returns null.
    EXPECT_EQ(t.api()->Texture_Lock(tex, true, 0, 0, 0, 0), nullptr);
    t.api()->Texture_Unlock(tex);
}

// The engine refuses to lock a 16-bit surface without posting anything, while the device itself
// still holds each colour expanded to 32-bit ARGB.
TEST_F(TextureTest, SixteenBitTextureCannotBeLockedAndPostsNothing) {
    // 4x2 R5G6B5: pure red, green, blue, white.
    std::vector<unsigned char> payload;
    for (std::uint16_t c : {0xF800, 0x07E0, 0x001F, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0xFFFF}) {
        // Each 16-bit value is stored low byte first.
        payload.push_back(c & 0xFF);
        payload.push_back(c >> 8);
    }
    TextureHandle tex =
        LoadBytes(MakeDds(4, 2, 0x40, 0, 16, 0xF800, 0x07E0, 0x001F, 0, payload));
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(t.api()->Texture_GetWidth(tex, true), 4);
    // Seeded so that any posted message would show.
    std::strcpy(t.e->errorText, "before");
    EXPECT_EQ(t.api()->Texture_Lock(tex, true, 0, 0, 0, 0), nullptr);
    EXPECT_STREQ(t.e->System_GetErrorMessage(), "before");
    // The surface holds the decoded colours.
    gpu::TextureDesc desc;
    ASSERT_TRUE(t.dev().GetDesc(gpu::TexId(tex), &desc));
    EXPECT_EQ(desc.format, gpu::Format::R5G6B5);
    // Locking through the device directly bypasses the engine's refusal.
    std::uint32_t* px = t.dev().Lock(gpu::TexId(tex), nullptr, true, nullptr);
    EXPECT_EQ(px[0], 0xFFFF0000u);
    EXPECT_EQ(px[1], 0xFF00FF00u);
    EXPECT_EQ(px[2], 0xFF0000FFu);
    EXPECT_EQ(px[3], 0xFFFFFFFFu);
    t.dev().Unlock(gpu::TexId(tex));
}

TEST_F(TextureTest, DdsFormats) {
    // 32-bit A8R8G8B8.
    std::vector<unsigned char> argb = {0x33, 0x22, 0x11, 0x80, 0x01, 0x02, 0x03, 0xFF};
    DecodedImage img;
    // 136 is the 128-byte header plus the 8 payload bytes.
    ASSERT_TRUE(DecodeDds(MakeDds(2, 1, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, argb)
                              .data(),
                          136, &img));
    EXPECT_EQ(img.format, gpu::Format::A8R8G8B8);
    // The bytes 33 22 11 80 read little-endian as 0x80112233, with alpha taken from the high mask.
    EXPECT_EQ(img.argb[0], 0x80112233u);
    EXPECT_EQ(img.argb[1], 0xFF030201u);
    // DXT1, one block: colour 0 red, colour 1 blue, all texels index 0 then
    // the second row index 1.
    std::vector<unsigned char> dxt1 = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0x00, 0x00};
    auto file = MakeDds(4, 4, 0x4, 0x31545844u, 0, 0, 0, 0, 0, dxt1);
    ASSERT_TRUE(DecodeDds(file.data(), file.size(), &img));
    EXPECT_EQ(img.format, gpu::Format::DXT1);
    // In a 4-wide image, index 0 is on the first row and index 4 starts the second.
    EXPECT_EQ(img.argb[0], 0xFFFF0000u);
    EXPECT_EQ(img.argb[4], 0xFF0000FFu);
    // DXT5 with alpha endpoints 255 and 0, all alpha indices 1 (= 0).
    std::vector<unsigned char> dxt5 = {0xFF, 0x00, 0x49, 0x92, 0x24, 0x49, 0x92, 0x24,
                                       0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0};
    file = MakeDds(4, 4, 0x4, 0x35545844u, 0, 0, 0, 0, 0, dxt5);
    ASSERT_TRUE(DecodeDds(file.data(), file.size(), &img));
    // Index 5 is x 1 of the second row: alpha is 0 while red is kept, so the colour is not scaled
    // by alpha.
    EXPECT_EQ(img.argb[5], 0x00FF0000u);
    // Truncated payloads and unknown codes are refused.
    file.resize(file.size() - 1);
    EXPECT_FALSE(DecodeDds(file.data(), file.size(), &img));
    file = MakeDds(4, 4, 0x4, 0x32545844u, 0, 0, 0, 0, 0, dxt5);
    EXPECT_FALSE(DecodeDds(file.data(), file.size(), &img));
    // A 70000 by 1 header with no payload is refused.
    file = MakeDds(70000, 1, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0, {});
    EXPECT_FALSE(DecodeDds(file.data(), file.size(), &img));
}

// Plain junk, a DDS magic with a short header and a PNG cut at 20 bytes all give 0 with the same
// message.
TEST_F(TextureTest, BadDataFailsWithCantCreateTexture) {
    auto png = MakePng(4, 4, Pattern(4, 4));
    for (std::vector<unsigned char> bytes :
         {std::vector<unsigned char>{'n', 'o', 'p', 'e'},
          std::vector<unsigned char>{'D', 'D', 'S', ' ', 1, 2, 3},
          std::vector<unsigned char>(png.begin(), png.begin() + 20)}) {
        t.e->errorText[0] = 0;
        EXPECT_EQ(LoadBytes(bytes), 0u);
        EXPECT_STREQ(t.e->System_GetErrorMessage(), "Can't create texture");
    }
}

// The size bounds both the type check and the choice to open a file: bytes shaped like a name are
// still read as data.
TEST_F(TextureTest, InMemoryDataIsNeverReadAsANameBeyondItsSize) {
    // No terminating zero anywhere: the type check must stay inside.
    std::vector<unsigned char> bytes(64, 'A');
    bytes[10] = '.';
    EXPECT_EQ(LoadBytes(bytes), 0u);
    EXPECT_STREQ(t.e->System_GetErrorMessage(), "Can't create texture");
    // Bytes that look like a JPEG 2000 name are no file name to open.
    const char jp2[] = {'x', '.', 'j', 'p', '2'};
    t.e->errorText[0] = 0;
    EXPECT_EQ(t.api()->Texture_Load(jp2, sizeof(jp2), false), 0u);
    EXPECT_STREQ(t.e->System_GetErrorMessage(), "Can't create texture");
    // With 5 bytes the extension is .jp2 and the type is 1; with 3, only x.j is seen and the type
    // is -1.
    EXPECT_EQ(ImageFileType(jp2, sizeof(jp2)), 1);
    EXPECT_EQ(ImageFileType(jp2, 3), -1);
}

// An 8 by 8 image with mipmaps gives levels of 8, 4, 2 and 1, and level 0 still holds the source:
// index 9 is (1, 1).
TEST_F(TextureTest, MipmapChainKeepsLevelZero) {
    auto src = Pattern(8, 8);
    auto png = MakePng(8, 8, src);
    TextureHandle tex = t.api()->Texture_Load(reinterpret_cast<const char*>(png.data()),
                                              std::uint32_t(png.size()), true);
    ASSERT_NE(tex, 0u);
    gpu::TextureDesc desc;
    ASSERT_TRUE(t.dev().GetDesc(gpu::TexId(tex), &desc));
    EXPECT_EQ(desc.levels, 4);
    std::uint32_t* px = t.api()->Texture_Lock(tex, true, 0, 0, 0, 0);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[9], src[9]);
    t.api()->Texture_Unlock(tex);
}

// Freeing 0, an unknown handle or the all-ones handle leaves the real texture alone, and locking
// an unknown handle returns null.
TEST_F(TextureTest, FreeingZeroOrUnknownHandlesIsHarmless) {
    TextureHandle tex = t.api()->Texture_Create(4, 4);
    t.api()->Texture_Free(0);
    t.api()->Texture_Free(987654);
    t.api()->Texture_Free(~TextureHandle(0));
    EXPECT_EQ(t.api()->Texture_GetWidth(tex), 4);
    EXPECT_EQ(t.api()->Texture_Lock(~TextureHandle(0), true, 0, 0, 0, 0), nullptr);
}

// Matching ignores case, follows the last dot even across a path separator and accepts .jp2x as
// JP2; a bare or one-letter extension gives -1.
TEST_F(TextureTest, FileTypeByExtension) {
    struct Case {
        const char* name;
        int type;
    };
    for (Case c : {Case{"a.j2k", 0}, Case{"a.J2C", 0}, Case{"pic.JP2", 1}, Case{"pic.jp2x", 1},
                   Case{"x.y.z.jp2", 1}, Case{"s.jpt", 2}, Case{"noext", -1},
                   Case{"a.png", -1}, Case{"a.bmp", 12}, Case{"a.tga", 16},
                   Case{"a.ppm", 10}, Case{"dir.jp2/file", 1}, Case{"a.", -1},
                   Case{"a.j", -1}}) {
        EXPECT_EQ(ImageFileType(c.name), c.type) << c.name;
    }
}

// A 100 by 60 target gives a 128 by 64 texture with source width 0, and Target_GetTexture(0) gives
// 0.
TEST_F(TextureTest, RenderTargetsHaveSurfaceSizesAndNoSourceSize) {
    TargetHandle rt = t.api()->Target_Create(100, 60, false);
    ASSERT_NE(rt, 0u);
    TextureHandle tex = t.api()->Target_GetTexture(rt);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(t.api()->Texture_GetWidth(tex), 128);
    EXPECT_EQ(t.api()->Texture_GetHeight(tex), 64);
    EXPECT_EQ(t.api()->Texture_GetWidth(tex, true), 0);
    EXPECT_EQ(t.api()->Target_GetTexture(0), 0u);

    ASSERT_TRUE(t.api()->Gfx_BeginScene(rt));
    // Begun on the target, the viewport covers its whole 128-wide surface, and a target made
    // without depth keeps depth testing off.
    EXPECT_EQ(t.dev().GetViewport().width, 128);
    EXPECT_FALSE(t.dev().DepthTest());
    t.api()->Gfx_SetClipping(-10, 20, 50, 1000);
    // Top 20 plus height 1000 is cut at the 64-row surface, leaving 64 - 20 = 44 rows.
    EXPECT_EQ(t.dev().GetViewport().height, 44);  // clamped to the surface
    t.api()->Gfx_Clear(0xFF00FF00u);
    long long presents = t.dev().stats.presents;
    t.api()->Gfx_EndScene();
    EXPECT_EQ(t.dev().stats.presents, presents);  // targets are not presented
    std::uint32_t* px = t.api()->Texture_Lock(tex, true, 0, 0, 0, 0);
    ASSERT_NE(px, nullptr);
    // x of -10 is clamped to 0, so column 0 of row 20 is inside the clip and green, while row 19
    // lies above the clip and stays 0.
    EXPECT_EQ(px[20 * 128 + 0], 0xFF00FF00u);
    EXPECT_EQ(px[19 * 128 + 0], 0u);
    t.api()->Texture_Unlock(tex);

    // A target with depth turns depth testing on; going back to the screen turns it off and
    // restores the 800-wide viewport.
    TargetHandle deep = t.api()->Target_Create(16, 16, true);
    ASSERT_TRUE(t.api()->Gfx_BeginScene(deep));
    EXPECT_TRUE(t.dev().DepthTest());
    t.api()->Gfx_EndScene();
    ASSERT_TRUE(t.api()->Gfx_BeginScene(0));
    EXPECT_FALSE(t.dev().DepthTest());
    EXPECT_EQ(t.dev().GetViewport().width, 800);
    t.api()->Gfx_EndScene();
}

// After the target just used is freed, a second free does nothing, a begin on its handle fails
// with its message, and the screen still takes a scene with an 800-wide viewport.
TEST_F(TextureTest, FreeingTheCurrentTargetLeavesTheScreenUsable) {
    TargetHandle rt = t.api()->Target_Create(32, 32, false);
    ASSERT_TRUE(t.api()->Gfx_BeginScene(rt));
    t.api()->Gfx_EndScene();
    t.api()->Target_Free(rt);
    t.api()->Target_Free(rt);  // no longer in the list: nothing
    EXPECT_EQ(t.api()->Target_GetTexture(rt), 0u);
    EXPECT_FALSE(t.api()->Gfx_BeginScene(rt));
    EXPECT_STREQ(t.e->System_GetErrorMessage(), "Gfx_BeginScene: Can't set render target");
    ASSERT_TRUE(t.api()->Gfx_BeginScene(0));
    EXPECT_EQ(t.dev().GetViewport().width, 800);
    t.api()->Gfx_EndScene();
}

TEST_F(TextureTest, RenderTargetFailuresPostTheirMessages) {
    EXPECT_EQ(t.api()->Target_Create(0, 10, false), 0u);
    EXPECT_STREQ(t.e->System_GetErrorMessage(), "Can't create render target texture");
}

// With alpha the rows are already 12 bytes, so both files are 54 + 2 * 12 bytes long; header
// offset 28 holds the bit count.
TEST(BmpWriter, RowsArePaddedAndBottomUp) {
    for (bool alpha : {false, true}) {
        std::vector<std::uint32_t> px = {0x80102030u, 0xFF405060u, 0x00708090u,
                                         0xFFA0B0C0u, 0xFFD0E0F0u, 0xFF010203u};
        std::string path = TempPath(alpha ? "a.bmp" : "b.bmp");
        ASSERT_TRUE(WriteBmp(path.c_str(), px.data(), 3, 2, alpha));
        std::string bytes = ReadFile(path);
        EXPECT_EQ(bytes.size(), 54u + 24u);  // 9 bytes a row pad to 12
        EXPECT_EQ(bytes[28], alpha ? 32 : 24);
        // First stored row is the bottom one, blue first.
        EXPECT_EQ(std::uint8_t(bytes[54]), 0xC0);
        EXPECT_EQ(std::uint8_t(bytes[55]), 0xB0);
        EXPECT_EQ(std::uint8_t(bytes[56]), 0xA0);
        int w, h, n;
        unsigned char* back = stbi_load(path.c_str(), &w, &h, &n, 4);
        ASSERT_NE(back, nullptr);
        // Read back with four channels, the top-left pixel 0x80102030 gives red 0x10, green 0x20
        // and blue 0x30.
        EXPECT_EQ(back[0], 0x10);
        EXPECT_EQ(back[1], 0x20);
        EXPECT_EQ(back[2], 0x30);
        stbi_image_free(back);
        std::remove(path.c_str());
    }
    // A path that cannot be opened makes WriteBmp return false.
    EXPECT_FALSE(WriteBmp("/nonexistent-dir/x.bmp", nullptr, 1, 1, false));
}
