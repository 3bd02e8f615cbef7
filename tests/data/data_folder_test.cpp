// Checks the data folder the build lays beside the executable.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

#include "asset_names.h"
#include "data_support.h"
#include "tests/support/png_files.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;
using namespace datatest;

namespace {

// Returns bare file names, not paths, from directly inside one data folder.
std::vector<std::string> FilesIn(const std::string& relative) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code overload a missing folder leaves the loop empty instead of throwing, so
    // callers see an empty list.
    for (const auto& e : fs::directory_iterator(DataPath(relative), ec)) names.push_back(e.path().filename().string());
    // Sorted so results do not depend on the order the file system yields.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Lower(std::string s) {
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values,
    // which is undefined.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Reads and parses the string table; when the file cannot be read the result carries the error
// text "missing", so callers need only check the error field.
StringTableFile LoadStrings() {
    auto data = ReadFile(DataPath("config/strings.cfg"));
    if (!data) return {{}, "missing"};
    return ParseStringTable(*data);
}

// Same pattern for a font: an unreadable file becomes a FontFile whose error is "missing".
FontFile LoadFont(const std::string& name) {
    auto data = ReadFile(DataPath("font/" + name + ".fnt"));
    if (!data) {
        FontFile f;
        f.error = "missing";
        return f;
    }
    return ParseFont(*data);
}

}  // namespace

// Only folders whose sources this checkout has are required to exist.
TEST(DataFolder, HasEveryFolderTheGameReads) {
    struct Dir {
        const char* path;
        bool made;  // its sources are part of this checkout
    };
    // The SJ_HAVE_* build flags decide at compile time whether art and audio folders are expected.
    const Dir dirs[] = {{"config", true},           {"font", true},
                        {"cursors", true},          {"particles", true},
                        {"players", true},          {"splash", SJ_HAVE_ART_STATIC},
                        {"music", SJ_HAVE_AUDIO},   {"sound", SJ_HAVE_AUDIO},
                        {"textures/static", SJ_HAVE_ART_STATIC}, {"textures/dynamic", SJ_HAVE_ART_CHARACTERS}};
    for (const Dir& d : dirs) {
        // Folders with made false are skipped, not required to be absent.
        if (d.made) {
            EXPECT_TRUE(fs::is_directory(DataPath(d.path))) << d.path;
        }
    }
}

// ---------------------------------------------------------------- string table

TEST(StringTable, StartsWithItsHeaderAndHasNoByteOrderMark) {
    // The header is sixteen bytes long, so at least 17 bytes are needed before byte 16 can be read
    // as the line break that ends it.
    auto data = ReadFile(DataPath("config/strings.cfg"));
    ASSERT_TRUE(data);
    ASSERT_GE(data->size(), 17u);
    // A byte order mark would come before the bracket and make this comparison fail.
    EXPECT_EQ(std::string(data->begin(), data->begin() + 16), "[STRINGTABLE_V1]");
    EXPECT_TRUE((*data)[16] == '\n' || (*data)[16] == '\r');
    // Every byte must be printable ASCII, tab, CR or LF; the bytes of any byte order mark or UTF-8
    // sequence are above 127 and stop the test.
    for (std::uint8_t c : *data) ASSERT_TRUE(c == '\n' || c == '\r' || c == '\t' || (c >= 32 && c < 127)) << int(c);
}

// Checks the parsed table against the key list in asset_names.h.
TEST(StringTable, DefinesEveryKeyTheGameUses) {
    StringTableFile t = LoadStrings();
    ASSERT_EQ(t.error, "");
    // Guards the list itself: adding or dropping a key there without updating 98 fails here.
    EXPECT_EQ(kStringKeys.size(), 98u);
    for (const std::string& key : kStringKeys) {
        auto it = t.entries.find(key);
        ASSERT_NE(it, t.entries.end()) << "missing key " << key;
        EXPECT_FALSE(it->second.empty()) << key;
        // Each text must be non-empty and at most 8191 bytes long.
        EXPECT_LE(it->second.size(), 8191u) << key;
    }
}

// Checks texts for the ways the game embeds them.
TEST(StringTable, TextsSuitTheWayTheGameUsesThem) {
    StringTableFile t = LoadStrings();
    ASSERT_EQ(t.error, "");
    // Comic texts are print formats: a percent sign would be read as a conversion.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(t.entries["com" + std::to_string(i)].find('%'), std::string::npos) << "com" << i;
    // "Welcome" is followed by "!" or ", <name>!" by the game itself.
    const std::string& welcome = t.entries["Welcome"];
    // Asserted first because back() on an empty string is undefined.
    ASSERT_FALSE(welcome.empty());
    // The last character must be a letter or digit.
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(welcome.back()))) << welcome;
    // The price digits are appended to this text directly.
    EXPECT_NE(t.entries["Price:"].find('$'), std::string::npos);
}

