// Replays the kept fuzz inputs (seeds and every input that once crashed)
// through the fuzz targets' bodies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/helpers/fuzz_bodies.h"

namespace {

// Reads each file in the corpus subdirectory for one kind under SJ_HELPERS_CORPUS whole, as raw
// bytes, one vector per file. The order follows directory iteration, which the standard leaves
// unspecified. A missing directory makes the iterator constructor throw.
std::vector<std::vector<std::uint8_t>> Inputs(const char* kind) {
    std::vector<std::vector<std::uint8_t>> out;
    std::filesystem::path dir = std::filesystem::path(SJ_HELPERS_CORPUS) / kind;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

TEST(FuzzCorpus, FontInputs) {
    auto inputs = Inputs("font");
    // An empty or misnamed corpus directory would otherwise let the test pass without replaying
    // anything.
    ASSERT_FALSE(inputs.empty());
    for (const auto& in : inputs) fuzz::Font(in.data(), in.size());
    // The seed font draws its own text.
    const char seed[] = "[BITMAPFONT]\nChar = \"A\", 0, 0, 5, 5, 0, 0\nA";
    // sizeof seed - 1 drops the terminating NUL, so the input is exactly the text. The final "A"
    // is drawn with the font's own glyph, so at least one quad is expected.
    EXPECT_GT(fuzz::Font(reinterpret_cast<const std::uint8_t*>(seed), sizeof seed - 1), 0);
}

TEST(FuzzCorpus, StringTableInputs) {
    auto inputs = Inputs("string_table");
    ASSERT_FALSE(inputs.empty());
    for (const auto& in : inputs) fuzz::StringTable(in.data(), in.size());
    const char seed[] = "a = \"1\" b = \"2\"";
    // The seed is appended after the header and holds two entries, a and b, so the table must
    // count 2.
    EXPECT_EQ(fuzz::StringTable(reinterpret_cast<const std::uint8_t*>(seed), sizeof seed - 1), 2);
}

TEST(FuzzCorpus, ParticleInputs) {
    auto inputs = Inputs("particle");
    ASSERT_FALSE(inputs.empty());
    int alive = 0;
    // Counts are summed over every input, so only the seed needs to leave particles alive for the
    // check to pass.
    for (const auto& in : inputs) alive += fuzz::Particles(in.data(), in.size());
    EXPECT_GT(alive, 0);  // the seed emits
}

}  // namespace
