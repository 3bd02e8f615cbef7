/*
 * Strict readers for the data folder's formats, each called with bytes from ReadFile or a file
 * path. DataPath and ReadFile locate and load a file. DecodeImage turns picture bytes into RGBA
 * through stb_image. ParseStringTable, ParseFont and ParseAnimatedCursor walk the bytes by hand
 * and return a struct whose error text is left empty when nothing failed. ReadPack opens a
 * password-protected ZIP through libzip and copies each member's bytes. No reader keeps state
 * between calls, so they can be called in any order.
 */
#include "data_support.h"

#include <stb_image.h>
#include <zip.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace datatest {

// Joins with a single slash, so "font/big.fnt" gives SJ_DATA_PATH followed by /font/big.fnt; a
// relative path beginning with a slash would give a doubled separator.
std::string DataPath(const std::string& relative) { return std::string(SJ_DATA_PATH) + "/" + relative; }

// A file that cannot be opened gives nullopt; an empty but readable file gives an empty Bytes, not
// nullopt.
std::optional<Bytes> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from parsing as a function declaration; istreambuf_iterator
    // reads every raw byte, skipping no whitespace.
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return data;
}

std::optional<Image> DecodeImage(const Bytes& data) {
    // Empty input and input over 64 MiB are refused before stb_image sees them; the cap also keeps
    // the size within the int length the loader takes.
    if (data.empty() || data.size() > 64u * 1024 * 1024) return std::nullopt;
    int w = 0, h = 0, n = 0;
    // The last argument forces four channels, so the buffer holds w*h*4 bytes whatever channel
    // count n the file itself had.
    unsigned char* px = stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &n, 4);
    if (!px) return std::nullopt;
    Image img;
    img.width = w;
    img.height = h;
    // Width is widened to size_t first, so w*h*4 is computed without int overflow; the copy is
    // taken before the stb buffer goes back through stbi_image_free.
    img.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return img;
}

// Clears the lowest set bit: 64 & 63 is 0, so true; 96 & 95 is 64, so false. Zero and negatives
// fail the first test.
bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

