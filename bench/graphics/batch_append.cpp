// Appending quads to the batch against a plain copy of the same bytes.
// Runs on the headless device, so flushes cost almost nothing and the
// figure is the engine's own append path through the Engine interface.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/engine_impl.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

Quad MakeQuad(float x, float y, TextureHandle tex) {
    Quad q{};
    const float dx[4] = {0, 32, 32, 0}, dy[4] = {0, 0, 32, 32};
    for (int i = 0; i < 4; ++i)
        q.v[i] = Vertex{x + dx[i], y + dy[i], 0.5f, 0xFFFFFFFFu, dx[i] / 32, dy[i] / 32};
    q.tex = tex;
    q.blend = BLEND_DEFAULT;
    return q;
}

}  // namespace

int main() {
    auto* e = static_cast<EngineImpl*>(EngineCreate(ENGINE_VERSION));
    e->windowed = true;
    if (!e->gfx.InitGraphics()) {
        std::fprintf(stderr, "no device: %s\n", e->System_GetErrorMessage());
        return 1;
    }
    e->gfx.Device()->recordDraws = false;
    Engine* api = e;
    TextureHandle texA = api->Texture_Create(32, 32), texB = api->Texture_Create(32, 32);

    // 1024 distinct quads, cycled, so the copy sources are not one cache line.
    std::vector<Quad> one, alternating;
    for (int i = 0; i < 1024; ++i) {
        one.push_back(MakeQuad(float(i % 25) * 32, float(i / 25) * 14, texA));
        alternating.push_back(MakeQuad(float(i % 25) * 32, float(i / 25) * 14,
                                       i % 2 ? texB : texA));
    }
    const long long kQuads = 20'000'000;

    auto runEngine = [&](const std::vector<Quad>& quads) {
        api->Gfx_BeginScene(0);
        auto t0 = Clock::now();
        for (long long i = 0; i < kQuads; ++i) api->Gfx_RenderQuad(&quads[i & 1023]);
        auto t1 = Clock::now();
        api->Gfx_EndScene();
        return Seconds(t0, t1);
    };
    auto runMemcpy = [&](const std::vector<Quad>& quads) {
        std::vector<Vertex> buffer(4000);
        volatile std::uint32_t sink = 0;
        auto t0 = Clock::now();
        int n = 0;
        for (long long i = 0; i < kQuads; ++i) {
            if (n == 1000) {
                sink = sink + buffer[3999].col;  // keep the copies alive
                n = 0;
            }
            std::memcpy(&buffer[std::size_t(n) * 4], quads[i & 1023].v, 96);
            ++n;
        }
        auto t1 = Clock::now();
        sink = sink + buffer[0].col;
        return Seconds(t0, t1);
    };

    runEngine(one);  // warm-up
    double copy = runMemcpy(one);
    double engineOne = runEngine(one);
    long long calls0 = e->gfx.Device()->stats.drawCalls;
    double engineAlt = runEngine(alternating);
    long long altCalls = e->gfx.Device()->stats.drawCalls - calls0;

    std::printf("batch append, %lld quads of 96 bytes\n", kQuads);
    std::printf("  memcpy of the records : %8.1f M quads/s  (%.2f ns/quad)\n",
                kQuads / copy / 1e6, copy / kQuads * 1e9);
    std::printf("  Gfx_RenderQuad, 1 tex : %8.1f M quads/s  (%.2f ns/quad)  ratio to memcpy %.2f\n",
                kQuads / engineOne / 1e6, engineOne / kQuads * 1e9, engineOne / copy);
    std::printf("  Gfx_RenderQuad, 2 tex : %8.1f M quads/s  (%.2f ns/quad)  ratio to memcpy %.2f"
                "  (%lld flushes)\n",
                kQuads / engineAlt / 1e6, engineAlt / kQuads * 1e9, engineAlt / copy, altCalls);
    e->gfx.ReleaseGraphics();
    e->Release();
    return 0;
}
