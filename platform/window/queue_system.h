// Shared half of the window systems: window classes, the message queue,
// dispatch, default processing and the keyboard state as of the message
// being processed. The SDL2 system and the test system differ only in
// where input comes from and what a window is.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/window/window.h"

namespace platform {

class BasicWindow : public Window {
public:
    WindowProc proc = nullptr;
    void* user = nullptr;
    bool alive = true;

    bool IsAlive() override { return alive; }
};

class QueueSystem : public WindowSystem {
public:
    QueueSystem();

    bool RegisterClass(const char* name, WindowProc proc,
                       void* user) override;
    void UnregisterClass(const char* name) override;
    void DestroyWindow(Window* window) override;

    bool PeekMessage(Message* msg) override;
    std::int64_t DispatchMessage(const Message& msg) override;
    std::int64_t SendMessage(const Message& msg) override;
    void PostMessage(const Message& msg) override;
    void PostQuitMessage(int exitCode) override;
    std::int64_t DefWindowProc(const Message& msg) override;

    void GetKeyboardState(std::uint8_t state[256]) override;
    std::uint8_t GetKeyState(int vkCode) override;

    // Messages waiting in the queue (not counting native input not yet
    // pumped).
    std::size_t PendingCount() const { return queue_.size(); }

protected:
    struct WindowClass {
        std::string name;
        WindowProc proc;
        void* user;
    };

    // Moves newly arrived native input into the queue.
    virtual void PumpNative() {}
    // The native side of a window that was just destroyed.
    virtual void HideNative(BasicWindow*) {}
    // Lets a system report toggles it knows better (Caps Lock and friends).
    virtual void AdjustToggles(std::uint8_t[256]) {}

    const WindowClass* FindClass(const char* name) const;
    // Fills in the class's procedure and sends MSG_CREATE.
    void AttachClass(BasicWindow* window, const WindowClass& cls);
    void DropMessagesFor(Window* window);
    void ClearQueue();
    // Destroys one of `windows`, drops its messages and frees it; the queue
    // starts afresh when the last one goes. False when the window is not
    // one of them.
    template <class W>
    bool RemoveWindow(std::vector<W*>& windows, Window* window) {
        auto* w = static_cast<W*>(window);
        auto it = std::find(windows.begin(), windows.end(), w);
        if (it == windows.end()) return false;
        DestroyWindow(w);
        DropMessagesFor(w);
        windows.erase(it);
        delete w;
        if (windows.empty()) ClearQueue();
        return true;
    }
    void TrackKeyState(const Message& msg);
    void SetHeld(int vkCode, bool down);

    std::deque<Message> queue_;
    std::vector<WindowClass> classes_;
    bool quit_ = false;
    int quitCode_ = 0;
    std::uint8_t keys_[256] = {};
};

}  // namespace platform
