// sj_synth: renders effect and song recipes, and measures sound files.
//   sj_synth effect RECIPE OUT.wav
//   sj_synth song RECIPE OUT.wav
//   sj_synth stats FILE...        (any file libsndfile reads)
//   sj_synth levels RECIPE        (each instrument's level within the song's mix)
//   sj_synth clashes RECIPE       (held notes rubbing against their chord)
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "synth.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: sj_synth effect RECIPE OUT.wav\n"
                 "       sj_synth song RECIPE OUT.wav\n"
                 "       sj_synth stats FILE...\n"
                 "       sj_synth levels RECIPE\n");
    return 2;
}

// Returns 1 when the file cannot be opened, so main can combine the results.
int PrintStats(const char* path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path, SFM_READ, &info);
    if (!f) {
        // With a null handle, sf_strerror reports why the last open failed.
        std::fprintf(stderr, "%s: %s\n", path, sf_strerror(nullptr));
        return 1;
    }
    std::vector<float> samples(static_cast<size_t>(info.frames) * info.channels);
    const sf_count_t got = sf_readf_float(f, samples.data(), info.frames);
    sf_close(f);
    // Trimmed to the frames actually read, which can be fewer than the header announced.
    samples.resize(static_cast<size_t>(got) * info.channels);
    const synth::Stats st = synth::Measure(samples, info.channels);
    std::printf("%-28s %6.3f s %d ch %5d Hz  peak %6.2f dB  rms %6.2f dB  loudest50ms %6.2f dB  "
                "edges %.4f/%.4f  seam %.4f (max step %.4f)\n",
                path, static_cast<double>(got) / info.samplerate, info.channels, info.samplerate,
                st.peakDb, st.rmsDb, st.loudestDb, st.edgeStart, st.edgeEnd, st.seamJump, st.maxStep);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string mode = argv[1];
    try {
        if (mode == "stats") {
            int rc = 0;
            // Every file is tried; OR-ing the results makes the exit code 1 when any of them
            // failed.
            for (int i = 2; i < argc; ++i) rc |= PrintStats(argv[i]);
            return rc;
        }
        if (mode == "levels") {
            const synth::Song song = synth::ParseSong(synth::ReadFile(argv[2]));
            double gain = 0;
            // The full mix is rendered first with gain passed by address; the value left there is
            // handed to each instrument's render below, so every line is measured at the mix's own
            // level.
            const synth::Stats all = synth::Measure(synth::RenderSong(song, -1, 0, &gain), 2);
            std::printf("%-10s rms %6.2f dB  peak %6.2f dB\n", "(mix)", all.rmsDb, all.peakDb);
            for (size_t i = 0; i < song.instruments.size(); ++i) {
                const synth::Stats st = synth::Measure(synth::RenderSong(song, static_cast<int>(i), gain), 2);
                std::printf("%-10s rms %6.2f dB  peak %6.2f dB\n", song.instruments[i].name.c_str(), st.rmsDb, st.peakDb);
            }
            return 0;
        }
        if (mode == "clashes") {
            // Held notes a semitone away from a tone of the chord under them.
            const synth::Song song = synth::ParseSong(synth::ReadFile(argv[2]));
            for (const auto& ev : song.events) {
                // Only notes held for at least 1.0 are checked, and only from instruments whose
                // first layer has no fixed freq.
                if (ev.length < 1.0 || song.instruments[ev.instrument].layers[0].freq > 0) continue;
                const synth::Chord* chord = nullptr;
                // Keeps the last entry of song.chords starting at or before the note; 1e-9 absorbs
                // rounding in the start times.
                for (const auto& [at, c] : song.chords)
                    if (at <= ev.start + 1e-9) chord = &c;
                if (!chord) continue;
                for (int p : ev.pitches) {
                    bool chordTone = false;
                    // A remainder of 0 is 0 whatever its sign, so the plain % is enough for this
                    // test.
                    for (int iv : chord->intervals) chordTone |= (p - chord->root - iv) % 12 == 0;
                    if (chordTone) continue;
                    for (int iv : chord->intervals) {
                        // Adding 12 moves C++'s negative remainders into 0..11. Example: chord C
                        // {0,4,7}, note 65: with iv 4, 61 % 12 = 1, a semitone above the third, so
                        // it is printed.
                        const int d = ((p - chord->root - iv) % 12 + 12) % 12;
                        if (d == 1 || d == 11)
                            std::printf("bar %d beat %.2f %s: note %d against chord root %d +%d\n",
                                        static_cast<int>(ev.start / song.beats) + 1, std::fmod(ev.start, song.beats) + 1,
                                        song.instruments[ev.instrument].name.c_str(), p, chord->root, iv);
                    }
                }
            }
            return 0;
        }
        // effect and song need exactly one output path after the recipe.
        if (argc != 4) return Usage();
        const std::string text = synth::ReadFile(argv[2]);
        if (mode == "effect") {
            synth::WriteWav(argv[3], synth::RenderEffect(synth::ParseEffect(text)), 1);
        } else if (mode == "song") {
            synth::WriteWav(argv[3], synth::RenderSong(synth::ParseSong(text)), 2);
        } else {
            return Usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[2], e.what());
        // Removes any output file already written when rendering or writing failed.
        if (argc == 4) std::remove(argv[3]);  // no half-written output
        return 1;
    }
    return 0;
}
