// The player list and the profile window: filling the list from the
// players folder, creating, selecting and deleting players, and the options
// window's live settings.
#include <filesystem>
#include <functional>
#include <string>

#include "game/interface/options_files.h"
#include "game/shell/sound.h"
#include "tests/interface/interface_fixture.h"

namespace {

using itest::InterfaceTest;

// Profile names are "P" plus n; giving every name the same number of digits keeps their
// alphabetical and numeric order the same.
std::string Numbered(int n) {
    char name[16];
    std::snprintf(name, sizeof(name), "P%d", n);
    return name;
}

// Each test starts with no player, no profiles and the windows built; the list under test is
// ilist1.
class ProfilesTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        LoadStrings("Welcome = \"Welcome\"\n");
        Gui_BuildWindows();
    }
    GuiElement& List() { return Gui_Element("ilist1"); }
    // The tests expect filling to also select the current player's row and set the scroll, or to
    // reset playerName to "?" when no profile is found.
    void Fill() { Gui_FillList(List(), "data/players"); }
    void TypeName(const char* name) { Gui_SetText("ieditn", name); }
    // A saved player on the given day with the given bank.
    void SavePlayer(const char* name, int day, int money) {
        CopyName(playerName, name);
        // Values are reset first so nothing from an earlier player goes into this one's file; the
        // ASSERT fails the test if the write fails.
        ResetProfileValues();
        currentDay = day;
        totalMoney = money;
        ASSERT_TRUE(Profile_Write());
    }
    // A click on a row of the open profile window.
    void ClickRow(int row) {
        // 140 is where the profile window rests; rows are 30 pixels tall, so row r's middle is 30
        // * r + 15 below the list's top, and 100 pixels in lands inside the list.
        Gui_SetY("iw_profile", 140);
        const GuiElement& list = List();
        MoveTo(Gui_CanvasX(list) + 100, Gui_CanvasY(list) + 30 * row + 15);
        Press();
        Step();
        Release();
        Step();
    }
};

// Rows follow name order and the current player's row is selected; with two rows nothing scrolls.
TEST_F(ProfilesTest, TheListShowsEveryProfileWithTheCurrentOneSelected) {
    MakeProfile("Anna");
    MakeProfile("Bob");
    CopyName(playerName, "Bob");
    Fill();
    ASSERT_EQ(List().itemCount, 2);
    EXPECT_STREQ(List().items[0], "Anna");
    EXPECT_STREQ(List().items[1], "Bob");
    EXPECT_EQ(List().selected, 1);
    EXPECT_EQ(List().scroll, 0);
}

TEST_F(ProfilesTest, TheCurrentPlayerIsScrolledIntoTheMiddleWhereItCanBe) {
    struct Case {
        int profiles, current;
        float scroll;
    };
    // The scroll is the current row minus 2, kept between 0 and profiles - 5: for 12 profiles and
    // row 11 that is 9, lowered to 7; for 4 profiles the upper bound is -1, and 3 - 2 = 1 ends at
    // 0.
    const Case cases[] = {
        {8, 6, 3},   // 6 - 2 = 4, lowered to 8 - 5
        {8, 3, 1},   // two rows above it
        {8, 0, 0},   // raised to 0
        {12, 11, 7}, // the last one
        {4, 3, 0},   // short lists never scroll
    };
    for (const Case& c : cases) {
        // Each case starts from an empty folder, so an earlier case's profiles do not count.
        std::filesystem::remove_all(dir.File("data/players"));
        std::filesystem::create_directories(dir.File("data/players"));
        // Starting at 10 keeps every name two digits wide, so P10 to P21 list in the same order as
        // i and row c.current holds the current player.
        for (int i = 0; i < c.profiles; ++i) MakeProfile(Numbered(10 + i));
        CopyName(playerName, Numbered(10 + c.current).c_str());
        Fill();
        EXPECT_EQ(List().itemCount, c.profiles);
        EXPECT_EQ(List().selected, c.current) << c.profiles << "/" << c.current;
        EXPECT_EQ(List().scroll, c.scroll) << c.profiles << "/" << c.current;
    }
}

