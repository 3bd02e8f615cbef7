// Sounds made in the tests: sines as WAV or Ogg bytes, the output the SDL
// disk driver wrote, and its levels.
#pragma once

#include <sndfile.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_files.h"

namespace soundtest {

constexpr int kRate = 44100;

// Interleaved values of a sine on every channel.
inline std::vector<float> Sine(double freq, double seconds, int rate, int channels, float amp) {
    const auto frames = std::size_t(seconds * rate);
    std::vector<float> v(frames * std::size_t(channels));
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            v[i * std::size_t(channels) + std::size_t(c)] =
                amp * float(std::sin(2.0 * M_PI * freq * double(i) / rate));
    return v;
}

// A sound file of the given format made by libsndfile, as bytes.
inline std::string Encode(const std::vector<float>& values, int channels, int rate, int format) {
    sjtest::TempDir dir;
    const std::string path = dir.File("sound");
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return {};
    sf_writef_float(f, values.data(), sf_count_t(values.size() / std::size_t(channels)));
    sf_close(f);
    return sjtest::ReadFile(path);
}

inline std::string Wav(const std::vector<float>& values, int channels, int rate = kRate) {
    return Encode(values, channels, rate, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

inline std::string Ogg(const std::vector<float>& values, int channels, int rate = kRate) {
    return Encode(values, channels, rate, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
}

inline void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Interleaved stereo floats as the disk driver wrote them.
inline std::vector<float> ReadOutput(const std::string& path) {
    const std::string bytes = sjtest::ReadFile(path);
    std::vector<float> v(bytes.size() / sizeof(float));
    if (!v.empty()) std::memcpy(v.data(), bytes.data(), v.size() * sizeof(float));
    return v;
}

struct Levels {
    float left = 0;
    float right = 0;
};

// Peak of each side over frames [from, to) of interleaved stereo.
inline Levels Peak(const std::vector<float>& out, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    Levels l;
    to = std::min(to, out.size() / 2);
    for (std::size_t i = from; i < to; ++i) {
        l.left = std::max(l.left, std::fabs(out[i * 2]));
        l.right = std::max(l.right, std::fabs(out[i * 2 + 1]));
    }
    return l;
}

// Root mean square of both sides over frames [from, to).
inline float Rms(const std::vector<float>& out, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, out.size() / 2);
    if (from >= to) return 0.0f;
    double sum = 0;
    for (std::size_t i = from * 2; i < to * 2; ++i) sum += double(out[i]) * out[i];
    return float(std::sqrt(sum / double((to - from) * 2)));
}

// The first frame with any sound, or the number of frames.
inline std::size_t FirstSound(const std::vector<float>& out) {
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] != 0.0f) return i / 2;
    return out.size() / 2;
}

// The last frame with any sound + 1, or 0.
inline std::size_t EndOfSound(const std::vector<float>& out) {
    for (std::size_t i = out.size(); i > 0; --i)
        if (out[i - 1] != 0.0f) return (i - 1) / 2 + 1;
    return 0;
}

// Upward zero crossings of the left side over frames [from, to).
inline int Crossings(const std::vector<float>& out, std::size_t from, std::size_t to) {
    int n = 0;
    to = std::min(to, out.size() / 2);
    for (std::size_t i = from + 1; i < to; ++i)
        if (out[(i - 1) * 2] < 0.0f && out[i * 2] >= 0.0f) ++n;
    return n;
}

// SDL's disk driver writing into a file of the folder.
inline void UseDiskOutput(const std::string& file) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
}

}  // namespace soundtest
