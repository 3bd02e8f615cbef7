/*
 * Checks how StringTable reads a text file served by the fake engine. The file must start with an
 * exact header, after which it holds name = "value" entries with ';' comments, escapes, joined
 * lines and limits on name and value length. A malformed entry stops reading and logs one fixed
 * message, while a missing file gives an empty table without logging. Lookups return null for
 * absent names and the same pointer on every call.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/helpers/string_table.h"
#include "tests/helpers/helpers_test_util.h"

namespace {

const std::string kHeader = "[STRINGTABLE_V1]";
// Typed as a char pointer so EXPECT_EQ compares two pointers of one type.
const char* const kNull = nullptr;

class StringTableTest : public HelpersTest {
protected:
    // Loads a table from the header, one line break and body.
    std::unique_ptr<StringTable> Load(const std::string& body) {
        // The header is always followed by one line break, and the file always has the name that
        // LoggedFormatError's message expects.
        fake.AddFile("strings.cfg", kHeader + "\n" + body);
        return std::make_unique<StringTable>("strings.cfg");
    }
    // Looks for the exact message; callers clear fake.log beforehand so an earlier case's message
    // cannot match.
    bool LoggedFormatError() const {
        for (const std::string& l : fake.log)
            if (l == "String table strings.cfg has incorrect format.") return true;
        return false;
    }
};

struct Lookup {
    const char* name;
    const char* value;  // null: not in the table
};

struct ParseCase {
    const char* what;
    std::string body;
    std::vector<Lookup> lookups;
    bool formatError;
};

TEST_F(StringTableTest, ValueRules) {
    // An entry named with 70 n's is cut to 64 and stored under name64; then name64 plus x is cut
    // to name64 too, so the later "cut too" replaces "long" and the 70-character name is never
    // found.
    const std::string name70(70, 'n');
    const std::string name64(64, 'n');
    // Inside a value, a line break together with the white space before and after it becomes one
    // blank, and a backslash before any other character keeps only that character, so \t gives t.
    // A missing '=' or opening quote stops reading and logs, while the file ending after a name or
    // '=' stops it quietly.
    const ParseCase cases[] = {
        {"last definition wins", "a = \"x\"\nb = \"z\"\na = \"y\"\n",
         {{"a", "y"}, {"b", "z"}}, false},
        {"lines joined with one blank", "v = \"one\n     two\"\n", {{"v", "one two"}}, false},
        {"white space before the break removed",
         "v = \"one  \t\r\n\r\n   two \n three\"", {{"v", "one two three"}}, false},
        {"text starting on the next line", "v = \"\n   text\"", {{"v", " text"}}, false},
        {"escapes", R"(v = "a\nb \"q\" back\\slash \t")", {{"v", "a\nb \"q\" back\\slash t"}}, false},
        {"escaped break kept before a joined line", "v = \"a\\n\n    b\"", {{"v", "a\n b"}}, false},
        {"backslash at the very end dropped", "v = \"abc\\", {{"v", "abc"}}, false},
        {"unterminated value takes the rest", "a = \"1\"\nv = \"rest\nof \"\"file",
         {{"a", "1"}, {"v", "rest of "}}, false},
        {"unterminated value at the end", "v = \"rest of\n the file\n", {{"v", "rest of the file "}}, false},
        {"two entries on a line", "a = \"1\" b=\"2\"c=\"3\"", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, false},
        {"no blanks and value on the next line", "a=\n\t\"1\"", {{"a", "1"}}, false},
        {"comments", "; title\na = \"1\" ; after\n;b = \"2\"\nc = \"; not a comment\"\n; last",
         {{"a", "1"}, {"b", nullptr}, {"c", "; not a comment"}}, false},
        {"empty value", "a = \"\"", {{"a", ""}}, false},
        {"long name cut to 64", name70 + " = \"long\"\n" + name64 + "x=\"cut too\"",
         {{name64.c_str(), "cut too"}, {name70.c_str(), nullptr}}, false},
        {"names are case-sensitive", "Hint1 = \"Hello\"", {{"Hint1", "Hello"}, {"hint1", nullptr}}, false},
        {"missing = ends the parse", "a = \"1\"\nb \"2\"\nc = \"3\"",
         {{"a", "1"}, {"b", nullptr}, {"c", nullptr}}, true},
        {"missing quote ends the parse", "a = \"1\"\nb = 2\nc = \"3\"",
         {{"a", "1"}, {"b", nullptr}, {"c", nullptr}}, true},
        {"end of file after a name", "a = \"1\"\nb  \n", {{"a", "1"}, {"b", nullptr}}, false},
        {"end of file after =", "a = \"1\"\nb = ", {{"a", "1"}, {"b", nullptr}}, false},
        {"comment on the last line", "a = \"1\" ;end", {{"a", "1"}}, false},
        {"zero byte ends the file", std::string("a = \"1\"\0b = \"2\"", 16), {{"a", "1"}, {"b", nullptr}}, false},
        {"only blanks", " \r\n\t\v\f ", {{"a", nullptr}}, false},
    };
    // Each case loads a fresh table and clears the log, so the format-error check sees only this
    // body.
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        fake.log.clear();
        auto t = Load(c.body);
        for (const Lookup& l : c.lookups) {
            if (l.value) {
                // ASSERT leaves the whole test at the first wanted name that is missing, not just
                // this case.
                ASSERT_NE(t->GetString(l.name), nullptr) << l.name;
                EXPECT_STREQ(t->GetString(l.name), l.value) << l.name;
            } else {
                EXPECT_EQ(t->GetString(l.name), kNull) << l.name;
            }
        }
        EXPECT_EQ(LoggedFormatError(), c.formatError);
    }
}

TEST_F(StringTableTest, HeaderMustMatchExactly) {
    struct Case {
        const char* what;
        std::string file;
        bool logs;
        int entries;
    };
    // One byte after the header is skipped whatever it is, so with CRLF the leftover line break is
    // ordinary white space. Any difference in case or version, or a file shorter than the header,
    // logs the error and yields no entries.
    const Case cases[] = {
        {"just the header", kHeader, false, 0},
        {"header and one byte", kHeader + "\n", false, 0},
        {"byte after the header is skipped", kHeader + "Xa=\"1\"", false, 1},
        {"crlf after the header", kHeader + "\r\na=\"1\"", false, 1},
        {"lower case header", "[stringtable_v1]\na=\"1\"", true, 0},
        {"other version", "[STRINGTABLE_V2]\na=\"1\"", true, 0},
        {"short file", "[STRING", true, 0},
        {"empty file", "", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.log.clear();
        fake.AddFile("strings.cfg", c.file);
        StringTable t("strings.cfg");
        EXPECT_EQ(t.GetCount(), c.entries);
        EXPECT_EQ(LoggedFormatError(), c.logs);
    }
}

TEST_F(StringTableTest, MissingFileGivesAnEmptyTableQuietly) {
    // A file that does not exist is not a format error, and neither a null file name nor a null
    // lookup name does anything but return empty or null.
    StringTable t("data/config/nothing.cfg");
    EXPECT_EQ(t.GetCount(), 0);
    EXPECT_EQ(t.GetString("a"), kNull);
    EXPECT_EQ(t.GetString(nullptr), kNull);
    EXPECT_TRUE(fake.log.empty());
    StringTable u(nullptr);
    EXPECT_EQ(u.GetCount(), 0);
}

TEST_F(StringTableTest, LongValuesAreCutAndReadingGoesOn) {
    // The 'E' sits on the last character that is kept; the value is cut to exactly kMaxValue, and
    // reading carries on past the closing quote, so b is still found.
    std::string big(StringTable::kMaxValue + 500, 'v');
    big[StringTable::kMaxValue - 1] = 'E';
    auto t = Load("a = \"" + big + "\"\nb = \"after\"");
    const char* a = t->GetString("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::string(a).size(), std::size_t(StringTable::kMaxValue));
    EXPECT_EQ(a[StringTable::kMaxValue - 1], 'E');
    EXPECT_STREQ(t->GetString("b"), "after");

    // Escapes and joined lines count after they are applied.
    std::string lines;
    // Each repetition is 4 bytes in the file but stores 3 characters (x, a newline from the
    // escape, a blank from the joined line), and the cut applies to the stored characters.
    for (int i = 0; i < 5000; ++i) lines += "x\\n\n";
    t = Load("c = \"" + lines + "\"");
    EXPECT_EQ(std::string(t->GetString("c")).size(), std::size_t(StringTable::kMaxValue));
}

TEST_F(StringTableTest, ValuesStayWhereTheyAre) {
    auto t = Load("a = \"1\"\nb = \"2\"");
    const char* first = t->GetString("a");
    // Repeated lookups return the very same pointer, so a caller may keep it while making other
    // lookups.
    EXPECT_EQ(t->GetString("b"), t->GetString("b"));
    EXPECT_EQ(t->GetString("a"), first);
    EXPECT_EQ(t->GetCount(), 2);
}

}  // namespace
