// libbass.so itself, playing into SDL's disk audio driver: what was mixed,
// slides, music positions, global volumes, loaders that refuse bad bytes
// and handles that are gone.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/bass/bass_api.h"
#include "tests/sound/sound_files.h"

namespace {

using soundtest::kRate;
using soundtest::Peak;

// Amplitude of every generated sine; expected levels are fractions of it.
constexpr float kAmp = 0.8f;

// The demo tune's path comes from a build definition; ReadFile's result is empty if the file is
// missing, which tests that need the tune check for.
std::string Tune() { return sjtest::ReadFile(SJ_DEMO_TUNE); }

// Waits until the channel has been mixed up to the given second of its own
// (then a little longer, for the output to be written). On a busy machine
// the output runs late, so a fixed wait would catch too little of it.
void MixedFor(std::uint32_t handle, float seconds) {
    // At most 500 polls of 10 ms, about five seconds; after that the caller goes on and its own
    // checks fail.
    for (int i = 0; i < 500; ++i) {
        const std::uint64_t pos = BASS_ChannelGetPosition(handle);
        // A position of all ones means the position is unknown, so polling continues.
        if (pos != ~std::uint64_t(0) && BASS_ChannelBytes2Seconds(handle, pos) >= seconds) break;
        soundtest::Wait(10);
    }
    soundtest::Wait(50);
}

// The same for a module: until it plays the given row of order 0.
void MixedToRow(std::uint32_t music, std::uint32_t row) {
    // The low word is the order and the high word is the row: waiting for row 16 stops at
    // 0x00100000, or earlier if order 0 has already passed.
    for (int i = 0; i < 500; ++i) {
        const std::uint32_t pos = BASS_MusicGetOrderPosition(music);
        if (pos != 0xFFFFFFFFu && ((pos & 0xFFFF) > 0 || (pos >> 16) >= row)) break;
        soundtest::Wait(10);
    }
    soundtest::Wait(50);
}

// The library on the disk driver for one test; Output() ends the output and
// returns what was written.
class Library : public ::testing::Test {
protected:
    void SetUp() override {
        // The output of each test goes to out.raw in its own temporary directory; device -1 is the
        // default device, which is the disk driver here.
        soundtest::UseDiskOutput(dir.File("out.raw"));
        ASSERT_TRUE(BASS_Init(-1, kRate, 0, nullptr, nullptr));
    }
    // When Output has already freed the library, this second BASS_Free returns false, and that
    // result is ignored.
    void TearDown() override { BASS_Free(); }
    std::vector<float> Output() {
        // The file is read only after BASS_Free ends the output, so it holds everything that was
        // mixed.
        BASS_Free();
        return soundtest::ReadOutput(dir.File("out.raw"));
    }
    static std::uint32_t LoadSample(const std::string& bytes, std::uint32_t max = 4,
                                    std::uint32_t flags = kBassFlagOverrideQuietest) {
        // A first argument of 1 loads from memory; FilesLoadByName passes 0 and a path to load a
        // file instead.
        return BASS_SampleLoad(1, bytes.data(), 0, std::uint32_t(bytes.size()), max, flags);
    }
    // Built before SetUp runs, so out.raw has a directory when the output starts.
    sjtest::TempDir dir;
};

// ---- what is mixed ----

TEST_F(Library, VolumeAndPanSetEachSidesLevel) {
    struct Row {
        int volume, pan;
        float left, right;
    };
    const std::string wav = soundtest::Wav(soundtest::Sine(441, 1.0, kRate, 1, kAmp), 1);
    // Volume scales both sides and pan lowers only the far side: for volume 20 and pan 50, right =
    // 0.2 and left = 0.2 × 0.5 = 0.1; for volume 50 and pan -100, left = 0.5 and right = 0.
    for (Row r : {Row{50, -100, 0.5f, 0.0f}, Row{100, 100, 0.0f, 1.0f}, Row{100, 0, 1.0f, 1.0f},
                  Row{20, 50, 0.1f, 0.2f}, Row{0, 0, 0.0f, 0.0f}}) {
        // After Output, BASS_Free has already run, so this call matters only for the first row,
        // where SetUp started the library.
        BASS_Free();  // each row on a fresh output
        ASSERT_TRUE(BASS_Init(-1, kRate, 0, nullptr, nullptr));
        const std::uint32_t sample = LoadSample(wav);
        ASSERT_NE(sample, 0u);
        const std::uint32_t chn = BASS_SampleGetChannel(sample, 0);
        // A frequency of -1 keeps the sample's own rate.
        ASSERT_TRUE(BASS_ChannelSetAttributes(chn, -1, r.volume, r.pan));
        ASSERT_TRUE(BASS_ChannelPlay(chn, 1));
        MixedFor(chn, 0.15f);
        const auto out = Output();
        const auto l = Peak(out);
        EXPECT_NEAR(l.left, r.left * kAmp, 0.01f) << r.volume << "/" << r.pan;
        EXPECT_NEAR(l.right, r.right * kAmp, 0.01f) << r.volume << "/" << r.pan;
        // A side panned fully away must be exactly silent, not just below the tolerance.
        if (r.right == 0.0f) EXPECT_EQ(l.right, 0.0f);
    }
}

TEST_F(Library, RateSetsThePitch) {
    const std::string wav = soundtest::Wav(soundtest::Sine(441, 1.0, kRate, 1, kAmp), 1);
    const std::uint32_t sample = LoadSample(wav);
    const std::uint32_t chn = BASS_SampleGetChannel(sample, 0);
    // Playing a sample recorded at kRate at twice that rate doubles 441 Hz to 882 Hz.
    BASS_ChannelSetAttributes(chn, kRate * 2, 100, 0);
    BASS_ChannelPlay(chn, 1);
    MixedFor(chn, 0.3f);
    const auto out = Output();
    // Counting starts at the first sound, so silence before the output starts does not count.
    const std::size_t from = soundtest::FirstSound(out);
    // A tenth of a second at twice the rate: 88 periods of 441 Hz.
    EXPECT_NEAR(soundtest::Crossings(out, from, from + kRate / 10), 88, 2);
}

TEST_F(Library, ASlideReachesItsTarget) {
    const std::string wav = soundtest::Wav(soundtest::Sine(441, 2.0, kRate, 1, kAmp), 1);
    const std::uint32_t chn = BASS_SampleGetChannel(LoadSample(wav), 0);
    BASS_ChannelPlay(chn, 1);
    // Slides over 150 ms to volume 20 and full right pan, with the frequency (-1) left as it is.
    ASSERT_TRUE(BASS_ChannelSlideAttributes(chn, -1, 20, 100, 150));
    EXPECT_EQ(BASS_ChannelIsSliding(chn), 1u);
    // 450 ms is three times the slide's length, so the slide must have ended by now.
    soundtest::Wait(450);
    EXPECT_EQ(BASS_ChannelIsSliding(chn), 0u);
    std::uint32_t freq = 0, volume = 0;
    std::int32_t pan = 0;
    ASSERT_TRUE(BASS_ChannelGetAttributes(chn, &freq, &volume, &pan));
    EXPECT_EQ(volume, 20u);
    EXPECT_EQ(pan, 100);
    EXPECT_EQ(freq, std::uint32_t(kRate));
    const auto out = Output();
    // Frame count of the stereo output; the tail checked below is its last tenth of a second, well
    // after the slide ended.
    const std::size_t end = out.size() / 2;
    const auto tail = Peak(out, end - kRate / 10, end);
    EXPECT_NEAR(tail.left, 0.0f, 0.001f);
    // Full right pan leaves the right side at volume 20: 0.2 × 0.8 = 0.16.
    EXPECT_NEAR(tail.right, 0.2f * kAmp, 0.01f);
    const std::size_t from = soundtest::FirstSound(out);
    // The first 20 ms, while the volume is still near 100.
    EXPECT_GT(Peak(out, from, from + kRate / 50).left, 0.7f * kAmp);  // before the slide took hold
}

TEST_F(Library, GlobalVolumesScaleTheirKind) {
    const std::string wav = soundtest::Wav(soundtest::Sine(441, 1.0, kRate, 1, kAmp), 1);
    struct Row {
        const char* kind;
        std::uint32_t option;
        std::uint32_t value;
        float level;
    };
    for (Row r : {Row{"sample", kBassConfigSampleVolume, 25, 0.25f},
                  Row{"sample, stream volume", kBassConfigStreamVolume, 10, 1.0f},
                  Row{"stream", kBassConfigStreamVolume, 50, 0.5f},
                  Row{"stream, music volume", kBassConfigMusicVolume, 0, 1.0f}}) {
        BASS_Free();
        ASSERT_TRUE(BASS_Init(-1, kRate, 0, nullptr, nullptr));
        // All three volumes are set back to 100, so each row measures only its own option.
        for (std::uint32_t o : {kBassConfigSampleVolume, kBassConfigStreamVolume, kBassConfigMusicVolume})
            BASS_SetConfig(o, 100);
        ASSERT_TRUE(BASS_SetConfig(r.option, r.value));
        std::uint32_t chn = 0;
        // Rows whose kind starts with "sample" play a sample channel; the other rows play a stream
        // over the same WAV bytes.
        if (std::strncmp(r.kind, "sample", 6) == 0) {
            chn = BASS_SampleGetChannel(LoadSample(wav), 0);
        } else {
            // Rows like "sample, stream volume" check that a global volume leaves other kinds at
            // level 1.0.
            chn = BASS_StreamCreateFile(1, wav.data(), 0, std::uint32_t(wav.size()), 0);
        }
        ASSERT_NE(chn, 0u) << r.kind;
        BASS_ChannelPlay(chn, 1);
        MixedFor(chn, 0.15f);
        const auto l = Peak(Output());
        EXPECT_NEAR(l.left, r.level * kAmp, 0.01f) << r.kind;
        EXPECT_NEAR(l.right, r.level * kAmp, 0.01f) << r.kind;
    }
    // Option 7 is not one of the three volume options and is refused.
    EXPECT_FALSE(BASS_SetConfig(7, 50));
}

TEST_F(Library, MusicVolumeAndAmplificationScaleTheTune) {
    const std::string tune = Tune();
    ASSERT_FALSE(tune.empty());
    struct Row {
        std::uint32_t musicVolume, amplify;
        float ratio;  // to the tune at full volume and amplification 50
    };
    // Set by the first row, which must stay first because the later ratios divide by it.
    float reference = 0;
    for (Row r : {Row{100, 50, 1.0f}, Row{50, 50, 0.5f}, Row{100, 25, 0.5f}, Row{0, 50, 0.0f},
                  Row{100, 0, 0.0f}}) {
        BASS_Free();
        ASSERT_TRUE(BASS_Init(-1, kRate, 0, nullptr, nullptr));
        BASS_SetConfig(kBassConfigMusicVolume, r.musicVolume);
        const std::uint32_t music = BASS_MusicLoad(1, tune.data(), 0, std::uint32_t(tune.size()), 0, 0);
        ASSERT_NE(music, 0u);
        // A freshly loaded module starts at amplification 50, the level the ratios are measured
        // against.
        EXPECT_EQ(BASS_MusicGetAttribute(music, kBassMusicAmplify), 50u);
        BASS_MusicSetAttribute(music, kBassMusicAmplify, r.amplify);
        BASS_ChannelPlay(music, 1);
        MixedFor(music, 0.3f);
        const auto out = Output();
        const std::size_t from = soundtest::FirstSound(out);
        const auto l = Peak(out, from, from + kRate / 5);
        if (r.ratio == 1.0f) {
            reference = l.left;
            ASSERT_GT(reference, 0.05f);
        } else {
            EXPECT_NEAR(l.left, r.ratio * reference, 0.05f * reference)
                << r.musicVolume << "/" << r.amplify;
        }
    }
}

// ---- music positions ----

TEST_F(Library, MusicOrderPositionAdvances) {
    const std::string tune = Tune();
    const std::uint32_t music = BASS_MusicLoad(1, tune.data(), 0, std::uint32_t(tune.size()), 0, 0);
    ASSERT_NE(music, 0u);
    // The demo tune has four orders.
    EXPECT_EQ(BASS_MusicGetOrders(music), 4u);
    // Order 0, row 60: four rows before the next order.
    ASSERT_TRUE(BASS_ChannelSetPosition(music, 0u | ((60u | 0x8000u) << 16)));
    EXPECT_EQ(BASS_MusicGetOrderPosition(music), 0u | (60u << 16));
    ASSERT_TRUE(BASS_ChannelPlay(music, 0));
    std::uint32_t pos = 0;
    // Waits up to about two seconds for the order to leave 0.
    for (int i = 0; i < 200 && (pos & 0xFFFF) == 0; ++i) {
        soundtest::Wait(10);
        pos = BASS_MusicGetOrderPosition(music);
    }
    EXPECT_EQ(pos & 0xFFFF, 1u);
    // Only four rows were left, so order 1 has just begun when the poll sees it.
    EXPECT_LT(pos >> 16, 16u);
    // An order past the end is refused and the position stays.
    EXPECT_FALSE(BASS_ChannelSetPosition(music, 9u | (0x8000u << 16)));
    EXPECT_GE(BASS_MusicGetOrderPosition(music) & 0xFFFF, 1u);
}

TEST_F(Library, MusicWithoutLoopStopsAtItsEndAndWithLoopGoesOn) {
    const std::string tune = Tune();
    for (bool loop : {false, true}) {
        const std::uint32_t music = BASS_MusicLoad(1, tune.data(), 0, std::uint32_t(tune.size()), 0, 0);
        BASS_ChannelSetFlags(music, loop ? kBassFlagLoop : 0);
        // The last order's last rows.
        ASSERT_TRUE(BASS_ChannelSetPosition(music, 3u | ((62u | 0x8000u) << 16)));
        BASS_ChannelPlay(music, 0);
        // 600 ms is enough for those rows to finish, so a tune that does not loop has stopped.
        soundtest::Wait(600);
        EXPECT_EQ(BASS_ChannelIsActive(music), loop ? kBassPlaying : kBassStopped) << loop;
        // Each pass loads its own copy, so the loop flag from one pass never reaches the other.
        BASS_MusicFree(music);
    }
}

TEST_F(Library, MusicChannelAndInstrumentVolumes) {
    const std::string tune = Tune();
    const std::uint32_t music = BASS_MusicLoad(1, tune.data(), 0, std::uint32_t(tune.size()), 0, 0);
    struct Row {
        std::uint32_t attrib, value;
        bool ok;
    };
    // Attributes are a base plus an index: channels 0 to 3 exist in the tune but channel 4 does
    // not, instrument 99 does not exist, and attribute 1 is no attribute.
    for (Row r : {Row{kBassMusicChannelVolume + 0, 30, true}, Row{kBassMusicChannelVolume + 3, 0, true},
                  Row{kBassMusicChannelVolume + 4, 50, false}, Row{kBassMusicInstrumentVolume + 0, 0, true},
                  Row{kBassMusicInstrumentVolume + 3, 70, true},
                  Row{kBassMusicInstrumentVolume + 99, 70, false}, Row{1, 10, false}}) {
        EXPECT_EQ(BASS_MusicSetAttribute(music, r.attrib, r.value), r.ok ? 1 : 0) << std::hex << r.attrib;
        // A refused set stores nothing, so the getter gives all ones for that attribute.
        EXPECT_EQ(BASS_MusicGetAttribute(music, r.attrib), r.ok ? r.value : 0xFFFFFFFFu)
            << std::hex << r.attrib;
    }
    // Muting every channel silences the tune.
    for (std::uint32_t c = 0; c < 4; ++c) BASS_MusicSetAttribute(music, kBassMusicChannelVolume + c, 0);
    BASS_ChannelPlay(music, 1);
    soundtest::Wait(200);
    const auto l = Peak(Output());
    EXPECT_LT(l.left, 0.001f);
}

// ---- modules of every format ----

constexpr const char* kModuleFormats[] = {"mod", "xm", "s3m", "it"};

std::string TestModule(const std::string& song, const std::string& format) {
    // The test modules live in a build-defined directory as <song>.<format>.
    return sjtest::ReadFile(std::string(SJ_TEST_MODULE_DIR) + "/" + song + "." + format);
}

std::uint32_t LoadMusic(const std::string& bytes) {
    return BASS_MusicLoad(1, bytes.data(), 0, std::uint32_t(bytes.size()), 0, 0);
}

TEST_F(Library, ModulesOfEveryFormatLoadWithTheirOrders) {
    struct Row {
        const char* song;
        std::uint32_t orders;
    };
    for (const char* format : kModuleFormats) {
        for (Row r : {Row{"tune", 5}, Row{"tone", 1}}) {
            SCOPED_TRACE(std::string(r.song) + "." + format);
            const std::string bytes = TestModule(r.song, format);
            ASSERT_FALSE(bytes.empty());
            const std::uint32_t music = LoadMusic(bytes);
            ASSERT_NE(music, 0u);
            // Each format of a song must report the same order count: five for tune and one for
            // tone.
            EXPECT_EQ(BASS_MusicGetOrders(music), r.orders);
            // The last order is reachable.
            EXPECT_TRUE(BASS_ChannelSetPosition(music, (r.orders - 1) | (0x8000u << 16)));
            EXPECT_EQ(BASS_MusicGetOrderPosition(music), r.orders - 1);
            EXPECT_TRUE(BASS_MusicFree(music));
        }
    }
}

// tone.*: instrument 1 sounds from row 0 on channel 0, instrument 2 takes
// the channel over at row 8 and plays again at row 16 from a note that names
// no instrument; a row lasts three ticks at 250 BPM.
constexpr std::size_t kToneRow = kRate * 3 / 100;
// A row is kToneRow frames: a tick lasts 2.5 / BPM seconds, which is 10 ms at 250 BPM, so three
// ticks are 3/100 of a second.
constexpr std::size_t kToneSwitchRow = 8;
constexpr std::size_t kToneNoteRow = 16;

TEST_F(Library, InstrumentAndChannelVolumesScaleTheirNotes) {
    struct Row {
        std::uint32_t channel, first, second;  // volumes of channel 0 and instruments 1 and 2
        std::uint32_t startRow;
        // Levels before and after the switch, to full volume; started past
        // the switch, firstRatio is the level of row 16's note.
        float firstRatio, secondRatio;
    };
    // Channel volume scales both notes and instrument volume scales only its own: channel 50 with
    // instruments 100 and 50 gives 0.5 and 0.5 × 0.5 = 0.25.
    const Row rows[] = {
        {100, 50, 100, 0, 0.5f, 1.0f}, {100, 100, 50, 0, 1.0f, 0.5f},
        {100, 25, 0, 0, 0.25f, 0.0f},  {50, 100, 50, 0, 0.5f, 0.25f},
        // Started past the switch: the note of row 16 is instrument 2's.
        {100, 100, 50, 12, 0.5f, 0.0f}, {100, 50, 100, 12, 1.0f, 0.0f},
    };
    struct Format {
        const char* name;
        std::size_t lateBy;  // ProTracker sets the tempo from the second tick on
    };
    // For MOD files the first tick runs at the default 125 BPM (20 ms) instead of 10 ms, so every
    // later row comes 10 ms late, which is kRate/50 − kRate/100 frames.
    for (Format format : {Format{"mod", kRate / 50 - kRate / 100}, Format{"xm", 0}, Format{"s3m", 0},
                          Format{"it", 0}}) {
        const std::string tone = TestModule("tone", format.name);
        ASSERT_FALSE(tone.empty()) << format.name;
        struct Levels {
            float before, after, afterCut;
        };
        auto play = [&](const Row& r) {
            // Every play starts a fresh output, because Output frees the library.
            BASS_Free();
            EXPECT_TRUE(BASS_Init(-1, kRate, 0, nullptr, nullptr));
            const std::uint32_t music = LoadMusic(tone);
            EXPECT_NE(music, 0u);
            EXPECT_TRUE(BASS_MusicSetAttribute(music, kBassMusicChannelVolume + 0, r.channel));
            EXPECT_TRUE(BASS_MusicSetAttribute(music, kBassMusicInstrumentVolume + 0, r.first));
            EXPECT_TRUE(BASS_MusicSetAttribute(music, kBassMusicInstrumentVolume + 1, r.second));
            // Row 12 lies between the switch at row 8 and the note at row 16.
            if (r.startRow) BASS_ChannelSetPosition(music, 0u | ((r.startRow | 0x8000u) << 16));
            BASS_ChannelPlay(music, 0);
            // A late start waits until row 23, so six full rows after row 16's note have been
            // mixed.
            MixedToRow(music, r.startRow ? kToneNoteRow + 7 : kToneNoteRow);
            const auto out = Output();
            const std::size_t from = soundtest::FirstSound(out);
            // Started past the switch the channel is silent up to row 16.
            if (r.startRow) return Levels{soundtest::Rms(out, from, from + 6 * kToneRow), 0, 0};
            auto rms = [&](std::size_t row, std::size_t end) {
                return soundtest::Rms(out, from + format.lateBy + row * kToneRow,
                                      from + format.lateBy + end * kToneRow);
            };
            // The windows skip row 0's attack and stop a row before the next change; afterCut also
            // skips the switch row, so the first note has had a row to fade.
            return Levels{rms(1, kToneSwitchRow - 1), rms(kToneSwitchRow, kToneNoteRow - 1),
                          rms(kToneSwitchRow + 1, kToneNoteRow - 1)};
        };
        // Everything at full volume gives the reference each row is divided by.
        const Levels full = play(Row{100, 100, 100, 0, 1.0f, 1.0f});
        ASSERT_GT(full.before, 0.05f) << format.name;
        // Both instruments must be equally loud at full volume, so before and after can share one
        // scale.
        ASSERT_NEAR(full.after, full.before, 0.02f * full.before) << format.name;
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(format.name) + " channel " + std::to_string(r.channel) +
                         ", instruments " + std::to_string(r.first) + "/" + std::to_string(r.second) +
                         " from row " + std::to_string(r.startRow));
            const Levels level = play(r);
            if (r.startRow) {
                // Row 16's note is played by instrument 2, so it is compared with full.after.
                EXPECT_NEAR(level.before / full.after, r.firstRatio, 0.02f);
                continue;
            }
            EXPECT_NEAR(level.before / full.before, r.firstRatio, 0.02f);
            // From the new note's first tick on.
            EXPECT_NEAR(level.after / full.after, r.secondRatio, 0.02f);
            if (r.secondRatio == 0.0f) {
                EXPECT_LT(level.afterCut, 1e-4f);  // once the cut note has faded
            }
        }
    }
}

