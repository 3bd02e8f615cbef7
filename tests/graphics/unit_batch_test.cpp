// Batching: what forces a flush, how many draw calls a frame costs and
// which device states change.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "gfx_test_support.h"

using namespace gfxtest;

namespace {

class BatchTest : public ::testing::Test {
protected:
    // The adapter is reset first, so flags or modes left by other tests don't change start-up.
    void SetUp() override {
        gpu::ResetHeadlessAdapter();
        ASSERT_TRUE(t.gfx().InitGraphics());
        texA = t.api()->Texture_Create(8, 8);
        texB = t.api()->Texture_Create(8, 8);
        ASSERT_TRUE(texA && texB);
        ASSERT_TRUE(t.api()->Gfx_BeginScene(0));
        // Records are cleared after BeginScene, so each test counts only the draws it causes.
        t.dev().ClearDrawRecords();
    }
    void TearDown() override {
        // Some tests end the scene themselves, so it is ended here only if still open.
        if (t.gfx().SceneOpen()) t.api()->Gfx_EndScene();
    }
    std::vector<gpu::DrawRecord>& draws() { return t.dev().draws; }
    // The same quad n times keeps texture and blend unchanged, so all of them can share one batch.
    void Quads(int n, TextureHandle tex, int blend = BLEND_DEFAULT) {
        Quad q = MakeQuad(0, 0, 32, 32, tex, blend);
        for (int i = 0; i < n; ++i) t.api()->Gfx_RenderQuad(&q);
    }

    TestEngine t;
    TextureHandle texA = 0, texB = 0;
};

}  // namespace

TEST_F(BatchTest, ThousandQuadsAreOneCallAndTheNextFlushes) {
    // 1000 quads fill the batch exactly without a draw; the 1001st must flush them as 2000
    // triangles over 4000 vertices.
    Quads(1000, texA);
    EXPECT_TRUE(draws().empty());
    Quads(1, texA);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].kind, gpu::PrimKind::IndexedQuads);
    EXPECT_EQ(draws()[0].primitives, 2000);  // two triangles a quad
    EXPECT_EQ(draws()[0].vertices, 4000);
    // EndScene flushes the one quad left over as 2 primitives.
    t.api()->Gfx_EndScene();
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_EQ(draws()[1].primitives, 2);
}

// 1333 triples are 3999 vertices and fit without a draw; the 1334th flushes them.
TEST_F(BatchTest, TriangleBatchHolds1333) {
    Triple tr = MakeTriple(texA);
    for (int i = 0; i < 1333; ++i) t.api()->Gfx_RenderTriple(&tr);
    EXPECT_TRUE(draws().empty());
    t.api()->Gfx_RenderTriple(&tr);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].kind, gpu::PrimKind::Triangles);
    EXPECT_EQ(draws()[0].primitives, 1333);
    t.api()->Gfx_EndScene();
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_EQ(draws()[1].primitives, 1);
}

TEST_F(BatchTest, LineBatchHolds2000) {
    // The 2001st line flushes the first 2000 and stays pending, since no EndScene follows.
    for (int i = 0; i < 2001; ++i) t.api()->Gfx_RenderLine(0, 0, 10, 10, 0xFFFFFFFFu, 0.5f);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].kind, gpu::PrimKind::Lines);
    EXPECT_EQ(draws()[0].primitives, 2000);
}

TEST_F(BatchTest, AlternatingTexturesCostOneCallPerQuad) {
    // Every texture change flushes, so ten alternating quads cost ten draws of one quad each.
    for (int i = 0; i < 10; ++i) Quads(1, i % 2 ? texB : texA);
    t.api()->Gfx_EndScene();
    ASSERT_EQ(draws().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(draws()[i].texture, i % 2 ? texB : texA);
        EXPECT_EQ(draws()[i].primitives, 2);
    }
}

