/*
 * Asks the X server directly, apart from the engine, where the pointer is and what cursor it
 * shows. Each function opens its own connection to the display named by the environment, makes its
 * request and closes the connection, so nothing is held between calls.
 */
#include "tests/game/gui/x_cursor.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace guitest {

bool WarpPointer(int x, int y) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
    // Flushes the warp to the server and waits for it, so the move has happened before the
    // connection closes.
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}

bool CurrentCursor(XCursorImage* out) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    int event = 0, error = 0;
    bool ok = false;
    if (XFixesQueryExtension(d, &event, &error)) {
        if (XFixesCursorImage* img = XFixesGetCursorImage(d)) {
            out->width = img->width;
            out->height = img->height;
            out->hotX = img->xhot;
            out->hotY = img->yhot;
            // XFixes gives one ARGB pixel per unsigned long, width times height of them, row by
            // row.
            out->argb.resize(std::size_t(img->width) * img->height);
            for (std::size_t i = 0; i < out->argb.size(); ++i)
                out->argb[i] = std::uint32_t(img->pixels[i]);  // longs on 64-bit
            XFree(img);
            ok = true;
        }
    }
    XCloseDisplay(d);
    return ok;
}

}  // namespace guitest
