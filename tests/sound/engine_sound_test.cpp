// The engine's sound operations against a recording fake of libbass.so:
// which entry points they call, with which arguments, and what they make
// of the answers.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/sound/fake_bass.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_files.h"

namespace {

using fakebass::Call;
using fakebass::CallsOf;
using fakebass::config;
using fakebass::record;
using Calls = std::vector<std::string>;

class EngineSound : public ::testing::Test {
protected:
    // SetUp wipes the fake's global state before each test, then installs the recording loader.
    // Every library lookup the engine makes then goes through it.
    void SetUp() override {
        fakebass::Reset();
        SetSoundLibraryLoader(&loader);
    }
    void TearDown() override {
        // The engine is destroyed while the loader is still installed, so any unload during its
        // shutdown still reaches the recording loader. Only then is the loader removed.
        t.reset();
        SetSoundLibraryLoader(nullptr);
    }
    // An initiated engine with sound on, its files in a folder of our own.
    bool Start(std::function<void(Engine*)> configure = {}) {
        // Any earlier engine is dropped first, so two engines never share the one global
        // recording.
        t.reset();
        sjtest::EngineSetup setup;
        setup.useSound = true;
        // Initiation is held back so that configure can set states before System_Initiate brings
        // the library in.
        setup.initiate = false;
        t = std::make_unique<sjtest::TestEngine>(setup);
        // Library lookup and relative file names then resolve inside the temporary folder. The
        // tests load "fx.wav" and find dir/libbass.so there.
        sjtest::PointEngineAt(t->impl, dir.path());
        if (configure) configure(t->engine);
        const bool ok = t->engine->System_Initiate();
        // The calls made during start are wiped, so a test's expectations see only what it does
        // itself. Tests that check the start calls build their TestEngine directly.
        record.calls.clear();
        return ok;
    }
    Engine* e() { return t->engine; }
    Sound& sound() { return t->impl->sound; }

