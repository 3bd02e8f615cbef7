// The element collection: adding, relative coordinates, lookups by name,
// the walk with its visibility rule and stopWalk, the latch and the hit test.
#include <string>

#include "tests/interface/interface_fixture.h"

namespace {

using itest::InterfaceTest;

constexpr auto kWindow = std::int32_t(GuiKind::Window);
constexpr auto kButton = std::int32_t(GuiKind::Button);
constexpr auto kCheck = std::int32_t(GuiKind::CheckBox);
constexpr auto kText = std::int32_t(GuiKind::WhiteText);

// Counts how often each window's onFrame runs, by slot: 0, 1 and 2 are used by the tests below.
int framesDrawn[4];
void CountWindow0() { ++framesDrawn[0]; }
void CountWindow1() { ++framesDrawn[1]; }
void CountWindow2() { ++framesDrawn[2]; }
// Used as a button's onClick; it sets the flag that ends the current frame's walk.
void StopTheWalk() { gui.stopWalk = 1; }

class GuiCollectionTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        // The counters are globals, so they are zeroed for each test.
        for (int& n : framesDrawn) n = 0;
    }
};

// Children are stored relative to the window: the button at (130, 80) under the window at (100,
// 50) keeps x = 30 and y = 30, while restY keeps the given y.
TEST_F(GuiCollectionTest, AddSetsTheDefaultsAndStoresChildrenRelative) {
    Gui_Add(kWindow, "iw_a", 100, 50, 300, 200, "Caption", 1);
    Gui_BeginChildren();
    Gui_Add(kButton, "ib", 130, 80, 100, 40, "Go", 1);
    ASSERT_EQ(gui.count, 2);

    const GuiElement& w = gui.elements[0];
    EXPECT_EQ(w.hasParent, 0);
    EXPECT_EQ(w.pulse, 128);
    EXPECT_EQ(w.pulseDir, 1);
    EXPECT_EQ(w.restY, 50);
    EXPECT_STREQ(w.text, "Caption");

    const GuiElement& b = gui.elements[1];
    EXPECT_EQ(b.hasParent, 1);
    EXPECT_EQ(b.parent, 0);
    EXPECT_EQ(b.x, 30);
    EXPECT_EQ(b.y, 30);
    EXPECT_EQ(b.restY, 80);  // the given y
    EXPECT_EQ(Gui_CanvasX(b), 130);
    EXPECT_EQ(Gui_CanvasY(b), 80);

    // Moving the window moves the child along.
    gui.elements[0].x = 0;
    EXPECT_EQ(Gui_CanvasX(b), 30);
}

// The offset is taken from the window's current y, not its rest position: 15 - (-10) gives 25.
TEST_F(GuiCollectionTest, AChildOfAWindowAtMinusTenIsStoredTenLower) {
    Gui_Add(kWindow, "iw_sp", 0, 0, 800, 600, "", 1);
    Gui_BeginChildren();
    gui.elements[0].y = -10;
    Gui_Add(std::int32_t(GuiKind::Image), "isw", 390, 15, 0, 0, "prof", 1);
    EXPECT_EQ(gui.elements[1].y, 25);
}

// Lookup is exact and case-sensitive and returns the first match. A missing name gives 0, which is
// also a real index, so accessors then reach element 0.
TEST_F(GuiCollectionTest, FindTakesTheFirstExactMatchAndZeroWhenMissing) {
    Gui_Add(kWindow, "first", 0, 0, 10, 10, "", 1);
    Gui_Add(kWindow, "twin", 0, 0, 10, 10, "", 1);
    Gui_Add(kWindow, "twin", 0, 0, 10, 10, "", 1);
    Gui_Add(kWindow, "Case", 0, 0, 10, 10, "", 1);
    EXPECT_EQ(Gui_Find("twin"), 1);
    EXPECT_EQ(Gui_Find("Case"), 3);
    EXPECT_EQ(Gui_Find("case"), 0);
    EXPECT_EQ(Gui_Find("nowhere"), 0);
    EXPECT_EQ(Gui_Find(""), 0);
    // An accessor through a missing name acts on element 0.
    Gui_SetText("nowhere", "here");
    EXPECT_STREQ(gui.elements[0].text, "here");
}

// A name or text is kept as at most kGuiTextSize - 1 characters plus its terminator, both when
// added and when set later.
TEST_F(GuiCollectionTest, LongNamesAndTextsAreCutToTheirFields) {
    const std::string longText(1000, 'x');
    Gui_Add(kText, longText.c_str(), 0, 0, 0, 0, longText.c_str(), 1);
    EXPECT_EQ(std::strlen(gui.elements[0].name), std::size_t(kGuiTextSize - 1));
    EXPECT_EQ(std::strlen(gui.elements[0].text), std::size_t(kGuiTextSize - 1));
    Gui_SetText(gui.elements[0].name, longText.c_str());
    EXPECT_EQ(std::strlen(gui.elements[0].text), std::size_t(kGuiTextSize - 1));
}

// Adds past kGuiCapacity are dropped without a change to the count.
TEST_F(GuiCollectionTest, TheCollectionStopsAtItsCapacity) {
    for (int i = 0; i < kGuiCapacity + 5; ++i) Gui_Add(kText, "t", 0, 0, 0, 0, "", 1);
    EXPECT_EQ(gui.count, kGuiCapacity);
}

