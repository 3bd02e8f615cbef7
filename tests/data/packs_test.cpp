// Checks the two texture packs and their list files.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "asset_names.h"
#include "data_support.h"
#include "tests/support/png_files.h"

using namespace datatest;

namespace {

// Non-empty lines of a list file, or an error text when the file is missing or starts with a
// byte-order mark.
struct ListFile {
    std::vector<std::string> lines;
    std::string error;
};

ListFile ReadList(const std::string& relative) {
    ListFile out;
    auto data = ReadFile(DataPath(relative));
    if (!data) {
        out.error = "missing";
        return out;
    }
    // EF BB BF is the UTF-8 byte-order mark; a file starting with it is refused and no lines are
    // read.
    if (data->size() >= 3 && (*data)[0] == 0xEF && (*data)[1] == 0xBB && (*data)[2] == 0xBF) {
        out.error = "byte-order mark";
        return out;
    }
    std::string cur;
    for (std::uint8_t c : *data) {
        // Lines split on '\n' only; a '\r' is dropped only at the end of a line, and empty lines
        // are skipped.
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            if (!cur.empty()) out.lines.push_back(cur);
            cur.clear();
        } else {
            cur += static_cast<char>(c);
        }
    }
    if (!cur.empty()) out.lines.push_back(cur);
    return out;
}

// Drops a four-character extension, so "gwin.png" gives "gwin"; a name of four characters or fewer
// gives the empty string.
std::string Stem(const std::string& member) { return member.size() > 4 ? member.substr(0, member.size() - 4) : ""; }

// Decoded pictures of one pack by asset name, read once per test program.
struct PackContents {
    ListFile list;
    Pack pack;
    std::map<std::string, Image> images;
    // Listed names that did not become an image, keyed by stem, with the reason.
    std::map<std::string, std::string> problems;
};

// Builds each kind once into a static map and hands out references; std::map never moves its
// elements, so earlier references stay valid as other kinds are added. Each listed line must be
// found in the pack, be readable with the password and decode; members that are not listed are
// never decoded.
const PackContents& Contents(const std::string& kind) {
    static std::map<std::string, PackContents> cache;
    auto it = cache.find(kind);
    if (it != cache.end()) return it->second;
    PackContents& c = cache[kind];
    c.list = ReadList("textures/" + kind + "/data.cfg");
    c.pack = ReadPack(DataPath("textures/" + kind + "/data.pak"), SJ_TEST_PACK_PASSWORD);
    for (const std::string& line : c.list.lines) {
        const PackMember* m = c.pack.Find(line);
        if (!m) {
            c.problems[Stem(line)] = "listed but not in the pack";
            continue;
        }
        if (!m->readOk) {
            c.problems[Stem(line)] = "cannot be read with the password";
            continue;
        }
        auto img = DecodeImage(m->data);
        if (!img) c.problems[Stem(line)] = "does not decode";
        else c.images[Stem(line)] = std::move(*img);
    }
    return c;
}

bool HaveArt(const std::string& kind) { return kind == "static" ? SJ_HAVE_ART_STATIC : SJ_HAVE_ART_CHARACTERS; }

