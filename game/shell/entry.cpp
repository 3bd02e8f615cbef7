// The program entry, the engine callbacks and the screen state machine.
#include <cstdio>
#include <cstring>

#include "engine/helpers/font.h"
#include "engine/helpers/sprite.h"
#include "engine/helpers/string_table.h"
#include "game/interface/gui.h"
#include "game/interface/handlers.h"
#include "game/interface/options_files.h"
#include "game/shell/registry.h"
#include "game/shell/report.h"
#include "game/shell/save_folder.h"
#include "game/shell/shell.h"
#include "game/shell/sound.h"
#include "game/shell/splash.h"
#include "game/studio/group_photo.h"
#include "game/studio/state.h"
#include "platform/audio/squall.h"
#include "platform/window/system_cursor.h"
#include "platform/window/window.h"

// Never returns null. A missing table or key gives "", so captions and snprintf calls can use the
// result directly.
const char* GetText(const char* key) {
    const char* text = stringTable ? stringTable->GetString(key) : nullptr;
    return text ? text : "";
}

// ---------------------------------------------------------------------------
// Engine callbacks

bool GameFrame() {
    frameTime = engine->Timer_GetDelta();
    // Ctrl under the debug profile multiplies frameTime by eight.
    if (engine->Input_GetKeyState(KEY_CTRL) && IsDebugProfile()) frameTime *= 8;
    // Runs on every frame. Options_ApplyLive returns at once while the options window is closed.
    Options_ApplyLive();
    return quitRequested;
}

namespace {

void PublisherSplashScreen() {
    // Each splash returns true when it is finished, and the next screen starts with a fresh fade.
    if (PublisherSplash_Frame()) {
        currentScreen = SCREEN_DEVELOPER_SPLASH;
        ResetFade();
    } else {
        DrawFadeIn(nullptr);
    }
}

void DeveloperSplashScreen() {
    if (DeveloperSplash_Frame()) {
        currentScreen = SCREEN_LOADING;
        ResetFade();
        // The publisher sprite is not drawn after this point, so it is freed when the developer
        // splash ends.
        Splash_Release(&splash.publisherSprite);
    } else {
        DrawFadeIn(splash.publisherSprite);
    }
}

void LoadingScreen() {
    // The loading request waits until the fade has nearly reached its top.
    if (fadeLevel >= 254) RequestLoading();
    LoadAllAssets();
    DrawLoadingScreen();
    DrawFadeIn(splash.developerSprite);
    // Faded out before the loading starts, so its memory goes to the assets.
    if (fadeLevel >= 255) Splash_Release(&splash.developerSprite);
    // The menu music starts once, at the switch to the title.
    if (LoadingFinished()) {
        PlaySound(musicRegistry, "menu", 1);
        ResetFade();
        currentScreen = SCREEN_TITLE;
    }
}

void TitleScreen() {
    DrawLoadingScreen();
    DrawBackgroundSparkles();
    Gui_Update();
    // Any mouse press leaves the title for the main menu, with a click sound.
    if (mousePressed) {
        BackToMainMenu();
        PlaySound(soundRegistry, "click", 0);
    }
    UpdateCursor();
}

void MainMenuScreen() {
    MainMenu_WelcomeStep();
    DrawScreenBackground();
    const std::int32_t awards = Gui_Find("iw_aw");
    // While the awards window is open, the logo, sparkles and girl are not drawn over it.
    if (!gui.elements[awards].visible) {
        if (Sprite* logo = GetSprite("tit")) logo->Render(0, 0);
        DrawTitleSparkles();
        DrawBackgroundSparkles();
        if (Sprite* girl = GetSprite("girl")) girl->Render(0, 68);
    }
    Gui_Update();
    // A handler may have switched the screen during the walk.
    if (currentScreen == SCREEN_MAIN_MENU) {
        UpdateCursor();
        DrawFadeIn(splash.loadingSprite);
    }
}

// The short loads before a game: the animations on the first game of the
// run, then the game itself once the fade has finished.
void GameLoadingScreen(void (*start)()) {
    DrawLoadingScreen();
    // As in LoadingScreen, the loads wait for the fade to reach 254.
    if (fadeLevel >= 254) {
        LoadAnimations();
        // The start handlers test the screen they are called from.
        currentScreen = SCREEN_MAIN_MENU;
        start();
    }
    UpdateCursor();
    DrawFadeIn(nullptr);
}

}  // namespace

