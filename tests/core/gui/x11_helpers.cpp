/*
 * Bridges SDL windows to raw X11 for the window tests. XWindowOf maps an SDL_Window to its X
 * window id, or to 0 when SDL has no X11 window for it. SendDeleteWindow posts a close request to
 * such an id over a display connection it opens and closes itself.
 */
#include "tests/core/gui/x11_helpers.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace guitest {

unsigned long XWindowOf(void* sdlWindow) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks the version field, so it must be filled before the call.
    SDL_VERSION(&info.version);
    auto* sw = static_cast<SDL_Window*>(sdlWindow);
    if (!sw || !SDL_GetWindowWMInfo(sw, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

bool SendDeleteWindow(unsigned long xid) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = xid;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, xid, False, NoEventMask, &ev);
    XFlush(d);
    XCloseDisplay(d);
    return true;
}

}  // namespace guitest
