// Shared recipe parsing: words, key=value parameters, notes, chords, layers.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "synth.h"

namespace synth {

RecipeError::RecipeError(int l, const std::string& message)
    : std::runtime_error(l > 0 ? "line " + std::to_string(l) + ": " + message : message), line(l) {}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(0, "cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Words separated by blanks; a word starting with '#' starts a comment
// ("F#4" is a note, "# F#4" a comment).
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        // Only a word that starts with '#' ends the line, so "F#4" stays a note.
        if (w[0] == '#') break;
        words.push_back(w);
    }
    return words;
}

bool RecipeLines::Next() {
    std::string raw;
    // Blank and comment-only lines are skipped but still counted, so line() matches the line
    // number in the file.
    while (std::getline(in_, raw)) {
        ++line_;
        words_ = SplitWords(raw);
        if (!words_.empty()) return true;
    }
    return false;
}

namespace {

// The whole text must parse and be finite: "1.5x", "inf" and "nan" are refused.
bool ToNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Empty parts are kept: "a::b" gives "a", "", "b", and an empty text gives one empty part.
std::vector<std::string> SplitOn(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

}  // namespace

Params::Params(const std::vector<std::string>& words, size_t first, int line) : line_(line) {
    for (size_t i = first; i < words.size(); ++i) {
        const auto eq = words[i].find('=');
        // Refuses words with no '=', an empty key ("=3") or an empty value ("gain=").
        if (eq == std::string::npos || eq == 0 || eq + 1 == words[i].size())
            throw RecipeError(line, "expected key=value, got \"" + words[i] + "\"");
        const std::string key = words[i].substr(0, eq);
        if (values_.count(key)) throw RecipeError(line, "\"" + key + "\" given twice");
        values_[key] = words[i].substr(eq + 1);
        // Every key starts unread; Finish throws for any key still unread, so a new setting works
        // only once something reads it.
        used_[key] = false;
    }
}

// Has does not mark the key as read; Str, Num or Nums must still read it.
bool Params::Has(const std::string& key) const { return values_.count(key) != 0; }

std::string Params::Str(const std::string& key, const std::string& fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    used_[key] = true;
    return it->second;
}

double Params::Num(const std::string& key, double fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    used_[key] = true;
    double v;
    if (!ToNumber(it->second, v)) throw RecipeError(line_, "\"" + key + "\" needs a number");
    return v;
}

int Params::Int(const std::string& key, int fallback) {
    // The fallback goes through Num too; the value must be whole and within plus or minus one
    // million before the cast to int.
    const double v = Num(key, fallback);
    if (v != std::floor(v) || std::fabs(v) > 1e6)
        throw RecipeError(line_, "\"" + key + "\" needs a whole number");
    return static_cast<int>(v);
}

// Colon-separated values that overwrite the fallback in order; an empty slot keeps its fallback:
// "bend=:0.2" keeps bend 0 and sets the time to 0.2.
std::vector<double> Params::Nums(const std::string& key, std::vector<double> fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    used_[key] = true;
    const auto parts = SplitOn(it->second, ':');
    if (parts.size() > fallback.size())
        throw RecipeError(line_, "\"" + key + "\" takes at most " + std::to_string(fallback.size()) + " values");
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        if (!ToNumber(parts[i], fallback[i])) throw RecipeError(line_, "\"" + key + "\" needs numbers");
    }
    return fallback;
}

void Params::Finish() const {
    for (const auto& [key, used] : used_)
        if (!used) throw RecipeError(line_, "unknown setting \"" + key + "\"");
}

