// Input part of the engine: key flags, the event queue and frame values.
#pragma once

#include "engine/engine.h"

class EngineImpl;

class Input {
public:
    explicit Input(EngineImpl& engine) : e_(engine) {}
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void GetMousePos(float* x, float* y);
    void SetMousePos(float x, float y);
    int GetMouseWheel();
    bool IsMouseOver();
    bool KeyDown(int key);
    bool KeyUp(int key);
    bool GetKeyState(int key);
    const char* GetKeyName(int key);
    int GetKey();
    int GetChar();
    bool GetEvent(InputEvent* event);

    // Called by the rest of the engine.
    void Init();             // System_Initiate
    void UpdateMouseOver();  // every pass of the frame loop
    void ClearQueue();       // after every frame, the loop and shutdown

private:
    EngineImpl& e_;
};
