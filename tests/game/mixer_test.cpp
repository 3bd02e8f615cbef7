// The game's mixer: channels created waiting, volumes, overlapping plays,
// stopping all channels of a sample, pausing; decoding files; and output
// through SDL's disk driver.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/squall.h"
#include "tests/game/game_test_util.h"

namespace {

using audio::Mixer;

// A sample of constant value v (stereo), `frames` long at the mixer rate.
std::int32_t Constant(Mixer& m, float v, std::size_t frames) {
    // Interleaved stereo: frames × 2 values, all v, handed to the mixer at its own rate so no
    // resampling applies.
    std::vector<float> data(frames * 2, v);
    return m.AddSample(data.data(), frames, 2, Mixer::kDefaultRate);
}

std::vector<float> Mix(Mixer& m, std::size_t frames) {
    // The buffer starts at 123 so a test can tell Render's output from untouched memory: a 0.0
    // read means Render wrote silence.
    std::vector<float> out(frames * 2, 123.0f);
    m.Render(out.data(), frames);
    return out;
}

TEST(Mixer, ChannelsStartOnlyWhenStarted) {
    Mixer m;
    const auto s = Constant(m, 0.5f, 1000);
    // With the last argument false the channel exists but waits: Render writes silence and its
    // position stays 0 until Start.
    const auto c = m.Play(s, false, false);
    ASSERT_GT(c, 0);
    EXPECT_EQ(Mix(m, 10)[0], 0.0f);  // waiting
    EXPECT_EQ(m.Channel(c).position, 0u);
    EXPECT_TRUE(m.Start(c));
    EXPECT_NEAR(Mix(m, 10)[0], 0.5f, 1e-4);
    EXPECT_EQ(m.Channel(c).position, 10u);
}

TEST(Mixer, VolumeScalesAndReachesAPlayingChannel) {
    Mixer m;
    const auto s = Constant(m, 0.8f, 100000);
    const auto c = m.Play(s, true, true);
    EXPECT_NEAR(Mix(m, 4)[1], 0.8f, 1e-4);
    // 25 % of 0.8 gives 0.2 on the next mix, so a volume change reaches a channel already playing.
    m.SetVolume(c, 25);
    EXPECT_NEAR(Mix(m, 4)[1], 0.2f, 1e-4);
    m.SetVolume(c, 250);  // clamped
    EXPECT_EQ(m.Channel(c).volume, 100);
    // A negative volume reads as silence.
    m.SetVolume(c, -3);
    EXPECT_EQ(Mix(m, 4)[0], 0.0f);
}

TEST(Mixer, OverlappingChannelsAddUpAndClip) {
    Mixer m;
    const auto s = Constant(m, 0.3f, 1000);
    // Two channels of 0.3 sum to 0.6; four sum to 1.2, which the mix clips to 1.0.
    const auto a = m.Play(s, false, true);
    const auto b = m.Play(s, false, true);
    EXPECT_NE(a, b);
    EXPECT_EQ(m.ChannelsOfSample(s), 2);
    EXPECT_NEAR(Mix(m, 4)[0], 0.6f, 1e-4);
    m.Play(s, false, true);
    m.Play(s, false, true);
    EXPECT_EQ(Mix(m, 4)[0], 1.0f);  // 1.2 clipped
}

TEST(Mixer, StopSampleSilencesEveryChannelOfIt) {
    Mixer m;
    const auto num = Constant(m, 0.25f, 100000);
    const auto other = Constant(m, 0.125f, 100000);
    m.Play(num, true, true);
    m.Play(num, true, true);
    const auto keep = m.Play(other, true, true);
    // StopSample returns how many channels it stopped, two here; the other sample's channel keeps
    // playing, so the mix is 0.125 alone.
    EXPECT_EQ(m.StopSample(num), 2);
    EXPECT_EQ(m.ChannelsOfSample(num), 0);
    EXPECT_TRUE(m.Channel(keep).exists);
    EXPECT_NEAR(Mix(m, 4)[0], 0.125f, 1e-4);
}

TEST(Mixer, ShortSampleEndsAndFreesItsChannel) {
    Mixer m;
    // Six frames mixed over ten: frame 5 (index 10) still sounds, frame 6 (index 12) is silent,
    // and the channel is gone after that same Render.
    const auto s = Constant(m, 0.5f, 6);
    const auto c = m.Play(s, false, true);
    const auto out = Mix(m, 10);
    EXPECT_NEAR(out[5 * 2], 0.5f, 1e-4);
    EXPECT_EQ(out[6 * 2], 0.0f);
    EXPECT_FALSE(m.Channel(c).exists);
    EXPECT_EQ(m.ChannelCount(), 0);
}

TEST(Mixer, LoopingWrapsAround) {
    Mixer m;
    // Three stereo frames 0.1, 0.2, 0.3; looping over seven frames repeats them with no silent
    // frame at the wrap.
    std::vector<float> ramp = {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f};
    const auto s = m.AddSample(ramp.data(), 3, 2, Mixer::kDefaultRate);
    const auto c = m.Play(s, true, true);
    const auto out = Mix(m, 7);
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(out[i * 2], expected[i], 1e-4) << i;
    EXPECT_TRUE(m.Channel(c).exists);
}

TEST(Mixer, PauseHoldsEverythingInPlace) {
    Mixer m;
    const auto s = Constant(m, 0.5f, 1000);
    const auto c = m.Play(s, false, true);
    Mix(m, 10);
    // While paused Render writes silence and the position stays at 10; after resuming ten more
    // frames take it to 20.
    m.Pause(true);
    EXPECT_TRUE(m.IsPaused());
    EXPECT_EQ(Mix(m, 10)[0], 0.0f);
    EXPECT_EQ(m.Channel(c).position, 10u);
    m.Pause(false);
    EXPECT_NEAR(Mix(m, 10)[0], 0.5f, 1e-4);
    EXPECT_EQ(m.Channel(c).position, 20u);
}

TEST(Mixer, BadHandlesAreRefused) {
    Mixer m;
    EXPECT_EQ(m.Play(audio::kError, false, true), audio::kError);
    // Handle 0 and a handle never created are refused like kError.
    EXPECT_EQ(m.Play(0, false, true), audio::kError);
    EXPECT_EQ(m.Play(5, false, true), audio::kError);
    EXPECT_FALSE(m.SetVolume(audio::kError, 50));
    EXPECT_FALSE(m.Start(77));
    EXPECT_EQ(m.StopSample(audio::kError), 0);
    EXPECT_EQ(m.LoadFile("/nonexistent/file.wav"), audio::kError);
    EXPECT_EQ(m.LoadFile(nullptr), audio::kError);
}

TEST(Mixer, ChannelCountIsBounded) {
    Mixer m;
    const auto s = Constant(m, 0.0f, 10);
    // With the channels not started none ends, so all kMaxChannels stay and one more is refused.
    for (int i = 0; i < Mixer::kMaxChannels; ++i) ASSERT_GT(m.Play(s, true, false), 0);
    EXPECT_EQ(m.Play(s, true, false), audio::kError);
}

void WriteWav(const std::string& path, int rate, int channels,
              const std::vector<float>& data) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    // The file is written as float WAV; ASSERT_NE in a void function returns from it on failure,
    // skipping the write.
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    // The frame count is values divided by channels, since the data is interleaved.
    sf_writef_float(f, data.data(), sf_count_t(data.size() / channels));
    sf_close(f);
}

