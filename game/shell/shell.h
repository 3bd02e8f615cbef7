// The game shell: the entry, the engine callbacks, the screen state machine
// and the small services every screen uses (canvas fit, fades, pointer,
// backgrounds and sparkles).
#pragma once

#include <cstdint>

#include "engine/engine.h"

class Font;
class Sprite;
class StringTable;

enum ScreenId : std::int32_t {
    SCREEN_PUBLISHER_SPLASH = 0,
    SCREEN_DEVELOPER_SPLASH = 1,
    SCREEN_LOADING = 2,
    SCREEN_TITLE = 3,
    SCREEN_MAIN_MENU = 4,
    SCREEN_MAP = 5,
    SCREEN_DAY = 6,
    SCREEN_START_NEW_GAME = 7,
    SCREEN_CONTINUE_GAME = 8,
};

// ---- shell values shared by the whole game ----
extern Engine* engine;
extern std::int32_t currentScreen;  // a ScreenId
extern float frameTime;             // seconds; x8 while fast-forwarding
extern bool quitRequested;          // ends the frame loop
extern float mouseX, mouseY;        // pointer on the canvas
extern float fadeLevel;             // 0..255 fade-in of the current screen
extern StringTable* stringTable;
extern Font* fontMain;
extern Font* fontBig;
extern Font* fontNum;
extern Font* fontBlack;
extern Font* fontLarge;
extern std::uint32_t desktopWidth, desktopHeight, desktopBpp;
extern float canvasScaleX, canvasScaleY, canvasOffsetX, canvasOffsetY;

// ---- the entry and the engine callbacks ----
// The whole program: configures and runs the engine; returns the exit code.
// windowedForThisRun: -1 the saved mode, else 1 a window, 0 full screen.
int GameMain(int windowedForThisRun = -1);
bool GameFrame();
bool GameRender();
bool OnFocusLost();
bool OnFocusGained();
bool OnGfxRestore();
bool OnExit();

// ---- services ----
void ResetFade();
// Advances the fade and draws its cover: black when cover is null, else the
// cover sprite stretched over the canvas and fading out.
void DrawFadeIn(Sprite* cover);
void DrawBlackCover(float alpha);
void MeasureDesktop();
void ApplyCanvasFit();
void MapMouseToCanvas();
// Once per frame at the end of a screen: pointer, trail, system cursor.
void UpdateCursor();
void DrawScreenBackground();
void DrawBackgroundSparkles();
void DrawTitleSparkles();
// Decimal text in one shared buffer that the next call overwrites.
const char* IntToText(std::int32_t value);
// Letters A-Z, a-z and digits 0-9.
bool IsNameChar(int c);
// The string table's text for key, or "" when there is none.
const char* GetText(const char* key);

// ---- parts of the entry, for test drivers ----
// The first steps of a run: the system pointer hidden, the sound system
// started, the desktop measured, then the engine made (the global `engine`;
// null when none can be had).
Engine* CreateGameEngine();
// Reads the options and the profile, loads the string table and sets every
// engine state the game runs with (engine must exist, the desktop measured).
void ConfigureEngine();
// After System_Initiate: the first screen, one black frame, the fonts and
// the splash pictures.
void StartGame();
// Frees everything the shell made and puts its values back to the start
// (the end of a run; the engine must still exist).
void ShellShutdown();
// The last steps of a run: ShellShutdown, the system cursors put back, the
// engine shut down and released (`engine` is null afterwards).
void ReleaseGameEngine();
