// The caller's side of the append benchmark, kept out of sight of the
// engine's implementation as a game's drawing code is: the compiler cannot
// guess the engine's type here and inline its append into this loop.
#include "bench/graphics/batch_append_caller.h"

#include <cstring>

namespace bench {

void AppendScenes(Engine* api, const Quad* quads, long long count) {
    for (long long i = 0; i < count;) {
        api->Gfx_BeginScene(0);
        for (long long end = i + 10000 < count ? i + 10000 : count; i < end; ++i)
            api->Gfx_RenderQuad(&quads[i & 1023]);
        api->Gfx_EndScene();
    }
}

void CopyScenesInPlace(Engine* api, const Quad* quads, long long count) {
    for (long long i = 0; i < count;) {
        api->Gfx_BeginScene(0);
        for (long long end = i + 10000 < count ? i + 10000 : count; i < end;) {
            int room = 0;
            Vertex* v = api->Gfx_StartBatch(PRIM_QUADS, quads[0].tex, quads[0].blend, &room);
            if (!v) return;
            int n = 0;
            for (; n < room && i < end; ++n, ++i, v += 4)
                std::memcpy(v, quads[i & 1023].v, sizeof(quads[0].v));
            api->Gfx_FinishBatch(n);
        }
        api->Gfx_EndScene();
    }
}

}  // namespace bench