TEST(Mixer, LoadsFilesAsStereoAtTheMixRate) {
    gametest::TempDir dir;
    // 2205 mono frames at 22050 Hz become about 4410 at the mix rate, the tolerance of 2 allowing
    // for the resampler's edges; the one channel shows on both outputs.
    WriteWav(dir.File("mono.wav"), 22050, 1, std::vector<float>(2205, 0.25f));
    WriteWav(dir.File("stereo.wav"), 44100, 2, {0.1f, -0.1f, 0.2f, -0.2f});
    gametest::WriteFile(dir.File("junk.wav"), "RIFF not really");
    Mixer m;
    const auto mono = m.LoadFile(dir.File("mono.wav").c_str());
    ASSERT_GT(mono, 0);
    EXPECT_NEAR(double(m.SampleFrames(mono)), 4410.0, 2.0);
    m.Play(mono, false, true);
    auto out = Mix(m, 100);
    EXPECT_NEAR(out[50 * 2], 0.25f, 1e-4);
    EXPECT_NEAR(out[50 * 2 + 1], 0.25f, 1e-4);
    m.StopAll();

    const auto stereo = m.LoadFile(dir.File("stereo.wav").c_str());
    ASSERT_GT(stereo, 0);
    m.Play(stereo, false, true);
    out = Mix(m, 2);
    // The stereo file is already at the mix rate, so its second frame (0.2, -0.2) lands at indices
    // 2 and 3.
    EXPECT_NEAR(out[2], 0.2f, 1e-4);
    EXPECT_NEAR(out[3], -0.2f, 1e-4);
    EXPECT_EQ(m.LoadFile(dir.File("junk.wav").c_str()), audio::kError);
}