TEST_F(BatchTest, LineAfterQuadsDropsTheTextureAndQuadAfterLineSetsItAgain) {
    Quads(3, texA, BLEND_COLOR_ADD);
    // The line flushes the three quads, then resets the blend to default and the bound texture to
    // 0, on both the engine and the device.
    t.api()->Gfx_RenderLine(0, 0, 5, 5, 0xFF00FF00u, 0.5f);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(t.gfx().CurrentBlend(), BLEND_DEFAULT);
    EXPECT_EQ(t.gfx().CurrentTexture(), 0u);
    EXPECT_EQ(t.dev().Texture(), 0u);
    // This quad flushes the pending line, which is drawn untextured with alpha blending, and binds
    // texA again.
    Quads(1, texA);
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_EQ(draws()[1].kind, gpu::PrimKind::Lines);
    EXPECT_EQ(draws()[1].texture, 0u);
    EXPECT_TRUE(draws()[1].blendInvSrcAlpha);
    EXPECT_EQ(t.dev().Texture(), texA);
}

TEST_F(BatchTest, BlendBitsChangeOnlyTheirOwnStates) {
    Quads(1, texA, BLEND_DEFAULT);
    gpu::Stats before = t.dev().stats;
    // BLEND_DEFAULT is 2, so moving to 3 adds only the colour-add bit: one colour-op change and no
    // other state change.
    Quads(1, texA, BLEND_COLOR_ADD | BLEND_ALPHA_BLEND);  // 3 after 2
    EXPECT_EQ(t.dev().stats.colorOpChanges, before.colorOpChanges + 1);
    EXPECT_EQ(t.dev().stats.blendChanges, before.blendChanges);
    EXPECT_EQ(t.dev().stats.depthWriteChanges, before.depthWriteChanges);
    EXPECT_EQ(t.dev().stats.textureChanges, before.textureChanges);
    EXPECT_TRUE(t.dev().ColorAdd());
    EXPECT_TRUE(t.dev().BlendInvSrcAlpha());

    struct Case {
        int blend;
        bool colorAdd, invSrcAlpha;
    };
    // The table shows bit 1 drives colour add and bit 2 drives inverse-source-alpha blending; each
    // quad in the loop moves the device to that case's values.
    for (Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true},
                   Case{3, true, true}}) {
        Quads(1, texA, c.blend);
        EXPECT_EQ(t.dev().ColorAdd(), c.colorAdd) << c.blend;
        EXPECT_EQ(t.dev().BlendInvSrcAlpha(), c.invSrcAlpha) << c.blend;
    }
    Quads(1, texA, BLEND_DEFAULT | BLEND_Z_WRITE);
    // Depth write set by one quad is turned off again by the next quad that lacks BLEND_Z_WRITE.
    Quads(1, texA, BLEND_DEFAULT);
    EXPECT_FALSE(t.dev().DepthWrite());
}

TEST_F(BatchTest, RawBatchReportsCapacityAndDrawsTheDeclaredCount) {
    int maxPrim = 0;
    struct Case {
        int kind, max;
    };
    // Each start reports its kind's capacity in primitives; these starts are never finished, yet
    // the next start still succeeds.
    for (Case c : {Case{PRIM_TRIPLES, 1333}, Case{PRIM_QUADS, 1000}, Case{PRIM_LINES, 2000}}) {
        Vertex* v = t.api()->Gfx_StartBatch(c.kind, texB, BLEND_DEFAULT, &maxPrim);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(maxPrim, c.max);
    }
    Vertex* v = t.api()->Gfx_StartBatch(PRIM_QUADS, texB, BLEND_COLOR_ADD, &maxPrim);
    ASSERT_NE(v, nullptr);
    Quad q = MakeQuad(0, 0, 4, 4, texB);
    // Two quads are written straight into the batch memory, 4 vertices each.
    std::memcpy(v, q.v, sizeof(q.v));
    std::memcpy(v + 4, q.v, sizeof(q.v));
    // The count is in quads, so 2 gives one draw of 4 triangles with the batch's texture and
    // colour-add blend.
    t.api()->Gfx_FinishBatch(2);
    t.api()->Gfx_EndScene();
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].primitives, 4);
    EXPECT_EQ(draws()[0].texture, texB);
    EXPECT_TRUE(draws()[0].colorAdd);
}

