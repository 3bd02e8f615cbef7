// The frame loop on the fake clock: pacing, the early wake, the long-frame
// clamp, FPS counting, suspension and the order of the callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gpu/gpu.h"

#include "tests/support/test_engine.h"

namespace {

using sjtest::EngineSetup;
using sjtest::TestEngine;

EngineSetup Paced(int fps) {
    EngineSetup s;
    s.fps = fps;
    return s;
}

TEST(FrameLoop, FrameAtOrAboveTheStepRunsWithTheMeasuredTime) {
    struct Case {
        int fps;
        unsigned stepMs;    // what each frame takes
        float delta;        // what the frame after it sees
    } cases[] = {
        {60, 17, 0.017f}, {60, 16, 0.016f}, {60, 40, 0.040f},
        {0, 17, 0.017f},  {-1, 5, 0.005f},  {30, 200, 0.2f},
    };
    for (auto c : cases) {
        TestEngine t(Paced(c.fps));
        ASSERT_TRUE(t.initiated);
        std::vector<float> deltas;
        t.RunFrames(4, c.stepMs, [&](int) { deltas.push_back(t->Timer_GetDelta()); });
        ASSERT_EQ(deltas.size(), 4u);
        for (std::size_t i = 1; i < deltas.size(); ++i)
            EXPECT_FLOAT_EQ(deltas[i], c.delta) << "fps " << c.fps << " step " << c.stepMs;
    }
}

TEST(FrameLoop, LongFrameIsClamped) {
    struct Case {
        int fps;
        float delta;
    } cases[] = {{60, 0.016f}, {25, 0.04f}, {0, 0.01f}, {-1, 0.01f}};
    for (auto c : cases) {
        TestEngine t(Paced(c.fps));
        std::vector<float> deltas;
        t.RunFrames(3, 500, [&](int) { deltas.push_back(t->Timer_GetDelta()); });
        ASSERT_EQ(deltas.size(), 3u);
        EXPECT_FLOAT_EQ(deltas[1], c.delta) << "fps " << c.fps;
        EXPECT_FLOAT_EQ(deltas[2], c.delta) << "fps " << c.fps;
    }
}

TEST(FrameLoop, TimeIsTheSumOfTheDeltas) {
    TestEngine t;
    EXPECT_FLOAT_EQ(t->Timer_GetDelta(), 0.0f);
    EXPECT_FLOAT_EQ(t->Timer_GetTime(), 0.0f);
    float sum = 0.0f;
    t.RunFrames(5, 500, [&](int) {
        sum += t->Timer_GetDelta();
        EXPECT_FLOAT_EQ(t->Timer_GetTime(), sum);
    });
    // One short first frame, then four clamped ones of 0.01 s: far less
    // than the 2 s that passed on the clock.
    EXPECT_LT(t->Timer_GetTime(), 0.1f);
}

TEST(FrameLoop, PacedLoopSleepsUntilThreeMillisecondsAreLeft) {
    TestEngine t(Paced(60));  // 16 ms step
    std::vector<std::size_t> sleepsAt;
    std::vector<std::uint32_t> startedAt;
    t.RunFrames(4, 5, [&](int) {
        sleepsAt.push_back(t.fake.sleeps.size());
        startedAt.push_back(t.fake.now);
    });
    ASSERT_EQ(sleepsAt.size(), 4u);
    for (std::size_t i = 2; i < sleepsAt.size(); ++i) {
        // A 5 ms frame: sleeps at 5..12 ms (8 of 1 ms), then busy-waits the
        // last 3 ms to the 16 ms step.
        EXPECT_EQ(sleepsAt[i] - sleepsAt[i - 1], 8u) << i;
        EXPECT_EQ(startedAt[i] - startedAt[i - 1], 16u) << i;
    }
    for (std::uint32_t s : t.fake.sleeps) EXPECT_EQ(s, 1u);
}

TEST(FrameLoop, UnpacedLoopNeverSleeps) {
    for (int fps : {0, -1}) {
        TestEngine t(Paced(fps));
        std::size_t before = t.fake.sleeps.size();
        t.RunFrames(20, 3);
        EXPECT_EQ(t.fake.sleeps.size(), before) << fps;
    }
}

// Vertical sync asked for but refused by the driver: the loop waits out
// the display's refresh period itself.
struct RefusedVsync {
    explicit RefusedVsync(int refresh) {
        gpu::ResetHeadlessAdapter();
        gpu::HeadlessDefaults().swapIntervalRefused = true;
        gpu::HeadlessDefaults().desktop.refresh = refresh;
    }
    ~RefusedVsync() { gpu::ResetHeadlessAdapter(); }
};

TEST(FrameLoop, RefusedVsyncPacesToTheDisplayRefresh) {
    struct Case {
        int refresh;     // what the display reports (0 = unknown)
        unsigned work;   // ms each frame takes
        int rate;        // frames a second expected
    } cases[] = {{60, 2, 60}, {0, 2, 60}, {75, 5, 75}, {144, 1, 144}, {60, 12, 60}};
    for (auto c : cases) {
        RefusedVsync refused(c.refresh);
        TestEngine t(Paced(-1));
        ASSERT_TRUE(t.initiated);
        std::vector<std::uint32_t> at;
        std::vector<float> deltas;
        const int frames = c.rate + 1;
        t.RunFrames(frames + 1, c.work, [&](int) {
            at.push_back(t.fake.now);
            deltas.push_back(t->Timer_GetDelta());
        });
        ASSERT_EQ(at.size(), std::size_t(frames + 1));
        const double period = 1000.0 / c.rate;
        for (std::size_t i = 2; i < at.size(); ++i) {
            const std::uint32_t gap = at[i] - at[i - 1];
            EXPECT_GE(gap, unsigned(period)) << c.refresh << " frame " << i;
            EXPECT_LE(gap, unsigned(period) + 1) << c.refresh << " frame " << i;
            EXPECT_FLOAT_EQ(deltas[i], gap / 1000.0f);
        }
        // A second's worth of frames takes a second, to the millisecond.
        EXPECT_NEAR(double(at.back() - at[1]), period * (frames - 1), 1.0) << c.refresh;
        // The wait is slept, not spun, and in a wake-up or two a frame.
        double slept = 0;
        for (std::uint32_t ms : t.fake.sleeps) slept += ms;
        EXPECT_GE(slept, (period - c.work - 1.0) * (frames - 1)) << c.refresh;
        EXPECT_LE(double(t.fake.sleeps.size()), 2.0 * (frames + 1)) << c.refresh;
    }
}

TEST(FrameLoop, RefusedVsyncLetsSlowFramesRunBackToBack) {
    RefusedVsync refused(60);
    TestEngine t(Paced(-1));
    std::vector<std::uint32_t> at;
    t.RunFrames(6, 25, [&](int) { at.push_back(t.fake.now); });
    ASSERT_EQ(at.size(), 6u);
    for (std::size_t i = 2; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 25u) << i;
}

TEST(FrameLoop, OnlyVsyncRequestsFallBackToSelfPacing) {
    RefusedVsync refused(60);
    for (int fps : {0, 100}) {
        TestEngine t(Paced(fps));
        std::vector<std::uint32_t> at;
        t.RunFrames(5, 3, [&](int) { at.push_back(t.fake.now); });
        ASSERT_EQ(at.size(), 5u);
        // 0 stays unpaced; 100 keeps its own 10 ms step.
        EXPECT_EQ(at[4] - at[3], fps == 0 ? 3u : 10u) << fps;
    }
}

TEST(FrameLoop, RenderFollowsFrameUnlessTheFrameEndsTheLoop) {
    TestEngine t;
    std::vector<char> order;
    bool result = t.Run(
        [&](int i) {
            order.push_back('f');
            return i == 2;
        },
        16, [&] { order.push_back('r'); });
    EXPECT_TRUE(result);
    EXPECT_EQ(std::string(order.begin(), order.end()), "frfrf");
}

TEST(FrameLoop, FpsCountsTheFramesOfTheLastSecond) {
    TestEngine t;
    int firstCounted = -1;
    int value = 0;
    t.Run(
        [&](int i) {
            if (firstCounted < 0 && t->Timer_GetFPS() != 0) {
                firstCounted = i;
                value = t->Timer_GetFPS();
            }
            return i >= 250;
        },
        10);
    // The frame that rolls the counter over reports the frames before it
    // (each 10 ms apart, so about a second's worth).
    ASSERT_GT(firstCounted, 0);
    EXPECT_EQ(value, firstCounted);
    EXPECT_NEAR(value, 100, 1);
}

TEST(FrameLoop, PowerIsReadAgainOnceASecond) {
    TestEngine t;
    ASSERT_EQ(t->System_GetStateInt(STATE_POWER_STATUS), -1);
    std::vector<int> seen;
    t.Run(
        [&](int i) {
            if (i == 0) t.fake.power = {0, 1, 64};  // unplugged
            seen.push_back(t->System_GetStateInt(STATE_POWER_STATUS));
            return i >= 150;
        },
        10);
    // Unchanged until the counter rolls over, then the new reading.
    EXPECT_EQ(seen[1], -1);
    EXPECT_EQ(seen[50], -1);
    EXPECT_EQ(seen.back(), 64);
}

TEST(FrameLoop, QuitMessageEndsTheLoopNormally) {
    TestEngine t;
    t.fake.PostAt(t.fake.now + 100, t.fake.KeyDown(KEY_A));
    t.fake.PostAt(t.fake.now + 100, platform::Message{nullptr, platform::MSG_QUIT});
    int frames = 0;
    EXPECT_TRUE(t.Run([&](int) {
        ++frames;
        return false;
    }, 10));
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 11);
    EXPECT_FALSE(t.fake.hitDeadline);
    // The key arrived in the last pass and was cleared with the loop.
    InputEvent ev;
    EXPECT_FALSE(t->Input_GetEvent(&ev));
    EXPECT_FALSE(t.impl->active);
}

