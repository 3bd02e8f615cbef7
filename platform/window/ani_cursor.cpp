/*
 * Decodes ICO/CUR icon files and RIFF ACON animated cursors held in memory into square frames of
 * the wanted size, each with a hotspot, plus steps that name a frame and its milliseconds.
 * ReadAniCursor treats a plain icon file as one frame; otherwise it walks the RIFF chunks, keeping
 * the anih header, the rate and seq tables and the icons of the fram list, and passes each icon to
 * ReadIconImage. That picks the directory entry nearest the wanted size, decodes PNG through
 * stb_image or a bitmap with its AND mask into 0xAARRGGBB pixels, and scales image and hotspot.
 * StepAt maps looping time to a step.
 */
#include "platform/window/ani_cursor.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Little-endian reads that need no alignment; every caller checks the bounds before reading.
std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
           (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
// Compares exactly four bytes, so tags such as "seq " keep their trailing space.
bool Tag(const std::uint8_t* p, const char* t) { return std::memcmp(p, t, 4) == 0; }

// Jiffies of 1/60 s to milliseconds; 0 (or absurd) becomes one jiffy.
std::uint32_t JiffiesToMs(std::uint32_t j) {
    // The cap of 216000 jiffies is one hour, and it keeps j * 1000 well inside 32 bits.
    if (j == 0 || j > 60 * 60 * 60) j = 1;
    // Rounds to the nearest millisecond: 1 jiffy gives (1000 + 30) / 60 = 17 ms, and 10 jiffies
    // give 167 ms.
    return (j * 1000 + 30) / 60;
}

// Pixels run row by row from the top, as 0xAARRGGBB words.
struct Image {
    int w = 0, h = 0;
    std::vector<std::uint32_t> argb;
};

bool DecodePng(const std::uint8_t* data, std::size_t size, Image* img) {
    // The 16 MiB cap keeps the size exact when it is passed to stb_image as an int.
    if (size > 16 * 1024 * 1024) return false;
    int w = 0, h = 0, n = 0;
    // Four channels are asked for, so px holds RGBA bytes whatever n the file has.
    stbi_uc* px = stbi_load_from_memory(data, int(size), &w, &h, &n, 4);
    if (!px) return false;
    if (w < 1 || h < 1 || w > kMaxCursorSide || h > kMaxCursorSide) {
        stbi_image_free(px);
        return false;
    }
    img->w = w;
    img->h = h;
    img->argb.resize(std::size_t(w) * std::size_t(h));
    for (std::size_t i = 0; i < img->argb.size(); ++i) {
        const stbi_uc* p = px + i * 4;
        // RGBA bytes become 0xAARRGGBB, with red moved to bits 16 to 23 and blue to the low byte.
        img->argb[i] = (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) |
                       (std::uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(px);
    return true;
}

// A device-independent bitmap as icons store it: the colour image over
// twice its height, bottom row first, followed by a 1-bit AND mask.
bool DecodeDib(const std::uint8_t* data, std::size_t size, Image* img) {
    // 40 bytes is the smallest info header; a larger size in the header's first word is skipped
    // whole, and the palette or pixels start after it.
    if (size < 40) return false;
    const std::uint32_t header = U32(data);
    if (header < 40 || header > size) return false;
    // Fields sit at fixed offsets: width at 4, height at 8, bit count at 14, compression at 16 and
    // colours used at 32.
    const auto w = std::int32_t(U32(data + 4));
    const auto h2 = std::int32_t(U32(data + 8));
    const int bpp = U16(data + 14);
    const std::uint32_t compression = U32(data + 16);
    std::uint32_t colours = U32(data + 32);
    // The height counts colour image and mask together, so a 32x32 icon stores 64; that is why h2
    // must be at least 2.
    if (w < 1 || w > kMaxCursorSide || h2 < 2 || h2 > 2 * kMaxCursorSide)
        return false;
    if (compression != 0) return false;  // BI_RGB only
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    const int h = h2 / 2;
    std::size_t at = header;
    std::uint32_t palette[256] = {};
    // Palette entries are stored B, G, R, unused; read as a word and masked to 24 bits they become
    // 0x00RRGGBB, then made opaque. A colour count of 0 means all 2^bpp entries.
    if (bpp <= 8) {
        const std::uint32_t maxColours = 1u << bpp;
        if (colours == 0 || colours > maxColours) colours = maxColours;
        if (at + std::size_t(colours) * 4 > size) return false;
        for (std::uint32_t i = 0; i < colours; ++i)
            palette[i] = 0xFF000000u | (U32(data + at + i * 4) & 0xFFFFFF);
        at += std::size_t(colours) * 4;
    }
    // Rows are padded to four bytes: width 20 at 4 bits is 80 bits, (80 + 31) / 32 = 3 words, so
    // 12 bytes.
    const std::size_t stride = ((std::size_t(w) * std::size_t(bpp) + 31) / 32) * 4;
    const std::size_t maskStride = ((std::size_t(w) + 31) / 32) * 4;
    const std::size_t colourBytes = stride * std::size_t(h);
    if (at + colourBytes > size) return false;
    const std::uint8_t* colour = data + at;
    const std::uint8_t* mask = nullptr;
    // A truncated mask is dropped rather than failing the image, and every pixel is then made
    // opaque below.
    if (at + colourBytes + maskStride * std::size_t(h) <= size)
        mask = colour + colourBytes;

    img->w = w;
    img->h = h;
    img->argb.assign(std::size_t(w) * std::size_t(h), 0);
    bool anyAlpha = false;
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom first, so output row y reads stored row h - 1 - y.
        const std::uint8_t* row = colour + stride * std::size_t(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            std::uint32_t px = 0;
            switch (bpp) {
            case 32:
                px = U32(row + x * 4);
                // A 32-bit image whose alpha bytes are all zero is treated as having no alpha, and
                // the mask decides instead.
                if (px >> 24) anyAlpha = true;
                break;
            case 24:
                px = 0xFF000000u | row[x * 3] | (row[x * 3 + 1] << 8) |
                     (std::uint32_t(row[x * 3 + 2]) << 16);
                break;
            case 8: px = palette[row[x]]; break;
            // In 4-bit rows even x takes the high nibble; in 1-bit rows the most significant bit
            // is the leftmost pixel.
            case 4: px = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF]; break;
            case 1: px = palette[(row[x / 8] >> (7 - x % 8)) & 1]; break;
            }
            img->argb[std::size_t(y) * std::size_t(w) + std::size_t(x)] = px;
        }
    }
    // Without an alpha channel of its own the AND mask decides what shows.
    if (bpp < 32 || !anyAlpha) {
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* mrow =
                mask ? mask + maskStride * std::size_t(h - 1 - y) : nullptr;
            for (int x = 0; x < w; ++x) {
                std::uint32_t& px = img->argb[std::size_t(y) * std::size_t(w) + std::size_t(x)];
                // A set mask bit makes the pixel fully transparent zero; every other pixel gets
                // alpha 0xFF.
                const bool transparent = mrow && ((mrow[x / 8] >> (7 - x % 8)) & 1);
                px = transparent ? 0 : (px | 0xFF000000u);
            }
        }
    }
    return true;
}

