// The shipped recipes: every effect and track the game loads, in range.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "synth.h"

using namespace synth;
namespace fs = std::filesystem;

namespace {

// Collects the stems of the files directly in SJ_AUDIO_DIR/folder whose extension matches ext
// exactly, dot included, so "click.sfx" gives "click"; a set makes the later comparison
// independent of directory order.
std::set<std::string> Names(const std::string& folder, const std::string& ext) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(SJ_AUDIO_DIR) / folder))
        if (entry.path().extension() == ext) names.insert(entry.path().stem().string());
    return names;
}

// Builds SJ_AUDIO_DIR/folder/name+ext and returns the recipe text that ReadFile gives for that
// path.
std::string Recipe(const std::string& folder, const std::string& name, const std::string& ext) {
    return ReadFile((fs::path(SJ_AUDIO_DIR) / folder / (name + ext)).string());
}

}  // namespace

TEST(SynthRecipes, EveryEffectIsThereWithItsLengthAndLevel) {
    // Lengths the game's moments call for (seconds).
    const std::map<std::string, std::pair<double, double>> expected = {
        {"click", {0.05, 0.2}},  {"select", {0.03, 0.15}}, {"move", {0.3, 0.6}},   {"list", {0.2, 0.4}},
        {"type", {0.02, 0.1}},   {"end", {1.0, 3.0}},      {"num", {0.2, 1.0}},    {"cam1", {0.3, 0.8}},
        {"paper", {0.3, 0.6}},   {"cash", {0.5, 1.0}},     {"trash", {0.3, 0.8}},  {"tick", {0.3, 1.0}},
        {"clap", {0.3, 0.8}},    {"match", {0.3, 1.0}},    {"pig", {0.3, 0.8}},    {"visitor", {0.5, 1.2}},
        {"bark", {0.3, 0.8}},
    };
    // The table's keys become the wanted set, so adding an effect to the table and to the folder
    // go together.
    std::set<std::string> wanted;
    for (const auto& [name, range] : expected) wanted.insert(name);
    // An exact set match fails both when a listed effect has no file and when a shipped file is
    // not listed here.
    EXPECT_EQ(Names("sound", ".sfx"), wanted);

    std::map<std::string, Stats> stats;
    for (const auto& [name, range] : expected) {
        SCOPED_TRACE(name);
        const Effect fx = ParseEffect(Recipe("sound", name, ".sfx"));
        // Only "num" may loop; every other effect must be a one-shot.
        EXPECT_EQ(fx.loop, name == "num");
        EXPECT_GE(fx.length, range.first);
        EXPECT_LE(fx.length, range.second);
        // Measured as mono (one channel); the stats are kept so the hover and click effects can be
        // compared after the loop.
        const Stats st = Measure(RenderEffect(fx), 1);
        stats[name] = st;
        EXPECT_LE(st.peakDb, -2.99);  // headroom below the music
        EXPECT_GT(st.peakDb, -20.0);
        EXPECT_LE(st.loudestDb, -16.0);  // below the music's body
        // A loop is judged at its join, which may not jump more than the largest step inside the
        // sound; a one-shot must start and end near silence instead.
        if (fx.loop) {
            EXPECT_LE(st.seamJump, st.maxStep);
        } else {
            EXPECT_LT(st.edgeStart, 1e-3);
            EXPECT_LT(st.edgeEnd, 1e-3);
        }
    }
    // Hovering must stay quieter than clicking.
    EXPECT_LT(stats["select"].peakDb, stats["click"].peakDb - 6);
    EXPECT_LT(stats["select"].loudestDb, stats["click"].loudestDb);
}

TEST(SynthRecipes, EveryTrackIsAVariedLoopOfOneToTwoMinutes) {
    EXPECT_EQ(Names("music", ".song"), (std::set<std::string>{"menu", "game1", "game2", "game3"}));
    std::map<std::string, double> tempo;
    for (const char* name : {"menu", "game1", "game2", "game3"}) {
        SCOPED_TRACE(name);
        const Song song = ParseSong(Recipe("music", name, ".song"));
        EXPECT_GE(song.Seconds(), 60.0);
        EXPECT_LE(song.Seconds(), 120.0);
        std::set<std::string> sections;
        // Collects the distinct section names the arrangement plays, so a track that repeats one
        // or two sections fails the check for three.
        for (const auto& [section, bar] : song.arrangement) sections.insert(section);
        EXPECT_GE(sections.size(), 3u);
        EXPECT_GT(song.events.size(), 300u);
        tempo[name] = song.tempo;
    }
    EXPECT_NE(tempo["game1"], tempo["game2"]);
    EXPECT_LT(tempo["game3"], tempo["game1"]);  // the tutorial day is the calm one
    EXPECT_LT(tempo["game3"], tempo["game2"]);
}
