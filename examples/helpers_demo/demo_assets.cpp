/*
 * Builds the demo's assets in code: a bitmap font written as a TGA atlas plus a text description,
 * a particle settings file, and three textures painted straight into engine textures.
 * WriteDemoFiles draws every entry of kGlyphs into one 256 by 128 ARGB buffer and adds a "Char"
 * line for each. It then writes demo.tga, demo.fnt and sparks.ps in that order and stops at the
 * first failure. Each Make function hands PaintTexture a lambda that gives the colour of one
 * pixel, and PaintTexture creates, locks, fills and unlocks the texture.
 */
#include "examples/helpers_demo/demo_assets.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/helpers/particle.h"

namespace {

// 5 by 7 glyphs, rows top to bottom, '#' set.
struct Glyph {
    // Only '#' in a row string counts as a set dot; every other character is left empty.
    char code;
    const char* rows[7];
};

// An entry's position in this table picks its atlas cell. Entry i goes to column i % 18 and row i
// / 18, so the 49 entries fill three cell rows, from y 0 to 53.
const Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
};

// Each glyph is 5 by 7 dots, and each dot is 2 by 2 pixels. The glyph is drawn 2 pixels in from
// the cell corner, and its outline adds one pixel on each side. It therefore spans pixels 1 to 12
// across and 1 to 16 down, inside the 14 by 18 cell.
constexpr int kDot = 2;                 // pixels per font dot
constexpr int kCellW = 7 * kDot;        // glyph box with room for the outline
constexpr int kCellH = 9 * kDot;
constexpr int kAtlasW = 256, kAtlasH = 128;

// Returns true only if every byte was written and the close succeeded. The file is closed even
// after a short write.
bool WriteFile(const std::string& path, const void* data, std::size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// Uncompressed 32-bit TGA, rows from the top, pixels as ARGB words.
bool WriteTga(const std::string& path, const std::vector<std::uint32_t>& px, int w, int h) {
    // The 18-byte header is followed by 4 bytes per pixel, and px must hold exactly w * h words.
    // Header bytes that are not set stay zero, so there is no image ID and no colour map.
    std::vector<std::uint8_t> out(18 + px.size() * 4);
    // Image type 2 is uncompressed true-colour.
    out[2] = 2;
    // Width and height are stored little-endian, so 256 becomes bytes 0x00, 0x01.
    out[12] = std::uint8_t(w);
    out[13] = std::uint8_t(w >> 8);
    out[14] = std::uint8_t(h);
    out[15] = std::uint8_t(h >> 8);
    out[16] = 32;
    out[17] = 0x28;  // 8 alpha bits, origin top-left
    for (std::size_t i = 0; i < px.size(); ++i) {
        // TGA stores each pixel as blue, green, red, alpha, which is the ARGB word's bytes from
        // low to high.
        out[18 + i * 4 + 0] = std::uint8_t(px[i]);        // blue
        out[18 + i * 4 + 1] = std::uint8_t(px[i] >> 8);   // green
        out[18 + i * 4 + 2] = std::uint8_t(px[i] >> 16);  // red
        out[18 + i * 4 + 3] = std::uint8_t(px[i] >> 24);  // alpha
    }
    return WriteFile(path, out.data(), out.size());
}

// Fills a new texture pixel by pixel; rows step by the surface width.
template <typename F>
TextureHandle PaintTexture(Engine* engine, int w, int h, F colorAt) {
    // Returns 0 when creation fails. If locking fails, the new texture is returned unpainted.
    TextureHandle tex = engine->Texture_Create(w, h);
    if (!tex) return 0;
    std::uint32_t* px = engine->Texture_Lock(tex, false);
    if (!px) return tex;
    // The locked surface may be wider than w, so rows are indexed by its own width rather than by
    // w.
    int pitch = engine->Texture_GetWidth(tex);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * pitch + x] = colorAt(x, y);
    engine->Texture_Unlock(tex);
    return tex;
}

// Each channel is clamped to 0..1 and rounded to 0..255; for example, 0.5 becomes 127.5 + 0.5,
// which truncates to 128. Alpha goes in the top byte.
std::uint32_t Argb(float a, float r, float g, float b) {
    auto c = [](float v) {
        v = v < 0 ? 0 : v > 1 ? 1 : v;
        return std::uint32_t(v * 255.0f + 0.5f);
    };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

}  // namespace