// ---- streams ----

TEST_F(Library, StreamsLoopOrStop) {
    // A 0.15-second clip.
    const std::string ogg = soundtest::Ogg(soundtest::Sine(441, 0.15, kRate, 1, kAmp), 1);
    ASSERT_FALSE(ogg.empty());
    for (bool loop : {false, true}) {
        const std::uint32_t s = BASS_StreamCreateFile(1, ogg.data(), 0, std::uint32_t(ogg.size()), 0);
        ASSERT_NE(s, 0u);
        BassChannelInfo info{};
        ASSERT_TRUE(BASS_ChannelGetInfo(s, &info));
        EXPECT_EQ(info.chans, 2u);  // streams always decode to two channels
        EXPECT_EQ(info.freq, std::uint32_t(kRate));
        BASS_ChannelSetFlags(s, loop ? kBassFlagLoop : 0);
        BASS_ChannelPlay(s, 1);
        // 450 ms is three times the clip, so a clip that does not loop has ended.
        soundtest::Wait(450);
        EXPECT_EQ(BASS_ChannelIsActive(s), loop ? kBassPlaying : kBassStopped) << loop;
        // Stops the stream before freeing it, so the next pass starts with no channel playing.
        BASS_ChannelStop(s);
        BASS_StreamFree(s);
    }
}

