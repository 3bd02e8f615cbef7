// The working day: lengths and targets, the clock, the end test, the
// "Sorry" banner, the zoom-in and the order of a running frame.
#include "tests/studio/studio_fixture.h"

namespace {

using stest::FramesFor;
using stest::StudioTest;

// The fixture shows the main game window and sets itext99 to "Target", so the tests can see it
// change to "Expert". Clock runs only DayClock_Update on each frame; Tick runs it and then
// Day_Tick, which holds the end-of-day checks.
class DayTest : public StudioTest {
protected:
    void SetUp() override {
        StudioTest::SetUp();
        Gui_SetVisible("iw_main_game", true);
        Gui_SetText("itext99", "Target");
    }
    void Clock(int frames) { Step(frames, [] { DayClock_Update(); }); }
    void Tick(int frames = 1) {
        Step(frames, [] {
            DayClock_Update();
            Day_Tick();
        });
    }
};

// The rows follow a rule: the length is 25 s per day in place on top of a base that rises with the
// day group (115, 160, 210), capped at 360, and the target is 35 per day in place on top of 125,
// 260 or 410. Day 1 stands apart, with a target of 1. Example: day 19 in place 9 gives 160 + 225 =
// 385, capped to 360.
TEST_F(DayTest, LengthsAndTargetsOfAllThirtyDays) {
    struct Row {
        std::int32_t day, inPlace;
        float length, target;
        std::int32_t expert;
    };
    const Row rows[] = {
        {1, 0, 115, 1, 1},       {2, 1, 140, 160, 192},   {3, 2, 165, 195, 234},
        {4, 3, 190, 230, 276},   {5, 4, 215, 265, 318},   {6, 5, 240, 300, 360},
        {7, 6, 265, 335, 402},   {8, 7, 290, 370, 444},   {9, 8, 315, 405, 486},
        {10, 0, 160, 260, 312},  {11, 1, 185, 295, 354},  {12, 2, 210, 330, 396},
        {13, 3, 235, 365, 438},  {14, 4, 260, 400, 480},  {15, 5, 285, 435, 522},
        {16, 6, 310, 470, 564},  {17, 7, 335, 505, 606},  {18, 8, 360, 540, 648},
        {19, 9, 360, 575, 690},  {20, 0, 210, 410, 492},  {21, 1, 235, 445, 534},
        {22, 2, 260, 480, 576},  {23, 3, 285, 515, 618},  {24, 4, 310, 550, 660},
        {25, 5, 335, 585, 702},  {26, 6, 360, 620, 744},  {27, 7, 360, 655, 786},
        {28, 8, 360, 690, 828},  {29, 9, 360, 725, 870},  {30, 10, 360, 760, 912},
    };
    // A single clock frame is enough for the day's length and target to be set from currentDay and
    // daysInPlace.
    for (const Row& r : rows) {
        currentDay = r.day;
        daysInPlace = r.inPlace;
        Clock(1);
        EXPECT_EQ(dayClock.dayLength, r.length) << r.day;
        EXPECT_EQ(dayTarget, r.target) << r.day;
        // The expert target is 1.2 times the target, truncated: 1.2 × 160 = 192 for day 2, and 1.2
        // × 1 = 1.2, which truncates to 1, for day 1.
        EXPECT_EQ(std::int32_t(1.2f * dayTarget), r.day == 1 ? 1 : r.expert) << r.day;
    }
}

// On day 1, 30 s puts the hand at 180 degrees, and the shop window (vitrina) is still in state 0.
TEST_F(DayTest, DayOnesClockStandsAtHalf) {
    currentDay = 1;
    daysInPlace = 0;
    DayClock_Start();
    Clock(FramesFor(30));
    EXPECT_EQ(dayClock.clockAngle, 180);
    EXPECT_EQ(St("vitrina").state, 0);
}

// The times here bracket each event: the 140-degree mark falls between 54.2 s and 54.6 s. The
// window closes, and the tick plays once, between 54.6 + 85.2 = 139.8 s and 140.2 s, which is the
// 140 s length of day 2.
TEST_F(DayTest, DayTwosMarkComesAfterFiftyFourSecondsAndClosingAfterOneHundredForty) {
    currentDay = 2;
    daysInPlace = 1;
    DayClock_Start();
    Clock(FramesFor(54.2f));
    EXPECT_LT(dayClock.clockAngle, 140);
    Clock(FramesFor(0.4f));
    EXPECT_GE(dayClock.clockAngle, 140);
    EXPECT_EQ(St("vitrina").state, 0);
    Clock(FramesFor(140 - 54.6f - 0.2f));
    EXPECT_EQ(St("vitrina").state, 0);
    EXPECT_EQ(dayClock.tickPlayed, 0);
    Clock(FramesFor(0.4f));
    EXPECT_EQ(St("vitrina").state, 1);
    EXPECT_EQ(dayClock.tickPlayed, 1);
    const float angle = dayClock.clockAngle;
    Clock(FramesFor(5));
    EXPECT_EQ(dayClock.clockAngle, angle);  // the hand stops at the full turn
}

// A day ends only when every condition holds: the hand is past 140, earnings are at least the
// target of 160 (159 is not enough), the queue is empty, and no pendingMoney is left on the table.
// Reaching the target also turns itext99 to "Expert" at once.
TEST_F(DayTest, TheDayEndsWhenTheStudioIsEmptyTheMarkPassedAndTheTargetMet) {
    currentDay = 2;
    daysInPlace = 1;
    dayClock.clockAngle = 150;
    dayEarnings = 159;
    Visitor& v = AddVisitor("boy");
    (void)v;
    St("vitrina").state = 1;  // no arrivals in the way
    Tick();
    EXPECT_FALSE(resultsShown);
    dayEarnings = 160;  // exactly the target is enough
    Tick();
    EXPECT_FALSE(resultsShown);  // somebody is still there
    EXPECT_STREQ(Gui_GetText("itext99"), "Expert");
    Queue_Clear();
    St("table").pendingMoney = 5;
    Tick();
    EXPECT_FALSE(resultsShown);  // money still on the desk
    St("table").pendingMoney = 0;
    Tick();
    EXPECT_TRUE(resultsShown);
    EXPECT_EQ(earningsShown, 0);
    EXPECT_FALSE(Gui_IsVisible("isorry"));
}

// On day 3, 300 is above the target of 195, and the end of the day pauses the simulation and opens
// iw_aw before any results. awardEarned counts from zero, so index 5 is award 6.
TEST_F(DayTest, AnAwardDayOpensTheAwardWindowFirst) {
    currentDay = 3;
    daysInPlace = 2;
    dayClock.clockAngle = 200;
    dayEarnings = 300;
    St("vitrina").state = 1;
    Tick();
    EXPECT_FALSE(resultsShown);
    EXPECT_TRUE(simulationPaused);
    EXPECT_TRUE(Gui_IsVisible("iw_aw"));
    EXPECT_EQ(awardEarned[5], 1);  // award 6
}

TEST_F(DayTest, MissingTheTargetShowsSorryAndTheDayGoesOn) {
    currentDay = 5;
    daysInPlace = 4;
    dayClock.clockAngle = 250;
    dayEarnings = 100;
    // While the shop window is open an empty studio gets its next visitor
    // in the same frame.
    Tick();
    // The visitor who arrives in this same frame keeps the studio from being empty, so there is no
    // "Sorry" yet.
    EXPECT_FALSE(Gui_IsVisible("isorry"));
    Queue_Clear();
    St("vitrina").state = 1;
    Tick();
    // With the window closed, an empty studio and 100 below the day-5 target of 265, the banner
    // shows but the results do not.
    EXPECT_TRUE(Gui_IsVisible("isorry"));
    EXPECT_FALSE(resultsShown);
    // A visitor came in before closing time and the target is reached yet.
    AddVisitor("man");
    dayEarnings = 265;
    Tick();
    EXPECT_FALSE(resultsShown);
    Queue_Clear();
    Tick();
    EXPECT_TRUE(resultsShown);
    EXPECT_TRUE(Gui_IsVisible("isorry"));  // until the day is left
}

// With the name "trace1776", the space key ends the day even with a visitor present. With any
// other name the day goes on. resultsShown is cleared before each name is tried.
TEST_F(DayTest, TheDebugProfileEndsADayWithSpace) {
    for (const char* player : {"Anna", "trace1776"}) {
        CopyName(playerName, player);
        resultsShown = false;
        currentDay = 4;
        AddVisitor("boy");
        t->fake.Post(platform::TestPlatform::KeyDown(KEY_SPACE));
        Tick();
        t->fake.Post(platform::TestPlatform::KeyUp(KEY_SPACE));
        Tick();
        EXPECT_EQ(resultsShown, std::string(player) == "trace1776") << player;
    }
}

// The zoom holds the day for 3⅓ s, between the 3.2 s and 3.4 s checks: until then the hand, the
// queue and the fade stay at 0. After that the clock runs and a visitor comes in. By 4.1 s the
// fade has reached 255.
TEST_F(DayTest, TheZoomInHoldsTheDayForThreeAndAThirdSeconds) {
    currentDay = 2;
    daysInPlace = 1;
    zoomTimer = 0;
    DayClock_Start();
    Day(FramesFor(3.2f));
    EXPECT_EQ(dayClock.clockAngle, 0);
    EXPECT_EQ(visitorQueue.count, 0);
    EXPECT_EQ(fadeLevel, 0);
    Day(FramesFor(0.2f));
    EXPECT_EQ(zoomTimer, 0.5f);
    EXPECT_GT(dayClock.clockAngle, 0);
    EXPECT_EQ(visitorQueue.count, 1);  // the empty studio is served at once
    Day(FramesFor(0.7f));
    EXPECT_EQ(fadeLevel, 255);
}

// Once earnings reach 160, the target text switches to the expert target of $192, and it drops
// back to $160 when earnings fall below. itext99 stays "Expert" all the same.
TEST_F(DayTest, ThePanelFollowsTheEarningsAndTheExpertTarget) {
    currentDay = 2;
    daysInPlace = 1;
    dayEarnings = 100;
    Day(2);
    EXPECT_STREQ(Gui_GetText("itext_cash"), "$100");
    EXPECT_STREQ(Gui_GetText("itext_target"), "$160");
    dayEarnings = 170;
    Day(2);
    EXPECT_STREQ(Gui_GetText("itext_target"), "$192");
    EXPECT_STREQ(Gui_GetText("itext99"), "Expert");
    dayEarnings = 130;  // a penalty brings it below again
    Day(2);
    EXPECT_STREQ(Gui_GetText("itext_target"), "$160");
    EXPECT_STREQ(Gui_GetText("itext99"), "Expert");
}

// With the simulation paused, two seconds of frames leave both the clock and a visitor's
// impatience unchanged.
TEST_F(DayTest, PausedDaysStandStill) {
    currentDay = 2;
    daysInPlace = 1;
    AddVisitor("boy");
    simulationPaused = true;
    const float before = visitorQueue.visitors[0].impatience;
    Day(FramesFor(2));
    EXPECT_EQ(dayClock.clockAngle, 0);
    EXPECT_EQ(visitorQueue.visitors[0].impatience, before);
}

// On day 6 the earnings stay below the target of 300 when the clock is full, so the banner shows.
// Space then ends the day, and NextDay must hide the banner.
TEST_F(DayTest, ADayEndedUnderTheSorryBannerDoesNotPassItOn) {
    CopyName(playerName, "trace1776");
    currentDay = 6;
    daysInPlace = 5;
    dayClock.clockAngle = 360;
    St("vitrina").state = 1;
    Tick();
    ASSERT_TRUE(Gui_IsVisible("isorry"));
    t->fake.Post(platform::TestPlatform::KeyDown(KEY_SPACE));
    Tick();
    ASSERT_TRUE(resultsShown);
    NextDay();
    EXPECT_FALSE(Gui_IsVisible("isorry"));
}

// Day_ResetCounters clears the dog's state except nextDelay, hides the banner and sets the hand
// back to 0.
TEST_F(DayTest, NextDayAndLeavingResetTheDayCounters) {
    dog.active = 1;
    dog.opacity = 200;
    dog.timer = 5;
    dog.barkTimer = 7;
    dog.nextDelay = 160000;
    dayClock.clockAngle = 300;
    Gui_SetVisible("isorry", true);
    Day_ResetCounters();
    EXPECT_FALSE(Gui_IsVisible("isorry"));
    EXPECT_EQ(dog.active, 0);
    EXPECT_EQ(dog.opacity, 0);
    EXPECT_EQ(dog.timer, 0);
    EXPECT_EQ(dog.barkTimer, 0);
    EXPECT_EQ(dog.nextDelay, 160000);
    EXPECT_EQ(dayClock.clockAngle, 0);
}

}  // namespace
