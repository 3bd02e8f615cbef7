// The visitors' strips as the game shows them: each frame is drawn with the
// next one blended over it at a quarter of its opacity, so neighbouring
// frames (the last one's neighbour is the first) must differ only by small
// moves of the same features; and each figure must fill its frame.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kKinds[] = {"boy", "woman", "man", "model", "audio", "lady", "oldman", "black", "girl", "vip"};
const char* const kStates[] = {"stand", "joke", "angry", "thanks"};

struct Strip {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;  // RGBA
    int frames() const { return h > 0 ? w / h : 0; }
    // Premultiplied, so every fully transparent pixel compares equal.
    void Pixel(int frame, int x, int y, int out[4]) const {
        const std::uint8_t* p = &px[(std::size_t(y) * w + std::size_t(frame) * h + x) * 4];
        for (int c = 0; c < 3; ++c) out[c] = p[c] * p[3] / 255;
        out[3] = p[3];
    }
};

Strip Load(const std::string& name) {
    Strip s;
    const std::string path = std::string(SJ_STRIPS_DIR) + "/" + name + ".png";
    int n = 0;
    std::unique_ptr<std::uint8_t, void (*)(void*)> data(stbi_load(path.c_str(), &s.w, &s.h, &n, 4),
                                                         stbi_image_free);
    if (!data) return Strip{};
    s.px.assign(data.get(), data.get() + std::size_t(s.w) * s.h * 4);
    return s;
}

struct Shift {
    int x = 0, y = 0;
};

// How far the whole figure moves from frame a to frame b (a hop, a sway):
// near the move of the centre of its pixels, where the most of them agree.
Shift BodyMove(const Strip& s, int a, int b) {
    double cx[2] = {0, 0}, cy[2] = {0, 0}, m[2] = {0, 0};
    const int frames[2] = {a, b};
    for (int k = 0; k < 2; ++k)
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.h; ++x) {
                int p[4];
                s.Pixel(frames[k], x, y, p);
                cx[k] += x * p[3];
                cy[k] += y * p[3];
                m[k] += p[3];
            }
    if (m[0] <= 0 || m[1] <= 0) return {};
    const int gx = int(std::lround(cx[1] / m[1] - cx[0] / m[0]));
    const int gy = int(std::lround(cy[1] / m[1] - cy[0] / m[0]));
    Shift best{gx, gy};
    int fewest = -1;
    for (int dy = gy - 2; dy <= gy + 2; ++dy)
        for (int dx = gx - 2; dx <= gx + 2; ++dx) {
            int off = 0;
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.h; ++x) {
                    const int sx = x - dx, sy = y - dy;
                    int p[4] = {0, 0, 0, 0}, q[4];
                    if (sx >= 0 && sy >= 0 && sx < s.h && sy < s.h) s.Pixel(a, sx, sy, p);
                    s.Pixel(b, x, y, q);
                    off += std::abs(p[3] - q[3]) > 128;
                }
            if (fewest < 0 || off < fewest || (off == fewest && std::abs(dx) + std::abs(dy) < std::abs(best.x) + std::abs(best.y))) {
                fewest = off;
                best = {dx, dy};
            }
        }
    return best;
}

// Pixels of frame b that no pixel of frame a, moved by `move`, within
// `reach` pixels looks like: what appears from a to b rather than moves.
int Unexplained(const Strip& s, int a, int b, Shift move, int reach, int tolerance) {
    const int size = s.h;
    int count = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int q[4];
            s.Pixel(b, x, y, q);
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const int sx = x - move.x + dx, sy = y - move.y + dy;
                    int p[4] = {0, 0, 0, 0};  // outside the frame is clear
                    if (sx >= 0 && sy >= 0 && sx < size && sy < size) s.Pixel(a, sx, sy, p);
                    int worst = 0;
                    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(p[c] - q[c]));
                    found = worst <= tolerance;
                }
            count += !found;
        }
    return count;
}

int Opaque(const Strip& s, int frame) {
    int n = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.h; ++x) {
            int p[4];
            s.Pixel(frame, x, y, p);
            n += p[3] > 128;
        }
    return n;
}

struct Box {
    int top = -1, bottom = -1;
};

Box Extent(const Strip& s, int frame) {
    Box b;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.h; ++x) {
            int p[4];
            s.Pixel(frame, x, y, p);
            if (p[3] > 32) {
                if (b.top < 0) b.top = y;
                b.bottom = y;
                break;
            }
        }
    return b;
}

class VisitorStrips : public ::testing::TestWithParam<const char*> {};

// A share of the figure that may change between neighbours beyond a small
// move: lids sliding, a mouth opening, a hand swinging. An eye that opens
// or shuts in one step (about 3 %), an arm that jumps, a prop that pops in
// all go past it.
constexpr double kMostThatAppears = 0.015;
constexpr int kReach = 4;       // pixels a feature may move and still count as the same
constexpr int kLongestHop = 6;  // pixels the whole figure may move from one frame to the next
constexpr int kTolerance = 48;  // channel difference still taken as the same colour

TEST_P(VisitorStrips, NeighbouringFramesBlendIntoMotion) {
    for (const char* state : kStates) {
        const std::string name = std::string(GetParam()) + "_" + state;
        SCOPED_TRACE(name);
        const Strip s = Load(name);
        ASSERT_GT(s.frames(), 1) << "no strip";
        const int n = s.frames();
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            const int area = std::max(Opaque(s, i), Opaque(s, j));
            const Shift move = BodyMove(s, i, j);
            const int worse = std::max(Unexplained(s, i, j, move, kReach, kTolerance),
                                       Unexplained(s, j, i, Shift{-move.x, -move.y}, kReach, kTolerance));
            const double share = double(worse) / area;
            std::printf("%s %d->%d: moves (%d, %d), %d of %d pixels (%.3f)\n", name.c_str(), i, j, move.x, move.y,
                        worse, area, share);
            EXPECT_LE(share, kMostThatAppears) << "frames " << i << " and " << j << " differ by more than a move";
            EXPECT_LE(std::max(std::abs(move.x), std::abs(move.y)), kLongestHop) << "frames " << i << " and " << j;
        }
    }
}

// The click area is the frame's full height; the figure stands in most of it.
TEST_P(VisitorStrips, TheFigureFillsItsFrame) {
    const std::string name = std::string(GetParam()) + "_stand";
    const Strip s = Load(name);
    ASSERT_GT(s.frames(), 0) << "no strip " << name;
    for (int i = 0; i < s.frames(); ++i) {
        const Box b = Extent(s, i);
        ASSERT_GE(b.top, 0) << "frame " << i << " is empty";
        EXPECT_GE(b.bottom - b.top + 1, s.h * 80 / 100) << name << " frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, VisitorStrips, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