TEST_F(Library, PauseHoldsAndStopEndsEveryChannel) {
    const std::string wav = soundtest::Wav(soundtest::Sine(441, 2.0, kRate, 1, kAmp), 1);
    const std::uint32_t s = BASS_StreamCreateFile(1, wav.data(), 0, std::uint32_t(wav.size()), 0);
    BASS_ChannelPlay(s, 1);
    soundtest::Wait(100);
    ASSERT_TRUE(BASS_Pause());
    soundtest::Wait(30);
    const std::uint64_t held = BASS_ChannelGetPosition(s);
    soundtest::Wait(150);
    // The position does not move while the output is paused, even though the channel still reports
    // that it is playing.
    EXPECT_EQ(BASS_ChannelGetPosition(s), held);
    EXPECT_EQ(BASS_ChannelIsActive(s), kBassPlaying);
    ASSERT_TRUE(BASS_Start());
    soundtest::Wait(100);
    EXPECT_GT(BASS_ChannelGetPosition(s), held);
    ASSERT_TRUE(BASS_Stop());
    EXPECT_EQ(BASS_ChannelIsActive(s), kBassStopped);
    // After BASS_Stop the channel is stopped, and pausing a stopped channel is refused.
    ASSERT_TRUE(BASS_ChannelPause(s) == 0);
}

