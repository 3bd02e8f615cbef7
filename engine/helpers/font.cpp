/*
 * Reads a bitmap-font text file through the engine, builds one sprite per defined byte code from a
 * single glyph texture, and draws or measures text with those sprites. The constructor loads the
 * file as text and Load parses it line by line: the header must come first, a Bitmap line loads
 * the texture, and each Char line becomes a sprite cut from the texture loaded so far, so Char
 * lines above the Bitmap line get texture 0. Drawing maps each byte to its own glyph or the
 * question mark's. Colour, depth and blend setters push the value onto every glyph sprite that
 * exists when they are called.
 */
#include "engine/helpers/font.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/helpers/engine_access.h"
#include "engine/helpers/helper_math.h"
#include "engine/helpers/sprite.h"

namespace {

// One buffer for every font's Printf, as texts are drawn one at a time.
char g_printfBuffer[Font::kMaxPrintf + 1];

constexpr int kQuestionMark = 63;  // stands in for bytes without a glyph

// Line ends are not blanks.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

const char* SkipBlanks(const char* p) {
    while (IsBlank(*p)) ++p;
    return p;
}

// Reads an optionally signed decimal number; large values saturate.
bool ReadInt(const char*& p, int* out) {
    const char* q = SkipBlanks(p);
    bool negative = false;
    if (*q == '+' || *q == '-') {
        negative = *q == '-';
        ++q;
    }
    if (*q < '0' || *q > '9') return false;
    long long v = 0;
    while (*q >= '0' && *q <= '9') {
        if (v < 10000000000LL) v = v * 10 + (*q - '0');
        ++q;
    }
    if (negative) v = -v;
    if (v > 2147483647LL) v = 2147483647LL;
    if (v < -2147483647LL - 1) v = -2147483647LL - 1;
    *out = int(v);
    p = q;
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Without an engine, without a name, or when the file cannot be loaded, the font stays empty: no
// texture and no glyphs, so Render draws nothing.
Font::Font(const char* fileName, bool mipmap) : engine(helpers::AcquireEngine()) {
    if (!engine || !fileName) return;
    std::vector<char> data;
    if (!helpers::LoadText(engine, fileName, data)) return;
    // Load walks the text until a 0 byte, which LoadText puts after the file's bytes.
    Load(fileName, data.data(), mipmap);
}

Font::~Font() {
    for (Sprite*& s : letters) {
        delete s;
        s = nullptr;
    }
    if (engine) engine->Release();
}

void Font::Load(const char* fileName, const char* data, bool mipmap) {
    // Lines end in LF and/or CR; empty lines are skipped and a line is cut
    // after kMaxLine characters.
    char line[kMaxLine + 1];
    const char* p = data;
    bool headerSeen = false;
    while (*p) {
        while (*p == '\n' || *p == '\r') ++p;
        if (!*p) break;
        int n = 0;
        while (*p && *p != '\n' && *p != '\r') {
            if (n < kMaxLine) line[n++] = *p;
            ++p;
        }
        line[n] = 0;

        if (!headerSeen) {
            // The first non-empty line must be exactly "[BITMAPFONT]"; otherwise the error is
            // logged and nothing else in the file is read.
            if (std::strcmp(line, "[BITMAPFONT]") != 0) {
                engine->System_Log("Font %s has incorrect format.", fileName);
                return;
            }
            headerSeen = true;
            continue;
        }

        // The texture name ends at the first blank, so a name containing spaces is cut there.
        if (std::strncmp(line, "Bitmap", 6) == 0) {
            const char* q = SkipBlanks(line + 6);
            if (*q != '=') continue;
            q = SkipBlanks(q + 1);
            const char* nameEnd = q;
            while (*nameEnd && !IsBlank(*nameEnd)) ++nameEnd;
            if (nameEnd == q) continue;

            // The font path is kept up to and including its last backslash, or its last slash if
            // it has no backslash, and the bitmap name is appended: "fonts/a.fnt" with "font.png"
            // gives "fonts/font.png", and a bare "a.fnt" gives "font.png".
            std::string path(fileName);
            std::size_t cut = path.find_last_of('\\');
            if (cut == std::string::npos) cut = path.find_last_of('/');
            path.erase(cut == std::string::npos ? 0 : cut + 1);
            path.append(q, nameEnd);

            texture = engine->Texture_Load(path.c_str(), 0, mipmap);
            // If the texture fails to load, parsing stops, so no later Char line is read.
            if (!texture) return;
        } else if (std::strncmp(line, "Char", 4) == 0) {
            ParseChar(line);
        }
    }
    // Reached only when the file has no non-empty line at all.
    if (!headerSeen) engine->System_Log("Font %s has incorrect format.", fileName);
}

void Font::ParseChar(const char* line) {
    const char* p = std::strchr(line, '=');
    if (!p) return;
    p = SkipBlanks(p + 1);

    int code;
    // The quoted form needs exactly one byte between the quotes, so "\"\"\"" gives code 34.
    if (*p == '"') {
        if (!p[1] || p[2] != '"') return;
        code = static_cast<unsigned char>(p[1]);
        p += 3;
    } else {
        int digits = 0;
        long value = 0;
        // Hex digits accumulate until the value passes 0xFFF, which keeps the long from
        // overflowing, and any value above 255 drops the line: "41" gives 65.
        for (int d; (d = HexValue(*p)) >= 0; ++p, ++digits) {
            if (value <= 0xFFF) value = value * 16 + d;
        }
        if (digits == 0 || value > 255) return;
        code = int(value);
    }

    // x, y, w, h, pre, post; numbers the line does not give are 0.
    int v[6] = {0, 0, 0, 0, 0, 0};
    // Each number must follow a comma; at the first missing comma or number the loop stops and the
    // remaining values stay 0.
    for (int& item : v) {
        const char* q = SkipBlanks(p);
        if (*q != ',') break;
        ++q;
        if (!ReadInt(q, &item)) break;
        p = q;
    }

    // Redefining a code replaces its earlier sprite and spacing.
    delete letters[code];
    letters[code] = new Sprite(texture, float(v[0]), float(v[1]), float(v[2]),
                               float(v[3]));
    pre[code] = float(v[4]);
    post[code] = float(v[5]);
    if (float(v[3]) > height) height = float(v[3]);
}

int Font::GlyphFor(unsigned char c) const {
    if (letters[c]) return c;
    if (letters[kQuestionMark]) return kQuestionMark;
    return -1;
}

// Stops at a line feed; a byte with no glyph and no question mark glyph adds nothing, not even
// tracking.
float Font::LineWidth(const char* text) const {
    float w = 0;
    for (const char* p = text; *p && *p != '\n'; ++p) {
        int g = GlyphFor(static_cast<unsigned char>(*p));
        if (g < 0) continue;
        w += letters[g]->GetWidth() + pre[g] + post[g] + tracking;
    }
    return w;
}

// For multiline, each later line starts after a run of LF and CR bytes, so empty lines are not
// measured. The texture-pixel width is scaled by scale times proportion: a widest line of 100 with
// scale 2 and proportion 0.5 gives 100.
float Font::GetStringWidth(const char* text, bool multiline) const {
    if (!text) return 0.0f;
    float widest = LineWidth(text);
    if (multiline) {
        const char* p = text;
        for (;;) {
            while (*p && *p != '\n') ++p;
            while (*p == '\n' || *p == '\r') ++p;
            if (!*p) break;
            float w = LineWidth(p);
            if (w > widest) widest = w;
        }
    }
    return widest * scale * proportion;
}

void Font::Render(float x, float y, int align, const char* text) {
    if (!text) return;
    // Only the low two bits count, and a value of 3 draws left-aligned like 0.
    align &= 3;
    auto lineStart = [&](const char* rest) {
        // Each line is aligned by its own width, since multiline is false here.
        if (align == ALIGN_RIGHT) return x - GetStringWidth(rest, false);
        if (align == ALIGN_CENTER)
            return x - helpers::RoundEven(GetStringWidth(rest, false) / 2.0f);
        return x;
    };

    float pen = lineStart(text);
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            // The line step is height times scale times spacing, rounded half to even.
            y += helpers::RoundEven(height * scale * spacing);
            pen = lineStart(p + 1);
            continue;
        }
        int g = GlyphFor(static_cast<unsigned char>(*p));
        if (g < 0) continue;
        Sprite* s = letters[g];
        // pre, post and tracking are scaled horizontally like the glyph width, so the pen moves by
        // the drawn size.
        pen += pre[g] * scale * proportion;
        s->RenderTransformed(pen, y, rotation, scale * proportion, scale);
        pen += (s->GetWidth() + post[g] + tracking) * scale * proportion;
    }
}

void Font::Printf(float x, float y, int align, const char* format, ...) {
    if (!format) return;
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(g_printfBuffer, sizeof(g_printfBuffer), format, ap);
    va_end(ap);
    g_printfBuffer[kMaxPrintf] = 0;
    Render(x, y, align, g_printfBuffer);
}

void Font::SetColor(std::uint32_t c) {
    color = c;
    for (Sprite* s : letters)
        if (s) s->SetColor(c, -1);
}

void Font::SetZ(float newZ) {
    z = newZ;
    for (Sprite* s : letters)
        if (s) s->SetZ(newZ, -1);
}

void Font::SetBlendMode(int b) {
    blend = b;
    for (Sprite* s : letters)
        if (s) s->SetBlendMode(b);
}
