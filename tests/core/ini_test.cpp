// The ini file: the reader and writer, and the engine's accessors over it.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/ini_file.h"
#include "tests/core/test_util.h"
#include "tests/support/test_engine.h"

namespace {

using coretest::ReadFile;
using coretest::TempDir;
using coretest::WriteFile;

// Reads one value through ini::Read into a 256-byte buffer and returns it as a string. The
// optional flag receives whether the name was found. The buffer is returned even when nothing was
// found, and the cases expect an empty string then.
std::string Get(const std::string& path, const char* section, const char* name,
                bool* found = nullptr) {
    char buf[256];
    bool ok = ini::Read(path.c_str(), section, name, buf, sizeof(buf));
    if (found) *found = ok;
    return buf;
}

TEST(IniFile, ReadsWithPrivateProfileRules) {
    TempDir dir;
    std::string path = dir.File("a.ini");
    // The file mixes CRLF line ends, a comment, a name before any section, padded names and
    // values, quoted values, an unclosed quote, a repeated name, and a later section that differs
    // from [Video] only in case.
    WriteFile(path,
              "; settings\r\n"
              "top=ignored\r\n"
              "[Video]\r\n"
              "  Width = 1024  \r\n"
              "title=\"  spaced  \"\r\n"
              "single='q'\r\n"
              "half=\"open\r\n"
              "empty=\r\n"
              "Width=second\r\n"
              "[ Audio ]\r\n"
              "volume=70\r\n"
              "[video]\r\n"
              "depth=32\r\n");
    // "top" sits before any section, so no section holds it. "depth" sits in [video], which
    // matches "Video" ignoring case, but only the first matching section is searched. "half" has
    // no closing quote, so its opening quote stays part of the value.
    struct Case {
        const char* section;
        const char* name;
        bool found;
        const char* value;
    } cases[] = {
        {"Video", "Width", true, "1024"},
        {"VIDEO", "wIdTh", true, "1024"},     // any case, first one wins
        {"Video", "title", true, "  spaced  "},  // quotes keep inner blanks
        {"Video", "single", true, "q"},
        {"Video", "half", true, "\"open"},
        {"Video", "empty", true, ""},
        {"Audio", "volume", true, "70"},      // blanks inside the brackets
        {" Audio ", " volume ", true, "70"},
        {"Video", "depth", false, ""},         // only the first such section
        {"Video", "volume", false, ""},
        {"Missing", "x", false, ""},
        {"Video", "top", false, ""},
    };
    for (auto c : cases) {
        bool found = false;
        EXPECT_EQ(Get(path, c.section, c.name, &found), c.value)
            << c.section << "/" << c.name;
        EXPECT_EQ(found, c.found) << c.section << "/" << c.name;
    }
    // A file that does not exist reads as an empty string, not as an error.
    EXPECT_EQ(Get(dir.File("none.ini"), "a", "b"), "");
}

TEST(IniFile, LongValuesAreCut) {
    TempDir dir;
    std::string path = dir.File("long.ini");
    // The value is 1000 characters long, far more than the 8-byte buffer below.
    WriteFile(path, "[s]\nv=" + std::string(1000, 'z') + "\n");
    char small[8];
    // Filling with 'X' first shows where Read stops. The expected seven 'z' mean it copies size
    // minus one characters and ends them with a terminator inside the buffer, while still
    // reporting the name as found.
    std::memset(small, 'X', sizeof(small));
    ASSERT_TRUE(ini::Read(path.c_str(), "s", "v", small, sizeof(small)));
    EXPECT_EQ(std::string(small), "zzzzzzz");
}

TEST(IniFile, WritesIntoTheRightPlace) {
    TempDir dir;
    std::string path = dir.File("w.ini");
    WriteFile(path,
              "; keep me\n"
              "[One]\n"
              "a=1\n"
              "\n"
              "[Two]\n"
              "b=2\n");
    // "one" finds [One] ignoring case. The new name goes after the section's last entry, before
    // the blank line that separates sections.
    ASSERT_TRUE(ini::Write(path.c_str(), "one", "c", "3"));     // new name
    // "B" matches "b" ignoring case, and the expected text shows the stored name keeps its first
    // spelling.
    ASSERT_TRUE(ini::Write(path.c_str(), "TWO", "B", "20"));    // replaced
    // A missing section is appended at the end after a blank line, spelled as given.
    ASSERT_TRUE(ini::Write(path.c_str(), "Three", "d", "4"));   // new section
    EXPECT_EQ(ReadFile(path),
              "; keep me\n"
              "[One]\n"
              "a=1\n"
              "c=3\n"
              "\n"
              "[Two]\n"
              "b=20\n"
              "\n"
              "[Three]\n"
              "d=4\n");
    // Removing a name, then a whole section.
    ASSERT_TRUE(ini::Write(path.c_str(), "One", "a", nullptr));
    // A null name removes the section with all its entries, leaving one blank line between its
    // neighbours.
    ASSERT_TRUE(ini::Write(path.c_str(), "Two", nullptr, nullptr));
    EXPECT_EQ(ReadFile(path),
              "; keep me\n"
              "[One]\n"
              "c=3\n"
              "\n"
              "[Three]\n"
              "d=4\n");
    EXPECT_EQ(Get(path, "Three", "d"), "4");
}

TEST(IniFile, RewritesOtherLinesByteForByte) {
    TempDir dir;
    std::string path = dir.File("nul.ini");
    // The line holds a NUL and a high byte. Subtracting 1 from sizeof drops only the literal's own
    // terminator, so the embedded NUL stays in the file.
    const char bytes[] = "[A]\nblob=x\0y\xFFz\n";
    const std::string odd(bytes, sizeof bytes - 1);
    WriteFile(path, odd);
    ASSERT_TRUE(ini::Write(path.c_str(), "B", "n", "1"));
    // The unrelated line is copied unchanged, and the new section follows after a blank line.
    EXPECT_EQ(ReadFile(path), odd + "\n[B]\nn=1\n");
}

TEST(IniFile, CreatesTheFileAndKeepsItsLineEnds) {
    TempDir dir;
    std::string fresh = dir.File("new.ini");
    // A missing file is created, with LF line ends.
    ASSERT_TRUE(ini::Write(fresh.c_str(), "s", "k", "v"));
    EXPECT_EQ(ReadFile(fresh), "[s]\nk=v\n");
    std::string dos = dir.File("dos.ini");
    WriteFile(dos, "[s]\r\nk=v\r\n");
    // A CRLF file gets its new line with CRLF too.
    ASSERT_TRUE(ini::Write(dos.c_str(), "s", "k2", "w"));
    EXPECT_EQ(ReadFile(dos), "[s]\r\nk=v\r\nk2=w\r\n");
    // No temporary file is left behind.
    int files = 0;
    // Only new.ini and dos.ini should be in the folder; any file the writer left behind would
    // raise the count.
    for (auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2);
}

TEST(IniFile, RefusesWhatTheFormatCannotHold) {
    TempDir dir;
    std::string path = dir.File("r.ini");
    // Each name holds a character that would end a section header, split a name from its value, or
    // start a new line or section. Write refuses all of them, as it does a null section, and the
    // file is never created.
    EXPECT_FALSE(ini::Write(path.c_str(), "bad]section", "k", "v"));
    EXPECT_FALSE(ini::Write(path.c_str(), "s", "a=b", "v"));
    EXPECT_FALSE(ini::Write(path.c_str(), "s", "line\nbreak", "v"));
    EXPECT_FALSE(ini::Write(path.c_str(), "s", "[fake]", "v"));
    EXPECT_FALSE(ini::Write(path.c_str(), nullptr, "k", "v"));
    EXPECT_FALSE(std::filesystem::exists(path));
    // A value cannot start a new line (and with it a new section).
    ASSERT_TRUE(ini::Write(path.c_str(), "s", "k", "one\n[evil]\nx=1"));
    EXPECT_EQ(ReadFile(path), "[s]\nk=one\n");
    // A file that cannot be written.
    EXPECT_FALSE(ini::Write(dir.File("no/such/dir/x.ini").c_str(), "s", "k", "v"));
}

// ---- the engine's accessors ----

class IniAccess : public testing::Test {
protected:
    // Each test gets its own engine and an ini file in a fresh temporary folder. The test is
    // skipped when coretest::PathsWork reports false. TearDown still runs after a skip, so the
    // engine is released either way.
    void SetUp() override {
        e = EngineCreate(ENGINE_VERSION);
        if (!coretest::PathsWork(e)) GTEST_SKIP() << "path rules not in place yet";
        path = dir.File("engine.ini");
        e->System_SetStateString(STATE_INI_FILE, path.c_str());
    }
    void TearDown() override { e->Release(); }
    TempDir dir;
    Engine* e = nullptr;
    std::string path;
};

TEST_F(IniAccess, RoundTrips) {
    EXPECT_STREQ(e->System_GetStateString(STATE_INI_FILE), path.c_str());
    e->Ini_SetInt("Game", "Level", -42);
    e->Ini_SetFloat("Game", "Speed", 1.5f);
    e->Ini_SetString("Player", "Name", "Ann Lee");
    // Reads match section and name ignoring case. The file keeps the first spelling, and the float
    // is written with six decimals.
    EXPECT_EQ(e->Ini_GetInt("game", "level", 0), -42);
    EXPECT_FLOAT_EQ(e->Ini_GetFloat("GAME", "speed", 0.0f), 1.5f);
    EXPECT_STREQ(e->Ini_GetString("player", "NAME", "x"), "Ann Lee");
    EXPECT_EQ(ReadFile(path), "[Game]\nLevel=-42\nSpeed=1.500000\n\n[Player]\nName=Ann Lee\n");
}

TEST_F(IniAccess, NumbersAreReadFromTheStart) {
    // Integers are parsed from the start of the text. Leading blanks and a sign are accepted, and
    // parsing stops at the first non-digit. Text without digits gives 0 rather than the default,
    // values past int range saturate to INT_MAX or INT_MIN, and "0x1F" stops after the 0.
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"  42", 42},   {"-7x", -7},       {"+5", 5},     {"abc", 0},
        {"12 34", 12},  {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
        {"0x1F", 0},
    };
    for (auto c : cases) {
        // Every case overwrites the same name, so no earlier value can leak into a later case.
        e->Ini_SetString("n", "v", c.text);
        EXPECT_EQ(e->Ini_GetInt("n", "v", 777), c.value) << c.text;
    }
    // Floats follow the same rule: 2.25e1 is 22.5, and the trailing word is ignored.
    e->Ini_SetString("n", "f", "  2.25e1 apples");
    EXPECT_FLOAT_EQ(e->Ini_GetFloat("n", "f", 0.0f), 22.5f);
    // Text with no number gives 0, not the default 3.0.
    e->Ini_SetString("n", "f", "pear");
    EXPECT_FLOAT_EQ(e->Ini_GetFloat("n", "f", 3.0f), 0.0f);
    // An empty text counts as missing.
    e->Ini_SetString("n", "v", "");
    EXPECT_EQ(e->Ini_GetInt("n", "v", 777), 777);
    EXPECT_FLOAT_EQ(e->Ini_GetFloat("n", "v", 3.0f), 3.0f);
}

