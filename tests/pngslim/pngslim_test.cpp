// The picture slimmer: the same pixels come out, unfiltered, whatever the
// input's channels and row filters; what it must not change is refused.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "png_slim.h"
#include "tests/support/png_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Flat runs, hard edges and a gradient, as drawn art has.
Bytes Pixels(int w, int h, int channels) {
    // One byte per channel per pixel, with rows packed and no padding: w*h*channels bytes in all.
    Bytes px(std::size_t(w) * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                // Pixels within squared distance 120 of (20, 14) get a flat value per channel,
                // 40*c+30 (for example 110 for channel 2). The rest follow a wrapping gradient:
                // x=0, y=0, c=1 gives 50.
                const bool inside = (x - 20) * (x - 20) + (y - 14) * (y - 14) < 120;
                px[(std::size_t(y) * w + x) * channels + c] =
                    std::uint8_t(inside ? 40 * c + 30 : (x * 7 + y * 3 + c * 50) & 0xFF);
            }
    return px;
}

// Appends v big-endian, most significant byte first, which is how PNG stores lengths and CRCs.
void Put32(Bytes& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
}

void Chunk(Bytes& out, const char* kind, const Bytes& body) {
    Put32(out, std::uint32_t(body.size()));
    // The CRC covers the type and the body but not the length, so its start is taken here, after
    // the length is written.
    const std::size_t at = out.size();
    out.insert(out.end(), kind, kind + 4);
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, std::uint32_t(crc32(0L, out.data() + at, uInt(out.size() - at))));
}

