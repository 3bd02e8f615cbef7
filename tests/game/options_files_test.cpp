// The options and profile files: byte layouts, defaults for missing or
// damaged files, name checks and saving that never loses the old file.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstring>

#include "game/interface/options_files.h"
#include "game/shell/shell.h"
#include "game/studio/state.h"
#include "tests/game/game_test_util.h"
#include "tests/support/test_engine.h"

using namespace gametest;

namespace {

// Each test builds a test engine that is never initiated and points it at its own temporary
// folder, so the relative data/config and data/players paths used by the file functions resolve
// inside dir and no test sees another's files.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        sjtest::EngineSetup setup;
        setup.initiate = false;
        t = std::make_unique<sjtest::TestEngine>(setup);
        engine = t->engine;
        PointEngineAt(t->impl, dir.path());
        // The options values are globals that outlive each test, so they are zeroed here; a read
        // that skipped a field then leaves a zero the asserts can catch.
        windowed = 0;
        soundVolume = musicVolume = 0;
        CopyName(playerName, "");
    }
    void TearDown() override {
        // The global engine pointer is cleared before the test engine is destroyed, so it never
        // points at a freed engine between tests.
        engine = nullptr;
        t.reset();
    }
    std::string OptionsPath() const { return dir.File("data/config/options.cfg"); }
    std::string ProfilePath(const char* name) const {
        return dir.File(std::string("data/players/") + name + ".cfg");
    }
    // Builds an options file by hand: one flag byte, the effects and music volumes as four-byte
    // floats, then a 260-byte name field filled with zeros. A name of 260 bytes or more fills the
    // field with no terminator, and longer ones are cut. The total is 1 + 4 + 4 + 260 = 269 bytes,
    // the size the screen tests expect of options.cfg.
    static std::string OptionsBytes(std::uint8_t win, float sfx, float mus,
                                    const std::string& name) {
        std::string s;
        s += char(win);
        s += F32Bytes(sfx);
        s += F32Bytes(mus);
        std::string field(260, '\0');
        std::memcpy(field.data(), name.data(), std::min<std::size_t>(name.size(), 260));
        return s + field;
    }

    TempDir dir;
    std::unique_ptr<sjtest::TestEngine> t;
};

TEST_F(FilesTest, OptionsWriteHasTheExactLayout) {
    windowed = 1;
    soundVolume = 0.5f;
    musicVolume = 0.25f;
    CopyName(playerName, "Anna");
    ASSERT_TRUE(Options_Write());  // also makes data/config
    const std::string s = ReadFile(OptionsPath());
    ASSERT_EQ(s.size(), kOptionsFileSize);
    EXPECT_EQ(std::uint8_t(s[0]), 1);
    EXPECT_EQ(F32At(s, 1), 0.5f);
    EXPECT_EQ(F32At(s, 5), 0.25f);
    // The name starts at byte 9, after 1 + 4 + 4, and its terminator is written with it.
    EXPECT_EQ(s.substr(9, 5), std::string("Anna\0", 5));
    // Everything from the terminator to the end of the file must be zero.
    EXPECT_EQ(s.substr(14), std::string(kOptionsFileSize - 14, '\0'));
}

TEST_F(FilesTest, OptionsReadTakesEveryField) {
    WriteFile(OptionsPath(), OptionsBytes(1, 0.5f, 0.25f, "Anna"));
    EXPECT_TRUE(Options_Read());
    EXPECT_EQ(windowed, 1);
    // Compared in whole percent; 0.5 and 0.25 are exact binary fractions, so the products are
    // exactly 50 and 25.
    EXPECT_EQ(int(soundVolume * 100), 50);
    EXPECT_EQ(int(musicVolume * 100), 25);
    EXPECT_STREQ(playerName, "Anna");

    // A second read over the first shows each field is overwritten, here with a one-character name
    // and the volume limits 1.0 and 0.0.
    WriteFile(OptionsPath(), OptionsBytes(0, 1.0f, 0.0f, "?"));
    EXPECT_TRUE(Options_Read());
    EXPECT_EQ(windowed, 0);
    EXPECT_EQ(soundVolume, 1.0f);
    EXPECT_EQ(musicVolume, 0.0f);
    EXPECT_STREQ(playerName, "?");
}

