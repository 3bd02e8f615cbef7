// The menus of the real game under an X server, with the data folder the
// build makes: a new player types a name, switches and deletes players,
// changes the music volume (heard at once), goes full screen and back,
// looks at the awards, starts a game, leaves with Exit and Yes, and finds
// player and options again after a restart. Input is synthetic, posted to
// the engine's window; positions are canvas pixels of the windowed game.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "game/interface/gui.h"
#include "game/interface/handlers.h"
#include "game/interface/options_files.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/studio/state.h"
#include "platform/audio/mixer.h"
#include "platform/window/test_platform.h"
#include "tests/support/game_run.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

using sjtest::ReadFile;

// The game as its entry starts it, in a folder of its own holding a copy of
// the built data folder.
class Game {
public:
    explicit Game(const fs::path& folder) {
        const fs::path data = fs::path(SJ_BIN_DIR) / "data";
        ok = fs::exists(data / "config/options.cfg") &&
             fs::exists(data / "textures/static/data.pak");
        if (!ok) return;
        if (!fs::exists(folder / "data")) {
            // As shipped, whatever was played in the build folder: nobody yet.
            sjtest::CopyShippedData(data, folder,
                                    std::string_view("\x01\x00\x00\x80\x3F\x33\x33\x33\x3F?", 10));
        }
        initiated = run.Start(folder.string());
    }

    // Rendered frames until done() holds (true) or `limit` frames have
    // been rendered (false). `each` runs in every frame before its render;
    // what it posts arrives in the next frame.
    bool RunUntil(const std::function<bool()>& done, int limit = 1500,
                  const std::function<void(int)>& each = {}) {
        int frames = 0;
        bool held = false;
        run.Run([&] {
            // The frame loop stops before the render of the frame in which
            // this returns true, so the limit counts rendered frames.
            if (done()) held = true;
            if (held || frames >= limit) return true;
            if (each) each(frames);
            ++frames;
            return false;
        });
        ended = quitRequested;
        return held;
    }
    void Frames(int n) { RunUntil([] { return false; }, n); }

    void Post(platform::Message m) { run.Post(m); }
    // Canvas to window pixels: the same in a window, scaled on a full screen.
    static int ScreenX(int x) {
        if (engine->System_GetStateBool(STATE_WINDOWED)) return x;
        return int(float(x) * canvasScaleX + canvasOffsetX);
    }
    static int ScreenY(int y) {
        if (engine->System_GetStateBool(STATE_WINDOWED)) return y;
        return int(float(y) * canvasScaleY + canvasOffsetY);
    }
    void MoveTo(int x, int y) { Post(platform::TestPlatform::MouseMove(ScreenX(x), ScreenY(y))); }
    void Button(bool down, int x, int y) {
        Post(down ? platform::TestPlatform::ButtonDown(1, ScreenX(x), ScreenY(y))
                  : platform::TestPlatform::ButtonUp(1, ScreenX(x), ScreenY(y)));
    }
    // A click: the pointer moves there (the GUI sees a move in the frame
    // after it), presses and releases, then a few frames.
    void Click(int x, int y) {
        MoveTo(x, y);
        Frames(1);
        Button(true, x, y);
        Frames(1);
        Button(false, x, y);
        Frames(2);
    }
    void Type(const std::string& text) {
        for (char c : text) {
            const int vk = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
            Post(platform::TestPlatform::KeyDown(vk, false, c));
            Post(platform::TestPlatform::KeyUp(vk, c));
            Frames(1);
        }
    }
    void Key(int vk) {
        Post(platform::TestPlatform::KeyDown(vk, false, 0));
        Post(platform::TestPlatform::KeyUp(vk, 0));
        Frames(2);
    }
    // Lets the shown windows slide to rest (the frame time is the real one).
    void Settle() {
        RunUntil([] {
            for (int i = 0; i < gui.count; ++i) {
                const GuiElement& e = gui.elements[i];
                if (e.kind == std::int32_t(GuiKind::Window) && e.visible &&
                    std::abs(e.y - e.restY) > 0.5f)
                    return false;
            }
            return true;
        }, 20000);
        Frames(2);
    }

    sjtest::GameRun run;
    bool ok = false;
    bool initiated = false;
    bool ended = false;  // the frame loop ended because the game quit
};

class MenusGui : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        folder = dir.path();
    }
    // From the first splash to the main menu.
    static void ToMainMenu(Game& g) {
        bool down = false;
        ASSERT_TRUE(g.RunUntil([] { return currentScreen == SCREEN_TITLE; }, 3000, [&](int) {
            // Clicks skip the splashes; loading runs by itself.
            if (currentScreen <= SCREEN_DEVELOPER_SPLASH) {
                g.Post(down ? platform::TestPlatform::ButtonUp(1, 400, 300)
                            : platform::TestPlatform::ButtonDown(1, 400, 300));
                down = !down;
            }
        }));
        g.Click(400, 300);
        ASSERT_EQ(currentScreen, SCREEN_MAIN_MENU);
        g.Settle();
    }
    sjtest::TempDir dir;
    fs::path folder;
};

#define START(g)                                                          \
    Game g(folder);                                                       \
    if (!g.ok) GTEST_SKIP() << "no data folder in " SJ_BIN_DIR;           \
    ASSERT_TRUE(g.initiated) << engine->System_GetErrorMessage()

