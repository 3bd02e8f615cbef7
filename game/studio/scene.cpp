/*
 * Draws the studio's backdrop and surroundings and keeps their timing. zoomTimer climbs from 0 to
 * 0.5 at 0.15 per second, about 3.3 s. Meanwhile the place's background scales from 1.5x to 1x and
 * a dark cover fades out; only afterwards does the first place draw its scenery and move its
 * clouds. The dog returns after a random wait of 150 to 180 s, fades in, barks at random and
 * leaves after 25 clicks. The glow helpers redraw a sprite or animation additively in a colour,
 * then restore the default blend and white.
 */
#include "game/studio/scene.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/helpers/animation.h"
#include "engine/helpers/sprite.h"
#include "game/interface/gui.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/shell/sound.h"
#include "game/studio/hints.h"
#include "game/studio/stations.h"
#include "game/studio/state.h"

float zoomTimer = 0;
float cloudX1 = 0;
float cloudX2 = 0;
Dog dog = {};

namespace {

constexpr float kZoomEnd = 0.5f;

void DrawScenery() {
    if (Animation* palm = GetAnimation("palm")) {
        constexpr int kPingPongLoop = ANIM_PINGPONG | ANIM_LOOP;
        if (palm->GetMode() != kPingPongLoop) palm->SetMode(kPingPongLoop);
        palm->SetSpeed(5);
        palm->Render(160, 62);
        palm->Render(470, 62);
    }
    DrawSpriteAt("sun", 70, -46);
    // Cloud 2 is drawn 400 to the right of its coordinate, so its range -528..400 puts it on
    // screen between -128 and 800, the same as cloud 1.
    DrawSpriteAt("cloud1", cloudX1, -30);
    DrawSpriteAt("cloud1", cloudX2 + 400, -20);
}

void MoveClouds() {
    // Both clouds leave past -128 and come back in at the right edge.
    cloudX1 -= 5 * frameTime;
    if (cloudX1 < -128) cloudX1 = 800;
    cloudX2 -= 10 * frameTime;
    if (cloudX2 < -528) cloudX2 = 400;
}

// An out-of-range placeIndex falls back to place 0, which keeps kPlaces indexing valid.
int CurrentPlace() { return placeIndex >= 0 && placeIndex <= 2 ? placeIndex : 0; }

void DrawGlow(Sprite* s, std::uint32_t colour, bool transformed, float x, float y,
              float scale) {
    if (!s) return;
    // The blend and colour are restored below, so later plain renders of the same sprite look
    // normal.
    s->SetBlendMode(BLEND_COLOR_ADD | BLEND_ALPHA_BLEND);
    s->SetColor(colour);
    if (transformed)
        s->RenderTransformed(x, y, 0, scale, scale);
    else
        s->Render(x, y);
    s->SetBlendMode(BLEND_DEFAULT);
    s->SetColor(0xFFFFFFFF);
}

}  // namespace

void DrawSpriteAt(const char* name, float x, float y) {
    if (Sprite* s = GetSprite(name)) s->Render(x, y);
}

void Studio_DrawBackground() {
    zoomTimer += 0.15f * frameTime;
    if (zoomTimer > kZoomEnd) zoomTimer = kZoomEnd;
    Studio_PaintBackground();
    if (CurrentPlace() == 0 && zoomTimer >= kZoomEnd) MoveClouds();
}

void Studio_PaintBackground() {
    static const char* const kPlaces[] = {"place0", "place1", "place2"};
    const int place = CurrentPlace();
    if (Sprite* b = GetSprite(kPlaces[place])) {
        // The scale is 1.5 at the start and 1.0 at the end, applied about the screen centre (400,
        // 300); the hot spot goes back to (0, 0) for other users.
        const float scale = 1.5f - zoomTimer;
        b->SetHotSpot(400, 300);
        b->RenderTransformed(400, 300, 0, scale, scale);
        b->SetHotSpot(0, 0);
    }
    if (place == 0 && zoomTimer >= kZoomEnd) DrawScenery();
    if (zoomTimer < kZoomEnd) {
        if (Sprite* dark = GetSprite("dark")) {
            // Alpha falls from 255 to 0 as zoomTimer reaches 0.5: at 0.25 it is 127.
            const auto alpha = static_cast<std::uint32_t>(static_cast<int>(255 - zoomTimer * 510));
            dark->SetBlendMode(0);
            dark->SetColor((alpha << 24) | 0xFFFFFF);
            dark->Render(0, 0);
        }
    }
}

