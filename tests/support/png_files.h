// PNG files for tests: pictures written in memory by stb_image_write, and
// what a file says about itself, read strictly and apart from any decoder:
// its header, its chunks (each CRC checked) and the filter type of every
// row, for the checks that pictures are kept in the form the game decodes
// fastest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testpng {

struct Layout {
    int width = 0, height = 0, depth = 0, colorType = 0;
    std::vector<std::string> chunks;  // chunk types in file order
    std::vector<int> rowFilters;      // one per row
    std::string error;                // empty when the file read cleanly
    bool AllRowsUnfiltered() const;
};

Layout ReadLayout(const std::vector<std::uint8_t>& png);

// `channels` bytes a pixel, rows packed; `filter` forces one row filter
// (0-4) for every row, -1 lets the writer choose.
std::vector<std::uint8_t> Encode(const std::uint8_t* pixels, int width, int height,
                                 int channels, int filter = -1);
// The same from ARGB words (the engine's colours), written as RGBA.
std::vector<std::uint8_t> EncodeArgb(const std::uint32_t* argb, int width, int height);

}  // namespace testpng
