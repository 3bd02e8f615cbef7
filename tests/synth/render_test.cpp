// Rendering: voices, effects, songs and the WAV writer.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "dsp.h"
#include "synth.h"

using namespace synth;

namespace {

// Peak level of a mono signal in dB.
double PeakDb(const std::vector<float>& s) { return Measure(s, 1).peakDb; }

// Upward zero crossings of a mono signal.
int Crossings(const std::vector<float>& s, size_t from, size_t to) {
    // Counts only negative-to-non-negative steps, so over one second a tone of f Hz gives about f.
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

}  // namespace

TEST(SynthVoice, StartsAndEndsSilentAndLastsGatePlusRelease) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Noise, Wave::Fm}) {
        Layer L;
        L.wave = w;
        L.a = 0.01;
        L.r = 0.05;
        // Arguments are the layer, the played frequency, the gate in seconds and the seed; the
        // voice runs for the gate plus the release, so 0.2 + 0.05 = 0.25 s, rounded up to whole
        // samples.
        const auto v = RenderVoice(L, 300, 0.2, 1);
        ASSERT_EQ(v.size(), static_cast<size_t>(std::ceil(0.25 * kRate)));
        EXPECT_EQ(v.front(), 0.0f);
        EXPECT_LT(std::fabs(v.back()), 1e-4);
        EXPECT_GT(Measure(v, 1).peakDb, -3.0);  // it does sound
    }
}

TEST(SynthVoice, PlaysTheAskedPitch) {
    Layer L;
    const auto played = RenderVoice(L, 441, 1.0, 1);
    // kRate samples make one second, so the crossing count equals the frequency in Hz.
    EXPECT_NEAR(Crossings(played, 0, kRate), 441, 1);
    L.freq = 882;  // a fixed frequency wins over the note
    L.tune = 12;   // and tuning moves it
    const auto fixed = RenderVoice(L, 441, 1.0, 1);
    // The fixed 882 Hz wins over the played 441 Hz, and 12 semitones of tuning double it to 1764
    // Hz.
    EXPECT_NEAR(Crossings(fixed, 0, kRate), 1764, 2);
}

TEST(SynthVoice, SameSeedSameNoiseOtherSeedOtherNoise) {
    Layer L;
    L.wave = Wave::Noise;
    // Noise depends only on the seed, so equal seeds give identical samples and a different seed
    // gives different ones.
    EXPECT_EQ(RenderVoice(L, 0, 0.05, 9), RenderVoice(L, 0, 0.05, 9));
    EXPECT_NE(RenderVoice(L, 0, 0.05, 9), RenderVoice(L, 0, 0.05, 10));
}

TEST(SynthEffect, NormalisesToThePeakAndTheLoudnessCap) {
    // The effect lasts 0.3 s and holds one 0.2 s sine layer at 500 Hz, scaled to a -3 dB peak.
    Effect fx = ParseEffect("effect length=0.3 peak=-3\nlayer wave=sine freq=500 len=0.2 env=0.01:0.1:1:0.05\n");
    auto out = RenderEffect(fx);
    // The effect's length is truncated to whole samples, while a voice's length is rounded up.
    ASSERT_EQ(out.size(), static_cast<size_t>(0.3 * kRate));
    EXPECT_NEAR(PeakDb(out), -3.0, 0.01);
    EXPECT_EQ(out, RenderEffect(fx));  // deterministic
    EXPECT_EQ(out.back(), 0.0f);       // faded at the cut
    // For a steady tone, meeting the -20 dB loudness cap needs more cut than the -3 dB peak, so
    // the cap sets the gain and the peak ends up below -3.
    fx.loudDb = -20;                   // a steady tone: the cap decides
    out = RenderEffect(fx);
    EXPECT_NEAR(Measure(out, 1).loudestDb, -20.0, 0.01);
    EXPECT_LT(PeakDb(out), -3.0);
}

TEST(SynthEffect, LoopingEffectWrapsItsTailToTheStart) {
    // The layer starts at 0.15 s and runs past the 0.2 s end; loop=1 wraps that overhang to the
    // start, loop=0 drops it and leaves the start silent.
    const char* recipe =
        "effect length=0.2 loop=%d\n"
        "layer wave=sine freq=1000 at=0.15 len=0.1 env=0.01:0.1:1:0.02\n";
    char text[256];
    std::snprintf(text, sizeof text, recipe, 1);
    const auto looped = RenderEffect(ParseEffect(text));
    std::snprintf(text, sizeof text, recipe, 0);
    const auto cut = RenderEffect(ParseEffect(text));
    // kRate / 50 samples is one fiftieth of a second.
    const size_t early = kRate / 50;  // the first 20 ms
    EXPECT_GT(Measure({looped.begin(), looped.begin() + early}, 1).peakDb, -6.0);
    EXPECT_LT(Measure({cut.begin(), cut.begin() + early}, 1).peakDb, -100.0);
    // The wrap is as smooth as the rest of the tone.
    const Stats st = Measure(looped, 1);
    // One percent of slack over the tone's own largest step.
    EXPECT_LE(st.seamJump, st.maxStep * 1.01);
}