bool GameRender() {
    // Under the debug profile, X adds 500 to the money. SaturatingAdd is used for the addition.
    if (engine->Input_KeyDown(KEY_X) && IsDebugProfile())
        totalMoney = SaturatingAdd(totalMoney, 500);
    Gui_LatchInput();
    GroupPhoto_RenderCapture();  // a render target of its own, before the frame's scene
    engine->Gfx_BeginScene(0);
    // The canvas transform and clipping are reset and set again on every frame, before any screen
    // draws.
    ApplyCanvasFit();
    switch (currentScreen) {
    case SCREEN_PUBLISHER_SPLASH: PublisherSplashScreen(); break;
    case SCREEN_DEVELOPER_SPLASH: DeveloperSplashScreen(); break;
    case SCREEN_LOADING: LoadingScreen(); break;
    case SCREEN_TITLE: TitleScreen(); break;
    case SCREEN_MAIN_MENU: MainMenuScreen(); break;
    case SCREEN_MAP: MapScreen_Frame(); break;
    case SCREEN_DAY: Day_Frame(); break;
    case SCREEN_START_NEW_GAME: GameLoadingScreen(&StartNewGame); break;
    case SCREEN_CONTINUE_GAME: GameLoadingScreen(&StartContinuedGame); break;
    default: break;
    }
    engine->Gfx_EndScene();
    // Cleared at the end of every rendered frame.
    pointerOverGui = 0;
    return false;
}

bool OnFocusLost() {
    // Loading decodes the sounds; it goes on while the window is inactive.
    if (currentScreen != SCREEN_LOADING) SQUALL_Pause(1);
    return false;
}

bool OnFocusGained() {
    // Resumes the sound whenever focus returns, whether or not it was paused.
    SQUALL_Pause(0);
    return false;
}

bool OnGfxRestore() {
    if (gui.guiReady) {
        // The box follows the mode the device came back in, both ways: a
        // switch to a window must not leave "full screen" in the options.
        GuiElement& box = gui.elements[Gui_Find("icheck_fs")];
        // Checked means full screen, so the box and windowed are always set as opposites.
        box.checked = engine->System_GetStateBool(STATE_WINDOWED) ? 0 : 1;
        windowed = box.checked ? 0 : 1;
        // Written at once, so the mode the device returned in is the one saved.
        Options_Write();
        engine->Gfx_Clear(0);
    }
    return false;
}

bool OnExit() { return true; }

// ---------------------------------------------------------------------------
// Entry

void ConfigureEngine() {
    // The order matters. The save folder is chosen before the log and the files in it are used.
    // The options are read before STATE_WINDOWED is set from windowed below.
    SaveFolder_Decide();
    Log_Start();
    RemoveStaleSaves();
    Options_Read();
    Profile_Load();
    // Created here, before GetText is first used for the window title.
    stringTable = new StringTable("data/config/strings.cfg");
    engine->System_SetStateString(STATE_TITLE, GetText("Shutter_Jam"));
    engine->System_SetStateBool(STATE_USE_SOUND, false);
    engine->System_SetStateString(STATE_ICON, "1");
    engine->System_SetStateFunc(STATE_FRAME_FUNC, &GameFrame);
    engine->System_SetStateFunc(STATE_RENDER_FUNC, &GameRender);
    engine->System_SetStateBool(STATE_SHOW_SPLASH, false);
    engine->System_SetStateBool(STATE_WINDOWED, windowed != 0);
    engine->System_SetStateInt(STATE_CANVAS_WIDTH, 800);
    engine->System_SetStateInt(STATE_CANVAS_HEIGHT, 600);
    // The desktop size measured in CreateGameEngine becomes the full-screen mode, so
    // ConfigureEngine must run after it.
    engine->System_SetStateInt(STATE_SCREEN_WIDTH, int(desktopWidth));
    engine->System_SetStateInt(STATE_SCREEN_HEIGHT, int(desktopHeight));
    engine->System_SetStateInt(STATE_SCREEN_BPP, int(desktopBpp));
    engine->System_SetStateInt(STATE_FPS, -1);
    engine->System_SetStateFunc(STATE_FOCUS_LOST_FUNC, &OnFocusLost);
    engine->System_SetStateFunc(STATE_FOCUS_GAIN_FUNC, &OnFocusGained);
    engine->System_SetStateFunc(STATE_GFX_RESTORE_FUNC, &OnGfxRestore);
    engine->System_SetStateFunc(STATE_EXIT_FUNC, &OnExit);
}

