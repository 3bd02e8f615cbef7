// The engine object for the processor it runs on. Where the processor has
// AVX, the quad append copies a quad's 96 bytes in three 32-byte moves
// instead of six 16-byte ones; the rest of the engine is the same object.
// The build targets the x86-64 baseline, so the wide copy lives in its own
// override, chosen once at creation: the append itself never asks.
#include <new>

#include "engine/core/engine_impl.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define SJ_WIDE_COPIES 1
#endif

#ifdef SJ_WIDE_COPIES
namespace {

[[gnu::target("avx"), gnu::always_inline]] inline void CopyQuadVertices(Vertex* dst,
                                                                      const Vertex* src) {
    const auto* s = reinterpret_cast<const __m256i_u*>(src);
    auto* d = reinterpret_cast<__m256i_u*>(dst);
    const __m256i a = _mm256_loadu_si256(s), b = _mm256_loadu_si256(s + 1),
                  c = _mm256_loadu_si256(s + 2);
    _mm256_storeu_si256(d, a);
    _mm256_storeu_si256(d + 1, b);
    _mm256_storeu_si256(d + 2, c);
}

class WideEngineImpl final : public EngineImpl {
public:
    [[gnu::target("avx")]] void Gfx_RenderQuad(const Quad* quad) override {
        static_assert(sizeof(quad->v) == 96);
        if (Vertex* v; gfx.QuadSlot(quad, v)) [[likely]]
            CopyQuadVertices(v, quad->v);
        else
            RenderQuadSlow(quad);
    }
};

}  // namespace
#endif

bool EngineImpl::WideCopiesAvailable() {
#ifdef SJ_WIDE_COPIES
    return __builtin_cpu_supports("avx");
#else
    return false;
#endif
}

EngineImpl* EngineImpl::New(bool wide) {
#ifdef SJ_WIDE_COPIES
    if (wide && WideCopiesAvailable()) return new (std::nothrow) WideEngineImpl();
#else
    (void)wide;
#endif
    return new (std::nothrow) EngineImpl();
}

void EngineImpl::RenderQuadSlow(const Quad* quad) { gfx.RenderQuad(quad); }
