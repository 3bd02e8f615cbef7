// Building blocks shared by the voice and the song mixer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "synth.h"

namespace synth {

// xorshift32: tiny, fast and the same everywhere.
struct Random {
    explicit Random(uint32_t seed) : s(seed * 2654435761u ^ 0x9E3779B9u) {
        if (s == 0) s = 0x1234567u;
        Next();
    }
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double Unit() { return Next() / 4294967296.0; }
    double Signed() { return Unit() * 2.0 - 1.0; }
    uint32_t s;
};

// State-variable filter (trapezoidal), stable under fast cutoff changes.
struct Svf {
    void Set(double fc, double q) {
        fc = std::clamp(fc, 10.0, 0.45 * kRate);
        g = std::tan(3.14159265358979323846 * fc / kRate);
        k = 1.0 / std::max(q, 0.05);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void Tick(double v0) {
        const double v3 = v0 - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
    }
    double Low(double v) { Tick(v); return low; }
    double High(double v) { Tick(v); return v - k * band - low; }
    double Band(double v) { Tick(v); return band * k; }

    double g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0, low = 0, band = 0;
};

// Runs `step(index, keep)` over a periodic buffer of n samples: first `warm`
// samples ending at the wrap point (output discarded) so that feedback
// effects are already in their steady state when index 0 is reached.
template <class Step>
void RunPeriodic(int64_t n, int64_t warm, Step step) {
    if (n <= 0) return;
    const int64_t first = ((-warm) % n + n) % n;
    for (int64_t j = 0; j < warm; ++j) step((first + j) % n, false);
    for (int64_t i = 0; i < n; ++i) step(i, true);
}

// Ping-pong echo of a mono send into a stereo pair.
void AddEcho(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right,
             int64_t delay, double feedback, double lowpass, double level, bool periodic);

// A small room reverb (parallel combs into series all-passes) of a mono send.
void AddReverb(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right,
               double size, double damp, double level, bool periodic);

// Gain per frame that keeps a periodic stereo signal at or under `ceiling`:
// it looks ahead, eases in and recovers over `release` seconds. No value is
// above what its frame needs, so gain x signal never passes the ceiling.
std::vector<float> LimiterGain(const std::vector<float>& left, const std::vector<float>& right,
                               double ceiling, double release);

}  // namespace synth
