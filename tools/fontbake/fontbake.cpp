// sj_fontbake: bakes one bitmap font for the game.
//
//   sj_fontbake --face FONTFILE --settings SETTINGS --fnt OUT.fnt --png OUT.png
//               [--preview OUT.png --text "line one\nline two"]
//
// The preview draws the text with the baked glyphs the way the game draws its
// labels (white, 1-pixel dark outline) on a coloured ground, for looking at.
//
// The settings file holds "key = value" lines ("#" starts a comment):
//   size      pixel size of the em square handed to FreeType (required)
//   cell      height of every glyph cell in pixels (required)
//   chars     ranges of character codes, e.g. "32-126" or "32,36,48-57,63"
//   embolden  extra stroke weight in 1/64 pixels (0 = none)
//   shift     moves the glyphs down inside the cell by this many pixels
//   tracking  extra advance per glyph in pixels (may be negative)
//   space     advance of the space in pixels (default: the font's own)
//   outline   width in pixels of a dark rim baked around every glyph (0 = none);
//             the game's colour tints the white letter and leaves the rim dark,
//             so the letters read on light and dark grounds alike
//
// Output: white glyphs (with their dark rim, if any) on transparent black, every glyph the full cell high with
// one common baseline, a transparent pixel on each side inside its rectangle and
// at least one more between rectangles, on a power-of-two texture. The result
// depends only on the inputs (no timestamps), so repeated builds give equal bytes.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Settings {
    int size = 0;
    int cell = 0;
    std::vector<int> chars;
    int embolden = 0;
    int shift = 0;
    int tracking = 0;
    int space = -1;
    int outline = 0;
};

struct Glyph {
    int code = 0;
    int width = 0, rows = 0;     // bitmap size
    int left = 0, top = 0;       // bearing from the pen and the baseline
    int advance = 0;             // whole pixels
    std::vector<unsigned char> coverage;
    std::vector<unsigned char> rim;  // coverage of letter and rim together (with an outline)
    int x = 0, y = 0, w = 0;     // rectangle in the texture (height = cell)
    int pre = 0, post = 0;
};

[[noreturn]] void Fail(const std::string& msg) {
    std::fprintf(stderr, "sj_fontbake: %s\n", msg.c_str());
    std::exit(1);
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

int ToInt(const std::string& key, const std::string& v) {
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || n < -100000 || n > 100000) Fail("bad number for " + key + ": " + v);
    return static_cast<int>(n);
}

std::vector<int> ParseChars(const std::string& v) {
    std::vector<int> out;
    std::stringstream ss(v);
    std::string part;
    while (std::getline(ss, part, ',')) {
        part = Trim(part);
        if (part.empty()) continue;
        size_t dash = part.find('-', 1);
        int a = ToInt("chars", Trim(part.substr(0, dash)));
        int b = dash == std::string::npos ? a : ToInt("chars", Trim(part.substr(dash + 1)));
        if (a < 1 || b > 255 || a > b) Fail("character range out of 1-255: " + part);
        for (int c = a; c <= b; ++c) out.push_back(c);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

Settings ReadSettings(const std::string& path) {
    std::ifstream in(path);
    if (!in) Fail("cannot read settings " + path);
    Settings s;
    std::string line;
    while (std::getline(in, line)) {
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) Fail("line without '=' in " + path + ": " + line);
        std::string key = Trim(line.substr(0, eq)), val = Trim(line.substr(eq + 1));
        if (key == "size") s.size = ToInt(key, val);
        else if (key == "cell") s.cell = ToInt(key, val);
        else if (key == "chars") s.chars = ParseChars(val);
        else if (key == "embolden") s.embolden = ToInt(key, val);
        else if (key == "shift") s.shift = ToInt(key, val);
        else if (key == "tracking") s.tracking = ToInt(key, val);
        else if (key == "outline") s.outline = ToInt(key, val);
        else if (key == "space") s.space = ToInt(key, val);
        else Fail("unknown setting " + key);
    }
    if (s.size < 4 || s.size > 512) Fail("size must be 4-512");
    if (s.cell < 4 || s.cell > 1024) Fail("cell must be 4-1024");
    if (s.outline < 0 || s.outline > 8) Fail("outline must be 0-8");
    if (s.chars.empty()) s.chars = ParseChars("32-126");
    // Space and the question mark stand in for every undefined character.
    for (int must : {32, 63})
        if (!std::binary_search(s.chars.begin(), s.chars.end(), must)) {
            s.chars.push_back(must);
            std::sort(s.chars.begin(), s.chars.end());
        }
    return s;
}

// Grows the bitmap by n pixels on every side and fills `rim` with the letter
// widened by a soft-edged disc of radius n.
void AddRim(Glyph& g, int n) {
    const int w = g.width + 2 * n, h = g.rows + 2 * n;
    std::vector<unsigned char> cov(static_cast<size_t>(w) * h, 0), rim(cov.size(), 0);
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.width; ++c)
            cov[static_cast<size_t>(r + n) * w + c + n] = g.coverage[static_cast<size_t>(r) * g.width + c];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double best = 0;
            for (int dy = -n - 1; dy <= n + 1; ++dy)
                for (int dx = -n - 1; dx <= n + 1; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    const double reach = std::clamp(n + 0.5 - std::sqrt(double(dx * dx + dy * dy)), 0.0, 1.0);
                    best = std::max(best, reach * cov[static_cast<size_t>(sy) * w + sx]);
                }
            rim[static_cast<size_t>(y) * w + x] = static_cast<unsigned char>(std::lround(best));
        }
    g.coverage = std::move(cov);
    g.rim = std::move(rim);
    g.width = w;
    g.rows = h;
    g.left -= n;
    g.top += n;
}