int ParseNote(const std::string& text, int line) {
    // Pitch classes of A to G counted in semitones above C.
    static const int kBase[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G')
        throw RecipeError(line, "bad note \"" + text + "\"");
    int pc = kBase[text[0] - 'A'];
    size_t i = 1;
    // The accidental may carry the pitch class past the octave: "Cb4" gives 59 and "B#3" gives 60.
    if (text[i] == '#') { ++pc; ++i; }
    else if (text[i] == 'b') { --pc; ++i; }
    if (i >= text.size()) throw RecipeError(line, "bad note \"" + text + "\"");
    int octave = 0;
    bool negative = false;
    if (text[i] == '-') { negative = true; ++i; }
    // The octave is a single digit with an optional minus, and nothing may follow it.
    if (i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        throw RecipeError(line, "bad note \"" + text + "\"");
    octave = text[i] - '0';
    if (negative) octave = -octave;
    // MIDI numbering: C4 gives 12 x 5 + 0 = 60, A4 gives 69, and "C-1" gives 0.
    return 12 * (octave + 1) + pc;
}

Chord ParseChord(const std::string& text, int line) {
    static const int kBase[] = {9, 11, 0, 2, 4, 5, 7};
    if (text.empty() || text[0] < 'A' || text[0] > 'G')
        throw RecipeError(line, "bad chord \"" + text + "\"");
    Chord c;
    int pc = kBase[text[0] - 'A'];
    size_t i = 1;
    if (i < text.size() && text[i] == '#') { ++pc; ++i; }
    else if (i < text.size() && text[i] == 'b') { --pc; ++i; }
    // The root is kept within 0..11, so "Cb" becomes 11.
    c.root = (pc + 12) % 12;
    const std::string q = text.substr(i);
    // Intervals in semitones above the root; the quality is whatever follows the root and
    // accidental, matched exactly.
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},     {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},      {"dim", {0, 3, 6}},        {"aug", {0, 4, 8}},
        {"add9", {0, 4, 7, 14}},  {"6", {0, 4, 7, 9}},       {"m6", {0, 3, 7, 9}},
        {"madd9", {0, 3, 7, 14}}, {"7sus4", {0, 5, 7, 10}},
    };
    auto it = kQualities.find(q);
    if (it == kQualities.end()) throw RecipeError(line, "bad chord \"" + text + "\"");
    c.intervals = it->second;
    return c;
}

int ChordDegree(const Chord& chord, char degree) {
    const auto& iv = chord.intervals;
    auto has = [&](int x) {
        for (int v : iv)
            if (v == x) return true;
        return false;
    };
    switch (degree) {
        case 'R': return 0;
        case '8': return 12;
        // The second interval, so a sus chord yields its sus note; a chord with fewer intervals
        // falls back to 4.
        case '3': return iv.size() > 1 ? iv[1] : 4;  // the third (or the sus note)
        case '5': return iv.size() > 2 ? iv[2] : 7;
        // A seventh in the chord is used first (10, then 11, then 9 for sixth chords); otherwise a
        // chord holding a minor third gets 10 and any other 11, so "dim" gives 10.
        case '7':
            if (has(10)) return 10;
            if (has(11)) return 11;
            if (has(9)) return 9;
            return has(3) ? 10 : 11;
        case '2': case '9': return degree == '9' ? 14 : 2;
        case '4': return 5;
        case '6': return 9;
        // Any other degree character gives -1.
        default: return -1;
    }
}