TEST(SynthEffect, RepeatsAreSpacedAndFaded) {
    const auto out = RenderEffect(ParseEffect(
        "effect length=0.4\nlayer wave=sine freq=1000 len=0.02 env=0.001:0.01:1:0.005 repeat=3:0.1 fade=0.5\n"));
    auto peakAt = [&](double t) {
        const size_t from = static_cast<size_t>(t * kRate);
        // Each window is kRate / 40 samples (25 ms), long enough to hold one 20 ms blip and its
        // release.
        return Measure({out.begin() + from, out.begin() + from + kRate / 40}, 1).peakDb;
    };
    EXPECT_NEAR(peakAt(0.0), -3.0, 0.05);
    EXPECT_NEAR(peakAt(0.1), -3.0 - 6.02, 0.1);
    EXPECT_NEAR(peakAt(0.2), -3.0 - 12.04, 0.1);
    EXPECT_LT(peakAt(0.3), -100);
}

TEST(SynthSong, LoopSeamIsContinuousAndLengthExact) {
    // A long note and the echo both run past the end of the loop.
    const Song song = ParseSong(
        "song tempo=120 beats=4 peak=-2\n"
        "echo beats=0.5 feedback=0.5\n"
        "instrument pad echo=0.5 verb=0.5 oct=4\n"
        "layer wave=saw lp=2000 env=0.05:0.2:0.8:0.6\n"
        "section A\n"
        "chords: | C | G |\n"
        "pad:    | * - - - | . . * - |\n"
        "play A\n");
    const auto out = RenderSong(song);
    // Two bars of four beats at 120 beats per minute last 4 s; stereo doubles the sample count,
    // giving 2 * 4 * kRate.
    ASSERT_EQ(out.size(), static_cast<size_t>(2 * 4 * kRate));
    const Stats st = Measure(out, 2);
    EXPECT_NEAR(st.peakDb, -2.0, 0.01);
    // The pad's release and the echo run past the end and wrap, so the loop does not start from
    // silence.
    EXPECT_GT(st.edgeStart, 1e-3);               // the tail sounds on at the start
    EXPECT_LE(st.seamJump, st.maxStep * 1.01);   // and joins without a click
    EXPECT_EQ(out, RenderSong(song));
}

TEST(SynthSong, SwingDelaysTheOffBeats) {
    const std::string body =
        "instrument click\nlayer wave=noise env=0.0005:0.002:0:0.001\n"
        "section A\nclick: | . x . x . x . x |\nplay A\n";
    // At tempo 60 each beat is 1 s and eight steps fill four beats, so each step is 0.5 s and the
    // first hit falls on the second step at 0.5 s.
    const Song straight = ParseSong("song tempo=60 beats=4\n" + body);
    const Song swung = ParseSong("song tempo=60 beats=4 swing=0.3333333\n" + body);
    auto firstHit = [](const std::vector<float>& s) {
        // Steps two samples at a time over interleaved stereo, reading the left channel; i / 2 is
        // the frame index.
        for (size_t i = 0; i < s.size(); i += 2)
            if (std::fabs(s[i]) > 1e-6) return static_cast<double>(i / 2) / kRate;
        return -1.0;
    };
    EXPECT_NEAR(firstHit(RenderSong(straight)), 0.5, 0.001);
    // Swing 1/3 moves the off-beat later by a third of a step: 0.5 + 0.5 / 3 = 2/3 s.
    EXPECT_NEAR(firstHit(RenderSong(swung)), 2.0 / 3.0, 0.001);
}

TEST(SynthWav, WritesPcmThatLibsndfileReadsBack) {
    std::vector<float> samples;
    // Odd samples are scaled by 1.5 and pass beyond ±1, so the read-back can show whether they are
    // clipped.
    for (int i = 0; i < 2000; ++i) samples.push_back(static_cast<float>(std::sin(i * 0.01) * (i % 2 ? 1.5 : 0.5)));
    // The process id in the name keeps parallel test runs from sharing one file.
    const std::string path = ::testing::TempDir() + "synth_wav_" + std::to_string(getpid()) + ".wav";
    WriteWav(path, samples, 2);
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    // 2000 interleaved samples over 2 channels make 1000 frames.
    EXPECT_EQ(info.frames, 1000);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, kRate);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    std::vector<float> back(samples.size());
    EXPECT_EQ(sf_readf_float(f, back.data(), 1000), 1000);
    sf_close(f);
    std::remove(path.c_str());
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(back[i], std::clamp(samples[i], -1.0f, 1.0f), 5e-5) << i;  // clipped, not wrapped
    // Three samples cannot split evenly into two channels, so the writer throws rather than
    // writing a partial frame.
    EXPECT_THROW(WriteWav(path, {0.f, 0.f, 0.f}, 2), RecipeError);
    EXPECT_THROW(WriteWav("/nonexistent-dir/x.wav", samples, 2), RecipeError);
}

