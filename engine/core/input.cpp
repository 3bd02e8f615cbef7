#include "engine/core/input.h"

#include "engine/core/engine_impl.h"

// Placeholder until input lands.

Input::~Input() = default;

void Input::GetMousePos(float* x, float* y) { *x = *y = 0.0f; }
void Input::SetMousePos(float, float) {}
int Input::GetMouseWheel() { return 0; }
bool Input::IsMouseOver() { return false; }
bool Input::KeyDown(int) { return false; }
bool Input::KeyUp(int) { return false; }
bool Input::GetKeyState(int) { return false; }
const char* Input::GetKeyName(int) { return "?"; }
int Input::GetKey() { return 0; }
int Input::GetChar() { return 0; }
bool Input::GetEvent(InputEvent*) { return false; }
void Input::Init() {}
void Input::UpdateMouseOver() {}
void Input::ClearQueue() {}
