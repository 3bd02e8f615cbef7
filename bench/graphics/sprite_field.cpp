// Sprite field on the real GL device in a window (run under xvfb-run): N
// textured 32x32 quads a frame at 800x600, whole frames (clear, appends,
// flushes, present). Prints frames per second, main-thread CPU and process
// CPU per frame; then the main thread's CPU in the appends and flushes
// alone, and the wall time inside the GL draw calls (with a software
// rasteriser the driver's vertex work runs there).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/bench_window.h"
#include "bench/support/meter.h"
#include "engine/core/engine_impl.h"

namespace {

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no display: %s (run under xvfb-run)\n", SDL_GetError());
        return 1;
    }
    int rc = 0;
    {
        bench::BenchWindow window("sprite field");
        auto* e = static_cast<EngineImpl*>(EngineCreate(ENGINE_VERSION));
        e->window = &window;
        e->windowed = true;
        if (!window.ok() || !e->gfx.InitGraphics()) {
            std::fprintf(stderr, "no GL device: %s\n", e->System_GetErrorMessage());
            rc = 1;
        } else {
            Engine* api = e;
            TextureHandle tex = api->Texture_Create(32, 32);
            std::uint32_t* px = api->Texture_Lock(tex, false, 0, 0, 0, 0);
            for (int i = 0; i < 32 * 32; ++i) px[i] = (i / 32 + i % 32) % 8 < 4 ? 0xFFFFD23Fu : 0xC02BB3B1u;
            api->Texture_Unlock(tex);
            std::printf("sprite field: real GL device (%s), whole frames; wall, main-thread CPU, process CPU\n",
                        e->gfx.Device()->Identifier().driver.c_str());
            for (int n : {1000, 10000, 50000}) {
                std::vector<Quad> quads(static_cast<std::size_t>(n));
                for (int i = 0; i < n; ++i) {
                    float x = float((i * 37) % 768), y = float((i * 91) % 568);
                    Quad& q = quads[std::size_t(i)];
                    const float dx[4] = {0, 32, 32, 0}, dy[4] = {0, 0, 32, 32};
                    for (int k = 0; k < 4; ++k)
                        q.v[k] = Vertex{x + dx[k], y + dy[k], 0.5f, 0xFFFFFFFFu, dx[k] / 32, dy[k] / 32};
                    q.tex = tex;
                    q.blend = BLEND_DEFAULT;
                }
                const int kFrames = n >= 50000 ? 20 : 60;
                gpu::Stats& stats = e->gfx.Device()->stats;
                bench::Meter meter;
                double driverAtStart = 0.0, appendMs = 0.0;
                for (int f = 0; f < kFrames + 5; ++f) {
                    if (f == 5) {
                        meter.Restart();
                        driverAtStart = stats.drawSeconds;
                        appendMs = 0.0;
                    }
                    api->Gfx_BeginScene(0);
                    api->Gfx_Clear(0xFF000000u);
                    const double t0 = bench::ClockMs(CLOCK_THREAD_CPUTIME_ID);
                    for (const Quad& q : quads) api->Gfx_RenderQuad(&q);
                    e->gfx.FlushBatch(false);  // the last draw call, before the present
                    appendMs += bench::ClockMs(CLOCK_THREAD_CPUTIME_ID) - t0;
                    api->Gfx_EndScene();
                }
                const bench::Span s = meter.Elapsed();
                const double driverMs = (stats.drawSeconds - driverAtStart) * 1000.0;
                char label[64];
                std::snprintf(label, sizeof label, "%d quads, %d draw calls", n, (n + 999) / 1000);
                bench::PrintFrames(label, s, kFrames);
                std::printf("  %-34s appends and flushes %7.3f ms/frame main-thread CPU;"
                            " %7.3f ms/frame wall inside GL draw calls\n",
                            "", appendMs / kFrames, driverMs / kFrames);
            }
        }
        e->gfx.ReleaseGraphics();
        e->window = nullptr;
        e->Release();
    }
    bench::PrintPeak();
    SDL_Quit();
    return rc;
}