// A child is processed only if it and its window are both visible.
TEST_F(GuiCollectionTest, HiddenWindowsHideTheirChildren) {
    Gui_Add(kWindow, "iw_shown", 0, 0, 800, 600, "", 1);
    Gui_BeginChildren();
    Gui_Add(kCheck, "ic_shown", 100, 100, 48, 48, "", 1);
    Gui_Add(kCheck, "ic_hidden_child", 200, 100, 48, 48, "", 0);
    Gui_Add(kWindow, "iw_hidden", 0, 0, 800, 600, "", 0);
    Gui_BeginChildren();
    Gui_Add(kCheck, "ic_under_hidden", 300, 100, 48, 48, "", 1);
    gui.elements[0].onFrame = CountWindow0;
    gui.elements[3].onFrame = CountWindow1;

    // A press over each box: only the processed ones toggle.
    for (float x : {124.f, 224.f, 324.f}) {
        // 124, 224 and 324 are the centres of the three 48-pixel boxes at x 100, 200 and 300. Each
        // press takes two frames, so the shown window's onFrame runs 6 times.
        MoveTo(x, 124);
        Press();
        Step();
        Release();
        Step();
    }
    EXPECT_EQ(Gui_GetChecked("ic_shown"), 1);
    EXPECT_EQ(Gui_GetChecked("ic_hidden_child"), 0);
    EXPECT_EQ(Gui_GetChecked("ic_under_hidden"), 0);
    EXPECT_EQ(framesDrawn[0], 6);
    EXPECT_EQ(framesDrawn[1], 0);

    // Showing the window brings its child back without touching its flag.
    Gui_SetVisible("iw_hidden", true);
    // The child's own visible flag stayed 1, so one frame after the window is shown, it reacts to
    // the press.
    MoveTo(324, 124);
    Press();
    Step();
    EXPECT_EQ(Gui_GetChecked("ic_under_hidden"), 1);
    EXPECT_EQ(framesDrawn[1], 1);
}

// The window after the stopping button is skipped only in the frame of the click; window 0 still
// runs in both frames.
TEST_F(GuiCollectionTest, StopWalkEndsTheWalkForOneFrameOnly) {
    Gui_Add(kWindow, "iw_a", 0, 0, 800, 600, "", 1);
    Gui_BeginChildren();
    Gui_Add(kButton, "ibutton_stop", 100, 100, 200, 60, "", 1);
    Gui_Add(kWindow, "iw_b", 0, 0, 800, 600, "", 1);
    gui.elements[0].onFrame = CountWindow0;
    gui.elements[2].onFrame = CountWindow2;
    gui.elements[1].onClick = StopTheWalk;

    MoveTo(200, 130);
    Press();
    Step();
    Release();
    Step();  // the click: the later window is not processed
    EXPECT_EQ(framesDrawn[0], 2);
    EXPECT_EQ(framesDrawn[2], 1);
    EXPECT_EQ(gui.stopWalk, 1);

    // The next walk clears stopWalk and sets guiReady.
    Step();  // the next frame walks everything again
    EXPECT_EQ(framesDrawn[2], 2);
    EXPECT_EQ(gui.stopWalk, 0);
    EXPECT_EQ(gui.guiReady, 1);
}

// The inset is 8 pixels on each side: 100 + 8 = 108 and 100 + 48 - 8 = 140, both inclusive.
TEST_F(GuiCollectionTest, HitTestLeavesOutEightPixelsOnEverySide) {
    struct Case {
        float x, y;
        bool hit;
    };
    // A 48 x 48 box at (100, 200): only (108..140, 208..240) counts.
    const Case cases[] = {
        {108, 208, true},  {140, 240, true},  {124, 224, true},
        {107.9f, 224, false}, {140.1f, 224, false}, {124, 207.9f, false},
        {124, 240.1f, false}, {100, 200, false},    {148, 248, false},
    };
    for (const Case& c : cases) {
        guiMouseX = c.x;
        guiMouseY = c.y;
        // Cleared for each case, so the check below shows whether this hit test itself set it.
        pointerOverGui = 0;
        EXPECT_EQ(Gui_HitTest(100, 200, 48, 48), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(pointerOverGui, c.hit ? 1 : 0);
    }
    // A rectangle smaller than the inset is never hit.
    guiMouseX = 5;
    // With an inset of 8, the 10-pixel box spans x 8..2, which is empty, so no point hits it.
    guiMouseY = 5;
    EXPECT_FALSE(Gui_HitTest(0, 0, 10, 10));
}

// mousePressed holds only for the frame of the press, while mouseHeld stays set until the release.
TEST_F(GuiCollectionTest, LatchFollowsTheLeftButton) {
    MoveTo(321, 123);
    Press();
    Step(1, [] {});
    EXPECT_EQ(guiMouseX, 321);
    EXPECT_EQ(guiMouseY, 123);
    EXPECT_EQ(mousePressed, 1);
    EXPECT_EQ(mouseHeld, 1);
    Step(1, [] {});
    EXPECT_EQ(mousePressed, 0);
    EXPECT_EQ(mouseHeld, 1);
    Release();
    Step(1, [] {});
    EXPECT_EQ(mouseHeld, 0);
    // The right button does not count.
    t->fake.Post(platform::TestPlatform::ButtonDown(2, 10, 10));
    Step(1, [] {});
    EXPECT_EQ(mousePressed, 0);
    EXPECT_EQ(mouseHeld, 0);
}

// Open shows the window at y 600, the bottom edge, whatever its restY; it slides up from there.
TEST_F(GuiCollectionTest, OpenShowsAWindowAtTheBottomEdge) {
    Gui_Add(kWindow, "iw_x", 0, 0, 100, 100, "", 0);
    gui.elements[0].restY = 140;
    Gui_Open("iw_x");
    EXPECT_TRUE(Gui_IsVisible("iw_x"));
    EXPECT_EQ(Gui_GetY("iw_x"), 600);
}

}  // namespace