// ---------------------------------------------------------------- fonts

struct FontCase {
    // Font file name without folder or extension.
    const char* name;
    int cell;             // required cell height, 0 = any
    const char* needed;   // characters the game draws with it (nullptr = all of 32-126)
    bool rim = false;     // letters carry a dark rim of their own
};

// Parameterised fixture; each FontCase below runs the whole font check once.
class Fonts : public ::testing::TestWithParam<FontCase> {};

TEST_P(Fonts, AreWellFormedWithEveryCharacterTheGameDraws) {
    const FontCase& fc = GetParam();
    auto raw = ReadFile(DataPath(std::string("font/") + fc.name + ".fnt"));
    ASSERT_TRUE(raw) << fc.name;
    // At least twelve bytes are needed to read the twelve-character header.
    ASSERT_GE(raw->size(), 12u);
    EXPECT_EQ(std::string(raw->begin(), raw->begin() + 12), "[BITMAPFONT]") << "header must be the first bytes";

    FontFile f = ParseFont(*raw);
    ASSERT_EQ(f.error, "") << fc.name;
    // The parser records whether a Char line came before the Bitmap line.
    EXPECT_FALSE(f.charBeforeBitmap) << "the Bitmap line must come before the Char lines";
    ASSERT_FALSE(f.bitmap.empty());

    // The texture name in the font file is relative to the font folder.
    auto texData = ReadFile(DataPath("font/" + f.bitmap));
    ASSERT_TRUE(texData) << f.bitmap;
    auto tex = DecodeImage(*texData);
    ASSERT_TRUE(tex) << f.bitmap;
    // Both texture sides must be powers of two.
    EXPECT_TRUE(IsPowerOfTwo(tex->width) && IsPowerOfTwo(tex->height)) << tex->width << "x" << tex->height;
    // White glyphs: colour comes from the game's tint. A rim is one dark
    // colour, blended towards white where it meets the letter.
    int rimPixels = 0;
    // Steps four bytes per RGBA pixel; fully transparent pixels are ignored whatever their colour.
    for (size_t i = 0; i < tex->rgba.size(); i += 4)
        if (tex->rgba[i + 3] > 0) {
            const int r = tex->rgba[i], g = tex->rgba[i + 1], b = tex->rgba[i + 2];
            // Pure white is letter ink and always allowed.
            if (r == 255 && g == 255 && b == 255) continue;
            // Any other visible colour is allowed only in a rim font.
            ASSERT_TRUE(fc.rim) << "pixel " << i / 4 << " is not white";
            // A rim pixel must have r ≥ g ≥ b and r below 255; (40, 30, 20) passes, while (20, 30,
            // 40) or pure red at 255 fails.
            ASSERT_TRUE(r >= g && g >= b && r < 255) << "pixel " << i / 4 << " is neither letter nor rim";
            // Only the dark part, red below 64, counts as rim; blended pixels near white do not.
            rimPixels += r < 64;
        }
    // More than 1000 dark pixels must exist, so a rim font whose rim was dropped fails.
    if (fc.rim) EXPECT_GT(rimPixels, 1000) << "no rim around the letters";

    std::string needed;
    // Without a list every printable ASCII character from 32 to 126 is required, 95 in all.
    if (fc.needed) needed = fc.needed;
    else
        for (int c = 32; c < 127; ++c) needed += static_cast<char>(c);
    // Space and '?' are required for every font, even "num", which lists only digits and signs.
    needed += " ?";
    for (unsigned char c : needed) EXPECT_TRUE(f.glyphs.count(c)) << fc.name << " lacks '" << c << "'";

    // Every glyph must share this height, so taking it from whichever glyph comes first makes no
    // difference.
    int cell = f.glyphs.begin()->second.h;
    if (fc.cell) {
        EXPECT_EQ(cell, fc.cell);
    }
    std::vector<GlyphRect> rects;
    for (const auto& [code, g] : f.glyphs) {
        EXPECT_EQ(g.h, cell) << "glyph " << code << ": every glyph has the cell height";
        EXPECT_GT(g.w, 0) << code;
        EXPECT_GE(g.x, 0);
        EXPECT_GE(g.y, 0);
        EXPECT_LE(g.x + g.w, tex->width) << code;
        EXPECT_LE(g.y + g.h, tex->height) << code;
        // Pre, width and post together must move the pen forward, or following text would overdraw
        // it.
        EXPECT_GT(g.w + g.pre + g.post, 0) << "glyph " << code << " does not advance";
        rects.push_back(g);
    }
    // At least one pixel between glyph rectangles, so filtering never mixes neighbours.
    for (size_t a = 0; a < rects.size(); ++a)
        for (size_t b = a + 1; b < rects.size(); ++b) {
            const GlyphRect &r = rects[a], &s = rects[b];
            // The +1 demands a gap of one pixel: a glyph at x 0 with width 10 and one at x 10
            // touch (11 > 10) and fail, while one at x 11 passes.
            bool apart = r.x + r.w + 1 <= s.x || s.x + s.w + 1 <= r.x || r.y + r.h + 1 <= s.y || s.y + s.h + 1 <= r.y;
            ASSERT_TRUE(apart) << "glyph rectangles touch in " << fc.name;
        }
    // The space is empty.
    const GlyphRect& sp = f.glyphs[' '];
    // Every pixel in the space glyph's rectangle must have alpha 0.
    for (int y = sp.y; y < sp.y + sp.h; ++y)
        for (int x = sp.x; x < sp.x + sp.w; ++x) ASSERT_EQ(tex->Alpha(x, y), 0) << "space is not empty";
}

