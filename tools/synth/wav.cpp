// WAV output and level measurements.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "synth.h"

namespace synth {

namespace {

// Turns interleaved float samples into a 16-bit PCM WAV by building the 44-byte header and the
// data in one string and writing it in a single call. Put16 and Put32 append little-endian bytes,
// and Put16 keeps only the low 16 bits. Measure reads the same interleaved layout to report peak,
// RMS, the loudest 50 ms window, and edge and seam values per channel. ToDb is shared by both and
// reports -200 dB for silence.
void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// 0.5 gives about -6.02 dB; anything at or below 1e-10 gives -200.
double ToDb(double v) { return v > 1e-10 ? 20.0 * std::log10(v) : -200.0; }

}  // namespace

void WriteWav(const std::string& path, const std::vector<float>& samples, int channels) {
    if (channels < 1 || samples.size() % static_cast<size_t>(channels) != 0)
        throw RecipeError(0, "sample count does not fit the channel count");
    const uint64_t dataBytes = samples.size() * 2;
    // Keeps 36 plus the data size within the 32-bit RIFF size field.
    if (dataBytes > 0xFFFFFF00u) throw RecipeError(0, "too long for a WAV file");
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts everything after this field: 36 header bytes plus the data.
    Put32(out, static_cast<uint32_t>(36 + dataBytes));
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, kRate);
    // The byte rate is frames per second times the channel count times 2 bytes; the next field is
    // bytes per frame.
    Put32(out, static_cast<uint32_t>(kRate * channels * 2));
    Put16(out, static_cast<uint32_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, static_cast<uint32_t>(dataBytes));
    for (float s : samples) {
        // 1.0 maps to 32767, -1.0 to -32767, and 0.5 rounds to 16384.
        const double v = std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0;
        // Casting through int16_t gives two's-complement bytes, so -1 is written as 0xFFFF.
        Put16(out, static_cast<uint32_t>(static_cast<int16_t>(std::lround(v))) & 0xFFFF);
    }
    // The unique_ptr closes the file on every exit, including the throws.
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f || std::fwrite(out.data(), 1, out.size(), f.get()) != out.size())
        throw RecipeError(0, "cannot write " + path);
    // Buffered write errors may only surface at flush, so its result is checked too.
    if (std::fflush(f.get()) != 0) throw RecipeError(0, "cannot write " + path);
}

Stats Measure(const std::vector<float>& samples, int channels) {
    Stats st;
    st.channels = channels;
    if (channels < 1) return st;
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    st.frames = static_cast<int64_t>(frames);
    if (frames == 0) return st;
    double peak = 0, sum = 0;
    for (float s : samples) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
        sum += static_cast<double>(s) * s;
    }
    st.peakDb = ToDb(peak);
    // RMS is taken over all samples of all channels together.
    st.rmsDb = ToDb(std::sqrt(sum / samples.size()));

    // Loudest 50 ms window, 10 ms apart (whole file when shorter).
    const size_t win = std::min<size_t>(frames, kRate / 20), hop = kRate / 100;
    double loudest = 0;
    for (size_t start = 0; start + win <= frames; start += hop) {
        double ms = 0;
        for (size_t i = start * channels; i < (start + win) * channels; ++i) ms += static_cast<double>(samples[i]) * samples[i];
        loudest = std::max(loudest, ms / (win * channels));
    }
    st.loudestDb = ToDb(std::sqrt(loudest));

    for (int c = 0; c < channels; ++c) {
        // seamJump is how far the signal jumps if the file is looped; maxStep is the largest
        // difference between neighbouring samples within a channel.
        const double first = samples[static_cast<size_t>(c)];
        const double last = samples[(frames - 1) * channels + c];
        st.seamJump = std::max(st.seamJump, std::fabs(first - last));
        st.edgeStart = std::max(st.edgeStart, std::fabs(first));
        st.edgeEnd = std::max(st.edgeEnd, std::fabs(last));
        for (size_t i = 1; i < frames; ++i)
            st.maxStep = std::max(st.maxStep, static_cast<double>(std::fabs(samples[i * channels + c] - samples[(i - 1) * channels + c])));
    }
    return st;
}

}  // namespace synth