// With no profile found, playerName becomes "?" while the selection and scroll keep their old
// values.
TEST_F(ProfilesTest, AnEmptyFolderMeansNoPlayer) {
    CopyName(playerName, "Ghost");
    List().selected = 2;
    List().scroll = 1;
    Fill();
    EXPECT_EQ(List().itemCount, 0);
    EXPECT_STREQ(playerName, "?");
    EXPECT_EQ(List().selected, 2);  // untouched
    // A missing folder is the same.
    std::filesystem::remove_all(dir.File("data/players"));
    CopyName(playerName, "Ghost");
    Fill();
    EXPECT_STREQ(playerName, "?");
}

// A current player with no file is not cleared, and the old selection stays.
TEST_F(ProfilesTest, APlayerNotInTheListKeepsTheSelection) {
    MakeProfile("Anna");
    MakeProfile("Bob");
    CopyName(playerName, "Carl");
    List().selected = 1;
    Fill();
    EXPECT_EQ(List().selected, 1);
    EXPECT_STREQ(playerName, "Carl");
}

// Each extra file fails in its own way: a hidden temporary name, no .cfg ending, a space in the
// name, a 13-character name, and a folder with a .cfg name.
TEST_F(ProfilesTest, FilesThatCannotBeProfilesAreNotListed) {
    MakeProfile("Anna");
    itest::WriteFile(dir.File("data/players/.Anna.cfg.Xy12Ab"), "partial");  // a broken save
    itest::WriteFile(dir.File("data/players/abc"), "");                      // no name left
    itest::WriteFile(dir.File("data/players/my name.cfg"), "");
    itest::WriteFile(dir.File("data/players/ThirteenChars.cfg"), "");
    std::filesystem::create_directories(dir.File("data/players/Folder.cfg"));
    CopyName(playerName, "Anna");
    Fill();
    ASSERT_EQ(List().itemCount, 1);
    EXPECT_STREQ(List().items[0], "Anna");
}

TEST_F(ProfilesTest, MoreProfilesThanTheListHoldsAreLeftOut) {
    // Fifteen more files than ilist1 can hold; four-digit numbers keep them in numeric order, so
    // P1000 comes first.
    for (int i = 0; i < kGuiListCapacity + 15; ++i) MakeProfile(Numbered(1000 + i));
    CopyName(playerName, "P1000");
    Fill();
    EXPECT_EQ(List().itemCount, kGuiListCapacity);
    EXPECT_STREQ(List().items[0], "P1000");
    // The element after the list in memory is untouched.
    EXPECT_EQ(List().selected, 0);
}

// Creating writes the new profile with a new profile's values (day byte 1, photo1 at byte 20) and
// options.cfg with the name at byte 9, then shows the menu and refills the list, where Carl is row
// 1 after Anna.
TEST_F(ProfilesTest, CreatingANewPlayerWritesBothFilesAndSelectsIt) {
    MakeProfile("Anna");
    Gui_SetVisible("iw_create", true);
    currentDay = 7;
    totalMoney = 900;
    TypeName("Carl");
    ConfirmCreateProfile();
    EXPECT_STREQ(playerName, "Carl");
    EXPECT_FALSE(Gui_IsVisible("iw_create"));
    EXPECT_TRUE(Gui_IsVisible("iw_main_menu"));
    EXPECT_EQ(Gui_GetY("iw_main_menu"), 600);
    EXPECT_TRUE(Gui_IsVisible("iw_sp"));
    EXPECT_EQ(Gui_GetY("iw_sp"), -10);
    EXPECT_EQ(currentDay, 1);  // a new profile's values
    EXPECT_EQ(totalMoney, 0);

    const std::string profile = itest::ReadFile(dir.File("data/players/Carl.cfg"));
    ASSERT_EQ(profile.size(), 1859u);
    EXPECT_EQ(profile[0], 1);
    EXPECT_EQ(profile.substr(20, 7), std::string("photo1\0", 7));
    const std::string options = itest::ReadFile(dir.File("data/config/options.cfg"));
    ASSERT_EQ(options.size(), 269u);
    EXPECT_EQ(options.substr(9, 5), std::string("Carl\0", 5));

    ASSERT_EQ(List().itemCount, 2);
    EXPECT_EQ(List().selected, 1);
}

