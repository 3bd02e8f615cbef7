// Helpers of the game tests: temporary folders standing in for the game's
// folder, and small file helpers.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_engine.h"
#include "tests/support/test_files.h"

namespace gametest {

using sjtest::PointEngineAt;
using sjtest::ReadFile;
using sjtest::TempDir;
using sjtest::WriteFile;

// The error_code overload makes a missing or unreadable folder give an empty list instead of
// throwing; only the file names come back, not full paths, in whatever order the directory yields
// them.
inline std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        out.push_back(e.path().filename().string());
    return out;
}

// Little-endian: the byte at `at` is the lowest, so bytes 01 00 00 00 give 1; the caller must
// leave at least four bytes from `at`.
inline std::uint32_t U32At(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(std::uint8_t(s[at + i])) << (8 * i);
    return v;
}

// Reads the same four little-endian bytes as U32At and reinterprets their bits as a float through
// memcpy.
inline float F32At(const std::string& s, std::size_t at) {
    const std::uint32_t u = U32At(s, at);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Writes the float's bit pattern lowest byte first, so F32At of the result gives back the same
// float.
inline std::string F32Bytes(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = char(u >> (8 * i));
    return s;
}

// The cast to unsigned keeps the two's complement bits, so -1 becomes four 0xFF bytes.
inline std::string I32Bytes(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = char(std::uint32_t(v) >> (8 * i));
    return s;
}

}  // namespace gametest
