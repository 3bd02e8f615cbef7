// Where options and players are kept: beside the program in a writable
// data folder, otherwise in the user's own data folder, with the same names
// and bytes either way.
#include <gtest/gtest.h>

#include <string>

#include "game/interface/gui.h"
#include "game/interface/options_files.h"
#include "game/shell/save_folder.h"
#include "game/shell/shell.h"
#include "game/studio/state.h"
#include "tests/game/game_test_util.h"
#include "tests/support/test_engine.h"

using namespace gametest;

namespace {

TEST(SaveFolderChoice, AWritableCopyKeepsItsFilesAndOthersUseTheUsersFolder) {
    struct Case {
        const char* what;
        SaveFolderFacts facts;
        const char* expected;
    };
    // Each case's facts, as its label shows: the program's folder, whether the copy is installed,
    // whether its data folder is writable, XDG_DATA_HOME and HOME. A copy that is not installed
    // and has a writable data folder uses data/ beside the program, adding a missing slash;
    // otherwise an absolute XDG_DATA_HOME wins, then an absolute HOME with .local/share, and with
    // neither the data folder beside the program is used.
    const Case cases[] = {
        {"build tree", {"/g/", false, true, "/x", "/home/a"}, "/g/data/"},
        {"folder without slash", {"/g", false, true, "", ""}, "/g/data/"},
        {"read-only data", {"/g/", false, false, "/x", "/home/a"}, "/x/shutterjam/"},
        {"installed, even when writable", {"/usr/share/shutterjam/", true, true, "/x/", ""},
         "/x/shutterjam/"},
        {"no XDG_DATA_HOME", {"/g/", true, false, "", "/home/a"},
         "/home/a/.local/share/shutterjam/"},
        {"relative XDG_DATA_HOME is ignored", {"/g/", true, false, "rel", "/home/a/"},
         "/home/a/.local/share/shutterjam/"},
        {"nowhere else to go", {"/g/", true, false, "", ""}, "/g/data/"},
        {"relative home is no home", {"/g/", true, false, "", "home"}, "/g/data/"},
    };
    for (const Case& c : cases) EXPECT_EQ(SaveFolder_Choose(c.facts), c.expected) << c.what;
}

class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        sjtest::EngineSetup setup;
        setup.initiate = false;
        t = std::make_unique<sjtest::TestEngine>(setup);
        engine = t->engine;
        std::filesystem::create_directories(game());
        PointEngineAt(t->impl, game());
        windowed = 1;
        soundVolume = 0.5f;
        musicVolume = 0.25f;
        CopyName(playerName, "Anna");
        // Values unlike the defaults, so the reads show what came from the files.
        ResetProfileValues();
    }
    void TearDown() override {
        // Forgets the folder decision, which would otherwise carry into the next test.
        SaveFolder_Reset();
        engine = nullptr;
        t.reset();
    }
    // game stands for the program's folder and user for the user's data home, both inside the one
    // temporary folder.
    std::string game() const { return dir.File("game"); }
    std::string user() const { return dir.File("user"); }
    // Writes both files and reads them back through the game.
    void SaveAndReload() {
        ASSERT_TRUE(Options_Write());
        currentDay = 7;
        ASSERT_TRUE(Profile_Write());
        // Name and day change between write and read, so the asserts see values read back from the
        // files.
        CopyName(playerName, "?");
        currentDay = 1;
        ASSERT_TRUE(Options_Read());
        EXPECT_STREQ(playerName, "Anna");
        ASSERT_TRUE(Profile_Read());
        EXPECT_EQ(currentDay, 7);
    }

    TempDir dir;
    std::unique_ptr<sjtest::TestEngine> t;
};

TEST_F(SaveFolderTest, ACopyWithoutWritableDataSavesInTheUsersFolder) {
    sjtest::EnvVar xdg("XDG_DATA_HOME", user().c_str());
    const std::string log = dir.File("game.log");
    engine->System_SetStateString(STATE_LOG_FILE, log.c_str());
    // The game folder has no data subfolder here, so the choice falls to XDG_DATA_HOME.
    SaveFolder_Decide();
    const std::string folder = user() + "/shutterjam/";
    EXPECT_EQ(SaveFolder(), folder);
    // The chosen folder is written to the engine's log.
    EXPECT_NE(ReadFile(log).find("Settings and saves: " + folder), std::string::npos);

    SaveAndReload();
    EXPECT_EQ(ReadFile(folder + "config/options.cfg").size(), kOptionsFileSize);
    EXPECT_EQ(ReadFile(folder + "players/Anna.cfg").size(), kProfileFileSize);
    EXPECT_TRUE(Profile_Exists("Anna"));
    // Nothing was created beside the program.
    EXPECT_FALSE(std::filesystem::exists(game() + "/data"));

    // The profile list reads the same folder.
    GuiElement list {};
    // The list is filled through the save folder as well, so it finds the one profile written
    // there.
    Gui_FillList(list, kPlayersFolder);
    ASSERT_EQ(list.itemCount, 1);
    EXPECT_STREQ(list.items[0], "Anna");
}