namespace {
// The six ASCII whitespace bytes, tested on unsigned bytes so neither the locale nor the sign of
// char changes the result.
bool IsBlank(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

// Walks the bytes once with index i: blanks and comment lines are skipped, then each entry is a
// name, optional blanks, '=', optional blanks and a double-quoted value.
StringTableFile ParseStringTable(const Bytes& data) {
    StringTableFile out;
    static const char kHeader[] = "[STRINGTABLE_V1]";
    // Only the 16 header bytes are compared; a shorter buffer or any other start sets error
    // "header" and returns no entries.
    if (data.size() < 16 || std::memcmp(data.data(), kHeader, 16) != 0) {
        out.error = "header";
        return out;
    }
    size_t i = 17;
    const size_t n = data.size();
    while (i < n) {
        if (IsBlank(data[i])) {
            ++i;
            continue;
        }
        // A ';' starts a comment that runs to the line break; the break itself is then consumed as
        // a blank.
        if (data[i] == ';') {
            while (i < n && data[i] != '\n') ++i;
            continue;
        }
        std::string name;
        while (i < n && data[i] != '=' && !IsBlank(data[i])) name += static_cast<char>(data[i++]);
        // The name ends at '=' or a blank and keeps at most 64 characters, so two names differing
        // only after the 64th map to the same entry.
        if (name.size() > 64) name.resize(64);
        while (i < n && IsBlank(data[i])) ++i;
        // A name with nothing after it at the end of the data is dropped without an error.
        if (i >= n) break;
        if (data[i] != '=') {
            out.error = "missing '=' after " + name;
            return out;
        }
        ++i;
        while (i < n && IsBlank(data[i])) ++i;
        if (i >= n || data[i] != '"') {
            out.error = "missing opening quote for " + name;
            return out;
        }
        ++i;
        std::string value;
        bool closed = false;
        while (i < n) {
            std::uint8_t c = data[i];
            if (c == '"') {
                closed = true;
                ++i;
                break;
            }
            if (c == '\\') {
                if (i + 1 >= n) {
                    ++i;
                    break;
                }
                value += data[i + 1] == 'n' ? '\n' : static_cast<char>(data[i + 1]);
                i += 2;
                continue;
            }
            // A raw line break inside a value folds into one space: trailing spaces and tabs are
            // trimmed and every following blank is skipped, so Hello, two spaces, a line break,
            // three spaces and world become "Hello world".
            if (c == '\r' || c == '\n') {
                while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
                while (i < n && IsBlank(data[i])) ++i;
                value += ' ';
                continue;
            }
            value += static_cast<char>(c);
            ++i;
        }
        // An unclosed value is still stored under its name before returning, so entries hold the
        // partial text alongside the error.
        if (!closed) out.error = "unterminated value for " + name;
        out.entries[name] = value;  // a later entry wins
        if (!closed) return out;
    }
    return out;
}

// Sums w + pre + post over the line's bytes and scales once at the end. A byte with no glyph uses
// the '?' glyph, and if that is absent too the byte adds nothing. Two glyphs of w 10, pre 1, post
// 2 at scale 0.5 give 26 * 0.5 = 13.
float FontFile::LineWidth(const std::string& line, float scale) const {
    int sum = 0;
    for (unsigned char c : line) {
        auto it = glyphs.find(c);
        if (it == glyphs.end()) it = glyphs.find('?');
        if (it == glyphs.end()) continue;
        sum += it->second.w + it->second.pre + it->second.post;
    }
    return static_cast<float>(sum) * scale;
}

// Splits the text on '\n' or '\r', dropping empty lines so CRLF endings and blank lines vanish,
// then reads Bitmap and Char lines after the required first line; any other line is ignored.
FontFile ParseFont(const Bytes& data) {
    FontFile out;
    std::string text(data.begin(), data.end());
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            if (!cur.empty()) lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    if (lines.empty() || lines[0] != "[BITMAPFONT]") {
        out.error = "first line is not [BITMAPFONT]";
        return out;
    }
    for (size_t k = 1; k < lines.size(); ++k) {
        const std::string& l = lines[k];
        // Lines over 255 characters are refused, which also keeps each Bitmap name within the
        // 256-byte buffer below.
        if (l.size() > 255) {
            out.error = "line longer than 255 characters";
            return out;
        }
        if (l.rfind("Bitmap", 0) == 0) {
            char name[256] = {};
            // Spaces in the format match any run of whitespace, including none, so "Bitmap=a.png"
            // also parses; %s stops at the first blank, and a later Bitmap line replaces the
            // earlier name.
            if (std::sscanf(l.c_str(), "Bitmap = %255s", name) != 1) {
                out.error = "bad Bitmap line";
                return out;
            }
            out.bitmap = name;
        } else if (l.rfind("Char", 0) == 0) {
            // Flagged rather than refused, so checks can report a Char line that comes before any
            // Bitmap line.
            if (out.bitmap.empty()) out.charBeforeBitmap = true;
            size_t p = l.find('=');
            if (p == std::string::npos) {
                out.error = "Char line without '=': " + l;
                return out;
            }
            ++p;
            while (p < l.size() && (l[p] == ' ' || l[p] == '\t')) ++p;
            int code = -1;
            // The code is either one quoted byte, as "A" giving 65, or one to four hex digits, as
            // 41 also giving 65.
            if (p + 2 < l.size() && l[p] == '"' && l[p + 2] == '"') {
                code = static_cast<unsigned char>(l[p + 1]);
                p += 3;
            } else {
                size_t start = p;
                while (p < l.size() && std::isxdigit(static_cast<unsigned char>(l[p]))) ++p;
                if (p == start || p - start > 4) {
                    out.error = "bad character code: " + l;
                    return out;
                }
                // Four hex digits reach up to 0xFFFF; the range test below refuses anything over
                // 255, such as hex 100, which is 256.
                code = std::stoi(l.substr(start, p - start), nullptr, 16);
            }
            GlyphRect g;
            // After the code come six numbers, each preceded by a comma, in the order x, y, w, h,
            // pre, post; fewer than six is an error.
            if (std::sscanf(l.c_str() + p, " , %d , %d , %d , %d , %d , %d", &g.x, &g.y, &g.w, &g.h, &g.pre,
                            &g.post) != 6) {
                out.error = "Char line without six numbers: " + l;
                return out;
            }
            if (code < 0 || code > 255) {
                out.error = "character code above 255: " + l;
                return out;
            }
            // A repeated code replaces the earlier glyph.
            out.glyphs[code] = g;
        }
    }
    return out;
}

namespace {
// Little-endian reads with no bounds test of their own, so callers check the offsets first; the
// top byte is widened to uint32 so shifting it by 24 stays unsigned.
std::uint32_t Le32(const Bytes& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Le16(const Bytes& b, size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
// The only reader here that checks bounds itself: it returns false when fewer than four bytes
// remain at the offset.
bool Tag(const Bytes& b, size_t at, const char* tag) { return at + 4 <= b.size() && std::memcmp(&b[at], tag, 4) == 0; }

// One cursor (or icon) file inside an "icon" chunk.
std::string ParseCursorImage(const Bytes& b, size_t at, size_t size, CursorFrame& f) {
    // 22 bytes is a 6-byte icon header plus one 16-byte directory entry, the smallest valid file;
    // only the first entry is read.
    if (size < 22) return "icon chunk too small";
    // Copies the chunk so every offset below is relative to its start and checked against
    // c.size().
    Bytes c(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + size));
    // The reserved word must be 0, the type 1 for an icon or 2 for a cursor, and the image count
    // at least 1.
    if (Le16(c, 0) != 0 || (Le16(c, 2) != 1 && Le16(c, 2) != 2) || Le16(c, 4) < 1) return "bad icon directory";
    // A stored 0 stands for 256.
    f.width = c[6] == 0 ? 256 : c[6];
    f.height = c[7] == 0 ? 256 : c[7];
    bool isCursor = Le16(c, 2) == 2;
    // Only cursors carry a hot spot in the entry; icons get 0,0.
    f.hotX = isCursor ? Le16(c, 10) : 0;
    f.hotY = isCursor ? Le16(c, 12) : 0;
    std::uint32_t bytes = Le32(c, 14), offset = Le32(c, 18);
    // Written as bytes > size - offset so a huge bytes value cannot wrap the sum; together with
    // bytes >= 40 this keeps the header reads below inside c.
    if (offset > c.size() || bytes > c.size() - offset) return "image data outside the chunk";
    if (bytes < 40 || Le32(c, offset) != 40) return "frame is not a bitmap with a 40-byte header";
    int bw = static_cast<int>(Le32(c, offset + 4));
    int bh = static_cast<int>(Le32(c, offset + 8));
    f.bitCount = Le16(c, offset + 14);
    // The header height counts the colour rows plus the AND-mask rows, so it must be twice the
    // directory height.
    if (bw != f.width || bh != 2 * f.height) return "bitmap size does not match the directory";
    if (Le32(c, offset + 16) != 0) return "compressed bitmap";
    if (f.bitCount != 32) return "frame is not 32-bit";
    size_t pixels = static_cast<size_t>(f.width) * f.height * 4;
    // The 1-bit mask pads each row to 32 bits. A 32x32 frame has 4 mask bytes per row, 128 in all,
    // so it needs 40 + 4096 + 128 = 4264 bytes.
    size_t mask = static_cast<size_t>((f.width + 31) / 32 * 4) * f.height;
    if (40 + pixels + mask > bytes) return "bitmap data shorter than its size";
    f.bgra.resize(pixels);
    // Output row y comes from stored row height-1-y, so bgra ends up top-down; the mask is not
    // copied.
    for (int y = 0; y < f.height; ++y)  // stored bottom-up
        std::memcpy(&f.bgra[static_cast<size_t>(y) * f.width * 4],
                    &c[offset + 40 + static_cast<size_t>(f.height - 1 - y) * f.width * 4],
                    static_cast<size_t>(f.width) * 4);
    // An empty string means the frame parsed.
    return "";
}
}  // namespace

// Checks the RIFF header, then walks the top-level chunks, reading the anih header and each icon
// inside a LIST of type fram. After the walk, the frame count from anih must equal the number of
// icons parsed.
AnimatedCursor ParseAnimatedCursor(const Bytes& b) {
    AnimatedCursor out;
    if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "ACON")) {
        out.error = "not a RIFF ACON file";
        return out;
    }
    // The RIFF size leaves out its own 8 bytes of tag and size, so a 1000-byte file must store
    // 992; extra or missing bytes are refused.
    if (Le32(b, 4) + 8 != b.size()) {
        out.error = "RIFF size does not match the file size";
        return out;
    }
    bool haveHeader = false;
    size_t at = 12;
    // Fewer than 8 leftover bytes end the walk without an error.
    while (at + 8 <= b.size()) {
        std::uint32_t size = Le32(b, at + 4);
        size_t body = at + 8;
        // Compared with the bytes left, so a size near 4 GiB cannot wrap body + size.
        if (size > b.size() - body) {
            out.error = "chunk runs past the end";
            return out;
        }
        if (Tag(b, at, "anih")) {
            // The first dword of anih repeats its length and must be 36; frames, steps, rate and
            // flags are then read at offsets 4, 8, 28 and 32.
            if (size < 36 || Le32(b, body) != 36) {
                out.error = "anih chunk is not 36 bytes";
                return out;
            }
            out.frames = static_cast<int>(Le32(b, body + 4));
            out.steps = static_cast<int>(Le32(b, body + 8));
            out.rate = static_cast<int>(Le32(b, body + 28));
            // Bit 0 of the flags must be set, or the file is refused.
            if ((Le32(b, body + 32) & 1) == 0) {
                out.error = "frames are not marked as icon data";
                return out;
            }
            haveHeader = true;
        } else if (Tag(b, at, "LIST") && size >= 4 && Tag(b, body, "fram")) {
            size_t p = body + 4, end = body + size;
            while (p + 8 <= end) {
                std::uint32_t isz = Le32(b, p + 4);
                if (isz > end - (p + 8)) {
                    out.error = "icon chunk runs past its list";
                    return out;
                }
                if (Tag(b, p, "icon")) {
                    CursorFrame f;
                    std::string err = ParseCursorImage(b, p + 8, isz, f);
                    if (!err.empty()) {
                        out.error = err;
                        return out;
                    }
                    out.images.push_back(std::move(f));
                }
                // Chunks are padded to an even length: an icon of 5 bytes puts the next chunk 8 +
                // 5 + 1 = 14 bytes further on.
                p += 8 + isz + (isz & 1);
            }
        }
        // The same even padding applies to top-level chunks; the pad byte is not counted in size.
        at = body + size + (size & 1);
    }
    // Checked after the walk, so anih may come before or after the fram list; zero frames is an
    // error even when no icons were found.
    if (!haveHeader) out.error = "no anih chunk";
    else if (out.frames < 1 || static_cast<int>(out.images.size()) != out.frames)
        out.error = "frame count does not match the icon chunks";
    return out;
}

// Linear search in pack order; among duplicate names the first member wins, and nullptr means no
// member has that name.
const PackMember* Pack::Find(const std::string& name) const {
    for (const PackMember& m : members)
        if (m.name == name) return &m;
    return nullptr;
}

// Each entry whose stat succeeds becomes a member even when it cannot be read; its readOk then
// stays false and data may be empty or not filled. error is set only when the archive itself
// cannot be opened.
Pack ReadPack(const std::string& path, const std::string& password) {
    Pack out;
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!z) {
        out.error = "cannot open " + path;
        return out;
    }
    zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
        PackMember m;
        m.name = st.name ? st.name : "";
        // True only when libzip reports an encryption method and it is traditional PKWARE; other
        // methods, or no encryption, give false.
        m.encryptedTraditional = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method == ZIP_EM_TRAD_PKWARE;
        // Members of unknown size, or of 64 MiB and over, are listed but never opened, so their
        // readOk stays false.
        if ((st.valid & ZIP_STAT_SIZE) && st.size < 64u * 1024 * 1024) {
            zip_file_t* f = zip_fopen_index_encrypted(z, static_cast<zip_uint64_t>(i), 0, password.c_str());
            if (f) {
                m.data.resize(st.size);
                // A zero-size member skips the read and counts as read, since got 0 equals size 0.
                zip_int64_t got = st.size ? zip_fread(f, m.data.data(), st.size) : 0;
                m.readOk = got == static_cast<zip_int64_t>(st.size);
                zip_fclose(f);
            }
        }
        out.members.push_back(std::move(m));
    }
    // Closes the read-only archive without writing anything back.
    zip_discard(z);
    return out;
}

}  // namespace datatest