// Five fonts: "font" and "big" have rims, "big" must have a cell 32 high, and "num" needs only its
// listed characters.
INSTANTIATE_TEST_SUITE_P(
    Data, Fonts,
    ::testing::Values(FontCase{"font", 0, nullptr, true}, FontCase{"big", 32, nullptr, true},
                      FontCase{"num", 0, "$0123456789-+,. "}, FontCase{"black", 0, nullptr},
                      FontCase{"large", 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// First and last rows of a text's letters inside the font's cell.
std::pair<int, int> InkRows(const std::string& fontName, const std::string& text) {
    // Gives the first and last inked rows, counted from the top of the glyph cell, over all
    // characters of the text.
    FontFile f = LoadFont(fontName);
    EXPECT_EQ(f.error, "") << fontName;
    auto texData = ReadFile(DataPath("font/" + f.bitmap));
    auto tex = texData ? DecodeImage(*texData) : std::nullopt;
    if (!tex) {
        ADD_FAILURE() << "no texture for " << fontName;
        return {0, 0};
    }
    // Sentinels: the first inked row sets both; text with no ink returns them unchanged.
    int top = 1 << 20, bottom = -1;
    for (unsigned char c : text) {
        const GlyphRect& g = f.glyphs[c];
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x)
                if (tex->Alpha(g.x + x, g.y + y) > 64) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
    }
    return {top, bottom};
}

}  // namespace

// The group-photo card writes "Earnings" at y 250 and the amount at y 270,
// both outlined by a pixel: the amount's letters must start below the
// label's descenders.
TEST(Fonts, TheCardsAmountClearsItsEarningsLabel) {
    // Both texts are measured in their own fonts: the label in "font", the amount in "num".
    StringTableFile t = LoadStrings();
    ASSERT_EQ(t.error, "");
    const auto label = InkRows("font", t.entries["Earnings"]);
    const auto amount = InkRows("num", "$0123456789");
    // The ±1 allows for the one-pixel outlines; if the label ink ends at row 20 and the amount's
    // starts at row 3, 271 < 272 passes, while starting at row 2 fails.
    EXPECT_LT(250 + label.second + 1, 270 + amount.first - 1)
        << "label ink ends at " << 250 + label.second << ", amount ink starts at " << 270 + amount.first;
}

// Every byte used anywhere in the string table must exist in each text font.
TEST(Fonts, DrawEveryCharacterOfTheStringTable) {
    StringTableFile t = LoadStrings();
    ASSERT_EQ(t.error, "");
    std::set<unsigned char> used;
    for (const auto& [k, v] : t.entries)
        for (unsigned char c : v)
            if (c != '\n') used.insert(c);
    // "num" is left out: it only draws amounts.
    for (const char* name : {"font", "big", "black", "large"}) {
        FontFile f = LoadFont(name);
        ASSERT_EQ(f.error, "") << name;
        for (unsigned char c : used) EXPECT_TRUE(f.glyphs.count(c)) << name << " lacks '" << c << "'";
    }
}

// One placement: a text, the font and scale it is drawn with, and the room it has.
struct Fit {
    const char* key;   // string-table key, or a literal text when prefixed with '='
    const char* font;
    // Passed with each line to LineWidth, so widths are compared at the drawn size.
    float scale;
    float maxWidth;
    // Upper bound on the number of lines after splitting the text.
    int maxLines;
    // Appended to the text before measuring, for places where the game adds characters, such as
    // "2000" after "Price:".
    const char* suffix = "";
};

// Parameterised fixture; each Fit instance below is one case.
class TextFit : public ::testing::TestWithParam<Fit> {};

TEST_P(TextFit, StaysInsideItsPlace) {
    const Fit& fit = GetParam();
    StringTableFile t = LoadStrings();
    ASSERT_EQ(t.error, "");
    std::string text;
    // A leading '=' marks a literal: "=$8888" measures "$8888" and needs no string table.
    if (fit.key[0] == '=') text = fit.key + 1;
    else {
        // Asserted first so a missing key fails by name instead of being measured as an empty
        // entry.
        ASSERT_TRUE(t.entries.count(fit.key)) << fit.key;
        text = t.entries[fit.key];
    }
    text += fit.suffix;
    FontFile f = LoadFont(fit.font);
    ASSERT_EQ(f.error, "");
    // The text is split into lines and each line is measured on its own.
    auto lines = sjtest::Lines(text);
    EXPECT_LE(static_cast<int>(lines.size()), fit.maxLines) << fit.key;
    for (const std::string& l : lines)
        EXPECT_LE(f.LineWidth(l, fit.scale), fit.maxWidth) << fit.key << ": \"" << l << "\"";
}

// One case per place a text is drawn; the same key may appear more than once, with different
// fonts, scales or suffixes.
INSTANTIATE_TEST_SUITE_P(
    Data, TextFit,
    ::testing::Values(
        Fit{"Loading...", "font", 1, 300, 1}, Fit{"Click_anywhere_to_play", "font", 1, 320, 1},
        Fit{"Click_here_to_select_player", "font", 1, 300, 1}, Fit{"Enter_your_name", "font", 1, 300, 1},
        Fit{"Music_Volume", "font", 1, 180, 1}, Fit{"Sound_Effects", "font", 1, 180, 1},
        Fit{"Full_Screen", "font", 1, 190, 1}, Fit{"Are_you_sure?", "font", 1, 320, 1},
        Fit{"Click_here_for_upgrades", "font", 1, 450, 1}, Fit{"Upgrade", "font", 0.8f, 110, 1},
        Fit{"Price:", "font", 1, 240, 1, "2000"}, Fit{"shop_nomoney", "font", 1, 240, 2},
        Fit{"shop_print2", "font", 1, 240, 1}, Fit{"shop_print3", "font", 1, 240, 1},
        Fit{"shop_photo2", "font", 1, 240, 1}, Fit{"shop_photo3", "font", 1, 240, 1},
        Fit{"shop_lister2", "font", 1, 240, 1}, Fit{"shop_lister3", "font", 1, 240, 1},
        Fit{"shop_pstol2", "font", 1, 240, 1}, Fit{"shop_pstol3", "font", 1, 240, 1},
        Fit{"shop_bstol2", "font", 1, 240, 1}, Fit{"shop_bstol3", "font", 1, 240, 1},
        Fit{"shop_table2", "font", 1, 240, 1}, Fit{"shop_trash2", "font", 1, 240, 1},
        Fit{"shop_sel", "font", 1, 240, 1}, Fit{"desc_print", "font", 1, 240, 2},
        Fit{"desc_photo", "font", 1, 240, 2}, Fit{"desc_lister", "font", 1, 240, 2},
        Fit{"desc_pstol", "font", 1, 240, 2}, Fit{"desc_bstol", "font", 1, 240, 2},
        Fit{"desc_table", "font", 1, 240, 2}, Fit{"desc_trash", "font", 1, 240, 2},
        Fit{"Sorry", "font", 1, 390, 2}, Fit{"Target", "font", 1, 90, 1}, Fit{"Expert", "font", 1, 90, 1},
        Fit{"Score", "font", 1, 100, 1}, Fit{"Money", "font", 1, 100, 1}, Fit{"Earnings", "font", 1, 160, 1},
        Fit{"Good_Job!", "font", 1, 200, 1}, Fit{"Click_to_continue", "font", 1, 400, 1},
        Fit{"newaward", "font", 1, 400, 1}, Fit{"Open", "font", 0.8f, 120, 1}, Fit{"Closed", "font", 0.8f, 120, 1},
        Fit{"award1", "font", 0.8f, 150, 1}, Fit{"award2", "font", 0.8f, 150, 1},
        Fit{"award3", "font", 0.8f, 150, 1}, Fit{"award4", "font", 0.8f, 150, 1},
        Fit{"award5", "font", 0.8f, 150, 1}, Fit{"award6", "font", 0.8f, 150, 1},
        Fit{"award7", "font", 0.8f, 150, 1}, Fit{"award8", "font", 0.8f, 150, 1},
        // window captions on their plate (main font at 0.8)
        Fit{"Players", "font", 0.8f, 220, 1}, Fit{"Options", "font", 0.8f, 220, 1},
        Fit{"Awards", "font", 0.8f, 220, 1}, Fit{"Exit", "font", 0.8f, 220, 1},
        Fit{"Start_Game", "font", 0.8f, 220, 1}, Fit{"Upgrades", "font", 0.8f, 220, 1},
        Fit{"Pause", "font", 0.8f, 220, 1}, Fit{"Results", "font", 0.8f, 220, 1},
        Fit{"Welcome", "font", 0.8f, 220, 1, "!"},
        // the plate line with the longest possible name, and a full list row
        Fit{"Welcome", "font", 1, 300, 1, ", MMMMMMMMMMMM!"}, Fit{"=MMMMMMMMMMMM", "font", 1, 260, 1},
        Fit{"=WWWWWWWWWWWW", "font", 1, 260, 1},
        // button captions (big font) inside their buttons
        Fit{"Create", "big", 1, 140, 1}, Fit{"Delete", "big", 1, 140, 1}, Fit{"OK", "big", 1, 140, 1},
        Fit{"Start_Game", "big", 1, 280, 1}, Fit{"Options", "big", 1, 260, 1}, Fit{"Awards", "big", 1, 260, 1},
        Fit{"Exit", "big", 1, 260, 1}, Fit{"Back", "big", 1, 260, 1}, Fit{"New_Game", "big", 1, 280, 1},
        Fit{"Continue", "big", 1, 280, 1}, Fit{"Yes", "big", 1, 150, 1}, Fit{"No", "big", 1, 150, 1},
        Fit{"Menu", "big", 1, 170, 1}, Fit{"Play", "big", 1, 260, 1}, Fit{"Buy", "big", 1, 190, 1},
        Fit{"Cancel", "big", 1, 170, 1}, Fit{"Play_Again", "big", 1, 260, 1}, Fit{"Main_Menu", "big", 1, 260, 1},
        Fit{"Skip", "big", 1, 250, 1},
        // the name field: twelve wide letters and the caret
        Fit{"=WWWWWWWWWWWW|", "big", 1, 280, 1}, Fit{"=MMMMMMMMMMMM|", "big", 1, 280, 1},
        // hint cards (big font at 0.8)
        Fit{"Hint", "big", 0.8f, 230, 1}, Fit{"hint1", "big", 0.8f, 230, 3}, Fit{"hint2", "big", 0.8f, 230, 3},
        Fit{"hint3", "big", 0.8f, 230, 3}, Fit{"hint4", "big", 0.8f, 230, 3}, Fit{"hint5", "big", 0.8f, 230, 3},
        Fit{"hint6", "big", 0.8f, 230, 3}, Fit{"hint7", "big", 0.8f, 230, 3}, Fit{"hint8", "big", 0.8f, 230, 3},
        Fit{"hint9", "big", 0.8f, 230, 3}, Fit{"hint10", "big", 0.8f, 230, 3},
        Fit{"hint11", "big", 0.8f, 230, 3},
        // comic pages (comic font at 0.8)
        Fit{"com1", "black", 0.8f, 230, 3}, Fit{"com2", "black", 0.8f, 230, 3}, Fit{"com3", "black", 0.8f, 230, 3},
        Fit{"com4", "black", 0.8f, 230, 3}, Fit{"com5", "black", 0.8f, 230, 3}, Fit{"com6", "black", 0.8f, 230, 3},
        // titles at scale 1, and the biggest earnings
        Fit{"Get_Ready!", "large", 1, 380, 1}, Fit{"finish", "large", 1, 380, 1},
        Fit{"=$8888", "num", 1, 120, 1}, Fit{"=$9999", "num", 1, 120, 1}),
    [](const auto& info) {
        // Test names use the font and the case index, since keys hold characters such as '.', '!'
        // and '?' that gtest names cannot contain, and repeated keys would clash; case 0 becomes
        // "font_0".
        std::string n = std::string(info.param.font) + "_" + std::to_string(info.index);
        return n;
    });

// ---------------------------------------------------------------- particles

namespace {
struct Ps {
    std::int32_t emission;
    float lifetime, lifeMin, lifeMax;
    std::uint8_t relative, pad[3];
    std::uint32_t slot;
};
// Reads a float at any byte offset with memcpy, which works at unaligned offsets such as 1 and 5;
// the bytes are taken in the machine's own order.
float F(const Bytes& b, size_t at) {
    float v;
    std::memcpy(&v, &b[at], 4);
    return v;
}
}  // namespace

// Each particle file is checked field by field at fixed byte offsets.
TEST(Particles, EveryFileIs128BytesAndSuitsHowTheGameFiresIt) {
    struct Use {
        const char* name;
        bool continuous;    // fired once and never stopped
        float timeScale;    // copies of eff run at quarter speed
        float maxRunTime;   // spawned copies must end within this (0 = not spawned)
    };
    const Use uses[] = {{"snd", true, 1, 0},   {"smoke", true, 1, 0}, {"flash", false, 1, 0},
                        {"wow", false, 1, 0},  {"work", true, 1, 0},  {"cur", true, 1, 0},
                        {"tit", false, 1, 2},  {"eff", false, 0.25f, 0.5f}};
    // Exactly eight files, one per entry below, so an extra or missing file fails.
    EXPECT_EQ(FilesIn("particles").size(), 8u);
    for (const Use& u : uses) {
        SCOPED_TRACE(u.name);
        auto b = ReadFile(DataPath(std::string("particles/") + u.name + ".ps"));
        ASSERT_TRUE(b);
        // The offsets below rely on this size; a shorter file would otherwise be read past its
        // end.
        ASSERT_EQ(b->size(), 128u);
        std::uint32_t slot;
        // The first word must be zero.
        std::memcpy(&slot, b->data(), 4);
        EXPECT_EQ(slot, 0u);
        std::int32_t emission;
        std::memcpy(&emission, b->data() + 4, 4);
        // Lifetime, lifeMin and lifeMax lie at offsets 8, 12 and 16.
        float lifetime = F(*b, 8), lifeMin = F(*b, 12), lifeMax = F(*b, 16);
        // Byte 28 must be 0 or 1, and bytes 29 to 31 after it zero.
        EXPECT_TRUE((*b)[28] == 0 || (*b)[28] == 1);
        EXPECT_EQ((*b)[29] | (*b)[30] | (*b)[31], 0);
        // Every other word from 8 to 124, 29 in all, must be a finite float: no NaN or infinity.
        for (size_t at = 8; at < 128; at += 4)
            if (at != 28) {
                EXPECT_TRUE(std::isfinite(F(*b, at))) << "offset " << at;
            }
        EXPECT_GT(emission, 0);
        EXPECT_GT(lifeMin, 0.f);
        EXPECT_LE(lifeMin, lifeMax);
        // Words at 32/36, 40/44, 48/52 and 56/60 form min/max pairs; each min must not exceed its
        // max.
        for (size_t at = 32; at < 64; at += 8) EXPECT_LE(F(*b, at), F(*b, at + 4)) << "min above max at " << at;
        // The eight words from 88 to 116 must lie in 0..1, except that a negative value at 88 is
        // allowed.
        for (size_t at = 88; at < 120; at += 4) {
            if (at == 88 && F(*b, at) < 0) continue;  // keep the sprite's colours
            EXPECT_GE(F(*b, at), 0.f) << at;
            EXPECT_LE(F(*b, at), 1.f) << at;
        }
        if (u.continuous) {
            // A continuous effect must carry exactly -1 as its lifetime.
            EXPECT_EQ(lifetime, -1.f);
        } else {
            // A burst that never ends would pile up; one shorter than a frame emits nothing.
            EXPECT_GT(lifetime, 0.f);
            // One 60 Hz frame scaled by the time scale: for "eff", 0.25 / 60 is about 0.0042
            // seconds.
            float frame = (1.f / 60.f) * u.timeScale;
            EXPECT_GT(lifetime, frame);
            // For example, emission 10 with lifetime 0.05 gives 0.5 and fails; lifetime 0.1 gives
            // 1 and passes.
            EXPECT_GE(emission * lifetime, 1.f) << "a burst should make at least one particle";
            if (u.maxRunTime > 0) {
                // The last particle can start at the end of the lifetime and live lifeMax longer;
                // for "tit", 1.2 + 0.7 = 1.9 stays under 2.
                EXPECT_LT(lifetime + lifeMax, u.maxRunTime);
            }
        }
    }
}

// ---------------------------------------------------------------- cursors

TEST(Cursors, BothParseAsAnimatedCursorsWithTheirHotSpotsOnTheShape) {
    struct C {
        const char* name;
        int hotX, hotY;
    };
    // Each cursor has its expected hot spot; one is near the top-left corner, the other 10 pixels
    // to the right.
    for (const C& c : {C{"gcur", 1, 1}, C{"gcura", 10, 1}}) {
        SCOPED_TRACE(c.name);
        auto b = ReadFile(DataPath(std::string("cursors/") + c.name + ".ani"));
        ASSERT_TRUE(b);
        AnimatedCursor a = ParseAnimatedCursor(*b);
        ASSERT_EQ(a.error, "");
        // The file must declare at least one frame and a positive rate.
        ASSERT_GE(a.frames, 1);
        EXPECT_GT(a.rate, 0);
        // Every image must be 32 × 32 at 32 bits, so the 32-wide indexing below holds.
        for (const CursorFrame& f : a.images) {
            EXPECT_EQ(f.width, 32);
            EXPECT_EQ(f.height, 32);
            EXPECT_EQ(f.bitCount, 32);
            // The stored hot spot may be up to two pixels from the expected one.
            EXPECT_LE(std::abs(f.hotX - c.hotX), 2);
            EXPECT_LE(std::abs(f.hotY - c.hotY), 2);
            // The point that clicks is on the drawn tip.
            int opaque = 0, transparent = 0;
            // Looks at the 3 × 3 block around the hot spot, clipped to the image, and needs at
            // least one pixel with alpha 128 or more.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int x = f.hotX + dx, y = f.hotY + dy;
                    // (y * 32 + x) * 4 + 3 is the alpha byte of a BGRA pixel.
                    if (x >= 0 && y >= 0 && x < 32 && y < 32 && f.bgra[(y * 32 + x) * 4 + 3] >= 128) ++opaque;
                }
            // Counts fully transparent pixels; more than 256 of the 1024 must be clear.
            for (size_t i = 3; i < f.bgra.size(); i += 4) transparent += f.bgra[i] == 0;
            EXPECT_GT(opaque, 0) << "nothing drawn at the hot spot";
            EXPECT_GT(transparent, 32 * 32 / 4) << "a cursor needs a transparent surround";
        }
    }
}

