/*
 * Keeps the engine's input state for one frame at a time. The window procedure passes each message
 * to BuildEvent, which sets each key's went-down and went-up bits, mouse capture, the last key and
 * character, the wheel total and the mouse position, and appends an InputEvent to a queue. Client
 * calls read these values and drain the queue through GetEvent. ClearQueue wipes the per-frame
 * part after every frame, so KeyDown, KeyUp and GetMouseWheel report only what happened since.
 * Init seeds the mouse position from the cursor, in client coordinates.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine_impl.h"

namespace {

// Key codes index the 256-entry keyFlags_ array, so a code outside 0..255 reads as "not pressed"
// instead of indexing past the array.
bool ValidKey(int key) { return key >= 0 && key <= 255; }

// Float to int by truncation, without the undefined cases.
int Trunc(float v) {
    // Only NaN compares unequal to itself.
    if (!(v == v)) return 0;  // NaN
    // Converting a float beyond int's range is undefined, so values are clamped first: 3.0e9 gives
    // 2000000000 and -5.0e9 gives -2000000000.
    if (v >= 2.0e9f) return 2000000000;
    if (v <= -2.0e9f) return -2000000000;
    return int(v);
}

// In a keyboard state byte, 0x80 means the key is held and 0x01 means its toggle is on. So Shift,
// Ctrl and Alt are tested on the held bit, and the three lock keys on the toggle bit.
int ModifierFlags(const std::uint8_t state[256]) {
    using namespace platform;
    int f = 0;
    if (state[vk::SHIFT] & 0x80) f |= EVENTFLAG_SHIFT;
    if (state[vk::CONTROL] & 0x80) f |= EVENTFLAG_CTRL;
    if (state[vk::MENU] & 0x80) f |= EVENTFLAG_ALT;
    if (state[vk::CAPITAL] & 0x01) f |= EVENTFLAG_CAPSLOCK;
    if (state[vk::SCROLL] & 0x01) f |= EVENTFLAG_SCROLLLOCK;
    if (state[vk::NUMLOCK] & 0x01) f |= EVENTFLAG_NUMLOCK;
    return f;
}

}  // namespace

Input::~Input() = default;

// Either pointer may be null to skip that coordinate. The values come from the last mouse-move
// event or Init, not from a live cursor query.
void Input::GetMousePos(float* x, float* y) {
    if (x) *x = mouseX_;
    if (y) *y = mouseY_;
}

// Adds the client area's left and top to x and y, which are client coordinates, to get screen
// coordinates. mouseX_ and mouseY_ change only when the resulting move event arrives.
void Input::SetMousePos(float x, float y) {
    if (!e_.window) return;
    platform::Rect client = e_.window->GetClientRect();
    platform::Sys().SetCursorPos(client.left + Trunc(x), client.top + Trunc(y));
}

int Input::GetMouseWheel() { return wheel_; }

bool Input::IsMouseOver() { return mouseOver_; }

// Bit 0 is set by a non-repeated key down or a button down and is cleared by ClearQueue, so this
// is true only in the frame the key went down.
bool Input::KeyDown(int key) { return ValidKey(key) && (keyFlags_[key] & 1); }

bool Input::KeyUp(int key) { return ValidKey(key) && (keyFlags_[key] & 2); }

// Unlike KeyDown, this asks the platform for the key's live state at the time of the call.
bool Input::GetKeyState(int key) {
    return ValidKey(key) && (platform::Sys().GetKeyState(key) & 0x80);
}

int Input::GetKey() { return lastKey_; }

int Input::GetChar() { return lastChar_; }

// Events come out oldest first. On false, *event is left untouched.
bool Input::GetEvent(InputEvent* event) {
    if (!event || queue_.empty()) return false;
    *event = queue_.front();
    queue_.pop_front();
    return true;
}

// Converts the screen cursor position to client coordinates: a cursor at (500, 300) over a client
// area whose left and top are (100, 50) gives (400, 250). It is not clamped here.
void Input::Init() {
    int cx = 0, cy = 0;
    platform::Sys().GetCursorPos(&cx, &cy);
    if (e_.window) {
        platform::Rect client = e_.window->GetClientRect();
        cx -= client.left;
        cy -= client.top;
    }
    mouseX_ = float(cx);
    mouseY_ = float(cy);
    std::fill(std::begin(keyFlags_), std::end(keyFlags_), 0);
}

// While a button holds the capture, the mouse counts as over the window even outside it. Otherwise
// the cursor must be inside the client rectangle and the topmost window under the cursor must be
// the engine's, so an overlapping window hides it.
void Input::UpdateMouseOver() {
    if (!e_.window) {
        mouseOver_ = captured_;
        return;
    }
    auto& sys = platform::Sys();
    int cx = 0, cy = 0;
    sys.GetCursorPos(&cx, &cy);
    platform::Rect client = e_.window->GetClientRect();
    mouseOver_ = captured_ || (client.Contains(cx, cy) &&
                               sys.WindowFromPoint(cx, cy) == e_.window);
}

// Mouse position and capture survive this call. Everything else that describes one frame returns
// to zero or empty.
void Input::ClearQueue() {
    std::fill(std::begin(keyFlags_), std::end(keyFlags_), 0);
    queue_.clear();
    lastKey_ = 0;
    lastChar_ = 0;
    wheel_ = 0;
}

void Input::BuildEvent(int type, int key, int scan, int flags, int x, int y,
                       int chr) {
    (void)scan;  // the platform already turned scan codes into characters
    auto& sys = platform::Sys();
    InputEvent ev{};
    ev.type = type;
    ev.chr = 0;
    std::uint8_t state[256];
    sys.GetKeyboardState(state);

    // Auto-repeat downs leave bit 0 alone, so KeyDown fires once per press. A paired character
    // keeps only its low byte: 0x141 becomes 0x41.
    if (type == EVENT_KEY_DOWN || type == EVENT_KEY_UP) {
        if (ValidKey(key)) {
            if (type == EVENT_KEY_DOWN) {
                if (!(flags & EVENTFLAG_REPEAT)) keyFlags_[key] |= 1;
            } else {
                keyFlags_[key] |= 2;
            }
        }
        ev.chr = chr >= 0 ? (chr & 0xFF) : platform::TranslateKey(key, state);
    }

    // For wheel events the key argument carries the amount turned. Only wheel positions are made
    // relative to the client area here.
    if (type == EVENT_MOUSE_WHEEL) {
        ev.key = 0;
        ev.wheel = key;
        if (e_.window) {
            platform::Rect client = e_.window->GetClientRect();
            x -= client.left;
            y -= client.top;
        }
    } else {
        ev.key = key;
        ev.wheel = 0;
        // Capturing on button down keeps the matching up message coming even when the cursor
        // leaves the window. UpdateMouseOver then treats the mouse as over.
        if (type == EVENT_BUTTON_DOWN) {
            if (ValidKey(key)) keyFlags_[key] |= 1;
            sys.SetCapture(e_.window);
            captured_ = true;
        } else if (type == EVENT_BUTTON_UP) {
            // On release the cursor is put back at the last recorded position, and the event
            // reports that position rather than the one in the message.
            if (ValidKey(key)) keyFlags_[key] |= 2;
            sys.ReleaseCapture();
            SetMousePos(mouseX_, mouseY_);
            x = Trunc(mouseX_);
            y = Trunc(mouseY_);
            captured_ = false;
        }
    }

    // Modifier and lock bits come from the keyboard state read at build time. They are added to
    // the flags passed in, such as EVENTFLAG_REPEAT.
    flags |= ModifierFlags(state);
    ev.flags = flags;

    // Coordinates are clamped to 0..size-1: with a width of 800, x = 900 gives 799 and x = -5
    // gives 0.
    if (x == -1) {
        ev.x = mouseX_;
        ev.y = mouseY_;
    } else {
        ev.x = float(std::max(0, std::min(x, e_.screenWidth - 1)));
        ev.y = float(std::max(0, std::min(y, e_.screenHeight - 1)));
    }

    queue_.push_back(ev);

    // The event is already queued with its values. Only downs set the last key and character, and
    // the wheel accumulates, so turns of 1 and 2 in one frame give GetMouseWheel 3.
    switch (type) {
    case EVENT_KEY_DOWN:
    case EVENT_BUTTON_DOWN:
        lastKey_ = ev.key;
        lastChar_ = ev.chr;
        break;
    case EVENT_MOUSE_MOVE:
        mouseX_ = ev.x;
        mouseY_ = ev.y;
        break;
    case EVENT_MOUSE_WHEEL:
        wheel_ += ev.wheel;
        break;
    default:
        break;
    }
}

// Each Range maps the consecutive codes first..first+count-1 onto its name array. For 0x43 the
// letters range starting at 0x41 gives index 2, "C". A code in no range, such as 0xFF, gives "?".
// The returned strings are static.
const char* Input::GetKeyName(int key) {
    struct Range {
        int first;
        const char* const* names;
        int count;
    };
    static const char* const mouse[] = {"Left Mouse Button",
                                        "Right Mouse Button", "?",
                                        "Middle Mouse Button"};
    static const char* const edit[] = {"Backspace", "Tab"};
    static const char* const mods[] = {"Shift", "Ctrl", "Alt", "Pause",
                                       "Caps Lock"};
    static const char* const nav[] = {"Space",      "Page Up",    "Page Down",
                                      "End",        "Home",       "Left Arrow",
                                      "Up Arrow",   "Right Arrow",
                                      "Down Arrow"};
    static const char* const insdel[] = {"Insert", "Delete"};
    static const char* const digits[] = {"0", "1", "2", "3", "4",
                                         "5", "6", "7", "8", "9"};
    static const char* const letters[] = {
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* const win[] = {"Left Win", "Right Win", "Application"};
    static const char* const pad[] = {
        "NumPad 0", "NumPad 1", "NumPad 2", "NumPad 3", "NumPad 4",
        "NumPad 5", "NumPad 6", "NumPad 7", "NumPad 8", "NumPad 9",
        "Multiply", "Add",      "?",        "Subtract", "Decimal",
        "Divide"};
    static const char* const fkeys[] = {"F1", "F2", "F3",  "F4",  "F5",  "F6",
                                        "F7", "F8", "F9", "F10", "F11", "F12"};
    static const char* const locks[] = {"Num Lock", "Scroll Lock"};
    static const char* const punct[] = {"Semicolon", "Equals", "Comma",
                                        "Minus",     "Period", "Slash",
                                        "Grave"};
    static const char* const brackets[] = {"Left bracket", "Backslash",
                                           "Right bracket", "Apostrophe"};
    static const char* const enter[] = {"Enter"};
    static const char* const escape[] = {"Escape"};
// count comes from the array's size, so adding a name to a table lengthens its range without
// touching this list.
#define SJ_RANGE(first, arr) {first, arr, int(sizeof(arr) / sizeof(arr[0]))}
    static const Range ranges[] = {
        SJ_RANGE(0x01, mouse),   SJ_RANGE(0x08, edit),
        SJ_RANGE(0x0D, enter),   SJ_RANGE(0x10, mods),
        SJ_RANGE(0x1B, escape),  SJ_RANGE(0x20, nav),
        SJ_RANGE(0x2D, insdel),  SJ_RANGE(0x30, digits),
        SJ_RANGE(0x41, letters), SJ_RANGE(0x5B, win),
        SJ_RANGE(0x60, pad),     SJ_RANGE(0x70, fkeys),
        SJ_RANGE(0x90, locks),   SJ_RANGE(0xBA, punct),
        SJ_RANGE(0xDB, brackets),
    };
#undef SJ_RANGE
    for (const auto& r : ranges)
        if (key >= r.first && key < r.first + r.count)
            return r.names[key - r.first];
    return "?";
}
