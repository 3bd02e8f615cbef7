// The studio of the real game in a real window under an X server, played by
// the scripted player, with pictures taken on the way: the main menu with a
// hovered button, an intro page, the shop, a day in
// each of the three places, the results, the "Sorry" banner and a
// group-photo round. The pictures go to $SJ_SHOTS_DIR when it is set (to
// look at), else to a temporary folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>

#include "engine/engine.h"
#include "game/interface/gui.h"
#include "game/interface/handlers.h"
#include "game/interface/options_files.h"
#include "game/shell/shell.h"
#include "game/studio/studio.h"
#include "platform/window/test_platform.h"
#include "tests/studio/player.h"
#include "tests/studio/window_input.h"
#include "tests/support/game_run.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {


class StudioGui : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path data = fs::path(SJ_BIN_DIR) / "data";
        if (!fs::exists(data / "textures/static/data.pak")) GTEST_SKIP() << "no data folder";
        folder = dir.path();
        // Windowed, music off.
        sjtest::CopyShippedData(data, folder, std::string_view("\x01\x00\x00\x80\x3F\x00\x00\x00\x00?", 10));
        const char* env = std::getenv("SJ_SHOTS_DIR");
        shots = env && *env ? fs::path(env) : folder / "shots";
        fs::create_directories(shots);
    }

    // Frames until done() holds, at most `limit`; the bot acts in each.
    bool RunUntil(const std::function<bool()>& done, int limit) {
        int frames = 0;
        bool held = false;
        run.Run([&] {
            if (done()) held = true;
            if (held || frames >= limit) return true;
            if (bot) bot->Frame();
            ++frames;
            return false;
        });
        return held;
    }
    void Frames(int n) { RunUntil([] { return false; }, n); }
    // Real seconds of play (the frame time is the real one here).
    void Seconds(float s) {
        const float end = engine->Timer_GetTime() + s;
        RunUntil([end] { return engine->Timer_GetTime() >= end; }, 100000);
    }
    // The picture of the last frame shown.
    void Shot(const std::string& name) {
        Frames(1);
        const fs::path file = shots / (name + ".bmp");
        engine->System_Snapshot(file.string().c_str());
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_GT(fs::file_size(file), 800u * 600u * 3u) << file;
    }

    void Pause() { paused = std::move(bot); }
    void Resume() { bot = std::move(paused); }
    static bool Settled(const char* window) {
        return Gui_IsVisible(window) && std::abs(Gui_GetY(window) - Gui_Element(window).restY) < 1;
    }

    sjtest::TempDir dir;
    fs::path folder, shots;
    sjtest::GameRun run;
    std::unique_ptr<player::WindowInput> input;
    std::unique_ptr<player::Bot> bot, paused;
};

