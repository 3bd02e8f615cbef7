// The title as the native game draws it, written where the browser build's
// test finds it (SJ_WEB_REFERENCE): the page must show the same picture in
// the same place. The game runs on a copy of the data folder, as it writes
// its options.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/engine.h"
#include "game/interface/options_files.h"
#include "game/shell/shell.h"
#include "game/studio/state.h"
#include "tests/support/bitmap.h"
#include "tests/support/game_run.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

TEST(WebTitleReference, TheNativeTitleIsWrittenForTheBrowserTest) {
    const fs::path data = fs::path(SJ_BIN_DIR) / "data";
    if (!fs::exists(data / "textures/static/data.pak"))
        GTEST_SKIP() << "no data folder in " SJ_BIN_DIR;
    sjtest::TempDir dir;
    fs::copy(data, fs::path(dir.path()) / "data", fs::copy_options::recursive);
    sjtest::GameRun run;
    ASSERT_TRUE(run.Start(dir.path(), [] {
        Options_Read();
        windowed = 1;  // the page shows the 800 x 600 canvas, as a window does
        Options_Write();
    }));

    int frames = 0;
    run.Run([&] { return currentScreen == SCREEN_TITLE || ++frames > 5000; });
    ASSERT_EQ(currentScreen, SCREEN_TITLE);
    // A second of the title, as the browser test waits one.
    frames = 0;
    run.Run([&] { return ++frames > 60; });

    const fs::path out = SJ_WEB_REFERENCE;
    fs::create_directories(out.parent_path());
    engine->System_Snapshot(out.c_str());
    const sjtest::Bitmap shot = sjtest::ReadBmp(out);
    ASSERT_EQ(shot.w, 800);
    ASSERT_EQ(shot.h, 600);
    // A picture, not a cleared screen.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < shot.h; y += 20)
        for (int x = 0; x < shot.w; x += 20) colours.insert(shot.At(x, y));
    EXPECT_GT(colours.size(), 50u);
}
