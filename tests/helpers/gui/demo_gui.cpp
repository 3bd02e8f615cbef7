// The helpers demo in a real window: it runs, ends by itself and shows its
// sprites, animation, text and particles.
#include <gtest/gtest.h>
#include <spawn.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

struct Shot {
    int w = 0, h = 0;
    unsigned char* rgb = nullptr;
    ~Shot() { stbi_image_free(rgb); }
    std::uint32_t At(int x, int y) const {
        const unsigned char* p = rgb + (std::size_t(y) * w + x) * 3;
        return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    // Pixels in the rectangle whose colour is near c.
    int CountNear(int x0, int y0, int x1, int y1, std::uint32_t c, int tolerance) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                std::uint32_t p = At(x, y);
                int dr = int(p >> 16) - int(c >> 16);
                int dg = int(p >> 8 & 0xFF) - int(c >> 8 & 0xFF);
                int db = int(p & 0xFF) - int(c & 0xFF);
                n += std::abs(dr) <= tolerance && std::abs(dg) <= tolerance &&
                     std::abs(db) <= tolerance;
            }
        return n;
    }
};

TEST(HelpersDemo, ShowsSpritesAnimationTextAndParticles) {
    const std::string shot = "/tmp/sj_helpers_demo_" + std::to_string(getpid()) + ".bmp";
    std::string frames = "60";
    char* argv[] = {const_cast<char*>(SJ_HELPERS_DEMO), const_cast<char*>("--frames"),
                    frames.data(), const_cast<char*>("--shot"), const_cast<char*>(shot.c_str()),
                    nullptr};
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, SJ_HELPERS_DEMO, nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    Shot s;
    int n;
    s.rgb = stbi_load(shot.c_str(), &s.w, &s.h, &n, 3);
    std::remove(shot.c_str());
    ASSERT_NE(s.rgb, nullptr) << "the demo wrote no snapshot";
    ASSERT_EQ(s.w, 800);
    ASSERT_EQ(s.h, 600);

    const std::uint32_t background = 0xFFF4E0, teal = 0x2BB3B1, coral = 0xFF6F59,
                        sunny = 0xFFD23F, ink = 0x3B2A20;
    // The background shows where nothing is drawn.
    EXPECT_EQ(s.At(5, 400), background);
    // The plain ball at (80, 124): outline and teal body.
    EXPECT_GT(s.CountNear(48, 92, 112, 156, ink, 8), 100);
    EXPECT_GT(s.CountNear(48, 92, 112, 156, 0x60B0AF, 60), 1000);
    // The flags: coral and yellow stripes on both.
    EXPECT_GT(s.CountNear(620, 92, 690, 156, coral, 4), 200);
    EXPECT_GT(s.CountNear(690, 92, 760, 156, sunny, 4), 200);
    // The title in teal letters, the status line in yellow.
    EXPECT_GT(s.CountNear(150, 15, 650, 60, teal, 4), 500);
    EXPECT_GT(s.CountNear(10, 565, 400, 595, sunny, 4), 200);
    // Left-, centre- and right-aligned white text with ink outlines.
    EXPECT_GT(s.CountNear(15, 195, 200, 240, 0xFFFFFF, 0), 100);
    EXPECT_GT(s.CountNear(300, 195, 500, 240, 0xFFFFFF, 0), 100);
    EXPECT_GT(s.CountNear(600, 195, 790, 240, 0xFFFFFF, 0), 100);
    // Particles: warm sparks above the fountain.
    int sparks = 0;
    for (int y = 150; y < 340; ++y)
        for (int x = 300; x < 500; ++x) {
            std::uint32_t p = s.At(x, y);
            sparks += (p >> 16) > 0xE0 && (p & 0xFF) < 0xB0;  // orange-ish, not cream
        }
    EXPECT_GT(sparks, 50);
}

}  // namespace