TEST_F(ProfilesTest, AFolderThatTakesNoSavesLetsThePlayerPlayOnTold) {
    std::filesystem::remove_all(dir.File("data/players"));
    // A plain file where the players folder should be makes every save fail.
    itest::WriteFile(dir.File("data/players"), "not a folder");
    Gui_SetVisible("iw_create", true);
    TypeName("Zoe");
    ConfirmCreateProfile();
    EXPECT_STREQ(playerName, "Zoe");
    EXPECT_EQ(currentDay, 1);
    ASSERT_EQ(t->fake.messageBoxes.size(), 1u);
    // The failure is reported in one message box, and the player still gets the name.
    EXPECT_NE(t->fake.messageBoxes[0].find("could not be saved"), std::string::npos);
    // The main menu does not ask for a name again.
    MainMenu_WelcomeStep();
    EXPECT_FALSE(Gui_IsVisible("iw_create"));
}

TEST_F(ProfilesTest, CreatingAnExistingNameKeepsTheWindowOpen) {
    MakeProfile("Anna");
    // Anna's file is filled with 0x07 bytes so that any overwrite would show.
    itest::WriteFile(dir.File("data/players/Anna.cfg"), std::string(1859, '\x07'));
    CopyName(playerName, "Bob");
    Gui_SetVisible("iw_create", true);
    TypeName("Anna");
    ConfirmCreateProfile();
    // The window stays open with the name as typed, with no player change and no write.
    EXPECT_TRUE(Gui_IsVisible("iw_create"));
    EXPECT_STREQ(Gui_GetText("ieditn"), "Anna");
    EXPECT_FALSE(Gui_IsVisible("iw_main_menu"));
    EXPECT_STREQ(playerName, "Bob");
    EXPECT_EQ(itest::ReadFile(dir.File("data/players/Anna.cfg")), std::string(1859, '\x07'));
}

// With no profile and an empty name the window closes, options.cfg reads back empty, and
// playerName stays "?".
TEST_F(ProfilesTest, AnEmptyNameWithNoProfilesAsksAgain) {
    currentScreen = SCREEN_MAIN_MENU;
    Gui_SetVisible("iw_create", true);
    TypeName("");
    ConfirmCreateProfile();
    EXPECT_STREQ(playerName, "?");
    EXPECT_FALSE(Gui_IsVisible("iw_create"));
    EXPECT_TRUE(itest::ReadFile(dir.File("data/config/options.cfg")).empty());
    // The main menu's welcome step opens the window again at once.
    MainMenu_WelcomeStep();
    EXPECT_TRUE(Gui_IsVisible("iw_create"));
    EXPECT_EQ(Gui_GetY("iw_create"), 600);
    EXPECT_FALSE(Gui_IsVisible("iw_main_menu"));
}

// With profiles present an empty name just closes the window and leaves Anna current.
TEST_F(ProfilesTest, AnEmptyNameWithProfilesJustClosesTheWindow) {
    MakeProfile("Anna");
    CopyName(playerName, "Anna");
    Fill();
    Gui_SetVisible("iw_create", true);
    TypeName("");
    ConfirmCreateProfile();
    EXPECT_STREQ(playerName, "Anna");
    EXPECT_FALSE(Gui_IsVisible("iw_create"));
    EXPECT_TRUE(Gui_IsVisible("iw_main_menu"));
}

TEST_F(ProfilesTest, EnterInTheCreateWindowActsLikeItsOk) {
    LoadSkin();
    Gui_SetVisible("iw_hyperlink", false);
    OpenCreateProfile();
    for (int c : {'Z', 'o', 'e'}) {
        // The virtual key is the same each time; the character posted with it is what gets typed.
        Key(KEY_A, c);
        Step();
    }
    EXPECT_STREQ(Gui_GetText("ieditn"), "Zoe");
    // Enter carries character 13.
    Key(KEY_ENTER, 13);
    Step();
    EXPECT_STREQ(playerName, "Zoe");
    EXPECT_TRUE(ProfileOnDisk("Zoe"));
    EXPECT_FALSE(Gui_IsVisible("iw_create"));
}

// Deleting row 2 of three leaves two rows, so the selection moves to row 1, and Bob becomes the
// player because Carl was current.
TEST_F(ProfilesTest, DeletingTheLastEntryMovesToTheNewLastOne) {
    for (const char* n : {"Anna", "Bob", "Carl"}) MakeProfile(n);
    CopyName(playerName, "Carl");
    Fill();
    ASSERT_EQ(List().selected, 2);
    DeleteProfile();
    EXPECT_FALSE(ProfileOnDisk("Carl"));
    EXPECT_EQ(List().itemCount, 2);
    EXPECT_EQ(List().selected, 1);
    EXPECT_STREQ(playerName, "Bob");  // the deleted one was current
}