TEST(Cursors, ReaderRejectsBrokenFiles) {
    auto b = ReadFile(DataPath("cursors/gcura.ani"));
    ASSERT_TRUE(b);
    // Keeps only the first half of a valid file.
    Bytes truncated(b->begin(), b->begin() + static_cast<long>(b->size() / 2));
    EXPECT_NE(ParseAnimatedCursor(truncated).error, "");
    Bytes wrongTag = *b;
    // Offset 8 holds the RIFF form type; "AVI " there makes a valid RIFF file of the wrong kind.
    std::memcpy(&wrongTag[8], "AVI ", 4);
    EXPECT_NE(ParseAnimatedCursor(wrongTag).error, "");
    Bytes hugeChunk = *b;
    // 0xFFFFFFFF as a chunk size reaches far past the end of the file.
    hugeChunk[16] = hugeChunk[17] = hugeChunk[18] = hugeChunk[19] = 0xFF;  // anih size
    EXPECT_NE(ParseAnimatedCursor(hugeChunk).error, "");
}

// ---------------------------------------------------------------- options and players

TEST(Options, DefaultFileIsWindowedWithBothVolumesAt70AndNoPlayer) {
    // The shipped default; the data folder gets a copy only where it has none.
    auto b = ReadFile(std::string(SJ_STAGE_PATH) + "/config/options.cfg");
    // The file has a fixed size of 269 bytes.
    ASSERT_TRUE(b);
    ASSERT_EQ(b->size(), 269u);
    // Byte 0 must be 1.
    EXPECT_EQ((*b)[0], 1);
    // The two volumes are floats at the unaligned offsets 1 and 5, read with F.
    EXPECT_FLOAT_EQ(F(*b, 1), 0.7f);
    EXPECT_FLOAT_EQ(F(*b, 5), 0.7f);
    // The name field starts at byte 9; "?" followed by zeros up to byte 268 is the no-player
    // value.
    EXPECT_EQ((*b)[9], '?');
    for (size_t i = 10; i < 269; ++i) ASSERT_EQ((*b)[i], 0) << i;
}

