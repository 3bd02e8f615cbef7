/*
 * Checks that Font reads bitmap-font text files and lays out and draws strings from them. The
 * files and the glyph texture are served by the fixture's fake engine. Each Render sends one quad
 * per glyph to it, and the tests compare the recorded corners, texture coordinates, colours and
 * depths with widths traced by hand. The fixture registers the shared glyph file in SetUp, and
 * tests clear the recorded quads between renders.
 */
#include <numbers>
#include <string>

#include "engine/helpers/font.h"
#include "engine/helpers/sprite.h"
#include "tests/helpers/helpers_test_util.h"

namespace {

// Glyphs on a 256 by 256 texture: A is 10 wide with 1 before and 2 after
// (13 in all), B is 12 wide (12), the question mark 8 wide with 1 after (9).
const char kFontFile[] =
    "[BITMAPFONT]\r\n"
    "\r\n"
    "Bitmap = glyphs.png\r\n"
    "Char = \"A\", 0, 0, 10, 20, 1, 2\r\n"
    "Char=42,10,0,12,20,0,0\n"
    "Char = \"?\" , 30 , 0 , 8 , 16 , 0 , 1\r"
    "Char = e9, 40, 0, 6, 10, 0, 0\n";

class FontTest : public HelpersTest {
protected:
    // The texture is registered under the font file's directory. Its surface is 256 by 256 while
    // the source image is 200 by 100, so texture coordinates come out as fractions of 256.
    void SetUp() override {
        tex = fake.AddTexture("data/font/glyphs.png", 256, 256, 200, 100);
        fake.AddFile("data/font/test.fnt", kFontFile);
    }

    // x of the left edge of every glyph drawn since the last Clear.
    std::vector<float> Lefts() const {
        std::vector<float> xs;
        for (const Quad& q : fake.quads) xs.push_back(q.v[0].x);
        return xs;
    }
    std::vector<float> Tops() const {
        std::vector<float> ys;
        for (const Quad& q : fake.quads) ys.push_back(q.v[0].y);
        return ys;
    }
    void Clear() { fake.quads.clear(); }

