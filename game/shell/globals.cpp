// The shell values shared by the whole game, and the small text helpers.
#include <cstdio>

#include "game/shell/shell.h"

// Null until the engine is created; the helpers in these files that use it either test for null or
// expect it to be set.
Engine* engine = nullptr;
std::int32_t currentScreen = SCREEN_PUBLISHER_SPLASH;
float frameTime = 0;
bool quitRequested = false;
float mouseX = 0, mouseY = 0;
float fadeLevel = 0;
StringTable* stringTable = nullptr;
Font* fontMain = nullptr;
Font* fontBig = nullptr;
Font* fontNum = nullptr;
Font* fontBlack = nullptr;
Font* fontLarge = nullptr;
std::uint32_t desktopWidth = 0, desktopHeight = 0, desktopBpp = 0;
float canvasScaleX = 1, canvasScaleY = 1, canvasOffsetX = 0, canvasOffsetY = 0;

// Every call writes the same static buffer, so the result is only valid until the next call.
// Sixteen bytes hold the longest value, -2147483648, with its terminator.
const char* IntToText(std::int32_t value) {
    static char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%d", static_cast<int>(value));
    return buffer;
}

// Only ASCII letters and digits pass; spaces, punctuation and every byte above 127 are rejected.
bool IsNameChar(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= '0' && c <= '9');
}
