// The scripted player on the real game: the real engine (headless, on the
// fake window system with a fixed 25 ms frame), the real data folder the
// build makes, and nothing but synthetic pointer and key input. It creates a
// player, plays day 1 with the tutorial, the following days, a group-photo
// round, a failed day played again, a day with upgrades bought in the shop,
// and the last day to the end of the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "game/interface/gui.h"
#include "game/interface/handlers.h"
#include "game/interface/options_files.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/studio/studio.h"
#include "platform/audio/mixer.h"
#include "tests/studio/player.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kStepMs = 25;
constexpr int kSecond = 1000 / int(kStepMs);

// The built data folder: the build's own, or SJ_DATA_DIR's (a sanitizer
// build, which makes no data, plays on the release build's).
fs::path DataFolder() {
    const char* dir = std::getenv("SJ_DATA_DIR");
    return dir && dir[0] ? fs::path(dir) : fs::path(SJ_BIN_DIR) / "data";
}

// The real game started as its entry starts it, on a copy of the data
// folder (big folders linked, settings and players its own).
class RealGame : public player::Input {
public:
    RealGame() {
        const fs::path data = DataFolder();
        ok = fs::exists(data / "textures/static/data.pak") &&
             fs::exists(data / "textures/dynamic/data.pak") && !dir.path().empty();
        if (!ok) return;
        const fs::path mine = fs::path(dir.path()) / "data";
        fs::create_directories(mine / "players");
        fs::create_directories(mine / "config");
        for (const char* sub : {"textures", "sound", "music", "font", "particles", "cursors", "splash"})
            fs::create_directory_symlink(data / sub, mine / sub);
        fs::copy_file(data / "config/strings.cfg", mine / "config/strings.cfg");
        // Windowed, full volumes, nobody chosen yet.
        std::string options("\x01\x00\x00\x80\x3F\x00\x00\x80\x3F?", 10);
        options.resize(kOptionsFileSize, '\0');
        sjtest::WriteFile(mine / "config/options.cfg", options);

        audio::GetMixer().Reset();
        std::memset(static_cast<void*>(&gui), 0, sizeof(gui));
        // A process runs one game; the tests before this one ran theirs.
        resultsShown = simulationPaused = groupPhotoMode = optionsOpen = shopMode = false;
        shopItemChosen = false;
        introPending = false;
        std::memset(static_cast<void*>(&hero), 0, sizeof(hero));
        Queue_Clear();
        Dog_Reset();
        sjtest::EngineSetup setup;
        setup.configure = [this](Engine* e) {
            sjtest::PointEngineAt(static_cast<EngineImpl*>(e), dir.path());
            engine = e;
            MeasureDesktop();
            ConfigureEngine();
        };
        test = std::make_unique<sjtest::TestEngine>(setup);
        initiated = test->initiated;
        if (initiated) {
            StartGame();
            engine->Random_Seed(2024);
        }
    }
    ~RealGame() override {
        if (test) ShellShutdown();
        engine = nullptr;
        test.reset();
        audio::GetMixer().Reset();
    }

    // Frames until done() holds after one (true), or `limit` frames (false).
    bool RunUntil(const std::function<bool()>& done, int limit) {
        int frames = 0;
        bool held = false;
        test->Run([&](int) { return GameFrame() || held || frames >= limit; }, kStepMs, [&] {
            GameRender();
            ++frames;
            // Nothing is posted in the last frame: the next run starts clean.
            held = done();
            if (bot && !held) bot->Frame();
        });
        return held;
    }

    void Move(int x, int y) override {
        test->fake.cursorX = x;
        test->fake.cursorY = y;
        test->fake.Post(platform::TestPlatform::MouseMove(x, y));
    }
    void Down(int x, int y) override { test->fake.Post(platform::TestPlatform::ButtonDown(1, x, y)); }
    void Up(int x, int y) override { test->fake.Post(platform::TestPlatform::ButtonUp(1, x, y)); }
    void Key(int vk, int chr) override {
        test->fake.Post(platform::TestPlatform::KeyDown(vk, false, chr));
        test->fake.Post(platform::TestPlatform::KeyUp(vk, chr));
    }

