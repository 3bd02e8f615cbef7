// Lifecycle messages of the window procedure: closing, Alt+F4, Alt+Enter,
// activation and the default processing behind them.
#include <gtest/gtest.h>

#include "tests/support/test_engine.h"

namespace {

using platform::TestPlatform;
using sjtest::TestEngine;

int g_exitAsked = 0;
bool g_exitAnswer = true;
bool AskExit() {
    ++g_exitAsked;
    return g_exitAnswer;
}

struct CloseCase {
    const char* name;
    bool hasExitFunc;
    bool answer;
    bool altF4;  // else the close button
    int asked;
    bool closes;
};

class CloseRequest : public testing::TestWithParam<CloseCase> {};

// The window's alive flag and the exit function's call count together show whether the request was
// refused or carried out.
TEST_P(CloseRequest, AsksTheExitFunction) {
    const CloseCase& c = GetParam();
    g_exitAsked = 0;
    g_exitAnswer = c.answer;
    TestEngine t;
    ASSERT_TRUE(t.initiated);
    // Without an exit function nothing is asked, and the close goes ahead (asked 0, closes true).
    if (c.hasExitFunc) t->System_SetStateFunc(STATE_EXIT_FUNC, &AskExit);
    if (c.altF4) {
        t.fake.SetKey(KEY_ALT, true);
        t.fake.Post(TestPlatform::SysKeyDown(KEY_F4));
    } else {
        t.fake.Post(TestPlatform::Close());
    }
    platform::TestWindow* w = t.window();
    // The callback stops the loop after 20 frames if closing has not already ended it; either way
    // Run returns true.
    bool result = t.Run([&](int i) { return i >= 20; });
    EXPECT_TRUE(result);
    EXPECT_EQ(g_exitAsked, c.asked);
    EXPECT_EQ(!w->alive, c.closes);
    EXPECT_FALSE(t.fake.hitDeadline);
    // Alt+F4 is never an input event, whatever the answer.
    InputEvent ev;
    EXPECT_FALSE(t->Input_GetEvent(&ev));
}

INSTANTIATE_TEST_SUITE_P(
    WindowProc, CloseRequest,
    testing::Values(
        CloseCase{"ButtonNoExitFunc", false, true, false, 0, true},
        CloseCase{"ButtonAllowed", true, true, false, 1, true},
        CloseCase{"ButtonRefused", true, false, false, 1, false},
        CloseCase{"AltF4NoExitFunc", false, true, true, 0, true},
        // Once for the key, once more for the close command it becomes.
        CloseCase{"AltF4Allowed", true, true, true, 2, true},
        CloseCase{"AltF4Refused", true, false, true, 1, false}),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST(WindowProc, ClosingEndsTheLoopAtOnce) {
    TestEngine t;
    // The close arrives 50 ms ahead on the fake clock, while the callback never asks to stop. The
    // loop has to end through the close alone, within a few frames.
    t.fake.PostAt(t.fake.now + 50, TestPlatform::Close());
    int frames = 0;
    EXPECT_TRUE(t.Run([&](int) {
        ++frames;
        return false;
    }, 10));
    EXPECT_LE(frames, 6);
    // The window pointer becomes null once the close has destroyed it.
    EXPECT_FALSE(t.window());  // destroyed
    EXPECT_FALSE(t.impl->active);
    // Shutdown after a closed window still cleans up.
    t->System_Shutdown();
    // Shutdown must still release the platform's windows even though the window is already gone.
    EXPECT_TRUE(t.fake.windows().empty());
}

TEST(WindowProc, AltEnterTogglesTheModeWithoutAKeyEvent) {
    TestEngine t;
    ASSERT_TRUE(t->System_GetStateBool(STATE_WINDOWED));
    t.fake.SetKey(KEY_ALT, true);
    t.fake.Post(TestPlatform::SysKeyDown(KEY_ENTER));
    std::vector<InputEvent> events;
    t.RunFrames(1, 16, [&](int) {
        InputEvent ev;
        while (t->Input_GetEvent(&ev)) events.push_back(ev);
        // Enter never registers as held, since the combination is consumed before input handling.
        EXPECT_FALSE(t->Input_KeyDown(KEY_ENTER));
    });
    EXPECT_FALSE(t->System_GetStateBool(STATE_WINDOWED));
    EXPECT_TRUE(events.empty());
    // Held down, the repeats do not flip it back and forth.
    t.fake.Post(TestPlatform::SysKeyDown(KEY_ENTER, true));
    t.fake.Post(TestPlatform::SysKeyDown(KEY_ENTER, true));
    t.RunFrames(1);
    EXPECT_FALSE(t->System_GetStateBool(STATE_WINDOWED));
    t.fake.Post(TestPlatform::SysKeyDown(KEY_ENTER));
    t.RunFrames(1);
    EXPECT_TRUE(t->System_GetStateBool(STATE_WINDOWED));
}

TEST(WindowProc, OtherSystemKeysAreInput) {
    TestEngine t;
    t.fake.Post(TestPlatform::SysKeyDown(KEY_ALT));
    t.fake.Post(TestPlatform::SysKeyDown(KEY_X));
    t.fake.Post(TestPlatform::SysKeyUp(KEY_X));
    t.fake.Post(TestPlatform::SysKeyUp(KEY_ALT));
    std::vector<InputEvent> events;
    t.RunFrames(1, 16, [&](int) {
        InputEvent ev;
        while (t->Input_GetEvent(&ev)) events.push_back(ev);
        EXPECT_TRUE(t->Input_KeyDown(KEY_X));
        EXPECT_TRUE(t->Input_KeyDown(KEY_ALT));
    });
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].type, EVENT_KEY_DOWN);
    EXPECT_EQ(events[1].key, KEY_X);
    // The key pressed while Alt is held carries the Alt flag in its event.
    EXPECT_TRUE(events[1].flags & EVENTFLAG_ALT);
    EXPECT_EQ(events[3].type, EVENT_KEY_UP);
    EXPECT_EQ(events[3].key, KEY_ALT);
}

