// Input at message level: key flags, events, characters, the mouse, the
// wheel, capture and clamping.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/test_engine.h"

namespace {

using platform::TestPlatform;
using sjtest::TestEngine;

// Runs one frame and returns its events.
std::vector<InputEvent> OneFrame(TestEngine& t,
                                 const std::function<void()>& check = {}) {
    // Runs one frame through RunFrames. Inside the frame the optional check runs first, while that
    // frame's key flags and last key are live. The loop then drains the whole queue, so the
    // returned vector holds exactly that frame's events and none leak into the next call.
    std::vector<InputEvent> events;
    t.RunFrames(1, 16, [&](int) {
        if (check) check();
        InputEvent ev;
        while (t->Input_GetEvent(&ev)) events.push_back(ev);
    });
    return events;
}

TEST(Input, PressAndReleaseInOneFrame) {
    TestEngine t;
    // Both messages are queued before the frame, so the single frame sees the press and the
    // release.
    t.fake.Post(TestPlatform::KeyDown(KEY_A));
    t.fake.Post(TestPlatform::KeyUp(KEY_A));
    auto events = OneFrame(t, [&] {
        EXPECT_TRUE(t->Input_KeyDown(KEY_A));
        EXPECT_TRUE(t->Input_KeyUp(KEY_A));
        EXPECT_EQ(t->Input_GetKey(), KEY_A);
        EXPECT_EQ(t->Input_GetChar(), 'a');
        // The held state follows the frame's last message, so it reads false even though KeyDown
        // is true.
        EXPECT_FALSE(t->Input_GetKeyState(KEY_A));  // already up again
    });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EVENT_KEY_DOWN);
    EXPECT_EQ(events[1].type, EVENT_KEY_UP);
    // The release event also carries the key and its character, not only the press.
    EXPECT_EQ(events[1].key, KEY_A);
    EXPECT_EQ(events[1].chr, 'a');
}

TEST(Input, HeldKeyRepeatsAsEventsOnly) {
    TestEngine t;
    // The first press is a plain press: it sets KeyDown, holds the key and has no repeat flag.
    t.fake.Post(TestPlatform::KeyDown(KEY_W));
    auto first = OneFrame(t, [&] {
        EXPECT_TRUE(t->Input_KeyDown(KEY_W));
        EXPECT_TRUE(t->Input_GetKeyState(KEY_W));
    });
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(first[0].flags & EVENTFLAG_REPEAT);

    // The second argument marks the message as an auto-repeat. Repeats raise no KeyDown and appear
    // only as events with EVENTFLAG_REPEAT, though GetKey still reports the key and it stays held.
    t.fake.Post(TestPlatform::KeyDown(KEY_W, true));
    t.fake.Post(TestPlatform::KeyDown(KEY_W, true));
    auto later = OneFrame(t, [&] {
        EXPECT_FALSE(t->Input_KeyDown(KEY_W));
        EXPECT_TRUE(t->Input_GetKeyState(KEY_W));
        EXPECT_EQ(t->Input_GetKey(), KEY_W);
    });
    ASSERT_EQ(later.size(), 2u);
    for (const auto& ev : later) {
        EXPECT_EQ(ev.type, EVENT_KEY_DOWN);
        EXPECT_TRUE(ev.flags & EVENTFLAG_REPEAT);
    }
    // Releasing after the repeats clears the held state and raises KeyUp.
    t.fake.Post(TestPlatform::KeyUp(KEY_W));
    OneFrame(t, [&] {
        EXPECT_TRUE(t->Input_KeyUp(KEY_W));
        EXPECT_FALSE(t->Input_GetKeyState(KEY_W));
    });
}

