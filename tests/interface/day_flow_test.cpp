// Between and after days: the map screen and its intro pages, the results
// count-up, the step to the next day, awards and the end of the game, and
// the shop's table and buying.
#include <string>

#include "game/studio/day.h"
#include "tests/interface/interface_fixture.h"

namespace {

using itest::InterfaceTest;

class DayFlowTest : public InterfaceTest {
protected:
    // Each test starts with the skin, a small string table giving the panel and shop texts, the
    // built windows, and a current profile named Anna that the end-of-game save writes to.
    void SetUp() override {
        InterfaceTest::SetUp();
        LoadSkin();
        LoadStrings(
            "Target = \"Target\"\nExpert = \"Expert\"\nPrice: = \"Price: $\"\n"
            "shop_nomoney = \"No money\"\nshop_print2 = \"Faster Printer\"\n"
            "desc_print = \"Prints faster\"\nshop_sel = \"Choose\"\n");
        Gui_BuildWindows();
        MakeProfile("Anna");
        CopyName(playerName, "Anna");
    }
    // The results of a finished day are up.
    void DayEnded(std::int32_t earnings) {
        currentScreen = SCREEN_DAY;
        Gui_SetVisible("iw_main_game", true);
        dayEarnings = earnings;
        resultsShown = true;
        earningsShown = 0;
    }
};

TEST_F(DayFlowTest, TheMapShowsTheDayScoreAndMoneyAndThePlace) {
    currentScreen = SCREEN_MAP;
    Gui_Open("iw_map");
    struct Case {
        std::int32_t day, place;
    };
    // Days 1-9 give place 0, days 10-19 place 1 and days 20 and later place 2; each row checks one
    // edge of those ranges.
    for (const Case c : {Case{1, 0}, Case{9, 0}, Case{10, 1}, Case{19, 1}, Case{20, 2}, Case{30, 2}}) {
        currentDay = c.day;
        totalScore = 1230;
        totalMoney = 45;
        Step(1, MapScreen_Frame);
        EXPECT_EQ(placeIndex, c.place) << c.day;
        EXPECT_STREQ(Gui_GetText("inum_day"), std::to_string(c.day).c_str());
    }
    EXPECT_STREQ(Gui_GetText("inum_score"), "1230");
    // Checked after the loop, so these are the figures from the last frame; money carries a $
    // prefix and score does not.
    EXPECT_STREQ(Gui_GetText("inum_money"), "$45");
}

TEST_F(DayFlowTest, TheStudioPictureOpensTheShopOnlyOnceThePanelHasArrived) {
    currentScreen = SCREEN_MAP;
    Gui_Open("iw_map");
    currentDay = 2;
    MoveTo(500, 300);
    Press();
    // The press over the studio picture at (500, 300) is ignored while the map panel is still
    // sliding in.
    Step(1, MapScreen_Frame);  // still sliding (y far above 100)
    EXPECT_FALSE(shopMode);
    Release();
    Step(60, MapScreen_Frame);
    // After 60 more frames the panel must be above y 100, where a press on the picture is taken.
    ASSERT_LT(Gui_GetY("iw_map"), 100);
    Press();
    Step(1, MapScreen_Frame);
    EXPECT_TRUE(shopMode);
    EXPECT_FALSE(Gui_IsVisible("iw_map"));
    EXPECT_TRUE(Gui_IsVisible("iw_shop"));
    // The buy button stays hidden until an upgrade is chosen.
    EXPECT_FALSE(Gui_IsVisible("ibuttonbuy"));
    Release();
    Step(2, MapScreen_Frame);  // the shop draws with nothing chosen
    EXPECT_STREQ(Gui_GetText("is_type"), "Choose");
    // With nothing chosen, the type line shows the shop_sel text and the cost and description are
    // blank.
    EXPECT_STREQ(Gui_GetText("is_cost"), "");
    EXPECT_STREQ(Gui_GetText("is_desc"), "");
    EXPECT_TRUE(Gui_IsVisible("ibuttonok"));
    GoToMap();  // its OK
    EXPECT_FALSE(shopMode);
    EXPECT_FALSE(Gui_IsVisible("iw_shop"));
    EXPECT_TRUE(Gui_IsVisible("iw_map"));
}

TEST_F(DayFlowTest, ANewGameShowsThreeIntroPagesFirst) {
    currentScreen = SCREEN_MAP;
    introPending = true;
    introPage = 0;
    // Frames without a press leave the first page up; each press and release below moves on one
    // page, and after the third the intro is no longer pending.
    Step(3, MapScreen_Frame);
    for (int page = 1; page <= 3; ++page) {
        Press();
        Step(1, MapScreen_Frame);
        Release();
        Step(1, MapScreen_Frame);
        EXPECT_EQ(introPage, page);
        EXPECT_EQ(introPending, page < 3);
    }
    Gui_Open("iw_map");
    Step(1, MapScreen_Frame);  // now the map itself
    EXPECT_STREQ(Gui_GetText("inum_day"), "1");
}

TEST_F(DayFlowTest, ThePanelShowsTheTargetAndThenTheExpertTarget) {
    dayTarget = 160;
    dayEarnings = 100;
    DayPanel_Frame();
    EXPECT_STREQ(Gui_GetText("itext_cash"), "$100");
    EXPECT_STREQ(Gui_GetText("itext_target"), "$160");
    dayEarnings = 160;
    DayPanel_Frame();
    // Once earnings reach the 160 target, the panel shows the expert target instead: 160 x 1.2 =
    // 192.
    EXPECT_STREQ(Gui_GetText("itext_target"), "$192");
}

TEST_F(DayFlowTest, EarningsCountUpAtTwoHundredASecond) {
    currentDay = 4;
    dayTarget = 230;
    DayEnded(1000);
    // 300 frames make five seconds, so at 200 a second after 299 frames about 996 has been
    // counted, below 1000 but above 990.
    Step(299, Results_Frame);
    EXPECT_LT(earningsShown, 1000);
    EXPECT_GT(earningsShown, 990);
    Step(1, Results_Frame);  // five seconds
    EXPECT_EQ(earningsShown, 1000);
    EXPECT_STREQ(Gui_GetText("itext_earn"), "1000");
    EXPECT_STREQ(Gui_GetText("inum_dayd"), "4");
    EXPECT_STREQ(Gui_GetText("itext_expert"), "Expert");
    EXPECT_TRUE(Gui_IsVisible("iw_fin"));
    EXPECT_FALSE(Gui_IsVisible("iw_main_game"));
    // The expert stamp needs 1.2 x 230 = 276; 1000 is well above it.
    EXPECT_TRUE(Gui_IsVisible("exprich"));  // 1000 >= 1.2 x 230

    DayEnded(250);
    Step(1, Results_Frame);
    EXPECT_FALSE(Gui_IsVisible("exprich"));  // 250 < 276
    currentDay = 1;  // day 1 always earns the stamp
    dayTarget = 1;
    DayEnded(0);
    Step(1, Results_Frame);
    EXPECT_TRUE(Gui_IsVisible("exprich"));
    EXPECT_EQ(earningsShown, 0);
}

// Earnings of exactly 1.2 x the target earn the stamp, and the panel shows
// that same figure; one less does not. 195 x 1.2 in single precision lands
// just above 234, which is the fault this table guards against.
TEST_F(DayFlowTest, EarningsOfExactlyTheExpertTargetEarnTheStamp) {
    struct Row {
        std::int32_t day, inPlace, expert;
    };
    const Row rows[] = {{3, 2, 234}, {7, 6, 402}, {8, 7, 444}, {27, 7, 786}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.day);
        currentDay = r.day;
        // The expected expert figures are exactly 1.2 times 195, 335, 370 and 655, so
        // Day_ExpertTarget, the panel and the stamp must all agree on those whole numbers.
        dayTarget = Day_TargetFor(r.day, r.inPlace);
        EXPECT_EQ(Day_ExpertTarget(dayTarget), r.expert);

        dayEarnings = r.expert;
        DayPanel_Frame();
        EXPECT_STREQ(Gui_GetText("itext_target"), ("$" + std::to_string(r.expert)).c_str());

        DayEnded(r.expert);
        Step(1, Results_Frame);
        EXPECT_TRUE(Gui_IsVisible("exprich"));
        // One below the expert figure must miss the stamp.
        DayEnded(r.expert - 1);
        Step(1, Results_Frame);
        EXPECT_FALSE(Gui_IsVisible("exprich"));
    }
}

