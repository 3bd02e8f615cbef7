// The buttons' handlers: they show and hide windows by name, start their
// slides, play "move" and switch screens. A handler that switches screens in
// the middle of the walk sets stopWalk so nothing of the old screen follows.
#include "game/interface/handlers.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "engine/engine.h"
#include "game/interface/gui.h"
#include "game/interface/options_files.h"
#include "game/interface/studio_hooks.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/shell/sound.h"
#include "game/studio/state.h"

namespace {

void PlayEffect(const char* name) { PlaySound(soundRegistry, name, 0); }

// An unknown name toggles element 0, as Gui_Find does.
void Hide(const char* name) { Gui_SetVisible(name, false); }
void Show(const char* name) { Gui_SetVisible(name, true); }

// The player plate drops in from the top.
void ShowPlate() {
    Show("iw_sp");
    // -10 starts the plate above its restY, and StepWindow brings it down.
    Gui_SetY("iw_sp", -10);
}

void StopDayMusic() {
    StopSound(musicRegistry, "game1");
    StopSound(musicRegistry, "game2");
    StopSound(musicRegistry, "game3");
}

}  // namespace

// ---- main menu, profiles ----

void OpenProfiles() {
    PlayEffect("move");
    Hide("iw_sp");
    Hide("iw_main_menu");
    Gui_Open("iw_profile");
    // The list is refilled on every opening, so profiles that were created or deleted appear.
    Gui_FillList(Gui_Element("ilist1"), kPlayersFolder);
}

void ConfirmProfile() {
    PlayEffect("move");
    Gui_Open("iw_main_menu");
    ShowPlate();
    Hide("iw_profile");
    // The options are written before the chosen profile is loaded.
    Options_Write();
    Profile_Load();
}

void OpenCreateProfile() {
    Hide("iw_profile");
    Hide("iw_sp");
    Hide("iw_main_menu");
    Gui_Open("iw_create");
    // The name field is emptied so that typing starts fresh.
    Gui_SetText("ieditn", "");
}

void DeleteProfile() { Profile_Delete(); }

void OnCreateWindowFrame() {
    // Enter going down confirms, the same as the create button.
    if (engine->Input_KeyDown(KEY_ENTER)) ConfirmCreateProfile();
}

void ConfirmCreateProfile() {
    PlayEffect("move");
    Profile_Create();
}

// ---- starting a game ----

void OpenStartGame() {
    PlayEffect("move");
    Hide("iw_sp");
    Hide("iw_main_menu");
    Gui_Open("iw_start_game");
    // The layout is set again on every opening: the continue button shows and new game sits at
    // 210. On day 1 continue is hidden, new game moves to 140, and a new game starts at once.
    Show("ibutton663");
    Gui_SetY("ibutton662", 210);
    if (currentDay == 1) {  // nothing to continue
        Hide("ibutton663");
        Gui_SetY("ibutton662", 140);
        NewGame();
    }
}

void NewGame() {
    currentScreen = SCREEN_START_NEW_GAME;
    ResetFade();
}

void ContinueGame() {
    // There is no saved progress on day 1, so continuing is ignored.
    if (currentDay == 1) return;
    currentScreen = SCREEN_CONTINUE_GAME;
    ResetFade();
}

void StartNewGame() {
    Hints_Clear();
    ResetProfileValues();
    // The intro is queued from its first page for the map screen.
    introPending = true;
    introPage = 0;
    GoToMap();
    ResetFade();
}

void StartContinuedGame() {
    GoToMap();
    ResetFade();
}

// ---- options ----

void OpenOptions() {
    PlayEffect("move");
    windowed = engine->System_GetStateBool(STATE_WINDOWED) ? 1 : 0;
    // The check box shows full screen, so it holds the inverse of windowed.
    Gui_SetChecked("icheck_fs", windowed ? 0 : 1);
    Gui_SetValue("ibar_svol", soundVolume);
    Gui_SetValue("ibar_mvol", musicVolume);
    optionsOpen = true;
    Gui_Open("iw_options");
    Hide("iw_sp");
    Hide("iw_main_menu");
    Hide("iw_pause");
}

void CloseOptions() {
    PlayEffect("move");
    // Which window reappears depends on the screen that options were opened from.
    if (currentScreen == SCREEN_MAIN_MENU) {
        Gui_Open("iw_main_menu");
        ShowPlate();
    }
    if (currentScreen == SCREEN_DAY) Gui_Open("iw_pause");
    Hide("iw_options");
    Options_Write();
    optionsOpen = false;
    const bool wantWindowed = windowed != 0;
    // The mode changes only when the check box differs from the engine. The scene is ended around
    // the switch and then begun and cleared again.
    if (engine->System_GetStateBool(STATE_WINDOWED) != wantWindowed) {
        engine->Gfx_EndScene();
        engine->System_SetStateBool(STATE_WINDOWED, wantWindowed);
        engine->Gfx_BeginScene(0);
        engine->Gfx_Clear(0);
    }
    // The rest of this walk is skipped after the possible mode switch.
    gui.stopWalk = 1;
}

// ---- awards, exit ----

