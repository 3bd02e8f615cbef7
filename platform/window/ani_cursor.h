// Animated cursor files (RIFF "ACON": an "anih" header, optional "rate" and
// "seq " chunks and a "fram" list of ICO/CUR images) and single ICO/CUR
// files, read into 32-bit ARGB frames of one size.
//
// The reader trusts nothing in the file: every count, size and offset is
// checked against the data, and a file it cannot make sense of gives false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct CursorFrame {
    int hotX = 0, hotY = 0;
    std::vector<std::uint32_t> pixels;  // ARGB, width x height, top row first
};

struct CursorStep {
    int frame = 0;          // index into frames
    std::uint32_t ms = 0;   // how long the step shows
};

struct AniCursor {
    int width = 0, height = 0;
    std::vector<CursorFrame> frames;
    std::vector<CursorStep> steps;  // at least one when read
    std::uint32_t TotalMs() const;
    // The step showing at `ms` into the animation (looping).
    int StepAt(std::uint32_t ms) const;
};

constexpr int kMaxCursorFrames = 256;
constexpr int kMaxCursorSteps = 1024;
constexpr int kMaxCursorSide = 256;

// Reads an animated cursor or a single ICO/CUR file. Every frame is brought
// to size x size pixels (the image nearest that size is chosen and scaled
// when it differs; hot spots scale along).
bool ReadAniCursor(const void* data, std::size_t size, int wantSize,
                   AniCursor* out);

// Reads one ICO/CUR image file (the entry nearest wantSize).
bool ReadIconImage(const std::uint8_t* data, std::size_t size, int wantSize,
                   CursorFrame* out);

}  // namespace platform