TEST_F(SaveFolderTest, WithoutXdgDataHomeTheFolderIsMadeInTheHomeFolder) {
    sjtest::EnvVar xdg("XDG_DATA_HOME", nullptr);
    sjtest::EnvVar home("HOME", user().c_str());
    SaveFolder_Decide();
    EXPECT_EQ(SaveFolder(), user() + "/.local/share/shutterjam/");
    SaveAndReload();
    EXPECT_EQ(ReadFile(user() + "/.local/share/shutterjam/players/Anna.cfg").size(),
              kProfileFileSize);
}

TEST_F(SaveFolderTest, AWritableDataFolderBesideTheProgramKeepsTheFiles) {
    std::filesystem::create_directories(game() + "/data");
    sjtest::EnvVar xdg("XDG_DATA_HOME", user().c_str());
    SaveFolder_Decide();
    EXPECT_EQ(SaveFolder(), game() + "/data/");
    SaveAndReload();
    EXPECT_EQ(ReadFile(game() + "/data/config/options.cfg").size(), kOptionsFileSize);
    EXPECT_EQ(ReadFile(game() + "/data/players/Anna.cfg").size(), kProfileFileSize);
    // The user's folder is not even created.
    EXPECT_FALSE(std::filesystem::exists(user()));
}

TEST_F(SaveFolderTest, NamesOutsideTheDataFolderAreNotMoved) {
    sjtest::EnvVar xdg("XDG_DATA_HOME", user().c_str());
    SaveFolder_Decide();
    // Only names under data/ move to the save folder, with the data/ prefix dropped; other names
    // stay in the program's folder, and a null name gives an empty string.
    EXPECT_EQ(SaveFolder_Path("data/players"), user() + "/shutterjam/players");
    EXPECT_EQ(SaveFolder_Path("database.cfg"), game() + "/database.cfg");
    EXPECT_EQ(SaveFolder_Path(nullptr), "");
    // Forgotten, the decision gives way to the engine's folder again.
    SaveFolder_Reset();
    EXPECT_EQ(SaveFolder_Path("data/players"), game() + "/data/players");
}

TEST_F(SaveFolderTest, AUsersFolderStartsFromTheOptionsTheGameShipsWith) {
    // An installed copy: its data folder holds the shipped options only.
    const std::string shipped = game() + "/data/config/options.cfg";
    // Values unlike the defaults (full screen, 1.0, 0.5) show the shipped file was read, since the
    // user's folder has no options yet.
    std::string bytes(kOptionsFileSize, '\0');
    bytes[0] = 0;  // full screen
    bytes.replace(1, 4, F32Bytes(1.0f));
    bytes.replace(5, 4, F32Bytes(0.5f));
    bytes[9] = '?';
    WriteFile(shipped, bytes);
    // Decided from given facts: installed, data not writable, XDG_DATA_HOME at user.
    SaveFolder_Decide({game() + "/", true, false, user(), ""});
    const std::string mine = user() + "/shutterjam/config/options.cfg";

    ASSERT_TRUE(Options_Read());
    EXPECT_EQ(windowed, 0);
    EXPECT_EQ(soundVolume, 1.0f);
    EXPECT_EQ(musicVolume, 0.5f);
    EXPECT_STREQ(playerName, "?");

    // Saved once, the user's own file is read from then on and the shipped
    // one is left as it was.
    windowed = 1;
    CopyName(playerName, "Anna");
    ASSERT_TRUE(Options_Write());
    windowed = 0;
    CopyName(playerName, "?");
    ASSERT_TRUE(Options_Read());
    EXPECT_EQ(windowed, 1);
    EXPECT_STREQ(playerName, "Anna");
    EXPECT_EQ(ReadFile(shipped), bytes);
    EXPECT_EQ(ReadFile(mine).size(), kOptionsFileSize);
}

TEST_F(SaveFolderTest, AUsersFolderWithoutShippedOptionsTakesTheDefaults) {
    SaveFolder_Decide({game() + "/", true, false, user(), ""});
    windowed = 0;
    // With neither a user file nor a shipped file the read returns false and gives the defaults.
    EXPECT_FALSE(Options_Read());
    EXPECT_EQ(windowed, 1);
    EXPECT_STREQ(playerName, "?");
}

}  // namespace
