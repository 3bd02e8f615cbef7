// Menu handlers and the screens' per-frame interface work. Handlers take no
// arguments and return nothing; the window builder installs them as button
// and window callbacks.
#pragma once

#include <cstdint>

// ---- main menu, profiles, options, awards, exit ----
void OpenProfiles();
void ConfirmProfile();
void OpenCreateProfile();
void DeleteProfile();
void OnCreateWindowFrame();
void ConfirmCreateProfile();
void OpenStartGame();
void NewGame();
void ContinueGame();
void OpenOptions();
void CloseOptions();
void OpenAwards();
void CloseAwards();
void OpenExit();
void ConfirmExit();

// ---- screen switching ----
void BackToMainMenu();
void LeaveToMap();
void GoToMap();
void PlayDay();
void PlayAgain();
void OpenPause();
void ClosePause();
void NextDay();
// Run by the two loading screens once their fade has finished.
void StartNewGame();
void StartContinuedGame();

// ---- per-frame work of the screens ----
// Main-menu screen, before Gui_Update: the welcome text of the player plate;
// asks for a name when there is no player.
void MainMenu_WelcomeStep();
// The map screen between days: end of game, intro pages, shop or map.
void MapScreen_Frame();
// The in-game panel's texts while a day runs.
void DayPanel_Frame();
// The results window's count-up while resultsShown is set.
void Results_Frame();
// A working day (the studio).
void Day_Frame();
// Copies the options window's controls to the options while it is open.
void Options_ApplyLive();

// ---- profiles (the profile window) ----
// Body of ConfirmCreateProfile after its sound.
void Profile_Create();
// Body of DeleteProfile.
void Profile_Delete();

// ---- map screen state ----
extern bool introPending;      // the intro pages show before the map
extern std::int32_t introPage;  // 0..2
extern float earningsShown;     // the results window's counter
// The music track of the last day played (1..3); 0 before the first day.
extern std::int32_t lastDayTrack;

// ---- awards ----
constexpr int kAwardDayCount = 7;
// The award (2..8) to highlight in the awards window; 0 = none.
extern std::int32_t newAwardIndex;
// Award number (2..8) earned by ending this day, or 0 on other days.
std::int32_t AwardForDay(std::int32_t day);
// A day ended successfully on an award day: the awards window comes up.
void GrantDayAward();
// The awards window's frame handler.
void DrawAwardsWindow();
// The map screen after day 30.
void EndOfGameScreen();

// ---- shop ----
extern bool shopItemChosen;
extern char shopSelection[260];
// Lookups of the upgrade table by a station's current level name.
const char* Shop_NextLevel(const char* name);
const char* Shop_TitleKey(const char* name);
std::int32_t Shop_Price(const char* name);
const char* Shop_DescKey(const char* name);
void Shop_Frame();
void BuyUpgrade();
void CancelUpgrade();
// Opens the shop from the map.
void OpenShop();
