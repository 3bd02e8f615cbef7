// CPU cost of the helper classes per frame.
//
//   particles: 100 systems of 500 live particles, each updated and drawn
//   text:      glyphs drawn per millisecond with Font::Render
//
// First against a stand-in engine that only counts quads (the helpers' own
// work), then, when the test support is built, through the real engine's
// batch on its headless device (helpers plus batching, no GPU).
#include <time.h>

#include <functional>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/helpers/font.h"
#include "engine/helpers/particle.h"
#include "engine/helpers/sprite.h"
#include "tests/helpers/fake_engine.h"
#ifdef SJ_BENCH_WITH_ENGINE
#include "tests/support/test_engine.h"
#endif

namespace {

// Process CPU time in seconds, counting every thread; callers only use differences between two
// readings. For example, tv_sec 2 and tv_nsec 500000000 give 2.5.
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Draws inside an open scene when the engine has one; counts quads when it is
// the stand-in.
struct Target {
    // Label printed in each result line.
    const char* name;
    std::function<bool()> begin;
    std::function<void()> end;
    // Running total of quads drawn. A negative value means the target does not count, and the
    // render line then leaves out quads per frame.
    std::function<long long()> quads;
};

// Builds 100 systems from one settings block, fills them, then times 200 frames. Update and render
// are summed apart on process CPU, with begin and end around each frame's render.
void BenchParticles(const Target& target) {
    Sprite sprite(0, 0, 0, 32, 32);
    sprite.SetHotSpot(16, 16);
    ParticleSystemInfo s;
    s.sprite = &sprite;
    s.emission = 5000;
    s.lifetime = -1;
    s.particleLifeMin = 100;
    s.particleLifeMax = 200;
    s.spread = 6.28f;
    s.speedMin = 10;
    s.speedMax = 60;
    s.gravityMin = -5;
    s.gravityMax = 5;
    s.radialAccelMin = -3;
    s.radialAccelMax = 3;
    s.tangentialAccelMin = -3;
    s.tangentialAccelMax = 3;
    s.sizeStart = 1;
    s.sizeEnd = 0.2f;
    s.sizeVar = 0.5f;
    s.spinStart = 1;
    s.spinEnd = 4;
    s.colorStart = {1, 0.8f, 0.2f, 1};
    s.colorEnd = {1, 0.2f, 0.1f, 0};
    s.colorVar = 0.3f;
    s.alphaVar = 0.2f;

    std::vector<std::unique_ptr<ParticleSystem>> systems;
    for (int i = 0; i < 100; ++i) {
        systems.push_back(std::make_unique<ParticleSystem>(s));
        // Lays the emitters out on a 10 by 10 grid, 80 apart across and 60 down; system 23 fires
        // at (240, 120).
        systems.back()->FireAt(float(i % 10) * 80, float(i / 10) * 60);
        systems.back()->Update(0.2f);  // fills all 500
    }
    long long alive = 0;
    // Counted once, after the fill and before any timed frame, so the printed figure is that
    // starting population.
    for (auto& ps : systems) alive += ps->GetParticlesAlive();

    const int frames = 200;
    const float dt = 1.0f / 60;
    double updateTime = 0, renderTime = 0;
    long long quadsBefore = target.quads();
    for (int f = 0; f < frames; ++f) {
        double t0 = CpuSeconds();
        for (auto& ps : systems) {
            ps->MoveTo(float(f), 0, false);
            ps->Update(dt);
        }
        double t1 = CpuSeconds();
        // When no scene opens, the function prints and returns before any totals are printed.
        if (!target.begin()) {
            std::printf("particles (%s): no scene could be opened\n", target.name);
            return;
        }
        for (auto& ps : systems) ps->Render();
        target.end();
        double t2 = CpuSeconds();
        updateTime += t1 - t0;
        renderTime += t2 - t1;
    }
    // With a non-counting target both readings are -1, so this is 0 and is not printed.
    long long quads = target.quads() - quadsBefore;
    std::printf("particles (%s): 100 systems, %lld live particles, %d frames\n", target.name,
                alive, frames);
    std::printf("  update  %.3f ms CPU per frame\n", updateTime / frames * 1e3);
    if (quadsBefore >= 0)
        std::printf("  render  %.3f ms CPU per frame (%lld quads per frame)\n",
                    renderTime / frames * 1e3, quads / frames);
    else
        std::printf("  render  %.3f ms CPU per frame\n", renderTime / frames * 1e3);
    std::printf("  total   %.3f ms CPU per frame\n", (updateTime + renderTime) / frames * 1e3);
}

// Writes a bitmap-font description for codes 32 to 126, sixteen 16-pixel cells to a row and 24
// pixels per row. 'A' (0x41, 65) sits at (16, 96). It is registered with a 256x256 texture in the
// fake engine, so Font loads it from there.
void BenchText(FakeEngine& fake) {
    std::string file = "[BITMAPFONT]\nBitmap = bench.png\n";
    for (int c = 32; c < 127; ++c) {
        char line[80];
        std::snprintf(line, sizeof line, "Char = %X, %d, %d, 12, 20, 1, 1\n", c,
                      (c % 16) * 16, (c / 16) * 24);
        file += line;
    }
    fake.AddFile("bench.fnt", file);
    fake.AddTexture("bench.png", 256, 256, 256, 256);
    Font font("bench.fnt");

    const char* text =
        "The quick brown fox jumps over the lazy dog. 0123456789\n"
        "Shutter Jam: the studio opens at nine, visitors arrive soon!";

    const int rounds = 20000;
    const int aligns[] = {ALIGN_LEFT, ALIGN_CENTER, ALIGN_RIGHT};
    for (int align : aligns) {
        // Glyphs drawn are read as the growth of the fake engine's quad counter over the rounds,
        // and the rate is that count over the time in milliseconds.
        long long before = fake.quadCount;
        double t0 = CpuSeconds();
        for (int i = 0; i < rounds; ++i) font.Render(400, 300, align, text);
        double t = CpuSeconds() - t0;
        long long drawn = fake.quadCount - before;
        const char* name = align == ALIGN_LEFT ? "left" : align == ALIGN_CENTER ? "centred" : "right";
        std::printf("text %-8s %.0f glyphs per ms CPU (%lld glyphs in %.3f s)\n", name,
                    double(drawn) / (t * 1e3), drawn, t);
    }
    double t0 = CpuSeconds();
    // Times formatting and drawing together, reported per call in microseconds.
    for (int i = 0; i < rounds; ++i) font.Printf(10, 10, ALIGN_LEFT, "Score %d  Money $%d", i * 10, i);
    double t = CpuSeconds() - t0;
    std::printf("text printf   %.3f us CPU per call\n", t / rounds * 1e6);
}

}  // namespace

int main() {
    {
        FakeEngine fake;
        fake.recordQuads = false;
        // The same seed here and for the engine run gives both particle runs the same random
        // stream.
        fake.Real()->Random_Seed(1);
        Target counting{"helpers only", [] { return true; }, [] {},
                        [&] { return fake.quadCount; }};
        BenchParticles(counting);
        BenchText(fake);
    }
#ifdef SJ_BENCH_WITH_ENGINE
    {
        sjtest::TestEngine t;
        if (!t.initiated) {
            std::printf("engine: cannot initiate: %s\n", t->System_GetErrorMessage());
            return 0;
        }
        t->Random_Seed(1);
        // Returns -1 so the render line omits quads per frame for the engine batch.
        Target batch{"engine batch, headless device", [&] { return t->Gfx_BeginScene(); },
                     [&] { t->Gfx_EndScene(); }, [] { return -1LL; }};
        BenchParticles(batch);
    }
#endif
    return 0;
}
