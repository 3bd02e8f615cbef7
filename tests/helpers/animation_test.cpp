/*
 * Checks how Animation steps, places and mirrors frames, using textures whose sizes are registered
 * with the fixture's `fake` engine. Most tests build a four-frame strip of 32 by 32 cells at 10
 * frames per second. They then drive it with fixed `Update` steps and read back `GetFrame` or the
 * quad's texture coordinates. The last tests feed in sizes, frame counts and speeds that cannot
 * work, and expect frame zero to be shown and every call to return.
 */
#include <limits>
#include <vector>

#include "engine/helpers/animation.h"
#include "tests/helpers/helpers_test_util.h"

namespace {

using AnimationTest = HelpersTest;

// Pixel rectangle origin the quad currently shows (unmirrored vertex 0).
struct FramePos {
    float x, y;
};

// The quad stores texture coordinates as fractions of the surface, so multiplying by the surface
// size gives pixels back; frame 3 of a 32-wide strip has tx 0.75, and 0.75 * 128 = 96.
FramePos ShownAt(const Animation& a, float surfaceW, float surfaceH) {
    const Quad& q = a.GetQuad();
    return {q.v[0].tx * surfaceW, q.v[0].ty * surfaceH};
}

// One row of the mode table: the mode value passed to SetMode, the frames expected after each
// update, and whether the animation should still be playing afterwards.
struct ModeCase {
    int mode;
    std::vector<int> frames;  // frame after each update following Play
    bool playingAtEnd;
};

// The table expects modes 0 to 3 to stop and modes 4 to 7 to keep going. Odd modes start on frame
// 3 and count down. Modes 2, 3, 6 and 7 turn at each end without showing the end frame twice, for
// example 0, 1, 2, 3, 2, 1, 0.
TEST_F(AnimationTest, ModesStepThroughFramesInOrder) {
    // Four frames at 10 per second, updated every 0.1 s. The first update
    // after Play only starts the clock, so it shows the starting frame.
    const ModeCase cases[] = {
        {0, {0, 1, 2, 3, 3, 3}, false},
        {1, {3, 2, 1, 0, 0, 0}, false},
        {2, {0, 1, 2, 3, 2, 1, 0, 0, 0}, false},
        {3, {3, 2, 1, 0, 1, 2, 3, 3}, false},
        {4, {0, 1, 2, 3, 0, 1, 2}, true},
        {5, {3, 2, 1, 0, 3, 2, 1}, true},
        {6, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2}, true},
        {7, {3, 2, 1, 0, 1, 2, 3, 2, 1}, true},
    };
    TextureHandle tex = fake.AddTexture(128, 32, 128, 32);
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        // A fresh object for each mode, so no frame or clock carries over from the case before.
        Animation a(tex, 4, 10, 0, 0, 32, 32);
        a.SetMode(c.mode);
        a.Play();
        std::vector<int> seen;
        // One update per expected entry, so the recorded sequence and the table line up index for
        // index.
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            a.Update(0.1f);
            seen.push_back(a.GetFrame());
        }
        EXPECT_EQ(seen, c.frames);
        EXPECT_EQ(a.IsPlaying(), c.playingAtEnd);
    }
}

// Trace of the five updates: the first only starts the clock, and the next three reach frame 3.
// Only the fifth finds no frame after 3, so that is when playing stops. The shown cell stays at 3
// * 32 = 96.
TEST_F(AnimationTest, OnePassStopsOnItsLastFrameAfterTheFourthStep) {
    TextureHandle tex = fake.AddTexture(128, 32, 128, 32);
    Animation a(tex, 4, 10, 0, 0, 32, 32);
    a.SetMode(ANIM_FWD | ANIM_NOLOOP);
    a.Play();
    for (int i = 0; i < 4; ++i) a.Update(0.1f);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_EQ(a.GetFrame(), 3);
    a.Update(0.1f);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(a.GetFrame(), 3);
    EXPECT_FLOAT_EQ(ShownAt(a, 128, 32).x, 96);
}