bool WriteDemoFiles(const std::string& folder) {
    // The result is ignored, so an existing folder is fine. A folder that cannot be made shows up
    // when the first file fails to open.
    mkdir(folder.c_str(), 0755);

    // Glyphs in white with a dark outline so the font colour tints them.
    std::vector<std::uint32_t> atlas(kAtlasW * kAtlasH, 0);
    std::string fnt = "[BITMAPFONT]\nBitmap = demo.tga\n";
    // 256 / 14 gives 18 cells per row. The blank's cell at (242, 110) lies below the three rows
    // the glyphs use, so it stays transparent.
    const int perRow = kAtlasW / kCellW;
    int index = 0;
    // Writes one line per character. The code is in two hex digits, followed by the cell's x, y,
    // width and height; 'A' at index 0 gives "Char = 41, 0, 0, 14, 18, 0, -2".
    auto addChar = [&](int code, int cx, int cy, int w) {
        char line[96];
        std::snprintf(line, sizeof line, "Char = %02X, %d, %d, %d, %d, 0, -2\n", code, cx, cy, w,
                      kCellH);
        fnt += line;
    };
    for (const Glyph& g : kGlyphs) {
        // For example, index 20 ('U') gives cx = 2 * 14 = 28 and cy = 1 * 18 = 18.
        int cx = (index % perRow) * kCellW, cy = (index / perRow) * kCellH;
        ++index;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                if (g.rows[row][col] != '#') continue;
                // dx and dy from 0 to 1 cover the dot's own 2 by 2 block. The values -1 and 2 add
                // a one-pixel ring around it for the outline.
                for (int dy = -1; dy <= 2; ++dy)
                    for (int dx = -1; dx <= 2; ++dx) {
                        int x = cx + kDot + col * kDot + dx, y = cy + kDot + row * kDot + dy;
                        bool inside = dx >= 0 && dx < kDot && dy >= 0 && dy < kDot;
                        std::uint32_t& p = atlas[y * kAtlasW + x];
                        // White always wins over the outline colour, so a neighbouring dot's
                        // outline never covers a set pixel, whatever order the dots are drawn in.
                        if (inside)
                            p = 0xFFFFFFFF;
                        else if (p != 0xFFFFFFFF)
                            p = 0xFF3B2A20;
                    }
            }
        // The cast keeps a code above 127 from turning negative before the hex print. Each
        // capital's lower-case copy gets a second line with the same cell.
        addChar(static_cast<unsigned char>(g.code), cx, cy, kCellW);
        // Lower case uses the capitals' pictures.
        if (g.code >= 'A' && g.code <= 'Z') addChar(g.code - 'A' + 'a', cx, cy, kCellW);
    }
    // The blank is an empty cell.
    addChar(' ', kAtlasW - kCellW, kAtlasH - kCellH, kCellW);
    // The TGA is written before the .fnt that names it. A failure returns at once and leaves the
    // later files unwritten.
    if (!WriteTga(folder + "/demo.tga", atlas, kAtlasW, kAtlasH)) return false;
    if (!WriteFile(folder + "/demo.fnt", fnt.data(), fnt.size())) return false;

    // These settings go into sparks.ps. main loads that file into the fountain and copies its info
    // as the base for the bursts.
    ParticleSystemInfo s;
    s.emission = 120;
    s.lifetime = -1;
    s.particleLifeMin = 0.8f;
    s.particleLifeMax = 1.6f;
    s.direction = 0;
    s.spread = 1.2f;
    s.speedMin = 80;
    s.speedMax = 160;
    s.gravityMin = 120;
    s.gravityMax = 200;
    s.radialAccelMin = -10;
    s.radialAccelMax = 10;
    s.tangentialAccelMin = -20;
    s.tangentialAccelMax = 20;
    s.sizeStart = 0.9f;
    s.sizeEnd = 0.2f;
    s.sizeVar = 0.4f;
    s.spinStart = 2;
    s.spinEnd = 6;
    s.spinVar = 0.5f;
    s.colorStart = {1.0f, 0.82f, 0.25f, 1};
    s.colorEnd = {1.0f, 0.43f, 0.35f, 0};
    s.colorVar = 0.3f;
    s.alphaVar = 0.1f;
    // Write fills exactly kFileSize bytes, and all of them are saved.
    std::uint8_t ps[ParticleSystemInfo::kFileSize];
    s.Write(ps);
    return WriteFile(folder + "/sparks.ps", ps, sizeof ps);
}

TextureHandle MakeBallTexture(Engine* engine) {
    return PaintTexture(engine, 64, 64, [](int x, int y) {
        // A centre of 31.5 makes the disc symmetric over pixels 0 to 63. Pixels more than 30 from
        // it are transparent, and the band from 27 to 30 is the outline.
        float dx = float(x) - 31.5f, dy = float(y) - 31.5f;
        float d = std::sqrt(dx * dx + dy * dy);
        if (d > 30) return std::uint32_t(0);
        if (d > 27) return 0xFF3B2A20u;  // ink outline
        // The distance from (22, 20), divided by 40, darkens the red channel away from that spot.
        // At (22, 20) red is 0.57; at the far inner edge, about 41.9 pixels away, it is about
        // 0.15.
        float light = std::sqrt(float((x - 22) * (x - 22) + (y - 20) * (y - 20))) / 40.0f;
        return Argb(1, 0.17f + 0.4f * (1 - light), 0.70f, 0.69f);
    });
}

TextureHandle MakeFlagStrip(Engine* engine) {
    return PaintTexture(engine, 256, 64, [](int x, int y) {
        // The strip is four 64-pixel frames side by side. frame selects the frame, and fx is the
        // column inside it.
        int frame = x / 64, fx = x % 64;
        if (fx >= 6 && fx <= 8) return y >= 4 ? 0xFF3B2A20u : 0u;  // pole
        // The phase moves a quarter turn (about 1.5708 radians) per frame, so the four frames step
        // through one full wave. At fx 9 in frame 0, the wave is about 4, giving a top of 12 and a
        // bottom of 40.
        float wave = 4.0f * std::sin(float(fx) * 0.18f + float(frame) * 1.5708f);
        float top = 8 + wave, bottom = 36 + wave;
        if (fx < 9 || fx > 58 || float(y) < top || float(y) > bottom) return 0u;
        // The stripes are 7 pixels tall and measured from the waving top edge, so they bend with
        // the cloth.
        bool stripe = int((float(y) - top) / 7) % 2 == 0;
        return stripe ? 0xFFFF6F59u : 0xFFFFD23Fu;
    });
}

TextureHandle MakeSparkTexture(Engine* engine) {
    return PaintTexture(engine, 32, 32, [](int x, int y) {
        float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
        // d is scaled so that 16 pixels from the centre gives 1. Alpha falls off as (1 - d)
        // squared: 8 pixels out gives 0.25, and 16 or more gives 0.
        float d = std::sqrt(dx * dx + dy * dy) / 16.0f;
        float a = d >= 1 ? 0 : (1 - d) * (1 - d);
        return Argb(a, 1, 1, 1);
    });
}
