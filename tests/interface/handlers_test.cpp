// The menu handlers: title to main menu, starting a game, options from the
// main menu and the pause window, awards, exit, and leaving for the map.
#include <string>

#include "game/interface/options_files.h"
#include "tests/interface/interface_fixture.h"

namespace {

using itest::InterfaceTest;

class HandlersTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        LoadStrings("Welcome = \"Welcome\"\nTarget = \"Target\"\n");
        Gui_BuildWindows();
        // MakeProfile writes 1859 zero bytes, the size the tests expect every save to produce, so
        // Profile() has a file to read even before the first save.
        MakeProfile("Anna");
        // Set after the base SetUp, which makes the player "?"; without this every test would
        // start with no player.
        CopyName(playerName, "Anna");
    }
    // The windows of the main-menu screen, as after the title.
    void AtMainMenu() {
        // BackToMainMenu leaves iw_main_menu at 600 and iw_sp at -10 (see the first test); the two
        // Gui_SetY calls put them at 170 and 40, so clicks land on the buttons where they are
        // drawn.
        currentScreen = SCREEN_TITLE;
        BackToMainMenu();
        Gui_SetY("iw_main_menu", 170);
        Gui_SetY("iw_sp", 40);
    }
    // Anna's profile bytes as they stand on disk.
    std::string Profile() { return itest::ReadFile(dir.File("data/players/Anna.cfg")); }
};

TEST_F(HandlersTest, AClickOnTheTitleLeadsToTheMainMenuWithAFade) {
    currentScreen = SCREEN_TITLE;
    LoadSkin();
    MoveTo(50, 50);  // anywhere
    Press();
    // The work lambda does what the title screen does each frame: the GUI update takes in the
    // posted press, then any press returns to the menu.
    Step(1, [] {  // the title screen's work
        Gui_Update();
        if (mousePressed) BackToMainMenu();
    });
    EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
    EXPECT_FALSE(Gui_IsVisible("iw_hyperlink"));
    EXPECT_TRUE(Gui_IsVisible("iw_main_menu"));
    EXPECT_TRUE(Gui_IsVisible("iw_sp"));
    // Both windows start away from the positions of 40 and 170 that AtMainMenu gives them.
    EXPECT_EQ(Gui_GetY("iw_sp"), -10);
    EXPECT_EQ(Gui_GetY("iw_main_menu"), 600);
    EXPECT_EQ(fadeLevel, 0);  // the menu fades in from the title
    EXPECT_EQ(Profile().size(), 1859u);  // the profile is written
}

// From the map the menu shows with fadeLevel already 255 instead of fading in, the map window is
// hidden, the walk is told to stop and Anna's progress is saved.
TEST_F(HandlersTest, ReturningFromTheMapSkipsTheFadeAndSavesProgress) {
    currentScreen = SCREEN_MAP;
    Gui_SetVisible("iw_map", true);
    currentDay = 4;
    totalMoney = 321;
    BackToMainMenu();
    EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
    EXPECT_EQ(fadeLevel, 255);
    EXPECT_FALSE(Gui_IsVisible("iw_map"));
    EXPECT_EQ(gui.stopWalk, 1);
    const std::string p = Profile();
    ASSERT_EQ(p.size(), 1859u);
    EXPECT_EQ(p[0], 4);
    // totalMoney is little-endian in bytes 12 and 13: 321 is 65 + 1 * 256, so p[12] is 65 and
    // p[13] is 1.
    EXPECT_EQ(std::uint8_t(p[12]) | std::uint8_t(p[13]) << 8, 321);
}

// The label joins the Welcome string with the player's name; "?" counts as no player and opens the
// create window instead of the menu.
TEST_F(HandlersTest, TheWelcomeLineNamesThePlayer) {
    AtMainMenu();
    MainMenu_WelcomeStep();
    EXPECT_STREQ(Gui_GetText("ilabelw"), "Welcome, Anna!");
    EXPECT_FALSE(Gui_IsVisible("iw_create"));
    CopyName(playerName, "?");  // no player: asks for a name at once
    MainMenu_WelcomeStep();
    EXPECT_TRUE(Gui_IsVisible("iw_create"));
    EXPECT_FALSE(Gui_IsVisible("iw_main_menu"));
    Gui_SetText("ieditn", "Ann");  // and only once
    MainMenu_WelcomeStep();
    // Text typed after the window opened survives the next step, so the step does not open the
    // window again while it is up.
    EXPECT_STREQ(Gui_GetText("ieditn"), "Ann");
}

