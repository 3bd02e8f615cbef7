// The working day: its clock, target, arrivals, end test and the order in
// which everything in the studio runs each frame.
#pragma once

#include <cstdint>

struct DayClock {
    float clockAngle;   // degrees, 0..360
    float dayLength;    // seconds for the full turn
    std::uint8_t tickPlayed;
};

extern DayClock dayClock;

// Length of the day in seconds (before the 360 cap) and its target.
float Day_LengthFor(std::int32_t day, std::int32_t daysInPlace);
float Day_TargetFor(std::int32_t day, std::int32_t daysInPlace);
// The expert target, 1.2 x the target, and whether the earnings reach it.
// Computed as 6/5 in double so that a target of 195 gives exactly 234 (in
// single precision 195 x 1.2 lands above 234 and the stamp would be missed).
std::int32_t Day_ExpertTarget(float target);
bool Day_ReachesExpert(std::int32_t earnings, float target);
// True on the days that end with an award window.
bool Day_IsAwardDay(std::int32_t day);

// The game screen while a day is on (zoom-in, running, paused, results,
// group-photo round).
void Day_Frame();
void DayClock_Update();
void Day_Tick();
// clockAngle 0, tick not played.
void DayClock_Start();
// The day's counters back to the start of a day (clock, dog, "Sorry").
void Day_ResetCounters();