// A PNG of any header from rows that already carry their filter bytes.
Bytes HandMade(int w, int h, int depth, int colorType, const Bytes& rows,
               const std::vector<std::pair<const char*, Bytes>>& before = {}) {
    // The fixed eight-byte PNG signature.
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Put32(header, std::uint32_t(w));
    Put32(header, std::uint32_t(h));
    // Depth and colour type go in as given, followed by zero compression, filter method and
    // interlace. Nothing checks that the pair is valid, so headers an encoder would refuse can be
    // built.
    header.insert(header.end(), {std::uint8_t(depth), std::uint8_t(colorType), 0, 0, 0});
    Chunk(out, "IHDR", header);
    for (const auto& [kind, body] : before) Chunk(out, kind, body);
    // All rows go through zlib as one stream into a single IDAT. The buffer is sized by
    // compressBound, then trimmed to the size compress reports.
    uLongf size = compressBound(uLong(rows.size()));
    Bytes packed(size);
    compress(packed.data(), &size, rows.data(), uLong(rows.size()));
    packed.resize(size);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

struct Decoded {
    int w = 0, h = 0, channels = 0;
    Bytes px;
};

// A wantChannels of 0 keeps the file's own channel count; any other value makes stb convert to
// that many. If decoding fails, px stays empty and w and h stay 0.
Decoded Decode(const Bytes& png, int wantChannels) {
    Decoded d;
    stbi_uc* p = stbi_load_from_memory(png.data(), int(png.size()), &d.w, &d.h, &d.channels, wantChannels);
    if (p) {
        // d.channels holds the file's count even when a conversion is asked for, so the buffer
        // length must use the requested count.
        const int n = wantChannels ? wantChannels : d.channels;
        d.px.assign(p, p + std::size_t(d.w) * d.h * n);
        stbi_image_free(p);
    }
    return d;
}

struct Case {
    int channels;
    int filter;  // the row filter the input was written with
    int colorType;
};

class PngSlim : public ::testing::TestWithParam<Case> {};

TEST_P(PngSlim, KeepsEveryPixelAndChannelAndLeavesEveryRowUnfiltered) {
    const Case c = GetParam();
    // No row width is a multiple of anything here, so leftovers at row ends are exercised too.
    const int w = 37, h = 29;  // odd sizes: no row is a multiple of anything
    const Bytes in = testpng::Encode(Pixels(w, h, c.channels).data(), w, h, c.channels, c.filter);
    // Checks the filter byte of the second row, so the case really starts from input written with
    // that filter.
    ASSERT_EQ(testpng::ReadLayout(in).rowFilters.at(1), c.filter) << "the input is not what the case says";

    Bytes out;
    std::string error;
    ASSERT_TRUE(pngslim::Slim(in, out, error)) << error;
    const testpng::Layout layout = testpng::ReadLayout(out);
    EXPECT_EQ(layout.error, "");
    // Every row of the output must use filter type 0.
    EXPECT_TRUE(layout.AllRowsUnfiltered());
    EXPECT_EQ(layout.chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(layout.colorType, c.colorType);
    EXPECT_EQ(layout.depth, 8);

    // Both files are decoded with their own channel count, so equal channels and equal bytes show
    // that no channel was added or dropped.
    const Decoded before = Decode(in, 0), after = Decode(out, 0);
    EXPECT_EQ(after.w, w);
    EXPECT_EQ(after.h, h);
    EXPECT_EQ(after.channels, c.channels);
    EXPECT_TRUE(after.px == before.px);
}

// Channels 1 to 4 map to PNG colour types 0, 4, 2 and 6. Across the cases the inputs use all five
// row filters, 0 to 4.
INSTANTIATE_TEST_SUITE_P(ChannelsAndFilters, PngSlim,
                         ::testing::Values(Case{1, 4, 0}, Case{2, 3, 4}, Case{3, 2, 2},
                                           Case{4, 4, 6}, Case{4, 1, 6}, Case{4, 0, 6}));

TEST(PngSlimPalette, APalettePictureComesOutAsTheSameRgbaPixels) {
    // 4 x 2, four palette entries, the last one half transparent.
    const Bytes palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    // tRNS gives the alpha of the palette entries, in palette order.
    const Bytes alpha = {255, 255, 255, 128};
    // Two rows of five bytes each: filter byte 0, then four palette indices.
    const Bytes rows = {0, 0, 1, 2, 3, 0, 3, 2, 1, 0};
    // Colour type 3 at depth 8, with PLTE and tRNS placed after IHDR and before IDAT.
    const Bytes in = HandMade(4, 2, 8, 3, rows, {{"PLTE", palette}, {"tRNS", alpha}});
    Bytes out;
    std::string error;
    ASSERT_TRUE(pngslim::Slim(in, out, error)) << error;
    EXPECT_TRUE(testpng::ReadLayout(out).AllRowsUnfiltered());
    EXPECT_EQ(testpng::ReadLayout(out).colorType, 6);
    // Both are decoded as RGBA: 4 x 2 pixels x 4 bytes gives 32.
    const Decoded before = Decode(in, 4), after = Decode(out, 4);
    ASSERT_EQ(before.px.size(), 32u);
    EXPECT_TRUE(after.px == before.px);
    // Pixel 3 of row 0 holds index 3, so its alpha byte sits at offset 3*4+3 and must carry the
    // 128 from tRNS.
    EXPECT_EQ(after.px[3 * 4 + 3], 128) << "the palette's transparency is kept";
}

TEST(PngSlimRefuses, WhatItCannotReadOrMustNotChange) {
    const Bytes good = testpng::Encode(Pixels(8, 8, 4).data(), 8, 8, 4, 4);
    // Half a valid file keeps the signature, so it passes the format check but cannot be decoded.
    const Bytes truncated(good.begin(), good.begin() + long(good.size() / 2));
    // One row holding two 16-bit gray samples after filter byte 0.
    const Bytes sixteen = HandMade(2, 1, 16, 0, {0, 0x12, 0x34, 0xAB, 0xCD});
    // Starts with the GIF signature instead of the PNG one.
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    const struct {
        const char* what;
        Bytes in;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a PNG file"},
        {"another format", gif, "not a PNG file"},
        {"cut in half", truncated, "cannot decode"},
        {"16 bits per channel", sixteen, "16-bit"},
    };
    for (const auto& c : cases) {
        Bytes out = {1, 2, 3};
        std::string error;
        // Only the result and a substring of the error text are checked; out starts non-empty, but
        // its content after the call is not checked.
        EXPECT_FALSE(pngslim::Slim(c.in, out, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
