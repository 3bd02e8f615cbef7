// Reading what an X server shows, for the window tests.
#pragma once

#include <cstdint>

namespace guitest {

// The colour (0xRRGGBB) of one screen pixel of the default display's root
// window; false when it cannot be read.
bool ScreenPixel(int x, int y, std::uint32_t* rgb);

// The size of an X window; false when it cannot be read.
bool XWindowSize(unsigned long xid, int* width, int* height);

}  // namespace guitest
