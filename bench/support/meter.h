// What every benchmark reports: wall time, CPU time of the calling (main)
// thread, CPU time of the whole process (driver and mixer threads too) and
// the peak resident memory, as totals and per frame.
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <cstdio>

namespace bench {

inline double ClockMs(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline double PeakRssMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

struct Span {
    double wall = 0, main = 0, process = 0;
};

class Meter {
public:
    Meter() { Restart(); }
    void Restart() {
        wall0_ = ClockMs(CLOCK_MONOTONIC);
        main0_ = ClockMs(CLOCK_THREAD_CPUTIME_ID);
        proc0_ = ClockMs(CLOCK_PROCESS_CPUTIME_ID);
    }
    Span Elapsed() const {
        return Span{ClockMs(CLOCK_MONOTONIC) - wall0_, ClockMs(CLOCK_THREAD_CPUTIME_ID) - main0_,
                    ClockMs(CLOCK_PROCESS_CPUTIME_ID) - proc0_};
    }

private:
    double wall0_ = 0, main0_ = 0, proc0_ = 0;
};

// "label: frames, fps, main ms/frame, process ms/frame, wall ms/frame".
inline void PrintFrames(const char* label, const Span& s, long frames) {
    const double n = frames > 0 ? double(frames) : 1.0;
    std::printf("  %-34s %7ld frames %8.1f fps  main %8.3f ms/frame  process %8.3f ms/frame"
                "  wall %8.3f ms/frame\n",
                label, frames, s.wall > 0 ? frames * 1000.0 / s.wall : 0.0, s.main / n,
                s.process / n, s.wall / n);
}

// "label: wall, main CPU, process CPU" for a stretch that is not frames.
inline void PrintSpan(const char* label, const Span& s) {
    std::printf("  %-34s wall %9.1f ms  main CPU %9.1f ms  process CPU %9.1f ms\n", label, s.wall,
                s.main, s.process);
}

// The peak so far, or one taken earlier in the run.
inline void PrintPeak(const char* label = "peak resident memory", double mib = PeakRssMiB()) {
    std::printf("  %-34s %9.1f MiB\n", label, mib);
}

}  // namespace bench
