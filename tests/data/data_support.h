// Readers for the data folder's file formats, written for the checks in this
// folder: strict, never trusting sizes found in a file.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace datatest {

using Bytes = std::vector<std::uint8_t>;

std::string DataPath(const std::string& relative);
std::optional<Bytes> ReadFile(const std::string& path);

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes per pixel
    std::uint8_t Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};
std::optional<Image> DecodeImage(const Bytes& data);

bool IsPowerOfTwo(int v);

// "[STRINGTABLE_V1]" files: the entries by name, or an error text.
struct StringTableFile {
    std::map<std::string, std::string> entries;
    std::string error;
};
StringTableFile ParseStringTable(const Bytes& data);

// "[BITMAPFONT]" files.
struct GlyphRect {
    int x = 0, y = 0, w = 0, h = 0, pre = 0, post = 0;
};
struct FontFile {
    std::string bitmap;                       // texture named by the Bitmap line
    std::map<int, GlyphRect> glyphs;          // by character code
    std::string error;
    bool charBeforeBitmap = false;
    float LineWidth(const std::string& line, float scale) const;  // as the game measures it
};
FontFile ParseFont(const Bytes& data);

// Animated cursors (RIFF "ACON" holding cursor images).
struct CursorFrame {
    int width = 0, height = 0, bitCount = 0, hotX = 0, hotY = 0;
    std::vector<std::uint8_t> bgra;  // top-down, 4 bytes per pixel (32-bit frames only)
};
struct AnimatedCursor {
    int frames = 0, steps = 0, rate = 0;
    std::vector<CursorFrame> images;
    std::string error;
};
AnimatedCursor ParseAnimatedCursor(const Bytes& data);

// A password-protected ZIP pack read with libzip.
struct PackMember {
    std::string name;
    bool encryptedTraditional = false;
    Bytes data;
    bool readOk = false;
};
struct Pack {
    std::vector<PackMember> members;
    std::string error;
    const PackMember* Find(const std::string& name) const;
};
Pack ReadPack(const std::string& path, const std::string& password);

}  // namespace datatest
