/*
 * Runs a single-threaded message loop shaped like desktop window messages. Window classes pair a
 * name with a procedure and a user pointer, and AttachClass binds one to a BasicWindow and sends
 * it MSG_CREATE. Posted messages wait in a FIFO that PeekMessage drains before it reports a
 * pending quit or calls PumpNative, while SendMessage calls the window procedure at once. Key and
 * mouse-button messages update a 256-byte held/toggled state as they leave the queue, and
 * GetKeyboardState and GetKeyState report that state.
 */
#include "platform/window/queue_system.h"

#include <algorithm>
#include <strings.h>

namespace platform {

QueueSystem::QueueSystem() = default;

bool QueueSystem::RegisterClass(const char* name, WindowProc proc,
                                void* user) {
    // Names compare case-insensitively, so registering "Main" after "main" fails.
    if (!name || !*name || !proc) return false;
    if (FindClass(name)) return false;  // already registered
    classes_.push_back({name, proc, user});
    return true;
}

void QueueSystem::UnregisterClass(const char* name) {
    if (!name) return;
    // Removes every class whose name matches case-insensitively.
    std::erase_if(classes_, [&](const WindowClass& c) {
        return strcasecmp(c.name.c_str(), name) == 0;
    });
}

const QueueSystem::WindowClass* QueueSystem::FindClass(
    const char* name) const {
    if (!name) return nullptr;
    for (const auto& c : classes_)
        if (strcasecmp(c.name.c_str(), name) == 0) return &c;
    return nullptr;
}

void QueueSystem::AttachClass(BasicWindow* window, const WindowClass& cls) {
    // proc and user are set before MSG_CREATE is sent, so the create message already reaches the
    // class procedure.
    window->proc = cls.proc;
    window->user = cls.user;
    Message m;
    m.window = window;
    m.id = MSG_CREATE;
    SendMessage(m);
}

void QueueSystem::DestroyWindow(Window* window) {
    auto* w = static_cast<BasicWindow*>(window);
    // A window already marked dead returns here, so a second destroy sends nothing.
    if (!w || !w->alive) return;
    Message m;
    m.window = w;
    m.id = MSG_DESTROY;
    // MSG_DESTROY goes out before alive is cleared. After that, SendMessage and PeekMessage drop
    // anything else aimed at the window.
    SendMessage(m);
    w->alive = false;
    HideNative(w);
}

void QueueSystem::DropMessagesFor(Window* window) {
    // The quit request is a flag, not a queued message, so it survives this.
    std::erase_if(queue_, [&](const Message& m) { return m.window == window; });
}

void QueueSystem::ClearQueue() {
    queue_.clear();
    // A pending quit request is discarded along with the queue.
    quit_ = false;
    quitCode_ = 0;
}

bool QueueSystem::PeekMessage(Message* msg) {
    // Two passes: queued messages first, then a pending quit, then PumpNative once and the same
    // checks again. The result is false only when both passes find nothing.
    for (int pass = 0; pass < 2; ++pass) {
        while (!queue_.empty()) {
            Message m = queue_.front();
            queue_.pop_front();
            // A destroyed window gets nothing more.
            if (m.window && !static_cast<BasicWindow*>(m.window)->alive)
                continue;
            // Key state follows messages as they are retrieved, so GetKeyState reflects what the
            // caller has already taken, not what is still queued.
            TrackKeyState(m);
            *msg = m;
            return true;
        }
        // The quit comes only once the queue is empty, and only once, since the flag is cleared.
        // Its window is null and the exit code is sign-extended, so -1 becomes all ones in wParam.
        if (quit_) {
            quit_ = false;
            Message q;
            q.id = MSG_QUIT;
            q.wParam = std::uint64_t(std::int64_t(quitCode_));
            *msg = q;
            return true;
        }
        if (pass == 0) PumpNative();
    }
    return false;
}

std::int64_t QueueSystem::DispatchMessage(const Message& msg) {
    return SendMessage(msg);
}

std::int64_t QueueSystem::SendMessage(const Message& msg) {
    auto* w = static_cast<BasicWindow*>(msg.window);
    // A null window or one with no procedure gets 0 without a call.
    if (!w || !w->proc) return 0;
    // Win32 still delivers the destroy message itself to a dying window.
    if (!w->alive && msg.id != MSG_DESTROY) return 0;
    return w->proc(w->user, msg);
}

void QueueSystem::PostMessage(const Message& msg) { queue_.push_back(msg); }

void QueueSystem::PostQuitMessage(int exitCode) {
    quit_ = true;
    quitCode_ = exitCode;
}

std::int64_t QueueSystem::DefWindowProc(const Message& msg) {
    Message m;
    m.window = msg.window;
    switch (msg.id) {
    case MSG_SYSKEYDOWN:
        // Alt+F4 becomes SC_CLOSE, the case below turns that into MSG_CLOSE, and MSG_CLOSE leads
        // to DestroyWindow. Each step is sent to the window procedure, which can end the chain by
        // not passing the message back here.
        if (int(msg.wParam & 0xFF) == vk::F4 && KeyDataAlt(msg.lParam)) {
            m.id = MSG_SYSCOMMAND;
            m.wParam = SC_CLOSE;
            SendMessage(m);
        }
        return 0;
    case MSG_SYSCOMMAND:
        // The low four bits of the command are ignored, so 0xF061 also counts as close.
        if ((msg.wParam & 0xFFF0) == SC_CLOSE) {
            m.id = MSG_CLOSE;
            SendMessage(m);
        }
        return 0;
    case MSG_CLOSE:
        DestroyWindow(msg.window);
        return 0;
    default:
        return 0;
    }
}

void QueueSystem::SetHeld(int vkCode, bool down) {
    if (vkCode < 0 || vkCode > 255) return;
    if (down) {
        // A press flips the toggle bit only when the key was not already held, so auto-repeat
        // downs do not toggle again. For Caps Lock, 0x00 becomes 0x81 on press and 0x01 on
        // release, then 0x80 on the next press.
        if (!(keys_[vkCode] & 0x80)) keys_[vkCode] ^= 0x01;
        keys_[vkCode] |= 0x80;
    } else {
        keys_[vkCode] &= std::uint8_t(~0x80);
    }
}

void QueueSystem::TrackKeyState(const Message& msg) {
    bool down;
    int code;
    switch (msg.id) {
    case MSG_KEYDOWN:
    case MSG_SYSKEYDOWN:
    case MSG_KEYUP:
    case MSG_SYSKEYUP: {
        down = msg.id == MSG_KEYDOWN || msg.id == MSG_SYSKEYDOWN;
        code = int(msg.wParam & 0xFF);
        // The generic Shift, Ctrl and Alt are held while either side is.
        int left = 0, right = 0;
        bool rightSide = KeyDataExtended(msg.lParam);
        if (code == vk::SHIFT) {
            left = vk::LSHIFT;
            right = vk::RSHIFT;
            // Both Shift keys are non-extended, so the right one is told apart by its scan code
            // 0x36; Ctrl and Alt use the extended bit instead.
            rightSide = KeyDataScan(msg.lParam) == 0x36;
        } else if (code == vk::CONTROL) {
            left = vk::LCONTROL;
            right = vk::RCONTROL;
        } else if (code == vk::MENU) {
            left = vk::LMENU;
            right = vk::RMENU;
        }
        if (left) {
            SetHeld(rightSide ? right : left, down);
            bool any = (keys_[left] | keys_[right]) & 0x80;
            // The generic key is released only when neither side is still held. With left Shift
            // held, pressing and releasing right Shift leaves SHIFT held.
            if (down || !any) SetHeld(code, down);
        } else {
            SetHeld(code, down);
        }
        return;
    }
    // A double-click counts as a press.
    case MSG_LBUTTONDOWN:
    case MSG_LBUTTONDBLCLK:
        SetHeld(vk::LBUTTON, true);
        return;
    case MSG_LBUTTONUP:
        SetHeld(vk::LBUTTON, false);
        return;
    case MSG_RBUTTONDOWN:
    case MSG_RBUTTONDBLCLK:
        SetHeld(vk::RBUTTON, true);
        return;
    case MSG_RBUTTONUP:
        SetHeld(vk::RBUTTON, false);
        return;
    case MSG_MBUTTONDOWN:
    case MSG_MBUTTONDBLCLK:
        SetHeld(vk::MBUTTON, true);
        return;
    case MSG_MBUTTONUP:
        SetHeld(vk::MBUTTON, false);
        return;
    default:
        return;
    }
}

void QueueSystem::GetKeyboardState(std::uint8_t state[256]) {
    // AdjustToggles is applied to the copied array that is returned to the caller.
    std::copy(std::begin(keys_), std::end(keys_), state);
    AdjustToggles(state);
}

// Goes through GetKeyboardState so that one key reads the same value, toggles adjusted, as the
// whole array does; codes outside a byte give 0.
std::uint8_t QueueSystem::GetKeyState(int vkCode) {
    if (vkCode < 0 || vkCode > 255) return 0;
    std::uint8_t state[256];
    GetKeyboardState(state);
    return state[vkCode];
}

}  // namespace platform
