/*
 * Decodes a PNG with stb_image into 8-bit pixels and writes them back as a minimal PNG: the
 * signature, one IHDR, one IDAT holding every row with filter byte None, and an empty IEND. Slim
 * checks the signature and rejects 16-bit pictures before decoding, then builds the raw rows and
 * compresses them at zlib's strongest level. Put32 and Chunk lay out the big-endian fields and the
 * CRC-framed chunks in the order PNG requires. Only these three chunks are written, so no other
 * chunk of the input reaches the output.
 */
#include "png_slim.h"

#include <stb_image.h>
#include <zlib.h>

#include <cstring>
#include <memory>

namespace pngslim {
namespace {

// PNG stores lengths, CRCs and IHDR sizes most significant byte first, so 0x01020304 is pushed as
// 01 02 03 04.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* kind,
           const std::vector<std::uint8_t>& body) {
    Put32(out, std::uint32_t(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), kind, kind + 4);
    out.insert(out.end(), body.begin(), body.end());
    // The PNG CRC covers the chunk type and body but not the length, which is why it starts at
    // `start`, just past the length.
    const uLong crc = crc32(0L, out.data() + start, uInt(out.size() - start));
    Put32(out, std::uint32_t(crc));
}

}  // namespace

bool Slim(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out,
          std::string& error) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // stb_image takes the buffer length as an int, so anything above 0x7FFFFFFF bytes is refused
    // here.
    if (in.size() < 8 || std::memcmp(in.data(), kSignature, 8) != 0 || in.size() > 0x7FFFFFFF) {
        error = "not a PNG file";
        return false;
    }
    const auto* bytes = in.data();
    const int size = int(in.size());
    if (stbi_is_16_bit_from_memory(bytes, size)) {
        error = "16-bit picture (its depth would be lost)";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // Asking for 0 channels keeps the picture's own channel count, which then picks the colour
    // type; a palette picture is expanded by stb_image to RGB or RGBA.
    std::unique_ptr<stbi_uc, void (*)(void*)> px(
        stbi_load_from_memory(bytes, size, &w, &h, &channels, 0), stbi_image_free);
    if (!px || w <= 0 || h <= 0 || channels < 1 || channels > 4) {
        const char* why = stbi_failure_reason();
        error = std::string("cannot decode: ") + (why ? why : "unknown reason");
        return false;
    }
    // Indexed by channel count: 1 is grey (0), 2 grey and alpha (4), 3 RGB (2), 4 RGBA (6); entry
    // 0 is never used because channels below 1 were refused above.
    static const std::uint8_t kColorType[5] = {0, 0, 4, 2, 6};  // by channel count
    const std::size_t stride = std::size_t(w) * std::size_t(channels);
    std::vector<std::uint8_t> raw;
    // Each row is one filter byte plus stride bytes: a 100-pixel-wide RGB row takes 1 + 300 = 301
    // bytes.
    raw.reserve((stride + 1) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // filter type None
        const stbi_uc* row = px.get() + stride * std::size_t(y);
        raw.insert(raw.end(), row, row + stride);
    }
    // compressBound is zlib's worst case, so compress2 cannot run out of room; afterwards
    // packedSize holds the real length used to trim the buffer.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
        error = "cannot compress the pixels";
        return false;
    }
    packed.resize(packedSize);

    std::vector<std::uint8_t> header;
    Put32(header, std::uint32_t(w));
    Put32(header, std::uint32_t(h));
    header.push_back(8);                     // bits per channel
    header.push_back(kColorType[channels]);
    header.push_back(0);                     // deflate
    header.push_back(0);                     // adaptive filtering (each row says None)
    header.push_back(0);                     // not interlaced
    out.assign(kSignature, kSignature + 8);
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return true;
}

}  // namespace pngslim