    sjtest::TempDir dir;
    std::unique_ptr<sjtest::TestEngine> test;
    std::unique_ptr<player::Bot> bot;
    bool ok = false;
    bool initiated = false;
};

// What the studio looks like, for a day that did not end.
std::string DayState() {
    char line[512];
    std::string out;
    std::snprintf(line, sizeof(line), "day %d: earned %d of %g, clock %g of %g, %d present\n",
                  int(currentDay), int(dayEarnings), double(dayTarget),
                  double(dayClock.clockAngle), double(dayClock.dayLength), int(visitorQueue.count));
    out += line;
    for (int i = 0; i < visitorQueue.count; ++i) {
        const Visitor& v = visitorQueue.visitors[i];
        std::snprintf(line, sizeof(line), "  %s %d: counter %d wish %d (%d, %d) patience %.2f %s\n",
                      v.kind, int(v.id), v.atCounter, v.wishShown, int(v.wish.colour),
                      int(v.wish.paper), double(v.impatience), v.state);
        out += line;
    }
    const Station& c = Studio_Station("photo");
    const Station& p = Studio_Station("print");
    std::snprintf(line, sizeof(line),
                  "  camera %d (%d) film %d/%d; printer photo %d paper %d printing %d print %d; "
                  "hero (%g, %g) command %d working %d\n",
                  c.hasPhoto, int(c.order.visitorId), int(c.shotsUsed), int(c.shotCapacity),
                  p.hasPhoto, p.hasPaper, p.printing, p.hasPrint, double(hero.x), double(hero.y),
                  hero.hasCommand, hero.working);
    return out + line;
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<RealGame>();
        if (!game->ok) GTEST_SKIP() << "no data folder in " SJ_BIN_DIR;
        ASSERT_TRUE(game->initiated);
    }
    void TearDown() override { game.reset(); }

    // The bot is made with `style`, creates its player and waits in the
    // main menu.
    void ToMainMenu(const player::Style& style) {
        game->bot = std::make_unique<player::Bot>(*game, style);
        ASSERT_TRUE(game->RunUntil(
            [&] {
                return currentScreen == SCREEN_MAIN_MENU && playerName == style.name &&
                       Gui_IsVisible("iw_main_menu");
            },
            60 * kSecond));
    }
    // From the main menu into a saved game at `day` with these levels.
    void ContinueAt(std::int32_t day, std::int32_t inPlace, std::int32_t money,
                    std::initializer_list<const char*> levels = {}) {
        currentDay = day;
        daysInPlace = inPlace;
        totalMoney = money;
        for (const char* level : levels)
            for (auto& name : stationLevelNames)
                if (std::strncmp(name, level, 5) == 0) CopyName(name, level);
        for (int n = 1; n <= kHintCount; ++n) Hint_MarkSeen(n);
        Profile_Write();
        ASSERT_TRUE(game->RunUntil([] { return currentScreen == SCREEN_MAP; }, 30 * kSecond));
    }
    // Plays until the results of the current day are up; false when the
    // day did not end in time.
    bool PlayDayToResults(int seconds) {
        return game->RunUntil([] { return currentScreen == SCREEN_DAY && resultsShown; },
                              seconds * kSecond);
    }
    // The results' Continue: on to the map (or the round).
    bool NextDayFromResults() {
        const std::int32_t day = currentDay;
        return game->RunUntil([day] { return currentDay == day + 1; }, 30 * kSecond);
    }

    std::unique_ptr<RealGame> game;
};

