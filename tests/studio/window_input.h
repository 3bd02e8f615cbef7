// The scripted player's hands on a game run: its pointer and keys become the
// platform's input messages.
#pragma once

#include "platform/window/test_platform.h"
#include "tests/studio/player.h"
#include "tests/support/game_run.h"

namespace player {

class WindowInput : public Input {
public:
    explicit WindowInput(sjtest::GameRun& r) : run(r) {}
    void Move(int x, int y) override { run.Post(platform::TestPlatform::MouseMove(x, y)); }
    void Down(int x, int y) override { run.Post(platform::TestPlatform::ButtonDown(1, x, y)); }
    void Up(int x, int y) override { run.Post(platform::TestPlatform::ButtonUp(1, x, y)); }
    void Key(int vk, int chr) override {
        run.Post(platform::TestPlatform::KeyDown(vk, false, chr));
        run.Post(platform::TestPlatform::KeyUp(vk, chr));
    }
    sjtest::GameRun& run;
};

}  // namespace player
