// The engine starting its sound on real libraries: ours beside the program,
// one of another version, none at all, and ours on a device that fails.
// Then the engine's operations on our library, heard through the disk driver.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "tests/sound/sound_files.h"
#include "tests/support/test_engine.h"

namespace {

using soundtest::kRate;

// Each test makes its own engine through Start; SetUp hands SetSoundLibraryLoader a null loader
// before any engine exists, and TearDown resets t so the engine shuts down while the TempDir that
// holds its log still exists.
class RealLibrary : public ::testing::Test {
protected:
    void SetUp() override { SetSoundLibraryLoader(nullptr); }
    void TearDown() override { t.reset(); }
    // Sound on, the program's folder being `folder`, logging into our own.
    bool Start(const std::string& folder) {
        sjtest::EngineSetup setup;
        setup.useSound = true;
        // The engine is built without initiating, so the folder and the log file can be set first;
        // System_Initiate then runs last, and its result is what Start returns.
        setup.initiate = false;
        t = std::make_unique<sjtest::TestEngine>(setup);
        sjtest::PointEngineAt(t->impl, folder);
        t->engine->System_SetStateString(STATE_LOG_FILE, dir.File("log.txt").c_str());
        return t->engine->System_Initiate();
    }
    std::string Log() const { return sjtest::ReadFile(dir.File("log.txt")); }
    Engine* e() { return t->engine; }

    sjtest::TempDir dir;
    std::unique_ptr<sjtest::TestEngine> t;
};

// An empty temporary folder stands for a program folder with no library beside it: the start
// fails, the error text names the library, and no window handle is left.
TEST_F(RealLibrary, NoLibraryFailsTheStart) {
    sjtest::TempDir empty;
    EXPECT_FALSE(Start(empty.path()));
    EXPECT_STREQ(e()->System_GetErrorMessage(), "Can't load BASS.DLL");
    EXPECT_EQ(e()->System_GetStateHwnd(STATE_HWND), nullptr);
}

// The folder given here holds a library that does load but reports another version; the start
// fails and the engine does not keep the library loaded.
TEST_F(RealLibrary, AnotherVersionFailsTheStart) {
    EXPECT_FALSE(Start(SJ_WRONG_BASS_DIR));
    EXPECT_STREQ(e()->System_GetErrorMessage(), "Incorrect BASS.DLL version");
    EXPECT_FALSE(t->impl->sound.Loaded());
}

// An SDL driver name that does not exist makes the device fail. The start still succeeds, with the
// library loaded but the engine silent, and the log says so. Effect_Load then returns 1 for bytes
// that are no sound at all.
TEST_F(RealLibrary, AFailingDeviceLeavesTheEngineSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ASSERT_TRUE(Start(SJ_BASS_DIR));
    EXPECT_TRUE(t->impl->sound.Loaded());
    EXPECT_TRUE(t->impl->sound.Silent());
    EXPECT_NE(Log().find("BASS Init failed, using no sound\n"), std::string::npos) << Log();
    const char bytes[] = "anything";
    EXPECT_EQ(e()->Effect_Load(bytes, sizeof bytes), 1u);
}

// Sound goes to out.raw through SDL's disk driver, so the last check can measure what was really
// played.
TEST_F(RealLibrary, PlaysEffectsMusicAndStreams) {
    soundtest::UseDiskOutput(dir.File("out.raw"));
    ASSERT_TRUE(Start(SJ_BASS_DIR));
    ASSERT_FALSE(t->impl->sound.Silent());
    EXPECT_NE(Log().find("Sound Device: Default output (disk)\n"), std::string::npos) << Log();
    EXPECT_NE(Log().find("Sample rate: 44100\n"), std::string::npos);

    // An Ogg effect is no plain sample: it is decoded into one, whole.
    const std::string ogg = soundtest::Ogg(soundtest::Sine(441, 0.6, 22050, 1, 0.5f), 1, 22050);
    const EffectHandle fx = e()->Effect_Load(ogg.data(), std::uint32_t(ogg.size()));
    ASSERT_NE(fx, 0u) << e()->System_GetErrorMessage();
    const ChannelHandle chn = e()->Effect_PlayEx(fx, 100, 0, 1.0f, false);
    ASSERT_NE(chn, 0u);
    // Channel_GetLength is in seconds: 0.6 s of mono at 22050 Hz is 13230 frames, and the reported
    // length must come back to within 1 ms of that.
    EXPECT_NEAR(e()->Channel_GetLength(chn), 0.6f, 0.001f);
    EXPECT_TRUE(e()->Channel_IsPlaying(chn));

    const MusicHandle tune = e()->Music_Load(SJ_DEMO_TUNE, 0);
    ASSERT_NE(tune, 0u);
    EXPECT_EQ(e()->Music_GetLength(tune), 4);
    // Music_Play returns the handle it was given. The GetPos check below shows that the last two
    // arguments are where play starts: order 1, row 62.
    EXPECT_EQ(e()->Music_Play(tune, true, 50, 1, 62), tune);
    int order = -1, row = -1;
    ASSERT_TRUE(e()->Music_GetPos(tune, &order, &row));
    EXPECT_EQ(order, 1);
    EXPECT_EQ(row, 62);

    // Stream_Load takes a path, so one second of 220 Hz stereo WAV is written into the test's
    // folder first.
    sjtest::WriteFile(dir.File("pad.wav"), soundtest::Wav(soundtest::Sine(220, 1.0, kRate, 2, 0.3f), 2));
    const StreamHandle pad = e()->Stream_Load(dir.File("pad.wav").c_str(), 0);
    ASSERT_NE(pad, 0u);
    // KeptStreams counts the streams the engine holds: 1 after this load, and 0 again once
    // Stream_Free runs below.
    EXPECT_EQ(t->impl->sound.KeptStreams(), 1);
    EXPECT_EQ(e()->Stream_Play(pad, true, 80), pad);
    e()->Channel_SlideTo(pad, 0.1f, 0, -101, -1.0f);
    // The slide is still running right after it is set; by the end of the 500 ms wait below it
    // must be over.
    EXPECT_TRUE(e()->Channel_IsSliding(pad));

    // Half a second of real time lets the output run: the tune, which started near the end of
    // order 1, has moved on, and the pad has played for more than 0.2 s.
    soundtest::Wait(500);
    ASSERT_TRUE(e()->Music_GetPos(tune, &order, &row));
    EXPECT_EQ(order, 2);  // past the end of order 1
    EXPECT_FALSE(e()->Channel_IsSliding(pad));
    EXPECT_TRUE(e()->Channel_IsPlaying(pad));
    EXPECT_GT(e()->Channel_GetPos(pad), 0.2f);

    e()->Stream_Free(pad);
    EXPECT_EQ(t->impl->sound.KeptStreams(), 0);
    e()->System_SetStateBool(STATE_USE_SOUND, false);  // stops and frees the output
    const auto out = soundtest::ReadOutput(dir.File("out.raw"));
    // The file is read only after sound is switched off. A left peak above 0.2 shows that the
    // played sounds reached the disk driver.
    EXPECT_GT(soundtest::Peak(out).left, 0.2f);
}

}  // namespace
