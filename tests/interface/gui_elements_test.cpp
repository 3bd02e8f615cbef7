// What each kind of element does when the walk reaches it: the window
// slide, buttons (hover sound, click on release), the check box, the edit
// field, the list's scrolling and selection, the slider's grab.
#include <cmath>
#include <string>
#include <vector>

#include "tests/interface/interface_fixture.h"

namespace {

using itest::InterfaceTest;

constexpr auto kWindow = std::int32_t(GuiKind::Window);
constexpr auto kButton = std::int32_t(GuiKind::Button);

std::vector<std::string> events;
void HoverSound() { events.push_back("hover"); }
void ClickSound() { events.push_back("click"); }
void ClickA() { events.push_back("A"); }
void ClickB() { events.push_back("B"); }

int Count(const std::string& what) {
    int n = 0;
    for (const auto& e : events) n += e == what;
    return n;
}

class GuiElementsTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        events.clear();
        LoadSkin();  // every drawing path runs
        Gui_OnHoverSound = HoverSound;
        Gui_OnClickSound = ClickSound;
        // A plain container at the origin for the elements under test.
        Gui_Add(kWindow, "iw_test", 0, 0, 800, 600, "", 1);
        Gui_BeginChildren();
    }
};

TEST_F(GuiElementsTest, AWindowSlidesUpFadingInAndDimming) {
    Gui_Add(kWindow, "iw_pop", 0, 0, 380, 320, "Pause", 1);
    GuiElement& w = gui.elements[gui.count - 1];
    w.x = 210;
    w.restY = 140;
    w.modal = 1;
    Gui_Open("iw_pop");

    Step();
    EXPECT_NEAR(w.y, 538.667f, 0.01f);
    EXPECT_NEAR(w.alpha, 0.26f, 0.005f);
    EXPECT_NEAR(w.restY * 80 / w.y, 20.8f, 0.05f);  // the dimming it drew

    Step(41);  // 42 frames: still more than a pixel away
    EXPECT_GT(w.y - 140, 1.0f);
    Step(2);  // 44 frames, about 0.73 s
    EXPECT_LT(w.y - 140, 1.0f);
    EXPECT_GT(w.alpha, 0.99f);
    EXPECT_NEAR(w.restY * 80 / w.y, 80, 0.6f);
}

TEST_F(GuiElementsTest, AWindowAtRestIsOpaqueAndAWindowAboveItsRestStaysInRange) {
    Gui_Add(kWindow, "iw_rest", 20, 30, 760, 540, "Awards", 1);
    Step();
    EXPECT_EQ(gui.elements[gui.count - 1].alpha, 1);
    // The player plate drops from -10 to 40: no caption, but the opacity
    // still stays a proper fraction.
    Gui_Add(kWindow, "iw_drop", 0, 0, 800, 600, "", 1);
    GuiElement& d = gui.elements[gui.count - 1];
    d.restY = 40;
    d.y = -10;
    Step();
    EXPECT_GE(d.alpha, 0);
    EXPECT_LE(d.alpha, 1);
    d.y = 0;
    d.restY = 0;
    Step();
    EXPECT_EQ(d.alpha, 1);
}

TEST_F(GuiElementsTest, OneHoverSoundPerHover) {
    Gui_Add(kButton, "ia", 100, 100, 200, 60, "A", 1);
    MoveTo(200, 130);
    Step(4);  // glow 16.7, 33.3, 50, 66.7
    EXPECT_EQ(Count("hover"), 0);
    Step();  // about 64 ms after arriving
    EXPECT_EQ(Count("hover"), 1);
    Step(60);
    EXPECT_EQ(Count("hover"), 1);
    EXPECT_EQ(gui.elements[1].glow, 255);
    EXPECT_EQ(lastPointerOverGui, 1);

    MoveTo(500, 500);  // leave for a moment and come back
    Step();
    EXPECT_EQ(gui.elements[1].latched, 0);
    EXPECT_EQ(lastPointerOverGui, 0);
    MoveTo(200, 130);
    Step();
    EXPECT_EQ(Count("hover"), 2);

    MoveTo(500, 500);  // the glow fades out in about a quarter second
    Step(16);
    EXPECT_EQ(gui.elements[1].glow, 0);
}