TEST_F(PlayerTest, ANewPlayerLearnsOnDayOnePlaysDayTwoAndTheGroupPhoto) {
    player::Style style;
    style.name = "Robot";
    ToMainMenu(style);
    // Day 1 from a new game: the intro pages, the map, then the studio.
    ASSERT_TRUE(game->RunUntil([] { return currentScreen == SCREEN_DAY; }, 60 * kSecond));
    EXPECT_EQ(currentDay, 1);
    EXPECT_FALSE(introPending);
    ASSERT_TRUE(PlayDayToResults(120)) << DayState();
    EXPECT_EQ(dayEarnings, 35);  // the top frame, on the first day's terms
    EXPECT_EQ(game->bot->stats.payments, std::vector<std::int32_t>{35});
    EXPECT_EQ(awardEarned[1], 1);
    for (int n : {1, 2, 3, 4, 5, 7, 8, 9}) EXPECT_TRUE(Hint_Seen(n)) << n;
    EXPECT_EQ(game->bot->stats.sorries, 0);
    const std::int32_t day1 = dayEarnings;
    ASSERT_TRUE(NextDayFromResults());
    EXPECT_EQ(totalMoney, day1);
    EXPECT_EQ(totalScore, day1 * 10);
    EXPECT_EQ(daysInPlace, 1);

    // Day 2: two kinds, up to two visitors, target 160.
    ASSERT_TRUE(game->RunUntil([] { return currentScreen == SCREEN_DAY && zoomTimer >= 0.5f; },
                               30 * kSecond));
    ASSERT_TRUE(PlayDayToResults(400)) << DayState();
    const std::int32_t day2 = dayEarnings;
    EXPECT_GE(day2, 160);
    // 10 per price level (the top one) and 5, less a little for waiting.
    for (std::int32_t pay : game->bot->stats.payments) {
        EXPECT_LE(pay, 35);
        EXPECT_GE(pay, 31);
    }
    ASSERT_TRUE(NextDayFromResults());

    // Day 3 opens with the group-photo round; its reward goes to the bank.
    EXPECT_TRUE(groupPhotoMode);
    EXPECT_EQ(currentScreen, SCREEN_DAY);
    ASSERT_TRUE(game->RunUntil([] { return currentScreen == SCREEN_MAP; }, 120 * kSecond));
    EXPECT_EQ(totalMoney, day1 + day2 + 3 * 20);
    EXPECT_EQ(totalScore, (day1 + day2) * 10);
    EXPECT_TRUE(Hint_Seen(11));
    EXPECT_GE(game->bot->stats.roundsPlaced, 3);
    EXPECT_FALSE(groupPhotoMode);
}

TEST_F(PlayerTest, AMissedTargetIsPlayedAgainAndBookedOnce) {
    player::Style style;
    style.name = "Lazy";
    style.aimPrice = 0;  // the cheapest frame: never enough
    ToMainMenu(style);
    ContinueAt(4, 3, 100);
    ASSERT_TRUE(game->RunUntil([] { return Gui_IsVisible("isorry"); }, 500 * kSecond));
    EXPECT_LT(dayEarnings, 230);
    // The banner leads to the pause window and "Play Again".
    game->bot->style.aimPrice = 3;
    ASSERT_TRUE(game->RunUntil([] { return currentScreen == SCREEN_DAY && zoomTimer < 0.5f; },
                               20 * kSecond));
    EXPECT_EQ(dayEarnings, 0);
    EXPECT_EQ(totalMoney, 100);
    EXPECT_EQ(currentDay, 4);
    EXPECT_FALSE(Gui_IsVisible("isorry"));
    ASSERT_TRUE(PlayDayToResults(500)) << DayState();
    const std::int32_t earned = dayEarnings;
    EXPECT_GE(earned, 230);
    ASSERT_TRUE(NextDayFromResults());
    EXPECT_EQ(totalMoney, 100 + earned);
}