TEST(Input, DoubleClickIsASecondDownWithTheRepeatFlag) {
    TestEngine t;
    // A first click and release come first, so the DoubleClick below arrives as the platform's
    // second click.
    t.fake.Post(TestPlatform::ButtonDown(1, 10, 10));
    t.fake.Post(TestPlatform::ButtonUp(1, 10, 10));
    OneFrame(t);
    // The focus count is taken after the first click, so only the double click's effect is
    // measured.
    int focusBefore = t.fake.focusCalls;
    t.fake.Post(TestPlatform::DoubleClick(1, 10, 10));
    t.fake.Post(TestPlatform::ButtonUp(1, 10, 10));
    auto events = OneFrame(t, [&] {
        // The double click counts as a fresh left-button press, with KeyDown, KeyUp and GetKey all
        // set.
        EXPECT_TRUE(t->Input_KeyDown(KEY_LBUTTON));
        EXPECT_TRUE(t->Input_KeyUp(KEY_LBUTTON));
        EXPECT_EQ(t->Input_GetKey(), KEY_LBUTTON);
    });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EVENT_BUTTON_DOWN);
    EXPECT_EQ(events[0].key, KEY_LBUTTON);
    EXPECT_TRUE(events[0].flags & EVENTFLAG_REPEAT);
    EXPECT_EQ(t.fake.focusCalls, focusBefore);  // a double click sets no focus
}

TEST(Input, ButtonsMapToTheirCodesAndSetFocus) {
    TestEngine t;
    struct Case {
        int button;
    } cases[] = {{1}, {2}, {4}};
    for (auto c : cases) {
        int focus = t.fake.focusCalls;
        t.fake.Post(TestPlatform::ButtonDown(c.button, 30, 40));
        t.fake.Post(TestPlatform::ButtonUp(c.button, 30, 40));
        auto events = OneFrame(t, [&] {
            EXPECT_TRUE(t->Input_KeyDown(c.button));
            EXPECT_TRUE(t->Input_KeyUp(c.button));
        });
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].key, c.button);
        // Button positions arrive in client coordinates and pass through unchanged.
        EXPECT_EQ(events[0].x, 30.0f);
        EXPECT_EQ(events[0].y, 40.0f);
        EXPECT_EQ(events[0].chr, 0);
        // Each plain button press sets the focus exactly once.
        EXPECT_EQ(t.fake.focusCalls, focus + 1);
    }
}

TEST(Input, CaptureHoldsFromDownToUpAndReleaseMovesTheCursor) {
    TestEngine t;
    // The system cursor is placed over the same client point as the messages, so the engine and
    // the fake agree on where the mouse is.
    platform::Rect client = t.window()->client;
    t.fake.cursorX = client.left + 100;
    t.fake.cursorY = client.top + 100;
    t.fake.Post(TestPlatform::MouseMove(100, 100));
    t.fake.Post(TestPlatform::ButtonDown(1, 100, 100));
    OneFrame(t);
    // A button press captures the mouse in both the fake platform and the engine's input.
    EXPECT_TRUE(t.fake.captured);
    EXPECT_TRUE(t.impl->input.Captured());

    // Dragged out of the window: still "over" it while captured.
    t.fake.cursorX = client.right + 50;
    t.fake.Post(TestPlatform::MouseMove(150, 120));
    OneFrame(t, [&] { EXPECT_TRUE(t->Input_IsMouseOver()); });

    t.fake.cursorMoves.clear();
    // The release message carries (700, 500), a position that differs from every recorded one.
    t.fake.Post(TestPlatform::ButtonUp(1, 700, 500));
    auto events = OneFrame(t);
    ASSERT_EQ(events.size(), 1u);
    // The up event carries the last recorded position, and the system
    // cursor is put there.
    EXPECT_EQ(events[0].x, 150.0f);
    EXPECT_EQ(events[0].y, 120.0f);
    ASSERT_EQ(t.fake.cursorMoves.size(), 1u);
    EXPECT_EQ(t.fake.cursorMoves[0],
              std::make_pair(client.left + 150, client.top + 120));
    // Releasing the button ends the capture on both sides.
    EXPECT_FALSE(t.fake.captured);
    EXPECT_FALSE(t.impl->input.Captured());
}

