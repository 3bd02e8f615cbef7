// The studio's one worker. Clicks on work stations give it one command at a
// time (the last click wins); it walks there, plays its work animation, the
// station takes the result, and it walks home.
#pragma once

#include <cstdint>

#include "game/studio/state.h"

constexpr float HOME_X = 400;  // canvas width / 2
constexpr float HOME_Y = 510;  // canvas height - 90

struct Hero {
    float x, y;
    float targetX, targetY;
    float actionFrame;
    std::uint8_t working;
    std::uint8_t workDone;
    char commandStation[kNameBufferSize];
    std::uint8_t hasCommand;
};

extern Hero hero;

// At home, standing (the other fields are kept).
void Hero_Reset();
// Only on a press: the hero is sent to (wx, wy) for the named station.
void Hero_Command(const char* station, float wx, float wy);
// Asked every frame by each work station with its work point; true once
// when the hero's work there has just ended.
bool Hero_TakeCompletedAction(float wx, float wy);
void Hero_Update();
