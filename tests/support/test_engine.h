// An engine for tests: the fake window system installed, the engine created
// and (by default) initiated, all without an X server. With no native
// window the graphics part runs its headless device.
//
//   sjtest::TestEngine t;                 // initiated, windowed 800x600
//   t.fake.Post(t.fake.KeyDown(KEY_A));
//   t.RunFrames(1, 16, [&](int) { EXPECT_TRUE(t->Input_KeyDown(KEY_A)); });
//
// Only one TestEngine may exist at a time (the engine is one per process).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "engine/core/engine_impl.h"
#include "engine/engine.h"
#include "platform/window/test_platform.h"

namespace sjtest {

// Makes the engine's relative paths resolve inside folder (cut to fit).
inline void PointEngineAt(EngineImpl* impl, const std::string& folder) {
    const std::string p = folder + "/";
    std::memset(impl->appPath, 0, sizeof(impl->appPath));
    std::memcpy(impl->appPath, p.c_str(), std::min(p.size(), sizeof(impl->appPath) - 1));
}

struct EngineSetup {
    bool initiate = true;
    bool windowed = true;
    int fps = 0;
    bool showSplash = false;
    bool useSound = false;
    // Anything else to set before System_Initiate.
    std::function<void(Engine*)> configure = {};
};

class TestEngine {
public:
    explicit TestEngine(const EngineSetup& setup = EngineSetup());
    ~TestEngine();  // System_Shutdown and Release
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    platform::TestPlatform fake;  // first in, last out
    Engine* engine = nullptr;
    EngineImpl* impl = nullptr;
    bool initiated = false;

    Engine* operator->() const { return engine; }

    // Runs System_Start with `frame` as the frame function (and `render`,
    // when given, as the render function). After each call of `frame` the
    // fake clock moves on by stepMs, standing for the frame's work. `frame`
    // gets the frame's index and returns true to end the loop. Returns
    // what System_Start returned. Ends on its own after 100000 frames.
    bool Run(const std::function<bool(int)>& frame, std::uint32_t stepMs = 16,
             const std::function<void()>& render = {});

    // Runs exactly `count` frames; `each` (when given) is called in each.
    bool RunFrames(int count, std::uint32_t stepMs = 16,
                   const std::function<void(int)>& each = {});

    // The engine's window in the fake (null before initiation).
    platform::TestWindow* window() const { return fake.window(); }
};

}  // namespace sjtest
