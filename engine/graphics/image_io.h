// Image files in and out: decoding into 32-bit ARGB (stb_image for the
// common formats, our own reader for DDS) and writing BMP snapshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gpu/gpu.h"

struct DecodedImage {
    int width = 0;
    int height = 0;
    // The file's own pixel format (A8R8G8B8 for everything stb_image reads).
    gpu::Format format = gpu::Format::A8R8G8B8;
    std::vector<std::uint32_t> argb;  // width * height, top row first
};

// Largest side we decode, and the most pixels of one picture (a 8192 x 8192
// texture, 256 MiB as ARGB); anything bigger is refused before allocating.
constexpr int kMaxImageSide = 16384;
constexpr std::uint64_t kMaxImagePixels = std::uint64_t(8192) * 8192;

// Whether a picture of that size may be decoded at all.
bool ImageSizeAllowed(std::uint64_t width, std::uint64_t height);

bool IsDds(const void* data, std::size_t size);
// DDS: uncompressed 16- and 32-bit RGB(A) and DXT1/3/5, level 0 only.
bool DecodeDds(const void* data, std::size_t size, DecodedImage* out);
// Any format we read (DDS by its magic, the rest through stb_image).
bool DecodeImage(const void* data, std::size_t size, DecodedImage* out);

// JPEG 2000 from memory: a codestream, or a JP2 file when `jp2`. The header
// is read and checked first; nothing is decoded for a picture that is too
// large or that we cannot show.
enum class Jpeg2000Result { Image, NoImage, Unsupported, TooLarge };
Jpeg2000Result DecodeJpeg2000(const void* data, std::size_t size, bool jp2,
                              DecodedImage* out);

// Writes pixels (ARGB, top row first) as a bottom-up BMP: 32-bit with alpha,
// else 24-bit. False when the file cannot be written.
bool WriteBmp(const char* path, const std::uint32_t* pixels, int width,
              int height, bool alpha);

// File type by extension: the text after the last '.', its first three
// characters compared without regard to case. 0 codestream, 1 JP2, 2 JPT,
// 10..16 other image types, -1 none.
int ImageFileType(const char* name);
// The same for a name that may not be terminated within `limit` bytes (the
// in-memory form of a load, where the "name" is the file's bytes).
int ImageFileType(const char* name, std::size_t limit);
