#include "tests/game/game_driver.h"

#include <cstring>

#include "game/interface/gui.h"
#include "game/studio/state.h"

namespace gametest {

namespace {

RecordingEngine* g_recorder = nullptr;

// The helpers reach the engine through the recorder as well.
Engine* RecorderSource() {
    EngineCreate(ENGINE_VERSION);  // the reference the helper gives back
    return g_recorder;
}

}  // namespace

GameDriver::GameDriver(const DriverOptions& opts) : options(opts) {
    WriteFakeData(dir.path(), options.data);
    audio::GetMixer().Reset();
    std::memset(static_cast<void*>(&gui), 0, sizeof(gui));
    mousePressed = mouseHeld = pointerOverGui = 0;

    // The fake window system must be up before the desktop is measured; the
    // test engine installs it first thing, so measure inside configure.
    sjtest::EngineSetup setup;
    setup.initiate = true;
    setup.configure = [this](Engine* e) {
        rec = std::make_unique<RecordingEngine>(e);
        g_recorder = rec.get();
        helpers::SetEngineSource(&RecorderSource);
        PointEngineAt(static_cast<EngineImpl*>(e), dir.path());
        platform::TestPlatform::Current()->desktop = {options.desktopWidth,
                                                      options.desktopHeight, 32};
        engine = rec.get();
        MeasureDesktop();
        ConfigureEngine();
    };
    test = std::make_unique<sjtest::TestEngine>(setup);
    if (test->initiated) StartGame();
}

GameDriver::~GameDriver() {
    ShellShutdown();
    engine = nullptr;
    test.reset();
    helpers::SetEngineSource(nullptr);
    g_recorder = nullptr;
    audio::GetMixer().Reset();
}

int GameDriver::Frames(int count, const std::function<void(int)>& each) {
    int rendered = 0;
    if (count <= 0) return 0;
    // A frame function that returns true ends the loop before that frame's
    // render, so the loop is told to stop in the frame after the last.
    test->Run(
        [&](int) { return GameFrame() || rendered >= count; },
        options.stepMs,
        [&] {
            GameRender();
            if (each) each(rendered);
            ++rendered;
        });
    return rendered;
}

int GameDriver::FramesUntil(const std::function<bool()>& pred, int limit) {
    int rendered = 0;
    bool held = false;
    test->Run(
        [&](int) { return GameFrame() || held || rendered >= limit; },
        options.stepMs,
        [&] {
            GameRender();
            ++rendered;
            held = pred();
        });
    return held ? rendered : -1;
}

void GameDriver::Click(int x, int y) {
    test->fake.cursorX = x;
    test->fake.cursorY = y;
    test->fake.Post(platform::TestPlatform::MouseMove(x, y));
    test->fake.Post(platform::TestPlatform::ButtonDown(1, x, y));
    test->fake.Post(platform::TestPlatform::ButtonUp(1, x, y));
}

void GameDriver::MoveMouse(int x, int y) {
    test->fake.cursorX = x;
    test->fake.cursorY = y;
    test->fake.Post(platform::TestPlatform::MouseMove(x, y));
}

}  // namespace gametest