void OpenAwards() {
    PlayEffect("move");
    if (currentScreen == SCREEN_MAIN_MENU) {
        Hide("iw_sp");
        Hide("iw_main_menu");
    }
    Gui_Open("iw_aw");
}

void CloseAwards() {
    if (currentScreen == SCREEN_MAIN_MENU) {
        BackToMainMenu();
        return;
    }
    if (currentScreen != SCREEN_DAY) return;
    ClosePause();
    // Results are flagged only when the day has an award.
    if (AwardForDay(currentDay) != 0) resultsShown = true;
    simulationPaused = false;
    PlayEffect("move");
    earningsShown = 0;
    PlaySound(soundRegistry, "num", 1);
    PlayEffect("end");
    Hide("inewaward");
}

void OpenExit() {
    PlayEffect("move");
    Hide("iw_main_menu");
    Hide("iw_sp");
    Gui_Open("iw_exit");
}

void ConfirmExit() { quitRequested = true; }

// ---- screen switching ----

void BackToMainMenu() {
    PlayEffect("move");
    // Coming from the title screen, there is no game to tear down and no fade.
    const bool fromTitle = currentScreen == SCREEN_TITLE;
    if (!fromTitle) LeaveToMap();
    Hide("isorry");
    simulationPaused = false;
    Hide("iw_exit");
    Hide("iw_hyperlink");
    Hide("iw_map");
    Hide("iw_start_game");
    Hide("iw_pause");
    Hide("iw_aw");
    Show("iw_main_menu");
    Show("iw_sp");
    Gui_SetY("iw_sp", -10);
    // The plate comes from above and the menu slides up from below.
    Gui_SetY("iw_main_menu", 600);
    if (!fromTitle) fadeLevel = 255;
    currentScreen = SCREEN_MAIN_MENU;
    // The profile is written on every return to the menu.
    Profile_Write();
    gui.stopWalk = 1;
}

void LeaveToMap() {
    currentScreen = SCREEN_MAP;
    Studio_ResetZoom();
    Studio_ResetStations();
    dayEarnings = 0;
    Show("i992221");
    Hide("iw_main_game");
    Hide("iw_mini");
    Show("iw_map");
    Show("itext_cash");
    Show("itext_target");
    Show("itext100");
    Show("itext99");
    groupPhotoMode = false;
    ResetFade();
}

void GoToMap() {
    if (groupPhotoMode) hintSeen[10] = 1;  // hint 11: the round was left
    // The music is swapped only when leaving a running day.
    if (currentScreen == SCREEN_DAY) {
        StopDayMusic();
        PlaySound(musicRegistry, "menu", 1);
    }
    PlayEffect("move");
    ResetFade();
    if (currentScreen != SCREEN_TITLE) LeaveToMap();
    Hide("isorry");
    Day_ResetCounters();
    Studio_ResetStations();
    shopMode = false;
    currentScreen = SCREEN_MAP;
    simulationPaused = false;
    Hide("iw_pause");
    Hide("iw_shop");
    Hide("iw_sp");
    Hide("iw_start_game");
    Hide("iw_main_menu");
    Gui_Open("iw_map");
    // stopWalk keeps the rest of the old screen's elements from updating this frame.
    gui.stopWalk = 1;
}

void PlayDay() {
    Hero_Reset();
    DayClock_Start();
    Queue_Clear();
    currentScreen = SCREEN_DAY;
    Hide("iw_map");
    Show("iw_main_game");
    StopDayMusic();
    StopSound(musicRegistry, "menu");
    // Day 1 always plays track 3. Later days draw from 1..3 until the track differs from the last
    // one; for example, after 2 the result is 1 or 3.
    std::int32_t track = 3;
    if (currentDay != 1) {
        // Never the same track two days running.
        do {
            track = engine->Random_Int(1, 3);
        } while (track == lastDayTrack);
    }
    lastDayTrack = track;
    char name[16];
    // This gives "game1" to "game3", which fits easily in 16 bytes.
    std::snprintf(name, sizeof(name), "game%d", static_cast<int>(track));
    PlaySound(musicRegistry, name, 1);
}

void PlayAgain() {
    // GoToMap tidies the finished day before PlayDay starts a new one.
    GoToMap();
    PlayDay();
}

void OpenPause() {
    PlayEffect("move");
    Gui_Open("iw_pause");
    Hide("iw_main_game");
    simulationPaused = true;
}

void ClosePause() {
    Hide("iw_pause");
    Show("iw_main_game");
    Hide("iw_aw");
    simulationPaused = false;
}

// ---- per-frame work ----

void MainMenu_WelcomeStep() {
    char line[kGuiTextSize] = {};
    for (const char* part : {GetText("Welcome"), ", ", static_cast<const char*>(playerName), "!"})
        std::strncat(line, part, sizeof(line) - 1 - std::strlen(line));
    Gui_SetText("ilabelw", line);
    // A "?" player opens the create window once. The visibility check stops it from reopening
    // every frame and clearing the typed name.
    if (std::strcmp(playerName, "?") == 0 && !Gui_IsVisible("iw_create"))
        OpenCreateProfile();
}
