// Animated cursor files and the system pointer state.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/window/ani_cursor.h"
#include "platform/window/system_cursor.h"
#include "tests/game/cursor_files.h"

namespace {

using namespace gametest;

// Reads one ARGB pixel from a frame stored row by row with w pixels per row. The default of 32
// matches the size each test passes to ReadAniCursor, so for example (10, 10) is index 330.
std::uint32_t Pixel(const platform::CursorFrame& f, int x, int y, int w = 32) {
    return f.pixels[std::size_t(y * w + x)];
}

// A bare CUR file with no RIFF wrapper is read as a one-frame cursor with exactly one step. The
// hot spot (3, 5) comes from the directory entry, and the 32-bit colour, alpha included, comes
// through unchanged.
TEST(AniCursor, SingleCursorFile) {
    const Bytes cur = Cur(Dib32(32, 0x80FF0000), 32, 3, 5);
    platform::AniCursor c;
    ASSERT_TRUE(platform::ReadAniCursor(cur.data(), cur.size(), 32, &c));
    ASSERT_EQ(c.frames.size(), 1u);
    EXPECT_EQ(c.width, 32);
    EXPECT_EQ(c.frames[0].hotX, 3);
    EXPECT_EQ(c.frames[0].hotY, 5);
    EXPECT_EQ(Pixel(c.frames[0], 10, 10), 0x80FF0000u);
    ASSERT_EQ(c.steps.size(), 1u);
}

TEST(AniCursor, FramesRatesAndSequence) {
    AniSpec a;
    // Two frames are 32-bit DIBs and the third is a PNG, so both image encodings must end up as
    // the same kind of ARGB frame.
    a.icons = {Cur(Dib32(32, 0xFF0000FF), 32, 1, 1),
               Cur(Dib32(32, 0xFF00FF00), 32, 10, 1),
               Cur(Png(32, 0xFFFF0000), 32, 2, 2)};
    a.steps = 4;
    a.flags = 3;
    // Rates are in sixtieths of a second: 6 gives 100 ms, 12 gives 200, and 3 gives 50, so the
    // four steps sum to 450 ms.
    a.rate = {6, 12, 3, 6};
    // The sequence names frames by index, so a step can repeat a frame, and steps and frames need
    // not match one to one.
    a.seq = {0, 2, 1, 2};
    const Bytes ani = Ani(a);
    platform::AniCursor c;
    ASSERT_TRUE(platform::ReadAniCursor(ani.data(), ani.size(), 32, &c));
    ASSERT_EQ(c.frames.size(), 3u);
    EXPECT_EQ(c.frames[1].hotX, 10);
    EXPECT_EQ(Pixel(c.frames[2], 0, 0), 0xFFFF0000u);  // the PNG frame
    ASSERT_EQ(c.steps.size(), 4u);
    const int frames[] = {0, 2, 1, 2};
    const std::uint32_t ms[] = {100, 200, 50, 100};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.steps[i].frame, frames[i]);
        EXPECT_EQ(c.steps[i].ms, ms[i]);
    }
    EXPECT_EQ(c.TotalMs(), 450u);
    // StepAt takes the time modulo the 450 ms loop, and step boundaries fall at 0, 100, 300 and
    // 350. So 450 wraps to step 0, and 1000 (1000 - 900 = 100) lands on step 1.
    struct { std::uint32_t at; int step; } table[] = {
        {0, 0}, {99, 0}, {100, 1}, {299, 1}, {300, 2}, {349, 2}, {350, 3},
        {449, 3}, {450, 0}, {1000, 1}};
    for (auto& t : table) EXPECT_EQ(c.StepAt(t.at), t.step) << t.at;
}

// With no rate chunk, every step uses the header's display rate (6 gives 100 ms). With no seq
// chunk, step i shows frame i.
TEST(AniCursor, DisplayRateWithoutRateChunk) {
    AniSpec a;
    a.icons = {Cur(Dib32(32, 0xFF000000), 32, 0, 0),
               Cur(Dib32(32, 0xFFFFFFFF), 32, 0, 0)};
    a.dispRate = 6;
    const Bytes ani = Ani(a);
    platform::AniCursor c;
    ASSERT_TRUE(platform::ReadAniCursor(ani.data(), ani.size(), 32, &c));
    ASSERT_EQ(c.steps.size(), 2u);
    EXPECT_EQ(c.steps[1].frame, 1);
    EXPECT_EQ(c.steps[1].ms, 100u);
}

