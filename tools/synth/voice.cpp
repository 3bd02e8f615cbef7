// One voice of one layer: oscillator, pitch motion, envelope, filters.
#include <algorithm>
#include <cmath>

#include "dsp.h"
#include "synth.h"

namespace synth {

namespace {

// Renders one note of a layer into a mono float buffer lasting gate plus release seconds at kRate.
// For each sample it computes an envelope level and a pitch in semitones (tune, bend, glide,
// vibrato), sums one or more detuned oscillators of the chosen wave, then applies optional
// filters, tremolo and random flutter. Unison start phases, flutter targets and noise all draw
// from one Random seeded with `seed`, in a fixed order. Filter cutoffs are set once up front and
// recomputed every eight samples only when an envelope or sweep moves them.
constexpr double kPi = 3.14159265358979323846;

// Band-limited step correction so square and saw waves do not alias badly.
double PolyBlep(double t, double dt) {
    // t is the phase in cycles and dt the phase step per sample. Just after the wrap the
    // correction rises from -1 at t=0 to 0 at t=dt, and just before the wrap it rises from 0 to +1
    // at t=1. For example, dt=0.1 and t=0.05 gives 0.5+0.5-0.25-1 = -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Maps into [0,1) for negative inputs too, so Frac(-0.25) is 0.75.
double Frac(double x) { return x - std::floor(x); }

// phase is kept unwrapped so the partials case can multiply it by a ratio before wrapping;
// modPhase is the FM modulator's own phase.
struct Oscillator {
    double phase = 0;   // unwrapped, in cycles
    double modPhase = 0;
};

}  // namespace

// MIDI 69 gives 440 Hz, and 81 gives 880 Hz.
double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

std::vector<float> RenderVoice(const Layer& L, double hz, double gate, uint32_t seed) {
    // The floors keep the attack ramp and the release ramp from dividing by zero.
    const double attack = std::max(L.a, 0.0005);
    const double release = std::max(L.r, 0.002);
    gate = std::max(gate, 0.0);
    const int64_t total = static_cast<int64_t>(std::ceil((gate + release) * kRate));
    std::vector<float> out(static_cast<size_t>(std::max<int64_t>(total, 1)), 0.0f);

    // A positive fixed layer frequency overrides the note's pitch.
    const double base = L.freq > 0 ? L.freq : hz;
    const int unison = std::max(1, L.unison);
    std::vector<Oscillator> osc(static_cast<size_t>(unison));
    std::vector<double> spread(static_cast<size_t>(unison), 0.0);
    Random rng(seed);
    for (int u = 0; u < unison; ++u) {
        // Offsets are in cents (divided by 1200 below) and are spread evenly from -detune/2 to
        // +detune/2, so 3 voices with detune 20 get -10, 0 and +10.
        if (unison > 1) spread[u] = L.detune * (2.0 * u / (unison - 1) - 1.0) / 2.0;
        osc[u].phase = unison > 1 ? rng.Unit() : 0.0;  // free-running look for stacks
    }
    // glideTo 880 from base 440 gives +12 semitones, reached linearly over glideTime.
    const double glideSemis =
        (L.glideTo > 0 && base > 0) ? 12.0 * std::log2(L.glideTo / base) : 0.0;

    Svf lp, hp, bp;
    const bool filtered = L.lp > 0 || L.hp > 0 || L.bp > 0;
    const bool sweeping = filtered && (L.fenvOct != 0 || L.sweepOct != 0);
    auto setFilters = [&](double t) {
        double octaves = 0;
        // The filter envelope decays exponentially from fenvOct, while the sweep ramps linearly to
        // sweepOct. One octave in total doubles every cutoff.
        if (L.fenvOct != 0) octaves += L.fenvOct * std::exp(-t / std::max(L.fenvTime, 1e-4));
        if (L.sweepOct != 0) octaves += L.sweepOct * std::min(1.0, t / std::max(L.sweepTime, 1e-4));
        const double mul = std::pow(2.0, octaves);
        if (L.lp > 0) lp.Set(L.lp * mul, L.lpq);
        if (L.hp > 0) hp.Set(L.hp * mul, L.hpq);
        if (L.bp > 0) bp.Set(L.bp * mul, L.bpq);
    };
    // Sets the cutoffs before the first sample; without sweeping, they are never touched again.
    setFilters(0);

    // Random flutter: a new target every 1/roughRate seconds, glided to linearly.
    double roughFrom = rng.Unit(), roughTo = rng.Unit(), roughPos = 0;
    const double roughStep = L.roughRate > 0 ? L.roughRate / kRate : 0;

    // Envelope: linear attack, exponential decay to sustain, curved release.
    const double decay = std::max(L.d, 1e-4);
    // Ramps linearly to 1 over the attack, then decays toward sustain. exp(-3) is about 0.05, so
    // after `decay` seconds about 95% of the drop is done.
    auto held = [&](double t) {
        if (t < attack) return t / attack;
        return L.s + (1.0 - L.s) * std::exp(-3.0 * (t - attack) / decay);
    };
    // The release starts from the held level at the gate, so there is no jump even when the gate
    // ends mid-attack; (1-x)^2 then reaches 0 at `release` seconds.
    const double releaseFrom = held(gate);
    for (int64_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env;
        if (t < gate) {
            env = held(t);
        } else {
            const double x = std::min(1.0, (t - gate) / release);
            env = releaseFrom * (1.0 - x) * (1.0 - x);
        }

        // Pitch in semitones relative to `base`.
        double semis = L.tune;
        if (L.bend != 0) semis += L.bend * std::exp(-t / std::max(L.bendTime, 1e-4));
        if (glideSemis != 0) semis += glideSemis * std::min(1.0, t / std::max(L.glideTime, 1e-4));
        if (L.vibDepth > 0 && t > L.vibDelay) {
            // Vibrato fades in over 0.15 s after vibDelay, up to vibDepth semitones.
            const double fadeIn = std::min(1.0, (t - L.vibDelay) / 0.15);
            semis += L.vibDepth * fadeIn * std::sin(2 * kPi * L.vibRate * (t - L.vibDelay));
        }
        const double f0 = base * std::pow(2.0, semis / 12.0);

        double v = 0;
        for (int u = 0; u < unison; ++u) {
            Oscillator& o = osc[u];
            const double f = f0 * std::pow(2.0, spread[u] / 1200.0);
            // The 0.49 cap keeps the two PolyBlep windows (t<dt and t>1-dt) from overlapping.
            const double dt = std::min(f / kRate, 0.49);
            const double p = Frac(o.phase);
            double s = 0;
            switch (L.wave) {
                case Wave::Sine: s = std::sin(2 * kPi * p); break;
                case Wave::Triangle: s = 1.0 - 4.0 * std::fabs(p - 0.5); break;
                case Wave::Saw: s = 2.0 * p - 1.0 - PolyBlep(p, dt); break;
                case Wave::Square: {
                    const double duty = std::clamp(L.duty, 0.05, 0.95);
                    s = p < duty ? 1.0 : -1.0;
                    s += PolyBlep(p, dt);
                    // Shifting the phase by 1-duty moves the falling edge at p=duty onto the wrap
                    // point, so the same correction applies there.
                    s -= PolyBlep(Frac(p + 1.0 - duty), dt);
                    // The raw pulse averages 2*duty-1; for example, duty 0.25 averages -0.5.
                    s -= 2.0 * duty - 1.0;  // thin pulses would otherwise carry DC
                    break;
                }
                case Wave::Noise: s = rng.Signed(); break;
                case Wave::Fm: {
                    const double idx =
                        L.index * (L.indexDecay > 0 ? std::exp(-t / L.indexDecay) : 1.0);
                    // The modulator runs at f*ratio, and its phase is advanced only after it has
                    // been used for this sample.
                    s = std::sin(2 * kPi * p + idx * std::sin(2 * kPi * Frac(o.modPhase)));
                    o.modPhase += f * L.ratio / kRate;
                    break;
                }
                case Wave::Partials:
                    for (const auto& [ratio, amp] : L.partials) {
                        // Partials at or above 0.45*kRate are skipped; with damp, higher ratios
                        // fade faster.
                        if (f * ratio >= kRate * 0.45) continue;
                        const double fadeK = L.damp > 0 ? std::exp(-t * L.damp * ratio) : 1.0;
                        s += amp * fadeK * std::sin(2 * kPi * Frac(o.phase * ratio));
                    }
                    break;
            }
            o.phase += f / kRate;
            v += s;
        }
        // Scales by the square root of the voice count, so 4 voices are halved.
        if (unison > 1) v /= std::sqrt(static_cast<double>(unison));

        if (filtered) {
            // (i & 7) == 0 updates the cutoffs every 8 samples.
            if (sweeping && (i & 7) == 0) setFilters(t);
            if (L.hp > 0) v = hp.High(v);
            if (L.lp > 0) v = lp.Low(v);
            if (L.bp > 0) v = bp.Band(v);
        }
        // Gain dips from 1 down to 1-amDepth once per amRate cycle, and starts at 1 when t=0.
        if (L.amDepth > 0) v *= 1.0 - L.amDepth * (0.5 - 0.5 * std::cos(2 * kPi * L.amRate * t));
        if (roughStep > 0) {
            roughPos += roughStep;
            if (roughPos >= 1.0) {
                roughPos -= 1.0;
                roughFrom = roughTo;
                roughTo = rng.Unit();
            }
            // Gain is reduced by roughDepth times a value interpolated linearly between the
            // previous and next random targets.
            v *= 1.0 - L.roughDepth * (roughFrom + (roughTo - roughFrom) * roughPos);
        }
        out[static_cast<size_t>(i)] = static_cast<float>(v * env * L.gain);
    }
    return out;
}

}  // namespace synth
