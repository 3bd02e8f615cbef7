/*
 * Checks the quad that Sprite builds and hands to the fake engine behind HelpersTest. It covers
 * texture coordinates taken from the texture's surface size, vertex positions placed from the hot
 * spot for plain, scaled, rotated, stretched and four-corner drawing, per-corner colour and depth,
 * and the blend mode. It also covers mirroring of texture coordinates and, on request, of the hot
 * spot, and engine references taken by copies. Drawing calls add quads to fake.quads and LastQuad
 * reads back the newest one, while GetQuad shows the sprite's own quad without drawing it.
 */
#include <cmath>
#include <numbers>

#include "engine/helpers/sprite.h"
#include "tests/helpers/helpers_test_util.h"

namespace {

using SpriteTest = HelpersTest;

// Expected x and y of v[0]..v[3]; for an unrotated sprite the tests list them as top-left,
// top-right, bottom-right, bottom-left.
struct Corners {
    float x[4], y[4];
};

// A tolerance of 0 demands exact values; the rotation tests pass 1e-5 because sin and cos of pi/2
// and pi do not come out as exact zeros in float.
void ExpectCorners(const Quad& q, const Corners& c, float tolerance = 0.0f) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q.v[i].x, c.x[i], tolerance) << "vertex " << i;
        EXPECT_NEAR(q.v[i].y, c.y[i], tolerance) << "vertex " << i;
    }
}

// Vertices 0 and 3 carry u1 and vertices 1 and 2 carry u2, while the top pair carries v1 and the
// bottom pair v2, so a mirrored sprite shows up as u1 > u2 or v1 > v2.
void ExpectTexCoords(const Quad& q, float u1, float v1, float u2, float v2) {
    EXPECT_FLOAT_EQ(q.v[0].tx, u1);
    EXPECT_FLOAT_EQ(q.v[0].ty, v1);
    EXPECT_FLOAT_EQ(q.v[1].tx, u2);
    EXPECT_FLOAT_EQ(q.v[1].ty, v1);
    EXPECT_FLOAT_EQ(q.v[2].tx, u2);
    EXPECT_FLOAT_EQ(q.v[2].ty, v2);
    EXPECT_FLOAT_EQ(q.v[3].tx, u1);
    EXPECT_FLOAT_EQ(q.v[3].ty, v2);
}

TEST_F(SpriteTest, ConstructionPreparesTheQuad) {
    // The first pair is the 128 by 64 surface used as divisor and the second the smaller source
    // size; the 30 by 40 rectangle at (10, 20) ends at x 40 and y 60.
    TextureHandle tex = fake.AddTexture(128, 64, 100, 60);
    Sprite s(tex, 10, 20, 30, 40);
    const Quad& q = s.GetQuad();
    EXPECT_EQ(q.tex, tex);
    EXPECT_EQ(q.blend, BLEND_DEFAULT);
    for (const Vertex& v : q.v) {
        // A new sprite is opaque white with depth 0.5 on all four vertices.
        EXPECT_EQ(v.col, 0xFFFFFFFFu);
        EXPECT_EQ(v.z, 0.5f);
    }
    // Surface size, not source size: 10/128 .. 40/128 and 20/64 .. 60/64.
    ExpectTexCoords(q, 0.078125f, 0.3125f, 0.3125f, 0.9375f);
    EXPECT_EQ(s.GetWidth(), 30.0f);
    EXPECT_EQ(s.GetHeight(), 40.0f);
    // Seeded with -1 so the test shows GetHotSpot writes both values and that the default hot spot
    // is the top-left corner.
    float hx = -1, hy = -1;
    s.GetHotSpot(&hx, &hy);
    EXPECT_EQ(hx, 0.0f);
    EXPECT_EQ(hy, 0.0f);
}

TEST_F(SpriteTest, WithoutTextureUsesPixelCoordinatesAndDrawsUntextured) {
    // Texture handle 0 means no texture, so the rectangle (10, 20)-(40, 60) stays in pixels
    // instead of being divided by a surface size.
    Sprite s(0, 10, 20, 30, 40);
    s.SetColor(0xFF00FF00);
    s.Render(0, 0);
    ASSERT_EQ(fake.quads.size(), 1u);
    EXPECT_EQ(LastQuad().tex, 0u);
    ExpectTexCoords(LastQuad(), 10, 20, 40, 60);
    for (const Vertex& v : LastQuad().v) EXPECT_EQ(v.col, 0xFF00FF00u);
}

TEST_F(SpriteTest, RenderPlacesTheHotSpotAtThePosition) {
    Sprite s(0, 0, 0, 30, 40);
    s.SetHotSpot(15, 20);
    s.Render(100, 50);
    // Hot spot (15, 20) drawn at (100, 50): left 100 - 15 = 85, right 85 + 30 = 115, top 50 - 20 =
    // 30, bottom 30 + 40 = 70.
    ExpectCorners(LastQuad(), {{85, 115, 115, 85}, {30, 30, 70, 70}});
}

