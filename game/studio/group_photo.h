// The group-photo bonus round: customers are dragged onto the floor spots of
// their own kinds; once all stand right the photo is taken and rewarded.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "game/studio/state.h"

constexpr int kGroupMaxPeople = 10;

struct GroupSpot {
    float x, y;
    char kind[kNameBufferSize];
};

struct GroupPerson {
    float x, y;          // feet reference; body top-left at (x - 76, y - 76)
    float prevX, prevY;
    float grabDX, grabDY;
    char kind[kNameBufferSize];
    std::uint8_t onWrongSpot;
    std::uint8_t dragged;
    std::uint8_t placedLatch;
};

// Round state, cleared by Studio_ResetStations.
extern std::uint8_t roundStarted;
extern float photoTimer;      // ms while the photo spins in
extern std::uint8_t photoTaken;

// True on the days with a round (3, 6, 8, 10, 12, 16, 21, 26).
bool GroupPhoto_IsRoundDay(std::int32_t day);
// The people of a round day (persisting between frames) and their count;
// null and 0 on other days.
GroupPerson* GroupPhoto_People(std::int32_t day, int* count);
// The spots of a round day; returns their count (0 on other days).
int GroupPhoto_BuildSpots(std::int32_t day, GroupSpot (&spots)[kGroupMaxPeople]);

// The frame handler of the round's window.
void GroupPhoto_Frame();
// Moves, draws and checks the people; true when all n stand on spots of
// their own kinds.
bool GroupPhoto_Arrange(GroupPerson* people, const GroupSpot* spots, int n);
void GroupPhoto_ResetRound();

// Takes the photo of the posed group when the round asked for one: called
// by the render callback before the frame's scene opens (it draws on a
// render target). Until a photo exists the card shows its own picture.
void GroupPhoto_RenderCapture();
bool GroupPhoto_HasCapture();
// The photo's texture and the canvas region it shows (0 when none).
TextureHandle GroupPhoto_CaptureTexture(float* x, float* y, float* w, float* h);

// (px, py) in [rx, rx + w - 8] x [ry, ry + h - 8].
bool PointInInnerRect(float px, float py, float rx, float ry, float w, float h);
float Distance(float x1, float y1, float x2, float y2);
