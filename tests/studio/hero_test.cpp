// The hero: commands by click, the walk, the work animation and who takes
// the finished work.
#include "tests/studio/studio_fixture.h"

namespace {

using stest::FramesFor;
using stest::kActionFrames;
using stest::StudioTest;

// Run and ClickRun step the studio in one fixed order each frame: stations, then the visitor
// queue, then the hero. The hero's update therefore reads station and visitor state already
// advanced in that frame.
class HeroTest : public StudioTest {
protected:
    // The studio as a day runs it: stations, visitors, then the hero.
    void Run(int frames) {
        Step(frames, [] {
            Studio_UpdateStations();
            Queue_UpdateAll();
            Hero_Update();
        });
    }
    // Clicks at (x, y) through the fixture's ClickAt while the same three updates run, so the
    // click reaches the hero as it would during a day.
    void ClickRun(float x, float y) {
        ClickAt(x, y, [] {
            Studio_UpdateStations();
            Queue_UpdateAll();
            Hero_Update();
        });
    }
};

// Hero_Reset overwrites both position and target with home (400, 510), whatever they held. Target
// and position are then equal, so a second of updates leaves the hero standing still.
TEST_F(HeroTest, ADayStartsWithTheHeroStandingAtHome) {
    hero.x = 10;
    hero.targetY = 40;
    Hero_Reset();
    EXPECT_EQ(hero.x, 400);
    EXPECT_EQ(hero.y, 510);
    EXPECT_EQ(hero.targetX, 400);
    EXPECT_EQ(hero.targetY, 510);
    Run(FramesFor(1));
    EXPECT_EQ(hero.x, 400);
    EXPECT_EQ(hero.y, 510);
}

// Hero_Command takes effect only while mousePressed is nonzero. The flag is cleared right after so
// later frames do not see a held button.
TEST_F(HeroTest, OnlyAPressGivesACommand) {
    mousePressed = 0;
    Hero_Command("photo1", 160, 511);
    EXPECT_EQ(hero.hasCommand, 0);
    mousePressed = 1;
    Hero_Command("photo1", 160, 511);
    mousePressed = 0;
    EXPECT_EQ(hero.hasCommand, 1);
    EXPECT_STREQ(hero.commandStation, "photo1");
    EXPECT_EQ(hero.targetX, 160);
    EXPECT_EQ(hero.targetY, 511);
}

TEST_F(HeroTest, TheHeroWalksWorksAndTheStationTakesTheWorkOnce) {
    const Station& desk = St("pstol");
    const float wx = desk.x + 48, wy = desk.y + 48;
    ClickRun(wx, wy);
    EXPECT_EQ(hero.hasCommand, 1);
    // The hero must reach the desk's work point within three seconds of frames; the loop stops on
    // the first working frame.
    const int arrive = stest::FramesFor(3);
    int frames = 0;
    while (!hero.working && frames < arrive) {
        Run(1);
        ++frames;
    }
    ASSERT_TRUE(hero.working);
    EXPECT_LT(std::fabs(hero.x - wx), 10);
    EXPECT_LT(std::fabs(hero.y - wy), 10);
    EXPECT_EQ(hero.hasCommand, 0);
    EXPECT_EQ(St("print").hasPaper, 0);
    // The work lasts the animation's frames at 20 a second.
    const float x = hero.x;
    // The last animation index, kActionFrames − 1, is reached after (kActionFrames − 1) / 20 s.
    // Stopping 0.05 s short keeps the hero working, and four more frames end it.
    Run(FramesFor((kActionFrames - 1) / 20.0f - 0.05f));
    EXPECT_TRUE(hero.working);
    EXPECT_EQ(hero.x, x);  // no step while working
    Run(4);
    EXPECT_FALSE(hero.working);
    EXPECT_EQ(St("print").hasPaper, 1);
    EXPECT_EQ(St("print").order.paper, 1);
    EXPECT_EQ(hero.workDone, 0);
    Run(FramesFor(3));
    EXPECT_NEAR(hero.x, HOME_X, 4);
    EXPECT_NEAR(hero.y, HOME_Y, 4);
    EXPECT_FALSE(hero.working);
}

// The second click, five frames after the first, replaces the command. Four seconds later only the
// photo station has its work done, and the printer never started.
TEST_F(HeroTest, ARedirectedHeroWorksOnlyAtTheLastStation) {
    VisitorWithWish("boy", 1, 0);
    St("pult").state = 1;
    ClickRun(St("print").x + 80, St("print").y + 80);
    Run(5);
    ClickRun(St("photo").x + 100, St("photo").y + 100);
    Run(FramesFor(4));
    EXPECT_EQ(St("photo").hasPhoto, 1);
    EXPECT_EQ(St("print").printing, 0);
    EXPECT_STREQ(hero.commandStation, "photo1");
}

TEST_F(HeroTest, AClickOnTheStationTheHeroStandsAtStartsTheWorkAtOnce) {
    const Station& desk = St("bstol");
    hero.x = hero.targetX = desk.x + 48;
    hero.y = hero.targetY = desk.y + 48;
    MoveTo(desk.x + 48, desk.y + 48);
    Press();
    Run(1);
    Release();
    Run(1);
    EXPECT_TRUE(hero.working);
}

// One frame's expected x step is 300 × 3 × kFrame on the way out and 300 × 4 × kFrame on the way
// home, so the home walk is a third faster.
TEST_F(HeroTest, TheHomeWalkIsFasterThanTheWayOut) {
    hero.x = 400;
    hero.y = 510;
    hero.targetX = 100;
    hero.targetY = 300;
    Run(1);
    const float out = 400 - hero.x;
    EXPECT_NEAR(out, 300 * 3 * stest::kFrame, 0.01f);
    hero.x = 100;
    hero.y = 300;
    hero.targetX = HOME_X;
    hero.targetY = HOME_Y;
    Run(1);
    EXPECT_NEAR(hero.x - 100, 300 * 4 * stest::kFrame, 0.01f);
}

// A target within 3 pixels on each axis counts as reached, and home becomes the new target.
TEST_F(HeroTest, AHeroAtTheTargetIsSentHome) {
    hero.x = 200;
    hero.y = 300;
    hero.targetX = 203;
    hero.targetY = 297;
    Run(1);
    EXPECT_EQ(hero.targetX, HOME_X);
    EXPECT_EQ(hero.targetY, HOME_Y);
}

// Ten steps cap the loop, so a hero that never stops working fails the test instead of hanging.
TEST_F(HeroTest, ALongFrameStillEndsTheWork) {
    hero.working = 1;
    hero.actionFrame = 0;
    // Frames of 0.1 s step two animation frames at a time: 0, 2, 4, 6, 8...
    // The last frame (7) is never shown, yet the work must end.
    for (int i = 0; i < 10 && hero.working; ++i)
        Step(1, [] {
            frameTime = 0.1f;
            Hero_Update();
        });
    EXPECT_FALSE(hero.working);
    EXPECT_EQ(hero.workDone, 1);
}

}  // namespace