TEST_F(DayFlowTest, NextDayBooksTheEarningsAndReturnsToTheMap) {
    currentDay = 4;
    daysInPlace = 3;
    totalMoney = 100;
    totalScore = 1000;
    Gui_SetText("itext99", "Expert");
    DayEnded(300);
    Gui_SetVisible("iw_fin", true);
    Gui_SetY("iw_fin", 140);
    // Money gains the day's 300 (100 + 300 = 400) and score gains ten times it (1000 + 3000 =
    // 4000); the results window is hidden and moved to y 600, and itext99 is set back to the
    // Target text.
    NextDay();
    EXPECT_EQ(currentDay, 5);
    EXPECT_EQ(daysInPlace, 4);
    EXPECT_EQ(totalMoney, 400);
    EXPECT_EQ(totalScore, 4000);
    EXPECT_EQ(dayEarnings, 0);
    EXPECT_FALSE(resultsShown);
    EXPECT_EQ(currentScreen, SCREEN_MAP);
    EXPECT_STREQ(Gui_GetText("itext99"), "Target");
    EXPECT_FALSE(Gui_IsVisible("iw_fin"));
    EXPECT_EQ(Gui_GetY("iw_fin"), 600);
    EXPECT_TRUE(Gui_IsVisible("iw_map"));
    EXPECT_FALSE(groupPhotoMode);
}

