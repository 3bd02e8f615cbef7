// Runs the real game on the real engine, headless: the fake window system,
// a fake clock moved by a fixed step per frame, synthetic input posted as
// window messages, and a small data folder written for the test.
//
//   GameDriver g;                      // data written, engine initiated
//   g.Click(400, 300);                 // arrives before the next frame
//   g.Frames(3);                       // three frames of 16 ms
//   EXPECT_EQ(currentScreen, SCREEN_DEVELOPER_SPLASH);
#pragma once

#include <functional>
#include <memory>

#include "engine/helpers/engine_access.h"
#include "game/shell/shell.h"
#include "platform/audio/mixer.h"
#include "tests/game/fake_data.h"
#include "tests/game/game_test_util.h"
#include "tests/game/recording_engine.h"
#include "tests/support/test_engine.h"

namespace gametest {

struct DriverOptions {
    FakeDataOptions data;
    int desktopWidth = 1280;
    int desktopHeight = 1024;
    std::uint32_t stepMs = 16;
};

class GameDriver {
public:
    explicit GameDriver(const DriverOptions& options = {});
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Runs `count` frames (GameFrame then GameRender each); `each` runs at
    // the end of every frame with its index. Stops early when the game asks
    // to quit. Returns the number of frames run.
    int Frames(int count, const std::function<void(int)>& each = {});
    // Runs frames until pred() holds after a frame, at most `limit` frames;
    // returns the frames run, or -1 when pred never held.
    int FramesUntil(const std::function<bool()>& pred, int limit = 100000);

    // Left click at a canvas point (window coordinates in a window).
    void Click(int x, int y);
    void MoveMouse(int x, int y);
    void Post(const platform::Message& msg) { test->fake.Post(msg); }

    platform::TestPlatform& fake() { return test->fake; }
    EngineImpl* impl() { return test->impl; }
    bool initiated() const { return test->initiated; }

    TempDir dir;
    DriverOptions options;
    std::unique_ptr<sjtest::TestEngine> test;
    std::unique_ptr<RecordingEngine> rec;
};

}  // namespace gametest