void StartGame() {
    currentScreen = SCREEN_PUBLISHER_SPLASH;
    engine->Gfx_BeginScene(0);
    // The first scene is cleared to black before the fonts and splash are loaded.
    engine->Gfx_Clear(0);
    engine->Gfx_EndScene();
    fontMain = new Font("data/font/font.fnt", false);
    fontBig = new Font("data/font/big.fnt", false);
    fontNum = new Font("data/font/num.fnt", false);
    fontBlack = new Font("data/font/black.fnt", false);
    fontLarge = new Font("data/font/large.fnt", false);
    splash.Create();
}

void ClearRegistries();  // registry.cpp
void ResetPointer();     // pointer.cpp

// Frees the fonts, splash sprites and string table, nulling each pointer after deleting it. The
// screen, fade and quit globals go back to their starting values.
void ShellShutdown() {
    ClearRegistries();
    ResetPointer();
    for (Sprite** s : {&splash.barSprite, &splash.publisherSprite,
                       &splash.loadingSprite, &splash.developerSprite}) {
        delete *s;
        *s = nullptr;
    }
    splash = {};
    ResetSplashMotion();
    for (Font** f : {&fontMain, &fontBig, &fontNum, &fontBlack, &fontLarge}) {
        delete *f;
        *f = nullptr;
    }
    delete stringTable;
    stringTable = nullptr;
    SaveFolder_Reset();
    currentScreen = SCREEN_PUBLISHER_SPLASH;
    fadeLevel = 0;
    frameTime = 0;
    quitRequested = false;
}

// Hides the system cursor, starts the sound system and measures the desktop before the engine is
// made. GameMain treats a null result as failure.
Engine* CreateGameEngine() {
    platform::ShowSystemCursor(false);
    SQUALL_ProcessStart();
    MeasureDesktop();
    SQUALL_Init(nullptr);
    engine = EngineCreate(ENGINE_VERSION);
    return engine;
}

void ReleaseGameEngine() {
    // The shell's sprites, fonts and registries are released while the engine still exists.
    ShellShutdown();
    platform::ResetSystemCursors();
    engine->System_Shutdown();
    engine->Release();
    engine = nullptr;
}

int GameMain(int windowedForThisRun) {
    if (!CreateGameEngine()) {
        std::fprintf(stderr, "shutterjam: the engine could not be made\n");
        return 1;
    }
    ConfigureEngine();
    // A --windowed or --fullscreen for this run overrides the saved mode after ConfigureEngine has
    // applied it.
    if (windowedForThisRun >= 0) {
        Options_SetWindowedForThisRun(windowedForThisRun != 0);
        engine->System_SetStateBool(STATE_WINDOWED, windowed != 0);
    }
    if (!engine->System_Initiate()) {
        // No display, no OpenGL 3.3: say why rather than end without a word.
        const char* why = platform::Sys().LastError();
        // Puts the engine's message and the platform's last error, joined by ": " when there is
        // one, in front of the player.
        TellPlayer("The game could not start: %s%s%s", engine->System_GetErrorMessage(),
                   why[0] ? ": " : "", why);
        ReleaseGameEngine();
        return 1;
    }
    StartGame();
    // Once the engine's start call returns, everything is released and 0 is returned.
    engine->System_Start();
    ReleaseGameEngine();
    return 0;
}
