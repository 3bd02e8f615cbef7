// Menu handlers and the screens' per-frame interface work. Handlers take no
// arguments and return nothing; the window builder installs them as button
// and window callbacks.
#pragma once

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
void PlayAgain();
void OpenPause();
void ClosePause();
// Run by the two loading screens once their fade has finished.
void StartNewGame();
void StartContinuedGame();

// ---- per-frame work of the screens ----
// Main-menu screen, before Gui_Update: the welcome text of the player plate;
// asks for a name when there is no player.
void MainMenu_WelcomeStep();
// The map screen between days.
void MapScreen_Frame();
// A working day (the studio).
void Day_Frame();
// Copies the options window's controls to the options while it is open.
void Options_ApplyLive();
