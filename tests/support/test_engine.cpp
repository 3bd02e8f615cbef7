/*
 * Builds and drives an engine for tests. The constructor creates the engine, applies the setup's
 * states and the optional configure callback, then initiates only when asked. Run bridges the
 * engine's plain function-pointer callbacks to std::function objects through the file-scope g_run.
 * After each frame it moves the fake clock on by the step. Nested runs work because Run saves the
 * outer state and the engine's previous callbacks, then restores both after System_Start returns.
 */
#include "tests/support/test_engine.h"

namespace sjtest {

namespace {

// Points at Run's arguments and locals; valid only while that Run's System_Start is executing.
struct RunState {
    const std::function<bool(int)>* frame = nullptr;
    const std::function<void()>* render = nullptr;
    platform::TestPlatform* fake = nullptr;
    std::uint32_t step = 0;
    int index = 0;
};
RunState* g_run = nullptr;

bool FrameTrampoline() {
    RunState* r = g_run;
    // With no run in progress, returning true makes the loop stop at once.
    if (!r) return true;
    bool stop = (*r->frame)(r->index++);
    r->fake->Advance(r->step);
    // Guards against a frame function that never ends the loop: the 100000th call returns true
    // whatever frame said.
    return stop || r->index >= 100000;
}

bool RenderTrampoline() {
    if (g_run && g_run->render && *g_run->render) (*g_run->render)();
    // Always false, so rendering never ends the loop.
    return false;
}

}  // namespace

TestEngine::TestEngine(const EngineSetup& setup) {
    engine = EngineCreate(ENGINE_VERSION);
    // static_cast of a null pointer stays null, so impl is null whenever engine is.
    impl = static_cast<EngineImpl*>(engine);
    if (!engine) return;
    engine->System_SetStateBool(STATE_WINDOWED, setup.windowed);
    engine->System_SetStateBool(STATE_SHOW_SPLASH, setup.showSplash);
    engine->System_SetStateBool(STATE_USE_SOUND, setup.useSound);
    engine->System_SetStateInt(STATE_FPS, setup.fps);
    if (setup.configure) setup.configure(engine);
    if (setup.initiate) initiated = engine->System_Initiate();
}

TestEngine::~TestEngine() {
    if (!engine) return;
    engine->System_Shutdown();
    engine->Release();
}

bool TestEngine::Run(const std::function<bool(int)>& frame,
                     std::uint32_t stepMs,
                     const std::function<void()>& render) {
    RunState state;
    state.frame = &frame;
    state.render = &render;
    state.fake = &fake;
    state.step = stepMs;
    // Saved so a Run started from inside another Run's frame hands control back to the outer one.
    RunState* outer = g_run;
    g_run = &state;
    EngineCallback oldFrame = engine->System_GetStateFunc(STATE_FRAME_FUNC);
    EngineCallback oldRender = engine->System_GetStateFunc(STATE_RENDER_FUNC);
    engine->System_SetStateFunc(STATE_FRAME_FUNC, &FrameTrampoline);
    engine->System_SetStateFunc(STATE_RENDER_FUNC,
                                render ? &RenderTrampoline : nullptr);
    bool result = engine->System_Start();
    engine->System_SetStateFunc(STATE_FRAME_FUNC, oldFrame);
    engine->System_SetStateFunc(STATE_RENDER_FUNC, oldRender);
    g_run = outer;
    return result;
}

bool TestEngine::RunFrames(int count, std::uint32_t stepMs,
                           const std::function<void(int)>& each) {
    // Returns true without starting the engine.
    if (count <= 0) return true;
    return Run(
        [&](int i) {
            if (each) each(i);
            // For count 3 the calls get 0, 1 and 2, and only the call for 2 returns true, so
            // exactly three frames run.
            return i + 1 >= count;
        },
        stepMs);
}

}  // namespace sjtest