// A long file streams from disk and sounds exactly like the same frames
// decoded whole: same resampling, same 16-bit rounding, same seamless loop.
std::vector<float> Wobble(std::size_t frames, int channels) {
    // A sine of a different pitch per channel, plus a jump every 97th frame so the data is not
    // smooth; it peaks at 0.9, so the mix never clips.
    std::vector<float> d(frames * std::size_t(channels));
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            d[i * std::size_t(channels) + std::size_t(c)] =
                0.6f * std::sin(float(i) * (0.013f + 0.007f * float(c))) + (i % 97 == 0 ? 0.3f : 0.0f);
    return d;
}

TEST(Mixer, LongFilesStreamAndSoundLikeDecodedOnes) {
    struct Case {
        int rate;
        int channels;
        bool loop;
    } cases[] = {{44100, 2, false}, {22050, 1, true}, {48000, 2, true}, {32000, 2, false}};
    for (auto c : cases) {
        gametest::TempDir dir;
        // Half a second over the streaming threshold, so LoadFile streams it while AddSample of
        // the same data keeps it whole.
        const auto frames = std::size_t((audio::kStreamAboveSeconds + 0.5) * c.rate);
        const std::vector<float> data = Wobble(frames, c.channels);
        WriteWav(dir.File("long.wav"), c.rate, c.channels, data);
        Mixer m;
        const auto streamed = m.LoadFile(dir.File("long.wav").c_str());
        const auto decoded = m.AddSample(data.data(), frames, c.channels, c.rate);
        ASSERT_GT(streamed, 0) << c.rate;
        EXPECT_TRUE(m.SampleStreamed(streamed));
        EXPECT_FALSE(m.SampleStreamed(decoded));
        ASSERT_EQ(m.SampleFrames(streamed), m.SampleFrames(decoded)) << c.rate;

        const auto cs = m.Play(streamed, c.loop, true);
        ASSERT_GT(cs, 0);
        m.SetVolume(cs, 70);
        // Through the end (and the loop) in uneven pieces.
        const std::size_t total = m.SampleFrames(decoded) + 5000;
        std::vector<float> a, b;
        // 997-frame pieces put the piece edges at uneven places in the file, so reads across a
        // boundary are exercised.
        for (std::size_t done = 0, piece = 997; done < total; done += piece) {
            auto part = Mix(m, piece);
            a.insert(a.end(), part.begin(), part.end());
        }
        m.StopAll();
        const auto cd = m.Play(decoded, c.loop, true);
        m.SetVolume(cd, 70);
        for (std::size_t done = 0, piece = 997; done < total; done += piece) {
            auto part = Mix(m, piece);
            b.insert(b.end(), part.begin(), part.end());
        }
        ASSERT_EQ(a.size(), b.size());
        std::size_t worst = 0;
        // Only the largest difference is checked, so a failure reports a single frame, the worst,
        // with worst / 2 as its frame.
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::fabs(a[i] - b[i]) > std::fabs(a[worst] - b[worst])) worst = i;
        EXPECT_NEAR(a[worst], b[worst], 1e-5) << c.rate << " at frame " << worst / 2;
        // Without the loop the channel ended with the file; with it, it goes on.
        EXPECT_EQ(m.ChannelCount(), c.loop ? 1 : 0) << c.rate;
        // The file was read before each mix took the lock; only going back
        // to the start reads under it.
        if (c.loop) EXPECT_LE(m.StreamReadsWhileLocked(), 1) << c.rate;
        else EXPECT_EQ(m.StreamReadsWhileLocked(), 0) << c.rate;
        m.StopAll();
    }
}

TEST(Mixer, ShortFilesAreDecodedWhole) {
    gametest::TempDir dir;
    // One second under the threshold at 8000 Hz, so the file is decoded whole.
    const auto frames = std::size_t((audio::kStreamAboveSeconds - 1.0) * 8000);
    WriteWav(dir.File("short.wav"), 8000, 1, Wobble(frames, 1));
    Mixer m;
    const auto s = m.LoadFile(dir.File("short.wav").c_str());
    ASSERT_GT(s, 0);
    EXPECT_FALSE(m.SampleStreamed(s));
}