int g_gain = 0, g_lose = 0;
bool Gain() {
    ++g_gain;
    return false;
}
bool Lose() {
    ++g_lose;
    return false;
}

TEST(WindowProc, ActivationFollowsTheWindow) {
    g_gain = g_lose = 0;
    TestEngine t;
    t->System_SetStateFunc(STATE_FOCUS_GAIN_FUNC, &Gain);
    t->System_SetStateFunc(STATE_FOCUS_LOST_FUNC, &Lose);
    struct Step {
        platform::Message msg;
        bool active;
        int gained, lost;
    } steps[] = {
        {TestPlatform::Activate(true), true, 0, 0},         // no change
        {TestPlatform::Activate(false), false, 0, 1},
        {TestPlatform::Activate(false), false, 0, 1},       // no change
        {TestPlatform::Activate(true, true), false, 0, 1},  // still minimised
        {TestPlatform::Activate(true), true, 1, 1},
    };
    // Activity starts as true so the first step checks that a repeated activation does nothing.
    t.impl->active = true;
    // Each message goes straight to WindowProc, and the focus callbacks fire only on a real change
    // of activity. An activation while minimised leaves the window inactive.
    for (const auto& s : steps) {
        platform::Message m = s.msg;
        m.window = t.window();
        EXPECT_EQ(t.impl->WindowProc(m), 0);
        EXPECT_EQ(t.impl->active, s.active);
        EXPECT_EQ(g_gain, s.gained);
        EXPECT_EQ(g_lose, s.lost);
    }
}

TEST(WindowProc, ActivationIsIgnoredBeforeGraphicsStarts) {
    g_gain = g_lose = 0;
    // With initiate off, graphics never start, so activation messages must leave the active flag
    // and the focus callbacks untouched.
    TestEngine t(sjtest::EngineSetup{.initiate = false});
    t->System_SetStateFunc(STATE_FOCUS_LOST_FUNC, &Lose);
    // Messages sent while the window is being made, before graphics.
    platform::Message m = TestPlatform::Activate(false);
    t.impl->active = true;
    EXPECT_EQ(t.impl->WindowProc(m), 0);
    EXPECT_TRUE(t.impl->active);
    EXPECT_EQ(g_lose, 0);
}

TEST(WindowProc, DestroyPostsQuitAndCursorQueriesAreLeftAlone) {
    TestEngine t;
    platform::Message m;
    m.window = t.window();
    m.id = platform::MSG_SETCURSOR;
    EXPECT_EQ(t.impl->WindowProc(m), 0);
    // Destroying the window queues a quit message with code 0.
    t.fake.DestroyWindow(t.window());
    platform::Message q;
    ASSERT_TRUE(t.fake.PeekMessage(&q));
    EXPECT_EQ(q.id, platform::MSG_QUIT);
    EXPECT_EQ(q.wParam, 0u);
}

TEST(WindowProc, MessagesForADestroyedWindowAreDropped) {
    TestEngine t;
    platform::TestWindow* w = t.window();
    t.fake.Post(TestPlatform::KeyDown(KEY_A));
    t.fake.DestroyWindow(w);
    platform::Message m;
    ASSERT_TRUE(t.fake.PeekMessage(&m));
    EXPECT_EQ(m.id, platform::MSG_QUIT);
    // The key press posted before the window was destroyed is gone, and only the quit remains.
    EXPECT_FALSE(t.fake.PeekMessage(&m));
}

}  // namespace
