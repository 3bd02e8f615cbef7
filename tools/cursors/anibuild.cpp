// sj_anibuild: writes an animated cursor file (RIFF "ACON") from a picture strip.
//
//   sj_anibuild --strip FRAMES.png --hotspot X,Y [--jiffies N] --out CURSOR.ani
//
// The strip holds square frames side by side (frame size = picture height). Each
// frame becomes a 32-bit cursor image with alpha (and the 1-bit mask older readers
// want); every frame shows for N sixtieths of a second (default 6, 10 per second).
#include <stb_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Prints the message with the tool's name to stderr and exits with status 1; [[noreturn]] lets
// callers go on as if the check had passed.
[[noreturn]] void Fail(const std::string& msg) {
    std::fprintf(stderr, "sj_anibuild: %s\n", msg.c_str());
    std::exit(1);
}

// Writes the low byte first (little-endian), the order RIFF and cursor files use.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A RIFF chunk: tag, body size without padding, body, then one zero byte when the size is odd so
// that the next chunk starts on an even offset; a 5-byte body takes 4 + 4 + 5 + 1 = 14 bytes.
void PutChunk(std::vector<uint8_t>& b, const char* tag, const std::vector<uint8_t>& body) {
    PutTag(b, tag);
    Put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}

// One frame as a cursor file: directory, one entry, bitmap header, colour rows, mask rows.
std::vector<uint8_t> CursorFile(const uint8_t* rgba, int stride, int size, int hotX, int hotY) {
    // Each 1-bit mask row is padded to a multiple of 32 bits: 32 pixels give 4 bytes and 33 give
    // 8.
    const uint32_t maskRow = static_cast<uint32_t>((size + 31) / 32 * 4);
    // The 40-byte bitmap header, then 4 bytes per pixel of colour, then the mask rows.
    const uint32_t imageBytes = 40 + static_cast<uint32_t>(size * size * 4) + maskRow * size;
    std::vector<uint8_t> c;
    // Directory header: reserved 0, type 2 for a cursor, and one image.
    Put16(c, 0);
    Put16(c, 2);  // cursor
    Put16(c, 1);
    // A size byte of 0 stands for 256 in a directory entry, since 256 does not fit in a byte.
    c.push_back(static_cast<uint8_t>(size >= 256 ? 0 : size));
    c.push_back(static_cast<uint8_t>(size >= 256 ? 0 : size));
    c.push_back(0);
    c.push_back(0);
    // In a cursor entry these two 16-bit fields hold the hot spot instead of planes and bit count.
    Put16(c, static_cast<uint32_t>(hotX));
    Put16(c, static_cast<uint32_t>(hotY));
    Put32(c, imageBytes);
    // The image starts at byte 22: the 6-byte directory plus the 16-byte entry.
    Put32(c, 22);
    Put32(c, 40);
    Put32(c, static_cast<uint32_t>(size));
    // The bitmap height counts the colour and mask halves together, so it is twice the frame
    // height.
    Put32(c, static_cast<uint32_t>(size * 2));  // colour and mask halves
    Put16(c, 1);
    Put16(c, 32);
    Put32(c, 0);
    // The image data size: colour bytes plus mask bytes, without the 40-byte header.
    Put32(c, static_cast<uint32_t>(size * size * 4) + maskRow * size);
    Put32(c, 0);
    Put32(c, 0);
    Put32(c, 0);
    Put32(c, 0);
    for (int y = size - 1; y >= 0; --y)  // bottom-up rows, BGRA
        for (int x = 0; x < size; ++x) {
            const uint8_t* p = rgba + y * stride + x * 4;
            c.push_back(p[2]);
            c.push_back(p[1]);
            c.push_back(p[0]);
            c.push_back(p[3]);
        }
    // The mask also runs bottom-up; a bit is set, most significant bit first, where the pixel is
    // fully transparent.
    for (int y = size - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskRow, 0);
        for (int x = 0; x < size; ++x)
            if (rgba[y * stride + x * 4 + 3] == 0) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        c.insert(c.end(), row.begin(), row.end());
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    std::string strip, out;
    // -1 marks a hot spot that was not given; 6 jiffies are a tenth of a second.
    int hotX = -1, hotY = -1, jiffies = 6;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) Fail("missing value after " + a);
            return argv[++i];
        };
        if (a == "--strip") strip = next();
        else if (a == "--out") out = next();
        else if (a == "--hotspot") {
            std::string v = next();
            if (std::sscanf(v.c_str(), "%d,%d", &hotX, &hotY) != 2) Fail("hot spot must be X,Y");
        } else if (a == "--jiffies") jiffies = std::atoi(next().c_str());
        else if (a == "--help" || a == "-h") {
            std::puts("usage: sj_anibuild --strip FRAMES.png --hotspot X,Y [--jiffies N] --out CURSOR.ani");
            return 0;
        } else Fail("unknown argument " + a);
    }
    if (strip.empty() || out.empty() || hotX < 0)
        Fail("usage: sj_anibuild --strip FRAMES.png --hotspot X,Y [--jiffies N] --out CURSOR.ani");
    // 1 to 600 jiffies is one sixtieth of a second up to ten seconds per frame.
    if (jiffies < 1 || jiffies > 600) Fail("jiffies must be 1-600");

    int w = 0, h = 0, n = 0;
    // stbi_load is asked for 4 channels, so px is always RGBA whatever the file holds; n receives
    // the file's own channel count.
    uint8_t* px = stbi_load(strip.c_str(), &w, &h, &n, 4);
    if (!px) Fail("cannot read " + strip);
    // 256 is the largest size a directory entry can hold; w % h == 0 ensures the strip splits into
    // whole square frames.
    if (h < 1 || h > 256 || w % h != 0) Fail("the strip must hold square frames of at most 256 pixels");
    if (hotX >= h || hotY >= h) Fail("hot spot outside the frame");
    const int frames = w / h;

    // The header's first field is its own size, 36 bytes (nine 32-bit fields), followed by the
    // frame count, the step count, the width, the height, 32 bits per pixel, one plane, the
    // display rate in jiffies and the flags.
    std::vector<uint8_t> anih;
    Put32(anih, 36);
    Put32(anih, static_cast<uint32_t>(frames));
    Put32(anih, static_cast<uint32_t>(frames));  // steps: frames in order
    Put32(anih, static_cast<uint32_t>(h));
    Put32(anih, static_cast<uint32_t>(h));
    Put32(anih, 32);
    Put32(anih, 1);
    Put32(anih, static_cast<uint32_t>(jiffies));
    Put32(anih, 1);  // frames are cursor images

    std::vector<uint8_t> list;
    PutTag(list, "fram");
    // Frame f starts f * h pixels (f * h * 4 bytes) into the first row; the stride is the whole
    // strip row, w * 4 bytes.
    for (int f = 0; f < frames; ++f) PutChunk(list, "icon", CursorFile(px + f * h * 4, w * 4, h, hotX, hotY));
    // The pixels are freed only after every frame has been copied into list.
    stbi_image_free(px);

    std::vector<uint8_t> body;
    PutTag(body, "ACON");
    PutChunk(body, "anih", anih);
    PutChunk(body, "LIST", list);

    std::vector<uint8_t> file;
    // The outer RIFF chunk wraps the "ACON" form type, the header chunk and the frame list.
    PutChunk(file, "RIFF", body);
    std::ofstream o(out, std::ios::binary);
    o.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    o.close();
    // Checked after close, so both a file that never opened and a failed write end with an error.
    if (!o) Fail("cannot write " + out);
    return 0;
}
