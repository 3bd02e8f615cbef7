// The sound demo as a user starts it, on a real window, its sound going to
// SDL's disk driver: the effect, the looping tune and the streamed Ogg all
// play, and what reached the output is sound all along.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/sound/sound_files.h"

namespace {

TEST(SoundDemo, PlaysAnEffectATuneAndAStreamIntoTheDiskDriver) {
    sjtest::TempDir dir;
    const std::string out = dir.File("out.raw");
    const std::string log = dir.File("log.txt");
    const std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + out + "' '" SJ_SOUND_DEMO
                            "' --script 3 > '" + log + "' 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string said = sjtest::ReadFile(log);
    ASSERT_TRUE(WIFEXITED(status)) << said;
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
    EXPECT_NE(said.find("effect 1, music moved 1, stream 1, slide 1"), std::string::npos) << said;

    const auto sound = soundtest::ReadOutput(out);
    const std::size_t frames = sound.size() / 2;
    ASSERT_GT(frames, std::size_t(soundtest::kRate) * 2) << "at least two seconds written";
    // The tune plays from the start to the end: every quarter second holds sound.
    const std::size_t from = soundtest::FirstSound(sound);
    for (std::size_t at = from; at + soundtest::kRate / 4 <= frames; at += soundtest::kRate / 4) {
        const auto l = soundtest::Peak(sound, at, at + soundtest::kRate / 4);
        EXPECT_GT(l.left, 0.02f) << "at frame " << at;
    }
    // Nothing clipped hard.
    EXPECT_LE(soundtest::Peak(sound).left, 1.0f);
}

}  // namespace
