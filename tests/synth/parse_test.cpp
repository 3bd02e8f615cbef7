// Recipe parsing: notes, chords, parameters, effect and song recipes.
#include <gtest/gtest.h>

#include <string>

#include "synth.h"

using namespace synth;

// C4 is 60 and each octave adds 12, so C-1 is 0. Accidentals may cross a letter: Cb4 is 59, the B
// below, and E#4 is 65, an F.
TEST(SynthNotes, ParsesNoteNames) {
    const struct { const char* text; int midi; } cases[] = {
        {"C4", 60}, {"A4", 69}, {"Bb3", 58}, {"F#5", 78}, {"C-1", 0}, {"B7", 107}, {"Cb4", 59}, {"E#4", 65},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseNote(c.text), c.midi) << c.text;
}

TEST(SynthNotes, RejectsMalformedNotes) {
    // Rejected shapes include a lowercase letter, a missing or two-digit octave, an unknown
    // accidental and trailing characters.
    for (const char* bad : {"", "H4", "C", "C#", "c4", "C44", "Cx4", "4", "C4!", "Bb"})
        EXPECT_THROW(ParseNote(bad, 3), RecipeError) << bad;
}

TEST(SynthChords, ParsesRootsAndQualities) {
    // Roots count semitones from C, and Cb wraps to 11. Intervals are relative to the root, so
    // add9 gives 14, a ninth above the octave.
    const struct { const char* text; int root; std::vector<int> intervals; } cases[] = {
        {"C", 0, {0, 4, 7}},          {"Am", 9, {0, 3, 7}},         {"F#m7", 6, {0, 3, 7, 10}},
        {"Bbmaj7", 10, {0, 4, 7, 11}}, {"G7", 7, {0, 4, 7, 10}},     {"Dsus4", 2, {0, 5, 7}},
        {"Bdim", 11, {0, 3, 6}},      {"Cb", 11, {0, 4, 7}},        {"Dadd9", 2, {0, 4, 7, 14}},
    };
    for (const auto& c : cases) {
        const Chord chord = ParseChord(c.text);
        EXPECT_EQ(chord.root, c.root) << c.text;
        EXPECT_EQ(chord.intervals, c.intervals) << c.text;
    }
    for (const char* bad : {"", "H", "Cmajor", "am", "C#x"}) EXPECT_THROW(ParseChord(bad), RecipeError) << bad;
}

