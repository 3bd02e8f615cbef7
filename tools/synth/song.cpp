// Songs: instruments, sections of bars written as text, an arrangement, and a
// mixer that renders the whole arrangement as one seamless loop.
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "dsp.h"
#include "synth.h"

namespace synth {

namespace {

using Bar = std::vector<std::string>;

// Holds one track's bars in order. `lines` runs parallel to `bars`, so a bar and the recipe line
// it came from share an index. An `xN` repeat pushes the same line N times.
struct Track {
    std::vector<Bar> bars;
    std::vector<int> lines;  // recipe line of each bar, for messages
};

// Holds a section's tracks by name. `line` is where the section was declared and is used for
// messages when the section has no tracks.
struct Section {
    std::map<std::string, Track> tracks;
    int line = 0;
};

// Splits "| a b | c |" into bars of tokens.
std::vector<Bar> ParseBars(const std::vector<std::string>& words, size_t first, int line) {
    // Joins the words from `first` on with spaces and then splits on every '|' character, so "a|b"
    // glued inside one word still separates into two bars.
    std::string joined;
    for (size_t i = first; i < words.size(); ++i) joined += " " + words[i];
    std::vector<Bar> bars;
    std::string cell;
    // Closes the current cell. Empty cells are dropped, so for "| a b | c |" the empty cells
    // before the first pipe and after the last one add nothing, and "||" makes no bar.
    auto flush = [&] {
        const auto tokens = SplitWords(cell);
        if (!tokens.empty()) bars.push_back(tokens);
        cell.clear();
    };
    for (char c : joined) {
        if (c == '|') flush();
        else cell += c;
    }
    flush();
    // A line with only pipes and blanks is an error, so every bar list returned has at least one
    // bar.
    if (bars.empty()) throw RecipeError(line, "no bars");
    return bars;
}

bool IsDegree(const std::string& t) {
    // A degree token starts with R or 2..9, followed only by ' or , marks. For example "5''" and
    // "R," pass, while "5b" and "1" fail.
    if (t.empty() || std::string("R23456789").find(t[0]) == std::string::npos) return false;
    for (size_t i = 1; i < t.size(); ++i)
        if (t[i] != '\'' && t[i] != ',') return false;
    return true;
}

}  // namespace

// Rounds the loop length to whole frames. For example 8 bars of 4 beats at 120 bpm is 16 s, which
// gives 705600 frames.
int64_t Song::Frames() const { return std::llround(Seconds() * kRate); }

Song ParseSong(const std::string& text) {
    Song song;
    std::map<std::string, Section> sections;
    // An empty `current` means no section has been opened yet, so track, drop and bar lines are
    // rejected.
    std::string current;              // section being written
    // The first track line for a name in a section replaces whatever bars were inherited through
    // "from". Further lines for the same name in that section append to it.
    std::set<std::string> touched;    // tracks already (re)written in it
    std::vector<std::string> play;
    int playLine = 0;
    bool header = false;

    RecipeLines lines(text);
    while (lines.Next()) {
        auto& words = lines.words();
        const int line = lines.line();
        const std::string& head = words[0];

        // Track lines: "name: | ... |" or "name xN: | ... |".
        size_t colonWord = std::string::npos;
        // Covers "bass:" and the repeat form "bass x2:". Only a second word that starts with 'x'
        // and ends with ':' counts as a repeat.
        if (head.back() == ':') colonWord = 0;
        else if (words.size() > 1 && words[1].back() == ':' && words[1][0] == 'x') colonWord = 1;
        if (head.find(':') != std::string::npos && head.back() != ':') {
            // "name:|..." written without a blank. Cut before inserting:
            // the insert may move the words, and `head` with them.
            const auto c = head.find(':');
            std::string rest = head.substr(c + 1);
            words[0].resize(c + 1);
            words.insert(words.begin() + 1, std::move(rest));
            colonWord = 0;
        }
        if (colonWord != std::string::npos) {
            if (current.empty()) throw RecipeError(line, "bars outside a section");
            // The track name is everything before the first colon.
            const std::string name = words[0].substr(0, words[0].find(':'));
            int times = 1;
            if (colonWord == 1) {
                // Strips the leading 'x' and the trailing ':'. Allowing at most three digits keeps
                // std::stoi in range, and "x0:" is then rejected below.
                const std::string n = words[1].substr(1, words[1].size() - 2);
                if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos || n.size() > 3)
                    throw RecipeError(line, "repeat must be written xN:");
                times = std::stoi(n);
                if (times < 1) throw RecipeError(line, "repeat must be at least 1");
            }
            const auto bars = ParseBars(words, colonWord + 1, line);
            // operator[] creates the track the first time a name appears in this section.
            Track& track = sections[current].tracks[name];
            if (!touched.count(name)) {
                track = Track{};
                touched.insert(name);
            }
            // The whole bar list is repeated `times` times. For "x2:" with bars A B, the track
            // gains A B A B.
            for (int t = 0; t < times; ++t)
                for (const auto& b : bars) {
                    track.bars.push_back(b);
                    track.lines.push_back(line);
                }
            continue;
        }

        // Only these heads read key=value words from word 1. Every other head passes words.size(),
        // which gives an empty Params, and instrument and section build their own Params from word
        // 2.
        const bool keyed = head == "song" || head == "echo" || head == "reverb" || head == "layer";
        Params p(words, keyed ? 1 : words.size(), line);
        if (head == "song") {
            // The song line must be first and appear only once. Every other known head checks
            // `header` before it is handled.
            if (header) throw RecipeError(line, "\"song\" given twice");
            header = true;
            song.tempo = p.Num("tempo", song.tempo);
            song.beats = p.Int("beats", song.beats);
            song.swing = p.Num("swing", song.swing);
            song.peakDb = p.Num("peak", song.peakDb);
            song.loudDb = p.Num("loud", song.loudDb);
            if (song.loudDb > 0 || song.loudDb < -60) throw RecipeError(line, "loud is RMS dBFS (-60..0)");
            if (song.tempo < 30 || song.tempo > 300) throw RecipeError(line, "tempo must be 30..300");
            if (song.beats < 1 || song.beats > 16) throw RecipeError(line, "beats must be 1..16");
            if (song.swing < 0 || song.swing > 0.5) throw RecipeError(line, "swing must be 0..0.5");
            if (song.peakDb > 0) throw RecipeError(line, "peak is dBFS (<= 0)");
        } else if (!header) {
            throw RecipeError(line, "\"song\" must come first");
        } else if (head == "echo") {
            song.echoBeats = p.Num("beats", song.echoBeats);
            song.echoFeedback = p.Num("feedback", song.echoFeedback);
            song.echoLp = p.Num("lp", song.echoLp);
            song.echoLevel = p.Num("level", song.echoLevel);
            // Written as a negated conjunction, so a NaN beats or feedback value is rejected as
            // well.
            if (!(song.echoBeats > 0 && song.echoBeats <= 16 && song.echoFeedback >= 0 && song.echoFeedback < 0.95))
                throw RecipeError(line, "echo needs beats 0..16 and feedback 0..0.95");
        } else if (head == "reverb") {
            song.verbSize = p.Num("size", song.verbSize);
            song.verbDamp = p.Num("damp", song.verbDamp);
            song.verbLevel = p.Num("level", song.verbLevel);
        } else if (head == "instrument") {
            if (words.size() < 2 || words[1].find('=') != std::string::npos)
                throw RecipeError(line, "instrument needs a name");
            Params ip(words, 2, line);
            Instrument inst;
            inst.name = words[1];
            for (const auto& other : song.instruments)
                if (other.name == inst.name) throw RecipeError(line, "instrument \"" + inst.name + "\" given twice");
            // "chords" is reserved because a track of that name is read as the chord timeline
            // rather than as an instrument.
            if (inst.name == "chords") throw RecipeError(line, "\"chords\" is the chord track");
            inst.vol = ip.Num("vol", 1);
            inst.pan = ip.Num("pan", 0);
            inst.echo = ip.Num("echo", 0);
            inst.verb = ip.Num("verb", 0);
            inst.octave = ip.Int("oct", 4);
            if (ip.Has("note")) inst.note = ParseNote(ip.Str("note", ""), line);
            ip.Finish();
            song.instruments.push_back(inst);
            // Skips the shared p.Finish(). The instrument's own ip.Finish() has already reported
            // any unused keys.
            continue;
        } else if (head == "layer") {
            if (song.instruments.empty()) throw RecipeError(line, "layer before any instrument");
            // A layer belongs to the most recently declared instrument. An instrument may stack
            // several layers.
            song.instruments.back().layers.push_back(ParseLayer(p, false));
        } else if (head == "section") {
            if (words.size() < 2 || words[1].find('=') != std::string::npos)
                throw RecipeError(line, "section needs a name");
            Params sp(words, 2, line);
            current = words[1];
            if (sections.count(current)) throw RecipeError(line, "section \"" + current + "\" given twice");
            Section sec;
            sec.line = line;
            if (sp.Has("from")) {
                const std::string from = sp.Str("from", "");
                if (!sections.count(from)) throw RecipeError(line, "unknown section \"" + from + "\"");
                // The new section starts as a copy of the earlier section's tracks. Because
                // `touched` is cleared below, the first line for a copied track replaces it
                // instead of appending.
                sec.tracks = sections[from].tracks;
            }
            sp.Finish();
            sections[current] = sec;
            touched.clear();
            continue;
        } else if (head == "drop") {
            if (current.empty() || words.size() != 2) throw RecipeError(line, "drop TRACK inside a section");
            // erase returns how many entries were removed, so zero means the current section has
            // no track of that name.
            if (!sections[current].tracks.erase(words[1])) throw RecipeError(line, "no track \"" + words[1] + "\" to drop");
            continue;
        } else if (head == "play") {
            if (!play.empty()) throw RecipeError(line, "\"play\" given twice");
            // Section names may repeat in the play list, and each occurrence is laid out again at
            // its own place in time.
            play.assign(words.begin() + 1, words.end());
            playLine = line;
            if (play.empty()) throw RecipeError(line, "play needs sections");
            continue;
        } else {
            throw RecipeError(line, "unknown line \"" + head + "\"");
        }
        p.Finish();
    }
    if (!header) throw RecipeError(0, "no \"song\" line");
    if (play.empty()) throw RecipeError(0, "no \"play\" line");
    for (const auto& inst : song.instruments)
        if (inst.layers.empty()) throw RecipeError(0, "instrument \"" + inst.name + "\" has no layers");

