/*
 * Renders the emblem procedurally and can pack any ARGB buffer into a TGA file. DrawEmblem takes
 * 16 point samples per pixel from Sample. Sample finds the colour at a point in unit coordinates
 * by testing it against nested shapes from the outside in: the tile edge, the rim, the face, the
 * lens ring, then the iris opening and its blades. The samples are averaged with premultiplied
 * alpha, and EncodeTga can then wrap the resulting buffer in an 18-byte header.
 */
#include "platform/window/emblem.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct Rgba {
    float r, g, b, a;
};

// Splits a 0xRRGGBB value into 0..1 channels by shifting out each byte.
Rgba Hex(std::uint32_t rgb, float a = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f,
            float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
            a};
}

constexpr float kPi = 3.14159265358979f;

// Colour of the emblem at (x, y) in 0..1 units.
Rgba Sample(float x, float y) {
    const Rgba clear{0, 0, 0, 0};
    const Rgba ink = Hex(0x3B2A20);
    const Rgba cream = Hex(0xFFF4E0);
    const Rgba teal = Hex(0x2BB3B1);

    // Rounded tile with an ink rim.
    const float lo = 0.04f, hi = 0.96f, corner = 0.2f;
    // qx and qy measure how far the point lies beyond the inner square that the corner arcs are
    // centred on, and both are positive only in a corner region, where edge distance is taken to
    // the arc. Example: at (0.5, 0.05) qx is 0, so edge = inY = 0.01 and the point is on the rim;
    // at (0.04, 0.04) edge = 0.2 - 0.283, below zero, so it is clear.
    float qx = std::max(std::max(lo + corner - x, x - (hi - corner)), 0.0f);
    float qy = std::max(std::max(lo + corner - y, y - (hi - corner)), 0.0f);
    float inX = std::min(x - lo, hi - x), inY = std::min(y - lo, hi - y);
    float edge = (qx > 0 && qy > 0) ? corner - std::sqrt(qx * qx + qy * qy)
                                    : std::min(inX, inY);
    if (edge < 0) return clear;
    if (edge < 0.03f) return ink;

    float dx = x - 0.5f, dy = y - 0.5f;
    float r = std::sqrt(dx * dx + dy * dy);
    const float lens = 0.36f;
    if (r > lens + 0.045f) {
        // Tile face with a soft highlight on its upper half.
        return y < 0.3f ? Hex(0x55C8C6) : teal;
    }
    if (r > lens) return ink;  // lens ring

    // Six blades around a hexagonal opening, swirled toward the rim.
    float theta = std::atan2(dy, dx);
    const float opening = 0.13f;
    bool hole = true;
    // The opening is a hexagon turned by 0.3 radians: a point is inside only when its projection
    // on all six face normals stays within 0.13 of the centre.
    for (int i = 0; i < 6; ++i) {
        float a = float(i) * kPi / 3.0f + 0.3f;
        if (dx * std::cos(a) + dy * std::sin(a) > opening) hole = false;
    }
    if (hole) {
        float hx = x - 0.46f, hy = y - 0.46f;
        if (hx * hx + hy * hy < 0.03f * 0.03f) return cream;  // glint
        return ink;
    }
    static const std::uint32_t blades[6] = {0xFF6F59, 0xFFD23F, 0x5FB760,
                                            0x6EC6FF, 0xE0A458, 0xFF9A8A};
    // The angle gets more twist nearer the centre and none at the ring, which bends the blade
    // boundaries. Example: r = 0.2 and theta = 0 give swirl 0.512, pos 0.489, blade 0, within
    // 0.489 and shade 0.908.
    float swirl = theta + (lens - r) * 3.2f;
    float turn = swirl / (2.0f * kPi);
    turn -= std::floor(turn);
    float pos = turn * 6.0f;
    // The % 6 keeps the index in range should turn - floor(turn) round up to exactly 1.0 for a
    // tiny negative swirl.
    int blade = int(pos) % 6;
    float within = pos - std::floor(pos);
    if (within < 0.06f) return ink;  // seam between blades
    Rgba c = Hex(blades[blade]);
    float shade = 0.82f + 0.18f * within;  // each blade darkens toward its seam
    return {c.r * shade, c.g * shade, c.b * shade, 1.0f};
}

}  // namespace

void DrawEmblem(std::uint32_t* argb, int size) {
    if (!argb || size <= 0) return;
    const int ss = 4;  // supersampling per axis
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < ss; ++sy) {
                for (int sx = 0; sx < ss; ++sx) {
                    // Sub-sample centres sit at (s + 0.5) / 4 inside the pixel, so each pixel is
                    // sampled at 0.125, 0.375, 0.625 and 0.875 of its width and height.
                    float x = (float(px) + (float(sx) + 0.5f) / ss) / float(size);
                    float y = (float(py) + (float(sy) + 0.5f) / ss) / float(size);
                    Rgba c = Sample(x, y);
                    // Colour is summed premultiplied by alpha, so clear samples add nothing and
                    // dividing by a later recovers the average colour of the covered part.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            std::uint32_t out = 0;
            // A pixel with no covered sample stays 0 and the division by a is skipped. Example: 8
            // of 16 samples on opaque ink give alpha 0.5, stored as 128, and a colour of exactly
            // ink.
            if (a > 0) {
                auto to8 = [](float v) {
                    return std::uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
                };
                out = (to8(a / (ss * ss)) << 24) | (to8(r / a) << 16) |
                      (to8(g / a) << 8) | to8(b / a);
            }
            argb[py * size + px] = out;
        }
    }
}

std::vector<std::uint8_t> EncodeTga(const std::uint32_t* argb, int width,
                                    int height) {
    std::vector<std::uint8_t> out;
    // Width and height go into 16-bit little-endian header fields, hence the 0xFFFF limit.
    if (!argb || width <= 0 || height <= 0 || width > 0xFFFF ||
        height > 0xFFFF)
        return out;
    // resize zero-fills, so every header byte not set below stays 0.
    out.resize(18 + std::size_t(width) * std::size_t(height) * 4);
    std::uint8_t* h = out.data();
    h[2] = 2;  // uncompressed true colour
    h[12] = std::uint8_t(width & 0xFF);
    h[13] = std::uint8_t(width >> 8);
    h[14] = std::uint8_t(height & 0xFF);
    h[15] = std::uint8_t(height >> 8);
    h[16] = 32;
    h[17] = 0x28;  // 8 alpha bits, top-left origin
    std::uint8_t* p = h + 18;
    for (int i = 0; i < width * height; ++i) {
        // Each pixel is stored as bytes B, G, R, A, the little-endian layout of the ARGB word.
        std::uint32_t c = argb[i];
        *p++ = std::uint8_t(c);
        *p++ = std::uint8_t(c >> 8);
        *p++ = std::uint8_t(c >> 16);
        *p++ = std::uint8_t(c >> 24);
    }
    return out;
}

}  // namespace platform