// What a sample sounds like on its own: its first `frames` frames.
std::vector<float> SoundOf(Mixer& m, std::int32_t sample, std::size_t frames) {
    // Stopping everything first leaves only this sample sounding; a failed Play gives an empty
    // result, so two failing samples compare equal.
    m.StopAll();
    if (m.Play(sample, false, true) <= 0) return {};
    std::vector<float> out = Mix(m, frames);
    m.StopAll();
    return out;
}

TEST(Mixer, PrefetchedFilesLoadAsTheyWouldWithout) {
    gametest::TempDir dir;
    WriteWav(dir.File("mono.wav"), 22050, 1, Wobble(3000, 1));
    WriteWav(dir.File("stereo.wav"), 48000, 2, Wobble(5000, 2));
    // One second over the threshold, so the prefetch list also holds a streamed file.
    WriteWav(dir.File("long.wav"), 8000, 1, Wobble(std::size_t((audio::kStreamAboveSeconds + 1) * 8000), 1));
    WriteWav(dir.File("other.wav"), 44100, 1, Wobble(700, 1));
    gametest::WriteFile(dir.File("junk.wav"), "RIFF not really");
    const std::vector<std::string> files = {dir.File("mono.wav"), dir.File("stereo.wav"),
                                            dir.File("long.wav"), dir.File("junk.wav"),
                                            dir.File("missing.wav")};
    Mixer plain;
    std::vector<std::int32_t> expected;
    for (const std::string& f : files) expected.push_back(plain.LoadFile(f.c_str()));
    ASSERT_EQ(expected[3], audio::kError);
    ASSERT_EQ(expected[4], audio::kError);

    Mixer m;
    std::vector<const char*> list;
    for (const std::string& f : files) list.push_back(f.c_str());
    // The first file is named twice; the queue still counts five, once per distinct file.
    list.push_back(files[0].c_str());  // named twice
    m.Prefetch(list.data(), int(list.size()));
    EXPECT_EQ(m.PrefetchQueued(), files.size());
    // Taken in another order than listed, with a file never listed between.
    const std::int32_t other = m.LoadFile(dir.File("other.wav").c_str());
    EXPECT_GT(other, 0);
    // k runs from 4 down to 0, the reverse of the listed order.
    for (std::size_t k = files.size(); k-- > 0;) {
        const std::int32_t got = m.LoadFile(files[k].c_str());
        SCOPED_TRACE(files[k]);
        if (expected[k] == audio::kError) {
            EXPECT_EQ(got, audio::kError);
            continue;
        }
        ASSERT_GT(got, 0);
        EXPECT_EQ(m.SampleStreamed(got), plain.SampleStreamed(expected[k]));
        EXPECT_EQ(m.SampleFrames(got), plain.SampleFrames(expected[k]));
        // Each file is compared on its first 4000 mixed frames against the same file loaded
        // without prefetch.
        EXPECT_EQ(SoundOf(m, got, 4000), SoundOf(plain, expected[k], 4000));
    }
    // Once every queued file has been asked for, failing ones included, the queue is empty.
    EXPECT_EQ(m.PrefetchQueued(), 0u);
    // A second load of a file already taken loads it again the plain way.
    EXPECT_EQ(m.SampleFrames(m.LoadFile(files[0].c_str())), plain.SampleFrames(expected[0]));

    // A list dropped before its files are asked for leaves loads as before.
    m.Prefetch(list.data(), int(list.size()));
    // A null list of zero files empties the queue.
    m.Prefetch(nullptr, 0);
    EXPECT_EQ(m.PrefetchQueued(), 0u);
    EXPECT_EQ(SoundOf(m, m.LoadFile(files[1].c_str()), 4000), SoundOf(plain, expected[1], 4000));
}

