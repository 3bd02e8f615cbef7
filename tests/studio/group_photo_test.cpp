// The group-photo round: line-up, dragging, snapping onto spots, the red
// glow of a wrong spot, the photo and its reward, and "Skip".
#include <set>

#include "tests/studio/studio_fixture.h"

namespace {

using stest::FramesFor;
using stest::StudioTest;

// The round is set up on day 3 with its windows shown. ResetRound is followed by one frame,
// because the first frame of a round lays out the line-up.
class GroupPhotoTest : public StudioTest {
protected:
    void SetUp() override {
        StudioTest::SetUp();
        currentDay = 3;
        groupPhotoMode = true;
        Gui_SetVisible("iw_mini", true);
        Gui_SetVisible("i992221", true);
        GroupPhoto_ResetRound();
        Round(1);
    }
    void Round(int frames = 1) { Step(frames, [] { GroupPhoto_Frame(); }); }

    // Returns the day's line-up and its count through n; on days without a round the pointer is
    // null.
    GroupPerson* People(int* n) { return GroupPhoto_People(currentDay, n); }
    // Returns the first person of the kind. If there is none, it records a test failure and
    // returns the first entry, so the caller still gets a reference.
    GroupPerson& Person(const char* kind) {
        int n = 0;
        GroupPerson* people = People(&n);
        for (int i = 0; i < n; ++i)
            if (std::strcmp(people[i].kind, kind) == 0) return people[i];
        ADD_FAILURE() << kind;
        return people[0];
    }
    // Grabs the person at its feet reference plus (0, -20), drags to the
    // canvas point and lets go there.
    void Drag(const char* kind, float toX, float toY) {
        // The person is grabbed 20 px above the feet reference.
        GroupPerson& p = Person(kind);
        const float gx = p.x, gy = p.y - 20;
        MoveTo(gx, gy);
        Press();
        Round(1);
        // The pointer moves in small steps, as a hand does.
        for (int i = 1; i <= 20; ++i) {
            // The pointer aims 20 px above the target, so the feet reference ends at (toX, toY);
            // the tenth of the 20 steps is halfway.
            MoveTo(gx + (toX - gx) * i / 20, gy + (toY - 20 - gy) * i / 20);
            Round(1);
        }
        Release();
        Round(1);
        // The pointer is moved far off so it rests over nobody in later frames.
        MoveTo(-1000, -1000);
    }
};

// Line-up positions: x = 108 + 64k gives 108, 172 and 236, each at y 176.
TEST_F(GroupPhotoTest, ThePeopleLineUpAtTheTop) {
    int n = 0;
    GroupPerson* people = People(&n);
    ASSERT_EQ(n, 3);
    const char* kinds[] = {"woman", "man", "boy"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_STREQ(people[k].kind, kinds[k]);
        EXPECT_EQ(people[k].x, 108 + 64 * k);
        EXPECT_EQ(people[k].y, 176);
    }
    EXPECT_EQ(roundStarted, 1);
}

// For each of the 30 days, the number of spots equals the number of people. A day is a round day
// only when it has spots, and only then a line-up. The kinds match as multisets, and no kind
// repeats. The two tables give the size of the round on each day that has one.
TEST_F(GroupPhotoTest, EveryRoundHasOneSpotPerPersonOfTheSameKinds) {
    for (std::int32_t day = 1; day <= 30; ++day) {
        // Set up the round's line-up, as its first frame does.
        currentDay = day;
        GroupPhoto_ResetRound();
        Round(1);
        GroupSpot spots[kGroupMaxPeople];
        const int n = GroupPhoto_BuildSpots(day, spots);
        int people = 0;
        GroupPerson* line = GroupPhoto_People(day, &people);
        EXPECT_EQ(n, people) << day;
        EXPECT_EQ(GroupPhoto_IsRoundDay(day), n > 0) << day;
        if (!n) {
            EXPECT_EQ(line, nullptr);
            continue;
        }
        std::multiset<std::string> spotKinds, lineKinds;
        for (int i = 0; i < n; ++i) {
            spotKinds.insert(spots[i].kind);
            lineKinds.insert(line[i].kind);
        }
        EXPECT_EQ(spotKinds, lineKinds) << day;
        EXPECT_EQ(std::set<std::string>(spotKinds.begin(), spotKinds.end()).size(), size_t(n));
        const int expected[] = {3, 4, 5, 6, 7, 8, 9, 10};
        const std::int32_t days[] = {3, 6, 8, 10, 12, 16, 21, 26};
        for (int i = 0; i < 8; ++i) {
            if (days[i] == day) {
                EXPECT_EQ(n, expected[i]);
            }
        }
    }
}

// A person on a spot sits 56 above the spot's y: 428 - 56 = 372. The drop at x 460 snaps to the
// spot's x of 464. A man left on the boy's spot glows red, and no photo is taken while he stays
// there.
TEST_F(GroupPhotoTest, APersonSnapsOntoASpotAndAWrongSpotGlowsRed) {
    Drag("woman", 460, 372);  // near the woman's spot at (464, 428)
    EXPECT_EQ(Person("woman").x, 464);
    EXPECT_EQ(Person("woman").y, 372);
    EXPECT_EQ(Person("woman").dragged, 0);
    Drag("man", 338, 374);  // the boy's spot at (336, 428)
    Round(1);
    EXPECT_EQ(Person("man").x, 336);
    EXPECT_EQ(Person("man").onWrongSpot, 1);
    EXPECT_EQ(Person("woman").onWrongSpot, 0);
    Round(FramesFor(3));
    EXPECT_EQ(photoTaken, 0);
}

// Clamps seen here: y stays between about 160 and 480, and x stays at 32 or more.
TEST_F(GroupPhotoTest, DragsStopAtTheFloorsEdgesAndAtOtherPeople) {
    Drag("boy", 236, 600);  // far below the floor
    EXPECT_LE(Person("boy").y, 480);
    EXPECT_GT(Person("boy").y, 460);
    Drag("boy", 236, 100);  // above the line-up
    EXPECT_GE(Person("boy").y, 160);
    EXPECT_LT(Person("boy").y, 180);
    Drag("boy", 10, 300);  // past the left edge
    EXPECT_GE(Person("boy").x, 32);

    // Walked into another person from the right: held at the body's edge.
    GroupPerson& man = Person("man");
    man.x = 300;
    man.y = 300;
    GroupPerson& woman = Person("woman");
    woman.x = 400;
    woman.y = 300;
    Drag("woman", 300, 300);
    EXPECT_GT(Person("woman").x, 320);  // the man's body ends 20 right of him
    EXPECT_LT(Person("woman").x, 330);
    EXPECT_EQ(Person("woman").y, 300);
}

// Pressing on the man grabs him and marks hint 11. Releasing without a move leaves him where he
// was.
TEST_F(GroupPhotoTest, AClickOnAnotherPersonGrabsThatOne) {
    GroupPerson& man = Person("man");
    MoveTo(man.x, man.y - 20);
    Press();
    Round(1);
    EXPECT_EQ(Person("man").dragged, 1);
    EXPECT_TRUE(Hint_Seen(11));
    Release();
    Round(1);
    EXPECT_EQ(Person("man").dragged, 0);  // dropped where it is
}

// Everyone is set 56 above their own spot. After 1 s the photo is spinning in and i992221 is
// hidden; by 2.1 s it is taken. A click pays 26 × 20 = 520, so 100 becomes 620, while the score
// and the day's earnings stay as they were. The round then ends on the map.
TEST_F(GroupPhotoTest, AllInPlaceTakesThePhotoAndAClickPaysCurrentDayTimesTwenty) {
    currentDay = 26;
    GroupPhoto_ResetRound();
    Round(1);
    int n = 0;
    GroupPerson* people = People(&n);
    ASSERT_EQ(n, 10);
    GroupSpot spots[kGroupMaxPeople];
    GroupPhoto_BuildSpots(26, spots);
    // Everyone put on the spot of its kind.
    for (int j = 0; j < n; ++j) {
        GroupPerson& p = Person(spots[j].kind);
        p.x = spots[j].x;
        p.y = spots[j].y - 56;
    }
    (void)people;
    Round(FramesFor(1.0f));
    EXPECT_GT(photoTimer, 900);
    EXPECT_FALSE(Gui_IsVisible("i992221"));
    EXPECT_EQ(photoTaken, 0);
    Round(FramesFor(1.1f));
    EXPECT_EQ(photoTaken, 1);
    totalMoney = 100;
    totalScore = 7;
    dayEarnings = 0;
    ClickAt(400, 300, [] { GroupPhoto_Frame(); });
    EXPECT_EQ(totalMoney, 620);
    EXPECT_EQ(totalScore, 7);
    EXPECT_EQ(dayEarnings, 0);
    EXPECT_EQ(currentScreen, SCREEN_MAP);
    EXPECT_FALSE(groupPhotoMode);
    EXPECT_TRUE(Gui_IsVisible("i992221"));
    EXPECT_FALSE(Gui_IsVisible("iw_mini"));
}

// After 0.5 s with everyone in place the photo timer is running, and a press on the boy no longer
// grabs him.
TEST_F(GroupPhotoTest, NobodyMovesWhileThePhotoSpinsIn) {
    GroupSpot spots[kGroupMaxPeople];
    GroupPhoto_BuildSpots(3, spots);
    for (int j = 0; j < 3; ++j) {
        Person(spots[j].kind).x = spots[j].x;
        Person(spots[j].kind).y = spots[j].y - 56;
    }
    Round(FramesFor(0.5f));
    ASSERT_GT(photoTimer, 0);
    GroupPerson& boy = Person("boy");
    MoveTo(boy.x, boy.y - 20);
    Press();
    Round(1);
    EXPECT_EQ(Person("boy").dragged, 0);
}

// Leaving for the map mid-round pays nothing, marks hint 11 and ends the round mode.
TEST_F(GroupPhotoTest, SkipLeavesWithoutRewardAndMarksTheHint) {
    totalMoney = 50;
    currentScreen = SCREEN_DAY;
    GoToMap();
    EXPECT_EQ(totalMoney, 50);
    EXPECT_TRUE(Hint_Seen(11));
    EXPECT_FALSE(groupPhotoMode);
    EXPECT_EQ(currentScreen, SCREEN_MAP);
}

// Running the round for a second leaves placeIndex as it was set.
TEST_F(GroupPhotoTest, TheRoundIsDrawnInThePlaceOfThePreviousDay) {
    currentDay = 10;
    placeIndex = 0;
    GroupPhoto_ResetRound();
    Round(FramesFor(1));
    EXPECT_EQ(placeIndex, 0);
}

// While paused, a press neither grabs the boy nor moves him.
TEST_F(GroupPhotoTest, NothingHappensWhilePaused) {
    simulationPaused = true;
    GroupPerson& boy = Person("boy");
    const float x = boy.x;
    MoveTo(boy.x, boy.y - 20);
    Press();
    Round(1);
    EXPECT_EQ(Person("boy").dragged, 0);
    EXPECT_EQ(Person("boy").x, x);
}

TEST_F(GroupPhotoTest, HelpersMeasureAsTheRoundNeeds) {
    // The arguments are a point, then a rectangle's x, y, width and height. The point is taken at
    // 10 and at 22 and refused at 9 and at 23. Distance is checked against the 3-4-5 triangle.
    EXPECT_TRUE(PointInInnerRect(10, 10, 10, 10, 20, 20));
    EXPECT_TRUE(PointInInnerRect(22, 22, 10, 10, 20, 20));
    EXPECT_FALSE(PointInInnerRect(23, 20, 10, 10, 20, 20));
    EXPECT_FALSE(PointInInnerRect(9, 20, 10, 10, 20, 20));
    EXPECT_FLOAT_EQ(Distance(0, 0, 3, 4), 5);
}

}  // namespace
