// Window messages of the window layer. They keep the shape of the desktop
// messages the engine's window procedure was written for: an id, a word
// parameter and a long parameter packed the same way, so key data, mouse
// positions and wheel deltas travel in the familiar bit fields.
#pragma once

#include <cstdint>

namespace platform {

class Window;

enum MessageId : std::uint32_t {
    MSG_NULL = 0x0000,
    MSG_CREATE = 0x0001,
    MSG_DESTROY = 0x0002,
    MSG_SIZE = 0x0005,  // wParam: SIZE_*; lParam: width | height << 16
    MSG_ACTIVATE = 0x0006,  // wParam: ACTIVE_* | minimised << 16
    MSG_CLOSE = 0x0010,
    MSG_QUIT = 0x0012,  // wParam: exit code
    MSG_SETCURSOR = 0x0020,
    MSG_KEYDOWN = 0x0100,  // wParam: virtual key; lParam: key data
    MSG_KEYUP = 0x0101,
    MSG_SYSKEYDOWN = 0x0104,
    MSG_SYSKEYUP = 0x0105,
    MSG_SYSCOMMAND = 0x0112,  // wParam: SC_*
    MSG_MOUSEMOVE = 0x0200,   // lParam: client x | y << 16 (signed words)
    MSG_LBUTTONDOWN = 0x0201,
    MSG_LBUTTONUP = 0x0202,
    MSG_LBUTTONDBLCLK = 0x0203,
    MSG_RBUTTONDOWN = 0x0204,
    MSG_RBUTTONUP = 0x0205,
    MSG_RBUTTONDBLCLK = 0x0206,
    MSG_MBUTTONDOWN = 0x0207,
    MSG_MBUTTONUP = 0x0208,
    MSG_MBUTTONDBLCLK = 0x0209,
    MSG_MOUSEWHEEL = 0x020A,  // wParam: delta << 16; lParam: screen x | y << 16
};

enum : std::uint32_t {
    SIZE_RESTORED = 0,
    SIZE_MINIMIZED = 1,
    SIZE_MAXIMIZED = 2,
};

enum : std::uint32_t {
    ACTIVE_NONE = 0,   // the window was deactivated
    ACTIVE_ON = 1,     // activated by keyboard or program
    ACTIVE_CLICK = 2,  // activated by a click
};

enum : std::uint32_t {
    SC_MINIMIZE = 0xF020,
    SC_MAXIMIZE = 0xF030,
    SC_CLOSE = 0xF060,
    SC_RESTORE = 0xF120,
};

// One wheel notch.
constexpr int WHEEL_DELTA = 120;

struct Message {
    Window* window = nullptr;  // target; null for the quit message
    std::uint32_t id = MSG_NULL;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
    // Character the platform paired with a key message (from the system's
    // text input), or -1 when the key code must be translated instead.
    int chr = -1;
};

// ---- packing helpers ----

inline std::int64_t PackPoint(int x, int y) {
    return std::int64_t((std::uint32_t(std::uint16_t(x))) |
                        (std::uint32_t(std::uint16_t(y)) << 16));
}
inline int PointX(std::int64_t lParam) {
    return std::int16_t(std::uint16_t(lParam & 0xFFFF));
}
inline int PointY(std::int64_t lParam) {
    return std::int16_t(std::uint16_t((lParam >> 16) & 0xFFFF));
}
inline int LowWord(std::uint64_t v) { return int(v & 0xFFFF); }
inline int HighWord(std::uint64_t v) { return int((v >> 16) & 0xFFFF); }
inline int SignedHighWord(std::uint64_t v) {
    return std::int16_t(std::uint16_t((v >> 16) & 0xFFFF));
}

// Key data of a key message: repeat count 1, scan code in bits 16-23, the
// extended bit 24, Alt held in bit 29, "was down before" in bit 30 and the
// release transition in bit 31.
inline std::int64_t PackKeyData(int scan, bool extended, bool alt,
                                bool wasDown, bool release) {
    std::uint32_t v = 1u | (std::uint32_t(scan & 0xFF) << 16);
    if (extended) v |= 1u << 24;
    if (alt) v |= 1u << 29;
    if (wasDown) v |= 1u << 30;
    if (release) v |= 1u << 31;
    return std::int64_t(v);
}
inline int KeyDataScan(std::int64_t lParam) { return int((lParam >> 16) & 0xFF); }
inline bool KeyDataExtended(std::int64_t lParam) { return (lParam >> 24) & 1; }
inline bool KeyDataAlt(std::int64_t lParam) { return (lParam >> 29) & 1; }
inline bool KeyDataWasDown(std::int64_t lParam) { return (lParam >> 30) & 1; }

}  // namespace platform