// On day 1 there is nothing to continue: the menu is skipped, ibutton663 is hidden and ibutton662
// moves up to 140.
TEST_F(HandlersTest, StartGameOnDayOneGoesStraightToANewGame) {
    AtMainMenu();
    currentDay = 1;
    OpenStartGame();
    EXPECT_EQ(currentScreen, SCREEN_START_NEW_GAME);
    EXPECT_EQ(fadeLevel, 0);
    EXPECT_FALSE(Gui_IsVisible("ibutton663"));
    EXPECT_EQ(Gui_GetY("ibutton662"), 140);
    EXPECT_FALSE(Gui_IsVisible("iw_main_menu"));
    ContinueGame();  // refused on day 1
    EXPECT_EQ(currentScreen, SCREEN_START_NEW_GAME);
}

TEST_F(HandlersTest, StartGameLaterOffersContinue) {
    AtMainMenu();
    currentDay = 5;
    OpenStartGame();
    EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
    EXPECT_TRUE(Gui_IsVisible("iw_start_game"));
    EXPECT_EQ(Gui_GetY("iw_start_game"), 600);
    EXPECT_TRUE(Gui_IsVisible("ibutton663"));
    EXPECT_EQ(Gui_GetY("ibutton662"), 210);
    ContinueGame();
    EXPECT_EQ(currentScreen, SCREEN_CONTINUE_GAME);

    // "Back" returns to the menu, which still shows Continue next time.
    currentScreen = SCREEN_MAIN_MENU;
    BackToMainMenu();
    EXPECT_FALSE(Gui_IsVisible("iw_start_game"));
    // The day-1 call hides ibutton663, moves ibutton662 to 140 and changes the screen, hence the
    // reset before the day-6 call; the checks show that state is undone each time the window opens
    // later.
    currentDay = 1;
    OpenStartGame();
    currentDay = 6;
    currentScreen = SCREEN_MAIN_MENU;
    OpenStartGame();
    EXPECT_TRUE(Gui_IsVisible("ibutton663"));
    EXPECT_EQ(Gui_GetY("ibutton662"), 210);
}

// Progress set beforehand must all go back to a new profile's values: day 1, no money, hints and
// awards cleared, station level names reset.
TEST_F(HandlersTest, ANewGameStartsFromScratchOnTheMap) {
    currentDay = 9;
    totalMoney = 5000;
    hintSeen[0] = hintSeen[10] = 1;
    awardEarned[1] = 1;
    CopyName(stationLevelNames[1], "print3");
    Gui_SetVisible("iw_start_game", true);
    currentScreen = SCREEN_MAIN_MENU;  // as the loading screen leaves it
    StartNewGame();
    EXPECT_EQ(currentDay, 1);
    EXPECT_EQ(totalMoney, 0);
    EXPECT_EQ(hintSeen[0] + hintSeen[10], 0);
    EXPECT_EQ(awardEarned[1], 0);
    EXPECT_STREQ(stationLevelNames[1], "print1");
    EXPECT_TRUE(introPending);
    EXPECT_EQ(introPage, 0);
    EXPECT_EQ(currentScreen, SCREEN_MAP);
    EXPECT_TRUE(Gui_IsVisible("iw_map"));
    EXPECT_EQ(Gui_GetY("iw_map"), 600);
    EXPECT_FALSE(Gui_IsVisible("iw_start_game"));
    EXPECT_FALSE(Gui_IsVisible("iw_main_menu"));

    // A continued game keeps what it had.
    currentDay = 9;
    // StartContinuedGame must not reset: day 9 stays and no intro is queued.
    introPending = false;
    currentScreen = SCREEN_MAIN_MENU;
    StartContinuedGame();
    EXPECT_EQ(currentDay, 9);
    EXPECT_FALSE(introPending);
    EXPECT_EQ(currentScreen, SCREEN_MAP);
}

// The controls are filled from the settings, except windowed, which is read back from the engine;
// icheck_fs shows the opposite of windowed.
TEST_F(HandlersTest, OptionsOpenWithTheCurrentSettings) {
    AtMainMenu();
    soundVolume = 0.3f;
    musicVolume = 0.6f;
    windowed = 0;  // the engine's state wins: it is windowed
    OpenOptions();
    EXPECT_EQ(windowed, 1);
    EXPECT_EQ(Gui_GetChecked("icheck_fs"), 0);
    EXPECT_EQ(Gui_GetValue("ibar_svol"), 0.3f);
    EXPECT_EQ(Gui_GetValue("ibar_mvol"), 0.6f);
    EXPECT_TRUE(optionsOpen);
    EXPECT_TRUE(Gui_IsVisible("iw_options"));
    EXPECT_EQ(Gui_GetY("iw_options"), 600);
    EXPECT_FALSE(Gui_IsVisible("iw_main_menu"));
    EXPECT_FALSE(Gui_IsVisible("iw_sp"));
}

