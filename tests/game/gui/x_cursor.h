// The X server's view of the pointer, kept apart from the tests because
// Xlib's macros clash with the test framework.
#pragma once

#include <cstdint>
#include <vector>

namespace guitest {

struct XCursorImage {
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
    std::vector<std::uint32_t> argb;
};

// Moves the pointer to a point of the screen; false without a display.
bool WarpPointer(int x, int y);
// The cursor the server shows now; false without a display or XFIXES.
bool CurrentCursor(XCursorImage* out);

}  // namespace guitest
