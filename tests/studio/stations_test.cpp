// The station list and the stations outside the photo pipeline: shop
// window, backdrop panel, catalogue, bin, cash desk and piggy bank, and what
// every station does in the shop.
#include "tests/studio/studio_fixture.h"

namespace {

using stest::FramesFor;
using stest::StudioTest;

class StationsTest : public StudioTest {};

// The order checked here is what later tests lean on by index: 4 is the cash desk, 8 the printer
// and 9 the camera.
TEST_F(StationsTest, ANewStudioHasTheTenStationsInOrder) {
    struct Row {
        const char* name;
        float x, y;
    };
    // A fresh studio carries each upgradable station at its first level, so every name ends in
    // "1"; the shop window, backdrop panel and piggy bank have no digit.
    const Row rows[] = {{"vitrina", 0, 240}, {"pult", 0, 220},    {"lister1", 250, 290},
                        {"trash1", 0, 500},  {"table1", 480, 280}, {"bstol1", 680, 370},
                        {"pstol1", 580, 370}, {"pig", 670, 240},   {"print1", 350, 330},
                        {"photo1", 64, 415}};
    // ASSERT rather than EXPECT, so the loop below never reads rows past a shorter list.
    ASSERT_EQ(stationList.count, 10);
    for (int i = 0; i < 10; ++i) {
        const Station& s = stationList.stations[i];
        EXPECT_STREQ(s.name, rows[i].name) << i;
        EXPECT_EQ(s.x, rows[i].x) << i;
        EXPECT_EQ(s.y, rows[i].y) << i;
    }
}

// The saved level names are matched to stations by prefix, not by slot: "photo3" sits in slot 0
// yet renames station 9.
TEST_F(StationsTest, ResetRenamesByTheSavedLevelsAndClearsEverythingButTheOrders) {
    CopyName(stationLevelNames[0], "photo3");
    CopyName(stationLevelNames[4], "table2");
    Station& camera = St("photo");
    camera.hasPhoto = 1;
    camera.shotsUsed = 7;
    camera.order.visitorId = 42;
    St("table").pendingMoney = 30;
    St("pult").state = 2;
    zoomTimer = 0.4f;
    photoTimer = 500;
    photoTaken = 1;
    roundStarted = 1;
    dayTarget = 160;

    Studio_ResetStations();

    EXPECT_STREQ(stationList.stations[9].name, "photo3");
    EXPECT_STREQ(stationList.stations[4].name, "table2");
    EXPECT_EQ(stationList.stations[9].hasPhoto, 0);
    EXPECT_EQ(stationList.stations[9].shotsUsed, 0);
    EXPECT_EQ(stationList.stations[9].order.visitorId, 42);  // rewritten before any use
    EXPECT_EQ(stationList.stations[4].pendingMoney, 0);
    EXPECT_EQ(stationList.stations[1].state, 0);
    EXPECT_EQ(zoomTimer, 0);
    EXPECT_EQ(photoTimer, 0);
    EXPECT_EQ(photoTaken, 0);
    EXPECT_EQ(roundStarted, 0);
    EXPECT_EQ(dayTarget, 0);
    // The reset left zoomTimer at 0; 0.5 puts back the fixture's "zoom-in over" value before one
    // station walk, after which the renamed camera reports 20 shots of capacity.
    zoomTimer = 0.5f;
    Stations(1);
    EXPECT_EQ(stationList.stations[9].shotCapacity, 20);
}

// Studio_FindStation compares only the first `length` characters and answers 0 on a miss, the same
// index as "vitrina"; "photo9" over 6 characters misses because the camera is "photo1".
TEST_F(StationsTest, LookupsByPrefix) {
    struct Row {
        const char* prefix;
        int length;
        std::int32_t index;
    };
    for (const Row r : {Row{"vitrina", 7, 0}, Row{"pult", 4, 1}, Row{"lister", 6, 2},
                        Row{"trash", 5, 3}, Row{"table", 5, 4}, Row{"bstol", 5, 5},
                        Row{"pstol", 5, 6}, Row{"pig", 3, 7}, Row{"print", 5, 8},
                        Row{"photo", 5, 9}, Row{"nothing", 7, 0}, Row{"photo9", 6, 0}})
        EXPECT_EQ(Studio_FindStation(r.prefix, r.length), r.index) << r.prefix;
}

// The level name replaces the station sharing its letters before the digit, so "print3" overwrites
// "print1" in place; a name with no such station changes nothing and adds no station.
TEST_F(StationsTest, ALevelNameOnlyRenamesTheFirstMatchingStation) {
    Studio_ApplyLevelName("print3");
    EXPECT_STREQ(stationList.stations[8].name, "print3");
    Studio_ApplyLevelName("shelf2");  // nothing shares "shelf"
    for (int i = 0; i < stationList.count; ++i) EXPECT_STRNE(stationList.stations[i].name, "shelf2");
}

// A name that no station handler knows is skipped by the walk, so a state set by hand survives
// five frames.
TEST_F(StationsTest, AStationOfUnknownNameDoesNothing) {
    CopyName(stationList.stations[2].name, "bookcase");
    stationList.stations[2].state = 3;
    Stations(5);
    EXPECT_EQ(stationList.stations[2].state, 3);
}

// The click lands at (x + 96, y + 48), inside the desk's box; it starts the popup (state 1) and
// drops one coin on the piggy bank at once, but the money itself is only counted when the popup
// ends.
TEST_F(StationsTest, TheCashDeskCollectsEverythingPendingWhenItsPopupEnds) {
    Station& desk = St("table");
    desk.pendingMoney = 35;
    ClickStations(desk.x + 96, desk.y + 48);
    EXPECT_EQ(desk.state, 1);
    EXPECT_EQ(St("pig").pendingMoney, 1);
    desk.pendingMoney += 20;  // a second payment while the text rises
    // Money added during the popup is still collected, so 35 + 20 = 55 reaches dayEarnings in one
    // go between 0.8 s and 1.1 s after the click, with hint 9 marked.
    Stations(FramesFor(0.8f));
    EXPECT_EQ(dayEarnings, 0);
    EXPECT_EQ(desk.state, 1);
    Stations(FramesFor(0.3f));
    EXPECT_EQ(dayEarnings, 55);
    EXPECT_EQ(desk.pendingMoney, 0);
    EXPECT_EQ(desk.state, 0);
    EXPECT_TRUE(Hint_Seen(9));
}

// With pendingMoney 0 the same click neither opens the popup nor sends a coin to the piggy bank.
TEST_F(StationsTest, ACashDeskWithoutMoneyIgnoresClicks) {
    Station& desk = St("table");
    ClickStations(desk.x + 96, desk.y + 48);
    EXPECT_EQ(desk.state, 0);
    EXPECT_EQ(St("pig").pendingMoney, 0);
}

// The icon's alpha follows pendingMoney: above 100 after a quarter second, full 255 by 0.55 s, and
// back to 0 within 0.6 s once the money is gone.
TEST_F(StationsTest, TheMoneyIconFadesWithTheMoneyWaiting) {
    Station& desk = St("table");
    desk.pendingMoney = 10;
    Stations(FramesFor(0.25f));
    EXPECT_GT(desk.moneyAlpha, 100);
    Stations(FramesFor(0.3f));
    EXPECT_EQ(desk.moneyAlpha, 255);
    desk.pendingMoney = 0;
    Stations(FramesFor(0.6f));
    EXPECT_EQ(desk.moneyAlpha, 0);
}

// A visitor must stand at the counter, or presses are ignored. The pressed ranges start every 34
// pixels (274, 308, 342, 376) and each row gives both edges of one range.
TEST_F(StationsTest, TheBackdropButtonsChooseTheirColours) {
    AddVisitor().atCounter = 1;
    Station& panel = St("pult");
    struct Row {
        float y;  // canvas y pressed, at x 20
        std::int32_t colour;
    };
    // Each button's box is 36 high ("col4" 38) less 8 pixels on each side.
    for (const Row r : {Row{274, 1}, Row{294, 1}, Row{308, 2}, Row{328, 2}, Row{342, 3},
                        Row{362, 3}, Row{376, 4}, Row{398, 4}}) {
        // Pressing again restarts the slide at -256 even when a colour is already showing.
        ClickStations(20, r.y);
        EXPECT_EQ(panel.state, r.colour) << r.y;
        EXPECT_EQ(panel.timer, -256) << r.y;  // the cloth slides in from the left
    }
    EXPECT_TRUE(Hint_Seen(2));  // the green one was pressed
}

// The fourth button's taller box makes its range 376 to 398 rather than 376 to 396; 399 is the
// first row that misses.
TEST_F(StationsTest, TheLowestTwoPixelsOfTheBlueButtonStillCount) {
    AddVisitor().atCounter = 1;
    for (int y : {397, 398}) {  // below where a 36-pixel box would end
        St("pult").state = 0;
        ClickStations(20, float(y));
        EXPECT_EQ(St("pult").state, 4) << y;
    }
    St("pult").state = 0;
    ClickStations(20, 399);
    EXPECT_EQ(St("pult").state, 0);
}

TEST_F(StationsTest, WithNobodyAtTheCounterTheBackdropSlidesOutThenGoes) {
    Visitor& v = AddVisitor();
    v.atCounter = 1;
    ClickStations(20, 310);
    Station& panel = St("pult");
    ASSERT_EQ(panel.state, 2);
    Stations(FramesFor(1.0f));
    EXPECT_EQ(panel.popup, 0);  // stays while somebody is there
    // The slide-out only begins once the counter empties, so the timings below count from here and
    // not from the click.
    v.atCounter = 0;
    Stations(FramesFor(1.2f));
    EXPECT_EQ(panel.state, 2);  // 1.28 s from 0 to -256 at 200 a second
    Stations(FramesFor(0.15f));
    EXPECT_EQ(panel.state, 0);
}

// Without anybody at the counter, a press inside the second button's range leaves the panel at 0.
TEST_F(StationsTest, ABackdropCannotBeChosenWithNobodyAtTheCounter) {
    ClickStations(20, 310);
    EXPECT_EQ(St("pult").state, 0);
}

// The catalogue turns only when the counter visitor has a shown wish and the panel holds a colour.
// Each click then steps its state 1, 2, 3 and wraps back to 0.
TEST_F(StationsTest, TheCatalogueTurnsOnlyForAWishWithABackdrop) {
    Station& catalogue = St("lister");
    const float cx = catalogue.x + 50, cy = catalogue.y + 75;
    ClickStations(cx, cy);
    EXPECT_EQ(catalogue.state, 0);  // nobody there
    VisitorWithWish("boy", 2, 0);
    ClickStations(cx, cy);
    EXPECT_EQ(catalogue.state, 0);  // no backdrop yet
    St("pult").state = 2;
    for (std::int32_t expected : {1, 2, 3, 0, 1}) {
        ClickStations(cx, cy);
        EXPECT_EQ(catalogue.state, expected);
    }
    EXPECT_TRUE(Hint_Seen(3));
}

// A click opens the eyes (state 1) for between 0.9 s and 1.05 s, after which both state and timer
// return to 0.
TEST_F(StationsTest, ThePiggyBankOpensItsEyesForASecondAndTakesACoinForTwo) {
    Station& pig = St("pig");
    ClickStations(pig.x + 64, pig.y + 72);
    EXPECT_EQ(pig.state, 1);
    Stations(FramesFor(0.9f));
    EXPECT_EQ(pig.state, 1);
    Stations(FramesFor(0.15f));
    EXPECT_EQ(pig.state, 0);
    EXPECT_EQ(pig.timer, 0);

    // A waiting coin is taken between 1.9 s and 2.05 s after it appears, one at a time.
    pig.pendingMoney = 1;
    Stations(FramesFor(1.9f));
    EXPECT_EQ(pig.pendingMoney, 1);
    Stations(FramesFor(0.15f));
    EXPECT_EQ(pig.pendingMoney, 0);
    EXPECT_EQ(GetAnimation("pig")->GetFrame(), 0);  // held while no coin comes
}

TEST_F(StationsTest, TheBinShowsItsPenaltyRisingForOneSecond) {
    // Both bin levels use the same one-second penalty display; the bin is found by its "trash"
    // prefix after each rename.
    for (const char* level : {"trash1", "trash2"}) {
        CopyName(St("trash").name, level);
        Station& bin = St("trash");
        bin.state = 1;
        Stations(FramesFor(0.95f));
        EXPECT_EQ(bin.state, 1) << level;
        Stations(FramesFor(0.1f));
        EXPECT_EQ(bin.state, 0) << level;
    }
}

// ---- the shop ----

class ShopTest : public StudioTest {
protected:
    // Every shop test starts in shop mode with nothing chosen and an empty selection name.
    void SetUp() override {
        StudioTest::SetUp();
        shopMode = true;
        shopItemChosen = false;
        shopSelection[0] = 0;
    }
    // Points at (x, y) for one walk, pressing when asked.
    void Point(float x, float y, bool press) {
        // Unlike ClickAt, the pointer is left at (x, y) afterwards, so hovering keeps acting. The
        // release gets its own empty frame so it is seen before the next call.
        MoveTo(x, y);
        if (press) Press();
        Stations(1);
        if (press) {
            Release();
            Step(1, [] {});
        }
    }
};

// Hovering only copies the station's name into shopSelection; only a press sets shopItemChosen.
TEST_F(ShopTest, PointingSelectsAndPressingChoosesAnUpgradableStation) {
    struct Row {
        const char* prefix;
        float x, y;  // inside the station's hover box
    };
    for (const Row r : {Row{"table", 560, 320}, Row{"bstol", 720, 410}, Row{"pstol", 620, 410},
                        Row{"trash", 30, 530}, Row{"lister", 300, 360}, Row{"print", 430, 400},
                        Row{"photo", 160, 500}}) {
        // Each row starts unchosen, or the previous row's choice would hold the selection.
        shopItemChosen = false;
        shopSelection[0] = 0;
        Point(r.x, r.y, false);
        EXPECT_STREQ(shopSelection, St(r.prefix).name) << r.prefix;
        EXPECT_FALSE(shopItemChosen) << r.prefix;
        Point(r.x, r.y, true);
        EXPECT_TRUE(shopItemChosen) << r.prefix;
    }
}

// Once an item is chosen, neither hovering over nor pressing another station replaces "print1".
TEST_F(ShopTest, AChosenStationStaysChosenWhileOthersArePointedAt) {
    Point(430, 400, true);
    ASSERT_TRUE(shopItemChosen);
    Point(160, 500, false);
    EXPECT_STREQ(shopSelection, "print1");
    Point(160, 500, true);
    EXPECT_STREQ(shopSelection, "print1");
}

// Each of these names is a station at its highest level: hovering still names it, but pressing
// does not choose it. All three prefixes are 5 letters long, hence the fixed length passed to
// Studio_FindStation.
TEST_F(ShopTest, AFullyUpgradedStationIsShownButCannotBeChosen) {
    for (const char* top : {"table2", "trash2", "print3"}) {
        Studio_ApplyLevelName(top);
        shopItemChosen = false;
        const Station& s = stationList.stations[Studio_FindStation(top, 5)];
        Point(s.x + 30, s.y + 30, true);
        EXPECT_STREQ(shopSelection, top);
        EXPECT_FALSE(shopItemChosen) << top;
    }
}

// The three points fall on stations the shop never names, so the selection stays empty.
TEST_F(ShopTest, TheDisplayCaseCounterAndPiggyBankAreNeverSelected) {
    Point(400, 270, false);  // shop window
    Point(20, 300, false);   // backdrop panel
    Point(730, 320, false);  // piggy bank
    EXPECT_STREQ(shopSelection, "");
}

// fx and fy start true so the check proves GetFlip wrote false: the walk must leave the shared box
// sprite unflipped after drawing it.
TEST_F(ShopTest, TheBinsUpgradeBoxIsMirroredOnlyWhileDrawn) {
    Sprite* box = AddSprite("ubox", 128, 40);
    Stations(1);
    bool fx = true, fy = true;
    box->GetFlip(&fx, &fy);
    EXPECT_FALSE(fx);
    EXPECT_FALSE(fy);
}

}  // namespace
