/*
 * Loads name = "value" pairs from a text file that must start with a fixed 16-byte header, and
 * looks them up by name. The constructor checks the header and hands the rest to Parse. Parse
 * walks the text once, skipping whitespace and ';' comment lines, and calls Add for each pair. Add
 * prepends a heap entry to a singly linked list, which the destructor frees. A malformed line ends
 * parsing but keeps every pair read before it.
 */
#include "engine/helpers/string_table.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/helpers/engine_access.h"

namespace {

const char kHeader[] = "[STRINGTABLE_V1]";
constexpr std::size_t kHeaderLength = 16;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
           c == '\r';
}

}  // namespace

StringTable::StringTable(const char* fileName)
    : engine(helpers::AcquireEngine()) {
    if (!engine || !fileName) return;
    std::vector<char> text;
    if (!helpers::LoadText(engine, fileName, text)) return;
    // The last byte of the loaded buffer is left out of size. Parse stops at a zero byte.
    const std::uint32_t size = std::uint32_t(text.size() - 1);

    if (size < kHeaderLength ||
        std::memcmp(text.data(), kHeader, kHeaderLength) != 0) {
        engine->System_Log("String table %s has incorrect format.", fileName);
        return;
    }
    // The byte after the header (normally its line break) is not read.
    if (size > kHeaderLength + 1) Parse(fileName, text.data() + kHeaderLength + 1);
}

StringTable::~StringTable() {
    while (head) {
        Entry* next = head->next;
        delete[] head->value;
        delete head;
        head = next;
    }
    if (engine) engine->Release();
}

// Searches linearly from the newest entry, so when a name appears twice the later one in the file
// wins. An unknown or null name gives null.
const char* StringTable::GetString(const char* name) const {
    if (!name) return nullptr;
    for (const Entry* e = head; e; e = e->next)
        if (std::strcmp(e->name, name) == 0) return e->value;
    return nullptr;
}

void StringTable::Add(const char* name, const char* value, int length) {
    // A failed allocation drops this pair silently, so count only grows for pairs actually stored.
    Entry* e = new (std::nothrow) Entry;
    if (!e) return;
    e->value = new (std::nothrow) char[std::size_t(length) + 1];
    if (!e->value) {
        delete e;
        return;
    }
    // Copies the whole name array, which Parse zero-fills past the name's end.
    std::memcpy(e->name, name, sizeof(e->name));
    std::memcpy(e->value, value, std::size_t(length));
    e->value[length] = 0;
    e->next = head;
    head = e;
    ++count;
}

void StringTable::Parse(const char* fileName, const char* p) {
    // The value being read; a longer value is cut at kMaxValue characters.
    std::unique_ptr<char[]> work(new char[kMaxValue + 1]);
    char name[kMaxName + 1];

    for (;;) {
        while (IsSpace(*p)) ++p;
        if (!*p) return;

        // A ';' after whitespace starts a comment that runs to the end of its line.
        if (*p == ';') {
            while (*p && *p != '\n') ++p;
            if (!*p) return;
            ++p;
            continue;
        }

        int nameLength = 0;
        // A name ends at '=' or whitespace. Characters past kMaxName are skipped, not stored.
        while (*p && *p != '=' && !IsSpace(*p)) {
            if (nameLength < kMaxName) name[nameLength++] = *p;
            ++p;
        }
        std::memset(name + nameLength, 0, sizeof(name) - nameLength);

        while (IsSpace(*p)) ++p;
        if (!*p) return;
        // Anything other than '=' after the name, or other than a quote after the '=', logs once
        // and ends parsing. Pairs read so far are kept.
        if (*p != '=') {
            engine->System_Log("String table %s has incorrect format.", fileName);
            return;
        }
        ++p;
        while (IsSpace(*p)) ++p;
        if (!*p) return;
        if (*p != '"') {
            engine->System_Log("String table %s has incorrect format.", fileName);
            return;
        }
        ++p;

        // kept: characters an escape produced are never trimmed as the white
        // space before a joined line break.
        int length = 0;
        int kept = 0;
        auto put = [&](char c) {
            if (length < kMaxValue) work[length++] = c;
        };
        // A line break inside the value becomes one space. Whitespace before it is trimmed back no
        // further than kept, and whitespace starting the next line is skipped, so ab, two spaces,
        // a break, two spaces, then cd gives "ab cd". A CR LF pair counts as one break.
        while (*p && *p != '"') {
            char c = *p++;
            // A backslash makes the next character literal, except that n gives a line break, so
            // an escaped quote stays inside the value. A backslash at the very end of the text
            // ends the value.
            if (c == '\\') {
                if (!*p) break;
                char e = *p++;
                put(e == 'n' ? '\n' : e);
                kept = length;
            } else if (c == '\r' || c == '\n') {
                while (length > kept && IsSpace(work[length - 1])) --length;
                while (IsSpace(*p)) ++p;
                put(' ');
            } else {
                put(c);
            }
        }
        // A value missing its closing quote at the end of the text is still added.
        if (*p == '"') ++p;
        Add(name, work.get(), length);
    }
}