// A 16-pixel image asked for at 32 is scaled by two, and so is its hot spot: (4, 7) becomes (8,
// 14). The pixel at (31, 31) shows the image covers the whole 32x32 frame.
TEST(AniCursor, OtherSizesAreScaledWithTheirHotSpot) {
    const Bytes cur = Cur(Dib32(16, 0xFF123456), 16, 4, 7);
    platform::AniCursor c;
    ASSERT_TRUE(platform::ReadAniCursor(cur.data(), cur.size(), 32, &c));
    EXPECT_EQ(c.frames[0].pixels.size(), 32u * 32u);
    EXPECT_EQ(c.frames[0].hotX, 8);
    EXPECT_EQ(c.frames[0].hotY, 14);
    EXPECT_EQ(Pixel(c.frames[0], 31, 31), 0xFF123456u);
}

TEST(AniCursor, OneBitImageUsesItsMask) {
    // The last argument sets the header type to 1 instead of the CUR default of 2.
    const Bytes ico = Cur(Dib1(), 32, 0, 0, 1);  // an icon: hot spot 0, 0
    platform::AniCursor c;
    ASSERT_TRUE(platform::ReadAniCursor(ico.data(), ico.size(), 32, &c));
    const auto& f = c.frames[0];
    // Pixels under set mask bits come out as zero (fully transparent). The others take the palette
    // colour, with set image bits white and clear ones black.
    EXPECT_EQ(Pixel(f, 0, 0), 0u);            // masked out (top half)
    EXPECT_EQ(Pixel(f, 0, 20), 0xFFFFFFFFu);  // white, left half
    EXPECT_EQ(Pixel(f, 20, 20), 0xFF000000u); // black, right half
}

// Each case must make ReadAniCursor return false, and a failure message names the case that got
// through.
TEST(AniCursor, BadFilesAreRefused) {
    AniSpec good;
    good.icons = {Cur(Dib32(32, 0xFF0000FF), 32, 1, 1)};
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    // Same length and layout as a RIFF header, but with the wrong fourth tag byte.
    cases.push_back({"not riff", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'A', 'C', 'O', 'N'}});
    {
        AniSpec a = good;
        a.icons.clear();
        cases.push_back({"no frames", Ani(a)});
    }
    {
        AniSpec a = good;
        // The case is named "raw frames"; clearing the header flags must make the reader refuse
        // the file.
        a.flags = 0;
        cases.push_back({"raw frames", Ani(a)});
    }
    {
        AniSpec a = good;
        a.flags = 3;
        a.steps = 2;
        // With one frame present, a sequence naming frame 5 must be refused rather than yield a
        // step that indexes past the frames.
        a.seq = {0, 5};
        cases.push_back({"sequence past the frames", Ani(a)});
    }
    {
        Bytes b = Ani(good);
        // Bytes 4..7 are the RIFF size and 16..19 the anih size (after "RIFF", its size, "ACON"
        // and "anih"), and both are set far past the buffer.
        b[4] = 0xFF, b[5] = 0xFF, b[6] = 0xFF, b[7] = 0x7F;  // huge RIFF size
        b[16] = 0xFF, b[17] = 0xFF, b[18] = 0xFF, b[19] = 0xFF;  // anih size
        cases.push_back({"chunk sizes past the end", b});
    }
    {
        Bytes dib = Dib32(32, 0xFF000000);
        // Bytes 4..5 are the low half of the little-endian width field, so 0x1000 gives a width of
        // 4096.
        dib[4] = 0x00, dib[5] = 0x10;  // width 4096
        AniSpec a;
        a.icons = {Cur(dib, 32, 0, 0)};
        cases.push_back({"huge image", Ani(a)});
    }
    {
        Bytes cur = Cur(Dib32(32, 0xFF000000), 32, 0, 0);
        // In a one-image CUR, bytes 18..21 hold the image offset: a 6-byte header plus 12 bytes
        // into the entry. Writing 0xFFF0 into its low half points beyond the file.
        cur[18] = 0xF0, cur[19] = 0xFF;  // image offset far past the end
        cases.push_back({"image offset outside", cur});
    }
    for (const Case& c : cases) {
        platform::AniCursor out;
        EXPECT_FALSE(platform::ReadAniCursor(c.bytes.data(), c.bytes.size(), 32, &out))
            << c.what;
    }
}

