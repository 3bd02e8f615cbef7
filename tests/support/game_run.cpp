/*
 * Starts the real game inside the test process and drives it. Start creates the engine, points its
 * relative paths at the test folder, lets the caller adjust it, then configures, initiates and
 * starts the game. Run swaps in a frame function that also calls the test's hook, reached through
 * a file-scope pointer set only for that call. Post addresses platform messages to the engine's
 * window, so it needs a Start that created the engine.
 */
#include "tests/support/game_run.h"

#include <cstdlib>

#include "game/interface/options_files.h"
#include "game/shell/shell.h"
#include "platform/audio/squall.h"
#include "platform/window/window.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_files.h"

namespace sjtest {

void CopyShippedData(const std::filesystem::path& shipped, const std::filesystem::path& folder,
                     std::string_view optionsHead) {
    namespace fs = std::filesystem;
    // Copies the shipped tree, then removes and recreates the players folder so the copy starts
    // with no players.
    fs::copy(shipped, folder / "data", fs::copy_options::recursive);
    fs::remove_all(folder / "data/players");
    fs::create_directories(folder / "data/players");
    std::string options(optionsHead);
    // Pads with zeros up to kOptionsFileSize; a longer head is cut to that size.
    options.resize(kOptionsFileSize, '\0');
    WriteFile(folder / "data/config/options.cfg", options);
}

namespace {

// Non-null only while Run is inside System_Start; HookedFrame dereferences it without a check.
const std::function<bool()>* g_hook = nullptr;

// The game's frame runs first so the hook sees its results; the hook is still called on the
// quitting frame, and either one ends the loop.
bool HookedFrame() {
    const bool quit = GameFrame();
    return (*g_hook)() || quit;
}

}  // namespace

bool GameRun::Start(const std::string& folder, const std::function<void()>& beforeConfigure) {
    // No sound card needed; the mix still runs on SDL's audio thread.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The destructor needs both this flag and a created engine, so a failed CreateGameEngine
    // leaves nothing to release.
    started_ = true;
    if (!CreateGameEngine()) return false;
    impl = static_cast<EngineImpl*>(engine);
    PointEngineAt(impl, folder);
    if (beforeConfigure) beforeConfigure();
    ConfigureEngine();
    initiated = engine->System_Initiate();
    if (initiated) StartGame();
    return initiated;
}

GameRun::~GameRun() {
    if (!started_ || !engine) return;
    ReleaseGameEngine();
    SQUALL_Free();
}

void GameRun::Run(const std::function<bool()>& hook) {
    g_hook = &hook;
    engine->System_SetStateFunc(STATE_FRAME_FUNC, &HookedFrame);
    engine->System_Start();
    // Restores the plain frame function and clears the pointer, so a later System_Start never
    // calls a hook that no longer exists.
    engine->System_SetStateFunc(STATE_FRAME_FUNC, &GameFrame);
    g_hook = nullptr;
}

void GameRun::Post(platform::Message m) {
    m.window = impl->window;
    platform::Sys().PostMessage(m);
}

}  // namespace sjtest
