/*
 * TestPlatform is a QueueSystem with no native display. Constructing it installs it as both the
 * window system and the current test platform, and destroying it reinstalls the one before. Tests
 * post messages, now or at a time on the fake clock, into the QueueSystem queue. PumpNative moves
 * scheduled messages into that queue once the clock reaches them, and posts a quit at the
 * deadline. The window-system overrides record what the program did in public counters and vectors
 * for tests to check. The static builders fill message ids and packed parameters.
 */
#include "platform/window/test_platform.h"

#include <algorithm>

namespace platform {

namespace {
// The platform installed last. Each TestPlatform saves the one before, so nested instances must
// end in reverse order.
TestPlatform* g_current = nullptr;
}

// ---- TestWindow ----

void TestWindow::GetClientSize(int* width, int* height) {
    if (width) *width = client.Width();
    if (height) *height = client.Height();
}

Rect TestWindow::GetWindowRect() {
    // Fullscreen and child windows have no frame. With frame {4, 4, 24}, client {100, 100, 740,
    // 580} gives {96, 72, 744, 584}: the caption adds to the top border only.
    if (fullscreen || mode == WindowMode::Child) return client;
    return {client.left - frame_.frameWidth,
            client.top - frame_.frameHeight - frame_.caption,
            client.right + frame_.frameWidth,
            client.bottom + frame_.frameHeight};
}

void TestWindow::ApplyStyle(bool fullscreenStyle, const Rect& rect) {
    fullscreen = fullscreenStyle;
    client = rect;
    ++styleChanges;
}

// ---- TestPlatform ----

TestPlatform::TestPlatform() {
    previous_ = g_current;
    g_current = this;
    SetWindowSystem(this);
}

TestPlatform::~TestPlatform() {
    // The platform owns its windows and deletes them before the earlier window system comes back.
    for (auto* w : windows_) delete w;
    windows_.clear();
    g_current = previous_;
    SetWindowSystem(previous_);
}

TestPlatform* TestPlatform::Current() { return g_current; }

void TestPlatform::SetKey(int vkCode, bool held) {
    // Bit 0x80 marks a held key and bit 0x01 a toggle; codes outside 0..255 are ignored.
    if (vkCode < 0 || vkCode > 255) return;
    if (held) keys_[vkCode] |= 0x80;
    else keys_[vkCode] &= std::uint8_t(~0x80);
}

void TestPlatform::SetToggle(int vkCode, bool on) {
    if (vkCode < 0 || vkCode > 255) return;
    if (on) keys_[vkCode] |= 0x01;
    else keys_[vkCode] &= std::uint8_t(~0x01);
}

TestWindow* TestPlatform::window() const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->alive) return *it;
    return nullptr;
}

void TestPlatform::Post(Message msg) {
    // Quit messages are left without a window.
    if (!msg.window && msg.id != MSG_QUIT) msg.window = window();
    PostMessage(msg);
}

void TestPlatform::PostAt(std::uint32_t time, Message msg) {
    // upper_bound places a message after any already scheduled for the same time, so equal times
    // arrive in posting order.
    auto it = std::upper_bound(
        scheduled_.begin(), scheduled_.end(), time,
        [](std::uint32_t t, const Scheduled& s) { return t < s.time; });
    scheduled_.insert(it, {time, msg});
}

void TestPlatform::PumpNative() {
    // The signed difference keeps the test right when the clock wraps. A scheduled quit uses its
    // wParam as the exit code. Other messages go through Post, which picks the window at delivery
    // time.
    while (!scheduled_.empty() &&
           std::int32_t(now - scheduled_.front().time) >= 0) {
        Message m = scheduled_.front().msg;
        scheduled_.erase(scheduled_.begin());
        if (m.id == MSG_QUIT) PostQuitMessage(int(m.wParam));
        else Post(m);
    }
    // The deadline quit is posted only once.
    if (!hitDeadline && std::int32_t(now - deadline) >= 0) {
        hitDeadline = true;
        PostQuitMessage(0);
    }
}

// ---- message builders ----