// Nearest-neighbour scaling to size x size.
void ScaleTo(Image* img, int size) {
    if (img->w == size && img->h == size) return;
    std::vector<std::uint32_t> out(std::size_t(size) * std::size_t(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Source coordinates round down: scaling 32 to 48, x = 47 reads column 47 * 32 / 48 =
            // 31.
            const int sx = x * img->w / size;
            const int sy = y * img->h / size;
            out[std::size_t(y) * std::size_t(size) + std::size_t(x)] =
                img->argb[std::size_t(sy) * std::size_t(img->w) + std::size_t(sx)];
        }
    img->argb.swap(out);
    img->w = img->h = size;
}

// Points into the caller's buffer; nothing is copied, so chunks are valid only while that data is.
struct Chunk {
    const std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
};

}  // namespace

bool ReadIconImage(const std::uint8_t* data, std::size_t size, int wantSize,
                   CursorFrame* out) {
    // The header is a zero word, a type of 1 for icons or 2 for cursors, and an entry count,
    // followed by 16-byte entries from offset 6.
    if (!data || size < 6 || wantSize < 1 || wantSize > kMaxCursorSide) return false;
    const int type = U16(data + 2);
    const int count = U16(data + 4);
    if (U16(data) != 0 || (type != 1 && type != 2) || count < 1) return false;
    if (6 + std::size_t(count) * 16 > size) return false;
    // The entry nearest the wanted size, larger ones preferred on a tie.
    int best = -1;
    int bestScore = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* e = data + 6 + i * 16;
        // A width byte of 0 stands for 256; only widths are compared, not heights.
        const int w = e[0] ? e[0] : 256;
        // Doubling the distance leaves room for the one-point bonus of being at least as large:
        // wanting 32, width 24 scores 16 and width 40 scores 15, so 40 wins; an exact match scores
        // -1.
        const int score = std::abs(w - wantSize) * 2 - (w >= wantSize ? 1 : 0);
        // The strict comparison keeps the first of equally scored entries.
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    const std::uint8_t* e = data + 6 + best * 16;
    const std::uint32_t bytes = U32(e + 8);
    const std::uint32_t offset = U32(e + 12);
    // Testing bytes against size - offset rather than offset + bytes against size cannot overflow.
    if (offset > size || bytes > size - offset || bytes < 8) return false;
    Image img;
    const std::uint8_t* img0 = data + offset;
    const bool png = std::memcmp(img0, "\x89PNG", 4) == 0;
    if (!(png ? DecodePng(img0, bytes, &img) : DecodeDib(img0, bytes, &img)))
        return false;
    int hotX = 0, hotY = 0;
    // Only cursor files carry a hotspot, in the entry's bytes 4 to 7; icons use the top-left
    // corner.
    if (type == 2) {
        hotX = U16(e + 4);
        hotY = U16(e + 6);
    }
    // The hotspot is scaled with the image and kept inside it: 15 in a 32-wide image becomes 15 *
    // 48 / 32 = 22 at size 48.
    hotX = std::clamp(hotX * wantSize / img.w, 0, wantSize - 1);
    hotY = std::clamp(hotY * wantSize / img.h, 0, wantSize - 1);
    ScaleTo(&img, wantSize);
    out->hotX = hotX;
    out->hotY = hotY;
    out->pixels = std::move(img.argb);
    return true;
}

