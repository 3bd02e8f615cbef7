// Input part of the engine: key flags, the event queue and frame values.
#pragma once

#include <cstdint>
#include <deque>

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

    // Turns one window message into an event (the window procedure).
    // x = -1 marks a key event (it takes the current mouse position); chr
    // is the character the platform paired with a key message, or -1 to
    // translate the key code.
    void BuildEvent(int type, int key, int scan, int flags, int x, int y,
                    int chr = -1);

    // Frame values, readable by tests.
    bool Captured() const { return captured_; }
    std::size_t QueuedEvents() const { return queue_.size(); }

private:
    EngineImpl& e_;
    int lastKey_ = 0;
    int lastChar_ = 0;
    int wheel_ = 0;
    float mouseX_ = 0.0f;
    float mouseY_ = 0.0f;
    bool mouseOver_ = false;
    bool captured_ = false;
    std::uint8_t keyFlags_[256] = {};  // bit 0 went down, bit 1 went up
    std::deque<InputEvent> queue_;     // oldest first
};