    // Linear search by name. It returns the instrument's index in `song.instruments`, or -1 when
    // there is none.
    auto findInstrument = [&](const std::string& name) {
        for (size_t i = 0; i < song.instruments.size(); ++i)
            if (song.instruments[i].name == name) return static_cast<int>(i);
        return -1;
    };

    // Every section: equal bar counts, known tracks.
    std::map<std::string, int> sectionBars;
    for (const auto& [name, sec] : sections) {
        int bars = -1;
        for (const auto& [tname, track] : sec.tracks) {
            // Errors point at the track's first bar line. A track copied through "from" keeps the
            // lines of the section it came from.
            const int tl = track.lines.empty() ? sec.line : track.lines.front();
            if (tname != "chords" && findInstrument(tname) < 0)
                throw RecipeError(tl, "unknown instrument \"" + tname + "\"");
            const int n = static_cast<int>(track.bars.size());
            // Every track in a section, the chord track included, must have the same bar count.
            // The first track sets the count for the rest.
            if (bars >= 0 && n != bars)
                throw RecipeError(tl, "section \"" + name + "\": track \"" + tname + "\" has " + std::to_string(n) +
                                          " bars, others " + std::to_string(bars));
            bars = n;
        }
        // `bars` stays -1 when a section has no tracks, for example after every inherited track
        // was dropped.
        if (bars <= 0) throw RecipeError(sec.line, "section \"" + name + "\" is empty");
        sectionBars[name] = bars;
    }