TEST(Options, DataFolderHoldsAWholeWritableOptionsFile) {
    // Playing from the build folder rewrites it, so only its form is checked here.
    auto b = ReadFile(DataPath("config/options.cfg"));
    ASSERT_TRUE(b);
    ASSERT_EQ(b->size(), 269u);
    // strnlen stops at 260 bytes, the end of the file, so a name with no terminating zero cannot
    // be read past it.
    std::string player(reinterpret_cast<const char*>(b->data()) + 9,
                       strnlen(reinterpret_cast<const char*>(b->data()) + 9, 260));
    // Either the "?" of the default or a name of 1 to 12 letters and digits.
    EXPECT_TRUE(player == "?" || std::regex_match(player, std::regex("[A-Za-z0-9]{1,12}"))) << player;
    // The folder must be writable, not only the file.
    EXPECT_EQ(access(DataPath("config").c_str(), W_OK), 0) << "the game rewrites the options file";
}

TEST(Players, FolderIsWritableAndHoldsNothingButProfiles) {
    const std::string dir = DataPath("players");
    ASSERT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(access(dir.c_str(), W_OK), 0);
    // The build ships it empty; profiles written by playing from the build folder
    // are the only thing allowed to appear here later.
    const std::regex profile("[A-Za-z0-9]{1,12}\\.cfg");
    // An empty folder passes; each file present must be a 1–12 character alphanumeric name with
    // ".cfg" and exactly 1859 bytes long.
    for (const std::string& name : FilesIn("players")) {
        EXPECT_TRUE(std::regex_match(name, profile)) << "stray file in players: " << name;
        EXPECT_EQ(fs::file_size(dir + "/" + name), 1859u) << name;
    }
}