TEST(Input, WheelStepsAreWholeNotches) {
    TestEngine t;
    platform::Rect client = t.window()->client;
    // One step is a whole 120 of delta, cut toward zero: 119 and -119 give 0, 359 gives 2, and
    // -360 gives -3. A delta of 0 still produces one wheel event, with 0 steps.
    struct Case {
        int delta;
        int steps;
    } cases[] = {{120, 1},  {-120, -1}, {240, 2},  {119, 0},
                 {-119, 0}, {-360, -3}, {359, 2}, {0, 0}};
    for (auto c : cases) {
        // Wheel messages carry screen positions, offset here by the client origin.
        t.fake.Post(TestPlatform::Wheel(c.delta, client.left + 10, client.top + 20));
        auto events = OneFrame(t, [&] { EXPECT_EQ(t->Input_GetMouseWheel(), c.steps); });
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, EVENT_MOUSE_WHEEL);
        EXPECT_EQ(events[0].wheel, c.steps) << c.delta;
        EXPECT_EQ(events[0].key, 0);
        // Screen coordinates become client coordinates.
        EXPECT_EQ(events[0].x, 10.0f);
        EXPECT_EQ(events[0].y, 20.0f);
    }
    // The frame's sum.
    t.fake.Post(TestPlatform::Wheel(120, client.left, client.top));
    t.fake.Post(TestPlatform::Wheel(240, client.left, client.top));
    t.fake.Post(TestPlatform::Wheel(-120, client.left, client.top));
    OneFrame(t, [&] { EXPECT_EQ(t->Input_GetMouseWheel(), 2); });
}

TEST(Input, KeyEventsCarryTheMousePosition) {
    TestEngine t;
    // The move comes before the key, so events[0] is the move and the key event takes its
    // position.
    t.fake.Post(TestPlatform::MouseMove(33, 44));
    t.fake.Post(TestPlatform::KeyDown(KEY_SPACE));
    auto events = OneFrame(t);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].type, EVENT_KEY_DOWN);
    EXPECT_EQ(events[1].x, 33.0f);
    EXPECT_EQ(events[1].y, 44.0f);
    float x = 0, y = 0;
    // The last position stays readable after the frame through Input_GetMousePos.
    t->Input_GetMousePos(&x, &y);
    EXPECT_EQ(x, 33.0f);
    EXPECT_EQ(y, 44.0f);
}

TEST(Input, PositionsAreClampedToTheFullScreenSize) {
    TestEngine t;
    // Positions are clamped to 0..799 and 0..599 for the default 800x600 screen. 800 becomes 799,
    // -32768 becomes 0, and 32767 becomes 599.
    struct Case {
        int x, y;
        float ex, ey;
    } cases[] = {
        {5000, 7000, 799, 599}, {-20, -1, 0, 0}, {800, 600, 799, 599},
        {799, 0, 799, 0},       {-32768, 32767, 0, 599},
    };
    for (auto c : cases) {
        t.fake.Post(TestPlatform::MouseMove(c.x, c.y));
        auto events = OneFrame(t);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].x, c.ex) << c.x;
        EXPECT_EQ(events[0].y, c.ey) << c.y;
    }
}

TEST(Input, ClampLimitIsTheFullScreenSizeNotTheCanvas) {
    // Here (900, 700), which lies past the 800x600 defaults, passes unchanged, while (1100, 800)
    // is cut to (1023, 767). So the limit follows the 1024x768 screen size set below.
    sjtest::EngineSetup setup;
    setup.configure = [](Engine* e) {
        e->System_SetStateInt(STATE_SCREEN_WIDTH, 1024);
        e->System_SetStateInt(STATE_SCREEN_HEIGHT, 768);
    };
    TestEngine t(setup);
    t.fake.Post(TestPlatform::MouseMove(900, 700));
    t.fake.Post(TestPlatform::MouseMove(1100, 800));
    auto events = OneFrame(t);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].x, 900.0f);
    EXPECT_EQ(events[0].y, 700.0f);
    EXPECT_EQ(events[1].x, 1023.0f);
    EXPECT_EQ(events[1].y, 767.0f);
}