TEST_F(AnimationTest, ConstructionLoopsForwardStoppedOnFrameZero) {
    TextureHandle tex = fake.AddTexture(128, 32, 128, 32);
    Animation a(tex, 4, 10, 0, 0, 32, 32);
    // A freshly built animation has exactly ANIM_LOOP as its mode, with no other flag set.
    EXPECT_EQ(a.GetMode(), ANIM_LOOP);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(a.GetFrame(), 0);
    EXPECT_EQ(a.GetFrames(), 4);
    a.Update(1.0f);  // not playing: nothing moves
    EXPECT_EQ(a.GetFrame(), 0);
    // SetMode does not start or stop playing.
    a.SetMode(ANIM_REVERSE | ANIM_LOOP);
    EXPECT_FALSE(a.IsPlaying());
    // Switching to reverse moves the frame to the last one at once, even while stopped.
    EXPECT_EQ(a.GetFrame(), 3);
}

// Frames 0 and 1 sit at x 128 and 192. Frame 2 would start at 256, which is not inside the
// 256-wide row, so it restarts at x 0 one frame height lower (16 + 32 = 48).
TEST_F(AnimationTest, FramesWrapOntoLaterRowsFromTheLeftEdge) {
    // 256 wide, frames 64 wide from x 128, six frames.
    TextureHandle tex = fake.AddTexture(256, 128, 256, 128);
    Animation a(tex, 6, 10, 128, 16, 64, 32);
    const FramePos expected[] = {{128, 16}, {192, 16}, {0, 48},
                                 {64, 48},  {128, 48}, {192, 48}};
    for (int n = 0; n < 6; ++n) {
        a.SetFrame(n);
        FramePos p = ShownAt(a, 256, 128);
        EXPECT_FLOAT_EQ(p.x, expected[n].x) << "frame " << n;
        EXPECT_FLOAT_EQ(p.y, expected[n].y) << "frame " << n;
        // Vertex 2 is the right edge, so it lies one frame width (64) past vertex 0.
        EXPECT_FLOAT_EQ(a.GetQuad().v[2].tx * 256, expected[n].x + 64);
    }
}

// Frames 0 and 1 cover 0 to 80. Frame 2 would end at 120, past the 100-pixel source but inside the
// 128-pixel surface, and it is expected to wrap. Row two holds frames 2 and 3, so frame 4 wraps
// again to y 80.
TEST_F(AnimationTest, WrapUsesSourceWidthNotSurfaceWidth) {
    // A 100-wide image on a 128-wide surface: a third frame of 40 does not
    // fit on the first row.
    TextureHandle tex = fake.AddTexture(128, 128, 100, 80);
    Animation a(tex, 5, 10, 0, 0, 40, 40);
    a.SetFrame(1);
    EXPECT_FLOAT_EQ(ShownAt(a, 128, 128).x, 40);
    a.SetFrame(2);
    EXPECT_FLOAT_EQ(ShownAt(a, 128, 128).x, 0);
    EXPECT_FLOAT_EQ(ShownAt(a, 128, 128).y, 40);
    a.SetFrame(4);
    EXPECT_FLOAT_EQ(ShownAt(a, 128, 128).x, 0);
    EXPECT_FLOAT_EQ(ShownAt(a, 128, 128).y, 80);
}

// Negative input wraps upward rather than following C++ remainder signs: -5 is expected to give 3,
// not -1, and 9 gives 1.
TEST_F(AnimationTest, SetFrameTakesTheFrameModuloTheCount) {
    TextureHandle tex = fake.AddTexture(128, 32, 128, 32);
    Animation a(tex, 4, 10, 0, 0, 32, 32);
    const int cases[][2] = {{-1, 3}, {-4, 0}, {-5, 3}, {4, 0}, {9, 1}, {2, 2}};
    for (const auto& c : cases) {
        a.SetFrame(c[0]);
        EXPECT_EQ(a.GetFrame(), c[1]) << "SetFrame(" << c[0] << ")";
        EXPECT_FLOAT_EQ(ShownAt(a, 128, 32).x, 32.0f * c[1]);
    }
}

