// The screen flow through the real engine, headless: splashes, loading,
// title, main menu and the two game loads; focus and debug keys.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <tuple>
#include <utility>

#include "engine/helpers/animation.h"
#include "engine/helpers/particle.h"
#include "engine/helpers/sprite.h"
#include "game/interface/gui.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/shell/splash.h"
#include "game/studio/state.h"
#include "platform/audio/mixer.h"
#include "platform/window/system_cursor.h"
#include "tests/game/game_driver.h"

using namespace gametest;

namespace {

// Runs to the given screen, at most `limit` frames; the frames it took.
int RunTo(GameDriver& g, std::int32_t screen, int limit = 2000) {
    return g.FramesUntil([screen] { return currentScreen == screen; }, limit);
}

TEST(Screens, EntryConfiguresTheEngine) {
    DriverOptions o;
    // A full-screen game on a 1024 x 768 desktop: the screen takes the desktop size while the
    // canvas stays 800 x 600.
    o.data.windowed = false;
    o.desktopWidth = 1024;
    o.desktopHeight = 768;
    GameDriver g(o);
    ASSERT_TRUE(g.initiated()) << g.rec->inner->System_GetErrorMessage();
    Engine* e = g.rec->inner;
    EXPECT_STREQ(e->System_GetStateString(STATE_TITLE), "Shutter Jam Test");
    EXPECT_FALSE(e->System_GetStateBool(STATE_USE_SOUND));
    EXPECT_FALSE(e->System_GetStateBool(STATE_SHOW_SPLASH));
    EXPECT_FALSE(e->System_GetStateBool(STATE_WINDOWED));
    EXPECT_EQ(e->System_GetStateInt(STATE_CANVAS_WIDTH), 800);
    EXPECT_EQ(e->System_GetStateInt(STATE_CANVAS_HEIGHT), 600);
    EXPECT_EQ(e->System_GetStateInt(STATE_SCREEN_WIDTH), 1024);
    EXPECT_EQ(e->System_GetStateInt(STATE_SCREEN_HEIGHT), 768);
    EXPECT_EQ(e->System_GetStateInt(STATE_SCREEN_BPP), 32);
    EXPECT_EQ(e->System_GetStateInt(STATE_FPS), -1);
    EXPECT_EQ(e->System_GetStateFunc(STATE_FOCUS_LOST_FUNC), &OnFocusLost);
    EXPECT_EQ(e->System_GetStateFunc(STATE_FOCUS_GAIN_FUNC), &OnFocusGained);
    EXPECT_EQ(e->System_GetStateFunc(STATE_GFX_RESTORE_FUNC), &OnGfxRestore);
    EXPECT_EQ(e->System_GetStateFunc(STATE_EXIT_FUNC), &OnExit);
    // Entry has already made the fonts and splash sprites; the sprite registry stays empty until
    // the loading screen, as the click test below checks.
    EXPECT_EQ(currentScreen, SCREEN_PUBLISHER_SPLASH);
    EXPECT_NE(fontMain, nullptr);
    EXPECT_NE(fontLarge, nullptr);
    ASSERT_NE(splash.publisherSprite, nullptr);
    EXPECT_NE(splash.publisherSprite->GetTexture(), 0u);
    EXPECT_EQ(splash.barSprite->GetWidth(), 16);
    EXPECT_EQ(splash.barSprite->GetHeight(), 44);
    EXPECT_EQ(splash.loadingSprite->GetWidth(), 800);
    // The options went to the game: windowed 0, effects 50 %, music 25 %.
    EXPECT_EQ(windowed, 0);
    EXPECT_EQ(int(soundVolume * 100), 50);
    EXPECT_EQ(int(musicVolume * 100), 25);
}

TEST(Screens, EachSplashSwitchesInTheFrameThatPassesFourSeconds) {
    GameDriver g;
    float before = -1;
    std::int32_t screenBefore = -1;
    // before keeps the publisher time of the last frame still on that splash, which must not be
    // past 4000 ms.
    const int frames = g.FramesUntil([&] {
        if (currentScreen == SCREEN_PUBLISHER_SPLASH) before = splash.publisherTime;
        else screenBefore = currentScreen;
        return currentScreen != SCREEN_PUBLISHER_SPLASH;
    });
    EXPECT_EQ(screenBefore, SCREEN_DEVELOPER_SPLASH);
    EXPECT_LE(before, 4000.0f);
    EXPECT_GT(splash.publisherTime, 4000.0f);
    EXPECT_LT(splash.publisherTime, 4000.0f + 17.0f);
    // With 16 ms frames, 4000 ms takes about 250 frames, and the switching frame ends less than
    // one frame past 4000.
    EXPECT_NEAR(frames, 4000 / 16, 2);
    EXPECT_EQ(fadeLevel, 0.0f);  // the developer splash fades in anew

    const int second = RunTo(g, SCREEN_LOADING);
    EXPECT_NEAR(second, 4000 / 16 + 1, 2);
    EXPECT_GT(splash.developerTime, 4000.0f);
}

TEST(Screens, ClickInTheFirstFrameSwitchesAtOnce) {
    GameDriver g;
    g.Click(400, 300);
    g.Frames(1);
    EXPECT_EQ(currentScreen, SCREEN_DEVELOPER_SPLASH);
    // A click jumps the publisher time to 5000, past the 4000 limit, so the switch comes in the
    // same frame.
    EXPECT_EQ(splash.publisherTime, 5000.0f);
    EXPECT_EQ(fadeLevel, 0.0f);
}

TEST(Screens, TwoClicksReachLoadingInTwoFrames) {
    GameDriver g;
    g.Click(10, 10);
    g.Frames(1);
    g.Click(10, 10);
    g.Frames(1);
    EXPECT_EQ(currentScreen, SCREEN_LOADING);
    // The loading screen waits for its fade before it loads anything.
    EXPECT_EQ(spriteRegistry.count, 0);
}

TEST(Screens, LoadingRunsOnceAfterTheFadeAndStartsTheMenuMusic) {
    GameDriver g;
    g.Click(10, 10);
    g.Frames(1);
    g.Click(10, 10);
    g.Frames(1);
    ASSERT_EQ(currentScreen, SCREEN_LOADING);

    // loadedAt only marks that loading was seen; fadeWhenLoaded keeps the fade of the frame before
    // the sprites appeared.
    int loadedAt = -1;
    float fadeWhenLoaded = -1;
    float lastFade = 0;
    g.FramesUntil([&] {
        if (spriteRegistry.count > 0 && loadedAt < 0) {
            loadedAt = 1;
            fadeWhenLoaded = lastFade;
        }
        lastFade = fadeLevel;
        return currentScreen == SCREEN_TITLE;
    });
    ASSERT_EQ(currentScreen, SCREEN_TITLE);
    EXPECT_GE(fadeWhenLoaded, 254.0f);  // loading waited for the fade
    EXPECT_EQ(fadeLevel, 0.0f);
    EXPECT_TRUE(LoadingFinished());
    EXPECT_EQ(spriteRegistry.count, 11);
    EXPECT_EQ(musicRegistry.count, 4);
    EXPECT_EQ(soundRegistry.count, 4);
    EXPECT_EQ(musicRegistry.volume, 25);
    EXPECT_EQ(soundRegistry.volume, 50);
    EXPECT_EQ(animationRegistry.count, 0);  // only when a game starts

    // Every particle system exists with its sprite set up.
    for (ParticleSystem* ps : {particleSound, particleSmoke, particleFlash, particleWow,
                               particleWork, particleCursor, particleTitle, particleEffect})
        ASSERT_NE(ps, nullptr);
    EXPECT_EQ(particleSmoke->info.sprite, GetSprite("psmoke"));
    EXPECT_EQ(GetSprite("psmoke")->GetBlendMode(), 3);
    EXPECT_EQ(GetSprite("psnd")->GetBlendMode(), BLEND_DEFAULT);
    EXPECT_EQ(GetSprite("pcur")->GetBlendMode(), 0);
    float hx = 0, hy = 0;
    GetSprite("pcur")->GetHotSpot(&hx, &hy);
    EXPECT_EQ(hx, 16);
    EXPECT_EQ(hy, 16);
    EXPECT_EQ(particleTitle->GetAge(), -2.0f);   // a template, never fired
    EXPECT_NE(particleCursor->GetAge(), -2.0f);  // fired
    ASSERT_NE(titleSparkles, nullptr);
    ASSERT_NE(backgroundSparkles, nullptr);

    // "menu" loops at the music volume on the registry's last channel.
    audio::Mixer& m = audio::GetMixer();
    const std::int32_t menu = musicRegistry.Find("menu");
    EXPECT_EQ(m.ChannelsOfSample(menu), 1);
    const audio::ChannelInfo ch = m.Channel(musicRegistry.lastChannel);
    EXPECT_TRUE(ch.exists);
    EXPECT_EQ(ch.sample, menu);
    EXPECT_TRUE(ch.looping);
    EXPECT_TRUE(ch.started);
    EXPECT_EQ(ch.volume, 25);

    // Asking again loads nothing more.
    RequestLoading();
    LoadAllAssets();
    EXPECT_EQ(spriteRegistry.count, 11);
    EXPECT_EQ(musicRegistry.count, 4);
}

// Reaches the title screen quickly (clicks through the splashes).
void ToTitle(GameDriver& g) {
    // Two clicks skip both splashes one frame each; the loading screen then runs to the title.
    g.Click(10, 10);
    g.Frames(1);
    g.Click(10, 10);
    g.Frames(1);
    RunTo(g, SCREEN_TITLE);
}

TEST(Screens, TitleClickLeadsToTheMainMenuWithAClick) {
    GameDriver g;
    ToTitle(g);
    ASSERT_EQ(currentScreen, SCREEN_TITLE);
    g.Frames(5);
    EXPECT_EQ(currentScreen, SCREEN_TITLE);
    EXPECT_GT(backgroundSparkles->GetCount(), 0);
    g.Click(300, 200);
    g.Frames(1);
    EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
    // The click plays once, not looping, at the effects volume of 50 from the options.
    const audio::ChannelInfo ch = audio::GetMixer().Channel(soundRegistry.lastChannel);
    EXPECT_EQ(ch.sample, soundRegistry.Find("click"));
    EXPECT_EQ(ch.volume, 50);
    EXPECT_FALSE(ch.looping);
}

TEST(Screens, ADamagedProfileIsKeptAsideAndItsPlayerStartsAtDayOne) {
    // A 40-byte profile is too short: it is moved aside as Anna.cfg.damaged, one message names
    // both files, and the player starts from the new-profile values.
    const std::string damaged(40, '\x05');  // far short of a profile
    DriverOptions o;
    o.data.playerName = "Anna";
    o.data.players = {{"Anna.cfg", damaged}};
    GameDriver g(o);
    EXPECT_EQ(currentDay, 1);
    ASSERT_EQ(g.fake().messageBoxes.size(), 1u);
    EXPECT_NE(g.fake().messageBoxes[0].find("Anna"), std::string::npos);
    EXPECT_NE(g.fake().messageBoxes[0].find("Anna.cfg.damaged"), std::string::npos);
    ToTitle(g);
    g.Click(300, 200);  // the title click saves the profile
    g.Frames(1);
    ASSERT_EQ(currentScreen, SCREEN_MAIN_MENU);
    const std::string players = g.dir.path() + "/data/players/";
    EXPECT_EQ(ReadFile(players + "Anna.cfg.damaged"), damaged);
    const std::string fresh = ReadFile(players + "Anna.cfg");
    // 1859 bytes is the full profile, 20 + 7 * 260 + 8 + 11.
    ASSERT_EQ(fresh.size(), 1859u);
    EXPECT_EQ(U32At(fresh, 0), 1u);  // day 1, never day 0
    // The title save adds no second message.
    EXPECT_EQ(g.fake().messageBoxes.size(), 1u);
    // The game's log tells the same, after where the saves live.
    const std::string log = ReadFile(g.dir.path() + "/data/shutterjam.log");
    EXPECT_NE(log.find("Settings and saves: "), std::string::npos);
    EXPECT_NE(log.find("Anna.cfg.damaged"), std::string::npos);
}

TEST(Screens, AMissingOrDamagedPackIsToldOnceNotShownAsABlankGame) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> spoil;
    };
    const Case cases[] = {
        {"whole", [](const std::string&) {}},
        {"missing", [](const std::string& pak) { std::filesystem::remove(pak); }},
        {"damaged", [](const std::string& pak) { WriteFile(pak, std::string(300, 'Z')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDriver g;
        // Each case spoils the pack with a fresh driver before the splashes are passed; a missing
        // or damaged pack gives exactly one message naming data.pak, and the title is still
        // reached.
        c.spoil(g.dir.path() + "/data/textures/static/data.pak");
        ToTitle(g);
        ASSERT_EQ(currentScreen, SCREEN_TITLE);
        const bool whole = std::string(c.what) == "whole";
        ASSERT_EQ(g.fake().messageBoxes.size(), whole ? 0u : 1u);
        if (!whole)
            EXPECT_NE(g.fake().messageBoxes[0].find("data.pak"), std::string::npos);
    }
}

TEST(Screens, MainMenuDrawsLogoSparklesOnOpaqueLogoPixels) {
    GameDriver g;
    ToTitle(g);
    g.Click(300, 200);
    g.Frames(1);
    ASSERT_EQ(currentScreen, SCREEN_MAIN_MENU);
    // Records are cleared so only the following 60 menu frames are counted.
    g.rec->Forget();
    g.Frames(60);
    // One look at the logo per 20 ms at most: with 16 ms frames every
    // second frame, 30 in 60 frames.
    EXPECT_GE(g.rec->lockCount, 28);
    EXPECT_LE(g.rec->lockCount, 32);
    EXPECT_GT(titleSparkles->GetCount(), 0);
    EXPECT_EQ(currentScreen, SCREEN_MAIN_MENU);
    EXPECT_EQ(fadeLevel, 255.0f);  // 0.96 s: the fade is over
}

TEST(Screens, GameLoadsFillTheAnimationsOnce) {
    GameDriver g;
    ToTitle(g);
    g.Click(300, 200);
    g.Frames(1);
    // The screen is set by hand and the fade restarted; the 999 shows the new game resets the
    // money.
    currentScreen = SCREEN_START_NEW_GAME;
    ResetFade();
    totalMoney = 999;
    EXPECT_GT(RunTo(g, SCREEN_MAP, 200), 35);  // after the fade
    EXPECT_EQ(totalMoney, 0);                  // a new game
    ASSERT_EQ(animationRegistry.count, 2);
    EXPECT_TRUE(animationRegistry.packMode);
    Animation* a = GetAnimation("gg_stand");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetFrames(), 5);
    EXPECT_EQ(a->GetWidth(), 96);
    EXPECT_EQ(a->GetHeight(), 96);
    EXPECT_FLOAT_EQ(a->GetSpeed(), 10.0f);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(GetAnimation("boy_stand")->GetFrames(), 3);
    EXPECT_EQ(GetAnimation("no_such"), a);  // the first entry

    // Continuing loads nothing more: the animation count stays 2.
    currentScreen = SCREEN_CONTINUE_GAME;
    ResetFade();
    EXPECT_GT(RunTo(g, SCREEN_MAP, 200), 0);
    EXPECT_EQ(animationRegistry.count, 2);
}

// Loses and regains the focus within one run of frames; what the mixer
// said after the loss and after the regain.
std::pair<bool, bool> FocusRoundTrip(GameDriver& g) {
    audio::Mixer& m = audio::GetMixer();
    // pausedAfter starts true, so a frame that never ran fails the later check.
    bool pausedWhileAway = false, pausedAfter = true;
    // Each focus change is posted in one frame and the mixer is read in the next.
    g.Frames(3, [&](int i) {
        if (i == 0) g.Post(platform::TestPlatform::Activate(false));
        if (i == 1) {
            pausedWhileAway = m.IsPaused();
            g.Post(platform::TestPlatform::Activate(true));
        }
        if (i == 2) pausedAfter = m.IsPaused();
    });
    return {pausedWhileAway, pausedAfter};
}

TEST(Screens, FocusLossPausesSoundExceptWhileLoading) {
    GameDriver g;
    // Keep the frames running while the window is inactive, to look.
    g.rec->inner->System_SetStateBool(STATE_DONT_SUSPEND, true);
    g.Click(10, 10);
    g.Frames(1);
    g.Click(10, 10);
    g.Frames(1);
    ASSERT_EQ(currentScreen, SCREEN_LOADING);
    // On the loading screen a focus loss leaves sound playing; on the title it pauses, and
    // regaining focus resumes it in both.
    auto [away, after] = FocusRoundTrip(g);
    EXPECT_FALSE(away);
    EXPECT_FALSE(after);
    RunTo(g, SCREEN_TITLE);
    std::tie(away, after) = FocusRoundTrip(g);
    EXPECT_TRUE(away);
    EXPECT_FALSE(after);
}

TEST(Screens, DebugKeysWorkOnlyForTheDebugProfile) {
    // With the debug profile, Ctrl multiplies frameTime by 8 and X adds 500 money; for "Anna"
    // neither key changes anything.
    struct Case {
        const char* player;
        float factor;
        int money;
    } cases[] = {{"trace1776", 8.0f, 500}, {"Anna", 1.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        DriverOptions o;
        o.data.playerName = c.player;
        GameDriver g(o);
        // Money starts at 0 here, so the X key's 500 is the whole total.
        ResetProfileValues();
        g.Frames(2);
        const float normal = frameTime;
        g.fake().SetKey(KEY_CTRL, true);
        g.Frames(1);
        EXPECT_FLOAT_EQ(frameTime, normal * c.factor);
        g.fake().SetKey(KEY_CTRL, false);
        g.Post(platform::TestPlatform::KeyDown(KEY_X));
        g.Post(platform::TestPlatform::KeyUp(KEY_X));
        g.Frames(1);
        EXPECT_EQ(totalMoney, c.money);
    }
}

TEST(Screens, PointerTrailAndCursorsFollowTheGui) {
    GameDriver g;
    ToTitle(g);
    g.MoveMouse(123, 234);
    g.Frames(3);
    EXPECT_EQ(mouseX, 123.0f);
    EXPECT_EQ(mouseY, 234.0f);
    float px = 0, py = 0;
    particleCursor->GetPosition(&px, &py);
    EXPECT_EQ(px, 123.0f);
    EXPECT_EQ(py, 234.0f);
    const platform::AniCursor* normal = platform::CurrentSystemCursor();
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->frames.size(), 2u);
    EXPECT_EQ(normal->frames[0].hotX, 1);
    // Something clickable under the pointer this frame: the pointing cursor.
    g.Frames(1, [](int) {});
    // Set by hand after the frame, so the next UpdateCursor sees something clickable and picks the
    // pointing cursor.
    pointerOverGui = 1;
    UpdateCursor();
    const platform::AniCursor* pointing = platform::CurrentSystemCursor();
    ASSERT_NE(pointing, nullptr);
    EXPECT_EQ(pointing->frames[0].hotX, 10);
    pointerOverGui = 0;
    // The animated one steps its frames with the timer (100 ms each).
    UpdateCursor();
    const int first = platform::CurrentSystemCursorFrame();
    // Seven 16 ms frames are 112 ms, past one 100 ms cursor frame, so the shown frame has moved
    // on.
    g.Frames(7);
    EXPECT_NE(platform::CurrentSystemCursorFrame(), first);
}

TEST(Screens, GraphicsRestoreKeepsTheOptionsInStepWithTheMode) {
    DriverOptions o;
    o.data.windowed = true;
    GameDriver g(o);
    gui.guiReady = 0;
    OnGfxRestore();  // before the GUI exists nothing happens
    EXPECT_EQ(windowed, 1);
    gui.guiReady = 1;
    Engine* e = g.rec->inner;
    EXPECT_TRUE(e->System_GetStateBool(STATE_WINDOWED));
    gui.elements[Gui_Find("icheck_fs")].checked = 1;  // stale "full screen"
    OnGfxRestore();
    EXPECT_EQ(gui.elements[Gui_Find("icheck_fs")].checked, 0);
    EXPECT_EQ(windowed, 1);
    // The restore also wrote the options: 269 bytes with the windowed flag 1 at the start.
    const std::string bytes = ReadFile(g.dir.File("data/config/options.cfg"));
    ASSERT_EQ(bytes.size(), 269u);
    EXPECT_EQ(bytes[0], 1);
    // gui is a global; zeroing it keeps this test's GUI state out of later tests.
    std::memset(static_cast<void*>(&gui), 0, sizeof(gui));
}

}  // namespace