void Studio_ResetZoom() { zoomTimer = 0; }

void Dog_Reset() {
    dog.active = 0;
    dog.opacity = 0;
    dog.timer = 0;
    dog.barkTimer = 0;
}

void Dog_Update() {
    if (Gui_IsVisible("isorry")) return;
    if (Studio_Station("vitrina").state != 0) return;
    if (currentDay == 1) return;

    // A nextDelay of 0 means no wait has been drawn yet; each one is 150 to 180 s in milliseconds.
    if (dog.nextDelay == 0) dog.nextDelay = float(engine->Random_Int(0, 30000) + 150000);
    // The waiting time grows only while the dog is away.
    if (!dog.active) dog.timer += 1000 * frameTime;
    if (dog.nextDelay < dog.timer) {
        dog.clicks = 0;
        dog.timer = 0;
        dog.active = 1;
        dog.nextDelay = float(engine->Random_Int(0, 30000) + 150000);
    }
    if (!dog.active) return;

    // The dog fades in over about 1.3 s, and its x slides from 800 to 672.5 as opacity rises,
    // which lines it up with the hit box at 672.
    dog.opacity += 200 * frameTime;
    if (dog.opacity > 255) dog.opacity = 255;
    if (dog.opacity == 255) {
        dog.barkTimer += 1000 * frameTime;
        // A new random threshold of 3 to 8 s is drawn on every frame of the comparison.
        if (dog.barkTimer > float(engine->Random_Int(0, 5000) + 3000)) {
            dog.barkTimer = 0;
            PlaySound(soundRegistry, "bark", 0);
        }
    }
    Animation* anim = GetAnimation("dog");
    if (anim && dog.opacity < 255) {
        const auto alpha = static_cast<std::uint32_t>(static_cast<int>(dog.opacity));
        anim->SetColor((alpha << 24) | 0xFFFFFF);
    }
    if (anim) anim->Render(800 - dog.opacity / 2, 200);
    if (Gui_HitTest(672, 200, 64, 64)) {
        DrawAnimHighlight("dog", 672, 200, 1);
        if (mousePressed) {
            Hint_MarkSeen(10);
            PlaySound(soundRegistry, "type", 0);
            dog.clicks += 1;
            // The 25th click sends the dog away and stops the bark; the next wait, drawn when it
            // arrived, starts again from timer 0.
            if (dog.clicks >= 25) {
                dog.active = 0;
                PlaySound(soundRegistry, "trash", 0);
                dog.opacity = 0;
                StopSound(soundRegistry, "bark");
            }
        }
    }
}

std::uint32_t GlowAlpha() {
    const float t = engine->Timer_GetTime();
    // With cos at 1 the alpha is 240, and at -1 it is 80; at 10 rad/s one pulse takes about 0.63
    // s.
    return static_cast<std::uint32_t>(static_cast<int>(std::cos(t * 10) * 80 + 160));
}

void DrawHighlight(const char* sprite, float x, float y) {
    DrawGlow(GetSprite(sprite), (GlowAlpha() << 24) | 0x0000FF, false, x, y, 1);
}

void DrawAnimHighlight(const char* animation, float x, float y, float scale) {
    DrawGlow(GetAnimation(animation), (GlowAlpha() << 24) | 0x0000FF, true, x, y, scale);
}

void DrawFlashGlow(const char* animation, float x, float y, float scale) {
    // A fixed colour that does not pulse, unlike the other glows.
    DrawGlow(GetAnimation(animation), 0xAAFFFF55, true, x, y, scale);
}

void DrawAngryGlow(const char* animation, float x, float y, float scale) {
    DrawGlow(GetAnimation(animation), (GlowAlpha() << 24) | 0xFF0000, true, x, y, scale);
}
