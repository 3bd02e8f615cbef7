// Small deterministic synthesiser for the game's sound effects and music.
//
// Effects and songs are described by plain-text recipes (assets/audio) and
// rendered to 16-bit PCM. Everything here is plain arithmetic with fixed
// seeds, so the same recipe always gives the same samples.
#pragma once

#include <cstdint>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace synth {

constexpr int kRate = 44100;

// A recipe that cannot be understood; `line` is 1-based (0 when unknown).
struct RecipeError : std::runtime_error {
    RecipeError(int line, const std::string& message);
    int line;
};

enum class Wave { Sine, Triangle, Square, Saw, Noise, Fm, Partials };

// One sound source with its envelope, pitch motion and filters. Effects use
// layers directly; song instruments are stacks of layers played at a pitch.
struct Layer {
    Wave wave = Wave::Sine;
    double duty = 0.5;          // square only: fraction of the period that is high

    double freq = 0;            // fixed frequency in Hz (0: follow the played note)
    double tune = 0;            // semitones added to the pitch
    double glideTo = 0;         // effects: frequency reached after glideTime (0: none)
    double glideTime = 0;
    double bend = 0;            // semitones at the start, decaying to 0
    double bendTime = 0.05;
    double vibRate = 0, vibDepth = 0, vibDelay = 0;  // Hz, semitones, seconds
    int unison = 1;             // oscillators spread over `detune` cents
    double detune = 0;

    double ratio = 1, index = 0, indexDecay = 0;     // FM: modulator ratio and depth
    std::vector<std::pair<double, double>> partials; // ratio, amplitude
    double damp = 0;            // partials: higher ones fade faster

    double a = 0.002, d = 0.1, s = 1, r = 0.03;      // envelope, seconds / level
    double gain = 1;
    double pan = 0;             // -1 left .. 1 right

    double lp = 0, lpq = 0.707; // filters in series; 0 = off
    double hp = 0, hpq = 0.707;
    double bp = 0, bpq = 1;
    double fenvOct = 0, fenvTime = 0.1;              // cutoff offset in octaves, decaying
    double sweepOct = 0, sweepTime = 0.1;            // steady cutoff sweep in octaves

    double amRate = 0, amDepth = 0;       // tremolo
    double roughRate = 0, roughDepth = 0; // random amplitude flutter

    // Effects only: when and how often the layer sounds.
    double at = 0, len = 0.1;
    int repeat = 1;
    double every = 0, vary = 0;           // repeat spacing, +- semitones of variation
    double fade = 1;                      // gain factor per repetition
};

// Renders one voice of a layer: gate length `gate` seconds at `hz` (ignored
// when the layer has a fixed frequency). Returns gate + release seconds of
// mono samples that start and end at silence.
std::vector<float> RenderVoice(const Layer& layer, double hz, double gate, uint32_t seed);

double MidiToHz(double midi);

// ---- parsing helpers (exposed for tests) ----

// "C4" -> 60, "A4" -> 69, "Bb3" -> 58, "F#5" -> 78. Throws RecipeError.
int ParseNote(const std::string& text, int line = 0);

struct Chord {
    int root = 0;                 // pitch class 0..11
    std::vector<int> intervals;   // from the root, ascending, first is 0
};
// "C", "Am", "G7", "Fmaj7", "Dm7", "Esus4", "Bdim", "Caug", "Cadd9", "A6".
Chord ParseChord(const std::string& text, int line = 0);

// Semitones above the chord root for a degree token's base ("R", "3", "5", ...).
int ChordDegree(const Chord& chord, char degree);

// key=value words of one recipe line; reports unknown or malformed keys.
class Params {
public:
    Params(const std::vector<std::string>& words, size_t first, int line);
    double Num(const std::string& key, double fallback);
    int Int(const std::string& key, int fallback);
    bool Has(const std::string& key) const;
    std::string Str(const std::string& key, const std::string& fallback);
    // "a:b[:c]" -> numbers; missing parts keep the fallbacks.
    std::vector<double> Nums(const std::string& key, std::vector<double> fallback);
    void Finish() const;  // throws on keys nobody asked for
    int line() const { return line_; }

private:
    std::map<std::string, std::string> values_;
    mutable std::map<std::string, bool> used_;
    int line_;
};

Layer ParseLayer(Params& params, bool effect);

std::vector<std::string> SplitWords(const std::string& line);

// The lines of a recipe that hold words (blank and comment lines passed
// over), one at a time with their 1-based numbers.
class RecipeLines {
public:
    explicit RecipeLines(const std::string& text) : in_(text) {}
    // Moves to the next line with words; false at the end of the text.
    bool Next();
    std::vector<std::string>& words() { return words_; }
    int line() const { return line_; }

private:
    std::istringstream in_;
    std::vector<std::string> words_;
    int line_ = 0;
};

// ---- effects ----

struct Effect {
    double length = 0.2;
    double peakDb = -3;
    double loudDb = 0;    // cap on the loudest 50 ms RMS (0: none)
    bool loop = false;    // the end joins the start seamlessly
    std::vector<Layer> layers;
};

Effect ParseEffect(const std::string& text);
// Mono samples in -1..1, normalised to the recipe's level.
std::vector<float> RenderEffect(const Effect& effect);

// ---- songs ----

struct Instrument {
    std::string name;
    std::vector<Layer> layers;
    double vol = 1, pan = 0, echo = 0, verb = 0;
    int octave = 4;       // octave of chord degrees and chord voicings
    int note = 60;        // pitch for hits ("x") of unpitched tracks
};

struct NoteEvent {
    int instrument = 0;
    double start = 0;     // beats from the song start
    double length = 0;    // beats
    std::vector<int> pitches;
    double velocity = 1;
};

struct Song {
    double tempo = 120;   // beats per minute
    int beats = 4;        // beats per bar
    double swing = 0;     // 0 straight, 1/3 triplet feel on the eighths
    double peakDb = -1;
    double loudDb = 0;    // RMS target; peaks above `peakDb` are then limited (0: off)
    double echoBeats = 0.75, echoFeedback = 0.35, echoLp = 3500, echoLevel = 1;
    double verbSize = 0.8, verbDamp = 0.3, verbLevel = 1;
    std::vector<Instrument> instruments;
    std::vector<NoteEvent> events;
    int bars = 0;         // length of the whole loop
    std::vector<std::pair<std::string, int>> arrangement;  // section, first bar
    std::vector<std::pair<double, Chord>> chords;           // beat, chord from there on

    double Seconds() const { return bars * beats * 60.0 / tempo; }
    int64_t Frames() const;
};

Song ParseSong(const std::string& text);
// Interleaved stereo samples in -1..1; the last frame flows into the first.
// With `solo` >= 0 only that instrument sounds; `gain` > 0 replaces the
// normalisation (so stems can be compared with the full mix); the gain used
// is stored in `usedGain` when given.
std::vector<float> RenderSong(const Song& song, int solo = -1, double gain = 0, double* usedGain = nullptr);

// ---- files and measurements ----

// Writes 16-bit PCM WAV (no extra chunks, so the bytes depend on the samples only).
void WriteWav(const std::string& path, const std::vector<float>& samples, int channels);
std::string ReadFile(const std::string& path);

struct Stats {
    int64_t frames = 0;
    int channels = 0;
    double peakDb = -200;
    double rmsDb = -200;
    double loudestDb = -200;   // loudest 50 ms window
    double seamJump = 0;       // |first - last| over the largest step inside
    double maxStep = 0;
    double edgeStart = 0, edgeEnd = 0;  // absolute first and last sample values
};
Stats Measure(const std::vector<float>& samples, int channels);

}  // namespace synth