TEST(DataFolder, ShipsNoDeveloperProfile) {
    std::error_code ec;
    // Walks the whole data folder; an unreadable folder only ends the walk early.
    for (const auto& e : fs::recursive_directory_iterator(DataPath(""), ec))
        EXPECT_EQ(Lower(e.path().filename().string()).find("trace1776"), std::string::npos) << e.path();
    auto opts = ReadFile(DataPath("config/options.cfg"));
    ASSERT_TRUE(opts);
    // The player name is read from byte 9 up to the first zero byte.
    std::string player(reinterpret_cast<const char*>(opts->data()) + 9);
    EXPECT_NE(Lower(player), "trace1776");
}

// ---------------------------------------------------------------- sounds, music, splash

namespace {
void ExpectExactlyNames(const std::string& folder, const std::vector<std::string>& expected) {
    std::set<std::string> names;
    for (const std::string& file : FilesIn(folder)) {
        // Hidden files are reported, not ignored.
        EXPECT_NE(file[0], '.') << "hidden file in " << folder << ": " << file;
        // Five characters are the least for one name letter, a dot and a three-letter extension.
        ASSERT_GE(file.size(), 5u) << file;
        EXPECT_EQ(file[file.size() - 4], '.') << "needs a 3-letter extension: " << file;
        EXPECT_TRUE(fs::is_regular_file(DataPath(folder + "/" + file))) << file;
        // The extension is cut off so names compare with the lists in asset_names.h.
        names.insert(file.substr(0, file.size() - 4));
    }
    EXPECT_EQ(names, std::set<std::string>(expected.begin(), expected.end())) << folder;
    // The file count is compared too, because the set hides duplicates: "click.wav" and
    // "click.ogg" give one name but two files, and this line fails.
    EXPECT_EQ(FilesIn(folder).size(), expected.size()) << "every file in " << folder << " is loaded";
}
}  // namespace

