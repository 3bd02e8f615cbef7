// The pointer with its particle trail and the two animated system cursors,
// the menu background with its drifting clouds, and the sparkles.
#include <cmath>
#include <cstdlib>

#include "engine/helpers/particle.h"
#include "engine/helpers/sprite.h"
#include "game/interface/gui.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "platform/window/ani_cursor.h"
#include "platform/window/system_cursor.h"

namespace {

// Filled by LoadCursors. An empty frames list afterwards means the file could not be read or
// parsed.
platform::AniCursor cursorNormal;    // "data/cursors/gcur.ani"
platform::AniCursor cursorPointing;  // "data/cursors/gcura.ani"
bool cursorsLoaded = false;

float cloudOffset = 0;
std::int64_t lastTitleSparkle = 0;
std::int64_t lastBackgroundSparkle = 0;
std::int64_t lastTrail = 0;

// Engine time in seconds, scaled to milliseconds and truncated.
std::int64_t TimerMs() {
    return std::int64_t(engine->Timer_GetTime() * 1000.0f);
}

// At most one burst every 20 ms of timer time, whatever the frame rate.
bool Due(std::int64_t& last) {
    const std::int64_t t = TimerMs();
    // Uses the distance in either direction, so a timer that restarts below `last` still fires
    // once it is more than 20 ms away. With last 1000, t 1015 gives false; t 1021 gives true and
    // stores 1021.
    if (std::llabs(last - t) <= 20) return false;
    last = t;
    return true;
}

// The resource is freed whether or not parsing succeeds, so `out` must not rely on `data`
// afterwards.
bool LoadCursor(const char* file, platform::AniCursor* out) {
    std::uint32_t size = 0;
    void* data = engine->Resource_Load(file, &size);
    if (!data) return false;
    const bool ok = platform::ReadAniCursor(data, size, 32, out);
    engine->Resource_Free(data);
    return ok;
}

}  // namespace

// Failures are ignored and cursorsLoaded is set anyway. UpdateCursor then falls back to the
// default arrow for any cursor whose frames stayed empty.
void LoadCursors() {
    LoadCursor("data/cursors/gcur.ani", &cursorNormal);
    LoadCursor("data/cursors/gcura.ani", &cursorPointing);
    cursorsLoaded = true;
}

void UpdateCursor() {
    // Refreshes mouseX and mouseY before the trail emitter is moved to them.
    MapMouseToCanvas();
    if (particleCursor) {
        // The emitter is moved at most every 20 ms, but it is updated and drawn every frame so
        // that its particles keep moving.
        if (Due(lastTrail)) particleCursor->MoveTo(mouseX, mouseY, false);
        particleCursor->Update(frameTime);
        particleCursor->Render();
    }
    if (cursorsLoaded) {
        // A cursor file that could not be read leaves the default arrow.
        const platform::AniCursor& want = pointerOverGui ? cursorPointing : cursorNormal;
        platform::SetSystemCursor(want.frames.empty() ? nullptr : &want);
        // The millisecond time is cut to 32 bits for the platform's frame stepping.
        platform::StepSystemCursor(std::uint32_t(TimerMs()));
    }
}

void DrawScreenBackground() {
    // The clouds scroll left at 10 canvas units a second. Two copies side by side cover the
    // 800-wide canvas: at -300 they span -300..500 and 500..1300. Past -800 the offset jumps back
    // to 0, where the second copy had just been, so the jump does not show.
    cloudOffset -= frameTime * 10.0f;
    if (cloudOffset < -800) cloudOffset = 0;
    // A missing name falls back to the registry's first sprite, so this is only null when no
    // sprites are loaded.
    if (Sprite* bg = GetSprite(currentScreen == SCREEN_MAIN_MENU ? "mmm" : "bg"))
        bg->Render(0, 0);
    if (Sprite* clouds = GetSprite("bga")) {
        clouds->SetBlendMode(0);
        clouds->RenderStretched(cloudOffset, 0, cloudOffset + 800, 600);
        clouds->RenderStretched(cloudOffset + 800, 0, cloudOffset + 1600, 600);
    }
}

void DrawBackgroundSparkles() {
    if (!backgroundSparkles) return;
    // At most one new burst every 20 ms, at a random canvas position.
    if (Due(lastBackgroundSparkle) && particleEffect)
        backgroundSparkles->SpawnPS(particleEffect, float(engine->Random_Int(0, 800)),
                                    float(engine->Random_Int(0, 600)));
    // The bursts run at quarter speed.
    backgroundSparkles->Update(frameTime / 4.0f);
    backgroundSparkles->Render();
}

void DrawTitleSparkles() {
    if (!titleSparkles) return;
    // Tries one random texel of the logo's top-left 256 by 256 area. A sparkle spawns only where
    // that texel's alpha is 255, so sparkles appear only on the solid parts of the logo.
    if (Due(lastTitleSparkle)) {
        Sprite* logo = GetSprite("tit");
        const TextureHandle tex = logo ? logo->GetTexture() : 0;
        // The logo is drawn at (0, 0), so its texels are canvas positions.
        if (const std::uint32_t* px =
                tex ? engine->Texture_Lock(tex, true, 0, 0, 256, 256) : nullptr) {
            // Row length of the locked texture, used as the pitch when indexing y * pitch + x.
            const int pitch = engine->Texture_GetWidth(tex, false);
            const int x = engine->Random_Int(0, 255);
            const int y = engine->Random_Int(0, 255);
            if ((px[std::size_t(y) * std::size_t(pitch) + std::size_t(x)] >> 24) == 255 &&
                particleTitle)
                titleSparkles->SpawnPS(particleTitle, float(x), float(y));
            // Unlocked on every path that locked it, whether or not a sparkle spawned.
            engine->Texture_Unlock(tex);
        }
    }
    titleSparkles->Update(frameTime);
    titleSparkles->Render();
}

void ResetPointer() {
    // Hands the platform back the default arrow before the cursor data it was given is emptied
    // below.
    platform::SetSystemCursor(nullptr);
    cursorNormal = {};
    cursorPointing = {};
    cursorsLoaded = false;
    cloudOffset = 0;
    // With the timers back at 0, Due's absolute difference still lets the first burst fire.
    lastTitleSparkle = lastBackgroundSparkle = lastTrail = 0;
}