TEST_F(StudioGui, TheStudioInEachPlaceTheShopResultsAndAGroupPhoto) {
    ASSERT_TRUE(run.Start(folder.string())) << engine->System_GetErrorMessage();
    input = std::make_unique<player::WindowInput>(run);
    player::Style style;
    style.name = kDebugProfileName;  // Space ends a day, X tops up the bank
    bot = std::make_unique<player::Bot>(*input, style);

    // The main menu with the pointer on a button and on "Start Game".
    ASSERT_TRUE(RunUntil([] { return currentScreen == SCREEN_MAIN_MENU && Settled("iw_main_menu"); }, 6000));
    Pause();
    const float menuTop = Gui_GetY("iw_main_menu");
    input->Move(590, int(menuTop) + 175);
    Frames(30);
    Shot("menu_hover");
    input->Move(590, int(menuTop) + 80);
    Frames(30);
    Shot("menu_start_hover");
    Resume();

    // The intro page that tells who runs to the stations.
    ASSERT_TRUE(RunUntil([] { return currentScreen == SCREEN_MAP && introPending && introPage == 1; }, 6000));
    Pause();
    Frames(90);
    Shot("intro_page2");
    Resume();

    // A new game: day 1 with its tutorial, its award, its results.
    ASSERT_TRUE(RunUntil([] { return currentScreen == SCREEN_DAY && currentHint == 2; }, 6000));
    Pause();
    Frames(10);
    Shot("day1_hint");
    Resume();
    ASSERT_TRUE(RunUntil([] { return Settled("iw_aw"); }, 6000));
    Pause();
    Shot("award");
    Resume();
    ASSERT_TRUE(RunUntil([] { return resultsShown && Settled("iw_fin"); }, 3000));
    Pause();
    Seconds(1);
    Shot("results_day1");
    Resume();

    // The shop on day 2's map, with the printer chosen.
    bot->style.topUps = 2;
    bot->style.buy = {"print2"};
    ASSERT_TRUE(RunUntil([] { return shopMode && shopItemChosen; }, 3000));
    Pause();
    Frames(20);
    Shot("shop");
    Resume();
    ASSERT_TRUE(RunUntil([] { return currentScreen == SCREEN_DAY; }, 3000));
    EXPECT_STREQ(Studio_Station("print").name, "print2");

    // Place 0 at work; then Space ends the day.
    Seconds(15);
    Shot("day_place0");
    Pause();
    input->Key(KEY_SPACE, ' ');
    ASSERT_TRUE(RunUntil([] { return resultsShown && Settled("iw_fin"); }, 600));
    Seconds(2);
    Shot("results");
    Resume();

    // Day 3 opens with the group-photo round.
    ASSERT_TRUE(RunUntil([] { return groupPhotoMode && zoomTimer >= 0.5f; }, 3000));
    ASSERT_TRUE(RunUntil([this] { return bot->stats.roundsPlaced >= 2; }, 3000));
    Frames(5);
    Shot("group_arranging");
    ASSERT_TRUE(RunUntil([] { return photoTimer > 1200; }, 6000));
    Shot("group_spin");
    ASSERT_TRUE(RunUntil([] { return photoTaken != 0; }, 600));
    Pause();
    Frames(30);
    Shot("group_card");
    Resume();
    ASSERT_TRUE(RunUntil([] { return currentScreen == SCREEN_MAP && Gui_GetY("iw_map") < 30; }, 3000));
    Shot("map");

    // Place 1, with the "Sorry" banner, and place 2 with every upgrade and
    // the dog.
    for (const auto& [day, inPlace, name] :
         {std::tuple{14, 4, "day_place1"}, std::tuple{25, 5, "day_place2"}}) {
        currentDay = day;
        daysInPlace = inPlace;
        if (day == 25) {
            const char* top[] = {"photo3", "print3", "pstol3", "bstol3", "table2", "trash2", "lister3"};
            for (int i = 0; i < kStationLevelCount; ++i) CopyName(stationLevelNames[i], top[i]);
            Studio_ResetStations();
        }
        ASSERT_TRUE(RunUntil([] { return currentScreen == SCREEN_DAY && zoomTimer >= 0.5f; }, 3000));
        Seconds(12);
        Shot(name);
        if (day == 25) {
            dog.nextDelay = 1;  // it comes at once
            ASSERT_TRUE(RunUntil([] { return dog.active && dog.opacity >= 255; }, 600));
            Pause();
            Frames(10);
            Shot("dog");
            Resume();
            break;
        }
        // The studio empties after closing time below the target.
        Pause();
        dayClock.clockAngle = 400;
        Queue_Clear();
        Studio_Station("table").pendingMoney = 0;
        dayEarnings = 0;
        ASSERT_TRUE(RunUntil([] { return Gui_IsVisible("isorry"); }, 300));
        Frames(20);
        Shot("sorry");
        input->Key(KEY_SPACE, ' ');
        ASSERT_TRUE(RunUntil([] { return resultsShown; }, 600));
        Resume();
        ASSERT_TRUE(RunUntil([] { return currentScreen == SCREEN_MAP; }, 3000));
    }
}

}  // namespace
