// The engine's own helpers read the data folder's fonts, string table and
// particle settings the same way this folder's checks do.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "data_support.h"
#include "engine/helpers/font.h"
#include "engine/helpers/particle.h"
#include "engine/helpers/string_table.h"
#include "tests/support/test_engine.h"

using namespace datatest;

namespace {

// An initiated engine (headless, no display) whose folder is the one beside bin/data.
class EngineHelpers : public ::testing::Test {
protected:
    // Points the engine's appPath at SJ_DATA_PATH minus its last four characters, so relative
    // paths such as data/font/x.fnt handed to the helpers reach the files DataPath names. The
    // length is asserted below the buffer size so the terminator written after the copy fits.
    void SetUp() override {
        ASSERT_TRUE(t_.initiated);
        const std::string data(SJ_DATA_PATH);
        const std::string app = data.substr(0, data.size() - 4);
        ASSERT_LT(app.size(), sizeof(t_.impl->appPath));
        std::copy(app.begin(), app.end(), t_.impl->appPath);
        t_.impl->appPath[app.size()] = '\0';
    }
    sjtest::TestEngine t_;
};

// Compares the engine's width with LineWidth at scale 1 for every font, and also requires a
// positive width so an empty glyph map cannot pass by giving 0 on both sides.
TEST_F(EngineHelpers, FontsMeasureTextAsTheirFilesSay) {
    for (const char* name : {"font", "big", "num", "black", "large"}) {
        SCOPED_TRACE(name);
        Font font((std::string("data/font/") + name + ".fnt").c_str());
        auto raw = ReadFile(DataPath(std::string("font/") + name + ".fnt"));
        ASSERT_TRUE(raw);
        FontFile file = ParseFont(*raw);
        ASSERT_EQ(file.error, "");
        for (const char* text : {"$1234", "Get Ready!", "Click a customer", "Welcome, Anna!"}) {
            EXPECT_FLOAT_EQ(font.GetStringWidth(text, false), file.LineWidth(text, 1.f)) << text;
            EXPECT_GT(font.GetStringWidth(text, false), 0.f) << text;
        }
    }
}

// Only keys the parser finds are checked; any further keys the engine holds are not.
TEST_F(EngineHelpers, StringTableHasEveryKeyWithTheSameText) {
    StringTable table("data/config/strings.cfg");
    auto raw = ReadFile(DataPath("config/strings.cfg"));
    ASSERT_TRUE(raw);
    StringTableFile file = ParseStringTable(*raw);
    ASSERT_EQ(file.error, "");
    for (const auto& [key, value] : file.entries) {
        const char* got = table.GetString(key.c_str());
        ASSERT_NE(got, nullptr) << key;
        EXPECT_EQ(std::string(got), value) << key;
    }
}

TEST_F(EngineHelpers, ParticleFilesLoadAndBurstsEmitAndEnd) {
    for (const char* name : {"snd", "smoke", "flash", "wow", "work", "cur", "tit", "eff"}) {
        SCOPED_TRACE(name);
        ParticleSystem ps((std::string("data/particles/") + name + ".ps").c_str(), nullptr);
        EXPECT_GT(ps.info.emission, 0);
        // A positive lifetime marks a burst, which must end on its own within the 600 updates.
        const bool burst = ps.info.lifetime > 0;
        // eff steps a quarter of a 1/60 frame, so its 600 updates cover 2.5 seconds instead of 10.
        const float dt = std::string(name) == "eff" ? 0.25f / 60.f : 1.f / 60.f;
        ps.FireAt(400, 300);
        int most = 0;
        for (int frame = 0; frame < 600; ++frame) {
            ps.Update(dt);
            most = std::max(most, ps.GetParticlesAlive());
        }
        EXPECT_GT(most, 0) << "nothing was emitted";
        // Staying below MAX_PARTICLES shows the emitter never filled the pool.
        EXPECT_LT(most, MAX_PARTICLES) << "the emitter runs into the particle limit";
        if (burst) {
            // The test takes an age of -2 as the sign that a burst has stopped.
            EXPECT_EQ(ps.GetAge(), -2.f) << "a burst must stop by itself";
            EXPECT_EQ(ps.GetParticlesAlive(), 0) << "a burst's particles must die out";
        }
    }
}

}  // namespace