TEST_F(AnimationTest, LargeStepAdvancesSeveralFrames) {
    TextureHandle tex = fake.AddTexture(256, 32, 256, 32);
    Animation a(tex, 8, 10, 0, 0, 32, 32);
    a.Play();
    a.Update(5.0f);  // starts the clock only
    EXPECT_EQ(a.GetFrame(), 0);
    // At 0.1 s per frame, 0.35 s holds three whole frames and leaves 0.05 s over.
    a.Update(0.35f);
    EXPECT_EQ(a.GetFrame(), 3);
    a.SetSpeed(20);
    a.Update(0.1f);  // 0.05 left over plus 0.1 at 0.05 per frame
    EXPECT_EQ(a.GetFrame(), 6);
    EXPECT_FLOAT_EQ(a.GetSpeed(), 20);
}

TEST_F(AnimationTest, MirroringSurvivesFrameChanges) {
    TextureHandle tex = fake.AddTexture(128, 32, 128, 32);
    Animation a(tex, 4, 10, 0, 0, 32, 32);
    a.SetFlip(true, false, false);
    a.Play();
    // The zero-length update starts the clock, so the next 0.1 s moves exactly one frame.
    a.Update(0);
    a.Update(0.1f);
    ASSERT_EQ(a.GetFrame(), 1);
    const Quad& q = a.GetQuad();
    // Frame 1 spans 32 to 64; when mirrored, vertex 0 takes the right edge (64) and vertex 1 the
    // left (32).
    EXPECT_FLOAT_EQ(q.v[0].tx * 128, 64);  // left corner shows the right edge
    EXPECT_FLOAT_EQ(q.v[1].tx * 128, 32);
    a.SetFlip(false, false, false);
    EXPECT_FLOAT_EQ(a.GetQuad().v[0].tx * 128, 32);
}

// With a hot spot x of 8 in a 32-wide frame and the third SetFlip argument set, the flipped hot
// spot is 32 - 8 = 24. A later SetFrame must not flip it back to 8.
TEST_F(AnimationTest, HotSpotFlipIsNotRepeatedOnEveryFrame) {
    TextureHandle tex = fake.AddTexture(128, 32, 128, 32);
    Animation a(tex, 4, 10, 0, 0, 32, 32);
    a.SetHotSpot(8, 0);
    a.SetFlip(true, false, true);
    for (int n = 0; n < 3; ++n) {
        a.SetFrame(n);
        float hx;
        a.GetHotSpot(&hx, nullptr);
        EXPECT_EQ(hx, 24) << "frame " << n;
    }
}

// Every case expects the quad to stay on the texture's top-left corner through updates and
// SetFrame, whichever size is unusable.
TEST_F(AnimationTest, UnusableSizesShowFrameZeroWithoutDividingByZero) {
    struct Case {
        const char* what;
        int sourceWidth;
        int frames;
        float frameWidth;
    };
    const Case cases[] = {
        {"frame wider than the image", 32, 3, 64},
        {"frame width rounds to zero", 1, 3, 0.4f},
        {"no source size", 0, 4, 16},
        {"no frames", 64, 0, 16},
        {"negative frame count", 64, -3, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextureHandle tex = fake.AddTexture(64, 64, c.sourceWidth, 64);
        Animation a(tex, c.frames, 10, 0, 0, c.frameWidth, 16);
        a.SetMode(ANIM_LOOP);
        a.Play();
        for (int i = 0; i < 6; ++i) a.Update(0.1f);
        a.SetFrame(2);
        EXPECT_FLOAT_EQ(ShownAt(a, 64, 64).x, 0);
        EXPECT_FLOAT_EQ(ShownAt(a, 64, 64).y, 0);
    }
}

TEST_F(AnimationTest, SpeedsThatCannotAdvanceDoNotHang) {
    TextureHandle tex = fake.AddTexture(128, 32, 128, 32);
    // A speed of zero or below gives no finite frame time, so updates are expected to leave frame
    // 0 and return.
    for (float fps : {0.0f, -10.0f}) {
        Animation a(tex, 4, fps, 0, 0, 32, 32);
        a.Play();
        a.Update(0.1f);
        a.Update(1.0f);
        EXPECT_EQ(a.GetFrame(), 0) << "fps " << fps;
    }
    Animation b(tex, 4, 10, 0, 0, 32, 32);
    b.Play();
    b.Update(0);
    // An infinite step must return rather than loop; the animation is expected to be still playing
    // after a later normal update.
    b.Update(std::numeric_limits<float>::infinity());
    b.Update(0.1f);
    EXPECT_TRUE(b.IsPlaying());
}

}  // namespace