TEST(Mixer, StreamedSamplesPlayOnManyChannelsAndStopBySample) {
    gametest::TempDir dir;
    const auto frames = std::size_t((audio::kStreamAboveSeconds + 1.0) * 8000);
    // A constant 0.25 makes any channel's contribution easy to read: one channel gives 0.25, two
    // give 0.5.
    WriteWav(dir.File("long.wav"), 8000, 1, std::vector<float>(frames, 0.25f));
    Mixer m;
    const auto s = m.LoadFile(dir.File("long.wav").c_str());
    ASSERT_TRUE(m.SampleStreamed(s));
    const auto c1 = m.Play(s, true, true);
    const auto c2 = m.Play(s, true, false);
    // Index 10 is the left value of frame 5; only c1 is started, so only it sounds.
    EXPECT_NEAR(Mix(m, 64)[10], 0.25f, 1e-4);  // one started
    m.Start(c2);
    EXPECT_NEAR(Mix(m, 64)[10], 0.5f, 1e-4);   // each reads its own place
    // c1 ran through both mixes, 64 + 64 = 128 frames; c2 only through the second.
    EXPECT_EQ(m.Channel(c1).position, 128u);
    EXPECT_EQ(m.Channel(c2).position, 64u);
    EXPECT_EQ(m.StopSample(s), 2);
    EXPECT_EQ(Mix(m, 8)[0], 0.0f);
    // A file that went away since loading cannot be played.
    std::filesystem::remove(dir.File("long.wav"));
    // Play of a streamed sample fails once its file is gone, though the handle was valid at
    // loading.
    EXPECT_EQ(m.Play(s, false, true), audio::kError);
}

// The whole path through SDL: the disk driver writes what was mixed.
TEST(Mixer, DiskDriverReceivesTheMix) {
    gametest::TempDir dir;
    const std::string raw = dir.File("out.raw");
    // These variables pick SDL's disk driver and its output file, so they are set before
    // OpenDevice and removed afterwards to leave later tests unaffected.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    {
        // The mixer lives in this block so the device is closed and the mixer gone before the file
        // is read.
        Mixer m;
        const auto s = Constant(m, 0.5f, 10 * Mixer::kDefaultRate);
        const auto c = m.Play(s, true, false);
        m.SetVolume(c, 50);
        m.Start(c);
        ASSERT_TRUE(m.OpenDevice()) << "no disk audio driver";
        // Wait for some output, with a generous limit for a busy machine.
        for (int i = 0; i < 2000; ++i) {
            std::error_code ec;
            if (std::filesystem::file_size(raw, ec) >= 16 * 1024 && !ec) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        m.CloseDevice();
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    const std::string bytes = gametest::ReadFile(raw);
    ASSERT_GE(bytes.size(), 8u);
    // 44.1 kHz float stereo, as asked for: every value is 0.5 x 50 %.
    const float first = gametest::F32At(bytes, 0);
    EXPECT_NEAR(first, 0.25f, 1e-4);
    // size / 8 counts stereo float frames; times 4 gives a 4-byte-aligned offset halfway into the
    // data, e.g. 16384 bytes → offset 8192, frame 1024.
    EXPECT_NEAR(gametest::F32At(bytes, bytes.size() / 8 * 4), 0.25f, 1e-4);
}

TEST(Squall, InterfaceOverTheMixer) {
    SQUALL_ProcessStart();
    // Init with a non-null pointer is refused with kError.
    EXPECT_EQ(SQUALL_Init(reinterpret_cast<void*>(1)), audio::kError);
    audio::Mixer& m = audio::GetMixer();
    // The Squall calls work on the global mixer, so it is emptied here and again at the end so
    // other tests see none of these samples.
    m.Reset();
    std::vector<float> d(200, 0.5f);
    const auto s = m.AddSample(d.data(), 100, 2, Mixer::kDefaultRate);
    // Looping set and not started: the channel waits until Channel_Start; the Squall calls below
    // return 0 on success.
    const auto c = SQUALL_Sample_Play(s, 1, 0, 0);
    EXPECT_FALSE(m.Channel(c).started);
    EXPECT_EQ(SQUALL_Channel_SetVolume(c, 40), 0);
    EXPECT_EQ(SQUALL_Channel_Start(c), 0);
    EXPECT_TRUE(m.Channel(c).started);
    EXPECT_EQ(m.Channel(c).volume, 40);
    EXPECT_TRUE(m.Channel(c).looping);
    SQUALL_Pause(1);
    EXPECT_TRUE(m.IsPaused());
    SQUALL_Pause(0);
    EXPECT_FALSE(m.IsPaused());
    // Stopping the sample removes its channel.
    SQUALL_Sample_Stop(s);
    EXPECT_FALSE(m.Channel(c).exists);
    EXPECT_EQ(SQUALL_Sample_LoadFile("/nonexistent.wav", 1, nullptr), audio::kError);
    EXPECT_EQ(SQUALL_Sample_Play(audio::kError, 0, 0, 0), audio::kError);
    m.Reset();
}

}  // namespace
