// The game's own way in: the engine attaches each texture pack with the build's
// password and loads every member its list file names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "data_support.h"
#include "engine/core/engine_impl.h"

using namespace datatest;

namespace {

class EngineReadsPacks : public ::testing::TestWithParam<std::string> {};

TEST_P(EngineReadsPacks, EveryListedMemberLoads) {
    const std::string kind = GetParam();
    // Any kind other than "static" is gated on the character art flag, so "dynamic" depends on
    // SJ_HAVE_ART_CHARACTERS.
    const bool made = kind == "static" ? SJ_HAVE_ART_STATIC : SJ_HAVE_ART_CHARACTERS;
    if (!made) GTEST_SKIP() << "no " << kind << " art sources in this checkout";

    auto engine = std::make_unique<EngineImpl>();
    // The executable's folder: the data folder lies beside it.
    const std::string app = std::string(SJ_DATA_PATH).substr(0, std::string(SJ_DATA_PATH).size() - 4);
    ASSERT_LT(app.size(), sizeof(engine->appPath));
    std::copy(app.begin(), app.end(), engine->appPath);
    engine->appPath[app.size()] = '\0';

    const std::string folder = "data/textures/" + kind;
    ASSERT_TRUE(engine->Resource_AttachPack((folder + "/data.pak").c_str(), SJ_TEST_PACK_PASSWORD));
    auto list = ReadFile(DataPath("textures/" + kind + "/data.cfg"));
    ASSERT_TRUE(list);
    std::string text(list->begin(), list->end()), line;
    int loaded = 0;
    // Runs up to i == size so a last line without a line break is still handled; a trailing '\r'
    // is dropped and empty lines are skipped.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n') {
            line += text[i];
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) {
            std::uint32_t size = 0;
            // Each load must return more than 8 bytes that begin with the PNG signature, and is
            // handed back through Resource_Free.
            void* data = engine->Resource_Load(line.c_str(), &size);
            EXPECT_NE(data, nullptr) << line;
            EXPECT_GT(size, 8u) << line;
            if (data) {
                EXPECT_EQ(std::memcmp(data, "\x89PNG", 4), 0) << line << " is not the picture";
                engine->Resource_Free(data);
                ++loaded;
            }
        }
        line.clear();
    }
    // The same counts packs_test expects from the game's name lists: 133 static, 54 dynamic.
    EXPECT_EQ(loaded, kind == "static" ? 133 : 54);
    // Detaches every pack before engine goes out of scope.
    engine->Resource_RemoveAllPacks();
}

INSTANTIATE_TEST_SUITE_P(Data, EngineReadsPacks, ::testing::Values("static", "dynamic"));

}  // namespace
