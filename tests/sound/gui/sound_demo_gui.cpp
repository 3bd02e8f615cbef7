// The sound demo as a user starts it, on a real window, its sound going to
// SDL's disk driver: the effect, the chime, the streamed Ogg and the looping
// tune each reach the output, one after the other with silence between.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/sound/sound_files.h"

namespace {

using soundtest::kRate;

struct SoundRun {
    std::size_t from, to;  // frames
    double Seconds() const { return double(to - from) / kRate; }
};

// The stretches of sound, split where both sides stay quiet for 50 ms.
std::vector<SoundRun> SoundRuns(const std::vector<float>& out) {
    constexpr float kQuiet = 1e-4f;
    constexpr std::size_t kGap = kRate / 20;
    std::vector<SoundRun> runs;
    const std::size_t frames = out.size() / 2;
    std::size_t quietSince = 0;
    bool inRun = false;
    for (std::size_t i = 0; i < frames; ++i) {
        const bool loud = std::fabs(out[i * 2]) > kQuiet || std::fabs(out[i * 2 + 1]) > kQuiet;
        if (loud) {
            if (!inRun) runs.push_back(SoundRun{i, i + 1});
            inRun = true;
            runs.back().to = i + 1;
            quietSince = i + 1;
        } else if (inRun && i + 1 - quietSince >= kGap) {
            inRun = false;
        }
    }
    return runs;
}

TEST(SoundDemo, PlaysAnEffectATuneAndAStreamIntoTheDiskDriver) {
    sjtest::TempDir dir;
    const std::string out = dir.File("out.raw");
    const std::string log = dir.File("log.txt");
    const std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + out + "' '" SJ_SOUND_DEMO
                            "' --script 6 > '" + log + "' 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string said = sjtest::ReadFile(log);
    ASSERT_TRUE(WIFEXITED(status)) << said;
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
    EXPECT_NE(said.find("effect 1, music moved 1, stream 1, slide 1"), std::string::npos) << said;

    const auto sound = soundtest::ReadOutput(out);
    const std::size_t frames = sound.size() / 2;
    ASSERT_GT(frames, std::size_t(kRate) * 5) << "at least five seconds written";
    // The blip (0.18 s at a pitch of 0.75 to 1.5), the chime (0.9 s), the pad
    // stream from 2.5 s to 3.5 s and the tune from 4 s to the end.
    const std::vector<SoundRun> runs = SoundRuns(sound);
    ASSERT_EQ(runs.size(), 4u);
    struct Expected {
        const char* what;
        double shortest, longest;  // seconds
    };
    const Expected expected[] = {{"blip", 0.1, 0.26}, {"chime", 0.8, 0.95}, {"pad", 0.8, 1.2},
                                 {"tune", 1.0, 10.0}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(expected[i].what);
        EXPECT_GE(runs[i].Seconds(), expected[i].shortest);
        EXPECT_LE(runs[i].Seconds(), expected[i].longest);
        const auto l = soundtest::Peak(sound, runs[i].from, runs[i].to);
        EXPECT_GT(std::max(l.left, l.right), 0.02f);
    }
    EXPECT_EQ(runs[3].to, frames) << "the tune plays to the end";
    // The tune loops on: every quarter second holds sound.
    for (std::size_t at = runs[3].from; at + kRate / 4 <= frames; at += kRate / 4) {
        const auto l = soundtest::Peak(sound, at, at + kRate / 4);
        EXPECT_GT(std::max(l.left, l.right), 0.02f) << "at frame " << at;
    }
    // Nothing clipped hard.
    const auto all = soundtest::Peak(sound);
    EXPECT_LE(std::max(all.left, all.right), 1.0f);
}

}  // namespace
