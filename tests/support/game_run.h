// The real game started the way its entry starts it, for tests under an X
// server: the engine's folder set first, the frame loop run with a hook,
// and synthetic input posted to the engine's window.
//
//   sjtest::GameRun run;
//   if (!run.Start(folder)) ...;            // initiated, first screen up
//   run.Run([&] { return currentScreen == SCREEN_TITLE; });
//
// Only one run may be started at a time (the game and its engine are one
// per process).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/engine_impl.h"
#include "platform/window/messages.h"

namespace sjtest {

// A copy of the shipped data folder `shipped` as `folder`/data, as a new
// install has it: no players, and an options file that starts with
// `optionsHead` (the rest zeros).
void CopyShippedData(const std::filesystem::path& shipped, const std::filesystem::path& folder,
                     std::string_view optionsHead);

class GameRun {
public:
    GameRun() = default;
    ~GameRun();  // ends a started run
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Starts the game on `folder` (which holds its data folder) without a
    // sound card. `beforeConfigure` runs once the engine exists and points
    // at the folder, before the game configures it. Returns whether the
    // engine initiated; the first screen is up when it did.
    bool Start(const std::string& folder, const std::function<void()>& beforeConfigure = {});

    // Runs the frame loop; after every frame function `hook` is called, and
    // the loop ends when it returns true (or when the game quits).
    void Run(const std::function<bool()>& hook);

    // Posts to the engine's window.
    void Post(platform::Message m);

    bool initiated = false;
    EngineImpl* impl = nullptr;

private:
    bool started_ = false;
};

}  // namespace sjtest