TEST_F(SpriteTest, RenderTransformedScalesAboutTheHotSpot) {
    struct Case {
        float hscale, vscale;
        Corners expected;
    };
    // 30 by 40 sprite, hot spot (10, 10), drawn at (100, 100).
    const Case cases[] = {
        {1, 0, {{90, 120, 120, 90}, {90, 90, 130, 130}}},
        {2, 0, {{80, 140, 140, 80}, {80, 80, 160, 160}}},
        {2, 1, {{80, 140, 140, 80}, {90, 90, 130, 130}}},
        {0.5f, 3, {{95, 110, 110, 95}, {70, 70, 190, 190}}},
    };
    Sprite s(0, 0, 0, 30, 40);
    s.SetHotSpot(10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hscale << "x" << c.vscale);
        // A vertical scale of 0 reuses the horizontal one, as the first two rows show; for (2, 0)
        // left is 100 - 2 x 10 = 80, right 80 + 2 x 30 = 140, top 80, bottom 80 + 2 x 40 = 160.
        s.RenderTransformed(100, 100, 0, c.hscale, c.vscale);
        ExpectCorners(LastQuad(), c.expected);
    }
}

TEST_F(SpriteTest, PositiveRotationTurnsClockwise) {
    Sprite s(0, 0, 0, 10, 20);
    // With y growing downward, x' = x cos a - y sin a and y' = x sin a + y cos a turn the
    // top-right (10, 0) into (0, 10) and the bottom-left (0, 20) into (-20, 0), which is clockwise
    // on screen.
    s.RenderTransformed(0, 0, std::numbers::pi_v<float> / 2, 1);
    // The top edge now points down, the left edge points left.
    ExpectCorners(LastQuad(), {{0, 0, -20, -20}, {0, 10, 10, 0}}, 1e-5f);

    s.SetHotSpot(5, 10);
    // Half a turn about hot spot (5, 10): the top-left offset (-5, -10) becomes (5, 10), so that
    // vertex lands at (55, 70).
    s.RenderTransformed(50, 60, std::numbers::pi_v<float>, 1);
    ExpectCorners(LastQuad(), {{55, 45, 45, 55}, {70, 70, 50, 50}}, 1e-5f);
}

TEST_F(SpriteTest, StretchedAndCornerDrawingIgnoreTheHotSpot) {
    Sprite s(0, 0, 0, 30, 40);
    s.SetHotSpot(15, 20);
    // Takes two opposite corners, so the 800 by 600 area is filled exactly and the hot spot plays
    // no part.
    s.RenderStretched(1, 2, 801, 602);
    ExpectCorners(LastQuad(), {{1, 801, 801, 1}, {2, 2, 602, 602}});
    // Four (x, y) pairs go straight to v[0]..v[3] in order.
    s.RenderCorners(1, 2, 3, 4, 5, 6, 7, 8);
    ExpectCorners(LastQuad(), {{1, 3, 5, 7}, {2, 4, 6, 8}});
    // Only the two drawing calls add quads; setting the hot spot does not.
    EXPECT_EQ(fake.quads.size(), 2u);
}

TEST_F(SpriteTest, SetColorChangesOneOrAllCorners) {
    Sprite s(0, 0, 0, 8, 8);
    // Corner -1 stands for all four corners.
    s.SetColor(0x80FF0000, -1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.GetColor(i), 0x80FF0000u);
    s.SetColor(0xFF0000FF, 2);
    EXPECT_EQ(s.GetColor(0), 0x80FF0000u);
    EXPECT_EQ(s.GetColor(1), 0x80FF0000u);
    EXPECT_EQ(s.GetColor(2), 0xFF0000FFu);
    EXPECT_EQ(s.GetColor(3), 0x80FF0000u);
    // A corner outside 0..3 changes nothing (and writes nothing).
    s.SetColor(0x12345678, 4);
    s.SetColor(0x12345678, -2);
    EXPECT_EQ(s.GetColor(0), 0x80FF0000u);
    EXPECT_EQ(s.GetColor(2), 0xFF0000FFu);
}

TEST_F(SpriteTest, BlendModeAndDepthReachTheQuad) {
    Sprite s(0, 0, 0, 8, 8);
    // The two flags together read back as 3, both on the drawn quad and from GetBlendMode.
    s.SetBlendMode(BLEND_COLOR_ADD | BLEND_ALPHA_BLEND);
    s.SetZ(0.25f);
    // Without a corner SetZ writes every vertex; with corner 1 it changes only v[1], so the 0.25
    // set first survives on v[0].
    s.SetZ(0.75f, 1);
    s.Render(0, 0);
    EXPECT_EQ(LastQuad().blend, 3);
    EXPECT_EQ(LastQuad().v[0].z, 0.25f);
    EXPECT_EQ(LastQuad().v[1].z, 0.75f);
    EXPECT_EQ(s.GetBlendMode(), 3);
}

