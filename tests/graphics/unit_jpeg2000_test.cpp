// JPEG 2000 textures: fixtures are encoded here with OpenJPEG.
#include <gtest/gtest.h>

#include "gfx_test_support.h"

using namespace gfxtest;

namespace {

// t is a member, so it is built before SetUp; the adapter reset therefore falls between its
// construction and InitGraphics.
class Jpeg2000Test : public ::testing::Test {
protected:
    void SetUp() override {
        gpu::ResetHeadlessAdapter();
        ASSERT_TRUE(t.gfx().InitGraphics());
    }
    // Decodes the bytes straight through TextureFromJpeg2000; type follows ImageFileType's
    // numbers: 0 codestream, 1 JP2, 2 JPT.
    TextureHandle Load(const std::vector<unsigned char>& bytes, int type,
                       bool mipmap = false) {
        return t.gfx().TextureFromJpeg2000(bytes.data(), bytes.size(), type, mipmap);
    }
    // Locks the whole surface and steps rows by the surface width, so (5, 0) in a 5-wide image
    // reads the padding.
    std::uint32_t Pixel(TextureHandle tex, int x, int y) {
        std::uint32_t* px = t.api()->Texture_Lock(tex, true, 0, 0, 0, 0);
        std::uint32_t v = px[y * t.api()->Texture_GetWidth(tex) + x];
        t.api()->Texture_Unlock(tex);
        return v;
    }
    TestEngine t;
};

Component Plane(std::function<int(int, int)> f, int prec = 8) {
    Component c;
    c.precision = prec;
    c.value = std::move(f);
    return c;
}

// Red is x * 10, green y * 20, blue 255 - x - y; a non-negative alpha adds a fourth plane alpha +
// x, and the default -1 leaves three planes.
std::vector<Component> Rgb(int alpha = -1) {
    std::vector<Component> c = {Plane([](int x, int) { return x * 10; }),
                                Plane([](int, int y) { return y * 20; }),
                                Plane([](int x, int y) { return 255 - x - y; })};
    if (alpha >= 0) c.push_back(Plane([alpha](int x, int) { return alpha + x; }));
    return c;
}

}  // namespace

// A 5 by 3 image pads to 8 by 4; each pixel packs alpha, red, green and blue from the high byte to
// the low.
TEST_F(Jpeg2000Test, RgbaKeepsAlphaAndRgbIsOpaqueInCodestreamAndJp2) {
    for (bool jp2 : {false, true}) {
        auto rgba = EncodeJpeg2000(5, 3, Rgb(100), jp2);
        ASSERT_FALSE(rgba.empty());
        TextureHandle tex = Load(rgba, jp2 ? 1 : 0);
        ASSERT_NE(tex, 0u);
        EXPECT_EQ(t.api()->Texture_GetWidth(tex, true), 5);
        EXPECT_EQ(t.api()->Texture_GetHeight(tex, true), 3);
        EXPECT_EQ(t.api()->Texture_GetWidth(tex, false), 8);
        EXPECT_EQ(t.api()->Texture_GetHeight(tex, false), 4);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(Pixel(tex, x, y),
                          std::uint32_t(100 + x) << 24 | std::uint32_t(x * 10) << 16 |
                              std::uint32_t(y * 20) << 8 | std::uint32_t(255 - x - y));
        EXPECT_EQ(Pixel(tex, 5, 0), 0u) << "outside the image stays as created";

        TextureHandle opaque = Load(EncodeJpeg2000(5, 3, Rgb(), jp2), jp2 ? 1 : 0);
        ASSERT_NE(opaque, 0u);
        // At (4, 2), red is 40, green 40 and blue 255 - 4 - 2 = 249, and having no alpha plane
        // gives 0xFF.
        EXPECT_EQ(Pixel(opaque, 4, 2), 0xFF000000u | 40u << 16 | 40u << 8 | 249u);
    }
}

// A 12-bit sample of 300 keeps its low eight bits: 300 - 256 = 44.
TEST_F(Jpeg2000Test, SamplesKeepTheirLowEightBits) {
    auto comps = Rgb();
    comps[0] = Plane([](int, int) { return 300; }, 12);
    TextureHandle tex = Load(EncodeJpeg2000(2, 2, comps, false), 0);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ((Pixel(tex, 1, 1) >> 16) & 0xFF, 44u);
}