TEST_F(Library, DecodingStreamFillsACreatedSampleWhole) {
    // Mono Ogg at 22050: the stream gives stereo 16-bit, and a sample made
    // of length bytes / 2 values takes all of it.
    const auto values = soundtest::Sine(441, 0.5, 22050, 1, kAmp);
    const std::string ogg = soundtest::Ogg(values, 1, 22050);
    const std::uint32_t s =
        BASS_StreamCreateFile(1, ogg.data(), 0, std::uint32_t(ogg.size()), kBassFlagDecode);
    ASSERT_NE(s, 0u);
    EXPECT_FALSE(BASS_ChannelPlay(s, 1));  // decoding streams are only read
    const std::uint64_t bytes = BASS_ChannelGetLength(s);
    // Each mono value becomes two channels of two bytes, which is four bytes.
    EXPECT_EQ(bytes, values.size() * 4);
    BassChannelInfo info{};
    BASS_ChannelGetInfo(s, &info);
    const auto length = std::uint32_t(bytes / 2);
    auto* buffer = static_cast<unsigned char*>(
        BASS_SampleCreate(length, info.freq, 2, 4, info.flags | kBassFlagOverrideQuietest));
    ASSERT_NE(buffer, nullptr);
    // One read returns the whole decoded length into the buffer the pending sample handed out.
    EXPECT_EQ(BASS_ChannelGetData(s, buffer, length * 2), bytes);
    const std::uint32_t sample = BASS_SampleCreateDone();
    ASSERT_NE(sample, 0u);
    // The sample keeps its data after the stream that filled it is freed.
    BASS_StreamFree(s);
    BassSampleInfo si{};
    ASSERT_TRUE(BASS_SampleGetInfo(sample, &si));
    EXPECT_EQ(si.length, bytes);
    EXPECT_EQ(si.freq, 22050u);
    const std::uint32_t chn = BASS_SampleGetChannel(sample, 0);
    // The sample's length in bytes, at 22050 Hz, must still be half a second.
    EXPECT_NEAR(BASS_ChannelBytes2Seconds(chn, BASS_ChannelGetLength(chn)), 0.5f, 0.001f);
    EXPECT_EQ(BASS_SampleCreateDone(), 0u);  // nothing pending any more
}