    TextureHandle tex = 0;
};

TEST_F(FontTest, ReadsBitmapAndGlyphLines) {
    Font f("data/font/test.fnt");
    EXPECT_EQ(f.GetTexture(), tex);
    // Exactly one texture request, for the Bitmap name joined to the font's directory.
    EXPECT_EQ(fake.textureRequests, std::vector<std::string>{"data/font/glyphs.png"});
    EXPECT_EQ(f.GetHeight(), 20);

    struct Glyph {
        unsigned char code;
        float x, y, w, h, pre, post;
    };
    const Glyph glyphs[] = {{'A', 0, 0, 10, 20, 1, 2},
                            {'B', 10, 0, 12, 20, 0, 0},
                            {'?', 30, 0, 8, 16, 0, 1},
                            {0xE9, 40, 0, 6, 10, 0, 0}};
    for (const Glyph& g : glyphs) {
        SCOPED_TRACE(int(g.code));
        Sprite* s = f.GetSprite(g.code);
        ASSERT_NE(s, nullptr);
        float x, y, w, h;
        s->GetTextureRect(&x, &y, &w, &h);
        EXPECT_EQ(x, g.x);
        EXPECT_EQ(y, g.y);
        EXPECT_EQ(w, g.w);
        EXPECT_EQ(h, g.h);
        EXPECT_EQ(s->GetTexture(), tex);
        EXPECT_EQ(f.GetPreWidth(g.code), g.pre);
        EXPECT_EQ(f.GetPostWidth(g.code), g.post);
    }
    EXPECT_EQ(f.GetSprite('C'), nullptr);
    // A well-formed file writes nothing to the log.
    EXPECT_TRUE(fake.log.empty());
}

// The Bitmap value loses its trailing spaces and goes after the font path's directory. That
// directory ends at whichever separator, '/' or '\', comes last; a bare font name adds no
// directory.
TEST_F(FontTest, TextureIsLookedForBesideTheFontFile) {
    struct Case {
        const char* font;
        const char* texture;
    };
    const Case cases[] = {
        {"data/font/font.fnt", "data/font/g.png"},
        {"data\\font\\font.fnt", "data\\font\\g.png"},
        {"a/b\\c/font.fnt", "a/b\\g.png"},  // the last backslash wins
        {"font.fnt", "g.png"},
    };
    for (const Case& c : cases) {
        fake.textureRequests.clear();
        fake.AddFile(c.font, "[BITMAPFONT]\nBitmap=g.png   \nChar=\"A\",0,0,1,1,0,0\n");
        Font f(c.font);
        EXPECT_EQ(fake.textureRequests, std::vector<std::string>{c.texture}) << c.font;
    }
}

// A missing file fails silently. A wrong header, including the right header in lower case, or an
// empty file logs exactly one message naming the font. Either way the font must draw and measure
// nothing.
TEST_F(FontTest, BadFilesGiveAnEmptyFont) {
    struct Case {
        const char* what;
        const char* text;  // null: no file at all
        bool logs;
    };
    const Case cases[] = {
        {"missing file", nullptr, false},
        {"wrong header", "[BITMAPFONT2]\nBitmap = glyphs.png\nChar = \"A\",0,0,9,9,0,0\n", true},
        {"header in lower case", "[bitmapfont]\nChar = \"A\",0,0,9,9,0,0\n", true},
        {"empty file", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.log.clear();
        if (c.text) fake.AddFile("bad.fnt", c.text);
        Font f(c.text ? "bad.fnt" : "nowhere.fnt");
        EXPECT_EQ(f.GetSprite('A'), nullptr);
        EXPECT_EQ(f.GetStringWidth("AAA"), 0);
        Clear();
        f.Render(0, 0, ALIGN_LEFT, "AAA");
        EXPECT_TRUE(fake.quads.empty());
        if (c.logs) {
            ASSERT_EQ(fake.log.size(), 1u);
            EXPECT_EQ(fake.log[0], "Font bad.fnt has incorrect format.");
        } else {
            EXPECT_TRUE(fake.log.empty());
        }
    }
}

// A is made before any texture and keeps handle 0. The fake answers missing.png with anyTexture,
// 0, which the font treats as a failure and stops reading, so B never appears.
TEST_F(FontTest, TextureFailureStopsReadingButKeepsEarlierGlyphs) {
    fake.AddFile("f.fnt",
                 "[BITMAPFONT]\n"
                 "Char = \"A\", 1, 2, 3, 4, 0, 0\n"
                 "Bitmap = missing.png\n"
                 "Char = \"B\", 1, 2, 3, 4, 0, 0\n");
    Font f("f.fnt");
    ASSERT_NE(f.GetSprite('A'), nullptr);
    EXPECT_EQ(f.GetSprite('A')->GetTexture(), 0u);
    EXPECT_EQ(f.GetSprite('B'), nullptr);
}

// Codes are hex, with leading zeros allowed and any letter case, or one quoted character, even
// '"'. Text between Char and '=' is skipped. A value over 0xFF, an unclosed quote, an empty code
// or a missing '=' gives no glyph. Numbers stop at the first non-number, and overflow clamps to
// 2147483647.
TEST_F(FontTest, CharLineCodesAndNumbers) {
    struct Case {
        const char* line;
        int code;     // glyph expected, or -1 for none
        int numbers[6];
    };
    const Case cases[] = {
        {"Char = 41, 1, 2, 3, 4, 5, 6", 0x41, {1, 2, 3, 4, 5, 6}},
        {"Char = 0041,1,2,3,4,5,6", 0x41, {1, 2, 3, 4, 5, 6}},
        {"Char = fF, 1, 2, 3, 4, 5, 6", 0xFF, {1, 2, 3, 4, 5, 6}},
        {"Char = \"\"\", 1, 2, 3, 4, 5, 6", '"', {1, 2, 3, 4, 5, 6}},
        {"Char x y = \"z\", 7, 8, 9, 10, -1, -2", 'z', {7, 8, 9, 10, -1, -2}},
        {"Char = 100, 1, 2, 3, 4, 5, 6", -1, {}},
        {"Char = 123456789, 1, 2, 3, 4, 5, 6", -1, {}},
        {"Char = \"A, 1, 2, 3, 4, 5, 6", -1, {}},
        {"Char = , 1, 2, 3, 4, 5, 6", -1, {}},
        {"Char 41, 1, 2, 3, 4, 5, 6", -1, {}},
        // Missing numbers are 0.
        {"Char = 41, 1, 2, 3", 0x41, {1, 2, 3, 0, 0, 0}},
        {"Char = 41", 0x41, {0, 0, 0, 0, 0, 0}},
        {"Char = 41, 1, x, 3, 4, 5, 6", 0x41, {1, 0, 0, 0, 0, 0}},
        {"Char = 41, 99999999999, 2, 3, 4, 5, 6", 0x41, {2147483647, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        fake.AddFile("c.fnt", std::string("[BITMAPFONT]\nBitmap = c.png\n") + c.line + "\n");
        fake.AddTexture("c.png", 64, 64, 64, 64);
        Font f("c.fnt");
        int found = -1;
        // Scans every byte value and keeps the last one with a glyph; each file here has a single
        // Char line.
        for (int code = 0; code < 256; ++code)
            if (f.GetSprite(static_cast<unsigned char>(code))) found = code;
        ASSERT_EQ(found, c.code);
        if (found < 0) continue;
        float x, y, w, h;
        f.GetSprite(static_cast<unsigned char>(found))->GetTextureRect(&x, &y, &w, &h);
        EXPECT_EQ(x, float(c.numbers[0]));
        EXPECT_EQ(y, float(c.numbers[1]));
        EXPECT_EQ(w, float(c.numbers[2]));
        EXPECT_EQ(h, float(c.numbers[3]));
        EXPECT_EQ(f.GetPreWidth(static_cast<unsigned char>(found)), float(c.numbers[4]));
        EXPECT_EQ(f.GetPostWidth(static_cast<unsigned char>(found)), float(c.numbers[5]));
    }
}

TEST_F(FontTest, LaterLineForTheSameCodeReplacesTheGlyph) {
    fake.AddFile("r.fnt",
                 "[BITMAPFONT]\nChar = 41, 1, 1, 5, 30, 0, 0\nChar = \"A\", 2, 2, 6, 7, 1, 1\n");
    Font f("r.fnt");
    EXPECT_EQ(f.GetSprite('A')->GetWidth(), 6);
    EXPECT_EQ(f.GetPreWidth('A'), 1);
    // The replaced line's height of 30 still counts, so the height is the maximum over all lines
    // read, not just the glyphs kept.
    EXPECT_EQ(f.GetHeight(), 30);  // the tallest glyph line read
}

// Trace: the first line is 21 characters, padded to 253, so ", " fills columns 253 and 254 and the
// 9 falls past the limit, leaving A's pre width at 0. The spaces after it continue that line until
// the CR, which starts a real line for B. The line after the next LF runs past the limit before
// "Char = 43", so C never exists.
TEST_F(FontTest, LongLinesAreCutAt255Characters) {
    // The numbers after column 255 are not read, and the rest of the long
    // line does not become a line of its own.
    std::string line = "Char = 41, 1, 2, 3, 4";
    line.append(253 - line.size(), ' ');
    line += ", 9, 7";  // columns 253 and 254 hold ", "; the 9 is cut off
    std::string hidden(300, ' ');
    hidden += "\rChar = 42, 5, 5, 5, 5, 0, 0";  // after a CR: a real line
    std::string tail(300, 'x');
    tail += "Char = 43, 1, 1, 1, 1, 0, 0";  // same line, past the limit
    fake.AddFile("l.fnt", "[BITMAPFONT]\n" + line + hidden + "\n" + std::string(10, ' ') + tail + "\n");
    Font f("l.fnt");
    ASSERT_NE(f.GetSprite('A'), nullptr);
    EXPECT_EQ(f.GetPreWidth('A'), 0);
    EXPECT_NE(f.GetSprite('B'), nullptr);
    EXPECT_EQ(f.GetSprite('C'), nullptr);
}

// A advances 1 + 10 + 2 = 13 and B 12, so "AB" is 25 wide. Right alignment puts the pen at 100 -
// 25 = 75, and A's box lands at 76.
TEST_F(FontTest, AlignmentPlacesTheLine) {
    Font f("data/font/test.fnt");
    struct Case {
        int align;
        std::vector<float> lefts;
    };
    // "AB" is 25 wide: A's box starts 1 after the pen, B's 12 after A's.
    const Case cases[] = {
        {ALIGN_LEFT, {101, 113}},
        {ALIGN_RIGHT, {76, 88}},
        {ALIGN_CENTER, {89, 101}},  // 100 - round(12.5) = 88: halves to even
        {3, {101, 113}},            // only the low two bits count; 3 is left
        {ALIGN_CENTER | 4, {89, 101}},
    };
    for (const Case& c : cases) {
        Clear();
        f.Render(100, 40, c.align, "AB");
        EXPECT_EQ(Lefts(), c.lefts) << "align " << c.align;
        EXPECT_EQ(Tops(), (std::vector<float>{40, 40}));
    }
    // 27 wide ("AAB" is 38; "ABB" 37): 37 / 2 = 18.5 rounds to 18.
    Clear();
    f.Render(100, 0, ALIGN_CENTER, "ABB");
    // 100 - 18 = 82, plus A's pre width of 1, gives 83.
    EXPECT_EQ(Lefts().front(), 83);
}

TEST_F(FontTest, EachLineIsAlignedOnItsOwn) {
    Font f("data/font/test.fnt");
    // Each line moves down by the font height of 20, so the tops are 10, 10, 30 and 70; the empty
    // line adds a step but no quad.
    f.Render(100, 10, ALIGN_CENTER, "AB\nB\n\nA");
    // Line 2 ("B", 12 wide) starts at 100 - 6; the empty third line only
    // moves down; line 4 ("A", 13 wide) at 100 - round(6.5) = 94, plus 1.
    EXPECT_EQ(Lefts(), (std::vector<float>{89, 101, 94, 95}));
    EXPECT_EQ(Tops(), (std::vector<float>{10, 10, 30, 70}));

    Clear();
    f.Render(100, 10, ALIGN_RIGHT, "AB\nB");
    // The second line "B" is 12 wide, so right alignment gives 100 - 12 = 88 with no pre width.
    EXPECT_EQ(Lefts(), (std::vector<float>{76, 88, 88}));
}

// At scale 0.8, "AB" is 25 * 0.8 = 20 wide. A starts at its scaled pre width of 0.8, is 8 wide and
// 16 tall, and B starts 0.8 * 13 later. The line advance is round(20 * 0.8) = 16.
TEST_F(FontTest, ScaleShrinksWidthHeightAndLineAdvance) {
    Font f("data/font/test.fnt");
    f.SetScale(0.8f);
    EXPECT_FLOAT_EQ(f.GetStringWidth("AB"), 20);
    f.Render(0, 0, ALIGN_LEFT, "AB\nA");
    ASSERT_EQ(fake.quads.size(), 3u);
    const Quad& a = fake.quads[0];
    EXPECT_FLOAT_EQ(a.v[0].x, 0.8f);
    EXPECT_FLOAT_EQ(a.v[1].x - a.v[0].x, 8);
    EXPECT_FLOAT_EQ(a.v[2].y - a.v[1].y, 16);
    EXPECT_FLOAT_EQ(fake.quads[1].v[0].x, 0.8f * 1 + 0.8f * 12);
    EXPECT_FLOAT_EQ(fake.quads[2].v[0].y, 16);  // round(20 * 0.8)

    f.SetScale(1);
    f.SetSpacing(1.5f);
    Clear();
    f.Render(0, 0, ALIGN_LEFT, "A\nA");
    // Spacing multiplies the line advance: 20 * 1.5 = 30.
    EXPECT_FLOAT_EQ(fake.quads[1].v[0].y, 30);
}

// Pen trace: A at 1 reaches 13. The '?' standing in for Z is 8 wide plus 1 after, reaching 22.
// 0xE9 is 6 wide, reaching 28, where B starts.
TEST_F(FontTest, MissingGlyphsUseTheQuestionMarkOrAreSkipped) {
    Font f("data/font/test.fnt");
    f.Render(0, 0, ALIGN_LEFT, "AZ\xE9" "B");
    ASSERT_EQ(fake.quads.size(), 4u);
    // Z has no glyph: the question mark (u 30/256) stands in and advances 9.
    EXPECT_FLOAT_EQ(fake.quads[1].v[0].tx, 30.0f / 256);
    EXPECT_EQ(Lefts(), (std::vector<float>{1, 13, 22, 28}));
    EXPECT_FLOAT_EQ(fake.quads[2].v[0].tx, 40.0f / 256);  // byte 0xE9
    EXPECT_FLOAT_EQ(f.GetStringWidth("Z"), 9);

    fake.AddFile("noq.fnt", "[BITMAPFONT]\nChar = \"A\", 0, 0, 10, 20, 0, 0\n");
    Font g("noq.fnt");
    Clear();
    g.Render(0, 0, ALIGN_LEFT, "AZA");
    // Without a '?' glyph the Z draws nothing and takes no width, so "AZA" is 10 + 10 = 20.
    EXPECT_EQ(Lefts(), (std::vector<float>{0, 10}));
    EXPECT_EQ(g.GetStringWidth("AZA"), 20);
}

// The false argument measures only up to the first newline, and true measures the widest line. In
// "B\r\n\r\nAB\n" the lines measure 21, 9 and 25, so the widest is 25.
TEST_F(FontTest, StringWidthOfFirstOrWidestLine) {
    Font f("data/font/test.fnt");
    struct Case {
        const char* text;
        float first, widest;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"AB", 25, 25},
        {"B\nAAB", 12, 38},
        {"AAB\nB", 38, 38},
        {"B\r\n\r\nAB\n", 21, 25},  // the CR is a byte without glyph: '?'
        {"\nAB", 0, 25},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(f.GetStringWidth(c.text, false), c.first) << c.text;
        EXPECT_FLOAT_EQ(f.GetStringWidth(c.text, true), c.widest) << c.text;
    }
    f.SetTracking(2);
    f.SetProportion(2);
    // Tracking is added once per glyph before proportion scales everything: (25 + 2 * 2) * 2 = 58.
    EXPECT_FLOAT_EQ(f.GetStringWidth("AB", false), (25 + 4) * 2);
    EXPECT_FLOAT_EQ(f.GetStringWidth(nullptr, false), 0);
}

// Proportion scales the pen advance including tracking. A's box starts at 1 * 2 = 2, and B starts
// at (13 + 3) * 2 = 32.
TEST_F(FontTest, ProportionAndTrackingMoveThePen) {
    Font f("data/font/test.fnt");
    f.SetProportion(2);
    f.SetTracking(3);
    f.Render(0, 0, ALIGN_LEFT, "AB");
    EXPECT_EQ(Lefts(), (std::vector<float>{2, 32}));
    const Quad& a = fake.quads[0];
    EXPECT_FLOAT_EQ(a.v[1].x - a.v[0].x, 20);  // only the width doubles
    EXPECT_FLOAT_EQ(a.v[2].y - a.v[1].y, 20);
}

TEST_F(FontTest, ColourBlendAndDepthGoToEveryGlyph) {
    Font f("data/font/test.fnt");
    f.SetColor(0xFF422A18);
    f.SetBlendMode(BLEND_COLOR_ADD);
    f.SetZ(0.1f);
    EXPECT_EQ(f.GetColor(), 0xFF422A18u);
    EXPECT_EQ(f.GetBlendMode(), BLEND_COLOR_ADD);
    f.Render(0, 0, ALIGN_LEFT, "AB?\xE9");
    ASSERT_EQ(fake.quads.size(), 4u);
    for (const Quad& q : fake.quads) {
        EXPECT_EQ(q.blend, BLEND_COLOR_ADD);
        EXPECT_EQ(q.tex, tex);
        for (const Vertex& v : q.v) {
            EXPECT_EQ(v.col, 0xFF422A18u);
            EXPECT_EQ(v.z, 0.1f);
        }
    }
}

TEST_F(FontTest, PrintfFormatsAndCutsLongTexts) {
    Font f("data/font/test.fnt");
    // The formatted text is "AB7"; 7 has no glyph and draws as '?', giving three quads.
    f.Printf(0, 0, ALIGN_LEFT, "%c%s%d", 'A', "B", 7);  // 7 draws as '?'
    EXPECT_EQ(fake.quads.size(), 3u);

    Clear();
    std::string many(3000, 'B');
    f.Printf(0, 0, ALIGN_LEFT, "%s", many.c_str());
    // Of the 3000 characters, only 1023 are expected to reach the screen.
    EXPECT_EQ(fake.quads.size(), 1023u);
    // A null format and a null string both draw nothing, so the count stays at 1023.
    f.Printf(0, 0, ALIGN_LEFT, nullptr);
    f.Render(0, 0, ALIGN_LEFT, nullptr);
    EXPECT_EQ(fake.quads.size(), 1023u);
}

TEST_F(FontTest, RotationTurnsEachGlyphAboutItsCorner) {
    Font f("data/font/test.fnt");
    // A quarter turn about the glyph's top-left corner at the pen, 0 since B has no pre width,
    // carries the top-right corner from (12, 0) to (0, 12).
    f.SetRotation(std::numbers::pi_v<float> / 2);
    f.Render(0, 0, ALIGN_LEFT, "B");
    ASSERT_EQ(fake.quads.size(), 1u);
    EXPECT_NEAR(fake.quads[0].v[1].x, 0, 1e-4);
    EXPECT_NEAR(fake.quads[0].v[1].y, 12, 1e-4);
}

}  // namespace
