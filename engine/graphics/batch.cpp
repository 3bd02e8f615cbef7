// The batch: lines, triangles and quads of one kind, texture and blend mode
// collected in the locked vertex buffer and drawn with one call per flush.
#include <cstring>

#include "engine/core/engine_impl.h"
#include "engine/graphics/graphics.h"

namespace {

// Collects lines, triangles and quads in the device's locked vertex buffer and draws them with one
// call when the kind, texture or blend mode changes, the buffer fills, or the scene ends.
// RenderLine, RenderTriple and RenderQuad each append one primitive and go through ChangeBatch,
// which flushes first, when the open batch doesn't match. StartBatch and FinishBatch let a caller
// fill the buffer directly and then set the count. vertArray_ is non-null only while the buffer is
// locked, and quadNext_ and quadEnd_ are set only during a quad batch, so SyncQuadCursor runs
// after either changes.
int Capacity(int prim) {
    // Primitives per batch; multiplied by vertices per primitive, each stays within the 4000
    // passed to CreateVertexBuffer: 2000 lines, 1333 triangles (3999 vertices) or 1000 quads.
    switch (prim) {
    case PRIM_LINES: return 2000;
    case PRIM_TRIPLES: return 1333;
    default: return 1000;
    }
}

// Handles are device ids; anything wider than an id names no texture.
gpu::TexId ToTexId(TextureHandle tex) {
    return tex > 0xFFFFFFFEu ? 0xFFFFFFFFu : gpu::TexId(tex);
}

}  // namespace

void Graphics::FlushBatch(bool endScene) {
    if (!vertArray_) return;
    dev_->UnlockVertexBuffer();
    // Quads are counted through Prims() rather than nPrim_, since RenderQuad only advances
    // quadNext_.
    nPrim_ = Prims();
    if (nPrim_) {
        switch (curPrim_) {
        case PRIM_LINES:
            dev_->Draw(gpu::PrimKind::Lines, nPrim_, nPrim_ * 2);
            break;
        case PRIM_TRIPLES:
            dev_->Draw(gpu::PrimKind::Triangles, nPrim_, nPrim_ * 3);
            break;
        case PRIM_QUADS:
            // Two triangles per quad, read through the index buffer built in
            // CreateVolatileResources.
            dev_->Draw(gpu::PrimKind::IndexedQuads, nPrim_ * 2, nPrim_ * 4);
            break;
        }
        nPrim_ = 0;
    }
    // The relock empties the buffer for the next batch; if it fails, vertArray_ is null and
    // callers stop appending.
    if (endScene)
        vertArray_ = nullptr;
    else
        vertArray_ = reinterpret_cast<Vertex*>(dev_->LockVertexBuffer());
    SyncQuadCursor();
}

void Graphics::SyncQuadCursor() {
    if (vertArray_ && curPrim_ == PRIM_QUADS) {
        // The kind's value is its vertex count per primitive, so the cursor sits just past the
        // primitives already stored.
        quadNext_ = vertArray_ + nPrim_ * PRIM_QUADS;
        quadEnd_ = vertArray_ + Capacity(PRIM_QUADS) * PRIM_QUADS;
    } else {
        quadNext_ = quadEnd_ = nullptr;
    }
}

void Graphics::RenderQuad(const Quad* quad) {
    if (!vertArray_) return;
    if (curPrim_ != PRIM_QUADS || Prims() >= Capacity(PRIM_QUADS) ||
        curTexture_ != quad->tex || curBlend_ != quad->blend) {
        ChangeBatch(PRIM_QUADS, quad->tex, quad->blend);
        // A null cursor means the relock failed or the batch is not quads.
        if (!quadNext_) return;
    }
    std::memcpy(quadNext_, quad->v, sizeof(quad->v));
    quadNext_ += PRIM_QUADS;
}

void Graphics::ApplyBlendMode(int blend) {
    // XOR leaves only the flipped bits, so only those states reach the device; flipping just
    // BLEND_Z_WRITE makes one call.
    int changed = blend ^ curBlend_;
    if (changed & BLEND_ALPHA_BLEND)
        dev_->SetBlendInvSrcAlpha((blend & BLEND_ALPHA_BLEND) != 0);
    if (changed & BLEND_Z_WRITE)
        dev_->SetDepthWrite((blend & BLEND_Z_WRITE) != 0);
    if (changed & BLEND_COLOR_ADD)
        dev_->SetColorAdd((blend & BLEND_COLOR_ADD) != 0);
    curBlend_ = blend;
}

void Graphics::ChangeBatch(int prim, TextureHandle tex, int blend) {
    // Flushing first draws the queued primitives with the old texture and blend mode before either
    // changes.
    FlushBatch(false);
    curPrim_ = prim;
    SyncQuadCursor();
    if (blend != curBlend_) ApplyBlendMode(blend);
    if (tex != curTexture_) {
        dev_->SetTexture(ToTexId(tex));
        curTexture_ = tex;
    }
}

void Graphics::RenderLine(float x1, float y1, float x2, float y2,
                          std::uint32_t color, float z) {
    if (!vertArray_) return;
    // Lines are always untextured with the default blend, so a textured or blended batch forces a
    // change.
    if (curPrim_ != PRIM_LINES || nPrim_ >= 2000 || curTexture_ != 0 ||
        curBlend_ != BLEND_DEFAULT) {
        ChangeBatch(PRIM_LINES, 0, BLEND_DEFAULT);
        if (!vertArray_) return;
    }
    Vertex* v = &vertArray_[nPrim_ * PRIM_LINES];
    v[0] = Vertex{x1, y1, z, color, 0.0f, 0.0f};
    v[1] = Vertex{x2, y2, z, color, 0.0f, 0.0f};
    ++nPrim_;
}

void Graphics::RenderTriple(const Triple* triple) {
    if (!vertArray_) return;
    if (curPrim_ != PRIM_TRIPLES || nPrim_ >= 1333 ||
        curTexture_ != triple->tex || curBlend_ != triple->blend) {
        ChangeBatch(PRIM_TRIPLES, triple->tex, triple->blend);
        if (!vertArray_) return;
    }
    std::memcpy(&vertArray_[nPrim_ * PRIM_TRIPLES], triple->v,
                sizeof(triple->v));
    ++nPrim_;
}

Vertex* Graphics::StartBatch(int primType, TextureHandle tex, int blend,
                             int* maxPrim) {
    if (!vertArray_) return nullptr;
    // Any other kind has no vertex count to divide the buffer by.
    if (primType != PRIM_LINES && primType != PRIM_TRIPLES &&
        primType != PRIM_QUADS)
        return nullptr;
    FlushBatch(false);
    if (!vertArray_) return nullptr;
    curPrim_ = primType;
    SyncQuadCursor();
    if (blend != curBlend_) ApplyBlendMode(blend);
    if (tex != curTexture_) {
        dev_->SetTexture(ToTexId(tex));
        curTexture_ = tex;
    }
    // The buffer's vertex count divided by vertices per primitive, the same limit as Capacity.
    if (maxPrim) *maxPrim = 4000 / primType;
    return vertArray_;
}

void Graphics::FinishBatch(int nprim) {
    // Never more than the buffer holds, never negative: the next append
    // writes at nprim times the kind.
    int cap = Capacity(curPrim_);
    // For example, 1500 during a triangle batch becomes 1333; for quads the cursor then continues
    // after the caller's data.
    nPrim_ = nprim < 0 ? 0 : (nprim > cap ? cap : nprim);
    SyncQuadCursor();
}
