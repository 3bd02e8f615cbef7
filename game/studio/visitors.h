// The studio's customers: a queue of at most five across the top of the
// studio, one of them at a time at the counter. Kinds differ only in art.
#pragma once

#include <cstdint>

#include "game/studio/stations.h"

constexpr int kQueueCapacity = 5;
constexpr int kVisitorKindCount = 10;

extern const char* const kVisitorKinds[kVisitorKindCount];
extern const char* const kStateStand;
extern const char* const kStateJoke;
extern const char* const kStateAngry;
extern const char* const kStateThanks;

struct Visitor {
    std::int32_t optionPrice[4];  // price level of each catalogue option
    std::uint8_t wishShown;
    float thinkTimer;             // seconds since first called; 0 before
    PhotoOrder wish;
    float animFrame;
    float x, y;
    float offX, offY;             // carries the visitor to the counter
    const char* state;            // one of the four state names
    const char* kind;             // one of kVisitorKinds
    float impatience;             // integer part = mood 0..5
    std::int32_t queueSlot;       // 5 - index
    std::int32_t id;
    std::uint8_t frameLatch;
    std::uint8_t atCounter;
    // The delivered print's frame price and paper, which the payment uses
    // (the printer may hold the next order by the time the thanks end).
    std::int32_t printPrice;
    std::int32_t printPaper;
};

struct VisitorQueue {
    Visitor visitors[kQueueCapacity];
    std::int32_t count;
    float arrivalTimer;           // ms; -1 = next attempt at once
};

extern VisitorQueue visitorQueue;

// A kind for the next arrival, or "skip".
const char* Visitor_ChooseKind();
void Queue_AddVisitor(const char* kind);
void Queue_UpdateAll();
void Visitor_Update(std::int32_t index);
void Queue_Remove(std::int32_t index);
void Queue_Clear();
void Queue_ArrivalTick();

bool Queue_NobodyAtCounter();
std::int32_t Queue_CounterId();
const char* Queue_CounterKind();
std::int32_t Queue_CounterPrice(std::int32_t option);
bool Queue_CounterHasWish();
// Index of the first visitor whose wish matches, or -1.
std::int32_t Queue_FindWish(const PhotoOrder& order);
bool Queue_LastKindIs(const char* kind);

// Where a visitor stands: base position plus the counter offset.
float Visitor_PosX(const Visitor& v);
float Visitor_PosY(const Visitor& v);
// What a visitor pays when its thanks end (bonuses of the stations included).
std::int32_t Visitor_Payment(const Visitor& v);
// A matching print has arrived: the visitor thanks from its first frame.
void Visitor_StartThanks(Visitor& v, const PhotoOrder& print);