    // opened lists every path tried, in order. present lists the paths that open successfully.
    fakebass::Loader loader;
    sjtest::TempDir dir;
    std::unique_ptr<sjtest::TestEngine> t;
};

// ---- start and stop ----

TEST_F(EngineSound, LooksBesideTheProgramFirstThenOnTheLibraryPath) {
    // By default only the bare name is present. The program's folder is tried first and fails,
    // then the bare name is tried.
    ASSERT_TRUE(Start());
    EXPECT_EQ(loader.opened, (Calls{dir.path() + "/libbass.so", "libbass.so"}));

    t.reset();
    loader.opened.clear();
    // Once the library sits beside the program, the bare name is never tried.
    loader.present = {dir.path() + "/libbass.so"};
    ASSERT_TRUE(Start());
    EXPECT_EQ(loader.opened, (Calls{dir.path() + "/libbass.so"}));
}

TEST_F(EngineSound, StartsOnTheDefaultDeviceAtTheStateRateAndLogsIt) {
    ASSERT_TRUE(Start([&](Engine* e) {
        // The log file is set before start, so the device and rate lines are written during
        // System_Initiate.
        e->System_SetStateString(STATE_LOG_FILE, dir.File("log.txt").c_str());
        e->System_SetStateInt(STATE_SAMPLE_RATE, 22050);
        e->System_SetStateInt(STATE_FX_VOLUME, 40);
        e->System_SetStateInt(STATE_MUSIC_VOLUME, 60);
        e->System_SetStateInt(STATE_STREAM_VOLUME, 80);
        fakebass::record.calls.clear();
    }));
    EXPECT_FALSE(sound().Silent());
    const std::string log = sjtest::ReadFile(dir.File("log.txt"));
    EXPECT_NE(log.find("Sound Device: fake device\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Sample rate: 22050\n\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("BASS Init failed"), std::string::npos);
    // The rate is frozen once the library is in.
    e()->System_SetStateInt(STATE_SAMPLE_RATE, 48000);
    // The set to 48000 is ignored, and the state still reads 22050.
    EXPECT_EQ(e()->System_GetStateInt(STATE_SAMPLE_RATE), 22050);
}

// This test builds its own engine so Start() cannot clear the start calls. The default rate 44100
// reaches Init, then the fx, music and stream volumes follow as SetConfig options 4, 6 and 5, in
// that order.
TEST_F(EngineSound, StartCallsInOrder) {
    sjtest::EngineSetup setup;
    setup.useSound = true;
    setup.configure = [](Engine* e) {
        e->System_SetStateInt(STATE_FX_VOLUME, 40);
        e->System_SetStateInt(STATE_MUSIC_VOLUME, 60);
        e->System_SetStateInt(STATE_STREAM_VOLUME, 80);
    };
    t = std::make_unique<sjtest::TestEngine>(setup);
    ASSERT_TRUE(t->initiated);
    // Device -1 is the one StartsOnTheDefaultDevice refers to. The last logged 0 is the fake's
    // mark for a null class id pointer.
    EXPECT_EQ(record.calls, (Calls{Call("GetVersion"), Call("Init", {-1, 44100, 0, 0}),
                                   Call("GetDeviceDescription", {1}),
                                   Call("SetConfig", {4, 40}), Call("SetConfig", {6, 60}),
                                   Call("SetConfig", {5, 80})}));
}

TEST_F(EngineSound, AFailingDeviceFallsBackToNoSound) {
    // The fake then refuses every device except 0.
    config.initDefault = false;
    ASSERT_TRUE(Start([&](Engine* e) {
        e->System_SetStateString(STATE_LOG_FILE, dir.File("log.txt").c_str());
        fakebass::record.calls.clear();
    }));
    // The start still succeeds, but the engine stays silent.
    EXPECT_TRUE(sound().Silent());
    const std::string log = sjtest::ReadFile(dir.File("log.txt"));
    EXPECT_NE(log.find("BASS Init failed, using no sound\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Sound Device"), std::string::npos);
    // Silent: effects and streams load as the stand-in handle 1, untouched.
    const char bytes[] = "RIFF";
    // While silent, both loads answer 1 without calling the library, as the empty recording shows.
    EXPECT_EQ(e()->Effect_Load(bytes, 4), 1u);
    EXPECT_EQ(e()->Stream_Load(bytes, 4), 1u);
    EXPECT_TRUE(record.calls.empty());
}

// When the default device fails, Init is tried again at the same rate with device 0, which the
// fake always accepts.
TEST_F(EngineSound, FailingDeviceCallsTheNoSoundDevice) {
    config.initDefault = false;
    sjtest::EngineSetup setup;
    setup.useSound = true;
    t = std::make_unique<sjtest::TestEngine>(setup);
    ASSERT_TRUE(t->initiated);
    EXPECT_EQ(CallsOf({"Init"}), (Calls{Call("Init", {-1, 44100, 0, 0}), Call("Init", {0, 44100, 0, 0})}));
}

TEST_F(EngineSound, MissingLibraryFailsTheStart) {
    // With nothing present, both paths fail to open.
    loader.present.clear();
    EXPECT_FALSE(Start());
    EXPECT_STREQ(e()->System_GetErrorMessage(), "Can't load BASS.DLL");
    // A failed sound start shuts the engine down again, leaving no window handle.
    EXPECT_EQ(e()->System_GetStateHwnd(STATE_HWND), nullptr);  // shut down again
}

// The rows show that only the top 16 bits are checked. Any low half passes with 0x0203, while
// 0x0202, 0x0204 and a top of 0x0303 fail. 0x00000203 also fails, because its 0x0203 sits in the
// low half.
TEST_F(EngineSound, OnlyVersionTwoPointThreeStarts) {
    struct Row {
        std::uint32_t version;
        bool starts;
    };
    for (Row r : {Row{0x02030000, true}, Row{0x0203FFFF, true}, Row{0x02020000, false},
                  Row{0x02040000, false}, Row{0x03030000, false}, Row{0x00000203, false}}) {
        // Reset runs per row, because the fixture's SetUp runs only once per test.
        fakebass::Reset();
        config.version = r.version;
        EXPECT_EQ(Start(), r.starts) << std::hex << r.version;
        if (!r.starts) {
            EXPECT_STREQ(e()->System_GetErrorMessage(), "Incorrect BASS.DLL version");
            // A rejected version leaves no library loaded.
            EXPECT_FALSE(sound().Loaded());
        }
        t.reset();
    }
}

// Each of the three named entry points is removed in turn. A library lacking it gets the same
// message as a wrong version.
TEST_F(EngineSound, ALibraryWithoutAnEntryPointIsTheWrongVersion) {
    for (const char* name : {"BASS_GetVersion", "BASS_ChannelBytes2Seconds", "BASS_SampleCreateDone"}) {
        fakebass::Reset();
        config.missing = {name};
        EXPECT_FALSE(Start()) << name;
        EXPECT_STREQ(e()->System_GetErrorMessage(), "Incorrect BASS.DLL version") << name;
        t.reset();
    }
}

// Each volume state set after start is passed on right away as a SetConfig call. The rows pair fx
// with option 4, music with 6 and stream with 5.
TEST_F(EngineSound, VolumeStatesReachTheLibraryAtOnce) {
    ASSERT_TRUE(Start());
    struct Row {
        EngineIntState state;
        int option;
    };
    for (Row r : {Row{STATE_FX_VOLUME, 4}, Row{STATE_MUSIC_VOLUME, 6}, Row{STATE_STREAM_VOLUME, 5}}) {
        record.calls.clear();
        e()->System_SetStateInt(r.state, 33);
        // Only SetConfig calls are kept, and the expected one only has to be among them.
        const Calls set = CallsOf({"SetConfig"});
        EXPECT_NE(std::find(set.begin(), set.end(), Call("SetConfig", {r.option, 33})), set.end())
            << r.option;
    }
}

// Turning sound off stops output, frees the device and closes the library, in that order. The
// "close" entry comes from Loader::Close.
TEST_F(EngineSound, SoundOffStopsFreesAndUnloads) {
    ASSERT_TRUE(Start());
    e()->System_SetStateBool(STATE_USE_SOUND, false);
    EXPECT_EQ(record.calls, (Calls{Call("Stop"), Call("Free"), "close"}));
    EXPECT_FALSE(sound().Loaded());
    // And on again while the window exists.
    record.calls.clear();
    // Turning it back on loads and initiates again. There is a single Init because the default
    // device succeeds.
    e()->System_SetStateBool(STATE_USE_SOUND, true);
    EXPECT_TRUE(sound().Loaded());
    EXPECT_EQ(CallsOf({"Init"}), (Calls{Call("Init", {-1, 44100, 0, 0})}));
}

// With sound off at construction the library is never opened. Handles answer 0, numbers and
// lengths -1, and states false.
TEST_F(EngineSound, WithoutTheLibraryEveryOperationAnswersNothing) {
    sjtest::EngineSetup setup;  // sound off
    t = std::make_unique<sjtest::TestEngine>(setup);
    Engine* x = e();
    const char bytes[] = "data";
    EXPECT_EQ(x->Effect_Load(bytes, 4), 0u);
    EXPECT_EQ(x->Effect_Play(5), 0u);
    EXPECT_EQ(x->Effect_PlayEx(5, 50, 0, 1.0f, false), 0u);
    EXPECT_EQ(x->Music_Load(bytes, 4), 0u);
    EXPECT_EQ(x->Music_Play(5, true, 50, 0, 0), 0u);
    EXPECT_EQ(x->Music_GetAmplification(5), -1);
    EXPECT_EQ(x->Music_GetLength(5), -1);
    // The outputs start at 7 to show that a failed Music_GetPos leaves them unwritten.
    int order = 7, row = 7;
    EXPECT_FALSE(x->Music_GetPos(5, &order, &row));
    EXPECT_EQ(order, 7);
    EXPECT_EQ(x->Music_GetInstrVolume(5, 1), -1);
    EXPECT_EQ(x->Music_GetChannelVolume(5, 1), -1);
    EXPECT_EQ(x->Stream_Load(bytes, 4), 0u);
    EXPECT_EQ(x->Stream_Play(5, true, 50), 0u);
    EXPECT_FALSE(x->Channel_IsPlaying(5));
    EXPECT_EQ(x->Channel_GetLength(5), -1.0f);
    EXPECT_EQ(x->Channel_GetPos(5), -1.0f);
    EXPECT_FALSE(x->Channel_IsSliding(5));
    // Frees, slides and stop-all on an engine without the library also make no call.
    x->Effect_Free(5);
    x->Music_Free(5);
    x->Stream_Free(5);
    x->Channel_SlideTo(5, 1.0f, 1, 1, 1.0f);
    x->Channel_StopAll();
    EXPECT_TRUE(record.calls.empty());
    EXPECT_TRUE(loader.opened.empty());
}

// ---- effects ----

TEST_F(EngineSound, EffectFromMemoryIsASampleOfFourPlaybacksOverridingTheQuietest) {
    // SampleLoad gets mem 1, offset 0, the length 10, at most 4 playbacks and flags 0x10000. The
    // handle 11 is the fake's default sampleLoad answer.
    ASSERT_TRUE(Start());
    const char bytes[] = "0123456789";
    EXPECT_EQ(e()->Effect_Load(bytes, 10), 11u);
    EXPECT_EQ(record.calls, (Calls{Call("SampleLoad", {1, 0, 10, 4, 0x10000})}));
    // The caller's own buffer pointer is what reaches SampleLoad.
    EXPECT_EQ(record.dataSeen, (std::vector<const void*>{bytes}));
}

TEST_F(EngineSound, EffectFromAFileLoadsItsBytes) {
    // The file is written before Start. Size 0 makes the first argument a file name, resolved in
    // dir, and all 300 of its bytes reach SampleLoad.
    sjtest::WriteFile(dir.File("fx.wav"), std::string(300, 'x'));
    ASSERT_TRUE(Start());
    EXPECT_EQ(e()->Effect_Load("fx.wav", 0), 11u);
    EXPECT_EQ(record.dataSizes, (std::vector<std::uint32_t>{300}));
    record.calls.clear();
    // A missing file answers 0 before any library call.
    EXPECT_EQ(e()->Effect_Load("missing.wav", 0), 0u);
    EXPECT_TRUE(record.calls.empty());
}

// The decoded length of a sound that is no plain sample, and the sample
// made for it: the length is halved for mono and halved again unless 8-bit.
TEST_F(EngineSound, EffectFallbackMakesASampleOfTheStatedLength) {
    struct Row {
        std::uint32_t chans, flags;
        std::uint64_t bytes, length;
    };
    for (Row r : {Row{2, 0, 4000, 2000}, Row{1, 0, 4000, 1000}, Row{2, 1, 4000, 4000},
                  Row{1, 1, 4000, 2000}, Row{2, 0, 6, 3}}) {
        fakebass::Reset();
        ASSERT_TRUE(Start());
        // With SampleLoad answering 0, the bytes are opened as stream 21, its length and info are
        // read, a sample is created and filled from it, and the stream is freed.
        config.sampleLoad = 0;
        // The fake's ChannelGetLength gives streamLength only for the stream handle 21.
        config.streamLength = r.bytes;
        config.info = BassChannelInfo{32000, r.chans, r.flags | kBassFlagDecode, 2};
        const char bytes[] = "OggS";
        // The 12 is the fake's default SampleCreateDone answer.
        EXPECT_EQ(e()->Effect_Load(bytes, 4), 12u);
        // The sample keeps the stream's flags and adds the override-quietest flag.
        const long long flags = r.flags | kBassFlagDecode | kBassFlagOverrideQuietest;
        // The ChannelGetData request is the sample length in bytes: one per value when 8-bit, two
        // otherwise. For example, 4000 mono 16-bit bytes give length 1000 and a request of 2000.
        const long long room = (long long)r.length * ((r.flags & 1) ? 1 : 2);
        EXPECT_EQ(record.calls,
                  (Calls{Call("SampleLoad", {1, 0, 4, 4, 0x10000}),
                         Call("StreamCreateFile", {1, 0, 4, 0x200000}), Call("ChannelGetLength", {21}),
                         Call("ChannelGetInfo", {21}),
                         Call("SampleCreate", {(long long)r.length, 32000, 2, 4, flags}),
                         Call("ChannelGetData", {21, room}), Call("SampleCreateDone"),
                         Call("StreamFree", {21})}))
            << r.chans << " channels, flags " << r.flags;
        // The request must fit inside the buffer SampleCreate handed out.
        EXPECT_LE(record.asked, record.createdBytes);
        t.reset();
    }
}

TEST_F(EngineSound, EffectFallbackFailuresAreTold) {
    const char bytes[] = "OggS";
    ASSERT_TRUE(Start());
    config.sampleLoad = 0;
    // When SampleCreate fails, the stream is still freed and no data is read.
    config.sampleCreate = false;
    EXPECT_EQ(e()->Effect_Load(bytes, 4), 0u);
    EXPECT_STREQ(e()->System_GetErrorMessage(), "Can't create sound effect: Not enough memory");
    EXPECT_EQ(CallsOf({"StreamFree", "ChannelGetData"}), (Calls{Call("StreamFree", {21})}));

    record.calls.clear();
    config.sampleCreate = true;
    // When SampleCreateDone fails, the message is the shorter one and the stream is still freed.
    config.sampleCreateDone = 0;
    EXPECT_EQ(e()->Effect_Load(bytes, 4), 0u);
    EXPECT_STREQ(e()->System_GetErrorMessage(), "Can't create sound effect");
    EXPECT_EQ(CallsOf({"StreamFree"}), (Calls{Call("StreamFree", {21})}));

    // Neither a sample nor a stream: nothing made, nothing more asked.
    record.calls.clear();
    // When no stream opens either, nothing is created and nothing is freed.
    config.streamCreate = 0;
    EXPECT_EQ(e()->Effect_Load(bytes, 4), 0u);
    EXPECT_EQ(CallsOf({"SampleCreate", "StreamFree"}), Calls{});

    // A decoded length beyond what a sample can hold.
    record.calls.clear();
    config.streamCreate = 21;
    // 2^40 bytes is more than SampleCreate's 32-bit length can take, so the load stops before
    // SampleCreate with the memory message.
    config.streamLength = std::uint64_t(1) << 40;
    EXPECT_EQ(e()->Effect_Load(bytes, 4), 0u);
    EXPECT_STREQ(e()->System_GetErrorMessage(), "Can't create sound effect: Not enough memory");
    EXPECT_EQ(CallsOf({"SampleCreate"}), Calls{});
}

// A channel is asked for with onlyNew 0 and played with restart 1. The 41 is the fake's
// sampleChannel.
TEST_F(EngineSound, EffectPlayTakesANewChannelAndStartsIt) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(e()->Effect_Play(11), 41u);
    EXPECT_EQ(record.calls, (Calls{Call("SampleGetChannel", {11, 0}), Call("ChannelPlay", {41, 1})}));
}

// The rate is the sample's rate of 11025 times pitch, truncated: 1.5 gives 16537 and 0.5 gives
// 5512. Flag value 4 is set when looping and cleared otherwise, and other bits are kept, so
// 0x10004 without loop becomes 0x10000.
TEST_F(EngineSound, EffectPlayExSetsRateVolumePanAndTheLoopFlag) {
    struct Row {
        float pitch;
        bool loop;
        std::uint32_t sampleFlags;
        long long rate, flags;
    };
    for (Row r : {Row{1.5f, true, 0x10000, 16537, 0x10004}, Row{0.5f, false, 0x10004, 5512, 0x10000},
                  Row{1.0f, false, 0x10001, 11025, 0x10001}, Row{2.0f, true, 0x10005, 22050, 0x10005}}) {
        fakebass::Reset();
        ASSERT_TRUE(Start());
        config.sampleInfo.flags = r.sampleFlags;
        // Volume 40 and pan -30 pass through unchanged.
        EXPECT_EQ(e()->Effect_PlayEx(11, 40, -30, r.pitch, r.loop), 41u);
        EXPECT_EQ(record.calls,
                  (Calls{Call("SampleGetInfo", {11}), Call("SampleGetChannel", {11, 0}),
                         Call("ChannelSetAttributes", {41, r.rate, 40, -30}),
                         Call("ChannelSetFlags", {41, r.flags}), Call("ChannelPlay", {41, 1})}))
            << r.pitch;
        t.reset();
    }
}

TEST_F(EngineSound, EffectFree) {
    ASSERT_TRUE(Start());
    e()->Effect_Free(11);
    EXPECT_EQ(record.calls, (Calls{Call("SampleFree", {11})}));
}

// ---- music ----

TEST_F(EngineSound, MusicLoadsFromMemoryWithItsSize) {
    // MusicLoad gets mem 1, offset 0, length 10, flags 0x420200 and rate 0. The 31 is the fake's
    // default musicLoad answer.
    ASSERT_TRUE(Start());
    const char bytes[] = "M.K.module";
    EXPECT_EQ(e()->Music_Load(bytes, 10), 31u);
    EXPECT_EQ(record.calls, (Calls{Call("MusicLoad", {1, 0, 10, 0x420200, 0})}));

    // A 0 answer yields handle 0 and an error message.
    config.musicLoad = 0;
    EXPECT_EQ(e()->Music_Load(bytes, 10), 0u);
    EXPECT_STREQ(e()->System_GetErrorMessage(), "Can't load music");
}

// The position word holds the order in its low 16 bits and the row with 0x8000 in its high 16
// bits. A -1 order or row is taken from MusicGetOrderPosition, here order 3 and row 17. So (5, -1)
// gives 5 | ((17 | 0x8000) << 16).
TEST_F(EngineSound, MusicPositionWordKeepsOrderOrRowOnMinusOne) {
    struct Row {
        int order, row;
        long long word;
    };
    // The current position is order 3, row 17.
    for (Row r : {Row{-1, -1, 3 | ((17 | 0x8000LL) << 16)}, Row{5, -1, 5 | ((17 | 0x8000LL) << 16)},
                  Row{-1, 2, 3 | ((2 | 0x8000LL) << 16)}, Row{0, 0, 0x8000LL << 16},
                  Row{12, 63, 12 | ((63 | 0x8000LL) << 16)}}) {
        fakebass::Reset();
        ASSERT_TRUE(Start());
        // Playing keeps the info rate 22050 with pan 0, sets flag value 4 for the loop, and uses
        // restart 0, so play starts from the position just set.
        EXPECT_EQ(e()->Music_Play(31, true, 70, r.order, r.row), 31u);
        EXPECT_EQ(record.calls,
                  (Calls{Call("MusicGetOrderPosition", {31}), Call("ChannelSetPosition", {31, r.word}),
                         Call("ChannelGetInfo", {31}), Call("ChannelSetAttributes", {31, 22050, 70, 0}),
                         Call("ChannelSetFlags", {31, 4}), Call("ChannelPlay", {31, 0})}))
            << r.order << "," << r.row;
        record.calls.clear();
        // Music_SetPos builds the same word with the same lookup.
        e()->Music_SetPos(31, r.order, r.row);
        EXPECT_EQ(record.calls, (Calls{Call("MusicGetOrderPosition", {31}),
                                       Call("ChannelSetPosition", {31, r.word})}));
        t.reset();
    }
}

// Without loop, only flag value 4 is cleared: 0x420204 becomes 0x420200.
TEST_F(EngineSound, MusicPlayWithoutLoopClearsTheFlag) {
    ASSERT_TRUE(Start());
    config.info.flags = 0x420204;
    e()->Music_Play(31, false, 10, 0, 0);
    EXPECT_EQ(CallsOf({"ChannelSetFlags"}), (Calls{Call("ChannelSetFlags", {31, 0x420200})}));
}

// The fake's default position splits into order 3 and row 17. An answer of 0xFFFFFFFF makes
// Music_GetPos return false and leave both outputs as they were.
TEST_F(EngineSound, MusicGetPosSplitsTheWord) {
    ASSERT_TRUE(Start());
    int order = -5, row = -5;
    EXPECT_TRUE(e()->Music_GetPos(31, &order, &row));
    EXPECT_EQ(order, 3);
    EXPECT_EQ(row, 17);
    config.orderPosition = 0xFFFFFFFFu;
    order = row = -5;
    EXPECT_FALSE(e()->Music_GetPos(31, &order, &row));
    EXPECT_EQ(order, -5);
}

// Each setter is one MusicSetAttribute, and each getter returns the fake's 77. Amplification is
// attribute 0, instrument n is 0x200 + n (3 gives 0x203) and channel n is 0x100 + n (2 gives
// 0x102). The length is MusicGetOrders' count, 9.
TEST_F(EngineSound, MusicAttributes) {
    ASSERT_TRUE(Start());
    Engine* x = e();
    x->Music_SetAmplification(31, 45);
    EXPECT_EQ(x->Music_GetAmplification(31), 77);
    x->Music_SetInstrVolume(31, 3, 20);
    EXPECT_EQ(x->Music_GetInstrVolume(31, 3), 77);
    x->Music_SetChannelVolume(31, 2, 90);
    EXPECT_EQ(x->Music_GetChannelVolume(31, 2), 77);
    EXPECT_EQ(x->Music_GetLength(31), 9);
    EXPECT_EQ(record.calls,
              (Calls{Call("MusicSetAttribute", {31, 0, 45}), Call("MusicGetAttribute", {31, 0}),
                     Call("MusicSetAttribute", {31, 0x203, 20}), Call("MusicGetAttribute", {31, 0x203}),
                     Call("MusicSetAttribute", {31, 0x102, 90}), Call("MusicGetAttribute", {31, 0x102}),
                     Call("MusicGetOrders", {31})}));
    // Numbers outside their range never reach another attribute.
    record.calls.clear();
    // These channel and instrument numbers are out of range, so they are dropped without any call.
    // A getter for channel -1 answers -1.
    x->Music_SetChannelVolume(31, 256, 1);
    x->Music_SetChannelVolume(31, -256, 1);
    x->Music_SetInstrVolume(31, -0x200, 1);
    EXPECT_EQ(x->Music_GetChannelVolume(31, -1), -1);
    EXPECT_TRUE(record.calls.empty());
    x->Music_Free(31);
    EXPECT_EQ(record.calls, (Calls{Call("MusicFree", {31})}));
}

// ---- streams ----

TEST_F(EngineSound, StreamFromMemoryIsNotKept) {
    // A memory stream is opened with mem 1, offset 0, length 8 and flags 0. The caller keeps the
    // bytes, and the engine holds none.
    ASSERT_TRUE(Start());
    const char bytes[] = "OggS....";
    EXPECT_EQ(e()->Stream_Load(bytes, 8), 21u);
    EXPECT_EQ(record.calls, (Calls{Call("StreamCreateFile", {1, 0, 8, 0})}));
    EXPECT_EQ(sound().KeptStreams(), 0);
}

// A file stream's bytes are kept by the engine, one buffer per stream, until that stream is freed
// or sound stops.
TEST_F(EngineSound, StreamFromAFileKeepsItsBytesUntilFreed) {
    sjtest::WriteFile(dir.File("a.ogg"), std::string(64, 'a'));
    sjtest::WriteFile(dir.File("b.ogg"), std::string(32, 'b'));
    ASSERT_TRUE(Start());
    config.streamCreate = 21;
    EXPECT_EQ(e()->Stream_Load("a.ogg", 0), 21u);
    config.streamCreate = 22;
    EXPECT_EQ(e()->Stream_Load("b.ogg", 0), 22u);
    EXPECT_EQ(sound().KeptStreams(), 2);
    // The bytes handed over stay readable while their stream lives.
    EXPECT_EQ(std::memcmp(record.dataSeen[1], std::string(32, 'b').data(), 32), 0);
    e()->Stream_Free(21);
    EXPECT_EQ(sound().KeptStreams(), 1);
    // Handle 99 was never kept, so only the library call happens and the count stays at 1.
    e()->Stream_Free(99);  // not ours: freed in the library only
    EXPECT_EQ(sound().KeptStreams(), 1);
    EXPECT_EQ(CallsOf({"StreamFree"}), (Calls{Call("StreamFree", {21}), Call("StreamFree", {99})}));
    // Stop releases the rest.
    e()->System_SetStateBool(STATE_USE_SOUND, false);
    EXPECT_EQ(sound().KeptStreams(), 0);
}

// A failed stream answers 0, sets the message and keeps no bytes.
TEST_F(EngineSound, StreamFailureIsToldAndNothingKept) {
    sjtest::WriteFile(dir.File("bad.ogg"), "junk");
    ASSERT_TRUE(Start());
    config.streamCreate = 0;
    EXPECT_EQ(e()->Stream_Load("bad.ogg", 0), 0u);
    EXPECT_STREQ(e()->System_GetErrorMessage(), "Can't load stream");
    EXPECT_EQ(sound().KeptStreams(), 0);
}

// The rate comes from ChannelGetInfo and is kept, pan is 0, and flag value 4 is set for the loop.
// Restart 1 replays the stream from its start.
TEST_F(EngineSound, StreamPlayRestartsWithTheLoopFlag) {
    ASSERT_TRUE(Start());
    config.info.flags = 0;
    EXPECT_EQ(e()->Stream_Play(21, true, 55), 21u);
    EXPECT_EQ(record.calls, (Calls{Call("ChannelGetInfo", {21}), Call("ChannelSetAttributes", {21, 22050, 55, 0}),
                                   Call("ChannelSetFlags", {21, 4}), Call("ChannelPlay", {21, 1})}));
}

// ---- channels ----

TEST_F(EngineSound, ChannelOperationsMapOntoTheLibrary) {
    // Each row names a channel call and the library calls it must make, in order. Attributes left
    // unchanged are sent as -1 for rate and volume and -101 for pan.
    struct Row {
        const char* what;
        std::function<void(Engine*)> call;
        Calls expected;
    };
    // Pitch 1.25 on rate 22050 gives 27562.5, truncated to 27562. SetPos passes 2.5 s, logged in
    // milliseconds, then seeks to the fake's 1234. SlideTo(channel, seconds, volume, pan, pitch)
    // sends 0.25 s as 250 and pitch 2 as 44100; pitch -1 sends rate -1 without reading the info.
    // Stop-all is Stop followed by Start.
    const std::vector<Row> rows = {
        {"pan", [](Engine* x) { x->Channel_SetPanning(41, -60); },
         {Call("ChannelSetAttributes", {41, -1, -1, -60})}},
        {"volume", [](Engine* x) { x->Channel_SetVolume(41, 25); },
         {Call("ChannelSetAttributes", {41, -1, 25, -101})}},
        {"pitch", [](Engine* x) { x->Channel_SetPitch(41, 1.25f); },
         {Call("ChannelGetInfo", {41}), Call("ChannelSetAttributes", {41, 27562, -1, -101})}},
        {"pause", [](Engine* x) { x->Channel_Pause(41); }, {Call("ChannelPause", {41})}},
        {"resume", [](Engine* x) { x->Channel_Resume(41); }, {Call("ChannelPlay", {41, 0})}},
        {"stop", [](Engine* x) { x->Channel_Stop(41); }, {Call("ChannelStop", {41})}},
        {"pause all", [](Engine* x) { x->Channel_PauseAll(); }, {Call("Pause")}},
        {"resume all", [](Engine* x) { x->Channel_ResumeAll(); }, {Call("Start")}},
        {"stop all", [](Engine* x) { x->Channel_StopAll(); }, {Call("Stop"), Call("Start")}},
        {"set pos", [](Engine* x) { x->Channel_SetPos(41, 2.5f); },
         {Call("ChannelSeconds2Bytes", {41, 2500}), Call("ChannelSetPosition", {41, 1234})}},
        {"slide", [](Engine* x) { x->Channel_SlideTo(41, 0.25f, 30, 10, 2.0f); },
         {Call("ChannelGetInfo", {41}), Call("ChannelSlideAttributes", {41, 44100, 30, 10, 250})}},
        {"slide keeps rate", [](Engine* x) { x->Channel_SlideTo(41, 1.5f, -1, -101, -1.0f); },
         {Call("ChannelSlideAttributes", {41, -1, -1, -101, 1500})}},
    };
    ASSERT_TRUE(Start());
    for (const Row& r : rows) {
        // Each row starts from an empty recording.
        record.calls.clear();
        r.call(e());
        EXPECT_EQ(record.calls, r.expected) << r.what;
    }
}

TEST_F(EngineSound, ChannelQueries) {
    ASSERT_TRUE(Start());
    // Only kBassPlaying counts as playing among the four answers.
    for (std::uint32_t active : {kBassStopped, kBassPlaying, 2u, kBassPaused}) {
        config.active = active;
        EXPECT_EQ(e()->Channel_IsPlaying(41), active == kBassPlaying) << active;
    }
    config.sliding = 1;
    EXPECT_TRUE(e()->Channel_IsSliding(41));
    config.sliding = 0;
    EXPECT_FALSE(e()->Channel_IsSliding(41));
    record.calls.clear();
    // Lengths and positions are byte counts converted by ChannelBytes2Seconds. At the fake's 44100
    // bytes per second, 88200 bytes give 2 s and 44100 give 1 s.
    EXPECT_FLOAT_EQ(e()->Channel_GetLength(41), 2.0f);
    EXPECT_FLOAT_EQ(e()->Channel_GetPos(41), 1.0f);
    EXPECT_EQ(record.calls, (Calls{Call("ChannelGetLength", {41}), Call("ChannelBytes2Seconds", {41, 88200}),
                                   Call("ChannelGetPosition", {41}),
                                   Call("ChannelBytes2Seconds", {41, 44100})}));
}

}  // namespace
