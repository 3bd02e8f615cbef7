// The studio's work per frame of a busy day: ten stations, five visitors
// (one at the counter with its wish, one thanking), the hero walking and a
// print in flight, on the headless engine with made-up pictures under every
// name the studio looks up. Prints the time per frame.
//   bench_studio [frames]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/helpers/animation.h"
#include "engine/helpers/sprite.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/studio/studio.h"
#include "platform/window/test_platform.h"

namespace {

using Clock = std::chrono::steady_clock;

// Owns every sprite and animation made here; the registries hold only raw pointers into it, so it
// must outlive their entries. Animations go in too, which compiles only because an Animation
// converts to a Sprite pointer.
std::vector<std::unique_ptr<Sprite>> owned;

// Makes a blank 64x64 texture and registers a sprite under the given name. snprintf cuts a name
// longer than the entry's field and always terminates it.
void AddSprite(const std::string& name) {
    const TextureHandle tex = engine->Texture_Create(64, 64);
    owned.push_back(std::make_unique<Sprite>(tex, 0.f, 0.f, 64.f, 64.f));
    SpriteEntry& e = spriteRegistry.entries[spriteRegistry.count++];
    std::snprintf(e.name, sizeof(e.name), "%s", name.c_str());
    e.sprite = owned.back().get();
}

// The texture is a strip of frames 64 pixels wide each, so 8 frames give a 512x64 texture. Play is
// called at once so that UpdateAnimations has frames to advance.
void AddAnimation(const std::string& name, int frames) {
    const TextureHandle tex = engine->Texture_Create(64 * frames, 64);
    auto* a = new Animation(tex, frames, 10.f, 0.f, 0.f, 64.f, 64.f);
    owned.emplace_back(a);
    AnimationEntry& e = animationRegistry.entries[animationRegistry.count++];
    std::snprintf(e.name, sizeof(e.name), "%s", name.c_str());
    e.animation = a;
    a->Play();
}

// A busy moment of the studio, set up again whenever it has moved on.
void Busy() {
    // Resetting impatience on each frame keeps the queue from emptying. The loop below then tops
    // the queue up to kQueueCapacity, choosing every other kind.
    for (int i = 0; i < visitorQueue.count; ++i) visitorQueue.visitors[i].impatience = 1.5f;
    while (visitorQueue.count < kQueueCapacity) Queue_AddVisitor(kVisitorKinds[visitorQueue.count * 2]);
    // Visitor 0 is forced to the counter with its wish shown, and the wish names the visitor's own
    // kind.
    Visitor& counter = visitorQueue.visitors[0];
    counter.atCounter = 1;
    counter.wishShown = 1;
    counter.wish.visitorId = counter.id;
    CopyName(counter.wish.kind, counter.kind);
    counter.wish.colour = 2;
    counter.wish.paper = 1;
    // The station lookups are by the same names that were registered in main.
    Studio_Station("pult").state = 2;
    Station& printer = Studio_Station("print");
    // A new print is given only when none is in flight, so the running one keeps moving from the
    // station's spot towards (0, 0).
    if (!printer.hasPrint) {
        printer.hasPrint = 1;
        printer.order = counter.wish;
        printer.printPos[0] = printer.x;
        printer.printPos[1] = printer.y;
        printer.printTarget[0] = 0;
        printer.printTarget[1] = 0;
    }
    // The hero gets a walk target only when idle, so after arriving he is sent walking again.
    if (!hero.hasCommand && !hero.working) {
        hero.targetX = 628;
        hero.targetY = 418;
        hero.hasCommand = 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // At least one frame, so that the sorted times below are never empty when they are indexed.
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    // The test platform must exist before the engine is created and outlive it, which its place in
    // this scope ensures.
    platform::TestPlatform fake;
    engine = EngineCreate(ENGINE_VERSION);
    engine->System_SetStateBool(STATE_WINDOWED, true);
    engine->System_SetStateBool(STATE_USE_SOUND, false);
    if (!engine->System_Initiate()) {
        std::printf("bench_studio: %s\n", engine->System_GetErrorMessage());
        return 1;
    }
    for (const char* name :
         {"place0", "vitrina", "pult", "podium", "col1", "col2", "col3", "col4", "bg2", "lister1",
          "ram1", "obl", "baks", "trash1", "table1", "money", "moneya", "bstol1", "pstol1", "hand",
          "eyes", "print1", "prog", "progbase", "photo1", "ind", "inde", "lcolor", "lbase", "pcolor",
          "pbase", "paper", "psun", "shadow", "heart", "check", "clock", "ruler", "hint"})
        AddSprite(name);
    // Each visitor kind gets four animations named kind_state, such as a kind followed by
    // "_stand".
    for (const char* kind : kVisitorKinds)
        for (const char* state : {"stand", "joke", "angry", "thanks"})
            AddAnimation(std::string(kind) + "_" + state, 8);
    for (const char* name : {"gg_stand", "gg_move", "gg_action", "pig", "think", "feel_0", "feel_1",
                             "feel_2", "feel_3", "feel_4", "palm", "baks", "dog", "cat"})
        AddAnimation(name, 8);

    currentDay = 12;
    daysInPlace = 2;
    ResetProfileValues();
    // Set a second time because ResetProfileValues runs in between, so day 12 holds whatever the
    // reset writes.
    currentDay = 12;
    Studio_ResetStations();
    zoomTimer = 0.5f;
    Queue_Clear();
    Hero_Reset();
    // A fixed frame time keeps the simulated work the same whatever the measured speed.
    frameTime = 1.0f / 60;

    std::vector<double> times;
    times.reserve(std::size_t(frames));
    for (int f = 0; f < frames; ++f) {
        // Busy runs outside the timed span, so only the studio's own frame work is measured.
        Busy();
        const auto t0 = Clock::now();
        engine->Gfx_BeginScene(0);
        Studio_DrawBackground();
        Studio_UpdateStations();
        DayClock_Update();
        Queue_UpdateAll();
        Hero_Update();
        Hints_Update();
        UpdateAnimations(frameTime);
        engine->Gfx_EndScene();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    // Sorted so that the percentiles can be read by index. With 20000 frames the median is element
    // 10000 and the 90th percentile is element 18000.
    std::sort(times.begin(), times.end());
    std::printf("bench_studio: %d frames of a busy studio (headless device)\n", frames);
    std::printf("  median %8.2f us   90th %8.2f us   max %8.2f us per frame\n",
                times[times.size() / 2], times[times.size() * 9 / 10], times.back());

    // The registries are cleared before the objects they point at are freed. The engine is shut
    // down and released last, then the global pointer is cleared.
    spriteRegistry.Clear();
    animationRegistry.Clear();
    owned.clear();
    engine->System_Shutdown();
    engine->Release();
    engine = nullptr;
    return 0;
}