TEST_F(PlayerTest, UpgradesBoughtInTheShopWorkInTheNextDay) {
    player::Style style;
    style.name = kDebugProfileName;  // its X key tops up the bank
    style.topUps = 9;
    style.buy = {"print2", "lister2", "pstol2", "bstol2", "table2", "photo2"};
    ToMainMenu(style);
    ContinueAt(7, 6, 0);
    ASSERT_TRUE(game->RunUntil([] { return currentScreen == SCREEN_DAY && zoomTimer >= 0.5f; },
                               60 * kSecond));
    EXPECT_EQ(totalMoney, 9 * 500 - 1000 - 1000 - 800 - 800 - 650);  // not enough for photo2
    EXPECT_STREQ(Studio_Station("print").name, "print2");
    EXPECT_STREQ(Studio_Station("lister").name, "lister2");
    EXPECT_STREQ(Studio_Station("pstol").name, "pstol2");
    EXPECT_STREQ(Studio_Station("bstol").name, "bstol2");
    EXPECT_STREQ(Studio_Station("table").name, "table2");
    EXPECT_STREQ(Studio_Station("photo").name, "photo1");
    ASSERT_TRUE(PlayDayToResults(600)) << DayState();
    EXPECT_GE(dayEarnings, 335);
    // Level-2 catalogue and paper desks add 5 each to every payment.
    ASSERT_GE(game->bot->stats.payments.size(), 8u);
    for (std::int32_t pay : game->bot->stats.payments) {
        EXPECT_LE(pay, 45);
        EXPECT_GE(pay, 41);
    }
}

TEST_F(PlayerTest, TheLastDayEndsTheGame) {
    player::Style style;
    style.name = "Finisher";
    ToMainMenu(style);
    ContinueAt(30, 10, 0,
               {"print3", "photo3", "lister3", "pstol3", "bstol3", "table2", "trash2"});
    ASSERT_TRUE(game->RunUntil([] { return currentScreen == SCREEN_DAY; }, 60 * kSecond));
    EXPECT_EQ(placeIndex, 2);
    ASSERT_TRUE(PlayDayToResults(700)) << DayState();
    EXPECT_GE(dayEarnings, 760);
    for (std::int32_t pay : game->bot->stats.payments) EXPECT_GE(pay, 51);  // 35 + 10 + 10
    ASSERT_TRUE(NextDayFromResults());
    EXPECT_EQ(currentDay, 31);
    EXPECT_EQ(currentScreen, SCREEN_MAP);
    // The end-of-game award, then a click back to the main menu.
    ASSERT_TRUE(game->RunUntil([] { return currentScreen == SCREEN_MAIN_MENU; }, 10 * kSecond));
    EXPECT_EQ(awardEarned[0], 1);
}

// A whole game, as a player plays it: a new player, all thirty days in a row
// with upgrades bought as the money comes (days that miss their target are
// played again), the group-photo rounds, the awards and the end screen, and
// the finished game saved. CI runs it under AddressSanitizer and UBSan too.
TEST_F(PlayerTest, AllThirtyDaysInARowAndTheEndScreen) {
    player::Style style;
    style.name = "Marathon";
    style.buy = {"print2", "photo2", "lister2", "pstol2", "bstol2", "table2",
                 "print3", "photo3", "lister3", "pstol3", "bstol3", "trash2"};
    // Thirty days take hours of the fake clock, past its guard of ten minutes.
    game->test->fake.deadline = game->test->fake.now + 6u * 3600 * 1000;
    ToMainMenu(style);
    for (std::int32_t day = 1; day <= kLastDay; ++day) {
        SCOPED_TRACE(day);
        ASSERT_TRUE(game->RunUntil([day] { return currentDay > day; }, 1500 * kSecond))
            << DayState();
        EXPECT_GT(game->bot->stats.earningsByDay[std::size_t(day)], 0);
    }
    EXPECT_EQ(currentDay, kLastDay + 1);
    // The end-of-game award, then a click back to the main menu, which saves.
    ASSERT_TRUE(game->RunUntil([] { return currentScreen == SCREEN_MAIN_MENU; }, 20 * kSecond));
    for (int a = 0; a < kAwardCount; ++a) EXPECT_EQ(awardEarned[a], 1) << a;
    EXPECT_GT(totalScore, 0);
    const std::string saved =
        sjtest::ReadFile(fs::path(game->dir.path()) / "data/players/Marathon.cfg");
    ASSERT_EQ(saved.size(), kProfileFileSize);
    EXPECT_EQ(saved[0], char(kLastDay + 1));
}

}  // namespace
