// Replays the loaders' fuzz corpus (seeds and every input that once broke a
// loader) through the fuzz bodies, and pins what the regressions among them
// stand for: headers that claim far more than the file holds are refused
// before anything is allocated or decoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/loaders/fuzz_bodies.h"
#include "tests/support/test_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The kind's files by name.
std::map<std::string, Bytes> Corpus(const char* kind) {
    std::map<std::string, Bytes> out;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(SJ_LOADER_CORPUS) / kind)) {
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] =
            Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

// Runs body over every input of the kind; the names it read.
template <typename Body>
std::vector<std::string> Replay(const char* kind, Body body) {
    std::vector<std::string> read;
    const auto corpus = Corpus(kind);
    EXPECT_FALSE(corpus.empty()) << kind;
    for (const auto& [name, bytes] : corpus) {
        SCOPED_TRACE(name);
        if (body(bytes.data(), bytes.size())) read.push_back(name);
    }
    return read;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(LoaderCorpus, OptionsFiles) {
    const auto read = Replay("options", loaderfuzz::Options);
    EXPECT_TRUE(Has(read, "seed-anna.cfg"));
    EXPECT_FALSE(Has(read, "seed-short.cfg"));
}

TEST(LoaderCorpus, ProfileFiles) {
    const auto read = Replay("profile", loaderfuzz::Profile);
    EXPECT_TRUE(Has(read, "seed-day12.cfg"));
    EXPECT_TRUE(Has(read, "seed-wild.cfg"));  // read, every value brought into range
    EXPECT_FALSE(Has(read, "seed-short.cfg"));
}

TEST(LoaderCorpus, Images) {
    const auto read = Replay("image", loaderfuzz::Image);
    for (const char* seed : {"seed-2x2.png", "seed-2x2.bmp", "seed-2x2.tga", "seed-2x2.ppm",
                             "seed-2x2-rgb32.dds", "seed-4x4-dxt1.dds", "seed-5x3-dxt5.dds"})
        EXPECT_TRUE(Has(read, seed)) << seed;
    EXPECT_FALSE(Has(read, "regress-dds-huge-header.dds"));
}

TEST(LoaderCorpus, Jpeg2000) {
    int images = 0;
    Replay("jpeg2000", [&](const std::uint8_t* d, std::size_t n) {
        const bool image = loaderfuzz::Jpeg2000(d, n) == Jpeg2000Result::Image;
        images += image;
        return image;
    });
    EXPECT_EQ(images, 2);  // both seeds
}

TEST(LoaderCorpus, Sounds) {
    const auto read = Replay("sound", loaderfuzz::Sound);
    EXPECT_TRUE(Has(read, "seed-mono.wav"));
    EXPECT_TRUE(Has(read, "seed-stereo.wav"));
    EXPECT_FALSE(Has(read, "regress-flac-huge-header.wav"));
}

TEST(LoaderCorpus, IniFiles) {
    const auto written = Replay("ini", loaderfuzz::Ini);
    EXPECT_EQ(written.size(), Corpus("ini").size());
}

// A DDS header that claims a 16384 x 16384 picture with nothing behind it
// is refused without the gigabyte its pixels would take.
TEST(BoundedLoaders, ADdsHeaderAloneAllocatesNoPixels) {
    const Bytes dds = Corpus("image").at("regress-dds-huge-header.dds");
    ASSERT_EQ(dds.size(), 128u);
    for (std::uint32_t side : {16384u, 4096u}) {  // past the limit, and within it
        Bytes header = dds;
        for (int at : {12, 16}) std::memcpy(&header[at], &side, 4);
        DecodedImage img;
        EXPECT_FALSE(DecodeDds(header.data(), header.size(), &img)) << side;
        EXPECT_EQ(img.argb.capacity(), 0u) << side;
    }
}

// A picture of six pixels built by hand, and whether it must load.
struct DecodeCase {
    const char* what;
    Bytes bytes;
    bool loads;
};

template <std::size_t N>
void ExpectDecodes(const DecodeCase (&cases)[N]) {
    for (const auto& c : cases) {
        DecodedImage img;
        EXPECT_EQ(DecodeImage(c.bytes.data(), c.bytes.size(), &img), c.loads) << c.what;
        if (c.loads) {
            EXPECT_EQ(img.width * img.height, 6) << c.what;
        }
    }
}

// Binary PNM whose pixels stop short of what its header claims is refused
// (the decoder would read past the end); whole ones still load.
TEST(BoundedLoaders, AShortBinaryPnmIsRefusedAWholeOneLoads) {
    auto pnm = [](const std::string& header, std::size_t pixelBytes) {
        Bytes b(header.begin(), header.end());
        b.resize(b.size() + pixelBytes, 0x7F);
        return b;
    };
    const DecodeCase cases[] = {
        {"grey 8-bit, whole", pnm("P5\n3 2\n255\n", 6), true},
        {"grey 8-bit, a byte short", pnm("P5\n3 2\n255\n", 5), false},
        {"colour 8-bit, whole", pnm("P6 3 2 255\n", 18), true},
        {"colour 8-bit, a byte short", pnm("P6 3 2 255\n", 17), false},
        {"colour 16-bit, whole", pnm("P6\n3 2\n65535\n", 36), true},
        {"colour 16-bit, only 8-bit's worth", pnm("P6\n3 2\n65535\n", 18), false},
        {"comment in the header, whole", pnm("P5\n# made here\n3 2\n255\n", 6), true},
        {"header only", pnm("P6\n3 2\n255", 0), false},
        {"the fuzzer's find", Corpus("image").at("regress-ppm-16bit-short.ppm"), false},
    };
    ExpectDecodes(cases);
}

// Uncompressed TGA and BMP that stop short of the pixels their headers claim
// are refused (the decoder would pad them out to a full-size picture of
// zeros); whole ones, and BMPs missing only the last row's padding, load.
TEST(BoundedLoaders, ShortTgaAndBmpAreRefusedWholeOnesLoad) {
    auto tga = [](int type, std::size_t pixelBytes) {
        Bytes b(18, 0);
        b[2] = std::uint8_t(type);
        b[12] = 3;   // 3 x 2
        b[14] = 2;
        b[16] = 24;
        b.resize(b.size() + pixelBytes, 0x40);
        if (type == 10 && pixelBytes > 0) b[18] = 0x80 | 5;  // one run of six pixels
        return b;
    };
    auto bmp = [](std::size_t pixelBytes) {
        Bytes b(54, 0);
        auto put = [&](int at, std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
        };
        b[0] = 'B';
        b[1] = 'M';
        put(2, std::uint32_t(54 + pixelBytes), 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, 3, 4);  // 3 x 2, rows of 9 bytes padded to 12
        put(22, 2, 4);
        put(26, 1, 2);
        put(28, 24, 2);
        b.resize(b.size() + pixelBytes, 0x40);
        return b;
    };
    const DecodeCase cases[] = {
        {"TGA, whole", tga(2, 18), true},
        {"TGA, a byte short", tga(2, 17), false},
        {"RLE TGA, one whole run", tga(10, 4), true},
        {"RLE TGA, a run without its pixel", tga(10, 3), false},
        {"TGA header claiming 13824 x 4362", Corpus("image").at("regress-tga-huge-header.tga"), false},
        {"BMP, whole", bmp(24), true},
        {"BMP, last row's padding missing", bmp(21), true},
        {"BMP, a byte of pixels short", bmp(20), false},
    };
    ExpectDecodes(cases);
}

// A codestream whose header claims 16384 x 16384 is refused from its header;
// nothing is decoded.
TEST(BoundedLoaders, AJpeg2000HeaderPastTheLimitIsRefusedBeforeDecoding) {
    const Bytes j2k = Corpus("jpeg2000").at("regress-j2k-huge-header.j2k");
    DecodedImage img;
    EXPECT_EQ(DecodeJpeg2000(j2k.data() + 1, j2k.size() - 1, false, &img),
              Jpeg2000Result::TooLarge);
    EXPECT_TRUE(img.argb.empty());
}

// The 42-byte FLAC header claiming eight channels of 2^36 frames, named as a
// sound effect, is refused rather than taking the mixer down.
TEST(BoundedLoaders, ASoundHeaderClaimingHoursIsRefused) {
    sjtest::TempDir dir;
    const Bytes flac = Corpus("sound").at("regress-flac-huge-header.wav");
    const std::string path = dir.File("huge.wav");
    sjtest::WriteFile(path, std::string(flac.begin(), flac.end()));
    audio::Mixer mixer;
    EXPECT_EQ(mixer.LoadFile(path.c_str()), audio::kError);
    // Rates that would blow a few frames up to hours when resampled.
    const float frames[8] = {};
    EXPECT_EQ(mixer.AddSample(frames, 4, 2, 1), audio::kError);
    EXPECT_EQ(mixer.AddSample(frames, 4, 2, audio::kMaxSampleRate + 1), audio::kError);
    EXPECT_GT(mixer.AddSample(frames, 4, 2, 22050), 0);
}

}  // namespace
