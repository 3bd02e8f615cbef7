// Virtual-key numbers used by the window layer and the keyboard state.
#pragma once

#include <cstdint>

namespace platform {

namespace vk {
constexpr int LBUTTON = 0x01;
constexpr int RBUTTON = 0x02;
constexpr int MBUTTON = 0x04;
constexpr int BACK = 0x08;
constexpr int TAB = 0x09;
constexpr int CLEAR = 0x0C;
constexpr int RETURN = 0x0D;
constexpr int SHIFT = 0x10;
constexpr int CONTROL = 0x11;
constexpr int MENU = 0x12;  // Alt
constexpr int PAUSE = 0x13;
constexpr int CAPITAL = 0x14;
constexpr int ESCAPE = 0x1B;
constexpr int SPACE = 0x20;
constexpr int PRIOR = 0x21;
constexpr int NEXT = 0x22;
constexpr int END = 0x23;
constexpr int HOME = 0x24;
constexpr int LEFT = 0x25;
constexpr int UP = 0x26;
constexpr int RIGHT = 0x27;
constexpr int DOWN = 0x28;
constexpr int SNAPSHOT = 0x2C;
constexpr int INSERT = 0x2D;
constexpr int DELETE_ = 0x2E;
constexpr int LWIN = 0x5B;
constexpr int RWIN = 0x5C;
constexpr int APPS = 0x5D;
constexpr int NUMPAD0 = 0x60;
constexpr int MULTIPLY = 0x6A;
constexpr int ADD = 0x6B;
constexpr int SEPARATOR = 0x6C;
constexpr int SUBTRACT = 0x6D;
constexpr int DECIMAL = 0x6E;
constexpr int DIVIDE = 0x6F;
constexpr int F1 = 0x70;
constexpr int F4 = 0x73;
constexpr int F10 = 0x79;
constexpr int F12 = 0x7B;
constexpr int F13 = 0x7C;
constexpr int NUMLOCK = 0x90;
constexpr int SCROLL = 0x91;
constexpr int LSHIFT = 0xA0;
constexpr int RSHIFT = 0xA1;
constexpr int LCONTROL = 0xA2;
constexpr int RCONTROL = 0xA3;
constexpr int LMENU = 0xA4;
constexpr int RMENU = 0xA5;
constexpr int OEM_1 = 0xBA;      // ; :
constexpr int OEM_PLUS = 0xBB;   // = +
constexpr int OEM_COMMA = 0xBC;  // , <
constexpr int OEM_MINUS = 0xBD;  // - _
constexpr int OEM_PERIOD = 0xBE; // . >
constexpr int OEM_2 = 0xBF;      // / ?
constexpr int OEM_3 = 0xC0;      // ` ~
constexpr int OEM_4 = 0xDB;      // [ {
constexpr int OEM_5 = 0xDC;      // \ |
constexpr int OEM_6 = 0xDD;      // ] }
constexpr int OEM_7 = 0xDE;      // ' "
constexpr int OEM_102 = 0xE2;    // the extra key beside left Shift
}  // namespace vk

// Keyboard state bytes: 0x80 = held, 0x01 = toggled on.
using KeyboardState = std::uint8_t[256];

// The single-byte character a key gives on a US layout under the given
// keyboard state (Shift, Ctrl, Caps Lock, Num Lock), or 0 when it gives
// none. Used when the system's text input paired no character with a key.
int TranslateKey(int vkCode, const std::uint8_t state[256]);

// Set-1 scan code (low byte) and extended flag (0x100) of a virtual key on
// a standard keyboard; 0 when unknown. Lets tests and synthetic input send
// the scan codes a real keyboard would.
int DefaultScanCode(int vkCode);

}  // namespace platform