TEST_F(Library, CreatedEightBitSamplePlaysAtItsLevel) {
    // 8-bit unsigned stereo: left a square of +-64, right silent.
    const std::uint32_t frames = 8000;
    // Room for frames × 2 one-byte values (two channels), at 8000 Hz, so one second.
    auto* buffer = static_cast<unsigned char*>(BASS_SampleCreate(frames * 2, 8000, 2, 1, kBassFlag8Bit));
    ASSERT_NE(buffer, nullptr);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // Flips every 20 frames between 64 and 192, that is 128 ± 64 with 128 as silence, so the
        // level is 64/128 = 0.5.
        buffer[i * 2] = (i / 20) % 2 ? 128 + 64 : 128 - 64;
        EXPECT_EQ(buffer[i * 2 + 1], 128);  // handed out silent
    }
    const std::uint32_t sample = BASS_SampleCreateDone();
    // The second argument (1) asks for a new channel only.
    const std::uint32_t chn = BASS_SampleGetChannel(sample, 1);
    BASS_ChannelPlay(chn, 1);
    MixedFor(chn, 0.15f);
    const auto l = Peak(Output());
    EXPECT_NEAR(l.left, 0.5f, 0.01f);
    EXPECT_EQ(l.right, 0.0f);
}

// ---- samples' channels ----

