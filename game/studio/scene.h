// What the studio draws around its stations, visitors and hero: the
// background with its opening zoom-in, the scenery of the first place, the
// dog, and the glows that mark things under the pointer.
#pragma once

#include <cstdint>

// 0..0.5: the studio zooms from 1.5x to 1x while this runs up.
extern float zoomTimer;
// The two clouds of the first place; never reset.
extern float cloudX1, cloudX2;

struct Dog {
    float nextDelay;   // ms until the next visit; 0 = not drawn yet
    float opacity;     // 0..255
    float timer;       // ms waited since the last visit
    float barkTimer;   // ms
    std::int32_t clicks;
    std::uint8_t active;
};
extern Dog dog;

// Advances the zoom-in and the clouds, then paints.
void Studio_DrawBackground();
// The background as it stands, nothing advanced (also for the group photo).
void Studio_PaintBackground();
void Studio_ResetZoom();
// The dog of a running day (it stays away on day 1, after closing time and
// while the "Sorry" banner shows).
void Dog_Update();
// Inactive, invisible, timers at 0; the next visit's delay is kept.
void Dog_Reset();

// Pulse of the glows: 80..240, about 1.6 times a second.
std::uint32_t GlowAlpha();
// The named sprite drawn again over itself with a pulsing blue glow.
void DrawHighlight(const char* sprite, float x, float y);
// The named animation drawn again, transformed, with a glow.
void DrawAnimHighlight(const char* animation, float x, float y, float scale);
void DrawFlashGlow(const char* animation, float x, float y, float scale);
void DrawAngryGlow(const char* animation, float x, float y, float scale);

// Draws a registered sprite at (x, y) when there is one.
void DrawSpriteAt(const char* name, float x, float y);