TEST_F(GuiElementsTest, AClickIsTheReleaseOverAButton) {
    Gui_OnHoverSound = nullptr;  // only clicks here
    Gui_Add(kButton, "ia", 100, 100, 200, 60, "A", 1);
    gui.elements[gui.count - 1].onClick = ClickA;
    Gui_Add(kButton, "ib", 100, 300, 200, 60, "B", 1);
    gui.elements[gui.count - 1].onClick = ClickB;

    MoveTo(200, 130);  // press on A ...
    Press();
    Step();
    EXPECT_EQ(gui.elements[1].glow, 255);  // the press flash
    EXPECT_TRUE(events.empty());
    MoveTo(200, 330);  // ... release over B
    Step();
    Release();
    Step();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "click");  // the sound comes first
    EXPECT_EQ(events[1], "B");

    events.clear();
    MoveTo(200, 130);  // press on A, release outside every button
    Press();
    Step();
    MoveTo(600, 500);
    Release();
    Step();
    EXPECT_TRUE(events.empty());

    // A button without a handler clicks silently.
    Gui_Add(kButton, "inone", 100, 400, 200, 60, "", 1);
    MoveTo(200, 430);
    Press();
    Step();
    Release();
    Step();
    EXPECT_TRUE(events.empty());
}

TEST_F(GuiElementsTest, HeldButtonsSkewAndTextButtonsPulse) {
    Gui_Add(kButton, "itext", 100, 100, 200, 60, "Prompt", 1);
    GuiElement& b = gui.elements[gui.count - 1];
    b.textOnly = 1;
    Step(30);  // 128 climbs at 200 a second
    EXPECT_NEAR(b.pulse, 128 + 30 * 200 * itest::kFrame, 0.01f);
    float lo = 1000, hi = 0;
    for (int i = 0; i < 120; ++i) {
        Step();
        lo = std::min(lo, b.pulse);
        hi = std::max(hi, b.pulse);
    }
    EXPECT_NEAR(lo, 200, 4);
    EXPECT_NEAR(hi, 240, 4);
}

TEST_F(GuiElementsTest, TheCheckBoxTogglesOncePerPress) {
    Gui_Add(std::int32_t(GuiKind::CheckBox), "icheck", 100, 100, 48, 48, "", 1);
    MoveTo(124, 124);
    Press();
    Step();
    EXPECT_EQ(Gui_GetChecked("icheck"), 1);  // on the press
    Step(10);                                // held: no more toggles
    EXPECT_EQ(Gui_GetChecked("icheck"), 1);
    Release();
    Step();
    EXPECT_EQ(Gui_GetChecked("icheck"), 1);  // not on the release
    Press();
    Step();
    EXPECT_EQ(Gui_GetChecked("icheck"), 0);
    Release();
    MoveTo(104, 104);  // in the box but in the outer 8 pixels
    Press();
    Step();
    EXPECT_EQ(Gui_GetChecked("icheck"), 0);
    EXPECT_TRUE(events.empty());  // no sound
}

TEST_F(GuiElementsTest, TheEditFieldTakesLettersAndDigitsUpToTwelve) {
    Gui_Add(std::int32_t(GuiKind::EditField), "iedit", 50, 100, 280, 60, "", 1);
    const GuiElement& f = gui.elements[gui.count - 1];
    Key(KEY_A, 'a');
    Step();
    Key(KEY_B, 'b');
    Step();
    Key(KEY_1, '!');
    Step();
    Key(KEY_C, 'c');
    Step();
    EXPECT_STREQ(f.text, "abc");

    for (char c : std::string("D9e8F7g6h")) {
        Key(KEY_A, c);
        Step();
    }
    EXPECT_STREQ(f.text, "abcD9e8F7g6h");
    Key(KEY_X, 'x');  // a 13th character is refused
    Step();
    EXPECT_STREQ(f.text, "abcD9e8F7g6h");

    Key(KEY_BACKSPACE, 8);
    Step();
    EXPECT_STREQ(f.text, "abcD9e8F7g6");
    for (int i = 0; i < 20; ++i) {  // more than there is
        Key(KEY_BACKSPACE, 8);
        Step();
    }
    EXPECT_STREQ(f.text, "");
    // Spaces, punctuation and bytes above 127 are not name characters.
    for (int c : {int(' '), int('.'), int('/'), 0xE9}) {
        Key(KEY_A, c);
        Step();
    }
    EXPECT_STREQ(f.text, "");
}

TEST_F(GuiElementsTest, TheCaretBlinksFiveTimesASecond) {
    Gui_Add(std::int32_t(GuiKind::EditField), "iedit", 50, 100, 280, 60, "", 1);
    const GuiElement& f = gui.elements[gui.count - 1];
    Step(12);
    EXPECT_NEAR(f.caretTimer, 1.0f, 0.01f);
}

class GuiListTest : public GuiElementsTest {
protected:
    GuiElement& MakeList(int entries) {
        Gui_Add(std::int32_t(GuiKind::List), "ilist", 60, 40, 260, 60, "", 1);
        GuiElement& l = gui.elements[gui.count - 1];
        for (int i = 0; i < entries; ++i)
            std::snprintf(l.items[i], sizeof(l.items[i]), "Player%d", i);
        l.itemCount = entries;
        return l;
    }
    // The middle of a row's reacting band.
    void HoverRow(int r) { MoveTo(190, 40 + 30.0f * r + 15); }
};

