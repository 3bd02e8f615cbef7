// X11 helpers of the window tests, kept apart because Xlib's macros clash
// with the test framework.
#pragma once

namespace guitest {

// The X window behind an SDL_Window, or 0.
unsigned long XWindowOf(void* sdlWindow);

// Sends what a window manager's close button sends; false without display.
bool SendDeleteWindow(unsigned long xid);

}  // namespace guitest