TEST_F(MenusGui, PlayersOptionsAwardsStartAndExitThenARestartRemembers) {
    {
        START(g);
        ASSERT_STREQ(playerName, "?");
        ToMainMenu(g);
        // No player yet: the game asks for a name.
        ASSERT_TRUE(Gui_IsVisible("iw_create"));
        g.Type("Anna");
        g.Key(KEY_ENTER);
        EXPECT_STREQ(playerName, "Anna");
        EXPECT_STREQ(Gui_GetText("ilabelw"), "Welcome, Anna!");
        EXPECT_EQ(ReadFile(folder / "data/players/Anna.cfg").size(), kProfileFileSize);
        g.Settle();

        // A second player, then back to the first, then the second deleted.
        g.Click(590, 140);  // the plate's prompt
        g.Settle();
        ASSERT_TRUE(Gui_IsVisible("iw_profile"));
        g.Click(460, 362);  // Create
        g.Settle();
        g.Type("Bob");
        g.Click(540, 418);  // OK
        EXPECT_STREQ(playerName, "Bob");
        g.Settle();
        g.Click(590, 140);
        g.Settle();
        g.Click(540, 195);  // Anna's row
        EXPECT_STREQ(playerName, "Anna");
        g.Click(540, 418);  // OK
        g.Settle();
        EXPECT_STREQ(Gui_GetText("ilabelw"), "Welcome, Anna!");
        g.Click(590, 140);
        g.Settle();
        g.Click(540, 225);  // Bob's row
        g.Click(620, 362);  // Delete
        EXPECT_FALSE(fs::exists(folder / "data/players/Bob.cfg"));
        EXPECT_TRUE(fs::exists(folder / "data/players/Anna.cfg"));
        EXPECT_STREQ(playerName, "Anna");
        g.Click(540, 418);
        g.Settle();

        // The music volume is heard at once on the playing music.
        g.Click(590, 345);  // Options
        g.Settle();
        ASSERT_TRUE(optionsOpen);
        const int start = 430 + int(musicVolume * 100);
        g.MoveTo(start, 210);
        g.Frames(1);
        g.Button(true, start, 210);
        g.Frames(1);
        for (int x = start; x >= 450; x -= 10) {
            g.MoveTo(x, 210);
            g.Frames(1);
        }
        g.MoveTo(450, 210);
        g.Frames(1);
        g.Button(false, 450, 210);
        g.Frames(1);
        EXPECT_NEAR(musicVolume, 0.2f, 0.011f);
        const audio::ChannelInfo music = audio::GetMixer().Channel(musicRegistry.lastChannel);
        EXPECT_EQ(music.sample, musicRegistry.Find("menu"));
        EXPECT_EQ(music.volume, int(musicVolume * 100));

        // Full screen and back.
        g.Click(484, 344);
        EXPECT_EQ(Gui_GetChecked("icheck_fs"), 1);
        g.Click(400, 408);  // OK
        EXPECT_FALSE(optionsOpen);
        EXPECT_FALSE(engine->System_GetStateBool(STATE_WINDOWED));
        EXPECT_EQ(ReadFile(folder / "data/config/options.cfg")[0], 0);
        g.Settle();
        g.Click(590, 345);  // on the fitted canvas now
        g.Settle();
        EXPECT_EQ(Gui_GetChecked("icheck_fs"), 1);
        g.Click(484, 344);
        g.Click(400, 408);
        EXPECT_TRUE(engine->System_GetStateBool(STATE_WINDOWED));
        EXPECT_EQ(ReadFile(folder / "data/config/options.cfg")[0], 1);
        g.Settle();

        // The awards and back.
        g.Click(590, 405);
        g.Settle();
        EXPECT_TRUE(Gui_IsVisible("iw_aw"));
        g.Click(400, 525);  // OK
        EXPECT_FALSE(Gui_IsVisible("iw_aw"));
        g.Settle();

        // Day 1: Start Game leads straight to a new game, then the map.
        g.Click(590, 250);
        EXPECT_EQ(currentScreen, SCREEN_START_NEW_GAME);
        ASSERT_TRUE(g.RunUntil([] { return currentScreen == SCREEN_MAP; }, 300));
        EXPECT_TRUE(introPending);
        for (int page = 0; page < 3; ++page) g.Click(400, 300);
        g.Settle();
        g.Click(200, 515);  // Menu
        EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
        g.Settle();

        // Exit and Yes end the frame loop.
        g.Click(590, 465);
        g.Settle();
        ASSERT_TRUE(Gui_IsVisible("iw_exit"));
        g.MoveTo(320, 305);
        g.Frames(1);
        g.Button(true, 320, 305);
        g.Frames(1);
        g.Button(false, 320, 305);
        g.RunUntil([] { return false; }, 10);
        EXPECT_TRUE(quitRequested);
        EXPECT_TRUE(g.ended);
    }
    const std::string options = ReadFile(folder / "data/config/options.cfg");
    ASSERT_EQ(options.size(), kOptionsFileSize);
    EXPECT_EQ(options.substr(9, 5), std::string("Anna\0", 5));

    {
        START(g);  // a new run in the same folder
        EXPECT_STREQ(playerName, "Anna");
        EXPECT_NEAR(musicVolume, 0.2f, 0.011f);
        EXPECT_EQ(windowed, 1);
        ToMainMenu(g);
        EXPECT_FALSE(Gui_IsVisible("iw_create"));
        EXPECT_STREQ(Gui_GetText("ilabelw"), "Welcome, Anna!");
        EXPECT_EQ(musicRegistry.volume, int(musicVolume * 100));
        EXPECT_EQ(Gui_Element("ilist1").itemCount, 1);
    }
}

}  // namespace
