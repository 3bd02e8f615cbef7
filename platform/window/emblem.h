// The program's built-in emblem: a camera iris on a rounded tile. It is the
// window icon and the engine's splash logo, drawn in code so the program
// needs no file for either.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Draws the emblem into size x size ARGB pixels (alpha in the top byte),
// rows top to bottom.
void DrawEmblem(std::uint32_t* argb, int size);

// An uncompressed 32-bit TGA image (top-left origin) of ARGB pixels, as
// any image loader reads it.
std::vector<std::uint8_t> EncodeTga(const std::uint32_t* argb, int width,
                                    int height);

}  // namespace platform
