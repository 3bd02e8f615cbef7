/*
 * Reads and edits INI-style text files of [section] headers and name=value lines. Each Read or
 * Write loads the whole file into a vector of lines, finds the first header whose trimmed name
 * matches without regard to case, and treats every line up to the next header as that section.
 * Write edits the vector, then SaveLines writes it to a side file and renames that over the
 * original only after it was fully written and synced. Line endings are kept: a file holding any
 * CRLF is written back with CRLF on every line.
 */
#include "engine/core/ini_file.h"

#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace ini {

namespace {

// Only space and tab count as blanks; Trim also strips a trailing '\r', so CRLF leftovers never
// reach a name or value.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Lengths must match first, so strncasecmp compares the whole text: "Video" and "VIDEO" match,
// "Video" and "Video2" do not. Two empty strings match without the call.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           (a.empty() || strncasecmp(a.data(), b.data(), a.size()) == 0);
}

// The whole file is read into memory, then split on '\n' with one '\r' dropped from each line's
// end: "a\r\nb\n" gives "a" and "b", a final newline adds no empty line, and an empty file gives
// no lines yet still returns true. crlf reports whether any CRLF pair appeared.
bool LoadLines(const char* path, std::vector<std::string>* lines,
               bool* crlf) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::string data;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) data.append(buf, n);
    std::fclose(f);
    if (crlf) *crlf = data.find("\r\n") != std::string::npos;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string::npos) end = data.size();
        std::string line = data.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines->push_back(std::move(line));
        start = end + 1;
    }
    return true;
}

// The section name of a header line, or false when the line is no header.
bool SectionOf(std::string_view line, std::string_view* name) {
    // Blanks and a trailing '\r' go before the '[' test; without a closing ']' the rest of the
    // line is the name, so "[ Video ] x" and "[Video" both give "Video".
    std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[') return false;
    t.remove_prefix(1);
    std::size_t close = t.find(']');
    if (close != std::string_view::npos) t = t.substr(0, close);
    *name = Trim(t);
    return true;
}

// The name and value of a "name=value" line.
bool EntryOf(std::string_view line, std::string_view* name,
             std::string_view* value) {
    // The split is at the first '=', so "path=a=b" gives name "path" and value "a=b".
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    *name = Trim(line.substr(0, eq));
    *value = Trim(line.substr(eq + 1));
    return true;
}

// Index of the header of `section`, or -1.
int FindSection(const std::vector<std::string>& lines,
                std::string_view section) {
    // Only the first matching header counts; a later header of the same name is never read or
    // written.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view s;
        if (SectionOf(lines[i], &s) && SameText(s, section)) return int(i);
    }
    return -1;
}

// One past the last line of the section whose header is at `header`.
int SectionEnd(const std::vector<std::string>& lines, int header) {
    // Returns lines.size() when no header follows, so the last section runs to the end of the
    // file.
    std::size_t i = std::size_t(header) + 1;
    std::string_view s;
    while (i < lines.size() && !SectionOf(lines[i], &s)) ++i;
    return int(i);
}

// Written as name=value with no blanks, whatever spacing a replaced line had.
std::string Entry(std::string_view name, const std::string& value) {
    std::string line(name);
    line.append("=").append(value);
    return line;
}

