/*
 * Works with PNG files in memory for tests. ReadLayout checks the signature and walks the chunks,
 * verifying each CRC with zlib. It collects the IDAT bodies, checks the header, and inflates the
 * pixel data to the exact size the header implies. From that data it reads the filter byte that
 * leads each row. Encode and EncodeArgb produce PNGs through stb_image_write; the row filter is
 * forced through that library's global setting, which is put back to -1 after each write.
 */
#include "tests/support/png_files.h"

#include <stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace testpng {
namespace {

// PNG stores its integers big-endian, most significant byte first.
std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Samples per pixel by colour type; palette images (3) hold one index each. 0 marks an unknown
// type, which ReadLayout rejects.
int Channels(int colorType) {
    switch (colorType) {
    case 0: return 1;
    case 2: return 3;
    case 3: return 1;
    case 4: return 2;
    case 6: return 4;
    default: return 0;
    }
}

}  // namespace

bool Layout::AllRowsUnfiltered() const {
    return error.empty() && !rowFilters.empty() &&
           std::all_of(rowFilters.begin(), rowFilters.end(), [](int f) { return f == 0; });
}

Layout ReadLayout(const std::vector<std::uint8_t>& png) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Layout out;
    if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) {
        out.error = "no PNG signature";
        return out;
    }
    std::vector<std::uint8_t> idat;
    int interlace = 0;
    std::size_t pos = 8;
    while (true) {
        // Every chunk has 12 bytes of framing: length, type and CRC. pos never passes the end,
        // because a chunk is only stepped over after its length has been checked.
        if (png.size() - pos < 12) {
            out.error = "file ends inside a chunk";
            return out;
        }
        const std::uint32_t length = Be32(&png[pos]);
        // Compared with the bytes that remain rather than pos + 12 + length, so a huge length
        // cannot overflow the sum.
        if (length > png.size() - pos - 12) {
            out.error = "chunk longer than the file";
            return out;
        }
        const std::uint8_t* type = &png[pos + 4];
        const std::uint8_t* body = &png[pos + 8];
        // The CRC covers the type and body but not the length field, hence length + 4 bytes
        // starting at the type.
        const uLong crc = crc32(0L, type, uInt(length + 4));
        if (crc != Be32(body + length)) {
            out.error = "bad CRC in chunk " + std::string(reinterpret_cast<const char*>(type), 4);
            return out;
        }
        const std::string kind(reinterpret_cast<const char*>(type), 4);
        out.chunks.push_back(kind);
        // An IHDR of any other length is still listed in chunks but leaves width at 0, so the
        // header check below fails.
        if (kind == "IHDR" && length == 13) {
            out.width = int(Be32(body));
            out.height = int(Be32(body + 4));
            out.depth = body[8];
            out.colorType = body[9];
            interlace = body[12];
        } else if (kind == "IDAT") {
            idat.insert(idat.end(), body, body + length);
        }
        pos += 12 + length;
        // Bytes after IEND are never looked at.
        if (kind == "IEND") break;
    }
    const int channels = Channels(out.colorType);
    if (out.chunks.empty() || out.chunks.front() != "IHDR" || out.width <= 0 ||
        out.height <= 0 || channels == 0 || out.depth <= 0 || interlace != 0) {
        out.error = "header missing, unknown or interlaced";
        return out;
    }
    // Bits per row rounded up to whole bytes. For example, 3 pixels of RGB at depth 8 is 72 bits,
    // so 9 bytes; 5 grey pixels at depth 1 is 5 bits, so 1 byte.
    const std::size_t rowBytes =
        (std::size_t(out.width) * std::size_t(channels) * std::size_t(out.depth) + 7) / 8;
    // Each row carries one extra leading byte naming its filter.
    std::vector<std::uint8_t> raw((rowBytes + 1) * std::size_t(out.height));
    uLongf rawSize = uLongf(raw.size());
    // The data must fill the buffer exactly. Too much makes uncompress fail, and too little leaves
    // rawSize short.
    if (uncompress(raw.data(), &rawSize, idat.data(), uLong(idat.size())) != Z_OK ||
        rawSize != raw.size()) {
        out.error = "pixel data does not inflate to the picture's size";
        return out;
    }
    for (int y = 0; y < out.height; ++y) out.rowFilters.push_back(raw[std::size_t(y) * (rowBytes + 1)]);
    return out;
}

std::vector<std::uint8_t> Encode(const std::uint8_t* pixels, int width, int height,
                                 int channels, int filter) {
    std::vector<std::uint8_t> out;
    // A library-wide setting, so it is reset below to keep later writes free to choose their own
    // filter.
    stbi_write_force_png_filter = filter;
    // The writer may hand over its output in pieces; each piece is appended. The stride is width *
    // channels because rows are packed.
    stbi_write_png_to_func(
        [](void* to, void* data, int size) {
            auto* bytes = static_cast<const std::uint8_t*>(data);
            auto* v = static_cast<std::vector<std::uint8_t>*>(to);
            v->insert(v->end(), bytes, bytes + size);
        },
        &out, width, height, channels, pixels, width * channels);
    stbi_write_force_png_filter = -1;
    return out;
}

// Reorders each word into bytes. For example, 0x80FF2010 becomes R 0xFF, G 0x20, B 0x10, A 0x80.
std::vector<std::uint8_t> EncodeArgb(const std::uint32_t* argb, int width, int height) {
    const std::size_t count = std::size_t(width) * std::size_t(height);
    std::vector<std::uint8_t> rgba(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        rgba[i * 4 + 0] = std::uint8_t(argb[i] >> 16);
        rgba[i * 4 + 1] = std::uint8_t(argb[i] >> 8);
        rgba[i * 4 + 2] = std::uint8_t(argb[i]);
        rgba[i * 4 + 3] = std::uint8_t(argb[i] >> 24);
    }
    return Encode(rgba.data(), width, height, 4);
}

}  // namespace testpng