TEST(SynthVoice, FilterSweepMovesTheBand) {
    Layer L;
    L.wave = Wave::Noise;
    L.bp = 500;
    L.bpq = 4;
    // Three octaves up from 500 Hz is 500 × 2³ = 4000 Hz, reached after sweepTime.
    L.sweepOct = 3;  // 500 Hz up to 4 kHz
    L.sweepTime = 0.5;
    // Upward zero crossings per second follow the band's centre (biased up
    // by the filter's skirts, so compare rates rather than expect exact ones).
    auto rates = [](const std::vector<float>& v) {
        // The early window covers 10-100 ms (0.09 s); the late one covers 600-900 ms (0.3 s),
        // after the 0.5 s sweep has finished.
        const double early = Crossings(v, kRate / 100, kRate / 10) / 0.09;        // 520-760 Hz
        const double late = Crossings(v, kRate * 6 / 10, kRate * 9 / 10) / 0.3;   // 4 kHz
        return late / early;
    };
    EXPECT_GT(rates(RenderVoice(L, 0, 1.0, 3)), 3.0);
    L.sweepOct = 0;
    // Without a sweep both windows see the same band, so their crossing rates stay about equal.
    EXPECT_NEAR(rates(RenderVoice(L, 0, 1.0, 3)), 1.0, 0.25);
}

TEST(SynthVoice, WavesCarryNoDcOffset) {
    for (double duty : {0.125, 0.25, 0.5, 0.75}) {
        Layer L;
        L.wave = Wave::Square;
        L.duty = duty;
        // Over whole cycles a wave without offset averages to zero, so the mean measures the DC
        // offset for each duty.
        const auto v = RenderVoice(L, 441, 1.0, 1);  // whole cycles
        double sum = 0;
        for (float s : v) sum += s;
        EXPECT_NEAR(sum / v.size(), 0.0, 0.01) << duty;
    }
}

TEST(SynthLimiter, HoldsTheCeilingAndLeavesTheRestAlone) {
    // A quiet tone with two loud spikes, one right at the wrap point.
    const size_t n = kRate / 2;
    std::vector<float> left(n), right(n);
    for (size_t i = 0; i < n; ++i) left[i] = right[i] = static_cast<float>(0.3 * std::sin(i * 0.05));
    left[n / 2] = 1.0f;
    right[0] = -0.9f;
    // The gain curve has one value per frame and is shared by both channels, so the 0.5 ceiling
    // must hold for whichever side is louder.
    const auto gain = LimiterGain(left, right, 0.5, 0.05);
    ASSERT_EQ(gain.size(), n);
    for (size_t i = 0; i < n; ++i) {
        EXPECT_LE(std::fabs(left[i] * gain[i]), 0.5 + 1e-6) << i;
        EXPECT_LE(std::fabs(right[i] * gain[i]), 0.5 + 1e-6) << i;
        EXPECT_LE(gain[i], 1.0f);
    }
    // The 1.0 spike needs exactly 0.5 / 1.0 of gain at its own sample.
    EXPECT_NEAR(gain[n / 2], 0.5, 1e-6);
    EXPECT_FLOAT_EQ(gain[n / 4], 1.0f);      // far from both spikes
    // The last gain is already lowered for the spike at index 0 of the right channel, so the
    // limiter treats the buffer as a loop.
    EXPECT_LT(gain[n - 1], 1.0f);            // eases in before the spike at the wrap
    // Recovery is gradual: no step back to 1 right after the spike.
    EXPECT_LT(gain[n / 2 + kRate / 100], 0.9f);
}

TEST(SynthSong, LoudnessTargetWithLimitedPeaks) {
    const Song song = ParseSong(
        "song tempo=120 beats=4 peak=-3 loud=-14\n"
        "instrument kick\nlayer wave=sine freq=60 bend=24:0.02 env=0.001:0.3:0:0.05\n"
        "instrument pad oct=4\nlayer wave=triangle env=0.1:0.5:0.7:0.3\n"
        "section A\nchords: | C | F |\nkick: | X . x . | X . x . |\npad: | * - - - | * - - - |\nplay A\n");
    // The song is pushed toward -14 dB RMS while its peaks are held at or below -3 dB.
    const Stats st = Measure(RenderSong(song), 2);
    EXPECT_LE(st.peakDb, -3.0 + 1e-4);
    EXPECT_NEAR(st.rmsDb, -14.0, 1.0);
    EXPECT_LE(st.seamJump, st.maxStep * 1.01);
}