std::uint32_t AniCursor::TotalMs() const {
    std::uint32_t t = 0;
    for (const auto& s : steps) t += s.ms;
    return t;
}

// Time loops over the whole animation: steps of 100, 50 and 100 ms total 250, so 380 ms becomes
// 130, past step 0 by 30, which falls inside step 1.
int AniCursor::StepAt(std::uint32_t ms) const {
    if (steps.empty()) return 0;
    const std::uint32_t total = TotalMs();
    // A total of 0 would make the modulo divide by zero, so it yields step 0 instead.
    if (total == 0) return 0;
    ms %= total;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (ms < steps[i].ms) return int(i);
        ms -= steps[i].ms;
    }
    return int(steps.size()) - 1;
}

bool ReadAniCursor(const void* dataIn, std::size_t size, int wantSize,
                   AniCursor* out) {
    const auto* data = static_cast<const std::uint8_t*>(dataIn);
    if (!data || !out || wantSize < 1 || wantSize > kMaxCursorSide) return false;
    // Built locally and moved into out only at the end, so out is untouched whenever the read
    // fails.
    AniCursor result;
    result.width = result.height = wantSize;

    // A plain ICO/CUR file is a cursor of one frame.
    if (size >= 6 && U16(data) == 0 && (U16(data + 2) == 1 || U16(data + 2) == 2)) {
        CursorFrame f;
        if (!ReadIconImage(data, size, wantSize, &f)) return false;
        result.frames.push_back(std::move(f));
        // One step showing frame 0 for 100 ms, so StepAt always returns 0.
        result.steps.push_back({0, 100});
        *out = std::move(result);
        return true;
    }

    if (size < 12 || !Tag(data, "RIFF") || !Tag(data + 8, "ACON")) return false;
    // The RIFF size counts from byte 8, so the file ends at that size plus 8, capped to the bytes
    // actually given.
    const std::size_t end = std::min<std::size_t>(size, std::size_t(U32(data + 4)) + 8);

    Chunk anih, rate, seq;
    std::vector<Chunk> icons;
    std::size_t at = 12;
    while (at + 8 <= end) {
        const std::uint8_t* id = data + at;
        const std::uint32_t len = U32(data + at + 4);
        const std::size_t body = at + 8;
        if (len > end - body) break;  // a chunk running past the file ends it
        if (Tag(id, "anih")) anih = {data + body, len};
        else if (Tag(id, "rate")) rate = {data + body, len};
        else if (Tag(id, "seq ")) seq = {data + body, len};
        else if (Tag(id, "LIST") && len >= 4 && Tag(data + body, "fram")) {
            // The first four bytes of the list body are the "fram" type, skipped before its
            // chunks.
            std::size_t in = body + 4;
            const std::size_t listEnd = body + len;
            while (in + 8 <= listEnd) {
                const std::uint32_t ilen = U32(data + in + 4);
                // An icon chunk running past the list stops the list scan; the icons before it are
                // kept.
                if (ilen > listEnd - (in + 8)) break;
                if (Tag(data + in, "icon")) {
                    // Too many icons fail the whole file rather than being cut short.
                    if (icons.size() >= std::size_t(kMaxCursorFrames)) return false;
                    icons.push_back({data + in + 8, ilen});
                }
                in += 8 + ilen + (ilen & 1);
            }
        }
        // Chunk bodies are padded to an even length: a length of 5 puts the next chunk 6 bytes
        // after the body's start.
        at = body + len + (len & 1);
    }
    // The anih body is read at fixed offsets: frame count at 4, step count at 8, default rate at
    // 28 and flags at 32, so it needs 36 bytes.
    if (!anih.data || anih.size < 36) return false;
    const std::uint32_t nFrames = U32(anih.data + 4);
    std::uint32_t nSteps = U32(anih.data + 8);
    const std::uint32_t dispRate = U32(anih.data + 28);
    const std::uint32_t flags = U32(anih.data + 32);
    if (!(flags & 1)) return false;  // raw bitmap frames are not used by anyone
    // Icons beyond the frame count are ignored; fewer icons than frames fail.
    if (icons.empty() || nFrames == 0 || nFrames > icons.size()) return false;
    // A step count of 0 means one step per frame.
    if (nSteps == 0) nSteps = nFrames;
    if (nSteps > std::uint32_t(kMaxCursorSteps)) return false;

    for (std::uint32_t i = 0; i < nFrames; ++i) {
        CursorFrame f;
        if (!ReadIconImage(icons[i].data, icons[i].size, wantSize, &f)) return false;
        result.frames.push_back(std::move(f));
    }
    // The seq table is used only when flag bit 2 is set and it covers every step; otherwise step i
    // shows frame i % nFrames. Without a full rate table every step lasts the anih default rate.
    const bool hasSeq = (flags & 2) && seq.data && seq.size >= nSteps * 4;
    const bool hasRate = rate.data && rate.size >= nSteps * 4;
    for (std::uint32_t i = 0; i < nSteps; ++i) {
        CursorStep s;
        s.frame = int(hasSeq ? U32(seq.data + i * 4) : i % nFrames);
        // A seq entry naming a missing frame, including one too large for an int, fails the whole
        // file.
        if (s.frame < 0 || std::uint32_t(s.frame) >= nFrames) return false;
        s.ms = JiffiesToMs(hasRate ? U32(rate.data + i * 4) : dispRate);
        result.steps.push_back(s);
    }
    *out = std::move(result);
    return true;
}

}  // namespace platform