TEST(Sounds, FoldersHoldExactlyTheGamesSoundsAndMusic) {
    // Skipped, not failed, when the checkout has no audio sources.
    if (!SJ_HAVE_AUDIO) GTEST_SKIP() << "no sound sources in this checkout";
    ExpectExactlyNames("sound", kSoundNames);
    ExpectExactlyNames("music", kMusicNames);
}

TEST(DataFolder, LoosePicturesAreKeptUnfiltered) {
    // Every picture of the folders outside the packs, whatever is added later.
    std::vector<std::string> pictures;
    // Collects every PNG in these two folders, so pictures added later are checked too.
    for (const std::string folder : {"font", "splash"})
        for (const std::string& file : FilesIn(folder))
            if (file.ends_with(".png")) pictures.push_back(folder + "/" + file);
    // Fewer pictures are expected when the splash art is not part of the build.
    ASSERT_GE(pictures.size(), SJ_HAVE_ART_STATIC ? 9u : 5u) << "the font pages and splash pictures";
    for (const std::string& name : pictures) {
        auto bytes = ReadFile(DataPath(name));
        ASSERT_TRUE(bytes) << name;
        const testpng::Layout layout = testpng::ReadLayout(*bytes);
        EXPECT_EQ(layout.error, "") << name;
        // Every scanline of the PNG must use filter type none.
        EXPECT_TRUE(layout.AllRowsUnfiltered()) << name;
    }
}

TEST(Splash, PicturesHaveTheirFixedSizes) {
    if (!SJ_HAVE_ART_STATIC) GTEST_SKIP() << "no static art sources in this checkout";
    // The four splash pictures and their exact pixel sizes.
    for (auto [name, w, h] : {std::tuple{"publisher.png", 800, 600}, std::tuple{"velto.png", 800, 600},
                              std::tuple{"intro.png", 800, 600}, std::tuple{"bar.png", 16, 44}}) {
        auto b = ReadFile(DataPath(std::string("splash/") + name));
        ASSERT_TRUE(b) << name;
        auto img = DecodeImage(*b);
        ASSERT_TRUE(img) << name;
        EXPECT_EQ(img->width, w) << name;
        EXPECT_EQ(img->height, h) << name;
    }
}
