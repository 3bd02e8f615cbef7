// Appending quads to the batch against a plain copy of the same bytes:
// main-thread CPU of Gfx_RenderQuad through the Engine interface (a real
// virtual call, from a file that sees only the interface), in scenes of
// 10,000 quads presented one after the other. On the real GL device in a
// window (run under xvfb-run) that is append, flushes and presents; on the
// headless device (flushes cost nothing) it is the engine's own append
// path alone. Each run is also given as frames of 10,000 quads on all three
// clocks (main thread, whole process, wall).
//
//   bench_batch_append              real GL device
//   bench_batch_append --headless   headless device (flushes cost nothing)
//   ... --plain                     the 16-byte copy a processor without AVX
//                                   gets, whatever this one has
//
// A last line gives the same quads copied in place through Gfx_StartBatch,
// the way for a caller with many quads of one texture and blend mode.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/graphics/batch_append_caller.h"
#include "bench/support/bench_window.h"
#include "bench/support/meter.h"
#include "engine/core/engine_impl.h"

namespace {

Quad MakeQuad(float x, float y, TextureHandle tex) {
    Quad q{};
    const float dx[4] = {0, 32, 32, 0}, dy[4] = {0, 0, 32, 32};
    for (int i = 0; i < 4; ++i)
        q.v[i] = Vertex{x + dx[i], y + dy[i], 0.5f, 0xFFFFFFFFu, dx[i] / 32, dy[i] / 32};
    q.tex = tex;
    q.blend = BLEND_DEFAULT;
    return q;
}

struct Result {
    bench::Span span;     // the whole loop on all three clocks
    double driverMs = 0;  // wall time inside the device's draw calls
    long long flushes = 0;
};

}  // namespace

int main(int argc, char** argv) {
    bool headless = false, plain = false;
    for (int i = 1; i < argc; ++i) {
        headless |= std::strcmp(argv[i], "--headless") == 0;
        plain |= std::strcmp(argv[i], "--plain") == 0;
    }
    const bool wide = !plain && EngineImpl::WideCopiesAvailable();
    std::unique_ptr<bench::BenchWindow> window;
    if (!headless) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "no display: %s (run under xvfb-run, or --headless)\n", SDL_GetError());
            return 1;
        }
        window = std::make_unique<bench::BenchWindow>("batch append");
    }
    // What EngineCreate makes for this processor, unless told otherwise.
    auto* e = EngineImpl::New(wide);
    e->window = window.get();
    e->windowed = true;
    if ((window && !window->ok()) || !e->gfx.InitGraphics()) {
        std::fprintf(stderr, "no device: %s\n", e->System_GetErrorMessage());
        return 1;
    }
    gpu::Device* dev = e->gfx.Device();
    dev->recordDraws = false;
    Engine* api = e;
    TextureHandle texA = api->Texture_Create(32, 32), texB = api->Texture_Create(32, 32);

    // 1024 distinct quads, cycled, so the copy sources are not one cache line.
    std::vector<Quad> one, alternating;
    for (int i = 0; i < 1024; ++i) {
        one.push_back(MakeQuad(float(i % 25) * 32, float(i / 25) * 14, texA));
        alternating.push_back(MakeQuad(float(i % 25) * 32, float(i / 25) * 14, i % 2 ? texB : texA));
    }
    // Fewer quads through a real driver: each flush of 1000 is drawn. The
    // copy and the appends take turns over several rounds and the best round
    // of each counts, so a neighbour's burst on a shared machine lands on
    // one round rather than on one side of the ratio.
    const long long kQuads = headless ? 4'000'000 : 400'000;
    const int kRounds = 7;

    auto runEngine = [&](const std::vector<Quad>& quads, bool inPlace = false) {
        Result r;
        const double driver0 = dev->stats.drawSeconds;
        const long long calls0 = dev->stats.drawCalls;
        const bench::Meter meter;
        if (inPlace)
            bench::CopyScenesInPlace(api, quads.data(), kQuads);
        else
            bench::AppendScenes(api, quads.data(), kQuads);
        r.span = meter.Elapsed();
        r.driverMs = (dev->stats.drawSeconds - driver0) * 1000.0;
        r.flushes = dev->stats.drawCalls - calls0;
        return r;
    };
    auto runMemcpy = [&](const std::vector<Quad>& quads) {
        std::vector<Vertex> buffer(4000);
        volatile std::uint32_t sink = 0;
        const double t0 = bench::ClockMs(CLOCK_THREAD_CPUTIME_ID);
        int n = 0;
        for (long long i = 0; i < kQuads; ++i) {
            if (n == 1000) {
                sink = sink + buffer[3999].col;  // keep the copies alive
                n = 0;
            }
            std::memcpy(&buffer[std::size_t(n) * 4], quads[i & 1023].v, 96);
            ++n;
        }
        const double ms = bench::ClockMs(CLOCK_THREAD_CPUTIME_ID) - t0;
        sink = sink + buffer[0].col;
        return ms;
    };
    auto faster = [](const Result& a, const Result& b) { return b.span.main < a.span.main ? b : a; };

    runEngine(one);  // warm-up
    double copy = 1e300, ratioLo = 1e300, ratioHi = 0;
    Result worst;
    worst.span.main = 1e300;
    Result a = worst, b = worst, inPlace = worst;
    for (int round = 0; round < kRounds; ++round) {
        const double c = runMemcpy(one);
        const Result ra = runEngine(one);
        ratioLo = std::min(ratioLo, ra.span.main / c);
        ratioHi = std::max(ratioHi, ra.span.main / c);
        copy = std::min(copy, c);
        a = faster(a, ra);
        b = faster(b, runEngine(alternating));
        inPlace = faster(inPlace, runEngine(one, true));
    }

    std::printf("bench_batch_append: %s device (%s), %s copies, main-thread CPU, best of %d rounds"
                " of %lld quads of 96 bytes\n",
                headless ? "headless" : "real GL", dev->Identifier().driver.c_str(),
                wide ? "32-byte (AVX)" : "16-byte", kRounds, kQuads);
    std::printf("  %-26s %8.2f ns/quad\n", "memcpy of the records", copy / kQuads * 1e6);
    auto line = [&](const char* what, const Result& r) {
        std::printf("  %-26s %8.2f ns/quad (%.2fx memcpy)   %lld draw calls, %.1f ms wall inside them\n",
                    what, r.span.main / kQuads * 1e6, r.span.main / copy, r.flushes, r.driverMs);
        bench::PrintFrames("  as frames of 10,000 quads", r.span, long(kQuads / 10000));
    };
    line("Gfx_RenderQuad, 1 texture", a);
    std::printf("  %-26s %.2fx to %.2fx memcpy\n", "  round by round", ratioLo, ratioHi);
    line("Gfx_RenderQuad, 2 textures", b);
    line("Gfx_StartBatch, in place", inPlace);
    bench::PrintPeak();
    e->gfx.ReleaseGraphics();
    e->window = nullptr;
    e->Release();
    window.reset();
    if (!headless) SDL_Quit();
    return 0;
}