TEST_F(BatchTest, RawBatchRefusesUnknownKindsAndClampsCounts) {
    int maxPrim = 77;
    // Kinds 0 and 5 are outside PRIM_* and return null, leaving maxPrim as it was.
    EXPECT_EQ(t.api()->Gfx_StartBatch(0, texA, BLEND_DEFAULT, &maxPrim), nullptr);
    EXPECT_EQ(t.api()->Gfx_StartBatch(5, texA, BLEND_DEFAULT, &maxPrim), nullptr);
    EXPECT_EQ(maxPrim, 77);
    ASSERT_NE(t.api()->Gfx_StartBatch(PRIM_QUADS, texA, BLEND_DEFAULT, &maxPrim), nullptr);
    // A negative count clamps to zero, which leaves the batch empty, so the next quad goes to slot
    // 0 and exactly one primitive is pending.
    t.api()->Gfx_FinishBatch(-5);
    Quads(1, texA);  // lands at the start, not before it
    EXPECT_EQ(t.gfx().PendingPrimitives(), 1);
    // A count over capacity clamps to the quad batch's 1000.
    t.api()->Gfx_FinishBatch(5000);
    EXPECT_EQ(t.gfx().PendingPrimitives(), 1000);
}

TEST_F(BatchTest, DrawingOutsideAScenedoesNothing) {
    // With the scene ended, every draw call here is dropped, StartBatch returns null without
    // writing maxPrim, and a second EndScene draws nothing.
    t.api()->Gfx_EndScene();
    t.dev().ClearDrawRecords();
    Quads(5, texA);
    Triple tr = MakeTriple(texA);
    t.api()->Gfx_RenderTriple(&tr);
    t.api()->Gfx_RenderLine(0, 0, 1, 1, 0xFFFFFFFFu, 0.5f);
    int maxPrim = -1;
    EXPECT_EQ(t.api()->Gfx_StartBatch(PRIM_QUADS, texA, 2, &maxPrim), nullptr);
    EXPECT_EQ(maxPrim, -1);
    t.api()->Gfx_EndScene();
    EXPECT_TRUE(draws().empty());
}

TEST_F(BatchTest, ClippingAndTransformFlushButClearDoesNot) {
    Quads(2, texA);
    // Clear does not flush the two pending quads.
    t.api()->Gfx_Clear(0);
    EXPECT_TRUE(draws().empty());
    // Clipping flushes first, so those quads are drawn with the old full 800-wide viewport.
    t.api()->Gfx_SetClipping(10, 10, 100, 100);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].viewport.width, 800);
    Quads(2, texA);
    // The transform also flushes, and the quads drawn then carry the clipping's 100-wide viewport.
    t.api()->Gfx_SetTransform(0, 0, 5, 5, 0, 1, 1);
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_EQ(draws()[1].viewport.width, 100);
}

TEST_F(BatchTest, BatchStateSurvivesFramesAndFreedTexturesStayBound) {
    Quads(1, texA, BLEND_COLOR_ADD);
    t.api()->Gfx_EndScene();
    ASSERT_TRUE(t.api()->Gfx_BeginScene(0));
    // Texture and blend stay current across EndScene and BeginScene, so quads in the next frame
    // join without a state change.
    EXPECT_EQ(t.gfx().CurrentTexture(), texA);
    EXPECT_EQ(t.gfx().CurrentBlend(), BLEND_COLOR_ADD);
    Quads(2, texA, BLEND_COLOR_ADD);
    // Freeing texA while two of its quads are pending does not drop them: the flush at EndScene
    // draws 4 primitives with texA's handle.
    t.api()->Texture_Free(texA);
    // A later texture never takes a freed texture's handle.
    TextureHandle texC = t.api()->Texture_Create(8, 8);
    EXPECT_NE(texC, texA);
    t.api()->Gfx_EndScene();
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_EQ(draws()[1].primitives, 4);
    EXPECT_EQ(draws()[1].texture, texA);
}

// The append writes each quad's 96 bytes where the batch is, whichever copy
// the processor gets: the plain one, or 32-byte moves where there is AVX.
class QuadAppendTest : public ::testing::TestWithParam<bool> {};