int g_gained = 0, g_lost = 0;
bool OnLost() {
    ++g_lost;
    return false;
}
bool OnGained() {
    ++g_gained;
    return false;
}

TEST(FrameLoop, InactiveWindowRunsNoFrameButStillPumps) {
    g_gained = g_lost = 0;
    TestEngine t;
    t->System_SetStateFunc(STATE_FOCUS_LOST_FUNC, &OnLost);
    t->System_SetStateFunc(STATE_FOCUS_GAIN_FUNC, &OnGained);
    const std::uint32_t start = t.fake.now;
    t.fake.Post(t.fake.Activate(false));
    t.fake.PostAt(start + 50, t.fake.KeyDown(KEY_B));
    t.fake.PostAt(start + 100, t.fake.Activate(true));
    std::uint32_t firstFrameAt = 0;
    bool sawKey = false;
    t.Run([&](int) {
        firstFrameAt = t.fake.now;
        InputEvent ev;
        while (t->Input_GetEvent(&ev))
            if (ev.type == EVENT_KEY_DOWN && ev.key == KEY_B) sawKey = true;
        return true;
    });
    EXPECT_GE(firstFrameAt, start + 100);
    EXPECT_TRUE(sawKey);  // queued while inactive, seen in the next frame
    EXPECT_GE(t.fake.sleeps.size(), 99u);  // 1 ms naps while inactive
    EXPECT_EQ(g_lost, 1);
    EXPECT_EQ(g_gained, 1);
}