    const double beats = song.beats;
    for (const auto& name : play) {
        auto it = sections.find(name);
        if (it == sections.end()) throw RecipeError(playLine, "unknown section \"" + name + "\"");
        const Section& sec = it->second;
        // The beat where this playthrough starts. With 4 beats per bar and 8 bars already placed,
        // the origin is beat 32.
        const double origin = song.bars * beats;
        song.arrangement.emplace_back(name, song.bars);

        // Chord timeline of the section.
        std::vector<std::pair<double, Chord>> chords;
        if (auto ct = sec.tracks.find("chords"); ct != sec.tracks.end()) {
            for (size_t b = 0; b < ct->second.bars.size(); ++b) {
                const Bar& bar = ct->second.bars[b];
                for (size_t k = 0; k < bar.size(); ++k) {
                    if (bar[k] == "-" || bar[k] == ".") continue;
                    // Each chord token takes an equal share of its bar. With 4 beats, "C - G -"
                    // puts C at beat 0 and G at beat 2 of that bar, and "-" and "." add no chord.
                    const double at = origin + b * beats + k * beats / bar.size();
                    chords.emplace_back(at, ParseChord(bar[k], ct->second.lines[b]));
                    song.chords.push_back(chords.back());
                }
            }
        }
        // Returns the last chord starting at or before `at`, allowing a 1e-9 tolerance for
        // rounding. `chords` is in time order, and it holds only this section's chords, so a
        // degree before the section's first chord fails even if an earlier section had chords.
        auto chordAt = [&](double at, int l) -> const Chord& {
            const Chord* found = nullptr;
            for (const auto& [start, chord] : chords)
                if (start <= at + 1e-9) found = &chord;
            if (!found) throw RecipeError(l, "chord degree with no chord before it");
            return *found;
        };

        for (const auto& [tname, track] : sec.tracks) {
            if (tname == "chords") continue;
            const int ii = findInstrument(tname);
            const Instrument& inst = song.instruments[static_cast<size_t>(ii)];
            // `open` is not reset between bars, so a "-" at the start of a bar lengthens the note
            // from the previous bar. After a "." rest, a "-" does nothing.
            bool open = false;  // a note that "-" may lengthen
            size_t openIndex = 0;
            for (size_t b = 0; b < track.bars.size(); ++b) {
                const Bar& bar = track.bars[b];
                const int l = track.lines[b];
                // Each bar is split evenly by its token count. For example 8 tokens in a 4-beat
                // bar gives a step of 0.5 beats.
                const double step = beats / bar.size();
                for (size_t k = 0; k < bar.size(); ++k) {
                    const double at = origin + b * beats + k * step;
                    std::string tok = bar[k];
                    if (tok == "-") {
                        if (open) song.events[openIndex].length += step;
                        continue;
                    }
                    open = false;
                    if (tok == ".") continue;
                    NoteEvent ev;
                    ev.instrument = ii;
                    ev.start = at;
                    ev.length = step;
                    // A trailing '!' or '?' sets the accent to 1.3 or 0.6 and is removed before
                    // the note is parsed. A lone "!" is kept and read as a note.
                    if (tok.size() > 1 && (tok.back() == '!' || tok.back() == '?')) {
                        ev.velocity = tok.back() == '!' ? 1.3 : 0.6;
                        tok.pop_back();
                    }
                    // x, X and o all play the instrument's fixed `note`. X and o override the
                    // velocity, including any accent suffix.
                    if (tok == "x") {
                        ev.pitches = {inst.note};
                    } else if (tok == "X") {
                        ev.pitches = {inst.note};
                        ev.velocity = 1.3;
                    } else if (tok == "o") {
                        ev.pitches = {inst.note};
                        ev.velocity = 0.5;
                    } else if (tok == "*") {
                        const Chord& c = chordAt(at, l);
                        // `low` is the E in the instrument's octave, 64 for octave 4. Each chord
                        // tone is placed at the lowest pitch at or above `low` with its pitch
                        // class, and the double modulo keeps a negative difference in 0..11.
                        const int low = 12 * (inst.octave + 1) + 4;
                        for (int iv : c.intervals) {
                            int pc = (c.root + iv) % 12;
                            int pitch = low + ((pc - low) % 12 + 12) % 12;
                            ev.pitches.push_back(pitch);
                        }
                        std::sort(ev.pitches.begin(), ev.pitches.end());
                        // No semitone clusters (a major seventh next to its
                        // root): lift the lower tone of such a pair an octave.
                        for (bool moved = true; moved;) {
                            moved = false;
                            for (size_t q = 0; q + 1 < ev.pitches.size(); ++q)
                                if (ev.pitches[q + 1] - ev.pitches[q] == 1) {
                                    ev.pitches[q] += 12;
                                    std::sort(ev.pitches.begin(), ev.pitches.end());
                                    moved = true;
                                    break;
                                }
                        }
                    } else {
                        std::string part;
                        std::istringstream parts(tok);
                        // Parts joined with '+' sound together. For example "R+5'" plays the chord
                        // root in the instrument's octave plus the fifth's semitones raised one
                        // octave.
                        while (std::getline(parts, part, '+')) {
                            if (IsDegree(part)) {
                                const Chord& c = chordAt(at, l);
                                // The base is C of the instrument's octave, 12*(oct+1), so the
                                // root of a C chord at octave 4 is 60. Each ' adds 12 and each ,
                                // subtracts 12.
                                int pitch = 12 * (inst.octave + 1) + c.root + ChordDegree(c, part[0]);
                                for (size_t q = 1; q < part.size(); ++q) pitch += part[q] == '\'' ? 12 : -12;
                                ev.pitches.push_back(pitch);
                            } else {
                                ev.pitches.push_back(ParseNote(part, l));
                            }
                        }
                    }
                    for (int pitch : ev.pitches)
                        if (pitch < 12 || pitch > 120) throw RecipeError(l, "note out of range: " + bar[k]);
                    song.events.push_back(ev);
                    // Remembers this event so that following "-" tokens in the same track can
                    // lengthen it.
                    openIndex = song.events.size() - 1;
                    open = true;
                }
            }
        }
        // Advances the loop length, so the next playthrough's origin begins right after this one.
        song.bars += sectionBars[name];
    }
    return song;
}