Glyph Render(FT_Face face, int code, const Settings& s) {
    Glyph g;
    g.code = code;
    FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
    if (index == 0 && code != 32) Fail("the font has no glyph for code " + std::to_string(code));
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT))
        Fail("cannot load glyph " + std::to_string(code));
    if (s.embolden > 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_Embolden(&face->glyph->outline, s.embolden);
    }
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT)) Fail("cannot render glyph " + std::to_string(code));
    const FT_Bitmap& bm = face->glyph->bitmap;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    g.left = face->glyph->bitmap_left;
    g.top = face->glyph->bitmap_top;
    g.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6) + (s.embolden + 32) / 64;
    g.coverage.resize(static_cast<size_t>(g.width) * g.rows);
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.width; ++c)
            g.coverage[static_cast<size_t>(r) * g.width + c] = bm.buffer[r * bm.pitch + c];
    if (code == 32) {
        g.width = g.rows = 0;
        g.coverage.clear();
        if (s.space >= 0) g.advance = s.space;
    }
    if (s.outline > 0 && g.width > 0) AddRim(g, s.outline);
    return g;
}

int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Shelf packing in code order; returns the texture height for the given width.
int Pack(std::vector<Glyph>& glyphs, int texW, int cell) {
    int x = 0, y = 0;
    for (Glyph& g : glyphs) {
        if (g.w > texW) return -1;
        if (x + g.w > texW) {
            x = 0;
            y += cell + 1;
        }
        g.x = x;
        g.y = y;
        x += g.w + 1;
    }
    return NextPow2(y + cell);
}

std::string CodeField(int code) {
    // Quoted form for plain characters; hexadecimal for the space, the quote and anything odd.
    if (code > 32 && code < 127 && code != '"') return std::string("\"") + static_cast<char>(code) + "\"";
    char buf[8];
    std::snprintf(buf, sizeof buf, "%X", code);
    return buf;
}