// Closing from the main menu, with no pause window behind, brings the menu back, stops the walk
// and writes options.cfg with the volume the bar was set to.
TEST_F(HandlersTest, OptionsCloseBackToTheMainMenu) {
    AtMainMenu();
    OpenOptions();
    Gui_SetValue("ibar_mvol", 0.2f);
    Options_ApplyLive();
    CloseOptions();
    EXPECT_FALSE(optionsOpen);
    EXPECT_FALSE(Gui_IsVisible("iw_options"));
    EXPECT_TRUE(Gui_IsVisible("iw_main_menu"));
    EXPECT_TRUE(Gui_IsVisible("iw_sp"));
    EXPECT_FALSE(Gui_IsVisible("iw_pause"));
    EXPECT_EQ(gui.stopWalk, 1);
    const std::string options = itest::ReadFile(dir.File("data/config/options.cfg"));
    ASSERT_EQ(options.size(), 269u);
    float music;
    // Music volume is a float in bytes 5 to 8; memcpy reads it without needing an aligned float
    // pointer.
    std::memcpy(&music, options.data() + 5, 4);
    EXPECT_EQ(music, 0.2f);
}

// Options opened over the pause window hide it; closing brings it back at 600 and leaves the
// simulation paused until ClosePause.
TEST_F(HandlersTest, OptionsCloseBackToThePauseWindow) {
    currentScreen = SCREEN_DAY;
    Gui_SetVisible("iw_main_game", true);
    OpenPause();
    EXPECT_TRUE(simulationPaused);
    OpenOptions();
    EXPECT_FALSE(Gui_IsVisible("iw_pause"));
    CloseOptions();
    EXPECT_TRUE(Gui_IsVisible("iw_pause"));
    EXPECT_EQ(Gui_GetY("iw_pause"), 600);
    EXPECT_FALSE(Gui_IsVisible("iw_main_menu"));
    EXPECT_FALSE(Gui_IsVisible("iw_sp"));
    EXPECT_TRUE(simulationPaused);
    ClosePause();
    EXPECT_FALSE(simulationPaused);
    EXPECT_TRUE(Gui_IsVisible("iw_main_game"));
}

// Options_ApplyLive only updates windowed; the engine's display mode changes when the window
// closes, and the first byte of the saved options follows windowed.
TEST_F(HandlersTest, ClosingTheOptionsSwitchesTheDisplayMode) {
    AtMainMenu();
    ASSERT_TRUE(engine->System_GetStateBool(STATE_WINDOWED));
    OpenOptions();
    Gui_SetChecked("icheck_fs", 1);
    Options_ApplyLive();
    EXPECT_EQ(windowed, 0);
    Step(1, [] { CloseOptions(); });  // in the middle of a scene, as the walk is
    EXPECT_FALSE(engine->System_GetStateBool(STATE_WINDOWED));
    EXPECT_EQ(itest::ReadFile(dir.File("data/config/options.cfg"))[0], 0);

    OpenOptions();  // and back
    // The checkbox reopens checked because windowed is now 0.
    EXPECT_EQ(Gui_GetChecked("icheck_fs"), 1);
    Gui_SetChecked("icheck_fs", 0);
    Options_ApplyLive();
    Step(1, [] { CloseOptions(); });
    EXPECT_TRUE(engine->System_GetStateBool(STATE_WINDOWED));
}

// BackToMainMenu is what "No" runs; only ConfirmExit sets quitRequested.
TEST_F(HandlersTest, ExitAsksAndYesEndsTheGame) {
    AtMainMenu();
    OpenExit();
    EXPECT_TRUE(Gui_IsVisible("iw_exit"));
    EXPECT_FALSE(Gui_IsVisible("iw_main_menu"));
    EXPECT_FALSE(quitRequested);
    BackToMainMenu();  // "No"
    EXPECT_FALSE(Gui_IsVisible("iw_exit"));
    EXPECT_TRUE(Gui_IsVisible("iw_main_menu"));
    OpenExit();
    ConfirmExit();  // "Yes"
    EXPECT_TRUE(quitRequested);
}