TEST_F(Library, AFullSampleTakesOverItsQuietestChannel) {
    const std::string wav = soundtest::Wav(soundtest::Sine(441, 1.0, kRate, 1, kAmp), 1);
    // The sample may have at most two channels.
    const std::uint32_t sample = LoadSample(wav, 2);
    const std::uint32_t a = BASS_SampleGetChannel(sample, 0);
    const std::uint32_t b = BASS_SampleGetChannel(sample, 0);
    BASS_ChannelSetAttributes(a, -1, 80, -101);
    // b is quieter than a (30 against 80), so b is the channel taken over when the sample is full.
    BASS_ChannelSetAttributes(b, -1, 30, -101);
    BASS_ChannelPlay(a, 1);
    BASS_ChannelPlay(b, 1);
    EXPECT_EQ(BASS_SampleGetChannel(sample, 1), 0u);  // only new: none left
    const std::uint32_t c = BASS_SampleGetChannel(sample, 0);
    ASSERT_NE(c, 0u);
    // The handle c differs from b even though it took b's place.
    EXPECT_NE(c, b);
    EXPECT_EQ(BASS_ChannelIsActive(a), kBassPlaying);
    EXPECT_FALSE(BASS_ChannelGetAttributes(b, nullptr, nullptr, nullptr));  // b is gone

    // Without the override flag a full sample gives nothing.
    const std::uint32_t plain = LoadSample(wav, 1, 0);
    BASS_ChannelPlay(BASS_SampleGetChannel(plain, 0), 1);
    EXPECT_EQ(BASS_SampleGetChannel(plain, 0), 0u);
}