class Packs : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(Packs, ListFileAndPackAgree) {
    const std::string kind = GetParam();
    if (!HaveArt(kind)) GTEST_SKIP() << "no " << kind << " art sources in this checkout";
    const PackContents& c = Contents(kind);
    ASSERT_EQ(c.list.error, "");
    ASSERT_EQ(c.pack.error, "");
    ASSERT_FALSE(c.list.lines.empty());
    std::set<std::string> listed;
    for (const std::string& line : c.list.lines) {
        // Up to 259 characters, no folder part, at least one character before a dot and a
        // three-letter extension. Stems must be unique, so "a.png" and "a.jpg" count as listed
        // twice.
        EXPECT_LE(line.size(), 259u);
        EXPECT_EQ(line.find_first_of("/\\"), std::string::npos) << "folder part in list line " << line;
        ASSERT_GE(line.size(), 5u) << line;
        EXPECT_EQ(line[line.size() - 4], '.') << "needs a 3-letter extension: " << line;
        EXPECT_NE(line.substr(line.size() - 4), ".jpe");
        EXPECT_TRUE(listed.insert(Stem(line)).second) << "listed twice: " << line;
    }
    for (const PackMember& m : c.pack.members) {
        // Every member of the pack, listed or not, must use traditional encryption and sit at the
        // archive root.
        EXPECT_TRUE(m.encryptedTraditional) << m.name << " is not under the traditional password";
        EXPECT_EQ(m.name.find_first_of("/\\"), std::string::npos) << m.name << " is not at the root";
    }
    // Problems found while building the contents become failures here only, so the other tests do
    // not repeat them.
    for (const auto& [name, problem] : c.problems) ADD_FAILURE() << name << ": " << problem;
}

TEST_P(Packs, HoldEveryNameTheGameLooksUp) {
    const std::string kind = GetParam();
    if (!HaveArt(kind)) GTEST_SKIP() << "no " << kind << " art sources in this checkout";
    const PackContents& c = Contents(kind);
    const std::vector<std::string> expected = kind == "static" ? kStaticNames : DynamicNames();
    EXPECT_EQ(expected.size(), kind == "static" ? 133u : 54u);
    for (const std::string& name : expected) EXPECT_TRUE(c.images.count(name)) << kind << " pack lacks " << name;
    // With every expected name present and stems unique, an equal line count leaves no room for
    // lines the game never asks for.
    EXPECT_EQ(c.list.lines.size(), expected.size()) << "names the game never uses are dead weight";
}

TEST_P(Packs, FirstEntryIsASmallUnobtrusivePicture) {
    const std::string kind = GetParam();
    if (!HaveArt(kind)) GTEST_SKIP() << "no " << kind << " art sources in this checkout";
    const PackContents& c = Contents(kind);
    ASSERT_FALSE(c.list.lines.empty());
    // The first line's picture must be at most 64 pixels high; a failed lookup means it was
    // missing or did not decode.
    auto it = c.images.find(Stem(c.list.lines[0]));
    ASSERT_NE(it, c.images.end());
    EXPECT_LE(it->second.height, 64) << "a missing name shows the first entry";
}

