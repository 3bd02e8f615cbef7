// What the interface needs from the studio simulation. Until the studio is
// built, studio_hooks.cpp gives each of these a stand-in body that only
// keeps the screens going; the studio takes them over (and Day_Frame) and
// that file goes away.
#pragma once

// Rebuilds the stations from stationLevelNames (also resets the zoom-in
// timer and the group-photo round).
void Studio_ResetStations();
// Every station updates and draws itself (in shop mode: the shop hover).
void Studio_UpdateStations();
// The studio background as during a day.
void Studio_DrawBackground();
// The studio's zoom-in timer back to 0.
void Studio_ResetZoom();
// The day's counters (clock, arrivals, dog) back to the start of a day.
void Day_ResetCounters();
// clockAngle 0, tickPlayed cleared.
void DayClock_Start();
void Hero_Reset();
// The visitor queue emptied.
void Queue_Clear();
// currentHint 0 and every hintSeen flag cleared.
void Hints_Clear();
// The group-photo round: the frame handler of "iw_mini".
void GroupPhoto_Frame();
// The named sprite drawn again over itself with a pulsing blue glow.
void DrawHighlight(const char* sprite, float x, float y);