// The fourth plane holds alpha 7 plus x, yet five planes still give alpha 0xFF.
TEST_F(Jpeg2000Test, FiveComponentsIgnoreTheExtraOnesAndStayOpaque) {
    auto comps = Rgb(7);
    comps.push_back(Plane([](int, int) { return 1; }));
    TextureHandle tex = Load(EncodeJpeg2000(3, 3, comps, false), 0);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(Pixel(tex, 0, 0) >> 24, 0xFFu);
}

// A 4 by 4 image gives levels of 4, 2 and 1.
TEST_F(Jpeg2000Test, MipmapRequestGivesAChain) {
    TextureHandle tex = Load(EncodeJpeg2000(4, 4, Rgb(), false), 0, true);
    ASSERT_NE(tex, 0u);
    gpu::TextureDesc desc;
    ASSERT_TRUE(t.dev().GetDesc(gpu::TexId(tex), &desc));
    EXPECT_EQ(desc.levels, 3);
}

// A JPT stream, junk, half a codestream, a codestream read as JP2 and no bytes at all each give 0
// with the same message.
TEST_F(Jpeg2000Test, JptStreamsAndUndecodableFilesFailWithoutEndingTheProcess) {
    auto good = EncodeJpeg2000(4, 4, Rgb(), false);
    struct Case {
        std::vector<unsigned char> bytes;
        int type;
    };
    std::vector<unsigned char> truncated(good.begin(), good.begin() + good.size() / 2);
    for (const Case& c : {Case{good, 2}, Case{{1, 2, 3, 4, 5}, 0}, Case{truncated, 0},
                          Case{good, 1} /* a codestream is no JP2 file */, Case{{}, 0}}) {
        // Cleared each round so the message comes from this load.
        t.e->errorText[0] = 0;
        EXPECT_EQ(Load(c.bytes, c.type), 0u);
        EXPECT_STREQ(t.e->System_GetErrorMessage(), "Can't create texture");
    }
}

// No InitGraphics call here, so there is no device; the decode returns 0 and posts the message
// instead of ending the process.
TEST(Jpeg2000NoDevice, FailsWithoutEndingTheProcess) {
    gpu::ResetHeadlessAdapter();
    TestEngine t;
    auto bytes = EncodeJpeg2000(4, 4, Rgb(), false);
    EXPECT_EQ(t.gfx().TextureFromJpeg2000(bytes.data(), bytes.size(), 0, false), 0u);
    EXPECT_STREQ(t.e->System_GetErrorMessage(), "Can't create texture");
}

// The .jpt name is refused with the message, and a .png name given to the JPEG 2000 loader gives
// 0.
TEST_F(Jpeg2000Test, JptNameFailsBeforeReading) {
    EXPECT_EQ(t.api()->Texture_Load("stream.jpt", 0, false), 0u);
    EXPECT_STREQ(t.e->System_GetErrorMessage(), "Can't create texture");
    EXPECT_EQ(t.api()->Texture_LoadJpeg2000("picture.png", 0, false), 0u);
}

using Jpeg2000DeathTest = Jpeg2000Test;

// Subsampled green, signed red, two planes and subsampled alpha each end the child process with
// code 1 after writing one log line.
TEST_F(Jpeg2000DeathTest, UnsupportedImagesEndTheProcessWithCodeOne) {
    auto subsampled = Rgb();
    subsampled[1].dx = 2;
    auto signedRed = Rgb();
    signedRed[0].sgnd = true;
    signedRed[0].value = [](int, int) { return -3; };
    std::vector<Component> two = {Plane([](int, int) { return 1; }),
                                  Plane([](int, int) { return 2; })};
    auto alphaSubsampled = Rgb(5);
    alphaSubsampled[3].dy = 2;
    std::string log = TempPath("j2k_death.log");
    for (const auto& comps : {subsampled, signedRed, two, alphaSubsampled}) {
        auto bytes = EncodeJpeg2000(4, 4, comps, false);
        ASSERT_FALSE(bytes.empty());
        // Set for each case; the parent then expects the file to hold exactly that one line.
        t.LogTo(log);
        EXPECT_EXIT(Load(bytes, 0), ::testing::ExitedWithCode(1), "");
        EXPECT_EQ(ReadFile(log), "Unsupported  JPEG2000 image\n");
    }
    std::remove(log.c_str());
}
