// StringTable: named texts read from a "[STRINGTABLE_V1]" file.
//
//   [STRINGTABLE_V1]
//   ; a comment up to the end of the line
//   Title = "Shutter Jam"
//   hint1 = "First line\nsecond line, written
//            over two lines of the file"
//
// Names are case-sensitive and at most 64 characters (longer ones are cut);
// values are quoted, with backslash escapes (\n is a line break, any other
// character after a backslash stands for itself) and line breaks inside a
// value joined into one blank. When a name occurs twice the later value wins.
#pragma once

#include "engine/engine.h"

class StringTable {
public:
    explicit StringTable(const char* fileName);
    ~StringTable();
    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;

    // The text of the entry with exactly this name, or null. The text stays
    // owned by the table.
    const char* GetString(const char* name) const;

    // Number of entries read (a name defined twice counts twice).
    int GetCount() const { return count; }

    static constexpr int kMaxName = 64;
    static constexpr int kMaxValue = 8191;

private:
    struct Entry {
        char name[kMaxName + 1];
        char* value;
        Entry* next;
    };

    void Parse(const char* fileName, const char* text);
    void Add(const char* name, const char* value, int length);

    Engine* engine = nullptr;
    Entry* head = nullptr;
    int count = 0;
};