// Every line, the last included, gets the chosen ending. Lines go to path plus ".~new"; only when
// every write, the flush, fsync and close succeed is that file renamed over path, and on any
// failure it is deleted and path stays as it was.
bool SaveLines(const char* path, const std::vector<std::string>& lines,
               bool crlf) {
    std::string tmp = std::string(path) + ".~new";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const std::string eol = crlf ? "\r\n" : "\n";
    bool ok = true;
    // Byte for byte: a line the file brought with a NUL in it stays whole.
    for (const auto& line : lines) {
        if (std::fwrite(line.data(), 1, line.size(), f) != line.size() ||
            std::fwrite(eol.data(), 1, eol.size(), f) != eol.size())
            ok = false;
    }
    if (std::fflush(f) != 0) ok = false;
    if (ok && fsync(fileno(f)) != 0) ok = false;
    if (std::fclose(f) != 0) ok = false;
    if (!ok || std::rename(tmp.c_str(), path) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool Read(const char* path, const char* section, const char* name, char* out,
          std::size_t outSize) {
    // out is emptied before any check, so each false return that has a buffer leaves an empty
    // string in it.
    if (out && outSize) out[0] = 0;
    if (!path || !*path || !section || !name || !out || !outSize) return false;
    std::vector<std::string> lines;
    if (!LoadLines(path, &lines, nullptr)) return false;
    int header = FindSection(lines, Trim(section));
    if (header < 0) return false;
    int end = SectionEnd(lines, header);
    std::string_view want = Trim(name);
    for (int i = header + 1; i < end; ++i) {
        std::string_view n, v;
        if (!EntryOf(lines[std::size_t(i)], &n, &v) || !SameText(n, want))
            continue;
        // One pair of matching quotes is removed: 'abc' and "abc" give abc, while "abc' stays
        // whole.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') &&
            v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        // With outSize 256 and a 300-character value, 255 characters are copied and the NUL goes
        // at out[255].
        std::size_t len = v.size() < outSize - 1 ? v.size() : outSize - 1;
        std::memcpy(out, v.data(), len);
        out[len] = 0;
        return true;
    }
    return false;
}

bool Write(const char* path, const char* section, const char* name,
           const char* value) {
    if (!path || !*path || !section) return false;
    std::string_view sec = Trim(section);
    // An empty section name, or one holding ']' or a line break, is refused, as it could not be
    // written as a header that reads back the same.
    if (sec.empty() || sec.find_first_of("]\r\n") != std::string_view::npos)
        return false;
    std::string_view key;
    if (name) {
        key = Trim(name);
        // A name starting with "[" would read back as a section header.
        if (key.empty() || key.front() == '[' ||
            key.find_first_of("=\r\n") != std::string_view::npos)
            return false;
    }
    std::string val;
    // Only the text before the first line break is stored, so "a\nb" is written as "a".
    if (value) {
        val = value;
        std::size_t br = val.find_first_of("\r\n");
        if (br != std::string::npos) val.resize(br);
    }

    std::vector<std::string> lines;
    bool crlf = false;
    // A file that fails to load leaves lines empty and crlf false, so a new file gets '\n'
    // endings.
    LoadLines(path, &lines, &crlf);  // a missing file starts empty

    int header = FindSection(lines, sec);
    // A null name removes the header and every line up to the next header; a section that is
    // absent counts as success with no save.
    if (!name) {  // remove the section
        if (header < 0) return true;
        int end = SectionEnd(lines, header);
        lines.erase(lines.begin() + header, lines.begin() + end);
        return SaveLines(path, lines, crlf);
    }

    if (header >= 0) {
        int end = SectionEnd(lines, header);
        for (int i = header + 1; i < end; ++i) {
            std::string_view n, v;
            if (!EntryOf(lines[std::size_t(i)], &n, &v) || !SameText(n, key))
                continue;
            // A null value removes only the first matching entry line.
            if (!value) {
                lines.erase(lines.begin() + i);
            } else {
                // The line keeps the name as spelled in the file, so "Width" stays "Width" when
                // written through "WIDTH".
                lines[std::size_t(i)] = Entry(n, val);
            }
            return SaveLines(path, lines, crlf);
        }
        if (!value) return true;  // nothing to remove
        // New names go after the section's last non-blank line.
        int at = end;
        while (at > header + 1 && Trim(lines[std::size_t(at - 1)]).empty())
            --at;
        lines.insert(lines.begin() + at, Entry(key, val));
        return SaveLines(path, lines, crlf);
    }

    if (!value) return true;
    // A new section goes at the end, after one blank line unless the file is empty or already ends
    // with a blank line.
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    std::string head = "[";
    head.append(sec).append("]");
    lines.push_back(head);
    lines.push_back(Entry(key, val));
    return SaveLines(path, lines, crlf);
}

}  // namespace ini
