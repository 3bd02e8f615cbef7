// Temporary folders, files and packs for the resource tests.
#pragma once

#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine_impl.h"
#include "pack_writer.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_files.h"

namespace restest {

namespace fs = std::filesystem;

// Copies the string's characters as bytes, with no terminator added.
inline std::vector<std::uint8_t> Bytes(const std::string& s) {
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

// Takes exactly size bytes, so embedded zero bytes are kept and data need not be terminated.
inline std::string Text(const void* data, std::uint32_t size) {
    return std::string(static_cast<const char*>(data), size);
}

inline std::vector<std::uint8_t> ReadAll(const fs::path& p) {
    return Bytes(sjtest::ReadFile(p));
}

inline void WriteAll(const fs::path& p, const std::vector<std::uint8_t>& data) {
    sjtest::WriteFile(p, std::string(data.begin(), data.end()));
}

// Packs members with the pack builder's own writer.
inline std::vector<std::uint8_t> BuildPack(
    const std::vector<std::pair<std::string, std::string>>& members,
    const std::string& password = "", bool deflate = true) {
    // Members keep the order they were given in.
    std::vector<packwriter::Member> ms;
    for (const auto& [name, data] : members) ms.push_back({name, Bytes(data)});
    // An empty password and deflate set to false are passed to the writer unchanged.
    packwriter::Options opt;
    opt.password = password;
    opt.deflate = deflate;
    std::vector<std::uint8_t> out;
    std::string error;
    // Failure aborts the run instead of asserting, because gtest's ASSERT macros work only in
    // functions returning void.
    if (!packwriter::BuildArchive(ms, opt, out, error)) std::abort();
    return out;
}

// Packs members with libzip, for names the pack builder refuses to write.
inline void BuildPackWithLibzip(
    const fs::path& path,
    const std::vector<std::pair<std::string, std::string>>& members) {
    fs::create_directories(path.parent_path());
    int err = 0;
    // ZIP_TRUNCATE replaces any pack already at path.
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) std::abort();
    for (const auto& [name, data] : members) {
        // The extra byte keeps the allocation non-zero for empty content; only data.size() bytes
        // are handed to libzip.
        char* copy = static_cast<char*>(std::malloc(data.size() + 1));
        std::copy(data.begin(), data.end(), copy);
        // The final argument 1 gives libzip ownership of the buffer, and libzip frees it, so no
        // free follows here.
        zip_source_t* src = zip_source_buffer(za, copy, data.size(), 1);
        // ZIP_FL_ENC_RAW stores the name bytes as given, without an encoding check.
        if (!src || zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_RAW) < 0)
            std::abort();
    }
    // libzip writes the archive to disk only at zip_close, so a failure there means no usable
    // pack.
    if (zip_close(za) != 0) std::abort();
}

// An engine whose application folder is a fresh temporary folder.
class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        root_ = dir_.path();
        engine_ = std::make_unique<EngineImpl>();
        const std::string app = root_.string() + "/";
        // The folder plus its trailing slash must fit in the engine's appPath with room left for a
        // terminator.
        ASSERT_LT(app.size(), sizeof(engine_->appPath));
        sjtest::PointEngineAt(engine_.get(), root_.string());
    }
    void TearDown() override { engine_.reset(); }

    void File(const std::string& rel, const std::string& content) {
        WriteAll(root_ / rel, Bytes(content));
    }
    void Pack(const std::string& rel,
              const std::vector<std::pair<std::string, std::string>>& members,
              const std::string& password = "") {
        WriteAll(root_ / rel, BuildPack(members, password));
    }
    // Loads `name` and returns its content; `ok` tells whether it loaded.
    std::string Load(const char* name, bool* ok = nullptr) {
        // Preset to a value that no test content has, so a size the engine leaves unwritten cannot
        // pass for a real one.
        std::uint32_t size = 0xDEADBEEF;
        void* data = engine_->Resource_Load(name, &size);
        if (ok) *ok = data != nullptr;
        // A failed load gives an empty string, so only ok tells it apart from an empty resource.
        if (!data) return {};
        // The content is copied out before Resource_Free releases the engine's buffer.
        std::string s = Text(data, size);
        engine_->Resource_Free(data);
        return s;
    }
    std::string Error() const { return engine_->errorText; }
    // Ends the error text at its first byte; tests call this before the step whose message they
    // check.
    void ClearError() { engine_->errorText[0] = '\0'; }

    sjtest::TempDir dir_;
    fs::path root_;
    std::unique_ptr<EngineImpl> engine_;
};

}  // namespace restest
