/*
 * Decodes image bytes into top-row-first 32-bit ARGB and writes ARGB pixels back out as BMP.
 * DecodeImage chooses the path by content. Data starting with the DDS magic goes to DecodeDds,
 * which reads DXT1/3/5 blocks and 16- or 32-bit masked RGB itself. Anything else is first sized by
 * stb_image's header probe and checked against the size limits. It then passes three checks that
 * the file really holds the pixels its PNM, TGA or BMP header claims, and only then is it fully
 * decoded and reordered from RGBA bytes. ImageFileType works only on names and is separate from
 * decoding.
 */
#include "engine/graphics/image_io.h"

#include <stb_image.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>

namespace {

// Little-endian read: bytes 01 02 03 04 give 0x04030201.
std::uint32_t Rd32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
           std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t Rd16(const unsigned char* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

// Value of the bits under mask, scaled to 0..255 (def when mask is 0).
std::uint32_t Channel(std::uint32_t px, std::uint32_t mask, std::uint32_t def) {
    // A zero mask would make the shift loop below run forever, so it returns first.
    if (!mask) return def;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    std::uint32_t m = mask >> shift;
    std::uint32_t v = (px >> shift) & m;
    // Rescales with rounding. For mask 0x7C00 (shift 10, m = 31), v = 31 gives 255 and v = 16
    // gives (4080 + 15) / 31 = 132.
    return std::uint32_t((std::uint64_t(v) * 255 + m / 2) / m);
}

std::uint32_t Rgb565(std::uint16_t c) {
    std::uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    // Copies each channel's top bits into its empty low bits, so full scale maps to 255 (31 gives
    // 248 | 7) and 0 stays 0.
    r = (r << 3) | (r >> 2);
    g = (g << 2) | (g >> 4);
    b = (b << 3) | (b >> 2);
    return r << 16 | g << 8 | b;
}

// Decodes one 8-byte colour block: two 565 endpoints, then 32 bits of 2-bit indices. Pixel i takes
// bits 2i and 2i+1, row by row across the 4x4 block.
void DecodeColorBlock(const unsigned char* p, bool dxt1, std::uint32_t out[16]) {
    std::uint16_t c0 = Rd16(p), c1 = Rd16(p + 2);
    std::uint32_t col[4];
    col[0] = Rgb565(c0) | 0xFF000000u;
    col[1] = Rgb565(c1) | 0xFF000000u;
    // Blends the three colour bytes separately by weight and always sets alpha to opaque.
    auto mix = [&](int a, int b, int wa, int wb, int div) {
        std::uint32_t r = 0;
        for (int s = 0; s < 24; s += 8) {
            std::uint32_t va = (col[a] >> s) & 0xFF, vb = (col[b] >> s) & 0xFF;
            r |= ((va * wa + vb * wb) / div) << s;
        }
        return r | 0xFF000000u;
    };
    // Four-colour mode applies when c0 > c1, and always for DXT3/5 colour blocks. Otherwise the
    // block has three colours plus transparent black at index 3.
    if (c0 > c1 || !dxt1) {
        col[2] = mix(0, 1, 2, 1, 3);
        col[3] = mix(0, 1, 1, 2, 3);
    } else {
        col[2] = mix(0, 1, 1, 1, 2);
        col[3] = 0;  // transparent black
    }
    std::uint32_t bits = Rd32(p + 4);
    for (int i = 0; i < 16; ++i) out[i] = col[(bits >> (2 * i)) & 3];
}

// Binary PNM (P5, P6): the decoder reads the pixels without checking that
// the file holds them, so a short file is refused here. The header is read
// the way the decoder reads it: whitespace and '#' comments between the
// numbers, then one character after the largest value.
bool PnmPixelsPresent(const unsigned char* p, std::size_t size) {
    // Anything that is not P5 or P6 passes, leaving it to the other checks and the decoder.
    if (size < 2 || p[0] != 'P' || (p[1] != '5' && p[1] != '6')) return true;
    const std::uint64_t channels = p[1] == '6' ? 3 : 1;
    std::size_t at = 2;
    // Past the end, get yields 0 but still advances `at`, so `at > size` afterwards marks a read
    // beyond the data.
    auto get = [&]() -> int { return at < size ? p[at++] : (++at, 0); };
    auto space = [](int c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    // `c` always holds the character just read, one ahead of the parse.
    int c = get();
    auto skip = [&] {
        for (;;) {
            while (at <= size && space(c)) c = get();
            if (at > size || c != '#') return;
            while (at <= size && c != '\n' && c != '\r') c = get();
        }
    };
    auto number = [&] {
        std::uint64_t v = 0;
        while (c >= '0' && c <= '9') {
            // Clamping at 2^30 keeps v * 10 from overflowing, and a huge value still fails
            // ImageSizeAllowed.
            v = std::min<std::uint64_t>(v * 10 + std::uint64_t(c - '0'), 1u << 30);
            c = get();
        }
        return v;
    };
    skip();
    const std::uint64_t width = number();
    skip();
    const std::uint64_t height = number();
    skip();
    // number() stops after consuming the character that follows the digits, so `at` now points at
    // the first pixel byte.
    const std::uint64_t maxValue = number();
    if (at > size || !ImageSizeAllowed(width, height)) return false;
    // Samples take two bytes when the largest value exceeds 255. For example, P6 100x50 with
    // maximum 255 needs 15000 bytes after the header.
    const std::uint64_t needed = width * height * channels * (maxValue > 255 ? 2 : 1);
    return size - at >= needed;
}

// Uncompressed TGA and BMP: the decoder pads a file that stops short with
// zeros, so a few header bytes would make it build a full-size picture.
// Refuse any file that cannot hold the pixels its header claims (RLE TGA at
// its best packs 128 pixels into one count byte and one pixel).
std::uint64_t Le(const unsigned char* p, int bytes) {
    // Little-endian value of `bytes` bytes, built from the highest byte down.
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

// TGA has no magic of its own, so files that begin like the other formats listed here are left
// alone.
bool HasOtherSignature(const unsigned char* p, std::size_t size) {
    auto starts = [&](const char* sig, std::size_t n) {
        return size >= n && std::memcmp(p, sig, n) == 0;
    };
    return starts("\x89PNG", 4) || starts("\xFF\xD8", 2) || starts("GIF8", 4) ||
           starts("BM", 2) || starts("8BPS", 4) || starts("\x53\x80\xF6\x34", 4) ||
           starts("#?RADIANCE", 10) || starts("#?RGBE", 6) || starts("P5", 2) ||
           starts("P6", 2);
}

bool TgaPixelsPresent(const unsigned char* p, std::size_t size) {
    if (HasOtherSignature(p, size)) return true;
    if (size < 18) return false;  // nothing else gets this far without its header
    const int type = p[2];
    // Types 9 to 11 are run-length coded and 1 to 3 are raw. Every other type passes.
    const bool rle = type >= 9 && type <= 11;
    if (!rle && (type < 1 || type > 3)) return true;
    // Colour map size: entry count at offset 5 times the entry bits at offset 7, rounded up to
    // whole bytes.
    const std::uint64_t mapBytes = p[1] ? Le(p + 5, 2) * ((p[7] + 7) / 8) : 0;
    // Pixels start after the 18-byte header, the ID field of length p[0], and the colour map.
    const std::uint64_t offset = 18 + p[0] + mapBytes;
    const std::uint64_t pixels = Le(p + 12, 2) * Le(p + 14, 2);
    const std::uint64_t pixelBytes = (p[16] + 7) / 8;
    const std::uint64_t needed =
        rle ? (pixels + 127) / 128 * (1 + pixelBytes) : pixels * pixelBytes;
    // size >= offset is tested first so the subtraction cannot wrap.
    return size >= offset && size - offset >= needed;
}

bool BmpPixelsPresent(const unsigned char* p, std::size_t size) {
    // Files too short, not starting with BM, or using an info header smaller than 40 bytes are
    // left to the decoder.
    if (size < 34 || p[0] != 'B' || p[1] != 'M' || Le(p + 14, 4) < 40) return true;
    const std::uint64_t compression = Le(p + 30, 4);
    // Only uncompressed (0) and bitfield (3) pixel data are measured.
    if (compression != 0 && compression != 3) return true;
    const std::uint64_t offset = Le(p + 10, 4);
    // Width and height are signed 32-bit values, and a negative height stores rows top-down.
    const std::int64_t w = std::int32_t(Le(p + 18, 4)), h = std::int32_t(Le(p + 22, 4));
    const std::uint64_t bits = Le(p + 28, 2);
    if (w <= 0 || h == 0 || h == INT32_MIN) return true;  // the decoder refuses these
    const std::uint64_t rows = std::uint64_t(h < 0 ? -h : h);
    if (!ImageSizeAllowed(std::uint64_t(w), rows)) return false;
    // Rows are padded to 4 bytes. Width 3 at 24 bits gives rowBytes 9 and stride 12, so 10 rows
    // need 12 * 9 + 9 = 117 bytes.
    const std::uint64_t rowBytes = (std::uint64_t(w) * bits + 7) / 8;
    const std::uint64_t stride = (std::uint64_t(w) * bits + 31) / 32 * 4;
    const std::uint64_t needed = stride * (rows - 1) + rowBytes;  // last row's padding may be missing
    return size >= offset && size - offset >= needed;
}

}  // namespace

// Each side is capped before the product is taken, so width * height stays at most 2^28 and cannot
// overflow. Zero is refused.
bool ImageSizeAllowed(std::uint64_t width, std::uint64_t height) {
    return width > 0 && height > 0 && width <= std::uint64_t(kMaxImageSide) &&
           height <= std::uint64_t(kMaxImageSide) && width * height <= kMaxImagePixels;
}

bool IsDds(const void* data, std::size_t size) {
    return size >= 4 && std::memcmp(data, "DDS ", 4) == 0;
}

bool DecodeDds(const void* data, std::size_t size, DecodedImage* out) {
    const auto* p = static_cast<const unsigned char*>(data);
    // 128 bytes are the 4-byte magic plus the 124-byte header, whose own size field at offset 4
    // must read 124.
    if (size < 128 || !IsDds(data, size) || Rd32(p + 4) != 124) return false;
    // Height comes before width in the header.
    std::uint32_t height = Rd32(p + 12), width = Rd32(p + 16);
    if (!ImageSizeAllowed(width, height)) return false;
    // The pixel-format block sits at offset 76 of the file.
    const unsigned char* pf = p + 76;
    std::uint32_t pfFlags = Rd32(pf + 4);
    std::uint32_t fourcc = Rd32(pf + 8);
    std::uint32_t bits = Rd32(pf + 12);
    std::uint32_t rm = Rd32(pf + 16), gm = Rd32(pf + 20), bm = Rd32(pf + 24),
                  am = Rd32(pf + 28);
    const unsigned char* src = p + 128;
    std::size_t avail = size - 128;
    // The pixels are allocated only once the file is known to hold them.
    auto allocate = [&] {
        out->width = int(width);
        out->height = int(height);
        out->argb.assign(std::size_t(width) * height, 0);
    };

    constexpr std::uint32_t kFourCC = 0x4, kRgb = 0x40, kAlphaPixels = 0x1;
    if (pfFlags & kFourCC) {
        int blockBytes;
        if (fourcc == 0x31545844u) {  // "DXT1"
            out->format = gpu::Format::DXT1;
            blockBytes = 8;
        } else if (fourcc == 0x33545844u) {  // "DXT3"
            out->format = gpu::Format::DXT3;
            blockBytes = 16;
        } else if (fourcc == 0x35545844u) {  // "DXT5"
            out->format = gpu::Format::DXT5;
            blockBytes = 16;
        } else {
            return false;
        }
        // Blocks cover 4x4 pixels, rounded up: 10x6 needs 3x2 blocks, 48 bytes for DXT1.
        std::size_t bw = (width + 3) / 4, bh = (height + 3) / 4;
        // Dividing `avail` avoids overflow in the bytes-needed product.
        if (avail / blockBytes < bw * bh) return false;
        allocate();
        for (std::size_t by = 0; by < bh; ++by)
            for (std::size_t bx = 0; bx < bw; ++bx) {
                const unsigned char* blk = src + (by * bw + bx) * blockBytes;
                std::uint32_t px[16];
                std::uint32_t alpha[16];
                bool dxt1 = blockBytes == 8;
                // DXT3/5 blocks hold 8 bytes of alpha before the colour half. Passing dxt1 false
                // forces four-colour mode for them.
                DecodeColorBlock(blk + (dxt1 ? 0 : 8), dxt1, px);
                if (out->format == gpu::Format::DXT3) {
                    for (int i = 0; i < 16; ++i) {
                        // Two 4-bit alphas per byte, low nibble first; multiplying by 17 maps 15
                        // to 255.
                        std::uint32_t a = (blk[i / 2] >> ((i & 1) * 4)) & 0xF;
                        alpha[i] = a * 17;
                    }
                } else if (out->format == gpu::Format::DXT5) {
                    std::uint32_t a[8];
                    a[0] = blk[0];
                    a[1] = blk[1];
                    // With a0 > a1 there are six blended steps between the endpoints, so a0 255
                    // and a1 0 give (6 * 255) / 7 = 218 first. Otherwise there are four steps plus
                    // fixed 0 and 255.
                    if (a[0] > a[1]) {
                        for (int i = 1; i < 7; ++i)
                            a[i + 1] = ((7 - i) * a[0] + i * a[1]) / 7;
                    } else {
                        for (int i = 1; i < 5; ++i)
                            a[i + 1] = ((5 - i) * a[0] + i * a[1]) / 5;
                        a[6] = 0;
                        a[7] = 255;
                    }
                    // The 48 bits after the two endpoints hold sixteen 3-bit indices.
                    std::uint64_t abits = 0;
                    for (int i = 0; i < 6; ++i)
                        abits |= std::uint64_t(blk[2 + i]) << (8 * i);
                    for (int i = 0; i < 16; ++i)
                        alpha[i] = a[(abits >> (3 * i)) & 7];
                }
                for (int i = 0; i < 16; ++i) {
                    std::size_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                    // Edge blocks reach past the image, for example x 8 to 11 on a 10-wide image,
                    // so those pixels are skipped.
                    if (x >= width || y >= height) continue;
                    std::uint32_t c = px[i];
                    // DXT1 keeps the alpha its colour table set, which is opaque or 0 for index 3
                    // in three-colour mode.
                    if (!dxt1) c = (c & 0x00FFFFFFu) | alpha[i] << 24;
                    out->argb[y * width + x] = c;
                }
            }
        return true;
    }

    if (!(pfFlags & kRgb) || (bits != 16 && bits != 32)) return false;
    // Without the alpha flag the mask is cleared, so Channel returns 255 for every pixel.
    bool hasAlpha = (pfFlags & kAlphaPixels) && am;
    if (!hasAlpha) am = 0;
    std::size_t bpp = bits / 8;
    std::size_t pitch = std::size_t(width) * bpp;
    // Width is at least 1, so pitch is never zero here.
    if (avail / pitch < height) return false;
    allocate();
    if (bits == 32) {
        out->format = hasAlpha ? gpu::Format::A8R8G8B8 : gpu::Format::X8R8G8B8;
    } else if (rm == 0xF800 && gm == 0x07E0 && bm == 0x001F && !hasAlpha) {
        out->format = gpu::Format::R5G6B5;
    } else if (rm == 0x7C00 && gm == 0x03E0 && bm == 0x001F) {
        out->format = hasAlpha ? gpu::Format::A1R5G5B5 : gpu::Format::X1R5G5B5;
    } else if (rm == 0x0F00 && gm == 0x00F0 && bm == 0x000F && hasAlpha) {
        out->format = gpu::Format::A4R4G4B4;
    } else {
        // Unmatched masks are still decoded through Channel; only the recorded format differs.
        out->format = gpu::Format::Other;
    }
    for (std::size_t y = 0; y < height; ++y) {
        const unsigned char* row = src + y * pitch;
        for (std::size_t x = 0; x < width; ++x) {
            std::uint32_t v = bits == 32 ? Rd32(row + x * 4) : Rd16(row + x * 2);
            out->argb[y * width + x] = Channel(v, am, 255) << 24 |
                                       Channel(v, rm, 0) << 16 |
                                       Channel(v, gm, 0) << 8 |
                                       Channel(v, bm, 0);
        }
    }
    return true;
}

bool DecodeImage(const void* data, std::size_t size, DecodedImage* out) {
    if (!data || size == 0) return false;
    if (IsDds(data, size)) return DecodeDds(data, size, out);
    // stb_image takes the length as an int.
    if (size > 0x7FFFFFFF) return false;
    int w = 0, h = 0, n = 0;
    const auto* bytes = static_cast<const stbi_uc*>(data);
    // Reads only the header, so the size is known before any pixels are allocated.
    if (!stbi_info_from_memory(bytes, int(size), &w, &h, &n)) return false;
    if (w <= 0 || h <= 0 || !ImageSizeAllowed(std::uint64_t(w), std::uint64_t(h)))
        return false;
    if (!PnmPixelsPresent(bytes, size) || !TgaPixelsPresent(bytes, size) ||
        !BmpPixelsPresent(bytes, size))
        return false;
    // Asks for four channels, giving RGBA bytes whatever the file holds.
    stbi_uc* px = stbi_load_from_memory(bytes, int(size), &w, &h, &n, 4);
    if (!px) return false;
    out->width = w;
    out->height = h;
    out->format = gpu::Format::A8R8G8B8;
    out->argb.resize(std::size_t(w) * h);
    for (std::size_t i = 0; i < out->argb.size(); ++i) {
        const stbi_uc* s = px + i * 4;
        // RGBA bytes are packed into ARGB words.
        out->argb[i] = std::uint32_t(s[3]) << 24 | std::uint32_t(s[0]) << 16 |
                       std::uint32_t(s[1]) << 8 | s[2];
    }
    stbi_image_free(px);
    return true;
}

bool WriteBmp(const char* path, const std::uint32_t* pixels, int width,
              int height, bool alpha) {
    if (!path || !pixels || width <= 0 || height <= 0) return false;
    int bpp = alpha ? 4 : 3;
    // BMP rows are padded to 4 bytes: width 3 at 24 bits becomes 12 bytes.
    std::size_t rowBytes = (std::size_t(width) * bpp + 3) & ~std::size_t(3);
    std::size_t imageBytes = rowBytes * height;
    unsigned char header[54] = {};
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) header[at + i] = (v >> (8 * i)) & 0xFF;
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, std::uint32_t(54 + imageBytes));
    // Pixel data follows the 14-byte file header and the 40-byte info header.
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(width));
    put32(22, std::uint32_t(height));  // positive: bottom row first
    // Plane count, which is always 1.
    header[26] = 1;
    header[28] = std::uint8_t(bpp * 8);
    put32(34, std::uint32_t(imageBytes));
    put32(38, 2835);  // 72 dpi
    put32(42, 2835);
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(header, 1, sizeof(header), f) == sizeof(header);
    std::vector<unsigned char> row(rowBytes, 0);
    // Rows are written last first, to match the positive height in the header.
    for (int y = height - 1; ok && y >= 0; --y) {
        const std::uint32_t* src = pixels + std::size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            unsigned char* d = row.data() + std::size_t(x) * bpp;
            // Bytes go out blue, green, red, then alpha if present.
            d[0] = src[x] & 0xFF;
            d[1] = (src[x] >> 8) & 0xFF;
            d[2] = (src[x] >> 16) & 0xFF;
            if (alpha) d[3] = (src[x] >> 24) & 0xFF;
        }
        ok = std::fwrite(row.data(), 1, rowBytes, f) == rowBytes;
    }
    // A failed close counts as failure, since buffered data may be lost there.
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

int ImageFileType(const char* name) {
    return name ? ImageFileType(name, std::strlen(name)) : -1;
}

int ImageFileType(const char* name, std::size_t limit) {
    if (!name) return -1;
    std::size_t len = 0;
    while (len < limit && name[len]) ++len;
    std::size_t dot = len;
    while (dot > 0 && name[dot - 1] != '.') --dot;
    if (dot == 0) return -1;
    char ext[4] = {};
    // Up to three characters, zero-filled. "x.jp" gives "jp" and matches nothing, while "x.J2Kabc"
    // gives "J2K" and type 0.
    for (std::size_t i = 0; i < 3 && dot + i < len; ++i) ext[i] = name[dot + i];
    struct Entry {
        const char* ext;
        int type;
    };
    static const Entry kTypes[] = {
        {"pgx", 11}, {"pnm", 10}, {"pgm", 10}, {"ppm", 10}, {"bmp", 12},
        {"tif", 14}, {"raw", 15}, {"tga", 16}, {"j2k", 0},  {"j2c", 0},
        {"jp2", 1},  {"jpt", 2},
    };
    // The first match in table order wins.
    for (const Entry& e : kTypes)
        if (strncasecmp(ext, e.ext, 3) == 0) return e.type;
    return -1;
}