Layer ParseLayer(Params& p, bool effect) {
    Layer L;
    const std::string wave = p.Str("wave", "sine");
    if (wave == "sine") L.wave = Wave::Sine;
    else if (wave == "triangle") L.wave = Wave::Triangle;
    else if (wave == "square") L.wave = Wave::Square;
    else if (wave == "saw") L.wave = Wave::Saw;
    else if (wave == "noise") L.wave = Wave::Noise;
    else if (wave == "fm") L.wave = Wave::Fm;
    else if (wave == "partials") L.wave = Wave::Partials;
    else throw RecipeError(p.line(), "unknown wave \"" + wave + "\"");

    L.duty = p.Num("duty", L.duty);
    L.freq = p.Num("freq", 0);
    // freq and note exclude each other; a note is turned into Hz through its MIDI number.
    if (p.Has("note")) {
        if (L.freq > 0) throw RecipeError(p.line(), "give freq or note, not both");
        L.freq = MidiToHz(ParseNote(p.Str("note", ""), p.line()));
    }
    if (L.freq < 0 || L.freq > 20000) throw RecipeError(p.line(), "freq must be 0..20000 Hz");
    // Effect layers need a pitch unless they are noise.
    if (effect && L.freq <= 0 && L.wave != Wave::Noise)
        throw RecipeError(p.line(), "an effect layer needs freq= or note=");
    L.tune = p.Num("tune", 0);
    auto glide = p.Nums("glide", {0, 0.1});
    L.glideTo = glide[0];
    L.glideTime = glide[1];
    auto bend = p.Nums("bend", {0, 0.05});
    L.bend = bend[0];
    L.bendTime = bend[1];
    auto vib = p.Nums("vib", {0, 0, 0});
    L.vibRate = vib[0];
    L.vibDepth = vib[1];
    L.vibDelay = vib[2];
    auto uni = p.Nums("uni", {1, 0});
    if (!(uni[0] >= 1 && uni[0] <= 8) || uni[0] != std::floor(uni[0]))
        throw RecipeError(p.line(), "uni takes 1 to 8 voices");
    L.unison = static_cast<int>(uni[0]);
    L.detune = uni[1];
    auto fm = p.Nums("fm", {1, 0, 0});
    L.ratio = fm[0];
    L.index = fm[1];
    L.indexDecay = fm[2];
    if (p.Has("partials")) {
        // Comma-separated ratio:amplitude pairs with amplitude defaulting to 1: "1,2:0.5" gives
        // (1, 1) and (2, 0.5); ratios must be above 0.
        for (const auto& part : SplitOn(p.Str("partials", ""), ',')) {
            const auto ra = SplitOn(part, ':');
            double r = 0, a = 1;
            if (ra.size() > 2 || !ToNumber(ra[0], r) || (ra.size() == 2 && !ToNumber(ra[1], a)) || r <= 0)
                throw RecipeError(p.line(), "partials are ratio:amplitude,...");
            L.partials.emplace_back(r, a);
        }
    }
    if (L.wave == Wave::Partials && L.partials.empty())
        throw RecipeError(p.line(), "wave=partials needs partials=");
    L.damp = p.Num("damp", 0);
    // env= supplies a, d, s and r in one word, and the single keys override it: "env=0.01:0.2
    // s=0.5" changes only the sustain.
    auto env = p.Nums("env", {L.a, L.d, L.s, L.r});
    L.a = p.Num("a", env[0]);
    L.d = p.Num("d", env[1]);
    L.s = p.Num("s", env[2]);
    L.r = p.Num("r", env[3]);
    if (!(L.a >= 0 && L.a <= 60 && L.d >= 0 && L.d <= 60 && L.r >= 0 && L.r <= 60 && L.s >= 0 && L.s <= 1))
        throw RecipeError(p.line(), "envelope times must be 0..60 s and sustain 0..1");
    L.gain = p.Num("gain", 1);
    L.pan = p.Num("pan", 0);
    auto lp = p.Nums("lp", {0, 0.707});
    L.lp = lp[0];
    L.lpq = lp[1];
    auto hp = p.Nums("hp", {0, 0.707});
    L.hp = hp[0];
    L.hpq = hp[1];
    auto bp = p.Nums("bp", {0, 1});
    L.bp = bp[0];
    L.bpq = bp[1];
    auto fenv = p.Nums("fenv", {0, 0.1});
    L.fenvOct = fenv[0];
    L.fenvTime = fenv[1];
    auto sweep = p.Nums("sweep", {0, 0.1});
    L.sweepOct = sweep[0];
    L.sweepTime = sweep[1];
    auto am = p.Nums("am", {0, 0});
    L.amRate = am[0];
    L.amDepth = am[1];
    auto rough = p.Nums("rough", {0, 0});
    L.roughRate = rough[0];
    L.roughDepth = rough[1];
    // Timing keys are read only for effect layers; elsewhere they stay unread, so Params::Finish
    // reports them as unknown.
    if (effect) {
        L.at = p.Num("at", 0);
        L.len = p.Num("len", 0.1);
        auto rep = p.Nums("repeat", {1, 0});
        if (!(rep[0] >= 1 && rep[0] <= 1000) || rep[0] != std::floor(rep[0]))
            throw RecipeError(p.line(), "repeat takes 1 to 1000 times");
        L.repeat = static_cast<int>(rep[0]);
        L.every = rep[1];
        L.vary = p.Num("vary", 0);
        L.fade = p.Num("fade", 1);
        // The negated test also fails for values that are not numbers.
        if (!(L.at >= 0 && L.at <= 60 && L.len >= 0 && L.len <= 60 && L.every >= 0 && L.every <= 60))
            throw RecipeError(p.line(), "at, len and repeat spacing must be 0..60 s");
    }
    return L;
}

}  // namespace synth