TEST(Input, ModifierFlagsComeFromTheKeyboardState) {
    TestEngine t;
    // Toggle and key states are sampled at each message. The shift press already sees itself but
    // not the later ctrl, and the move sees both held keys.
    t.fake.SetToggle(KEY_CAPSLOCK, true);
    t.fake.SetToggle(KEY_NUMLOCK, true);
    t.fake.Post(TestPlatform::KeyDown(KEY_SHIFT));
    t.fake.Post(TestPlatform::KeyDown(KEY_CTRL));
    t.fake.Post(TestPlatform::MouseMove(1, 1));
    auto events = OneFrame(t);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].flags, EVENTFLAG_SHIFT | EVENTFLAG_CAPSLOCK | EVENTFLAG_NUMLOCK);
    EXPECT_EQ(events[2].flags, EVENTFLAG_SHIFT | EVENTFLAG_CTRL |
                                   EVENTFLAG_CAPSLOCK | EVENTFLAG_NUMLOCK);
    t.fake.Post(TestPlatform::KeyUp(KEY_SHIFT));
    t.fake.Post(TestPlatform::KeyUp(KEY_CTRL));
    // After both releases and the toggle changes, the move carries only EVENTFLAG_SCROLLLOCK.
    t.fake.SetToggle(KEY_SCROLLLOCK, true);
    t.fake.SetToggle(KEY_CAPSLOCK, false);
    t.fake.SetToggle(KEY_NUMLOCK, false);
    t.fake.Post(TestPlatform::MouseMove(2, 2));
    events = OneFrame(t);
    // The frame's three events are the two key releases and the move.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].flags, EVENTFLAG_SCROLLLOCK);
}

TEST(Input, CharactersOfKeys) {
    TestEngine t;
    // Caps lock inverts shift for letters, so shift with caps gives a lower-case letter. Shift on
    // 1 gives '!', Enter gives 13, Escape 27, and function and arrow keys give 0. A character the
    // platform pairs with the message is used as given, and a paired 0 means no character even for
    // a letter.
    struct Case {
        int key;
        bool shift;
        bool caps;
        int chr;      // paired by the platform, -1 none
        int expected;
    } cases[] = {
        {KEY_A, false, false, -1, 'a'},   {KEY_A, true, false, -1, 'A'},
        {KEY_A, false, true, -1, 'A'},    {KEY_A, true, true, -1, 'a'},
        {KEY_1, true, false, -1, '!'},    {KEY_SLASH, false, false, -1, '/'},
        {KEY_ENTER, false, false, -1, 13}, {KEY_ESCAPE, false, false, -1, 27},
        {KEY_F1, false, false, -1, 0},    {KEY_LEFT, false, false, -1, 0},
        {KEY_E, false, false, 0xE9, 0xE9},  // the layout's own character
        {KEY_Q, false, false, 0, 0},      // the platform says: none
    };
    for (auto c : cases) {
        // SetKey changes the fake keyboard state only; no shift message is posted.
        t.fake.SetKey(KEY_SHIFT, c.shift);
        t.fake.SetToggle(KEY_CAPSLOCK, c.caps);
        t.fake.Post(TestPlatform::KeyDown(c.key, false, c.chr));
        auto events = OneFrame(t, [&] { EXPECT_EQ(t->Input_GetChar(), c.expected) << c.key; });
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].chr, c.expected) << c.key;
        // Each key is released and its frame drained, so the next case starts with no key held.
        t.fake.Post(TestPlatform::KeyUp(c.key));
        OneFrame(t);
    }
}

TEST(Input, LastKeyAndCharacterOfTheFrame) {
    TestEngine t;
    t.fake.Post(TestPlatform::KeyDown(KEY_B));
    t.fake.Post(TestPlatform::KeyDown(KEY_C));
    OneFrame(t, [&] {
        // With two presses in one frame, the later key and its character win.
        EXPECT_EQ(t->Input_GetKey(), KEY_C);
        EXPECT_EQ(t->Input_GetChar(), 'c');
    });
    // A button press is the newer "key" and has no character.
    t.fake.Post(TestPlatform::KeyDown(KEY_D));
    t.fake.Post(TestPlatform::ButtonDown(2, 5, 5));
    OneFrame(t, [&] {
        // The button press is the newer key and clears the character to 0.
        EXPECT_EQ(t->Input_GetKey(), KEY_RBUTTON);
        EXPECT_EQ(t->Input_GetChar(), 0);
    });
    // A frame with no input reports no key and no character, so both are reset every frame.
    OneFrame(t, [&] {
        EXPECT_EQ(t->Input_GetKey(), 0);
        EXPECT_EQ(t->Input_GetChar(), 0);
    });
}