TEST_F(DayFlowTest, NextDayTable) {
    struct Case {
        std::int32_t day, daysInPlace;
        std::int32_t nextDay, nextInPlace;
        bool groupPhoto;
    };
    const Case cases[] = {
        {2, 1, 3, 2, true},   {5, 4, 6, 5, true},   {7, 6, 8, 7, true},
        {8, 7, 9, 8, false},  {9, 8, 10, 0, true},  {19, 9, 20, 0, false},
        {20, 0, 21, 1, true}, {25, 5, 26, 6, true}, {30, 10, 31, 11, false},
    };
    for (const Case& c : cases) {
        currentDay = c.day;
        daysInPlace = c.daysInPlace;
        // Both are reset each round so the previous case's group photo screen does not carry over.
        groupPhotoMode = false;
        Gui_SetVisible("itext_cash", true);
        DayEnded(10);
        NextDay();
        EXPECT_EQ(currentDay, c.nextDay);
        EXPECT_EQ(daysInPlace, c.nextInPlace) << c.day;
        EXPECT_EQ(groupPhotoMode, c.groupPhoto) << c.day;
        // When a group photo follows, the game stays on the day screen with iw_mini shown and the
        // map and cash text hidden; otherwise it goes back to the map. daysInPlace restarts at 0
        // after days 9 and 19 and otherwise rises by one.
        EXPECT_EQ(currentScreen, c.groupPhoto ? SCREEN_DAY : SCREEN_MAP) << c.day;
        EXPECT_EQ(Gui_IsVisible("iw_mini"), c.groupPhoto) << c.day;
        EXPECT_EQ(Gui_IsVisible("iw_map"), !c.groupPhoto) << c.day;
        EXPECT_EQ(Gui_IsVisible("itext_cash"), !c.groupPhoto) << c.day;
    }
}

TEST_F(DayFlowTest, ABigBankStopsAtTheLargestAmountInsteadOfWrapping) {
    constexpr std::int32_t kMax = 2147483647;
    struct Case {
        std::int32_t money, score, earned;
        std::int32_t wantMoney, wantScore;
    };
    // Money and score stop at the largest 32-bit value. In the third row ten times 300000000 is
    // already beyond it before any adding, so the product has to be formed wider.
    const Case cases[] = {
        {2147483600, 0, 615, kMax, 6150},
        {100, 2147483000, 615, 715, kMax},
        {0, 0, 300000000, 300000000, kMax},  // ten times the earnings
        {kMax, kMax, 1, kMax, kMax},
    };
    for (const Case& c : cases) {
        currentDay = 4;
        totalMoney = c.money;
        totalScore = c.score;
        DayEnded(c.earned);
        NextDay();
        EXPECT_EQ(totalMoney, c.wantMoney) << c.money << " + " << c.earned;
        EXPECT_EQ(totalScore, c.wantScore) << c.score << " + 10 x " << c.earned;
    }
    // Both ends of the range, for every amount the game adds.
    EXPECT_EQ(SaturatingAdd(-2147483647 - 1, -1), -2147483647 - 1);
    EXPECT_EQ(SaturatingAdd(5, -7), -2);
    EXPECT_EQ(SaturatingAdd(1, std::int64_t(1) << 62), kMax);
}

