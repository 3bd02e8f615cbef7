// Echo and reverb busses. Both can treat their input as one period of an
// endless loop so a looping track has no seam in its tails.
#include <cmath>
#include <deque>

#include "dsp.h"

namespace synth {

namespace {

class DelayLine {
public:
    // Ring buffer: Read returns the sample written n Writes earlier (zero until then). The size is
    // at least 1 so the modulo in Write never divides by zero.
    explicit DelayLine(size_t n) : buf_(std::max<size_t>(n, 1), 0.0) {}
    double Read() const { return buf_[pos_]; }
    void Write(double v) {
        buf_[pos_] = v;
        pos_ = (pos_ + 1) % buf_.size();
    }

private:
    std::vector<double> buf_;
    size_t pos_ = 0;
};

struct Comb {
    explicit Comb(size_t n) : line(n) {}
    // Feedback comb with a one-pole low-pass inside its loop: store mixes the new output with its
    // old value by damp, so a higher damp dulls each pass of the tail more.
    double Tick(double in, double feedback, double damp) {
        const double out = line.Read();
        store = out * (1.0 - damp) + store * damp;
        line.Write(in + store * feedback);
        return out;
    }
    DelayLine line;
    double store = 0;
};

struct AllPass {
    explicit AllPass(size_t n) : line(n) {}
    // All-pass with a fixed 0.5 feedback; it returns the delayed value minus the input.
    double Tick(double in) {
        const double buffered = line.Read();
        line.Write(in + buffered * 0.5);
        return buffered - in;
    }
    DelayLine line;
};

// Periodic input is primed with 8 seconds of wrapped frames; when the buffer is shorter than that,
// RunPeriodic cycles through it more than once.
int64_t WarmUp(int64_t, bool periodic) { return periodic ? 8 * kRate : 0; }

}  // namespace

void AddEcho(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right,
             int64_t delay, double feedback, double lowpass, double level, bool periodic) {
    const int64_t n = static_cast<int64_t>(send.size());
    // Nothing is added for an empty send, a delay of 0 or less, or no level; left and right must
    // hold at least send.size() frames.
    if (n == 0 || delay <= 0 || level <= 0) return;
    DelayLine dl(static_cast<size_t>(delay)), dr(static_cast<size_t>(delay));
    // One-pole coefficient from a cutoff in Hz: a higher cutoff brings k nearer 1 and filters
    // less; lowpass 0 gives k 0, so fl and fr stay 0 and no repeats are fed back.
    const double k = 1.0 - std::exp(-2.0 * 3.14159265358979323846 * lowpass / kRate);
    double fl = 0, fr = 0;
    auto step = [&](int64_t i, bool keep) {
        // Reading before writing makes yl the input from `delay` frames ago: the first echo
        // appears on the left after one delay, its repeat on the right after another.
        const double yl = dl.Read(), yr = dr.Read();
        fl += k * (yl - fl);
        fr += k * (yr - fr);
        // The dry send enters on the left; each repeat crosses to the other side.
        dl.Write(send[static_cast<size_t>(i)] + feedback * fr);
        dr.Write(feedback * fl);
        if (keep) {
            left[static_cast<size_t>(i)] += static_cast<float>(level * yl);
            right[static_cast<size_t>(i)] += static_cast<float>(level * yr);
        }
    };
    if (periodic) {
        RunPeriodic(n, WarmUp(n, true), step);
    } else {
        for (int64_t i = 0; i < n; ++i) step(i, true);
    }
}

void AddReverb(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right,
               double size, double damp, double level, bool periodic) {
    const int64_t n = static_cast<int64_t>(send.size());
    if (n == 0 || level <= 0) return;
    static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int kPasses[] = {556, 441, 341, 225};
    constexpr int kSpread = 23;
    std::vector<Comb> cl, cr;
    std::vector<AllPass> al, ar;
    for (int c : kCombs) {
        cl.emplace_back(static_cast<size_t>(c));
        // The right channel's lines are 23 samples longer, so the two sides decorrelate.
        cr.emplace_back(static_cast<size_t>(c + kSpread));
    }
    for (int a : kPasses) {
        al.emplace_back(static_cast<size_t>(a));
        ar.emplace_back(static_cast<size_t>(a + kSpread));
    }
    // size 0..1 maps to comb feedback 0.7..0.98, damp 0..1 to 0..0.4; out-of-range values are
    // clamped.
    const double feedback = 0.7 + 0.28 * std::clamp(size, 0.0, 1.0);
    const double d = 0.4 * std::clamp(damp, 0.0, 1.0);
    auto step = [&](int64_t i, bool keep) {
        // The send is scaled down before eight combs are summed on each side.
        const double in = send[static_cast<size_t>(i)] * 0.03;
        double ol = 0, orr = 0;
        for (size_t c = 0; c < cl.size(); ++c) {
            ol += cl[c].Tick(in, feedback, d);
            orr += cr[c].Tick(in, feedback, d);
        }
        for (size_t a = 0; a < al.size(); ++a) {
            ol = al[a].Tick(ol);
            orr = ar[a].Tick(orr);
        }
        if (keep) {
            left[static_cast<size_t>(i)] += static_cast<float>(level * ol);
            right[static_cast<size_t>(i)] += static_cast<float>(level * orr);
        }
    };
    if (periodic) {
        RunPeriodic(n, WarmUp(n, true), step);
    } else {
        for (int64_t i = 0; i < n; ++i) step(i, true);
    }
}

std::vector<float> LimiterGain(const std::vector<float>& left, const std::vector<float>& right,
                               double ceiling, double release) {
    const int64_t n = static_cast<int64_t>(left.size());
    std::vector<float> gain(left.size(), 1.0f);
    if (n == 0) return gain;
    // About 1.5 ms of look-ahead, but never more than the buffer itself.
    const int64_t look = std::min<int64_t>(kRate * 3 / 2000, n);  // 1.5 ms
    const int64_t half = look / 2;
    auto need = [&](int64_t i) {
        // The index wraps, so windows near either end read the other end of the loop. A frame
        // whose louder channel is 1.25 under a ceiling of 1 needs a gain of 0.8.
        const size_t k = static_cast<size_t>(((i % n) + n) % n);
        const double a = std::max(std::fabs(left[k]), std::fabs(right[k]));
        return a > ceiling ? ceiling / a : 1.0;
    };
    // Minimum of `need` over [i - look, i + look], for i in [-half, n + half).
    const int64_t from = -half, to = n + half;
    // Covers half a window past each end so the averaging below has values for every frame.
    std::vector<double> lowest(static_cast<size_t>(to - from));
    // Values rise from front to back, so the front is the window's minimum; each index is pushed
    // once and popped at most once, keeping the pass linear.
    std::deque<std::pair<int64_t, double>> window;  // increasing values
    int64_t next = from - look;
    for (int64_t i = from; i < to; ++i) {
        for (; next <= i + look; ++next) {
            const double v = need(next);
            while (!window.empty() && window.back().second >= v) window.pop_back();
            window.emplace_back(next, v);
        }
        while (window.front().first < i - look) window.pop_front();
        lowest[static_cast<size_t>(i - from)] = window.front().second;
    }
    // Averaging over +-half keeps every value under each frame's own need
    // (all minima in reach cover that frame) and smooths the gain's onset.
    std::vector<double> eased(static_cast<size_t>(n));
    double sum = 0;
    // Example with half = 2: eased[i] averages lowest at frames i-2..i+2, each a minimum over a
    // window that contains frame i, so the average never exceeds need(i).
    for (int64_t j = 0; j <= 2 * half; ++j) sum += lowest[static_cast<size_t>(j)];
    for (int64_t i = 0; i < n; ++i) {
        eased[static_cast<size_t>(i)] = sum / (2 * half + 1);
        if (i + 1 < n) sum += lowest[static_cast<size_t>(i + 1 + 2 * half)] - lowest[static_cast<size_t>(i)];
    }
    // Gain may fall at once (the min below) but rises by at most step per frame: release = 0.1 s
    // recovers from 0 to 1 over 0.1 x kRate frames.
    const double step = 1.0 / std::max(1.0, release * kRate);
    double g = 1.0;
    // One second of warm-up lets g at frame 0 carry on from the end of the loop.
    RunPeriodic(n, kRate, [&](int64_t i, bool keep) {
        g = std::min(eased[static_cast<size_t>(i)], g + step);
        if (keep) gain[static_cast<size_t>(i)] = static_cast<float>(g);
    });
    return gain;
}

}  // namespace synth
