// The pack reader against damaged and hostile archives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/zip_pack.h"
#include "pack_fixture.h"
#include "pack_reader_body.h"

namespace restest {
namespace {

// Header fields of the first member, by offset in the local and the
// central header.
struct Field {
    const char* what;
    // Offset from the start of the pack itself, which is right only because the first member's
    // local header opens the pack at byte 0.
    std::size_t local;
    // Offset inside the central header, added to the central directory's start, where the first
    // member's entry comes first.
    std::size_t central;
};
// In the ZIP layout the central header holds one more two-byte field (version made by) before
// these, so each central offset is two more than the local one.
constexpr Field kCrc{"crc", 14, 16};
constexpr Field kCompSize{"compressed size", 18, 20};
constexpr Field kSize{"size", 22, 24};

// Writes little-endian, low byte first, so 0x01020304 at 0 becomes 04 03 02 01; v.at throws
// std::out_of_range instead of writing past the end.
void Put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
    for (int i = 0; i < 4; ++i) v.at(at + i) = static_cast<std::uint8_t>(x >> (8 * i));
}
std::uint32_t Get32(const std::vector<std::uint8_t>& v, std::size_t at) {
    std::uint32_t x = 0;
    // Starts from the highest byte and shifts it up, so Get32 reads back exactly what Put32 wrote.
    for (int i = 3; i >= 0; --i) x = (x << 8) | v.at(at + i);
    return x;
}
std::size_t CentralOffset(const std::vector<std::uint8_t>& v) {
    // Assumes the pack ends in a 22-byte end-of-central-directory record with no archive comment;
    // bytes 16 to 19 of that record hold the central directory's offset.
    return Get32(v, v.size() - 22 + 16);
}
void Patch(std::vector<std::uint8_t>& v, const Field& f, std::uint32_t value) {
    // Both copies get the same value, so the local and central headers still agree, and a refusal
    // comes from the value itself and not from a mismatch between them.
    Put32(v, f.local, value);
    Put32(v, CentralOffset(v) + f.central, value);
}
std::uint32_t Read(const std::vector<std::uint8_t>& v, const Field& f) {
    // Reads the central copy, which Patch always writes alongside the local one.
    return Get32(v, CentralOffset(v) + f.central);
}

// Reads member 0 of an in-memory pack; returns whether it loaded.
bool ReadFirst(const std::vector<std::uint8_t>& pack, const char* password,
               std::string* content = nullptr) {
    // Covers packs that fail to open as well as packs that open with no members.
    auto a = zippack::Archive::OpenMemory(pack.data(), pack.size());
    if (!a || a->Count() < 1) return false;
    void* data = nullptr;
    std::uint32_t size = 0;
    if (!a->Read(0, password, &data, &size)) {
        // A failed read must leave the output pointer null, so a caller never has a stale buffer
        // to free.
        EXPECT_EQ(data, nullptr);
        return false;
    }
    if (content) *content = Text(data, size);
    // The buffer belongs to the caller and is released with std::free.
    std::free(data);
    return true;
}

std::string Payload() {
    std::string s;
    for (int i = 0; i < 2000; ++i) s += "line " + std::to_string(i) + "\n";
    return s;
}

TEST(ZipPack, ReadsStoredAndDeflatedWithAndWithoutPassword) {
    const std::string text = Payload();
    for (bool deflate : {false, true}) {
        // An empty password and a real one cover both unencrypted and encrypted members for each
        // method.
        for (const std::string password : {"", "31472606"}) {
            SCOPED_TRACE(std::string(deflate ? "deflated" : "stored") + " '" + password + "'");
            const auto pack = BuildPack({{"a.txt", text}}, password, deflate);
            std::string got;
            EXPECT_TRUE(ReadFirst(pack, password.c_str(), &got));
            EXPECT_EQ(got, text);
        }
    }
}

TEST(ZipPack, DamagedHeadersFailCleanly) {
    const std::string text = Payload();
    struct Case {
        const char* what;
        bool deflate;
        const Field* field;
        long delta;          // added to the field, or
        std::uint32_t set;   // the value set when delta is 0
    };
    const std::vector<Case> cases = {
        {"absurd size, deflated", true, &kSize, 0, 0xFFFFFFF0u},
        {"absurd size, stored", false, &kSize, 0, 0xFFFFFFF0u},
        {"size above the member cap", true, &kSize, 0,
         static_cast<std::uint32_t>(zippack::kMaxMemberSize + 1)},
        {"size beyond deflate's ratio", true, &kSize, 0, 0x7FFFFFFFu},
        {"absurd compressed size", true, &kCompSize, 0, 0xFFFFFFF0u},
        {"size one more than the data", true, &kSize, 1, 0},
        {"size one less than the data", true, &kSize, -1, 0},
        {"stored size above compressed size", false, &kSize, 1, 0},
        {"wrong crc, deflated", true, &kCrc, 1, 0},
        {"wrong crc, stored", false, &kCrc, 1, 0},
        {"compressed size cut", true, &kCompSize, -20, 0},
    };
    // Each case is tried with and without a password, so encryption never hides or causes a
    // refusal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* password : {"", "31472606"}) {
            auto pack = BuildPack({{"a.txt", text}}, password, c.deflate);
            // The value before damage, so delta cases change it relative to what BuildPack wrote;
            // for example, "size one less" turns 18890 into 18889.
            const std::uint32_t was = Read(pack, *c.field);
            Patch(pack, *c.field,
                  c.delta ? static_cast<std::uint32_t>(static_cast<long>(was) + c.delta) : c.set);
            EXPECT_FALSE(ReadFirst(pack, password));
        }
    }
}