// Every shorter prefix of a valid two-frame file is fed to the reader. Any prefix it accepts must
// give at least one frame and only in-range steps, and the final count requires that it accepts
// none.
TEST(AniCursor, EveryTruncationIsSafe) {
    AniSpec a;
    a.icons = {Cur(Dib32(32, 0xFF0000FF), 32, 1, 1), Cur(Png(32, 0xFF00FF00), 32, 2, 2)};
    a.rate = {5, 5};
    const Bytes ani = Ani(a);
    int accepted = 0;
    for (std::size_t n = 0; n < ani.size(); ++n) {
        // n stops at size - 1, so the complete file is never part of this loop.
        Bytes cut(ani.begin(), ani.begin() + std::ptrdiff_t(n));
        platform::AniCursor out;
        if (platform::ReadAniCursor(cut.data(), cut.size(), 32, &out)) {
            ++accepted;
            EXPECT_FALSE(out.frames.empty());
            for (const auto& s : out.steps)
                EXPECT_LT(std::size_t(s.frame), out.frames.size());
        }
    }
    EXPECT_EQ(accepted, 0);
}

TEST(SystemCursor, CountAndAnimationWithoutADisplay) {
    // The system cursor state is global, so it is reset at the start and the end to keep other
    // tests out of it.
    platform::ResetSystemCursors();
    const int base = platform::SystemCursorCount();
    // ShowSystemCursor returns the new display count: hiding lowers it by one from base, and
    // showing brings it back.
    EXPECT_EQ(platform::ShowSystemCursor(false), base - 1);
    EXPECT_EQ(platform::ShowSystemCursor(true), base);

    AniSpec a;
    a.icons = {Cur(Dib32(32, 0xFF000000), 32, 0, 0), Cur(Dib32(32, 0xFFFFFFFF), 32, 0, 0)};
    // Two steps of 100 ms each make a 200 ms loop.
    a.rate = {6, 6};
    const Bytes ani = Ani(a);
    platform::AniCursor c;
    ASSERT_TRUE(platform::ReadAniCursor(ani.data(), ani.size(), 32, &c));
    platform::SetSystemCursor(&c);
    EXPECT_EQ(platform::CurrentSystemCursor(), &c);
    EXPECT_EQ(platform::CurrentSystemCursorFrame(), 0);
    // The first step call after SetSystemCursor fixes the start time at 5000, so frame 0 shows.
    platform::StepSystemCursor(5000);  // the animation starts here
    EXPECT_EQ(platform::CurrentSystemCursorFrame(), 0);
    // 150 ms after the start falls in the second step (100..200), so frame 1 shows.
    platform::StepSystemCursor(5150);
    EXPECT_EQ(platform::CurrentSystemCursorFrame(), 1);
    // 200 ms is a full loop, so the animation wraps back to frame 0.
    platform::StepSystemCursor(5200);
    EXPECT_EQ(platform::CurrentSystemCursorFrame(), 0);
    // Setting the cursor that is already current keeps the 5000 start. At 5350 (350 ms, 150 into
    // the second loop) frame 1 shows.
    platform::SetSystemCursor(&c);  // the same cursor keeps its place
    platform::StepSystemCursor(5350);
    EXPECT_EQ(platform::CurrentSystemCursorFrame(), 1);
    // With no cursor set, the current frame reads -1.
    platform::SetSystemCursor(nullptr);
    EXPECT_EQ(platform::CurrentSystemCursorFrame(), -1);
    platform::ResetSystemCursors();
}

}  // namespace

namespace {

// Every kept fuzz input and seed: read without harm; the seeds (the shipped
// cursors) read whole.
TEST(AniCursor, CorpusReplays) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SJ_GAME_CORPUS "/ani")) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        platform::AniCursor c;
        const bool ok = platform::ReadAniCursor(bytes.data(), bytes.size(), 32, &c);
        // rfind at position 0 is a prefix test. Files named "seed-..." must parse with at least
        // one frame, while any other file only has to return without harm.
        if (name.rfind("seed-", 0) == 0) {
            EXPECT_TRUE(ok);
            EXPECT_FALSE(c.frames.empty());
        }
        ++files;
    }
    // Requiring at least two files makes an almost empty corpus fail instead of passing with
    // nothing replayed.
    EXPECT_GE(files, 2);
}

}  // namespace