// Draws the text 1:1 like the game: outline by drawing it dark at four offsets, then white.
void WritePreview(const std::string& path, const std::string& rawText, const std::vector<Glyph>& glyphs,
                  const std::vector<unsigned char>& tex, int texW, int cell) {
    std::string text;
    for (size_t i = 0; i < rawText.size(); ++i) {
        if (rawText[i] == '\\' && i + 1 < rawText.size() && rawText[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += rawText[i];
        }
    }
    std::map<int, const Glyph*> byCode;
    for (const Glyph& g : glyphs) byCode[g.code] = &g;
    std::vector<std::string> lines;
    std::stringstream ss(text);
    std::string line;
    while (std::getline(ss, line)) lines.push_back(line);
    if (lines.empty()) lines.push_back("");
    int width = 16;
    for (const std::string& l : lines) {
        int w = 0;
        for (unsigned char c : l) {
            auto it = byCode.find(c);
            if (it == byCode.end()) it = byCode.find('?');
            w += it->second->w + it->second->pre + it->second->post;
        }
        width = std::max(width, w + 16);
    }
    int height = static_cast<int>(lines.size()) * cell + 16;
    std::vector<unsigned char> img(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < img.size(); i += 4) {
        img[i] = 0x2B;
        img[i + 1] = 0xB3;
        img[i + 2] = 0xB1;
        img[i + 3] = 255;
    }
    auto blit = [&](int dx, int dy, int r, int g, int b) {
        int y = 8;
        for (const std::string& l : lines) {
            int pen = 8;
            for (unsigned char c : l) {
                auto it = byCode.find(c);
                if (it == byCode.end()) it = byCode.find('?');
                const Glyph& gl = *it->second;
                pen += gl.pre;
                for (int yy = 0; yy < cell; ++yy)
                    for (int xx = 0; xx < gl.w; ++xx) {
                        int px = pen + xx + dx, py = y + yy + dy;
                        if (px < 0 || py < 0 || px >= width || py >= height) continue;
                        int a = tex[(static_cast<size_t>(gl.y + yy) * texW + gl.x + xx) * 4 + 3];
                        unsigned char* p = &img[(static_cast<size_t>(py) * width + px) * 4];
                        p[0] = static_cast<unsigned char>((p[0] * (255 - a) + r * a) / 255);
                        p[1] = static_cast<unsigned char>((p[1] * (255 - a) + g * a) / 255);
                        p[2] = static_cast<unsigned char>((p[2] * (255 - a) + b * a) / 255);
                    }
                pen += gl.w + gl.post;
            }
            y += cell;
        }
    };
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) blit(dx, dy, 0x42, 0x2A, 0x18);
    blit(0, 0, 255, 255, 255);
    if (!stbi_write_png(path.c_str(), width, height, 4, img.data(), width * 4)) Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    std::string facePath, settingsPath, fntPath, pngPath, previewPath, previewText;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) Fail("missing value after " + a);
            return argv[++i];
        };
        if (a == "--face") facePath = next();
        else if (a == "--settings") settingsPath = next();
        else if (a == "--fnt") fntPath = next();
        else if (a == "--png") pngPath = next();
        else if (a == "--preview") previewPath = next();
        else if (a == "--text") previewText = next();
        else if (a == "--help" || a == "-h") {
            std::puts("usage: sj_fontbake --face FONTFILE --settings SETTINGS --fnt OUT.fnt --png OUT.png");
            return 0;
        } else Fail("unknown argument " + a);
    }
    if (facePath.empty() || settingsPath.empty() || fntPath.empty() || pngPath.empty())
        Fail("usage: sj_fontbake --face FONTFILE --settings SETTINGS --fnt OUT.fnt --png OUT.png");

    Settings s = ReadSettings(settingsPath);

    FT_Library lib;
    if (FT_Init_FreeType(&lib)) Fail("cannot start FreeType");
    FT_Face face;
    if (FT_New_Face(lib, facePath.c_str(), 0, &face)) Fail("cannot open font " + facePath);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(s.size))) Fail("cannot set size");

    std::vector<Glyph> glyphs;
    int ascent = 0, descent = 0;
    for (int code : s.chars) {
        glyphs.push_back(Render(face, code, s));
        const Glyph& g = glyphs.back();
        if (g.rows > 0) {
            ascent = std::max(ascent, g.top);
            descent = std::max(descent, g.rows - g.top);
        }
    }
    // The baseline sits so that the inked band is centred in the cell.
    int baseline = (s.cell - (ascent + descent)) / 2 + ascent + s.shift;
    for (Glyph& g : glyphs) {
        if (g.rows > 0 && (baseline - g.top < 0 || baseline - g.top + g.rows > s.cell)) {
            Fail("glyph " + std::to_string(g.code) + " does not fit the cell of " + std::to_string(s.cell) +
                 " pixels (inked height " + std::to_string(ascent + descent) + "); lower the size or raise the cell");
        }
        if (g.width > 0) {
            // One transparent column on each side keeps filtered neighbours out.
            g.w = g.width + 2;
            g.pre = g.left - 1;
            g.post = g.advance - (g.left + g.width) - 1 + s.tracking;
        } else {
            g.w = std::max(1, g.advance + s.tracking);
            g.pre = 0;
            g.post = 0;
        }
    }

    int bestW = 0, bestH = 0;
    for (int w : {64, 128, 256, 512, 1024, 2048}) {
        int h = Pack(glyphs, w, s.cell);
        if (h < 0 || h > 2048) continue;
        // Smallest area first; among equal areas the squarest, which every card handles.
        long area = static_cast<long>(w) * h, bestArea = static_cast<long>(bestW) * bestH;
        if (bestW == 0 || area < bestArea || (area == bestArea && std::max(w, h) < std::max(bestW, bestH))) {
            bestW = w;
            bestH = h;
        }
    }
    if (bestW == 0) Fail("the glyphs do not fit a 2048 x 2048 texture");
    Pack(glyphs, bestW, s.cell);

    std::vector<unsigned char> rgba(static_cast<size_t>(bestW) * bestH * 4, 0);
    for (const Glyph& g : glyphs) {
        int ox = g.x + 1, oy = g.y + baseline - g.top;
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.width; ++c) {
                const size_t i = static_cast<size_t>(r) * g.width + c;
                const unsigned char a = g.coverage[i];
                const unsigned char all = g.rim.empty() ? a : std::max(a, g.rim[i]);
                if (all == 0) continue;
                unsigned char* p = &rgba[(static_cast<size_t>(oy + r) * bestW + ox + c) * 4];
                // Straight alpha: the letter's share of the pixel is white, the rest rim.
                static constexpr int kRim[3] = {0x24, 0x16, 0x0E};
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<unsigned char>((255 * a + kRim[k] * (all - a)) / all);
                p[3] = all;
            }
    }
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png(pngPath.c_str(), bestW, bestH, 4, rgba.data(), bestW * 4)) Fail("cannot write " + pngPath);

    std::string texName = pngPath.substr(pngPath.find_last_of('/') + 1);
    std::ofstream out(fntPath, std::ios::binary);
    if (!out) Fail("cannot write " + fntPath);
    out << "[BITMAPFONT]\n";
    out << "Bitmap = " << texName << "\n";
    for (const Glyph& g : glyphs) {
        out << "Char = " << CodeField(g.code) << ", " << g.x << ", " << g.y << ", " << g.w << ", " << s.cell << ", "
            << g.pre << ", " << g.post << "\n";
    }
    out.close();
    if (!out) Fail("cannot write " + fntPath);

    if (!previewPath.empty()) WritePreview(previewPath, previewText, glyphs, rgba, bestW, s.cell);

    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return 0;
}