TEST_F(SpriteTest, FlipMirrorsTextureCoordinatesOnly) {
    TextureHandle tex = fake.AddTexture(64, 64, 64, 64);
    Sprite s(tex, 0, 0, 32, 16);  // u 0..0.5, v 0..0.25
    s.SetHotSpot(4, 2);

    // The arguments give the wanted state, not a toggle, which is why repeating the same request
    // below leaves the coordinates as they are.
    s.SetFlip(true, false, false);
    ExpectTexCoords(s.GetQuad(), 0.5f, 0, 0, 0.25f);
    s.SetFlip(true, false, false);  // already mirrored: nothing changes
    ExpectTexCoords(s.GetQuad(), 0.5f, 0, 0, 0.25f);

    s.SetFlip(true, true, false);
    ExpectTexCoords(s.GetQuad(), 0.5f, 0.25f, 0, 0);
    // Going from mirrored on both axes to only vertical swaps u back and leaves v swapped.
    s.SetFlip(false, true, false);
    ExpectTexCoords(s.GetQuad(), 0, 0.25f, 0.5f, 0);

    s.SetFlip(false, false, false);
    ExpectTexCoords(s.GetQuad(), 0, 0, 0.5f, 0.25f);

    float hx, hy;
    s.GetHotSpot(&hx, &hy);
    // The third argument was false throughout, so the hot spot never moved.
    EXPECT_EQ(hx, 4);
    EXPECT_EQ(hy, 2);
    // Positions are not mirrored: the picture still hangs from the hot spot.
    s.SetFlip(true, false, false);
    s.Render(10, 10);
    // Same corners as an unmirrored sprite: hot spot (4, 2) at (10, 10) gives x 6..38 and y 8..24.
    ExpectCorners(LastQuad(), {{6, 38, 38, 6}, {8, 8, 24, 24}});
}

TEST_F(SpriteTest, HotSpotFlipFollowsThePictureAndComesBack) {
    Sprite s(0, 0, 0, 30, 40);
    s.SetHotSpot(10, 5);
    float hx, hy;

    s.SetFlip(true, false, true);
    s.GetHotSpot(&hx, &hy);
    // With hot-spot mirroring on, the horizontal flip moves hx to width minus hx: 30 - 10 = 20.
    EXPECT_EQ(hx, 20);
    EXPECT_EQ(hy, 5);

    s.SetFlip(true, false, true);  // same request: unchanged
    s.GetHotSpot(&hx, &hy);
    EXPECT_EQ(hx, 20);

    s.SetFlip(true, true, true);
    s.GetHotSpot(&hx, &hy);
    EXPECT_EQ(hx, 20);
    // The added vertical flip moves hy to 40 - 5 = 35, while hx stays 20.
    EXPECT_EQ(hy, 35);

    s.SetFlip(false, false, false);
    s.GetHotSpot(&hx, &hy);
    EXPECT_EQ(hx, 10);
    EXPECT_EQ(hy, 5);

    // Turning hot-spot flipping off while mirrored restores the hot spot.
    s.SetFlip(true, false, true);
    s.SetFlip(true, false, false);
    s.GetHotSpot(&hx, &hy);
    EXPECT_EQ(hx, 10);
}

TEST_F(SpriteTest, TextureAndRectangleChangesKeepTheMirroring) {
    TextureHandle small = fake.AddTexture(64, 64, 64, 64);
    TextureHandle big = fake.AddTexture(128, 128, 128, 128);
    Sprite s(small, 0, 0, 32, 32);
    s.SetFlip(true, false);
    s.SetTexture(big);
    EXPECT_EQ(s.GetTexture(), big);
    // Coordinates are recomputed against the 128 wide surface and stay mirrored: 32 / 128 = 0.25,
    // with u1 and u2 swapped.
    ExpectTexCoords(s.GetQuad(), 0.25f, 0, 0, 0.25f);
    s.SetTextureRect(32, 64, 64, 32);
    // Rectangle (32, 64, 64, 32) gives u 0.25..0.75 and v 0.5..0.75, and the horizontal mirror
    // again swaps u1 and u2.
    ExpectTexCoords(s.GetQuad(), 0.75f, 0.5f, 0.25f, 0.75f);
    float x, y, w, h;
    // The rectangle comes back in pixels as it was set, unaffected by mirroring.
    s.GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ(x, 32);
    EXPECT_EQ(y, 64);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 32);
}

TEST_F(SpriteTest, CopiesHoldTheirOwnEngineReference) {
    {
        Sprite a(0, 1, 2, 3, 4);
        a.SetColor(0x11223344);
        Sprite b(a);
        // The copy takes its own reference, so two sprites hold two.
        EXPECT_EQ(fake.refs, 2);
        EXPECT_EQ(b.GetColor(3), 0x11223344u);
        Sprite c(0, 0, 0, 1, 1);
        c = b;
        // After the assignment the count is three, one per sprite, and the end of the block
        // releases exactly three.
        EXPECT_EQ(fake.refs, 3);
        EXPECT_EQ(c.GetWidth(), 3);
    }
    EXPECT_EQ(fake.releases, 3);
}

}  // namespace
