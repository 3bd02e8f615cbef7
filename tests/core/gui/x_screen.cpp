/*
 * Reads back what the X server shows. Each function opens its own connection to the default
 * display, makes one query and closes the connection again. Each returns false when the display or
 * the query fails, and then leaves its outputs untouched.
 */
#include "tests/core/gui/x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace guitest {

bool ScreenPixel(int x, int y, std::uint32_t* rgb) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    bool ok = img != nullptr;
    if (img) {
        *rgb = std::uint32_t(XGetPixel(img, 0, 0)) & 0xFFFFFFu;
        XDestroyImage(img);
    }
    XCloseDisplay(d);
    return ok;
}

bool XWindowSize(unsigned long xid, int* width, int* height) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    XWindowAttributes a{};
    const bool ok = XGetWindowAttributes(d, xid, &a) != 0;
    if (ok) {
        *width = a.width;
        *height = a.height;
    }
    XCloseDisplay(d);
    return ok;
}

}  // namespace guitest