TEST_F(HandlersTest, ButtonsReachTheirHandlersThroughTheWalk) {
    AtMainMenu();
    LoadSkin();
    // "Exit" at (450, 440)-(730, 490) on the menu at rest.
    MoveTo(590, 465);
    // Press and release are stepped in separate frames, as a real click arrives.
    Press();
    Step();
    Release();
    Step();
    EXPECT_TRUE(Gui_IsVisible("iw_exit"));
    // The exit window is moved to 160 so that Yes lies under (320, 305), the middle of its
    // rectangle.
    Gui_SetY("iw_exit", 160);
    MoveTo(320, 305);  // "Yes" at (240, 280)-(400, 330)
    Press();
    Step();
    Release();
    Step();
    EXPECT_TRUE(quitRequested);
}

// newAwardIndex 5 is cleared by the first walk step, and the score label is filled during that
// step, so totalScore set after opening still shows.
TEST_F(HandlersTest, AwardsFromTheMainMenuHighlightNothingAndLeadBack) {
    AtMainMenu();
    LoadSkin();
    newAwardIndex = 5;
    OpenAwards();
    EXPECT_TRUE(Gui_IsVisible("iw_aw"));
    EXPECT_FALSE(Gui_IsVisible("iw_main_menu"));
    totalScore = 4560;
    Step();
    EXPECT_EQ(newAwardIndex, 0);
    EXPECT_STREQ(Gui_GetText("inum_scoreaw"), "4560");
    CloseAwards();
    EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
    EXPECT_FALSE(Gui_IsVisible("iw_aw"));
    EXPECT_TRUE(Gui_IsVisible("iw_main_menu"));
}

// Going to the map from the pause window clears the day's earnings, unpauses, hides the day's
// windows (isorry too) and shows the map at 600.
TEST_F(HandlersTest, LeavingADayForTheMapResetsTheDay) {
    currentScreen = SCREEN_DAY;
    Gui_SetVisible("iw_main_game", true);
    Gui_SetVisible("isorry", true);
    OpenPause();
    dayEarnings = 120;
    GoToMap();  // "Main_Menu" in the pause window
    EXPECT_EQ(currentScreen, SCREEN_MAP);
    EXPECT_EQ(dayEarnings, 0);
    EXPECT_FALSE(simulationPaused);
    EXPECT_FALSE(Gui_IsVisible("iw_pause"));
    EXPECT_FALSE(Gui_IsVisible("iw_main_game"));
    EXPECT_FALSE(Gui_IsVisible("isorry"));
    EXPECT_TRUE(Gui_IsVisible("iw_map"));
    EXPECT_EQ(Gui_GetY("iw_map"), 600);
    EXPECT_EQ(gui.stopWalk, 1);

    // Skipping the group-photo round marks its hint seen.
    currentScreen = SCREEN_DAY;
    // With the round active, iw_mini is up and itext99 hidden; leaving must undo both and mark
    // hint 10 as seen.
    groupPhotoMode = true;
    Gui_SetVisible("iw_mini", true);
    Gui_SetVisible("itext99", false);
    GoToMap();
    EXPECT_FALSE(groupPhotoMode);
    EXPECT_EQ(hintSeen[10], 1);
    EXPECT_FALSE(Gui_IsVisible("iw_mini"));
    EXPECT_TRUE(Gui_IsVisible("itext99"));
}

TEST_F(HandlersTest, PlayStartsTheDayWithANewTrackEachDay) {
    currentScreen = SCREEN_MAP;
    Gui_SetVisible("iw_map", true);
    currentDay = 1;
    PlayDay();
    EXPECT_EQ(currentScreen, SCREEN_DAY);
    EXPECT_FALSE(Gui_IsVisible("iw_map"));
    EXPECT_TRUE(Gui_IsVisible("iw_main_game"));
    EXPECT_EQ(lastDayTrack, 3);  // day 1 always plays track 3
    // Counted by track number 1 to 3; slot 0 is unused.
    int seen[4] = {};
    for (int day = 2; day < 60; ++day) {
        // currentDay runs 3 to 30, then 1 when day is 30, then 2 to 30 again: day 29 gives 30, day
        // 30 gives 1.
        currentDay = day % 30 + 1;
        const int before = lastDayTrack;
        PlayAgain();
        ASSERT_GE(lastDayTrack, 1);
        ASSERT_LE(lastDayTrack, 3);
        // Day 1 always gives track 3, which may equal the track before, so only other days must
        // change track.
        if (currentDay != 1) {
            EXPECT_NE(lastDayTrack, before);
        }
        ++seen[lastDayTrack];
    }
    // Over 58 plays each track must come up at least once.
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
}

}  // namespace
