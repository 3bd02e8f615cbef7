// How many times a framed window is enlarged on a desktop of a given size.
#include <gtest/gtest.h>

#include "platform/window/window.h"

namespace {

TEST(WindowScale, LargestWholeScaleWithin85PercentOfTheDesktop) {
    struct Case {
        int deskW, deskH, w, h, scale;
    };
    const Case cases[] = {
        {800, 600, 800, 600, 1},     // does not fit at all: still 1
        {640, 480, 800, 600, 1},
        {1024, 768, 800, 600, 1},
        {1280, 1024, 800, 600, 1},
        {1920, 1080, 800, 600, 1},   // 1600x1200 is taller than 85 % of 1080
        {1920, 1200, 800, 600, 1},
        {1883, 1412, 800, 600, 2},   // 85 % is 1600.55 x 1200.2: just fits
        {1882, 1412, 800, 600, 1},   // 1599.7 wide
        {1883, 1411, 800, 600, 1},   // 1199.35 high
        {2560, 1440, 800, 600, 2},
        {2560, 1600, 800, 600, 2},
        {3440, 1440, 800, 600, 2},   // wide: the height decides
        {3840, 2160, 800, 600, 3},
        {5120, 2880, 800, 600, 4},
        {7680, 4320, 800, 600, 6},
        {2560, 1440, 400, 300, 4},
        {0, 0, 800, 600, 1},
        {-5, 1440, 800, 600, 1},
        {2560, 1440, 0, 600, 1},
        {2560, 1440, 800, -1, 1},
        {2147483647, 2147483647, 1, 1, 64},  // no overflow, and a sane bound
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::WindowScaleFor(c.deskW, c.deskH, c.w, c.h), c.scale)
            << c.deskW << "x" << c.deskH << " for " << c.w << "x" << c.h;
}

}  // namespace
