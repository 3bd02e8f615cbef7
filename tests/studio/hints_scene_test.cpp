// Hints (conditions and the current hint) and the studio's scene: the
// zoom-in of the background, the clouds, the dog and the glows.
#include "tests/studio/studio_fixture.h"

namespace {

using stest::FramesFor;
using stest::StudioTest;

// Every test starts on day 1, because the tutorial hints appear only on that day (see
// TheTutorialBelongsToDayOne). Hints() runs a single Hints_Update inside one frame.
class HintsTest : public StudioTest {
protected:
    void SetUp() override {
        StudioTest::SetUp();
        currentDay = 1;
    }
    void Hints() { Step(1, [] { Hints_Update(); }); }
};

TEST_F(HintsTest, TheTutorialFollowsThePipeline) {
    Hints();
    EXPECT_EQ(currentHint, 0);  // nobody there yet
    Visitor& v = AddVisitor("boy");
    fadeLevel = 100;
    Hints();
    // A visitor alone is not enough. Hint 1 also needs fadeLevel at 255, so while fadeLevel is 100
    // the current hint stays 0.
    EXPECT_EQ(currentHint, 0);  // hint 1 waits for the fade-in
    fadeLevel = 255;
    Hints();
    EXPECT_EQ(currentHint, 1);
    Hint_MarkSeen(1);
    v.atCounter = 1;
    v.wishShown = 1;
    Hints();
    EXPECT_EQ(currentHint, 2);
    St("pult").state = 3;
    Hints();
    // Hint 3 becomes current even though hint 2 is not marked seen yet.
    EXPECT_EQ(currentHint, 3);  // 2 is drawn too, 3 is the current one
    Hint_MarkSeen(2);
    Hint_MarkSeen(3);
    St("lister").state = 3;  // day 1 prices are 0, 1, 2, 3
    Hints();
    EXPECT_EQ(currentHint, 4);
    Hint_MarkSeen(4);
    St("photo").hasPhoto = 1;
    Hints();
    EXPECT_EQ(currentHint, 5);
    // With a photo waiting, the visitor leaving the counter moves the current hint from 5 to 6
    // before hint 5 is marked seen.
    v.atCounter = 0;
    Hints();
    EXPECT_EQ(currentHint, 6);
    Hint_MarkSeen(5);
    Hints();
    EXPECT_EQ(currentHint, 6);
    St("photo").hasPhoto = 0;
    St("print").hasPhoto = 1;
    Hints();
    EXPECT_EQ(currentHint, 7);
    St("print").hasPaper = 1;
    Hints();
    EXPECT_EQ(currentHint, 8);
    Hint_MarkSeen(7);
    Hint_MarkSeen(8);
    St("table").pendingMoney = 15;
    Hints();
    EXPECT_EQ(currentHint, 9);
    // Once hint 9 is seen and no later condition holds, the current hint falls back to 0.
    Hint_MarkSeen(9);
    Hints();
    EXPECT_EQ(currentHint, 0);
}

// Hint 6 is never marked seen here, so it returns each time a photo waits again; the loop checks
// this twice.
TEST_F(HintsTest, HintSixShowsAgainWheneverAPhotoWaitsWithNobodyAtTheCounter) {
    for (int n = 1; n <= 5; ++n) Hint_MarkSeen(n);
    St("photo").hasPhoto = 1;
    for (int round = 0; round < 2; ++round) {
        Hints();
        EXPECT_EQ(currentHint, 6);
        St("photo").hasPhoto = 0;
        Hints();
        EXPECT_EQ(currentHint, 0);
        St("photo").hasPhoto = 1;
    }
}

// On day 2 every tutorial condition holds at once, yet no hint becomes current.
TEST_F(HintsTest, TheTutorialBelongsToDayOne) {
    currentDay = 2;
    Visitor& v = AddVisitor("boy");
    v.wishShown = 1;
    St("photo").hasPhoto = 1;
    St("print").hasPhoto = 1;
    St("table").pendingMoney = 4;
    Hints();
    EXPECT_EQ(currentHint, 0);
}

// An active dog gives hint 10 on day 14. A closed vitrina (state 1) or a visible "Sorry" banner
// hides it. The group-photo hint 11 still shows while the banner stays visible.
TEST_F(HintsTest, TheDogAndTheGroupPhotoHaveHintsOnAnyDay) {
    currentDay = 14;
    dog.active = 1;
    Hints();
    EXPECT_EQ(currentHint, 10);
    St("vitrina").state = 1;
    Hints();
    EXPECT_EQ(currentHint, 0);
    St("vitrina").state = 0;
    Gui_SetVisible("isorry", true);
    Hints();
    EXPECT_EQ(currentHint, 0);
    groupPhotoMode = true;
    Hints();
    EXPECT_EQ(currentHint, 11);
    Hint_MarkSeen(11);
    Hints();
    EXPECT_EQ(currentHint, 0);
}

// Hints_Clear resets the current hint and every seen flag from 1 to 11. Marking 0 or 12 afterwards
// changes none of them.
TEST_F(HintsTest, ClearingForgetsEverything) {
    for (int n = 1; n <= 11; ++n) Hint_MarkSeen(n);
    currentHint = 4;
    Hints_Clear();
    EXPECT_EQ(currentHint, 0);
    for (int n = 1; n <= 11; ++n) EXPECT_FALSE(Hint_Seen(n)) << n;
    Hint_MarkSeen(0);   // out of range: ignored
    Hint_MarkSeen(12);
    for (int n = 1; n <= 11; ++n) EXPECT_FALSE(Hint_Seen(n)) << n;
}

// ---- the scene ----

class SceneTest : public StudioTest {
protected:
    void Background(int frames = 1) { Step(frames, [] { Studio_DrawBackground(); }); }
    void DogFrames(int frames) { Step(frames, [] { Dog_Update(); }); }
    // Width of the last drawing of a sprite.
    static float DrawnWidth(const char* name) {
        const Quad& q = GetSprite(name)->GetQuad();
        return q.v[1].x - q.v[0].x;
    }
};

// The scale falls from 1.5 by 0.15 per second, so the first frame is 800 × (1.5 − 0.15 × kFrame)
// wide. Reaching 1 takes 0.5 / 0.15 ≈ 3.33 s. At about 3.2 s the background is still wider than
// 800; 0.2 s later it is exactly 800 and its left edge is at 0.
TEST_F(SceneTest, TheStudioZoomsFromOneAndAHalfToOne) {
    zoomTimer = 0;
    Background();
    EXPECT_NEAR(DrawnWidth("place0"), 800 * (1.5f - 0.15f * stest::kFrame), 0.01f);
    Background(FramesFor(3.2f));
    EXPECT_GT(DrawnWidth("place0"), 800);
    Background(FramesFor(0.2f));
    EXPECT_EQ(DrawnWidth("place0"), 800);
    EXPECT_EQ(GetSprite("place0")->GetQuad().v[0].x, 0);
}

// For 3 s of zoom cloudX1 stays at 0 and moves only after that. In place 1 the cloud no longer
// moves at all.
TEST_F(SceneTest, TheFirstPlacesSkyMovesOnlyAfterTheZoom) {
    zoomTimer = 0;
    Background(FramesFor(3));
    EXPECT_EQ(cloudX1, 0);
    Background(FramesFor(1));
    EXPECT_LT(cloudX1, 0);
    EXPECT_EQ(GetAnimation("palm")->GetMode(), ANIM_PINGPONG | ANIM_LOOP);
    const float x1 = cloudX1;
    placeIndex = 1;
    Background(FramesFor(1));
    EXPECT_EQ(cloudX1, x1);
}

TEST_F(SceneTest, CloudsWrapBackToTheRightEdge) {
    // The two clouds start just right of -128 and -528. One frame brings both back to the right
    // side, at 800 and 400, which keeps their 400-pixel gap.
    cloudX1 = -127.99f;
    cloudX2 = -527.99f;
    Background(1);
    EXPECT_EQ(cloudX1, 800);
    EXPECT_EQ(cloudX2, 400);
}

// On day 1 the delay timer does not even count. On day 4 the dog comes once the 1000 delay has
// passed, and the next delay is drawn at that moment within 150000 to 180000.
TEST_F(SceneTest, TheDogComesAfterItsDelayButNeverOnDayOne) {
    currentDay = 1;
    dog.nextDelay = 1000;
    DogFrames(FramesFor(3));
    EXPECT_EQ(dog.active, 0);
    EXPECT_EQ(dog.timer, 0);
    currentDay = 4;
    DogFrames(FramesFor(1.1f));
    EXPECT_EQ(dog.active, 1);
    EXPECT_GE(dog.nextDelay, 150000);  // the next visit is drawn at once
    EXPECT_LE(dog.nextDelay, 180000);
    DogFrames(FramesFor(1.3f));
    EXPECT_EQ(dog.opacity, 255);
    EXPECT_EQ(dog.timer, 0);  // waiting stops while it is there
}

// A 500 delay would pass within 2 s, but a closed vitrina and then the "Sorry" banner each keep
// the dog from coming.
TEST_F(SceneTest, TheDogStaysAwayWhileClosedOrSorry) {
    currentDay = 4;
    dog.nextDelay = 500;
    St("vitrina").state = 1;
    DogFrames(FramesFor(2));
    EXPECT_EQ(dog.active, 0);
    St("vitrina").state = 0;
    Gui_SetVisible("isorry", true);
    DogFrames(FramesFor(2));
    EXPECT_EQ(dog.active, 0);
}

// Clicks at (700, 230) are counted, and the first click already marks hint 10 seen. The 25th click
// makes the dog inactive and fully transparent.
TEST_F(SceneTest, TwentyFiveClicksChaseTheDogAway) {
    currentDay = 4;
    dog.active = 1;
    dog.opacity = 255;
    dog.nextDelay = 200000;
    auto click = [&] { ClickAt(700, 230, [] { Dog_Update(); }); };
    for (int i = 0; i < 24; ++i) click();
    EXPECT_EQ(dog.active, 1);
    EXPECT_EQ(dog.clicks, 24);
    EXPECT_TRUE(Hint_Seen(10));
    click();
    EXPECT_EQ(dog.active, 0);
    EXPECT_EQ(dog.opacity, 0);
}

// GlowAlpha stays within 80 to 240 across 40 frames. Each glow draw leaves its sprite or animation
// back in white with the default blend, even when it was set to colour-add before.
TEST_F(SceneTest, GlowsPulseAndRestoreTheSprite) {
    Sprite* s = AddSprite("lamp", 16, 16);
    for (int i = 0; i < 40; ++i) {
        Step(1, [] {});
        const std::uint32_t a = GlowAlpha();
        EXPECT_GE(a, 80u);
        EXPECT_LE(a, 240u);
    }
    s->SetBlendMode(BLEND_COLOR_ADD);
    Step(1, [] { DrawHighlight("lamp", 5, 5); });
    EXPECT_EQ(s->GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(s->GetBlendMode(), BLEND_DEFAULT);
    Animation* body = GetAnimation("boy_stand");
    Step(1, [] { DrawAngryGlow("boy_stand", 5, 5, 0.8f); });
    EXPECT_EQ(body->GetColor(), 0xFFFFFFFFu);
    Step(1, [] { DrawFlashGlow("boy_stand", 5, 5, 1); });
    EXPECT_EQ(body->GetBlendMode(), BLEND_DEFAULT);
}

}  // namespace