TEST(ZipPack, UnknownMethodIsRefused) {
    auto pack = BuildPack({{"a.txt", "data"}}, "", false);
    // Byte 8 is the compression-method field of the first local header, because that header starts
    // at offset 0.
    pack[8] = 12;  // bzip2 in the local header
    // The central header keeps its method at offset 10, two bytes later, for the same reason as
    // the Field offsets.
    pack[CentralOffset(pack) + 10] = 12;
    EXPECT_FALSE(ReadFirst(pack, ""));
}

TEST(ZipPack, GarbageAndTruncationNeverOpenOrCrash) {
    const auto good = BuildPack({{"a.txt", Payload()}, {"b.txt", "b"}}, "31472606");
    // Every truncation of a good pack, and a few shapes of garbage.
    for (std::size_t n = 0; n < good.size(); n += (n < 64 ? 1 : 97)) {
        // The step is 1 through the first 64 bytes, where the headers are, and 97 after that, so
        // every header cut is tried while the test stays short.
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
        FuzzPackReader(cut.data(), cut.size());
    }
    std::vector<std::uint8_t> noise(5000);
    // A fixed pattern (i * 131 + 7, low byte kept), so the garbage is the same on every run.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 131 + 7);
    FuzzPackReader(noise.data(), noise.size());
    EXPECT_EQ(zippack::Archive::OpenMemory(noise.data(), noise.size()), nullptr);
    EXPECT_EQ(zippack::Archive::OpenMemory(nullptr, 0), nullptr);
    // Half the pack loses its central directory and end record, which is enough to refuse opening
    // it.
    EXPECT_EQ(zippack::Archive::OpenMemory(good.data(), good.size() / 2), nullptr);
}

TEST(ZipPack, SameNameFoldsCaseAndSeparatorsOnly) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const std::vector<Case> cases = {
        {"bg.png", "BG.PNG", true},     {"a/b/c.txt", "A\\B\\C.TXT", true},
        {"a\\b", "a/b", true},          {"a.png", "a.png ", false},
        {"a.png", "a.pn", false},       {"", "", true},
        {"\xE9.png", "\xC9.png", false}, {"a_b", "a-b", false},
    };
    // ASCII letters match in either case and both slash kinds match; trailing spaces, length,
    // other punctuation and non-ASCII bytes do not match.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        EXPECT_EQ(zippack::SameName(c.a, c.b), c.same);
        // Both argument orders are checked, so SameName must be symmetric.
        EXPECT_EQ(zippack::SameName(c.b, c.a), c.same);
    }
}

TEST(ZipPack, OutOfRangeIndexes) {
    const auto pack = BuildPack({{"a.txt", "a"}});
    auto a = zippack::Archive::OpenMemory(pack.data(), pack.size());
    ASSERT_NE(a, nullptr);
    // Starts non-null so the test can see Read clear it on failure.
    void* data = reinterpret_cast<void*>(1);
    std::uint32_t size = 0;
    // Negative, one past the last member, and 2^40, which does not fit 32 bits, so a narrowing
    // cast cannot wrap it back into range.
    for (std::int64_t i : {std::int64_t{-1}, std::int64_t{1}, std::int64_t{1} << 40}) {
        EXPECT_EQ(a->Name(i), nullptr);
        EXPECT_FALSE(a->Read(i, "", &data, &size));
        EXPECT_EQ(data, nullptr);
    }
    EXPECT_EQ(a->Find(nullptr), -1);
    EXPECT_EQ(a->Find("b.txt"), -1);
    // Find uses the same case folding as SameName.
    EXPECT_EQ(a->Find("A.TXT"), 0);
}

// Inputs the fuzzer found worth keeping: each must run clean.
TEST(ZipPack, FuzzCorpusReplaysClean) {
    namespace fs = std::filesystem;
    // The corpus directory comes from a build definition.
    const fs::path dir = SJ_PACK_CORPUS;
    ASSERT_TRUE(fs::is_directory(dir));
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto bytes = ReadAll(entry.path());
        FuzzPackReader(bytes.data(), bytes.size());
        ++count;
    }
    // At least one input must have run; without this check an empty directory would pass.
    EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace restest