// Unfiltered rows decode about twice as fast as the predictors a general
// encoder picks; a picture that skipped the build's slimming step shows here.
TEST_P(Packs, PicturesAreKeptUnfiltered) {
    const std::string kind = GetParam();
    if (!HaveArt(kind)) GTEST_SKIP() << "no " << kind << " art sources in this checkout";
    const PackContents& c = Contents(kind);
    ASSERT_FALSE(c.pack.members.empty());
    // Checks each member of the pack, including any the list does not name.
    for (const PackMember& m : c.pack.members) {
        const testpng::Layout layout = testpng::ReadLayout(m.data);
        EXPECT_EQ(layout.error, "") << m.name;
        EXPECT_TRUE(layout.AllRowsUnfiltered()) << m.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Data, Packs, ::testing::Values("static", "dynamic"));

TEST(StaticPack, PicturesHaveTheSizesTheGameDrawsThemAt) {
    if (!SJ_HAVE_ART_STATIC) GTEST_SKIP() << "no static art sources in this checkout";
    const PackContents& c = Contents("static");
    for (const FixedSize& s : kStaticSizes) {
        auto it = c.images.find(s.name);
        if (it == c.images.end()) continue;  // reported by HoldEveryNameTheGameLooksUp
        EXPECT_EQ(it->second.width, s.width) << s.name;
        EXPECT_EQ(it->second.height, s.height) << s.name;
    }
    // Gives nullptr for an absent name, so each check below is skipped instead of failing a second
    // time.
    auto at = [&](const char* n) -> const Image* {
        auto it = c.images.find(n);
        return it == c.images.end() ? nullptr : &it->second;
    };
    // Tiled textures repeat cleanly only at power-of-two sizes.
    for (const char* n : {"gwin", "gborder", "gborder2"})
        if (const Image* img = at(n)) {
            EXPECT_TRUE(IsPowerOfTwo(img->width) && IsPowerOfTwo(img->height)) << n;
        }
    if (const Image* img = at("cloud1")) {
        EXPECT_LE(img->width, 128);
    }
    for (const char* n : {"bg1", "bg2", "bg3", "bg4"})
        if (const Image* img = at(n)) {
            EXPECT_LE(img->width, 256) << n;
        }
    // Each picture stays within 2048 on each side.
    for (const auto& [name, img] : c.images) {
        EXPECT_LE(img.width, 2048) << name;
        EXPECT_LE(img.height, 2048) << name;
    }
    // Title sparkles start only on fully opaque logo pixels; the rest must be clear.
    if (const Image* tit = at("tit")) {
        int opaque = 0, clear = 0;
        for (int y = 0; y < tit->height; ++y)
            for (int x = 0; x < tit->width; ++x) {
                // Counts fully opaque and fully clear pixels; partly transparent pixels count
                // toward neither, and both counts must pass 1000.
                opaque += tit->Alpha(x, y) == 255;
                clear += tit->Alpha(x, y) == 0;
            }
        EXPECT_GT(opaque, 1000);
        EXPECT_GT(clear, 1000);
    }
    // The overlay covers the windows: its middle must stay see-through.
    if (const Image* scr = at("scr")) {
        // Only the single pixel at 400,300 is tested.
        EXPECT_EQ(scr->Alpha(400, 300), 0);
    }
}

TEST(DynamicPack, StripsAreSquareFramesSideBySide) {
    if (!SJ_HAVE_ART_CHARACTERS) GTEST_SKIP() << "no animation sources in this checkout";
    const PackContents& c = Contents("dynamic");
    for (const auto& [name, img] : c.images) {
        ASSERT_GT(img.height, 0) << name;
        // A strip of square frames has a width that is a whole multiple of its height, so 480x60
        // holds 8 frames.
        EXPECT_EQ(img.width % img.height, 0) << name << " is " << img.width << "x" << img.height;
        EXPECT_LE(img.width, 2048) << name;
    }
    for (const FixedSize& s : DynamicFrameSizes()) {
        auto it = c.images.find(s.name);
        if (it == c.images.end()) continue;
        EXPECT_EQ(it->second.height, s.height) << s.name;
    }
    struct Frames {
        std::string name;
        int lo, hi;
    };
    // Inclusive frame ranges: gg_move 8 to 99 and gg_action 8 to 12; for each of the ten kinds
    // below, 6 to 10 for the stand, joke and angry loops and 8 to 10 for thanks.
    std::vector<Frames> counts = {{"gg_move", 8, 99}, {"gg_action", 8, 12}};
    for (const char* kind : {"boy", "woman", "man", "model", "audio", "lady", "oldman", "black", "girl", "vip"}) {
        for (const char* loop : {"_stand", "_joke", "_angry"}) counts.push_back({std::string(kind) + loop, 6, 10});
        counts.push_back({std::string(kind) + "_thanks", 8, 10});
    }
    for (const Frames& f : counts) {
        auto it = c.images.find(f.name);
        // Absent strips are reported by HoldEveryNameTheGameLooksUp; the height test guards the
        // division below.
        if (it == c.images.end() || it->second.height == 0) continue;
        // Integer division, so a 500x60 strip counts 8 frames even though the earlier modulo check
        // fails it.
        int n = it->second.width / it->second.height;
        EXPECT_GE(n, f.lo) << f.name;
        EXPECT_LE(n, f.hi) << f.name;
    }
}
