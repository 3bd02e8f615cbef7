// The game's shared state: options, the current player's profile and the
// running day's money and flags. Plain data; the code that changes it lives
// with the screens, the studio and the interface.
#pragma once

#include <cstdint>

constexpr int kNameBufferSize = 260;    // every stored name and text buffer
constexpr int kStationLevelCount = 7;   // photo, print, pstol, bstol, table, trash, lister
constexpr int kAwardCount = 8;
constexpr int kHintCount = 11;
constexpr int kLastDay = 30;

// The profile name that switches on the debug keys.
constexpr const char* kDebugProfileName = "trace1776";

// ---- options (the options file) ----
extern std::uint8_t windowed;        // 1 = play in a window
extern float soundVolume;            // effects, 0..1
extern float musicVolume;            // music, 0..1
extern char playerName[kNameBufferSize];  // "?" or "" = no player

// ---- the current player's profile (the profile file) ----
extern std::int32_t currentDay;      // day to play next, 1..30; 31 = finished
extern std::int32_t daysInPlace;     // days played in the current place
extern std::int32_t totalScore;
extern std::int32_t totalMoney;      // the bank, spent in the shop
extern std::int32_t placeIndex;      // 0, 1 or 2
extern char stationLevelNames[kStationLevelCount][kNameBufferSize];
extern std::uint8_t awardEarned[kAwardCount];  // 1 = earned
extern std::uint8_t hintSeen[kHintCount];      // 1 = already shown

// ---- the running day ----
extern std::int32_t dayEarnings;
extern float dayTarget;
extern bool resultsShown;      // the day is over, the results window is due
extern bool simulationPaused;  // pause menu or award window covers the day
extern bool groupPhotoMode;    // the group-photo round is on
extern bool optionsOpen;       // the options window is up
extern bool shopMode;          // the shop is open on the map

// Sets the profile values to those of a new profile (also what a new game
// starts from) and clears dayEarnings. The hints are left alone.
void ResetProfileValues();

// total + amount, held at the ends of the int32 range instead of wrapping:
// a huge bank stays huge.
std::int32_t SaturatingAdd(std::int32_t total, std::int64_t amount);

// Copies text into a name buffer, always terminated, cut to fit; the rest of
// the buffer is zeroed.
void CopyName(char (&dest)[kNameBufferSize], const char* text);

// True when the current player is the debug profile.
bool IsDebugProfile();
