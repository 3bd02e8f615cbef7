// Font: 8-bit text drawn with glyphs cut from one texture.
//
// A ".fnt" file names the glyph texture and gives each character code its
// rectangle and spacing:
//
//   [BITMAPFONT]
//   Bitmap = font.png
//   Char = "A", 10, 0, 12, 20, 1, 2
//   Char = 42, 22, 0, 12, 20, 0, 1      (hexadecimal code)
//
// The numbers are x, y, width and height of the glyph in texture pixels, then
// the space before and after it. The texture is looked for beside the font
// file. Like every loaded texture it stays until the graphics shut down.
#pragma once

#include <cstdint>

#include "engine/engine.h"

class Sprite;

enum : int {
    ALIGN_LEFT = 0,
    ALIGN_RIGHT = 1,
    ALIGN_CENTER = 2,
};

class Font {
public:
    Font(const char* fileName, bool mipmap = false);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // (x, y) is the left edge, right edge or centre (by align) of the top of
    // the first line. Line feeds start a new line, each aligned on its own.
    void Render(float x, float y, int align, const char* text);
    void Printf(float x, float y, int align, const char* format, ...)
        __attribute__((format(printf, 5, 6)));

    // Drawn width of the first line, or with multiline of the widest line.
    float GetStringWidth(const char* text, bool multiline = true) const;

    void SetColor(std::uint32_t color);
    void SetZ(float z);
    void SetBlendMode(int blend);
    void SetScale(float s) { scale = s; }
    void SetProportion(float p) { proportion = p; }
    void SetRotation(float rot) { rotation = rot; }
    void SetTracking(float t) { tracking = t; }
    void SetSpacing(float s) { spacing = s; }

    std::uint32_t GetColor() const { return color; }
    float GetZ() const { return z; }
    int GetBlendMode() const { return blend; }
    float GetScale() const { return scale; }
    float GetProportion() const { return proportion; }
    float GetRotation() const { return rotation; }
    float GetTracking() const { return tracking; }
    float GetSpacing() const { return spacing; }
    // Line height: the tallest glyph of the file, unscaled.
    float GetHeight() const { return height; }
    TextureHandle GetTexture() const { return texture; }

    // The glyph of a character code (null when the file defines none) and
    // its spacing in texture pixels.
    Sprite* GetSprite(unsigned char chr) const { return letters[chr]; }
    float GetPreWidth(unsigned char chr) const { return pre[chr]; }
    float GetPostWidth(unsigned char chr) const { return post[chr]; }

    // Longest text Printf draws; longer results are cut.
    static constexpr int kMaxPrintf = 1023;
    // Longest line of a font file; the rest of a longer line is ignored.
    static constexpr int kMaxLine = 255;

private:
    void Load(const char* fileName, const char* data, bool mipmap);
    void ParseChar(const char* line);
    // Glyph drawn for byte c: its own, or the question mark's, or -1.
    int GlyphFor(unsigned char c) const;
    float LineWidth(const char* text) const;

    Engine* engine = nullptr;

    TextureHandle texture = 0;
    Sprite* letters[256] = {};
    float pre[256] = {};
    float post[256] = {};
    float height = 0;
    float scale = 1;
    float proportion = 1;
    float rotation = 0;
    float tracking = 0;
    float spacing = 1;
    std::uint32_t color = 0xFFFFFFFF;
    float z = 0.5f;
    std::int32_t blend = BLEND_DEFAULT;
};