TEST_P(QuadAppendTest, EveryQuadLandsWholeInItsPlaceInTheBatch) {
    const bool wide = GetParam();
    if (wide && !EngineImpl::WideCopiesAvailable()) GTEST_SKIP() << "no AVX here";
    gpu::ResetHeadlessAdapter();
    TestEngine t(EngineImpl::New(wide), nullptr);
    ASSERT_TRUE(t.gfx().InitGraphics());
    const TextureHandle texA = t.api()->Texture_Create(8, 8), texB = t.api()->Texture_Create(8, 8);
    // No two vertices alike, so a quad copied short, shifted or twice shows.
    auto quad = [](int i, TextureHandle tex) {
        // Position, colour and texture offset all come from i, so no two quads have the same
        // vertices.
        Quad q = MakeQuad(float(i), float(i) * 0.5f, 3, 2, tex, BLEND_DEFAULT,
                          0xFF000000u | std::uint32_t(i) * 2654435761u, 0.25f);
        for (int k = 0; k < 4; ++k) q.v[k].tx += float(i) * 0.001f;
        return q;
    };
    auto batchHolds = [&](int at, const Quad& q) {
        // Quad number at starts at vertex at * 4 of the locked vertex buffer, since a quad is 4
        // vertices.
        const auto* v = reinterpret_cast<const Vertex*>(t.dev().LockVertexBuffer()) + at * 4;
        return std::memcmp(v, q.v, sizeof(q.v)) == 0;
    };
    ASSERT_TRUE(t.api()->Gfx_BeginScene(0));
    t.dev().ClearDrawRecords();
    for (int i = 0; i < 1000; ++i) {
        const Quad q = quad(i, texA);
        t.api()->Gfx_RenderQuad(&q);
    }
    EXPECT_TRUE(t.dev().draws.empty());
    int wrong = 0;
    // All 1000 quads are checked, so a copy that lands in the wrong slot or overlaps a neighbour
    // is counted.
    for (int i = 0; i < 1000; ++i) wrong += !batchHolds(i, quad(i, texA));
    EXPECT_EQ(wrong, 0) << "of the first 1000";
    // The batch is full: the next quad flushes it and starts the next one.
    const Quad next = quad(1000, texA), other = quad(1001, texB);
    t.api()->Gfx_RenderQuad(&next);
    ASSERT_EQ(t.dev().draws.size(), 1u);
    EXPECT_EQ(t.dev().draws[0].primitives, 2000);
    // After the flush, the batch restarts at slot 0 with the new quad.
    EXPECT_TRUE(batchHolds(0, next));
    // Another texture flushes again and starts at the beginning.
    t.api()->Gfx_RenderQuad(&other);
    ASSERT_EQ(t.dev().draws.size(), 2u);
    EXPECT_EQ(t.dev().draws[1].primitives, 2);
    EXPECT_TRUE(batchHolds(0, other));
    // Only the texB quad is pending after the texture change.
    EXPECT_EQ(t.gfx().PendingPrimitives(), 1);
    t.api()->Gfx_EndScene();
    ASSERT_EQ(t.dev().draws.size(), 3u);
    EXPECT_EQ(t.dev().draws[2].texture, texB);
}

INSTANTIATE_TEST_SUITE_P(Copies, QuadAppendTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Wide" : "Plain"; });

// Batches start on a cache line, so no 32-byte part of a quad straddles two.
TEST_F(BatchTest, BatchesStartOnACacheLine) {
    int maxPrim = 0;
    for (int kind : {PRIM_LINES, PRIM_TRIPLES, PRIM_QUADS}) {
        Vertex* v = t.api()->Gfx_StartBatch(kind, texA, BLEND_DEFAULT, &maxPrim);
        ASSERT_NE(v, nullptr);
        // Each start is checked against gpu::kVertexAlign and then finished with one primitive, so
        // the next kind opens its own batch.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v) % gpu::kVertexAlign, 0u) << kind;
        t.api()->Gfx_FinishBatch(1);
    }
}