namespace {
// A key message with the key data the system would pack for it.
Message KeyMessage(std::uint32_t id, int vkCode, bool alt, bool wasDown, bool release) {
    const int scan = DefaultScanCode(vkCode);
    Message m;
    m.id = id;
    m.wParam = std::uint64_t(vkCode);
    // Bit 0x100 of the scan code is passed on as its own flag.
    m.lParam = PackKeyData(scan, scan & 0x100, alt, wasDown, release);
    return m;
}
}  // namespace

Message TestPlatform::KeyDown(int vkCode, bool repeat, int chr) {
    Message m = KeyMessage(MSG_KEYDOWN, vkCode, false, repeat, false);
    m.chr = chr;
    return m;
}

Message TestPlatform::KeyUp(int vkCode, int chr) {
    Message m = KeyMessage(MSG_KEYUP, vkCode, false, true, true);
    m.chr = chr;
    return m;
}

Message TestPlatform::SysKeyDown(int vkCode, bool repeat) {
    return KeyMessage(MSG_SYSKEYDOWN, vkCode, true, repeat, false);
}

Message TestPlatform::SysKeyUp(int vkCode) {
    return KeyMessage(MSG_SYSKEYUP, vkCode, true, true, true);
}

namespace {
// Up and double-click ids are the down id plus 1 and plus 2. Any button other than 2 or 4 counts
// as left.
std::uint32_t ButtonBase(int button) {
    switch (button) {
    case 2: return MSG_RBUTTONDOWN;
    case 4: return MSG_MBUTTONDOWN;
    default: return MSG_LBUTTONDOWN;
    }
}
}  // namespace

Message TestPlatform::ButtonDown(int button, int x, int y) {
    Message m;
    m.id = ButtonBase(button);
    m.lParam = PackPoint(x, y);
    return m;
}

Message TestPlatform::ButtonUp(int button, int x, int y) {
    Message m;
    m.id = ButtonBase(button) + 1;
    m.lParam = PackPoint(x, y);
    return m;
}

Message TestPlatform::DoubleClick(int button, int x, int y) {
    Message m;
    m.id = ButtonBase(button) + 2;
    m.lParam = PackPoint(x, y);
    return m;
}

Message TestPlatform::MouseMove(int x, int y) {
    Message m;
    m.id = MSG_MOUSEMOVE;
    m.lParam = PackPoint(x, y);
    return m;
}

Message TestPlatform::Wheel(int delta, int x, int y) {
    Message m;
    m.id = MSG_MOUSEWHEEL;
    // The delta fills the high 16 bits as a two's-complement word, so -120 becomes 0xFF88 there.
    m.wParam = std::uint64_t(std::uint16_t(std::int16_t(delta))) << 16;
    m.lParam = PackPoint(x, y);
    return m;
}

Message TestPlatform::Activate(bool active, bool minimizedFlag) {
    Message m;
    m.id = MSG_ACTIVATE;
    // The minimized flag goes in bit 16, above the activation state.
    m.wParam = (active ? ACTIVE_ON : ACTIVE_NONE) |
               (std::uint64_t(minimizedFlag ? 1 : 0) << 16);
    return m;
}

Message TestPlatform::Size(std::uint32_t kind, int width, int height) {
    Message m;
    m.id = MSG_SIZE;
    m.wParam = kind;
    m.lParam = PackPoint(width, height);
    return m;
}

Message TestPlatform::Close() {
    Message m;
    m.id = MSG_SYSCOMMAND;
    m.wParam = SC_CLOSE;
    return m;
}

// ---- WindowSystem ----

bool TestPlatform::RegisterClass(const char* name, WindowProc proc,
                                 void* user) {
    // The failure knob is checked first, and only registrations that succeed are recorded.
    if (failRegisterClass) return false;
    if (!QueueSystem::RegisterClass(name, proc, user)) return false;
    registeredClasses.push_back(name);
    return true;
}

Window* TestPlatform::CreateWindow(const WindowParams& params) {
    const WindowClass* cls = FindClass(params.className);
    if (!cls || failCreateWindow) return nullptr;
    // The window copies the frame metrics now, so changing `frame` later affects only windows made
    // after.
    auto* w = new TestWindow(frame);
    w->mode = params.mode;
    w->parent = params.parent;
    w->fullscreen = params.mode == WindowMode::Fullscreen;
    w->client = params.rect;
    w->title = params.title ? params.title : "";
    windows_.push_back(w);
    ++createdWindows;
    AttachClass(w, *cls);
    return w;
}

