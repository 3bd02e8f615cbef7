// Tutorial hints: framed cards with an arrow at the thing to click. All are
// checked every frame; the last one drawn is the current hint, which makes
// the thing it teaches glow. Each stops for good once its action was done.
#pragma once

#include <cstdint>

#include "game/studio/state.h"

extern std::int32_t currentHint;  // 1..11, 0 = none this frame

enum class HintArrow { Up, Right, Down, Left };

void Hints_Clear();
void Hints_Update();
void Hint_Draw(float x, float y, const char* text, HintArrow arrow);
// hintSeen of hint n (1..11) set.
void Hint_MarkSeen(int n);
bool Hint_Seen(int n);
// Whether hint n's condition holds now (drawing aside).
bool Hint_Wanted(int n);