TEST(SynthChords, DegreesFollowTheChord) {
    // Degrees follow the chord's quality: '3' is 4 in C, 3 in Am and 5 in Csus4. '7' without a
    // written seventh is 11 for C and 10 for Am, while C6 gives 9.
    const struct { const char* chord; char degree; int semis; } cases[] = {
        {"C", 'R', 0},  {"C", '3', 4},   {"Am", '3', 3}, {"Bdim", '5', 6}, {"Csus4", '3', 5},
        {"G7", '7', 10}, {"C", '7', 11}, {"Am", '7', 10}, {"C", '8', 12},   {"C", '9', 14},
        {"C6", '7', 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChordDegree(ParseChord(c.chord), c.degree), c.semis) << c.chord << " " << c.degree;
}

TEST(SynthParams, ReportsMistakesWithTheLine) {
    // A null key marks cases the Params constructor itself must reject. Otherwise the bad value
    // surfaces only when that key is read: Num for gain, and Nums with two defaults for bend.
    const struct { std::vector<std::string> words; const char* key; } cases[] = {
        {{"layer", "gain"}, nullptr},           // not key=value
        {{"layer", "gain=1", "gain=2"}, nullptr},  // given twice
        {{"layer", "gain=loud"}, "gain"},       // not a number
        {{"layer", "bend=1:2:3"}, "bend"},      // too many values
    };
    for (const auto& c : cases) {
        try {
            Params p(c.words, 1, 7);
            if (c.key) {
                if (std::string(c.key) == "bend") p.Nums(c.key, {0, 0});
                else p.Num(c.key, 0);
            }
            ADD_FAILURE() << "accepted " << c.words.back();
        } catch (const RecipeError& e) {
            // Each error must carry the line passed to Params, 7 here.
            EXPECT_EQ(e.line, 7);
        }
    }
    // A key that nothing reads is only caught by Finish.
    Params unused({"layer", "gian=1"}, 1, 4);
    EXPECT_THROW(unused.Finish(), RecipeError);
}

TEST(SynthEffectRecipe, ReadsHeaderAndLayers) {
    // Comment lines and trailing comments are stripped. note=A4 sets freq to 440, repeat=3:0.05
    // gives the count and spacing, and s is the third of the four env values.
    const Effect fx = ParseEffect(
        "# comment\n"
        "effect length=0.5 peak=-6 loud=-20 loop=1\n"
        "layer wave=square duty=0.25 note=A4 at=0.1 len=0.2 repeat=3:0.05 vary=2 env=0.01:0.2:0.5:0.05\n"
        "layer wave=noise bp=2000:2 rough=50:0.5   # trailing comment\n");
    EXPECT_DOUBLE_EQ(fx.length, 0.5);
    EXPECT_DOUBLE_EQ(fx.peakDb, -6);
    EXPECT_DOUBLE_EQ(fx.loudDb, -20);
    EXPECT_TRUE(fx.loop);
    ASSERT_EQ(fx.layers.size(), 2u);
    const Layer& a = fx.layers[0];
    EXPECT_EQ(a.wave, Wave::Square);
    EXPECT_NEAR(a.freq, 440.0, 1e-9);
    EXPECT_EQ(a.repeat, 3);
    EXPECT_DOUBLE_EQ(a.every, 0.05);
    EXPECT_DOUBLE_EQ(a.s, 0.5);
    EXPECT_DOUBLE_EQ(fx.layers[1].bp, 2000);
    EXPECT_DOUBLE_EQ(fx.layers[1].bpq, 2);
}

TEST(SynthEffectRecipe, RejectsBrokenRecipes) {
    const struct { const char* text; int line; } cases[] = {
        {"layer wave=noise\n", 1},                                  // layer before the header
        {"effect length=0.1\n", 0},                                 // no layers
        {"effect length=0.1\nlayer wave=sine\n", 2},                // tone without a pitch
        {"effect length=0.1\nlayer wave=buzz freq=100\n", 2},       // unknown wave
        {"effect length=0.1\nlayer wave=noise volume=2\n", 2},      // unknown key
        {"effect length=0\nlayer wave=noise\n", 1},                 // no length
        {"effect length=0.1 peak=3\nlayer wave=noise\n", 1},        // above full scale
        {"effect length=0.1\n\nlayer wave=noise s=2\n", 3},         // sustain above 1
        {"effect length=0.1\nsparkle\n", 2},                        // unknown line
        {"effect length=0.1\nlayer wave=partials freq=100\n", 2},   // partials missing
        {"effect length=0.1\nlayer wave=noise repeat=1e20:0.1\n", 2},  // absurd repeat count
        {"effect length=0.1\nlayer wave=saw freq=9 uni=2.5\n", 2},    // half a voice
        {"effect length=0.1\nlayer wave=noise at=-1\n", 2},           // before the start
        {"effect length=0.1\nlayer wave=noise at=1e30\n", 2},         // far past any end
        {"effect length=0.1\nlayer wave=noise len=1e9\n", 2},         // endless note
    };
    for (const auto& c : cases) {
        try {
            ParseEffect(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RecipeError& e) {
            EXPECT_EQ(e.line, c.line) << c.text << " -> " << e.what();
        }
    }
}

namespace {

// Seven lines long, so a song built on it starts its own lines at 8, which the expected lines in
// RejectsBrokenSongs rely on.
const char* kSongHead =
    "song tempo=120 beats=4\n"
    "instrument lead oct=4\n"
    "layer wave=sine\n"
    "instrument bass oct=2\n"
    "layer wave=triangle\n"
    "instrument kick note=C2\n"
    "layer wave=sine freq=50\n";

std::vector<NoteEvent> EventsOf(const Song& song, const std::string& name) {
    std::vector<NoteEvent> out;
    for (const auto& e : song.events)
        if (song.instruments[e.instrument].name == name) out.push_back(e);
    // Sorted by start so tests can index the notes in time order.
    std::sort(out.begin(), out.end(), [](const NoteEvent& a, const NoteEvent& b) { return a.start < b.start; });
    return out;
}

}  // namespace

TEST(SynthSongRecipe, TurnsBarsIntoTimedNotes) {
    // At tempo 120 with 4 beats a bar, each bar lasts 2 seconds; A has 2 bars and B copies them,
    // giving 4 bars and 8 seconds. Starts and lengths are in beats, one beat per token in a
    // 4-token bar. kick x2 repeats its one written bar over both bars of A.
    const Song song = ParseSong(std::string(kSongHead) +
                                "section A\n"
                                "chords: | C | Am G |\n"
                                "lead:   | C5 - - E5 | G5! . - A5+C6 |\n"
                                "bass:   | R - 5 - | R 3 R 3' |\n"
                                "kick x2: | x . o X |\n"
                                "section B from=A\n"
                                "lead: | * - - - | . . . . |\n"
                                "play A B\n");
    EXPECT_EQ(song.bars, 4);
    EXPECT_DOUBLE_EQ(song.Seconds(), 8.0);
    EXPECT_EQ(song.Frames(), 8 * kRate);
    ASSERT_EQ(song.arrangement.size(), 2u);
    EXPECT_EQ(song.arrangement[1].second, 2);

    const auto lead = EventsOf(song, "lead");
    // B copies A's bars, but its lead line replaces A's, keeping only the chord played by "*".
    ASSERT_EQ(lead.size(), 5u);  // A: C5 E5 G5 A5+C6, B: one chord
    EXPECT_EQ(lead[0].pitches, std::vector<int>{72});
    EXPECT_DOUBLE_EQ(lead[0].length, 3.0);  // held over two "-"
    EXPECT_DOUBLE_EQ(lead[1].start, 3.0);
    // The "!" accent gives a velocity of 1.3.
    EXPECT_DOUBLE_EQ(lead[2].velocity, 1.3);
    EXPECT_DOUBLE_EQ(lead[2].length, 1.0);  // "-" after "." does not revive it
    EXPECT_EQ(lead[3].pitches, (std::vector<int>{81, 84}));
    EXPECT_DOUBLE_EQ(lead[4].start, 8.0);
    EXPECT_EQ(lead[4].pitches, (std::vector<int>{64, 67, 72}));  // C voiced from E4 up

    const auto bass = EventsOf(song, "bass");
    // B keeps A's bass, so 6 notes per section. The second bar splits into Am then G at 2 beats
    // each: R gives A2 (45), 3 gives its minor third C3 (48), R gives G2 (43), and 3' lifts G's
    // third to B3 (59).
    ASSERT_EQ(bass.size(), 12u);  // both sections
    EXPECT_EQ(bass[0].pitches, std::vector<int>{36});   // C2
    EXPECT_DOUBLE_EQ(bass[0].length, 2.0);
    EXPECT_EQ(bass[1].pitches, std::vector<int>{43});   // G2
    EXPECT_EQ(bass[2].pitches, std::vector<int>{45});   // A2 under Am
    EXPECT_EQ(bass[3].pitches, std::vector<int>{48});   // its minor third, C3
    EXPECT_EQ(bass[4].pitches, std::vector<int>{43});   // G2 once G sounds
    EXPECT_EQ(bass[5].pitches, std::vector<int>{59});   // B3: third an octave up

    const auto kick = EventsOf(song, "kick");
    // Three hits per bar over 2 bars in each of 2 sections gives 12. Sorted, hit 1 is "o" at
    // velocity 0.5 and hit 2 is "X" at 1.3.
    ASSERT_EQ(kick.size(), 12u);
    EXPECT_EQ(kick[0].pitches, std::vector<int>{36});
    EXPECT_DOUBLE_EQ(kick[1].velocity, 0.5);
    EXPECT_DOUBLE_EQ(kick[2].velocity, 1.3);
}

TEST(SynthSongRecipe, TrackNamesMayTouchTheFirstBar) {
    // Lines of 1, 2, 4 and 8 words: splitting the name off the first word
    // grows the line's word list at every size.
    for (const char* bars : {"| C4 - E4 - |", "|C4 |", "|C4 E4 |", "| C4 - E4 - | G4 - C5 - |"}) {
        SCOPED_TRACE(bars);
        const auto events = [&](const std::string& name) {
            return EventsOf(ParseSong(std::string(kSongHead) + "section A\n" + name + bars +
                                      "\nplay A\n"),
                            "lead");
        };
        // The same bars parsed with and without a space after the name must give identical lead
        // notes.
        const auto spaced = events("lead: ");
        const auto touching = events("lead:");
        ASSERT_EQ(touching.size(), spaced.size());
        ASSERT_FALSE(spaced.empty());
        for (size_t i = 0; i < spaced.size(); ++i) {
            EXPECT_EQ(touching[i].pitches, spaced[i].pitches);
            EXPECT_DOUBLE_EQ(touching[i].start, spaced[i].start);
            EXPECT_DOUBLE_EQ(touching[i].length, spaced[i].length);
        }
    }
}

TEST(SynthSongRecipe, RejectsBrokenSongs) {
    const std::string head = kSongHead;
    const struct { std::string text; int line; } cases[] = {
        {head + "section A\npiano: | C4 |\nplay A\n", 9},                       // no such instrument
        {head + "section A\nlead: | C4 | D4 |\nbass: | C2 |\nplay A\n", 9},     // bar counts differ
        {head + "section A\nlead: | C4 |\nplay A Z\n", 10},                     // unknown section
        {head + "section A\nlead: | R |\nplay A\n", 9},                         // degree without chord
        {head + "section A\nlead: | C4 ~ |\nplay A\n", 9},                      // bad token
        {head + "section A from=Q\n", 8},                                        // unknown source
        {head + "section A\nlead: | C4 |\n", 0},                                // nothing to play
        {head + "lead: | C4 |\nplay A\n", 8},                                   // bars outside a section
        {head + "section A\nchords: | Cmajor |\nlead: | R |\nplay A\n", 9},     // bad chord
        {head + "section A\nlead: | G9 |\nplay A\n", 9},                        // out of range
        {"instrument x\nlayer wave=sine\n", 1},                                  // header missing
        {head + "instrument lead\nlayer wave=sine\n", 8},                       // name taken
    };
    for (const auto& c : cases) {
        try {
            ParseSong(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RecipeError& e) {
            EXPECT_EQ(e.line, c.line) << c.text << " -> " << e.what();
        }
    }
}

TEST(SynthSongRecipe, VoicesChordsWithoutSemitoneClusters) {
    // B sits above C rather than beside it: 83 instead of 71, next to 72. E sits above C for
    // Fmaj7: 76 instead of 64, just under F at 65. Am7 needs no lift, since its closest notes, G
    // and A, are two semitones apart.
    const Song song = ParseSong(std::string(kSongHead) +
                                "section A\n"
                                "chords: | Cmaj7 | Fmaj7 | Am7 |\n"
                                "lead:   | * | * | * |\n"
                                "play A\n");
    const auto lead = EventsOf(song, "lead");
    ASSERT_EQ(lead.size(), 3u);
    EXPECT_EQ(lead[0].pitches, (std::vector<int>{64, 67, 72, 83}));  // E G C, B lifted above
    EXPECT_EQ(lead[1].pitches, (std::vector<int>{65, 69, 72, 76}));  // F A C, E lifted above
    EXPECT_EQ(lead[2].pitches, (std::vector<int>{64, 67, 69, 72}));  // E G A C
}