TEST(LibrarySilent, NoSoundDeviceStillRunsItsChannels) {
    // Device 0 is the no-sound device.
    ASSERT_TRUE(BASS_Init(0, kRate, 0, nullptr, nullptr));
    EXPECT_STREQ(BASS_GetDeviceDescription(0), "No sound");
    EXPECT_FALSE(BASS_Init(0, kRate, 0, nullptr, nullptr));  // once only
    const std::string wav = soundtest::Wav(soundtest::Sine(441, 0.1, kRate, 1, kAmp), 1);
    // Loaded from memory with at most one channel and no flags.
    const std::uint32_t chn =
        BASS_SampleGetChannel(BASS_SampleLoad(1, wav.data(), 0, std::uint32_t(wav.size()), 1, 0), 0);
    BASS_ChannelPlay(chn, 1);
    EXPECT_EQ(BASS_ChannelIsActive(chn), kBassPlaying);
    soundtest::Wait(300);
    // A 0.1-second sample has ended by 300 ms even though no device plays it.
    EXPECT_EQ(BASS_ChannelIsActive(chn), kBassStopped);  // played to its end
    EXPECT_TRUE(BASS_Free());
    // A second BASS_Free fails because the library is no longer running.
    EXPECT_FALSE(BASS_Free());
}

// The high word of the version is compared with 0x0203.
TEST(LibraryVersion, IsTwoPointThree) { EXPECT_EQ(BASS_GetVersion() >> 16, 0x0203u); }

TEST(LibraryInit, BadDevicesAndRatesAreRefused) {
    // Device 2 is refused, as are rates of 10 and 1000000.
    EXPECT_FALSE(BASS_Init(2, kRate, 0, nullptr, nullptr));
    EXPECT_FALSE(BASS_Init(-1, 10, 0, nullptr, nullptr));
    EXPECT_FALSE(BASS_Init(0, 1000000, 0, nullptr, nullptr));
    // Nothing loads before the library is started.
    const std::string wav = soundtest::Wav(soundtest::Sine(441, 0.1, kRate, 1, kAmp), 1);
    EXPECT_EQ(BASS_SampleLoad(1, wav.data(), 0, std::uint32_t(wav.size()), 1, 0), 0u);
    // A sample cannot be created either before BASS_Init.
    EXPECT_EQ(BASS_SampleCreate(100, kRate, 1, 1, 0), nullptr);
}

// ---- handles that are unknown or gone ----

TEST_F(Library, UnknownAndFreedHandlesAreIgnored) {
    const std::string wav = soundtest::Wav(soundtest::Sine(441, 0.2, kRate, 1, kAmp), 1);
    const std::string tune = Tune();
    const std::uint32_t sample = LoadSample(wav);
    const std::uint32_t chn = BASS_SampleGetChannel(sample, 0);
    const std::uint32_t stream = BASS_StreamCreateFile(1, wav.data(), 0, std::uint32_t(wav.size()), 0);
    const std::uint32_t music = BASS_MusicLoad(1, tune.data(), 0, std::uint32_t(tune.size()), 0, 0);
    ASSERT_TRUE(BASS_SampleFree(sample));  // takes its channel along
    ASSERT_TRUE(BASS_StreamFree(stream));
    ASSERT_TRUE(BASS_MusicFree(music));
    // Freed handles of each kind, plus 0, all ones and a number that was never handed out.
    for (std::uint32_t h : {chn, stream, music, sample, 0u, 0xFFFFFFFFu, 123456u}) {
        SCOPED_TRACE(h);
        BassChannelInfo info{};
        BassSampleInfo sinfo{};
        // Each call below must return its failure value: false, 0, all ones, or -1.0 for seconds.
        char buffer[16];
        EXPECT_FALSE(BASS_ChannelGetInfo(h, &info));
        EXPECT_FALSE(BASS_ChannelPlay(h, 1));
        EXPECT_FALSE(BASS_ChannelPause(h));
        EXPECT_FALSE(BASS_ChannelStop(h));
        EXPECT_FALSE(BASS_ChannelSetAttributes(h, 0, 10, 10));
        EXPECT_FALSE(BASS_ChannelSlideAttributes(h, 0, 10, 10, 100));
        EXPECT_FALSE(BASS_ChannelSetFlags(h, kBassFlagLoop));
        EXPECT_FALSE(BASS_ChannelSetPosition(h, 0));
        EXPECT_EQ(BASS_ChannelIsActive(h), kBassStopped);
        EXPECT_EQ(BASS_ChannelIsSliding(h), 0u);
        EXPECT_EQ(BASS_ChannelGetLength(h), ~std::uint64_t(0));
        EXPECT_EQ(BASS_ChannelGetPosition(h), ~std::uint64_t(0));
        EXPECT_EQ(BASS_ChannelSeconds2Bytes(h, 1.0f), ~std::uint64_t(0));
        EXPECT_EQ(BASS_ChannelBytes2Seconds(h, 100), -1.0f);
        EXPECT_EQ(BASS_ChannelGetData(h, buffer, sizeof buffer), 0xFFFFFFFFu);
        EXPECT_FALSE(BASS_SampleGetInfo(h, &sinfo));
        EXPECT_EQ(BASS_SampleGetChannel(h, 0), 0u);
        EXPECT_FALSE(BASS_SampleFree(h));
        EXPECT_FALSE(BASS_StreamFree(h));
        EXPECT_FALSE(BASS_MusicFree(h));
        EXPECT_EQ(BASS_MusicGetOrders(h), 0xFFFFFFFFu);
        EXPECT_EQ(BASS_MusicGetOrderPosition(h), 0xFFFFFFFFu);
        EXPECT_FALSE(BASS_MusicSetAttribute(h, 0, 10));
        EXPECT_EQ(BASS_MusicGetAttribute(h, 0), 0xFFFFFFFFu);
    }
}