TEST_F(DayFlowTest, AnAwardDayOpensTheAwardsWindowBeforeTheResults) {
    currentScreen = SCREEN_DAY;
    Gui_SetVisible("iw_main_game", true);
    currentDay = 8;
    GrantDayAward();
    // Day 8 gives award 4, which is stored at index 3 because award k sits at awardEarned[k - 1].
    EXPECT_EQ(awardEarned[3], 1);  // award4
    EXPECT_EQ(newAwardIndex, 4);
    EXPECT_TRUE(simulationPaused);
    EXPECT_TRUE(Gui_IsVisible("iw_aw"));
    // The awards window starts at y 600, the simulation is paused and the results wait until it
    // closes.
    EXPECT_EQ(Gui_GetY("iw_aw"), 600);
    EXPECT_TRUE(Gui_IsVisible("inewaward"));
    EXPECT_FALSE(Gui_IsVisible("iw_main_game"));
    EXPECT_FALSE(resultsShown);
    Step(5);
    EXPECT_EQ(newAwardIndex, 4);  // it stays highlighted

    // Closing the awards brings up the results with the count-up starting from 0 and the
    // simulation running again.
    CloseAwards();  // its OK leads to the results
    EXPECT_TRUE(resultsShown);
    EXPECT_FALSE(simulationPaused);
    EXPECT_FALSE(Gui_IsVisible("iw_aw"));
    EXPECT_FALSE(Gui_IsVisible("inewaward"));
    EXPECT_EQ(earningsShown, 0);
}

TEST_F(DayFlowTest, EveryAwardDayGrantsItsAward) {
    // Pairs of day and award number; no day gives award 1, which comes only at the end of the
    // game.
    const std::int32_t days[][2] = {{1, 2}, {3, 6}, {8, 4}, {13, 5}, {18, 3}, {23, 7}, {28, 8}};
    for (const auto& d : days) {
        // Cleared each round so only the award from this day can be set.
        std::memset(awardEarned, 0, sizeof(awardEarned));
        currentDay = d[0];
        EXPECT_EQ(AwardForDay(d[0]), d[1]);
        GrantDayAward();
        for (int k = 1; k <= 8; ++k) EXPECT_EQ(awardEarned[k - 1], k == d[1] ? 1 : 0);
    }
    for (std::int32_t day : {2, 4, 9, 30, 31}) EXPECT_EQ(AwardForDay(day), 0);
}

TEST_F(DayFlowTest, TheEndOfTheGameGrantsTheLastAwardAndSavesIt) {
    currentScreen = SCREEN_MAP;
    currentDay = 31;
    // Frames alone do not end the game on day 31; the press does.
    Step(3, MapScreen_Frame);
    EXPECT_EQ(awardEarned[0], 0);
    Press();
    Step(1, MapScreen_Frame);
    EXPECT_EQ(awardEarned[0], 1);
    EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
    EXPECT_EQ(currentDay, 31);
    const std::string p = itest::ReadFile(dir.File("data/players/Anna.cfg"));
    // The profile is written after award 1 is set, as the 1 at byte 1840 of the 1859-byte file
    // shows.
    ASSERT_EQ(p.size(), 1859u);
    EXPECT_EQ(p[1840], 1);  // award1 is already in the file
}