TEST_F(ProfilesTest, DeletingAnotherEntryKeepsTheCurrentPlayer) {
    for (const char* n : {"Anna", "Bob", "Carl"}) MakeProfile(n);
    CopyName(playerName, "Carl");
    Fill();
    // Row 0, Anna, is the one deleted while Carl stays current.
    List().selected = 0;  // clicked, then the current player changed back
    CopyName(playerName, "Carl");
    DeleteProfile();
    EXPECT_FALSE(ProfileOnDisk("Anna"));
    EXPECT_TRUE(ProfileOnDisk("Carl"));
    EXPECT_STREQ(playerName, "Carl");
    EXPECT_EQ(List().selected, 1);  // Carl, found again by the refill
}

TEST_F(ProfilesTest, DeletingTheOnlyProfileLeavesNoPlayer) {
    MakeProfile("Anna");
    CopyName(playerName, "Anna");
    Fill();
    DeleteProfile();
    EXPECT_EQ(List().itemCount, 0);
    EXPECT_STREQ(playerName, "?");
    DeleteProfile();  // nothing left: nothing happens
    EXPECT_EQ(List().itemCount, 0);
}

// Bob's file has day 12 at byte 0, totalMoney 1000 as little-endian bytes 0xE8 and 3 (232 + 3 *
// 256), and photo2 at byte 20 as station 0's level name.
TEST_F(ProfilesTest, ConfirmingASelectionRemembersItAndLoadsItsProfile) {
    MakeProfile("Anna");
    std::string bob(1859, '\0');
    bob[0] = 12;  // currentDay
    bob[12] = char(0xE8);  // totalMoney 1000
    bob[13] = 3;
    std::memcpy(&bob[20], "photo2", 6);
    itest::WriteFile(dir.File("data/players/Bob.cfg"), bob);
    CopyName(playerName, "Anna");
    OpenProfiles();
    EXPECT_TRUE(Gui_IsVisible("iw_profile"));
    EXPECT_FALSE(Gui_IsVisible("iw_main_menu"));
    ASSERT_EQ(List().itemCount, 2);

    // Clicking Bob's row makes him the player at once ...
    LoadSkin();
    Gui_SetY("iw_profile", 140);
    GuiElement& list = List();
    // Row 1's middle: 30 pixels for row 0 plus half a row.
    MoveTo(Gui_CanvasX(list) + 100, Gui_CanvasY(list) + 30 + 15);
    Press();
    // Only the press is stepped: the selection and the profile load happen on the press, before
    // any release.
    Step();
    EXPECT_STREQ(playerName, "Bob");
    EXPECT_EQ(currentDay, 12);  // ... and his values with him
    // ConfirmProfile keeps Bob's loaded values, closes the window and writes his name at byte 9 of
    // options.cfg.
    ConfirmProfile();
    EXPECT_EQ(currentDay, 12);
    EXPECT_EQ(totalMoney, 1000);
    EXPECT_STREQ(stationLevelNames[0], "photo2");
    EXPECT_FALSE(Gui_IsVisible("iw_profile"));
    EXPECT_TRUE(Gui_IsVisible("iw_main_menu"));
    const std::string options = itest::ReadFile(dir.File("data/config/options.cfg"));
    ASSERT_EQ(options.size(), 269u);
    EXPECT_EQ(options.substr(9, 4), std::string("Bob\0", 4));
}

// Every way the current player can change takes that player's profile along,
// so the next save (any return to the main menu) cannot write one player's
// progress into another's file.
TEST_F(ProfilesTest, ChangingThePlayerNeverSavesOnePlayersValuesAsAnothers) {
    // Each case makes Bob current while Anna's values are in memory; returning to the main menu
    // then saves, and Bob's file must come back byte for byte.
    struct Case {
        const char* how;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a click on Bob's row, then an empty name in the create window",
         [this] {
             // Bob is row 1 after Anna; the empty name that follows closes the create window
             // without changing the player.
             OpenProfiles();
             ClickRow(1);
             OpenCreateProfile();
             TypeName("");
             ConfirmCreateProfile();
         }},
        {"the current player deleted",
         [this] {
             OpenProfiles();
             // Anna, the current player, is row 0, so deleting her leaves Bob; an ASSERT failing
             // here ends only this lambda.
             ASSERT_EQ(List().selected, 0);
             DeleteProfile();
         }},
    };
    LoadSkin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Bob's file is saved and read back first as the reference for the final check.
        SavePlayer("Bob", 3, 30);
        const std::string bob = itest::ReadFile(dir.File("data/players/Bob.cfg"));
        SavePlayer("Anna", 12, 1200);  // Anna plays, her values in memory
        c.change();
        // ASSERT stops the case if the player did not change, since the save below would then
        // write a different file.
        ASSERT_STREQ(playerName, "Bob");
        EXPECT_EQ(currentDay, 3);
        EXPECT_EQ(totalMoney, 30);
        BackToMainMenu();  // "No" in the exit window: the profile is saved
        EXPECT_EQ(itest::ReadFile(dir.File("data/players/Bob.cfg")), bob);
    }
}

