// The two splash pictures, the loading picture with its creeping bar, and
// the timers of the splash screens.
#pragma once

#include <cstdint>

class Sprite;

struct SplashScreens {
    Sprite* barSprite;        // "data/splash/bar.png", one 16x44 bar segment
    Sprite* publisherSprite;  // "data/splash/publisher.png"
    Sprite* loadingSprite;    // "data/splash/intro.png"
    Sprite* developerSprite;  // "data/splash/velto.png"
    float publisherTime;      // ms the publisher splash has shown
    float developerTime;      // ms the developer splash has shown
    std::int32_t loadingFinished;  // 1 once the assets are loaded

    // Zeroes the timers and makes the sprites from files on disk.
    void Create();
};

extern SplashScreens splash;

// One frame of a splash: zooms the picture into place and counts its time
// (a click jumps to the end). True when the splash is over.
bool Splash_Frame(Sprite* sprite, float& zoom, float& time);
// The frames of the two splash screens (zoom and timer of each).
bool PublisherSplash_Frame();
bool DeveloperSplash_Frame();
// The loading picture with its bar; "Loading..." on the loading screens.
void DrawLoadingScreen();
// Frees a splash picture that will not be shown again (its texture is a
// full-screen picture's worth of memory) and leaves null.
void Splash_Release(Sprite** sprite);
// Zooms and bar offset back to their start (tests).
void ResetSplashMotion();
