// Helpers of the game tests: temporary folders standing in for the game's
// folder, and small file helpers.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine_impl.h"

namespace gametest {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sjgame.XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back(0);
        if (mkdtemp(buf.data())) path_ = buf.data();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Makes relative paths of the engine resolve inside folder.
inline void PointEngineAt(EngineImpl* impl, const std::string& folder) {
    std::string p = folder + "/";
    std::memset(impl->appPath, 0, sizeof(impl->appPath));
    std::memcpy(impl->appPath, p.c_str(),
                std::min(p.size(), sizeof(impl->appPath) - 1));
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(
        std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

inline std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        out.push_back(e.path().filename().string());
    return out;
}

inline std::uint32_t U32At(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(std::uint8_t(s[at + i])) << (8 * i);
    return v;
}

inline float F32At(const std::string& s, std::size_t at) {
    const std::uint32_t u = U32At(s, at);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

inline std::string F32Bytes(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = char(u >> (8 * i));
    return s;
}

inline std::string I32Bytes(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = char(std::uint32_t(v) >> (8 * i));
    return s;
}

}  // namespace gametest