std::vector<float> RenderSong(const Song& song, int solo, double fixedGain, double* usedGain) {
    const int64_t n = song.Frames();
    // A song of zero frames renders as no samples, which also keeps the modulo below from dividing
    // by zero.
    if (n <= 0) return {};
    std::vector<float> dryL(static_cast<size_t>(n)), dryR(static_cast<size_t>(n));
    std::vector<float> echoSend(static_cast<size_t>(n)), verbSend(static_cast<size_t>(n));
    const double secondsPerBeat = 60.0 / song.tempo;

    // Swing moves each off-beat eighth later and squeezes the next one.
    auto swung = [&](double beat) {
        // Whole beats stay in place. The first half of each beat stretches to `mid` and the second
        // half shrinks. With swing 1/3, mid is 2/3, beat 1.5 moves to 1.667 and beat 1.75 moves to
        // 1.833. The 1e-9 stops a value like 2.9999999 from flooring to the previous beat.
        if (song.swing <= 0) return beat;
        const double whole = std::floor(beat + 1e-9);
        double x = beat - whole;
        const double mid = 0.5 + song.swing * 0.5;
        x = x <= 0.5 ? x * mid / 0.5 : mid + (x - 0.5) * (1.0 - mid) / 0.5;
        return whole + x;
    };

    // Pi/4 for an equal-power pan. Pan -1 maps to angle 0, which gives full left. Pan 0 gives cos
    // and sin of pi/4, about 0.707 each side.
    const double kQuarterPi = 0.78539816339744830962;
    for (size_t e = 0; e < song.events.size(); ++e) {
        const NoteEvent& ev = song.events[e];
        if (solo >= 0 && ev.instrument != solo) continue;
        const Instrument& inst = song.instruments[static_cast<size_t>(ev.instrument)];
        const double t0 = swung(ev.start) * secondsPerBeat;
        // The gate is measured between swung positions, so swing moves the note's end as well as
        // its start.
        const double gate = (swung(ev.start + ev.length) - swung(ev.start)) * secondsPerBeat;
        const int64_t start = std::llround(t0 * kRate);
        for (size_t pi = 0; pi < ev.pitches.size(); ++pi) {
            for (size_t li = 0; li < inst.layers.size(); ++li) {
                const Layer& L = inst.layers[li];
                // The seed depends only on the event, pitch and layer indices, so rendering the
                // same song again gives the same samples.
                const uint32_t seed = static_cast<uint32_t>(e * 131 + pi * 17 + li + 1);
                const auto voice = RenderVoice(L, MidiToHz(ev.pitches[pi]), gate, seed);
                // The instrument pan and layer pan add together and are clamped to the -1..1
                // range.
                const double pan = std::clamp(inst.pan + L.pan, -1.0, 1.0);
                const double g = inst.vol * ev.velocity;
                const double gl = g * std::cos((pan + 1) * kQuarterPi), gr = g * std::sin((pan + 1) * kQuarterPi);
                for (size_t k = 0; k < voice.size(); ++k) {
                    // Samples past the last frame wrap to the start. A tail that rings over the
                    // loop end therefore sounds at the beginning, which makes the loop seamless.
                    const size_t at = static_cast<size_t>((start + static_cast<int64_t>(k)) % n);
                    const double v = voice[k];
                    dryL[at] += static_cast<float>(v * gl);
                    dryR[at] += static_cast<float>(v * gr);
                    // The sends are mono and scaled by the same gain as the dry signal, but
                    // without the pan.
                    if (inst.echo > 0) echoSend[at] += static_cast<float>(v * g * inst.echo);
                    if (inst.verb > 0) verbSend[at] += static_cast<float>(v * g * inst.verb);
                }
            }
        }
    }

    // The echo time converts from beats to frames. For example 0.75 beats at 120 bpm is 0.375 s,
    // which rounds to 16538 frames.
    const int64_t delay = std::llround(song.echoBeats * secondsPerBeat * kRate);
    // Echo and reverb receive the sends together with the dry buffers, before the peak and RMS are
    // measured below.
    AddEcho(echoSend, dryL, dryR, delay, song.echoFeedback, song.echoLp, song.echoLevel, true);
    AddReverb(verbSend, dryL, dryR, song.verbSize, song.verbDamp, song.verbLevel, true);

    double peak = 0, energy = 0;
    for (int64_t i = 0; i < n; ++i) {
        const double l = dryL[static_cast<size_t>(i)], r = dryR[static_cast<size_t>(i)];
        peak = std::max({peak, std::fabs(l), std::fabs(r)});
        energy += l * l + r * r;
    }
    const double ceiling = std::pow(10.0, song.peakDb / 20.0);
    // The RMS is taken over all 2n samples of both channels.
    const double rms = std::sqrt(energy / (2.0 * n));
    // Three gain modes. A positive fixedGain wins over both others. Otherwise a negative loudDb
    // with nonzero RMS scales to that RMS. Otherwise the peak is normalised to the ceiling, so a
    // peak of 2.0 with peakDb -1 gives a gain of about 0.446.
    const bool limit = song.loudDb < 0 && fixedGain <= 0 && rms > 0;
    double gain = peak > 0 ? ceiling / peak : 1.0;
    if (limit) gain = std::pow(10.0, song.loudDb / 20.0) / rms;
    if (fixedGain > 0) gain = fixedGain;
    if (usedGain) *usedGain = gain;
    for (int64_t i = 0; i < n; ++i) {
        dryL[static_cast<size_t>(i)] = static_cast<float>(dryL[static_cast<size_t>(i)] * gain);
        dryR[static_cast<size_t>(i)] = static_cast<float>(dryR[static_cast<size_t>(i)] * gain);
    }
    std::vector<float> limiter;
    // Only the RMS mode limits, because its gain may push peaks over the ceiling. With a fixed
    // gain, stems are scaled exactly like the full mix.
    if (limit) limiter = LimiterGain(dryL, dryR, ceiling, 0.06);
    // Output is interleaved as left, right for each frame.
    std::vector<float> out(static_cast<size_t>(n) * 2);
    for (int64_t i = 0; i < n; ++i) {
        const double g = limit ? limiter[static_cast<size_t>(i)] : 1.0;
        out[static_cast<size_t>(2 * i)] = static_cast<float>(dryL[static_cast<size_t>(i)] * g);
        out[static_cast<size_t>(2 * i + 1)] = static_cast<float>(dryR[static_cast<size_t>(i)] * g);
    }
    return out;
}

}  // namespace synth