// Selecting a name with no file resets to a new profile's values, hints included, without writing
// the file or showing a message.
TEST_F(ProfilesTest, APlayerWithoutAFileStartsAsANewProfile) {
    SavePlayer("Anna", 12, 1200);
    hintSeen[2] = 1;
    SelectPlayer("Zed");  // named by the options, file gone
    EXPECT_STREQ(playerName, "Zed");
    EXPECT_EQ(currentDay, 1);
    EXPECT_EQ(totalMoney, 0);
    EXPECT_EQ(hintSeen[2], 0);
    EXPECT_FALSE(ProfileOnDisk("Zed"));  // written on the next save only
    EXPECT_TRUE(t->fake.messageBoxes.empty());
}

TEST_F(ProfilesTest, DamagedProfilesAreKeptAsideNeverOverwritten) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Both an empty file and one a byte short of 1859 count as damaged.
    const Case cases[] = {
        {"empty", ""},
        {"cut short", std::string(1858, '\x03')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.File("data/players"));
        std::filesystem::create_directories(dir.File("data/players"));
        // An earlier Anna.cfg.damaged exists, so the new copy must go to .damaged2 and leave it
        // alone.
        itest::WriteFile(dir.File("data/players/Anna.cfg.damaged"), "older");
        itest::WriteFile(dir.File("data/players/Anna.cfg"), c.bytes);
        t->fake.messageBoxes.clear();
        // Starting from 0 makes the reset to day 1 visible.
        currentDay = 0;
        SelectPlayer("Anna");
        EXPECT_EQ(currentDay, 1);
        EXPECT_EQ(itest::ReadFile(dir.File("data/players/Anna.cfg.damaged")), "older");
        EXPECT_EQ(itest::ReadFile(dir.File("data/players/Anna.cfg.damaged2")), c.bytes);
        // A fresh profile of full size replaces the damaged file.
        EXPECT_EQ(itest::ReadFile(dir.File("data/players/Anna.cfg")).size(), 1859u);
        ASSERT_EQ(t->fake.messageBoxes.size(), 1u);
        EXPECT_NE(t->fake.messageBoxes[0].find("Anna.cfg.damaged2"), std::string::npos);
        // The fresh start is listed; what was kept aside is not.
        Fill();
        ASSERT_EQ(List().itemCount, 1);
        EXPECT_STREQ(List().items[0], "Anna");
    }
}

// Options_ApplyLive does nothing while optionsOpen is false; once open it copies the bars and the
// opposite of the checkbox, and sets the registry volumes in whole percent, so 0.25 gives 25.
TEST_F(ProfilesTest, OptionsFollowTheControlsOnlyWhileTheWindowIsOpen) {
    Gui_SetValue("ibar_svol", 0.25f);
    Gui_SetValue("ibar_mvol", 0.75f);
    Gui_SetChecked("icheck_fs", 1);
    soundVolume = musicVolume = 0.5f;
    windowed = 1;
    optionsOpen = false;
    Options_ApplyLive();
    EXPECT_EQ(soundVolume, 0.5f);
    EXPECT_EQ(windowed, 1);

    optionsOpen = true;
    Options_ApplyLive();
    EXPECT_EQ(soundVolume, 0.25f);
    EXPECT_EQ(musicVolume, 0.75f);
    EXPECT_EQ(windowed, 0);
    EXPECT_EQ(soundRegistry.volume, 25);
    EXPECT_EQ(musicRegistry.volume, 75);
    Gui_SetChecked("icheck_fs", 0);
    Gui_SetValue("ibar_mvol", 0.999f);
    Options_ApplyLive();
    EXPECT_EQ(windowed, 1);
    EXPECT_EQ(musicRegistry.volume, 99);  // whole percent, cut
}

}  // namespace