TEST_F(GuiListTest, AShortListNeverScrolls) {
    GuiElement& l = MakeList(3);
    for (int r : {0, 2, 4}) {
        HoverRow(r);
        Step(120);
        EXPECT_EQ(l.scroll, 0) << r;
    }
}

TEST_F(GuiListTest, ALongListScrollsWhileTheEndRowsAreHovered) {
    GuiElement& l = MakeList(12);
    HoverRow(4);
    Step(30);  // 5 entries a second
    EXPECT_NEAR(l.scroll, 2.5f, 0.01f);
    Step(90);
    EXPECT_EQ(l.scroll, 7);  // 12 - 5
    HoverRow(2);  // the middle rows hold it
    Step(30);
    EXPECT_EQ(l.scroll, 7);
    HoverRow(0);
    Step(120);
    EXPECT_EQ(l.scroll, 0);
}

TEST_F(GuiListTest, APressSelectsTheRowAndItsPlayer) {
    GuiElement& l = MakeList(12);
    l.scroll = 3.6f;  // the shown rows start at entry 3
    HoverRow(2);
    Press();
    Step();
    EXPECT_EQ(l.selected, 5);
    EXPECT_STREQ(playerName, "Player5");
    EXPECT_EQ(lastPointerOverGui, 1);

    // Rows beyond the end are not drawn and do not react.
    GuiElement& s = MakeList(2);
    s.x = 0;
    s.y = 300;
    MoveTo(190, 300 + 30 * 3 + 15);
    Release();
    Press();
    Step();
    EXPECT_STREQ(playerName, "Player5");
}

TEST_F(GuiElementsTest, TheSliderFollowsTheGrabbedHandleWithinItsBand) {
    // Bar at (100, 100), 100 wide: the handle reacts over x 76..224, y 108..152.
    Gui_Add(std::int32_t(GuiKind::Slider), "islider", 100, 100, 100, 60, "", 1);
    GuiElement& s = gui.elements[gui.count - 1];
    MoveTo(150, 130);
    Step();
    EXPECT_EQ(s.value, 0);  // hovering alone does not move it
    Press();
    Step();
    EXPECT_EQ(s.latched, 1);
    EXPECT_NEAR(s.value, 0.5f, 1e-6f);
    MoveTo(190, 130);
    Step();
    EXPECT_NEAR(s.value, 0.9f, 1e-6f);
    MoveTo(220, 130);  // beyond the bar's end: stops at 1
    Step();
    EXPECT_EQ(s.value, 1);
    MoveTo(230, 130);  // out of the band: let go
    Step();
    EXPECT_EQ(s.latched, 0);
    MoveTo(150, 130);  // back in, still held, but no longer grabbed
    Step();
    EXPECT_EQ(s.value, 1);

    Release();
    Step();
    MoveTo(90, 130);  // a new grab left of the bar gives 0
    Press();
    Step();
    EXPECT_EQ(s.value, 0);
    MoveTo(120, 160);  // off the band vertically: let go
    Step();
    EXPECT_EQ(s.latched, 0);
    MoveTo(120, 130);
    Step();
    EXPECT_EQ(s.value, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(GuiElementsTest, TextsImagesAndMoneyDrawWithoutTouchingTheirFields) {
    Gui_Add(std::int32_t(GuiKind::YellowText), "iy", 100, 100, 0, 0, "Yellow", 1);
    Gui_Add(std::int32_t(GuiKind::WhiteText), "iw", 100, 120, 0, 0, "White", 1);
    Gui_Add(std::int32_t(GuiKind::GreenText), "ig", 100, 140, 0, 0, "Green", 1);
    Gui_Add(std::int32_t(GuiKind::MoneyText), "im", 100, 160, 0, 0, "250", 1);
    Gui_Add(std::int32_t(GuiKind::Image), "ii", 100, 180, 0, 0, "nosuchsprite", 1);
    fontMain->SetScale(0.5f);
    Step(3);
    EXPECT_STREQ(Gui_GetText("im"), "250");
    EXPECT_EQ(fontMain->GetScale(), 1);  // every element leaves scale 1
}

TEST_F(GuiElementsTest, TextHelpersLeaveTheFontsAsTheyFoundThem) {
    Step(1, [] {
        DrawTitleText(400, 20, "Title");
        DrawLabelYellowSmall(100, 100, "small");
        DrawButtonFontText(100, 100, "big", 0xFFFF0000, 1.5f);
    });
    EXPECT_EQ(fontLarge->GetScale(), 1);
    EXPECT_EQ(fontMain->GetScale(), 1);
    EXPECT_EQ(fontBig->GetScale(), 1);
}

}  // namespace
