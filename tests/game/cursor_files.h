// Builders of cursor files (ICO/CUR images and animated ACON files) for
// the tests.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/support/png_files.h"

namespace gametest {

using Bytes = std::vector<std::uint8_t>;

// Little-endian order, the byte order of the ICO/CUR and RIFF formats.
inline void Put16(Bytes& b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
// Copies exactly four characters, so the tag must be at least four long ("seq " carries its
// space).
inline void PutTag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(t[i]));
}
inline void Append(Bytes& b, const Bytes& more) {
    for (std::uint8_t c : more) b.push_back(c);
}

// A 32-bit DIB of size s filled with colour (ARGB), with an all-zero mask.
inline Bytes Dib32(int s, std::uint32_t colour) {
    Bytes b;
    // 40 is the size of the BITMAPINFOHEADER that follows.
    Put32(b, 40);
    Put32(b, std::uint32_t(s));
    // The height field is twice the side because icon DIBs count the colour rows and the mask rows
    // together.
    Put32(b, std::uint32_t(s * 2));
    Put16(b, 1);
    Put16(b, 32);
    // Compression through important-colours: six fields, all zero.
    for (int i = 0; i < 6; ++i) Put32(b, 0);
    for (int i = 0; i < s * s; ++i) Put32(b, colour);
    // Mask rows are padded to whole 4-byte words: s = 32 gives 32 rows of 4 bytes, and s = 16 also
    // gives 4-byte rows, 64 bytes in all.
    for (int i = 0; i < s * ((s + 31) / 32) * 4; ++i) b.push_back(0);
    return b;
}

// A 1-bit DIB 32x32: palette black/white, left half white; the mask makes
// the top 16 rows transparent.
inline Bytes Dib1() {
    const int s = 32;
    Bytes b;
    Put32(b, 40);
    Put32(b, s);
    Put32(b, s * 2);
    Put16(b, 1);
    Put16(b, 1);
    for (int i = 0; i < 6; ++i) Put32(b, 0);
    // A two-entry palette: index 0 black, index 1 white.
    Put32(b, 0x000000);
    Put32(b, 0xFFFFFF);
    for (int y = 0; y < s; ++y) {  // bottom-up, 4 bytes a row
        // Each row sets its first 16 bits (palette index 1) and clears the last 16.
        b.push_back(0xFF);
        b.push_back(0xFF);
        b.push_back(0);
        b.push_back(0);
    }
    for (int y = 0; y < s; ++y) {  // stored row y is image row s-1-y
        // Mask bits are set only on image rows 0..15, the top half.
        const std::uint8_t m = (s - 1 - y) < 16 ? 0xFF : 0x00;
        for (int i = 0; i < 4; ++i) b.push_back(m);
    }
    return b;
}

inline Bytes Png(int s, std::uint32_t colour) {
    const std::vector<std::uint32_t> argb(std::size_t(s) * std::size_t(s), colour);
    return testpng::EncodeArgb(argb.data(), s, s);
}

// A CUR file (type 2) with one image and a hot spot.
inline Bytes Cur(const Bytes& image, int side, int hotX, int hotY, int type = 2) {
    Bytes b;
    Put16(b, 0);
    Put16(b, unsigned(type));
    Put16(b, 1);
    // The directory's size fields are one byte each, so a side of 256 is stored as 0.
    b.push_back(std::uint8_t(side == 256 ? 0 : side));
    b.push_back(std::uint8_t(side == 256 ? 0 : side));
    b.push_back(0);
    b.push_back(0);
    Put16(b, unsigned(hotX));
    Put16(b, unsigned(hotY));
    Put32(b, std::uint32_t(image.size()));
    // The image starts at 22, right after the 6-byte header and the one 16-byte entry.
    Put32(b, 22);
    Append(b, image);
    return b;
}

// A RIFF chunk: tag, size of the unpadded body, then the body. A pad byte follows an odd body so
// the next chunk starts at an even offset, e.g. a 5-byte body takes 14 bytes.
inline Bytes Chunk(const char* tag, const Bytes& body) {
    Bytes b;
    PutTag(b, tag);
    Put32(b, std::uint32_t(body.size()));
    Append(b, body);
    if (body.size() & 1) b.push_back(0);
    return b;
}

// steps 0 means one step per icon. Empty rate or seq vectors leave those chunks out, so the reader
// falls back to dispRate and to the frame order.
struct AniSpec {
    std::vector<Bytes> icons;
    std::uint32_t steps = 0;
    std::uint32_t dispRate = 6;
    std::uint32_t flags = 1;
    std::vector<std::uint32_t> rate, seq;
};

inline Bytes Ani(const AniSpec& a) {
    Bytes anih;
    // The anih body is 36 bytes: its own size, the frame count, the step count, four zero fields,
    // the display rate and the flags.
    Put32(anih, 36);
    Put32(anih, std::uint32_t(a.icons.size()));
    Put32(anih, a.steps ? a.steps : std::uint32_t(a.icons.size()));
    for (int i = 0; i < 4; ++i) Put32(anih, 0);
    Put32(anih, a.dispRate);
    Put32(anih, a.flags);
    Bytes body;
    PutTag(body, "ACON");
    Append(body, Chunk("anih", anih));
    if (!a.rate.empty()) {
        Bytes r;
        for (auto v : a.rate) Put32(r, v);
        Append(body, Chunk("rate", r));
    }
    if (!a.seq.empty()) {
        Bytes s;
        for (auto v : a.seq) Put32(s, v);
        Append(body, Chunk("seq ", s));
    }
    Bytes fram;
    PutTag(fram, "fram");
    for (const auto& icon : a.icons) Append(fram, Chunk("icon", icon));
    // The icon chunks sit in a LIST whose body starts with "fram", and the whole file is a RIFF of
    // form type ACON.
    Append(body, Chunk("LIST", fram));
    return Chunk("RIFF", body);
}

}  // namespace gametest
