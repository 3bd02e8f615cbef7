// Stand-in bodies for the interface until the real windows and handlers
// arrive: the collection exists but stays empty, the handlers the shell
// calls do the least that keeps the screens moving, and the map and day
// screens draw nothing.
#include "engine/engine.h"
#include "game/interface/gui.h"
#include "game/interface/handlers.h"
#include "game/shell/shell.h"
#include "game/studio/state.h"

Gui gui;
float guiMouseX = 0, guiMouseY = 0;
std::uint8_t mousePressed = 0;
std::uint8_t mouseHeld = 0;
std::uint8_t pointerOverGui = 0;
GuiHandler Gui_OnClickSound = nullptr;
GuiHandler Gui_OnHoverSound = nullptr;

void Gui_LatchInput() {
    guiMouseX = mouseX;
    guiMouseY = mouseY;
    if (engine->Input_KeyDown(KEY_LBUTTON)) mouseHeld = 1;
    if (engine->Input_KeyUp(KEY_LBUTTON)) mouseHeld = 0;
    mousePressed = engine->Input_KeyDown(KEY_LBUTTON) ? 1 : 0;
}

std::int32_t Gui_Find(const char*) { return 0; }

void Gui_Update() {
    gui.guiReady = 1;
    gui.stopWalk = 0;
}

void Gui_BuildWindows() {}

void BackToMainMenu() {
    currentScreen = SCREEN_MAIN_MENU;
    ResetFade();
    gui.stopWalk = 1;
}

void StartNewGame() {
    for (auto& seen : hintSeen) seen = 0;
    ResetProfileValues();
    currentScreen = SCREEN_MAP;
    ResetFade();
}

void StartContinuedGame() {
    currentScreen = SCREEN_MAP;
    ResetFade();
}

void MainMenu_WelcomeStep() {}
void MapScreen_Frame() {}
void Day_Frame() {}
void Options_ApplyLive() {}
