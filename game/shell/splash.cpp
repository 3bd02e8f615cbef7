/*
 * Holds the splash and loading pictures and their timers. Create loads the sprites. Each splash
 * frame zooms its picture and counts milliseconds toward a 4000 ms end. DrawLoadingScreen draws
 * the intro picture with a sliding bar and an outlined caption. Splash_Release frees a picture
 * that is done. The zoom and bar offsets live here rather than in the struct, so only
 * ResetSplashMotion rewinds them.
 */
#include "game/shell/splash.h"

#include <cmath>

#include "engine/helpers/font.h"
#include "engine/helpers/sprite.h"
#include "game/shell/shell.h"

SplashScreens splash = {};

namespace {

float publisherZoom = 0;
float developerZoom = 0;
float barOffset = 0;

// Wraps the whole texture from its top-left corner at the given size; Splash_Release later frees
// the texture together with the sprite.
Sprite* MakeSprite(const char* file, float w, float h) {
    const TextureHandle tex = engine->Texture_Load(file, 0, false);
    return new Sprite(tex, 0, 0, w, h);
}

}  // namespace

void SplashScreens::Create() {
    publisherTime = 0;
    developerTime = 0;
    loadingFinished = 0;
    publisherSprite = MakeSprite("data/splash/publisher.png", 800, 600);
    developerSprite = MakeSprite("data/splash/velto.png", 800, 600);
    barSprite = MakeSprite("data/splash/bar.png", 16, 44);
    loadingSprite = MakeSprite("data/splash/intro.png", 800, 600);
}

void Splash_Release(Sprite** sprite) {
    if (!*sprite) return;
    engine->Texture_Free((*sprite)->GetTexture());
    delete *sprite;
    *sprite = nullptr;
}

void ResetSplashMotion() {
    publisherZoom = developerZoom = barOffset = 0;
}

bool Splash_Frame(Sprite* sprite, float& zoom, float& time) {
    // zoom grows 0.15 per second up to 0.5, so the scale 1.5 - zoom reaches 1.0 after about 3.3 s.
    // A click sets time to 5000, past the 4000 ms end, so this very call returns true.
    zoom += frameTime * 0.15f;
    if (zoom >= 0.5f) zoom = 0.5f;
    if (sprite) {
        // Centred on the canvas, from 1.5 times its size down to its own.
        sprite->SetHotSpot(400, 300);
        sprite->RenderTransformed(400, 300, 0, 1.5f - zoom, 1.5f - zoom);
        sprite->SetHotSpot(0, 0);
    }
    time += frameTime * 1000.0f;
    if (engine->Input_KeyDown(KEY_LBUTTON)) time = 5000;
    return time > 4000;
}

bool PublisherSplash_Frame() {
    return Splash_Frame(splash.publisherSprite, publisherZoom, splash.publisherTime);
}

bool DeveloperSplash_Frame() {
    return Splash_Frame(splash.developerSprite, developerZoom, splash.developerTime);
}

void DrawLoadingScreen() {
    if (splash.loadingSprite) splash.loadingSprite->Render(0, 0);
    barOffset += frameTime * 20.0f;
    if (barOffset > 20) barOffset = 0;
    if (splash.barSprite) {
        // Twenty segments creeping right, opaque near the middle of the bar
        // and fading out towards both ends.
        for (int i = 0; i < 20; ++i) {
            // Example: with i = 10 and barOffset 0, x = 184, which is 8 from the centre 192. That
            // gives a = 128 - 5.1 = 122.9, which squared over ten is about 1510 and is clamped to
            // 255.
            const float x = float(i * 20 - 16) + barOffset;
            float a = 128.0f - std::fabs(x - 192.0f) / 400.0f * 255.0f;
            a = a / 10.0f * a;
            if (a < 0) a = 0;
            if (a > 255) a = 255;
            splash.barSprite->SetColor((std::uint32_t(a) << 24) + 0xFFFFFFu, -1);
            splash.barSprite->Render(200 + x, 368);
        }
    }
    if (fontMain && (currentScreen == SCREEN_LOADING ||
                     currentScreen == SCREEN_START_NEW_GAME ||
                     currentScreen == SCREEN_CONTINUE_GAME)) {
        // The caption is drawn four times in dark brown, one pixel up, down, left and right, then
        // in white on top, which outlines it.
        const char* text = GetText("Loading...");
        fontMain->SetColor(0xFF422A18);
        fontMain->Render(400, 536, ALIGN_CENTER, text);
        fontMain->Render(400, 538, ALIGN_CENTER, text);
        fontMain->Render(399, 537, ALIGN_CENTER, text);
        fontMain->Render(401, 537, ALIGN_CENTER, text);
        fontMain->SetColor(0xFFFFFFFF);
        fontMain->Render(400, 537, ALIGN_CENTER, text);
    }
}