// ---- loaders refuse what is not theirs ----

// Each load gets its bytes in a buffer of exactly their size, so a read past
// the end shows under AddressSanitizer.
using Loader = std::function<std::uint32_t(const std::vector<unsigned char>&)>;

std::uint32_t AsSample(const std::vector<unsigned char>& b) {
    // Loads from memory with at most one channel.
    return BASS_SampleLoad(1, b.data(), 0, std::uint32_t(b.size()), 1, 0);
}
std::uint32_t AsStream(const std::vector<unsigned char>& b) {
    return BASS_StreamCreateFile(1, b.data(), 0, std::uint32_t(b.size()), 0);
}
std::uint32_t AsMusic(const std::vector<unsigned char>& b) {
    return BASS_MusicLoad(1, b.data(), 0, std::uint32_t(b.size()), 0, 0);
}

TEST_F(Library, TruncatedHeadersAndGarbageAreRefused) {
    const std::string wav = soundtest::Wav(soundtest::Sine(441, 0.05, kRate, 1, kAmp), 1);
    const std::string ogg = soundtest::Ogg(soundtest::Sine(441, 0.05, kRate, 1, kAmp), 1);
    const std::string mod = Tune();
    struct Row {
        const char* what;
        const std::string* file;
        Loader load;
        std::size_t headerBytes;  // shorter than this is never accepted
    };
    // Each header size is the smallest file of its kind: the canonical WAV header is 44 bytes, an
    // Ogg page header of 27 bytes plus a 1-byte segment table plus the 30-byte Vorbis
    // identification header is 58, and a 31-instrument MOD header is 1084.
    const Row rows[] = {{"wav sample", &wav, AsSample, 44}, {"wav stream", &wav, AsStream, 44},
                        {"ogg stream", &ogg, AsStream, 58}, {"module", &mod, AsMusic, 1084}};
    // A fixed seed, so the garbage is the same on every run.
    std::mt19937 rng(11);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::vector<unsigned char> whole(r.file->begin(), r.file->end());
        // The whole file must load, so a refusal below comes from the cut and not from a broken
        // file.
        ASSERT_NE(r.load(whole), 0u);
        for (std::size_t n : {std::size_t(1), std::size_t(4), std::size_t(12), r.headerBytes / 2,
                              r.headerBytes - 1}) {
            const std::vector<unsigned char> part(whole.begin(), whole.begin() + std::ptrdiff_t(n));
            EXPECT_EQ(r.load(part), 0u) << n << " bytes";
        }
        // Any cut of the body: accepted or not, never read past its end.
        for (std::size_t n = r.headerBytes; n < whole.size(); n += 1 + whole.size() / 40) {
            const std::vector<unsigned char> part(whole.begin(), whole.begin() + std::ptrdiff_t(n));
            r.load(part);
        }
        std::vector<unsigned char> garbage(whole.size());
        for (auto& b : garbage) b = static_cast<unsigned char>(rng());
        // A file's worth of random bytes must be refused.
        EXPECT_EQ(r.load(garbage), 0u);
    }
    // Bytes from memory need their length.
    EXPECT_EQ(BASS_SampleLoad(1, wav.data(), 0, 0, 1, 0), 0u);
    EXPECT_EQ(BASS_StreamCreateFile(1, ogg.data(), 0, 0, 0), 0u);
    EXPECT_EQ(BASS_MusicLoad(1, mod.data(), 0, 0, 0, 0), 0u);
    // An Ogg file is no plain sample: the engine decodes it through a stream.
    EXPECT_EQ(BASS_SampleLoad(1, ogg.data(), 0, std::uint32_t(ogg.size()), 1, 0), 0u);
}

TEST_F(Library, FilesLoadByName) {
    const std::string wav = soundtest::Wav(soundtest::Sine(441, 0.05, kRate, 1, kAmp), 1);
    sjtest::WriteFile(dir.File("a.wav"), wav);
    // A first argument of 0 means a file path; length 0 reads the whole file.
    EXPECT_NE(BASS_SampleLoad(0, dir.File("a.wav").c_str(), 0, 0, 1, 0), 0u);
    EXPECT_NE(BASS_StreamCreateFile(0, dir.File("a.wav").c_str(), 0, 0, 0), 0u);
    EXPECT_NE(BASS_MusicLoad(0, SJ_DEMO_TUNE, 0, 0, 0, 0), 0u);
    EXPECT_EQ(BASS_SampleLoad(0, dir.File("none.wav").c_str(), 0, 0, 1, 0), 0u);
    // An offset of 2^30 lies past the end of the file and is refused.
    EXPECT_EQ(BASS_StreamCreateFile(0, dir.File("a.wav").c_str(), 1u << 30, 0, 0), 0u);
}

}  // namespace