TEST(Input, KeyNames) {
    // The engine is not initiated here, because names need no window.
    TestEngine t(sjtest::EngineSetup{.initiate = false});
    // Codes without a name read "?", and so do 0, -1 and 256, which lie outside 1..255.
    struct Case {
        int key;
        const char* name;
    } cases[] = {
        {0x01, "Left Mouse Button"}, {0x02, "Right Mouse Button"},
        {0x03, "?"},                 {0x04, "Middle Mouse Button"},
        {0x08, "Backspace"},         {0x09, "Tab"},
        {0x0D, "Enter"},             {0x10, "Shift"},
        {0x14, "Caps Lock"},         {0x1B, "Escape"},
        {0x20, "Space"},             {0x24, "Home"},
        {0x28, "Down Arrow"},        {0x2C, "?"},
        {0x2D, "Insert"},            {0x2E, "Delete"},
        {0x30, "0"},                 {0x39, "9"},
        {0x41, "A"},                 {0x5A, "Z"},
        {0x5B, "Left Win"},          {0x5D, "Application"},
        {0x60, "NumPad 0"},          {0x69, "NumPad 9"},
        {0x6A, "Multiply"},          {0x6B, "Add"},
        {0x6C, "?"},                 {0x6D, "Subtract"},
        {0x6F, "Divide"},            {0x70, "F1"},
        {0x7B, "F12"},               {0x7C, "?"},
        {0x90, "Num Lock"},          {0x91, "Scroll Lock"},
        {0xBA, "Semicolon"},         {0xC0, "Grave"},
        {0xC1, "?"},                 {0xDB, "Left bracket"},
        {0xDE, "Apostrophe"},        {0xFF, "?"},
        {0, "?"},                    {-1, "?"},
        {256, "?"},
    };
    for (auto c : cases) EXPECT_STREQ(t->Input_GetKeyName(c.key), c.name) << c.key;
}

TEST(Input, CodesOutsideTheRangeAreNotKeys) {
    TestEngine t;
    // Codes below 0 or above 255 always read as not pressed, not released and not held.
    for (int k : {-1, 256, 100000, -100000}) {
        EXPECT_FALSE(t->Input_KeyDown(k));
        EXPECT_FALSE(t->Input_KeyUp(k));
        EXPECT_FALSE(t->Input_GetKeyState(k));
    }
}

TEST(Input, EmptyQueueLeavesTheRecordAlone) {
    TestEngine t;
    InputEvent ev;
    // Filling the record with a set pattern and comparing it after the call shows that GetEvent
    // writes nothing when the queue is empty.
    std::memset(&ev, 0x5A, sizeof(ev));
    InputEvent copy = ev;
    EXPECT_FALSE(t->Input_GetEvent(&ev));
    EXPECT_EQ(std::memcmp(&ev, &copy, sizeof(ev)), 0);
    // A null record gives false.
    EXPECT_FALSE(t->Input_GetEvent(nullptr));
}

TEST(Input, ClearingKeepsTheMousePosition) {
    TestEngine t;
    t.fake.Post(TestPlatform::MouseMove(70, 80));
    t.fake.Post(TestPlatform::KeyDown(KEY_G));
    OneFrame(t);
    float x = 0, y = 0;
    t->Input_GetMousePos(&x, &y);
    EXPECT_EQ(x, 70.0f);
    EXPECT_EQ(y, 80.0f);
    // After the frame the queue is empty and the key flags are cleared, while the mouse position
    // from the last move is kept.
    EXPECT_EQ(t.impl->input.QueuedEvents(), 0u);
    EXPECT_FALSE(t->Input_KeyDown(KEY_G));
}