TEST_F(IniAccess, StringsShareOneBuffer) {
    e->Ini_SetString("s", "a", "first");
    e->Ini_SetString("s", "b", "second");
    // Both calls return the same buffer, so the second read overwrites the first result. A caller
    // must copy a string before calling Ini_GetString again.
    char* one = e->Ini_GetString("s", "a", "");
    char* two = e->Ini_GetString("s", "b", "");
    EXPECT_EQ(one, two);
    EXPECT_STREQ(one, "second");
    // With a file set, a default is returned with its trailing blanks removed.
    EXPECT_STREQ(e->Ini_GetString("s", "missing", "fallback  "), "fallback");
    std::string longValue(400, 'v');
    e->Ini_SetString("s", "long", longValue.c_str());
    // A 400-character value is read back cut to 255 characters.
    EXPECT_EQ(std::strlen(e->Ini_GetString("s", "long", "")), 255u);
    e->Ini_SetString("s", "a", nullptr);  // removes the name
    EXPECT_STREQ(e->Ini_GetString("s", "a", "gone"), "gone");
}

// With no ini file set, writes do nothing and reads give the defaults. Here a default keeps its
// trailing blanks, unlike the case with a file.
TEST(IniNoFile, DefaultsWithoutTouchingAnyFile) {
    TempDir dir;
    Engine* e = EngineCreate(ENGINE_VERSION);
    ASSERT_EQ(e->System_GetStateString(STATE_INI_FILE), nullptr);
    std::filesystem::path cwd = std::filesystem::current_path();
    // Making the empty temporary folder current means any stray file would land there and be
    // caught by is_empty below.
    std::filesystem::current_path(dir.path());
    e->Ini_SetInt("a", "b", 1);
    e->Ini_SetFloat("a", "b", 1.0f);
    e->Ini_SetString("a", "b", "c");
    EXPECT_EQ(e->Ini_GetInt("a", "b", 5), 5);
    EXPECT_FLOAT_EQ(e->Ini_GetFloat("a", "b", 2.5f), 2.5f);
    EXPECT_STREQ(e->Ini_GetString("a", "b", "dflt  "), "dflt  ");
    std::string longDefault(300, 'd');
    // A default longer than 255 characters is still cut to 255.
    EXPECT_EQ(std::strlen(e->Ini_GetString("a", "b", longDefault.c_str())), 255u);
    // A null default reads as an empty string, not as null.
    EXPECT_STREQ(e->Ini_GetString("a", "b", nullptr), "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    std::filesystem::current_path(cwd);
    e->Release();
}

}  // namespace