TEST(FrameLoop, DontSuspendKeepsFramesRunning) {
    TestEngine t;
    t->System_SetStateBool(STATE_DONT_SUSPEND, true);
    t.fake.Post(t.fake.Activate(false));
    int frames = 0;
    t.Run([&](int i) {
        ++frames;
        return i >= 9;
    });
    EXPECT_EQ(frames, 10);
    EXPECT_FALSE(t.impl->active);
}

TEST(FrameLoop, InputIsClearedAfterEachFrame) {
    TestEngine t;
    t.fake.Post(t.fake.KeyDown(KEY_C));
    std::vector<bool> down;
    t.RunFrames(2, 16, [&](int) { down.push_back(t->Input_KeyDown(KEY_C)); });
    EXPECT_EQ(down, (std::vector<bool>{true, false}));
}

int g_childFrames = 0;
bool ChildFrame() {
    ++g_childFrames;
    return false;
}

TEST(FrameLoop, ChildModeRunsOneFrameAndLeavesMessagesToTheHost) {
    int host = 0;
    EngineSetup s;
    s.configure = [&](Engine* e) { e->System_SetStateHwnd(STATE_HWND_PARENT, &host); };
    TestEngine t(s);
    ASSERT_TRUE(t.initiated);
    g_childFrames = 0;
    t->System_SetStateFunc(STATE_FRAME_FUNC, &ChildFrame);
    t.fake.Post(t.fake.KeyDown(KEY_D));
    EXPECT_TRUE(t->System_Start());
    EXPECT_EQ(g_childFrames, 1);
    EXPECT_EQ(t.fake.PendingCount(), 1u);
    EXPECT_TRUE(t->System_Start());
    EXPECT_EQ(g_childFrames, 2);
}

TEST(FrameLoop, FrameFunctionRemovedMidRunEndsTheLoop) {
    TestEngine t;
    int frames = 0;
    // The trampoline is replaced by null from inside the frame.
    EXPECT_TRUE(t.Run([&](int) {
        ++frames;
        t->System_SetStateFunc(STATE_FRAME_FUNC, nullptr);
        return false;
    }));
    EXPECT_EQ(frames, 1);
}

TEST(FrameLoop, SplashRunsBeforeInitiateReturnsAndRestoresTheCallbacks) {
    EngineSetup s;
    s.initiate = false;
    s.showSplash = true;
    TestEngine t(s);
    t->System_SetStateFunc(STATE_FRAME_FUNC, &ChildFrame);
    g_childFrames = 0;
    ASSERT_TRUE(t->System_Initiate());
    ASSERT_FALSE(t.fake.sleeps.empty());
    EXPECT_EQ(t.fake.sleeps.front(), 200u);
    EXPECT_EQ(g_childFrames, 0);  // the client's frame function did not run
    EXPECT_EQ(t->System_GetStateFunc(STATE_FRAME_FUNC), &ChildFrame);
    EXPECT_EQ(t->System_GetStateFunc(STATE_RENDER_FUNC), nullptr);
    // The splash lasts 1.25 s of frame time.
    EXPECT_GE(t->Timer_GetTime(), 1.25f);
    EXPECT_LT(t->Timer_GetTime(), 1.3f);
}

TEST(FrameLoop, ClosingDuringTheSplashEndsTheClientLoopToo) {
    EngineSetup s;
    s.initiate = false;
    s.showSplash = true;
    TestEngine t(s);
    t.fake.PostAt(t.fake.now + 500, t.fake.Close());
    ASSERT_TRUE(t->System_Initiate());
    int frames = 0;
    EXPECT_TRUE(t.Run([&](int) {
        ++frames;
        return false;
    }));
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(t.fake.hitDeadline);
}

}  // namespace