TEST(Input, StartsFromTheCursorPosition) {
    TestEngine t(sjtest::EngineSetup{.initiate = false});
    t.fake.desktop = {1280, 1024, 32};
    t.fake.frame = {4, 4, 24};  // client area at (240, 224)
    t.fake.cursorX = 250;
    t.fake.cursorY = 230;
    // Start-up reads the position from the system cursor.
    ASSERT_TRUE(t->System_Initiate());
    float x = 0, y = 0;
    t->Input_GetMousePos(&x, &y);
    // The cursor at (250, 230) minus the client origin (240, 224) gives (10, 6).
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 6.0f);
}

TEST(Input, SetMousePosMovesTheSystemCursor) {
    TestEngine t;
    platform::Rect client = t.window()->client;
    // Fractions are truncated (12.9 to 12, 7.2 to 7), then the client origin is added to reach
    // screen coordinates.
    t->Input_SetMousePos(12.9f, 7.2f);
    ASSERT_FALSE(t.fake.cursorMoves.empty());
    EXPECT_EQ(t.fake.cursorMoves.back(), std::make_pair(client.left + 12, client.top + 7));
}

TEST(Input, MouseOverNeedsTheCursorOnTheClientArea) {
    TestEngine t;
    platform::Rect client = t.window()->client;
    // The mouse is over only when the cursor lies in the half-open client rectangle, right and
    // bottom edges excluded, and the window is not covered there.
    struct Case {
        int x, y;
        bool uncovered;
        bool over;
    } cases[] = {
        {client.left, client.top, true, true},
        {client.right - 1, client.bottom - 1, true, true},
        {client.right, client.top, true, false},
        {client.left - 1, client.top + 5, true, false},
        {client.left + 5, client.top + 5, false, false},  // another window on top
    };
    for (auto c : cases) {
        t.fake.cursorX = c.x;
        t.fake.cursorY = c.y;
        // Setting cursorOverWindow to false stands for another window on top of this point.
        t.fake.cursorOverWindow = c.uncovered;
        OneFrame(t, [&] { EXPECT_EQ(t->Input_IsMouseOver(), c.over) << c.x << "," << c.y; });
    }
}

TEST(Input, HeldKeysFollowMessagesAndSides) {
    TestEngine t;
    // rightShift and rightUp carry their own key data from PackKeyData, so the engine tells them
    // apart from the plain shift messages. Shift stays held while either side is down.
    platform::Message leftShift = TestPlatform::KeyDown(KEY_SHIFT);
    platform::Message rightShift = TestPlatform::KeyDown(KEY_SHIFT);
    rightShift.lParam = platform::PackKeyData(0x36, false, false, false, false);
    platform::Message rightUp = TestPlatform::KeyUp(KEY_SHIFT);
    rightUp.lParam = platform::PackKeyData(0x36, false, false, true, true);
    t.fake.Post(leftShift);
    t.fake.Post(rightShift);
    t.fake.Post(TestPlatform::KeyUp(KEY_SHIFT));  // left side up
    // The left side is up but the right is still down, so shift still reads as held.
    OneFrame(t, [&] { EXPECT_TRUE(t->Input_GetKeyState(KEY_SHIFT)); });
    t.fake.Post(rightUp);
    // The right side's release clears the held state.
    OneFrame(t, [&] { EXPECT_FALSE(t->Input_GetKeyState(KEY_SHIFT)); });
    t.fake.Post(TestPlatform::ButtonDown(1, 1, 1));
    // Mouse buttons are held and released through the same state as keys.
    OneFrame(t, [&] { EXPECT_TRUE(t->Input_GetKeyState(KEY_LBUTTON)); });
    t.fake.Post(TestPlatform::ButtonUp(1, 1, 1));
    OneFrame(t, [&] { EXPECT_FALSE(t->Input_GetKeyState(KEY_LBUTTON)); });
}

}  // namespace
