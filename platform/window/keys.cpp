/*
 * Turns virtual-key codes into the characters a US layout gives and into set-1 scan codes, using
 * fixed tables and code ranges with no state of its own. TranslateKey reads only the Shift, Ctrl
 * and Alt held bits and the Caps Lock toggle bit from the caller's array. DefaultScanCode depends
 * on the key code alone.
 */
#include "platform/window/keys.h"

namespace platform {

int TranslateKey(int code, const std::uint8_t state[256]) {
    // Codes outside a byte give no character; the state array is read only at the fixed modifier
    // indices.
    if (code < 0 || code > 255) return 0;
    const bool shift = state[vk::SHIFT] & 0x80;
    const bool ctrl = state[vk::CONTROL] & 0x80;
    const bool alt = state[vk::MENU] & 0x80;
    const bool caps = state[vk::CAPITAL] & 0x01;

    // Ctrl+Alt is AltGr on many layouts; a US layout has nothing there.
    if (ctrl && alt) return 0;
    if (ctrl) {
        // Ctrl with a letter gives the control codes 1 to 26, e.g. Ctrl+C (0x43) gives 3.
        if (code >= 'A' && code <= 'Z') return code - 'A' + 1;
        switch (code) {
        case vk::OEM_4: return 0x1B;
        case vk::OEM_5: return 0x1C;
        case vk::OEM_6: return 0x1D;
        case vk::BACK: return 0x7F;
        case vk::RETURN: return 0x0A;
        case vk::SPACE: return ' ';
        default: return 0;
        }
    }
    if (code >= 'A' && code <= 'Z') {
        // Caps Lock inverts Shift for letters only, so Shift with Caps Lock on gives lower case.
        bool upper = shift != caps;
        return upper ? code : code - 'A' + 'a';
    }
    if (code >= '0' && code <= '9') {
        static const char shifted[] = ")!@#$%^&*(";
        // The shifted symbols are indexed by digit: Shift+2 gives shifted[2], which is '@'.
        return shift ? shifted[code - '0'] : code;
    }
    // Keypad digits give the same digit whether or not Shift is held.
    if (code >= vk::NUMPAD0 && code <= vk::NUMPAD0 + 9)
        return '0' + (code - vk::NUMPAD0);
    struct Pair {
        int code;
        char plain, shifted;
    };
    static const Pair table[] = {
        {vk::SPACE, ' ', ' '},       {vk::RETURN, '\r', '\r'},
        {vk::BACK, '\b', '\b'},      {vk::TAB, '\t', '\t'},
        {vk::ESCAPE, 0x1B, 0x1B},    {vk::OEM_1, ';', ':'},
        {vk::OEM_PLUS, '=', '+'},    {vk::OEM_COMMA, ',', '<'},
        {vk::OEM_MINUS, '-', '_'},   {vk::OEM_PERIOD, '.', '>'},
        {vk::OEM_2, '/', '?'},       {vk::OEM_3, '`', '~'},
        {vk::OEM_4, '[', '{'},       {vk::OEM_5, '\\', '|'},
        {vk::OEM_6, ']', '}'},       {vk::OEM_7, '\'', '"'},
        {vk::OEM_102, '\\', '|'},    {vk::MULTIPLY, '*', '*'},
        {vk::ADD, '+', '+'},         {vk::SUBTRACT, '-', '-'},
        {vk::DECIMAL, '.', '.'},     {vk::DIVIDE, '/', '/'},
    };
    for (const auto& p : table)
        if (p.code == code) return (unsigned char)(shift ? p.shifted : p.plain);
    return 0;
}

int DefaultScanCode(int code) {
    struct Entry {
        int vk;
        int scan;
    };
    static const Entry table[] = {
        {vk::ESCAPE, 0x01},   {vk::OEM_MINUS, 0x0C}, {vk::OEM_PLUS, 0x0D},
        {vk::BACK, 0x0E},     {vk::TAB, 0x0F},       {vk::OEM_4, 0x1A},
        {vk::OEM_6, 0x1B},    {vk::RETURN, 0x1C},    {vk::CONTROL, 0x1D},
        {vk::OEM_1, 0x27},    {vk::OEM_7, 0x28},     {vk::OEM_3, 0x29},
        {vk::SHIFT, 0x2A},    {vk::OEM_5, 0x2B},     {vk::OEM_COMMA, 0x33},
        {vk::OEM_PERIOD, 0x34}, {vk::OEM_2, 0x35},   {vk::MULTIPLY, 0x37},
        {vk::MENU, 0x38},     {vk::SPACE, 0x39},     {vk::CAPITAL, 0x3A},
        {vk::NUMLOCK, 0x45},  {vk::SCROLL, 0x46},    {vk::PAUSE, 0x45},
        {vk::SUBTRACT, 0x4A}, {vk::ADD, 0x4E},       {vk::DECIMAL, 0x53},
        {vk::OEM_102, 0x56},  {vk::F1 + 10, 0x57},   {vk::F1 + 11, 0x58},
        {vk::NUMPAD0 + 7, 0x47}, {vk::NUMPAD0 + 8, 0x48},
        {vk::NUMPAD0 + 9, 0x49}, {vk::NUMPAD0 + 4, 0x4B},
        {vk::NUMPAD0 + 5, 0x4C}, {vk::NUMPAD0 + 6, 0x4D},
        {vk::NUMPAD0 + 1, 0x4F}, {vk::NUMPAD0 + 2, 0x50},
        {vk::NUMPAD0 + 3, 0x51}, {vk::NUMPAD0, 0x52},
        // extended keys
        {vk::DIVIDE, 0x135},  {vk::SNAPSHOT, 0x137}, {vk::HOME, 0x147},
        {vk::UP, 0x148},      {vk::PRIOR, 0x149},    {vk::LEFT, 0x14B},
        {vk::RIGHT, 0x14D},   {vk::END, 0x14F},      {vk::DOWN, 0x150},
        {vk::NEXT, 0x151},    {vk::INSERT, 0x152},   {vk::DELETE_, 0x153},
        {vk::LWIN, 0x15B},    {vk::RWIN, 0x15C},     {vk::APPS, 0x15D},
    };
    static const char row1[] = "1234567890";
    static const char letters[] = "QWERTYUIOPASDFGHJKLZXCVBNM";
    static const int letterScan[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16,
                                     0x17, 0x18, 0x19, 0x1E, 0x1F, 0x20, 0x21,
                                     0x22, 0x23, 0x24, 0x25, 0x26, 0x2C, 0x2D,
                                     0x2E, 0x2F, 0x30, 0x31, 0x32};
    // Virtual-key codes of digits and capital letters equal their ASCII characters, so these
    // strings act as lookup keys. The digit row runs from '1' at 0x02 to '0' at 0x0B, and the
    // letters follow the keyboard's QWERTY rows.
    for (int i = 0; i < 10; ++i)
        if (code == row1[i]) return 0x02 + i;
    for (int i = 0; i < 26; ++i)
        if (code == letters[i]) return letterScan[i];
    // F1 to F10 are contiguous at 0x3B to 0x44; F11 and F12 are not and come from the table.
    if (code >= vk::F1 && code < vk::F1 + 10) return 0x3B + (code - vk::F1);
    // Entries of 0x100 and above carry the extended flag on top of the scan byte. The search is
    // linear and the first match wins.
    for (const auto& e : table)
        if (e.vk == code) return e.scan;
    return 0;
}

}  // namespace platform