void TestPlatform::DeleteWindow(Window* window) { RemoveWindow(windows_, window); }

// Hiding a window drops mouse capture.
void TestPlatform::HideNative(BasicWindow*) { captured = false; }

void TestPlatform::GetCursorPos(int* x, int* y) {
    if (x) *x = cursorX;
    if (y) *y = cursorY;
}

void TestPlatform::SetCursorPos(int x, int y) {
    cursorX = x;
    cursorY = y;
    cursorMoves.emplace_back(x, y);
}

Window* TestPlatform::WindowFromPoint(int x, int y) {
    // With cursorOverWindow false, another window covers ours. Otherwise the newest live window
    // whose client area holds the point wins.
    if (!cursorOverWindow) return nullptr;
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->alive && (*it)->client.Contains(x, y)) return *it;
    return nullptr;
}

void TestPlatform::SetCapture(Window*) {
    captured = true;
    ++captureCalls;
}

void TestPlatform::ReleaseCapture() {
    captured = false;
    ++releaseCalls;
}

void TestPlatform::SetFocus(Window*) { ++focusCalls; }

std::uintptr_t TestPlatform::CreateCursor(const std::uint32_t* argb,
                                          int width, int height, int hotX,
                                          int hotY) {
    // Sizes must be 1..1024. Null pixels or a bad size give 0, the arrow's handle.
    if (!argb || width <= 0 || height <= 0 || width > 1024 || height > 1024)
        return 0;
    Cursor c;
    c.width = width;
    c.height = height;
    c.hotX = hotX;
    c.hotY = hotY;
    c.pixels.assign(argb, argb + std::size_t(width) * std::size_t(height));
    // Handles count up from 1 and are never reused, so a destroyed handle never finds a later
    // cursor.
    std::uintptr_t handle = nextCursor_++;
    cursors_.emplace_back(handle, std::move(c));
    return handle;
}

const TestPlatform::Cursor* TestPlatform::FindCursor(
    std::uintptr_t handle) const {
    for (const auto& [h, c] : cursors_)
        if (h == handle) return &c;
    return nullptr;
}

void TestPlatform::SetCursor(std::uintptr_t cursor) {
    // An unknown or destroyed handle falls back to the arrow.
    currentCursor = FindCursor(cursor) ? cursor : 0;
}

void TestPlatform::DestroyCursor(std::uintptr_t cursor) {
    if (currentCursor == cursor) currentCursor = 0;
    std::erase_if(cursors_, [&](const auto& e) { return e.first == cursor; });
}

std::uint32_t TestPlatform::GetTime() {
    ++clockReads;
    // After the first read, each read of an unchanged clock counts. With spinReads 64, the 64th
    // repeat returns now + 1 and the count restarts. A change of now between reads, such as by
    // Sleep, resets the count.
    if (now == lastRead_) {
        if (++sameReads_ >= spinReads) {
            ++now;
            sameReads_ = 0;
        }
    } else {
        sameReads_ = 0;
    }
    lastRead_ = now;
    return now;
}

void TestPlatform::Sleep(std::uint32_t ms) {
    sleeps.push_back(ms);
    // The clock moves by exactly ms, so timed waits end without spinning.
    now += ms;
}

void TestPlatform::BeginTimePeriod() {
    ++timePeriodDepth;
    ++timePeriodBegins;
}

void TestPlatform::EndTimePeriod() { --timePeriodDepth; }

bool TestPlatform::GetPowerStatus(PowerStatus* status) {
    if (!powerReadable || !status) return false;
    *status = power;
    return true;
}

bool TestPlatform::OpenWithShell(const char* target) {
    // A null target is recorded as an empty string. The result is the launchResult knob alone.
    launched.emplace_back(target ? target : "");
    return launchResult;
}

bool TestPlatform::ShowMessageBox(const char*, const char* text) {
    messageBoxes.emplace_back(text ? text : "");
    return true;
}

}  // namespace platform
