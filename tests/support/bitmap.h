// Snapshots read back for picture tests: the 24- or 32-bit BMP files the
// engine's System_Snapshot writes, as rows of 0xRRGGBB, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace sjtest {

struct Bitmap {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;  // top row first, 0xRRGGBB
    std::uint32_t At(int x, int y) const { return px[std::size_t(y) * std::size_t(w) + std::size_t(x)]; }
};

// An empty bitmap (w 0) when the file is not such a BMP.
inline Bitmap ReadBmp(const std::string& path) {
    Bitmap b;
    const std::string s = ReadFile(path);
    auto u32 = [&s](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(s[at + i])) << (8 * i);
        return v;
    };
    if (s.size() < 54 || s[0] != 'B' || s[1] != 'M') return b;
    const std::uint32_t offset = u32(10);
    const auto w = std::int32_t(u32(18));
    const auto h = std::int32_t(u32(22));
    const int bpp = std::uint8_t(s[28]) | (std::uint8_t(s[29]) << 8);
    if (w <= 0 || h == 0 || (bpp != 24 && bpp != 32)) return b;
    const int rows = h < 0 ? -h : h;
    const std::size_t rowBytes = (std::size_t(w) * std::size_t(bpp / 8) + 3) & ~std::size_t(3);
    if (s.size() < offset + rowBytes * std::size_t(rows)) return b;
    b.w = w;
    b.h = rows;
    b.px.resize(std::size_t(w) * std::size_t(rows));
    for (int y = 0; y < rows; ++y) {
        const int srcRow = h > 0 ? rows - 1 - y : y;
        const char* row = s.data() + offset + rowBytes * std::size_t(srcRow);
        for (int x = 0; x < w; ++x) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(row + x * (bpp / 8));
            b.px[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
        }
    }
    return b;
}

}  // namespace sjtest