TEST_F(FilesTest, AModeForThisRunIsNotSavedUntilThePlayerPicksOne) {
    struct Case {
        const char* what;
        std::uint8_t saved;      // in the file at start
        bool runWindowed;        // from the command line
        std::uint8_t playerSets; // windowed when the options close
        std::uint8_t written;    // what the file gets
    };
    // A write keeps the saved flag while windowed still equals the mode given for the run, and
    // writes windowed once it differs. First case: the file holds 1, the run is full screen so
    // windowed is 0, the player leaves 0, so 1 stays. Fourth case: the file holds 0, the run is
    // full screen, the player sets 1, so 1 is written.
    const Case cases[] = {
        {"full screen this time, window saved", 1, false, 0, 1},
        {"window this time, full screen saved", 0, true, 1, 0},
        {"same as saved", 1, true, 1, 1},
        {"player picks a window", 0, false, 1, 1},
        {"player picks full screen", 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(OptionsPath(), OptionsBytes(c.saved, 0.5f, 0.5f, "Anna"));
        ASSERT_TRUE(Options_Read());
        // Sets windowed for this run only; the file is not touched yet.
        Options_SetWindowedForThisRun(c.runWindowed);
        EXPECT_EQ(windowed, c.runWindowed ? 1 : 0);
        // Written as the game does when it starts in the other mode.
        ASSERT_TRUE(Options_Write());
        // The first write must store the flag the file already had, not the mode of this run.
        EXPECT_EQ(std::uint8_t(ReadFile(OptionsPath())[0]), c.saved);
        windowed = c.playerSets;
        ASSERT_TRUE(Options_Write());
        EXPECT_EQ(std::uint8_t(ReadFile(OptionsPath())[0]), c.written);
    }
}

TEST_F(FilesTest, AChoiceOfThePlayerEndsTheModeForThisRun) {
    WriteFile(OptionsPath(), OptionsBytes(1, 0.5f, 0.5f, "Anna"));
    ASSERT_TRUE(Options_Read());
    Options_SetWindowedForThisRun(false);
    windowed = 1;  // the player picks a window...
    ASSERT_TRUE(Options_Write());
    windowed = 0;  // ...and then full screen again: that is saved now
    ASSERT_TRUE(Options_Write());
    // Once the player has chosen, the run's mode no longer applies, so even a value equal to it is
    // written as is.
    EXPECT_EQ(ReadFile(OptionsPath())[0], 0);

    // Reading the options again forgets a mode given for the run.
    WriteFile(OptionsPath(), OptionsBytes(1, 0.5f, 0.5f, "Anna"));
    // Here the mode is given before the read; after the read windowed 0 is a plain value and is
    // written, where the first case of the table above kept 1.
    Options_SetWindowedForThisRun(false);
    ASSERT_TRUE(Options_Read());
    windowed = 0;
    ASSERT_TRUE(Options_Write());
    EXPECT_EQ(ReadFile(OptionsPath())[0], 0);
}

TEST_F(FilesTest, ShippedDefaultFileReads) {
    // The file the installation ships: window, effects 1.0, music 0.7, "?".
    const unsigned char head[] = {0x01, 0x00, 0x00, 0x80, 0x3F, 0x33, 0x33,
                                  0x33, 0x3F, 0x3F};
    std::string s(reinterpret_cast<const char*>(head), sizeof(head));
    // Padded with zeros to the full size; any shorter file counts as damaged and gives the
    // defaults instead.
    s.resize(kOptionsFileSize, '\0');
    WriteFile(OptionsPath(), s);
    EXPECT_TRUE(Options_Read());
    EXPECT_EQ(windowed, 1);
    EXPECT_EQ(soundVolume, 1.0f);
    // Compared with a tolerance because 0.7 has no exact float form.
    EXPECT_FLOAT_EQ(musicVolume, 0.7f);
    EXPECT_STREQ(playerName, "?");
}

TEST_F(FilesTest, MissingOrShortOptionsGiveDefaults) {
    struct Case {
        const char* what;
        bool create;
        std::size_t size;
    } cases[] = {{"missing", false, 0}, {"empty", true, 0},
                 {"one byte short", true, kOptionsFileSize - 1},
                 {"only the flag", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed first so every case starts without a file; the missing case never writes one.
        std::filesystem::remove(OptionsPath());
        if (c.create)
            WriteFile(OptionsPath(),
                      OptionsBytes(0, 0.1f, 0.2f, "Bob").substr(0, c.size));
        // Start values unlike the defaults, so a read that left them alone would fail: every size
        // below kOptionsFileSize, down to no file, must return false and give windowed 1, both
        // volumes 0.7 and the name "?".
        windowed = 0;
        soundVolume = musicVolume = 0;
        CopyName(playerName, "Zed");
        EXPECT_FALSE(Options_Read());
        EXPECT_EQ(windowed, 1);
        EXPECT_FLOAT_EQ(soundVolume, 0.7f);
        EXPECT_FLOAT_EQ(musicVolume, 0.7f);
        EXPECT_STREQ(playerName, "?");
    }
}

// A stored name is kept only when it has 1 to 12 characters and is not "..", and contains no
// slash, space or byte above 127; anything else becomes "?". A 260-byte field with no terminator
// is also rejected.
TEST_F(FilesTest, PlayerNamesThatCannotFormAPathBecomeNoPlayer) {
    struct Case {
        std::string stored;
        const char* expected;
    } cases[] = {
        {"Anna", "Anna"},
        {"abcdefABCD12", "abcdefABCD12"},   // 12 characters
        {"abcdefABCD123", "?"},             // 13
        {"", "?"},
        {"..", "?"},
        {"../../etc/passwd", "?"},
        {"a/b", "?"},
        {"a b", "?"},
        {"\xe9t\xe9", "?"},
        {std::string(260, 'A'), "?"},       // no terminator in the field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteFile(OptionsPath(), OptionsBytes(1, 0.5f, 0.5f, c.stored));
        // The result is not checked; only the name matters here.
        Options_Read();
        EXPECT_STREQ(playerName, c.expected);
    }
}

TEST_F(FilesTest, OddVolumesAndFlagsAreMadeSane) {
    // A flag byte of 7 reads as windowed 1, a NaN volume falls back to 0.7, 5.0 is cut to 1.0 and,
    // below, -1.0 to 0.0. The read still returns true: odd values are repaired, not treated as a
    // damaged file.
    WriteFile(OptionsPath(), OptionsBytes(7, std::nanf(""), 5.0f, "Anna"));
    EXPECT_TRUE(Options_Read());
    EXPECT_EQ(windowed, 1);
    EXPECT_FLOAT_EQ(soundVolume, 0.7f);
    EXPECT_EQ(musicVolume, 1.0f);
    WriteFile(OptionsPath(), OptionsBytes(0, -1.0f, 0.3f, "Anna"));
    Options_Read();
    EXPECT_EQ(soundVolume, 0.0f);
}

TEST_F(FilesTest, OptionsRoundTrip) {
    windowed = 0;
    soundVolume = 0.33f;
    musicVolume = 0.66f;
    CopyName(playerName, "Zed9");
    ASSERT_TRUE(Options_Write());
    windowed = 1;
    soundVolume = musicVolume = 0;
    CopyName(playerName, "?");
    ASSERT_TRUE(Options_Read());
    EXPECT_EQ(windowed, 0);
    // Compared exactly: the floats come back bit for bit from their four stored bytes.
    EXPECT_EQ(soundVolume, 0.33f);
    EXPECT_EQ(musicVolume, 0.66f);
    EXPECT_STREQ(playerName, "Zed9");
}

// Sets every profile value, most of them unlike the new-profile values, so a field skipped by a
// write or read shows up: day 17 instead of 1, higher level numbers in most names, alternating
// awards and the first four hints seen.
void FillProfile() {
    currentDay = 17;
    daysInPlace = 7;
    totalScore = 12345;
    // Just under the largest 32-bit signed value, 2147483647, so all four bytes of the money are
    // used.
    totalMoney = 2147483000;
    placeIndex = 1;
    const char* levels[] = {"photo3", "print2", "pstol1", "bstol2",
                            "table2", "trash1", "lister3"};
    for (int i = 0; i < kStationLevelCount; ++i)
        CopyName(stationLevelNames[i], levels[i]);
    for (int i = 0; i < kAwardCount; ++i) awardEarned[i] = i % 2;
    for (int i = 0; i < kHintCount; ++i) hintSeen[i] = i < 4;
}

TEST_F(FilesTest, ProfileWriteHasTheExactLayout) {
    CopyName(playerName, "Anna");
    FillProfile();
    ASSERT_TRUE(Profile_Write());  // also makes data/players
    const std::string s = ReadFile(ProfilePath("Anna"));
    ASSERT_EQ(s.size(), kProfileFileSize);
    // Five four-byte values come first at offsets 0 to 16, then seven 260-byte level-name fields
    // from 20, then one byte per award from 1840 = 20 + 7 * 260, then one byte per hint from 1848.
    EXPECT_EQ(U32At(s, 0), 17u);
    EXPECT_EQ(U32At(s, 4), 7u);
    EXPECT_EQ(U32At(s, 8), 12345u);
    EXPECT_EQ(U32At(s, 12), 2147483000u);
    EXPECT_EQ(U32At(s, 16), 1u);
    EXPECT_EQ(s.substr(20, 7), std::string("photo3\0", 7));
    EXPECT_EQ(s.substr(20 + 260, 7), std::string("print2\0", 7));
    // The last name field starts at 20 + 6 * 260 = 1580.
    EXPECT_EQ(s.substr(20 + 6 * 260, 8), std::string("lister3\0", 8));
    for (int i = 0; i < kAwardCount; ++i) EXPECT_EQ(s[1840 + i], char(i % 2));
    for (int i = 0; i < kHintCount; ++i) EXPECT_EQ(s[1848 + i], char(i < 4));
}

TEST_F(FilesTest, ProfileRoundTrip) {
    CopyName(playerName, "Bob");
    FillProfile();
    ASSERT_TRUE(Profile_Write());
    ResetProfileValues();
    // ResetProfileValues leaves hints as they are, so they are cleared by hand; otherwise the
    // hints kept from FillProfile would pass without being read.
    std::memset(hintSeen, 0, sizeof(hintSeen));
    EXPECT_TRUE(Profile_Read());
    EXPECT_EQ(currentDay, 17);
    EXPECT_EQ(daysInPlace, 7);
    EXPECT_EQ(totalScore, 12345);
    EXPECT_EQ(totalMoney, 2147483000);
    EXPECT_EQ(placeIndex, 1);
    EXPECT_STREQ(stationLevelNames[0], "photo3");
    EXPECT_STREQ(stationLevelNames[6], "lister3");
    EXPECT_EQ(awardEarned[1], 1);
    EXPECT_EQ(awardEarned[2], 0);
    EXPECT_EQ(hintSeen[3], 1);
    EXPECT_EQ(hintSeen[4], 0);
}

TEST_F(FilesTest, ProfileReadLeavesValuesWhenThereIsNothingSound) {
    ResetProfileValues();
    totalMoney = 77;
    CopyName(playerName, "Nobody");
    EXPECT_FALSE(Profile_Exists("Nobody"));
    // With no file the read returns false and the 77 set just before stays.
    EXPECT_FALSE(Profile_Read());
    EXPECT_EQ(totalMoney, 77);

    // A damaged (short) file is not half read.
    WriteFile(ProfilePath("Short"), I32Bytes(5) + I32Bytes(4) + I32Bytes(999));
    CopyName(playerName, "Short");
    EXPECT_TRUE(Profile_Exists("Short"));
    EXPECT_FALSE(Profile_Read());
    // Still day 1 from ResetProfileValues, not the 5 in the file: nothing is taken from a short
    // file.
    EXPECT_EQ(currentDay, 1);
    EXPECT_EQ(totalMoney, 77);
}

TEST_F(FilesTest, ProfileReadKeepsDamagedValuesInRange) {
    // Exactly the profile size, 20 + 1820 + 8 + 11 = 1859 bytes, with each value out of range. The
    // minimum int is written as -2147483647 - 1 because 2147483648 does not fit in an int.
    std::string s = I32Bytes(9999) + I32Bytes(-5) + I32Bytes(-10) +
                    I32Bytes(-2147483647 - 1) + I32Bytes(42);
    s += std::string(1820, 'x');  // station names without terminators
    s += std::string(8, '\x05');
    s += std::string(11, '\x02');
    WriteFile(ProfilePath("Odd"), s);
    CopyName(playerName, "Odd");
    ASSERT_TRUE(Profile_Read());
    // Day 9999 is cut to 31, place 42 to 2, and negative days, score and money to 0; each
    // unterminated name keeps 259 characters plus a terminator, and award and hint bytes 5 and 2
    // count as 1.
    EXPECT_EQ(currentDay, 31);
    EXPECT_EQ(daysInPlace, 0);
    EXPECT_EQ(placeIndex, 2);
    EXPECT_EQ(totalScore, 0);  // play never goes below zero
    EXPECT_EQ(totalMoney, 0);
    EXPECT_EQ(std::strlen(stationLevelNames[0]), 259u);
    EXPECT_EQ(awardEarned[0], 1);
    EXPECT_EQ(hintSeen[10], 1);
}

TEST_F(FilesTest, ProfileWriteRefusesNoPlayerAndUnsafeNames) {
    FillProfile();
    // The empty name and "?" mean no player; the others reach outside data/players or pass twelve
    // characters. Each write must fail and leave no file.
    for (const char* name : {"", "?", "..", "a/b", "../x", "thirteenchars"}) {
        SCOPED_TRACE(name);
        CopyName(playerName, name);
        EXPECT_FALSE(Profile_Write());
        EXPECT_FALSE(Profile_Exists(name));
    }
    // Nothing lands in data/players, and "../x" did not make data/x.cfg one folder up.
    EXPECT_TRUE(FilesIn(dir.path() + "/data/players").empty());
    EXPECT_FALSE(std::filesystem::exists(dir.File("data/x.cfg")));
}

TEST_F(FilesTest, NewProfileValues) {
    FillProfile();
    // dayEarnings is set as well, to show the reset covers it.
    dayEarnings = 55;
    ResetProfileValues();
    EXPECT_EQ(currentDay, 1);
    EXPECT_EQ(daysInPlace, 0);
    EXPECT_EQ(totalScore, 0);
    EXPECT_EQ(totalMoney, 0);
    EXPECT_EQ(placeIndex, 0);
    EXPECT_EQ(dayEarnings, 0);
    const char* levels[] = {"photo1", "print1", "pstol1", "bstol1",
                            "table1", "trash1", "lister1"};
    for (int i = 0; i < kStationLevelCount; ++i)
        EXPECT_STREQ(stationLevelNames[i], levels[i]);
    for (int i = 0; i < kAwardCount; ++i) EXPECT_EQ(awardEarned[i], 0);
    EXPECT_EQ(hintSeen[0], 1);  // hints are cleared separately
}

// Writes with the file size limit below the file's size: every write fails
// part-way, as on a full disk.
template <typename F>
bool WriteUnderSizeLimit(F write) {
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going past the file size limit raises SIGXFSZ, which by default ends the process; with it
    // ignored the write fails with an error instead, which the save code can see.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // 100 bytes is below both the 269-byte options file and the 1859-byte profile, so every write
    // stops part-way.
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = write();
    // The old limit and handler are restored before returning, so the rest of the test writes at
    // full size.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return ok;
}

TEST_F(FilesTest, FailedSavesKeepTheOldFiles) {
    windowed = 1;
    soundVolume = 0.5f;
    musicVolume = 0.5f;
    CopyName(playerName, "Anna");
    FillProfile();
    ASSERT_TRUE(Options_Write());
    ASSERT_TRUE(Profile_Write());
    const std::string oldOptions = ReadFile(OptionsPath());
    const std::string oldProfile = ReadFile(ProfilePath("Anna"));

    // Changed values would show in the files if any part of the failed writes reached them.
    soundVolume = 0.1f;
    totalMoney = 999999;
    EXPECT_FALSE(WriteUnderSizeLimit([] { return Options_Write(); }));
    EXPECT_FALSE(WriteUnderSizeLimit([] { return Profile_Write(); }));
    EXPECT_EQ(ReadFile(OptionsPath()), oldOptions);
    EXPECT_EQ(ReadFile(ProfilePath("Anna")), oldProfile);
    // No temporary file is left behind (it would show as a profile).
    EXPECT_EQ(FilesIn(dir.path() + "/data/players"),
              std::vector<std::string>{"Anna.cfg"});
    EXPECT_EQ(FilesIn(dir.path() + "/data/config"),
              std::vector<std::string>{"options.cfg"});
}

TEST_F(FilesTest, TheStartRemovesWhatCutShortSavesLeftAndNothingElse) {
    // Only hidden names of the form .<name>.cfg.<six letters or digits> are removed. Kept: ".tmp"
    // has three characters and "Ab12C" five, ".my name" has a space, ".hidden" lacks the form, and
    // visible files never match.
    const char* stale[] = {"config/.options.cfg.Ab12Cd", "players/.Anna.cfg.x9Y8z7",
                           "players/.Bob.cfg.000000"};
    const char* kept[] = {"config/options.cfg", "config/.options.cfg.tmp",
                          "players/Anna.cfg", "players/Anna.cfg.damaged",
                          "players/.hidden", "players/.my name.cfg.Ab12Cd",
                          "players/.Anna.cfg.Ab12C", "players/notes.txt"};
    for (const char* f : stale) WriteFile(dir.File(std::string("data/") + f), "x");
    for (const char* f : kept) WriteFile(dir.File(std::string("data/") + f), "x");
    // Three of the eleven files match; a second run finds none, so the count is only what was
    // removed.
    EXPECT_EQ(RemoveStaleSaves(), 3);
    for (const char* f : stale)
        EXPECT_FALSE(std::filesystem::exists(dir.File(std::string("data/") + f))) << f;
    for (const char* f : kept)
        EXPECT_TRUE(std::filesystem::exists(dir.File(std::string("data/") + f))) << f;
    EXPECT_EQ(RemoveStaleSaves(), 0);
}

TEST_F(FilesTest, AFailedSaveIsToldOnceUntilASaveWorksAgain) {
    CopyName(playerName, "Anna");
    FillProfile();
    ASSERT_TRUE(Profile_Write());
    // The failed profile save shows one message naming the file; the failed options save right
    // after adds no second one.
    EXPECT_FALSE(WriteUnderSizeLimit([] { return Profile_Write(); }));
    EXPECT_FALSE(WriteUnderSizeLimit([] { return Options_Write(); }));
    ASSERT_EQ(t->fake.messageBoxes.size(), 1u);
    EXPECT_NE(t->fake.messageBoxes[0].find("could not be saved"), std::string::npos);
    EXPECT_NE(t->fake.messageBoxes[0].find("Anna.cfg"), std::string::npos);
    // A save that works lets the next failure be shown again, giving the second message.
    ASSERT_TRUE(Profile_Write());
    EXPECT_FALSE(WriteUnderSizeLimit([] { return Profile_Write(); }));
    EXPECT_EQ(t->fake.messageBoxes.size(), 2u);
}

TEST_F(FilesTest, SavingReplacesTheOldFile) {
    CopyName(playerName, "Anna");
    FillProfile();
    ASSERT_TRUE(Profile_Write());
    totalMoney = 4242;
    ASSERT_TRUE(Profile_Write());
    const std::string s = ReadFile(ProfilePath("Anna"));
    ASSERT_EQ(s.size(), kProfileFileSize);
    EXPECT_EQ(U32At(s, 12), 4242u);
    // Only Anna.cfg is left: the second save replaced the first instead of adding a copy or
    // leaving a temporary file.
    EXPECT_EQ(FilesIn(dir.path() + "/data/players"),
              std::vector<std::string>{"Anna.cfg"});
}

}  // namespace