TEST_F(DayFlowTest, TheUpgradeTable) {
    struct Case {
        const char* current;
        const char* next;
        const char* title;
        std::int32_t price;
        const char* desc;
    };
    // Station levels map to their next level, title key, price and description. A top level, any
    // unknown name and the empty string give upgrade, shop_sel and price 0; the twelve prices add
    // up to 13500.
    const Case cases[] = {
        {"print1", "print2", "shop_print2", 1000, "desc_print"},
        {"print2", "print3", "shop_print3", 2000, "desc_print"},
        {"photo1", "photo2", "shop_photo2", 1500, "desc_photo"},
        {"photo2", "photo3", "shop_photo3", 2000, "desc_photo"},
        {"lister1", "lister2", "shop_lister2", 1000, "desc_lister"},
        {"lister2", "lister3", "shop_lister3", 1500, "desc_lister"},
        {"pstol1", "pstol2", "shop_pstol2", 800, "desc_pstol"},
        {"pstol2", "pstol3", "shop_pstol3", 1000, "desc_pstol"},
        {"bstol1", "bstol2", "shop_bstol2", 800, "desc_bstol"},
        {"bstol2", "bstol3", "shop_bstol3", 1000, "desc_bstol"},
        {"table1", "table2", "shop_table2", 650, "desc_table"},
        {"trash1", "trash2", "shop_trash2", 250, "desc_trash"},
        {"print3", "upgrade", "shop_sel", 0, "desc_print"},
        {"trash2", "upgrade", "shop_sel", 0, "desc_trash"},
        {"vitrina", "upgrade", "shop_sel", 0, "desc_sel"},
        {"pult", "upgrade", "shop_sel", 0, "desc_sel"},
        {"", "upgrade", "shop_sel", 0, "desc_sel"},
    };
    std::int32_t total = 0;
    for (const Case& c : cases) {
        EXPECT_STREQ(Shop_NextLevel(c.current), c.next) << c.current;
        EXPECT_STREQ(Shop_TitleKey(c.current), c.title) << c.current;
        EXPECT_EQ(Shop_Price(c.current), c.price) << c.current;
        EXPECT_STREQ(Shop_DescKey(c.current), c.desc) << c.current;
        total += c.price;
    }
    EXPECT_EQ(total, 13500);
}

TEST_F(DayFlowTest, BuyingNeedsTheMoneyAndRaisesTheLevel) {
    shopMode = true;
    CopyName(stationLevelNames[1], "print1");
    std::snprintf(shopSelection, sizeof(shopSelection), "print1");
    shopItemChosen = true;
    Gui_SetVisible("ibuttonbuy", true);
    totalMoney = 999;
    BuyUpgrade();
    // 999 is one short of the 1000 price: money and level stay, the description reads No money,
    // and the choice and buy button are cleared.
    EXPECT_EQ(totalMoney, 999);
    EXPECT_STREQ(stationLevelNames[1], "print1");
    EXPECT_STREQ(Gui_GetText("is_desc"), "No money");
    EXPECT_FALSE(shopItemChosen);
    EXPECT_FALSE(Gui_IsVisible("ibuttonbuy"));

    std::snprintf(shopSelection, sizeof(shopSelection), "print1");
    shopItemChosen = true;
    totalMoney = 1000;
    BuyUpgrade();
    EXPECT_EQ(totalMoney, 0);
    // Exactly 1000 is enough and leaves 0. Only slot 1, which held the chosen print1, moves up,
    // and slot 0 keeps photo1.
    EXPECT_STREQ(stationLevelNames[1], "print2");
    EXPECT_STREQ(stationLevelNames[0], "photo1");
}

TEST_F(DayFlowTest, TheShopKeepsTheNoMoneyMessageUntilAnUpgradeIsPointedAt) {
    currentScreen = SCREEN_MAP;
    shopMode = true;
    Gui_SetVisible("iw_shop", true);
    Gui_SetText("is_desc", "No money");
    Step(1, Shop_Frame);
    // With nothing chosen, a frame leaves the No money text in place.
    EXPECT_STREQ(Gui_GetText("is_desc"), "No money");
    std::snprintf(shopSelection, sizeof(shopSelection), "print1");
    shopItemChosen = true;
    Step(1, Shop_Frame);
    // Pointing at an upgrade replaces it with that upgrade's title, price and description, and
    // shows buy and cancel instead of OK.
    EXPECT_STREQ(Gui_GetText("is_type"), "Faster Printer");
    EXPECT_STREQ(Gui_GetText("is_cost"), "Price: $1000");
    EXPECT_STREQ(Gui_GetText("is_desc"), "Prints faster");
    EXPECT_TRUE(Gui_IsVisible("ibuttonbuy"));
    EXPECT_TRUE(Gui_IsVisible("ibuttoncancel"));
    EXPECT_FALSE(Gui_IsVisible("ibuttonok"));
    // Cancel clears the selection and brings the OK button back.
    CancelUpgrade();
    Step(1, Shop_Frame);
    EXPECT_STREQ(shopSelection, "");
    EXPECT_TRUE(Gui_IsVisible("ibuttonok"));
}

}  // namespace
