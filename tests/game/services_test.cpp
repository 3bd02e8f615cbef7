// Shell services: canvas fit, fades, registries and their loading, sound
// playback by name, and the small helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/helpers/sprite.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/shell/sound.h"
#include "game/shell/splash.h"
#include "platform/audio/mixer.h"
#include "tests/game/game_driver.h"

using namespace gametest;

namespace {

// ---------------------------------------------------------------------------
// Canvas fit

struct FitCase {
    // Desktop size, then the expected canvas scale and offsets, then the expected clip rectangle.
    // In each case the clip is the scaled 800x600 canvas inset by one pixel on every side. For
    // example, 1280x1024 takes the smaller ratio 1280/800 = 1.6 over 1024/600, leaves 1024 - 960 =
    // 64 rows, and so offsets by 32 and clips at 1,33,1278,958.
    int w, h;
    float scale, offX, offY;
    int clipX, clipY, clipW, clipH;
    float screenX, screenY;  // a pointer position on the screen ...
    float canvasX, canvasY;  // ... and where it lands on the canvas
};

class CanvasFit : public ::testing::Test {
protected:
    // The engine is built without initiating and not windowed. The global engine pointer is set to
    // the recorder so the shell's calls are captured. With fakeMouse set, the shell reads the
    // pointer from rec->mouseX and rec->mouseY.
    void SetUp() override {
        sjtest::EngineSetup setup;
        setup.initiate = false;
        setup.windowed = false;
        t = std::make_unique<sjtest::TestEngine>(setup);
        rec = std::make_unique<RecordingEngine>(t->engine);
        engine = rec.get();
        rec->fakeMouse = true;
    }
    // The global pointer is cleared before the recorder it points at is destroyed, and the
    // recorder goes before the engine it wraps.
    void TearDown() override {
        engine = nullptr;
        rec.reset();
        t.reset();
    }
    std::unique_ptr<sjtest::TestEngine> t;
    std::unique_ptr<RecordingEngine> rec;
};

TEST_F(CanvasFit, FullScreenDesktops) {
    // On 1920x1080 the height limits the scale to 1080/600 = 1.8, so the canvas is 1440 wide and
    // sits 240 in. The pointer at 240,540 maps to (240-240)/1.8, 540/1.8 = 0,300. On 1280x800 the
    // expected offset 106.5 equals (1280 - 1067) / 2. On 1024x768 both ratios are 1.28, so there
    // is no offset. 800x600 needs no fit, so its clip fields are never checked.
    const FitCase cases[] = {
        {1280, 1024, 1.6f, 0, 32, 1, 33, 1278, 958, 640, 32, 400, 0},
        {1920, 1080, 1.8f, 240, 0, 241, 1, 1438, 1078, 240, 540, 0, 300},
        {1280, 800, 1.3333334f, 106.5f, 0, 107, 1, 1065, 798, 106.5f, 800, 0, 600},
        {1024, 768, 1.28f, 0, 0, 1, 1, 1022, 766, 512, 384, 400, 300},
        {800, 600, 1.0f, 0, 0, 0, 0, 0, 0, 10, 20, 10, 20},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Every case uses a 32-bit desktop, which MeasureDesktop must report back as desktopBpp.
        t->fake.desktop = {c.w, c.h, 32};
        MeasureDesktop();
        EXPECT_EQ(desktopWidth, std::uint32_t(c.w));
        EXPECT_EQ(desktopHeight, std::uint32_t(c.h));
        EXPECT_EQ(desktopBpp, 32u);
        EXPECT_FLOAT_EQ(canvasScaleX, c.scale);
        EXPECT_EQ(canvasScaleY, canvasScaleX);
        EXPECT_EQ(canvasOffsetX, c.offX);
        EXPECT_EQ(canvasOffsetY, c.offY);

        // Recorded calls are dropped here so the checks below see only what ApplyCanvasFit issues.
        rec->Forget();
        ApplyCanvasFit();
        using Call = RecordingEngine::Call;
        ASSERT_GE(rec->transforms.size(), 1u);
        // The first transform and the first clip are resets, marked by a zero scale and a zero
        // clip width.
        const auto& reset = rec->transforms[0];
        EXPECT_EQ(reset.dx, 0);
        EXPECT_EQ(reset.hscale, 0);
        ASSERT_GE(rec->clips.size(), 1u);
        EXPECT_EQ(rec->clips[0].w, 0);
        if (c.w == 800 && c.h == 600) {
            // Nothing but the reset on a desktop of the canvas's size.
            EXPECT_EQ(rec->calls, (std::vector<Call>{Call::Transform, Call::Clip}));
        } else {
            // After the resets come the scaling transform, a clear to black, and the inset clip,
            // in that order.
            EXPECT_EQ(rec->calls, (std::vector<Call>{Call::Transform, Call::Clip, Call::Transform,
                                                     Call::Clear, Call::Clip}));
            const auto& tr = rec->transforms[1];
            EXPECT_EQ(tr.x, 0);
            EXPECT_EQ(tr.y, 0);
            EXPECT_EQ(tr.dx, c.offX);
            EXPECT_EQ(tr.dy, c.offY);
            EXPECT_EQ(tr.rot, 0);
            EXPECT_EQ(tr.hscale, canvasScaleX);
            EXPECT_EQ(tr.vscale, canvasScaleY);
            EXPECT_EQ(rec->clears, std::vector<std::uint32_t>{0});
            const auto& clip = rec->clips[1];
            EXPECT_EQ(clip.x, c.clipX);
            EXPECT_EQ(clip.y, c.clipY);
            EXPECT_EQ(clip.w, c.clipW);
            EXPECT_EQ(clip.h, c.clipH);
        }
        // The screen position goes in through the fake mouse. MapMouseToCanvas then undoes offset
        // and scale into the global mouseX and mouseY.
        rec->mouseX = c.screenX;
        rec->mouseY = c.screenY;
        MapMouseToCanvas();
        EXPECT_NEAR(mouseX, c.canvasX, 1e-3);
        EXPECT_NEAR(mouseY, c.canvasY, 1e-3);
    }
}

// Windowed state is switched on only after a large desktop was measured. This shows that the
// window check alone suppresses the fit and the pointer mapping.
TEST_F(CanvasFit, NothingIsAppliedInAWindow) {
    t->fake.desktop = {1920, 1080, 32};
    MeasureDesktop();
    t->engine->System_SetStateBool(STATE_WINDOWED, true);
    rec->Forget();
    ApplyCanvasFit();
    using Call = RecordingEngine::Call;
    EXPECT_EQ(rec->calls, (std::vector<Call>{Call::Transform, Call::Clip}));
    rec->mouseX = 240;
    rec->mouseY = 17;
    MapMouseToCanvas();
    EXPECT_EQ(mouseX, 240.0f);
    EXPECT_EQ(mouseY, 17.0f);
}

// ---------------------------------------------------------------------------
// Fades and covers

class Drawing : public ::testing::Test {
protected:
    // GameDriver provides the recording engine used below as g.rec.
    GameDriver g;
};

// The alpha 80.7 ends up as 80 in the top byte, with black colour bits. The quad is untextured at
// depth 0.5 with corners at the canvas corners.
TEST_F(Drawing, BlackCoverIsOneQuadOverTheCanvas) {
    g.rec->Forget();
    DrawBlackCover(80.7f);
    ASSERT_EQ(g.rec->quads.size(), 1u);
    const Quad& q = g.rec->quads[0];
    const float xs[] = {0, 800, 800, 0}, ys[] = {0, 0, 600, 600};
    const float txs[] = {0, 1, 1, 0}, tys[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q.v[i].x, xs[i]);
        EXPECT_EQ(q.v[i].y, ys[i]);
        EXPECT_EQ(q.v[i].tx, txs[i]);
        EXPECT_EQ(q.v[i].ty, tys[i]);
        EXPECT_EQ(q.v[i].z, 0.5f);
        EXPECT_EQ(q.v[i].col, 80u << 24);
    }
    EXPECT_EQ(q.tex, 0u);
    EXPECT_EQ(q.blend, BLEND_DEFAULT);
}

// From a reset fade, 0.1 s raises fadeLevel to 40, a rate of 400 per second. The cover is drawn
// with alpha 255 - 40 = 215. Once the level is clamped at 255, nothing is drawn.
TEST_F(Drawing, FadeInAdvancesAndEnds) {
    ResetFade();
    frameTime = 0.1f;
    g.rec->Forget();
    DrawFadeIn(nullptr);
    EXPECT_FLOAT_EQ(fadeLevel, 40.0f);
    ASSERT_EQ(g.rec->quads.size(), 1u);
    EXPECT_EQ(g.rec->quads[0].v[0].col, 215u << 24);
    frameTime = 0.6f;  // 40 + 240 passes 255
    g.rec->Forget();
    DrawFadeIn(nullptr);
    EXPECT_EQ(fadeLevel, 255.0f);
    EXPECT_TRUE(g.rec->quads.empty());
}

// The cover's own colour 0x12345678 is discarded. After the call all four vertices are opaque
// white, while the drawn quad uses alpha 255 - 100 = 155 with white colour bits.
TEST_F(Drawing, FadeInWithACoverLeavesItWhite) {
    Sprite* cover = splash.publisherSprite;
    ASSERT_NE(cover, nullptr);
    cover->SetColor(0x12345678);
    ResetFade();
    frameTime = 0.25f;  // fade 100, cover alpha 155
    g.rec->Forget();
    DrawFadeIn(cover);
    ASSERT_EQ(g.rec->quads.size(), 1u);
    const Quad& q = g.rec->quads[0];
    EXPECT_EQ(q.v[0].col, (155u << 24) | 0xFFFFFFu);
    EXPECT_EQ(q.v[2].x, 800.0f);
    EXPECT_EQ(q.v[2].y, 600.0f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cover->GetColor(i), 0xFFFFFFFFu);
}

// quads[0] is the picture and quads[1] through quads[20] are the bar segments. The tiny frame time
// moves the bar by only 0.02, which shows up in the x checks.
TEST_F(Drawing, LoadingPictureBarAndText) {
    currentScreen = SCREEN_TITLE;
    frameTime = 0.001f;
    g.rec->Forget();
    DrawLoadingScreen();
    // The picture and twenty bar segments; no text on the title screen.
    ASSERT_EQ(g.rec->quads.size(), 21u);
    const Quad& first = g.rec->quads[1];
    EXPECT_NEAR(first.v[0].x, 200 - 16 + 0.02f, 1e-4);
    EXPECT_NEAR(first.v[0].y, 368, 1e-4);
    // Segment 10 sits near the middle (x 184 + 0.02): opaque.
    EXPECT_EQ(g.rec->quads[11].v[0].col >> 24, 255u);
    // The first one, 208 pixels off the middle: almost invisible.
    EXPECT_LT(first.v[0].col >> 24, 5u);
    // Segments keep white colour bits and vary only in alpha.
    EXPECT_EQ(first.v[0].col & 0xFFFFFF, 0xFFFFFFu);

    currentScreen = SCREEN_LOADING;
    g.rec->Forget();
    DrawLoadingScreen();
    // "Loading..." five times (four outline renders and the fill), ten
    // characters each.
    EXPECT_EQ(g.rec->quads.size(), 21u + 5u * 10u);
    const Quad& fill = g.rec->quads.back();
    EXPECT_EQ(fill.v[0].col, 0xFFFFFFFFu);
    // quads[21] is the first character of the first outline render, drawn in the outline colour
    // rather than the white of the fill.
    EXPECT_EQ(g.rec->quads[21].v[0].col, 0xFF422A18u);
}

// 0.2 s at 20 pixels a second gives the 4-pixel step. The offset carries across frames, so from
// 204 the next step to 208 wraps back to 184.
TEST_F(Drawing, BarCreepsAndWraps) {
    currentScreen = SCREEN_TITLE;
    ResetSplashMotion();
    frameTime = 0.2f;  // 4 pixels a frame
    float xs[7];
    for (float& x : xs) {
        g.rec->Forget();
        DrawLoadingScreen();
        x = g.rec->quads[1].v[0].x;
    }
    const float expected[] = {188, 192, 196, 200, 204, 184, 188};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(xs[i], expected[i], 1e-3) << i;
}

// One second gives zoom 0.15 and time 1000. The sprite is drawn at 1.5 - 0.15 = 1.35, so the
// quad's half width is 800 * 1.35 / 2 = 540 and its half height is 405. Splash_Frame returns false
// while the splash is still running.
TEST_F(Drawing, SplashZoomsIntoPlace) {
    float zoom = 0, time = 0;
    frameTime = 1.0f;
    g.rec->Forget();
    EXPECT_FALSE(Splash_Frame(splash.publisherSprite, zoom, time));
    EXPECT_FLOAT_EQ(zoom, 0.15f);
    EXPECT_FLOAT_EQ(time, 1000.0f);
    // Drawn at 1.35 times, centred on the canvas; the sprite's picture is
    // stretched to 800x600, so the quad spans 1080 by 810.
    ASSERT_EQ(g.rec->quads.size(), 1u);
    const Quad& q = g.rec->quads[0];
    EXPECT_NEAR(q.v[0].x, 400 - 540, 1e-2);
    EXPECT_NEAR(q.v[2].y, 300 + 405, 1e-2);
    float hx = 1, hy = 1;
    // The hot spot starts at 1,1 so the check proves the frame reset it to the origin.
    splash.publisherSprite->GetHotSpot(&hx, &hy);
    EXPECT_EQ(hx, 0);
    EXPECT_EQ(hy, 0);
    // Five more one-second frames would take the zoom to 0.9, but it stays capped at 0.5. The time
    // passes 4000.
    for (int i = 0; i < 5; ++i) Splash_Frame(splash.publisherSprite, zoom, time);
    EXPECT_EQ(zoom, 0.5f);
    EXPECT_TRUE(time > 4000);
}

TEST_F(Drawing, MenuBackgroundWithDriftingClouds) {
    spriteRegistry.packMode = true;
    spriteRegistry.LoadFolder("data/textures/static");
    // The cloud offset is shared across calls and drifts 10 pixels a second on both screens.
    // Seventy-eight seconds take it from -20 exactly to -800, which is kept. A further 1-pixel
    // step would pass -800, so the offset restarts at 0.
    struct Case {
        std::int32_t screen;
        float dt;
        float offset;  // where the cloud layer starts afterwards
    } cases[] = {{SCREEN_MAIN_MENU, 1.0f, -10}, {SCREEN_MAP, 1.0f, -20},
                 {SCREEN_MAP, 78.0f, -800}, {SCREEN_MAP, 0.1f, 0}};
    for (const Case& c : cases) {
        frameTime = c.dt;
        currentScreen = c.screen;
        g.rec->Forget();
        DrawScreenBackground();
        ASSERT_EQ(g.rec->quads.size(), 3u);
        const Quad& bg = g.rec->quads[0];
        // The main menu uses the "mmm" picture and every other screen uses "bg".
        EXPECT_EQ(bg.tex, GetSprite(c.screen == SCREEN_MAIN_MENU ? "mmm" : "bg")->GetTexture());
        EXPECT_EQ(bg.v[0].x, 0);
        // The two cloud quads lie side by side, each 800 wide, so together they cover 1600 pixels
        // from the offset.
        const Quad& a = g.rec->quads[1];
        const Quad& b = g.rec->quads[2];
        EXPECT_EQ(a.blend, 0);
        EXPECT_EQ(a.v[0].x, c.offset);
        EXPECT_EQ(a.v[1].x, c.offset + 800);
        EXPECT_EQ(b.v[0].x, c.offset + 800);
        EXPECT_EQ(b.v[1].x, c.offset + 1600);
        EXPECT_EQ(a.v[2].y, 600);
    }
}

// ---------------------------------------------------------------------------
// Registries

TEST(Registries, LookupsFallBackToTheFirstEntry) {
    // Names match exactly. A different case, an added extension, a prefix, an empty name or a null
    // name all fall back to entries[0].
    GameDriver g;
    spriteRegistry.packMode = true;
    spriteRegistry.LoadFolder("data/textures/static");
    ASSERT_EQ(spriteRegistry.count, 11);
    EXPECT_STREQ(spriteRegistry.entries[0].name, "bg");
    EXPECT_STREQ(spriteRegistry.entries[3].name, "tit");
    Sprite* bg = GetSprite("bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetWidth(), 64);
    EXPECT_EQ(bg->GetHeight(), 48);
    EXPECT_NE(bg->GetTexture(), 0u);  // read from the encrypted pack
    EXPECT_EQ(GetSprite("tit")->GetWidth(), 256);
    for (const char* missing : {"nothing", "", "BG", "bg.png", "b"})
        EXPECT_EQ(GetSprite(missing), bg) << missing;
    EXPECT_EQ(GetSprite(nullptr), bg);
}

// With nothing loaded the lookups return null or 0 instead of a first entry, and UpdateAnimations
// has no animations to step.
TEST(Registries, EmptyRegistriesGiveNothing) {
    spriteRegistry.Clear();
    animationRegistry.Clear();
    musicRegistry.Clear();
    EXPECT_EQ(GetSprite("bg"), nullptr);
    EXPECT_EQ(GetAnimation("gg_stand"), nullptr);
    EXPECT_EQ(musicRegistry.Find("menu"), 0);
    UpdateAnimations(0.1f);  // nothing to do, nothing breaks
}

TEST(Registries, ListFileWithOrWithoutFinalLineFeed) {
    // The driver's default data is rewritten with three pictures each time. The only difference
    // between the passes is whether the list ends in a line feed.
    for (bool lf : {true, false}) {
        SCOPED_TRACE(lf ? "with" : "without");
        DriverOptions o;
        o.data.listEndsWithLineFeed = lf;
        o.data.staticPictures = {"first", "second", "third"};
        GameDriver g;
        WriteFakeData(g.dir.path(), o.data);
        spriteRegistry.Clear();
        spriteRegistry.packMode = true;
        spriteRegistry.LoadFolder("data/textures/static");
        ASSERT_EQ(spriteRegistry.count, 3);
        EXPECT_STREQ(spriteRegistry.entries[2].name, "third");
        // The test deletes the three sprites itself before clearing the registry.
        for (int i = 0; i < 3; ++i) delete spriteRegistry.entries[i].sprite;
        spriteRegistry.Clear();
    }
}

TEST(Registries, ListLinesCarriageReturnsEmptyLinesAndLongNames) {
    GameDriver g;
    const std::string longName(300, 'n');
    // There are six lines. The bare "\n" and "\r\n" lines add no entry, and "\r" is stripped from
    // "bg.png". The 300-character name plus ".png" is cut to 259 characters. Every name loses its
    // last four characters, so "ab" becomes empty.
    WriteFile(g.dir.File("data/textures/static/data.cfg"),
              "bg.png\r\n\n\r\nsub/tit.png\n" + longName + ".png\nab\n");
    spriteRegistry.Clear();
    spriteRegistry.packMode = true;
    spriteRegistry.LoadFolder("data/textures/static");
    ASSERT_EQ(spriteRegistry.count, 4);
    EXPECT_STREQ(spriteRegistry.entries[0].name, "bg");
    EXPECT_STREQ(spriteRegistry.entries[1].name, "sub/tit");  // pack mode keeps folders
    EXPECT_EQ(std::strlen(spriteRegistry.entries[2].name), 255u);  // 259 cut, less 4
    EXPECT_STREQ(spriteRegistry.entries[3].name, "");
    EXPECT_EQ(spriteRegistry.entries[1].sprite->GetTexture(), 0u);  // not in the pack
}

// packMode stays off here, so entries come from the folder's .wav files rather than from a list.
// Find returns a positive handle for a loaded name.
TEST(Registries, DirectoryModeNamesAndMissingFolders) {
    GameDriver g;
    musicRegistry.Clear();
    musicRegistry.LoadFolder("data/music");
    ASSERT_EQ(musicRegistry.count, 4);
    const std::int32_t menu = musicRegistry.Find("menu");
    EXPECT_GT(menu, 0);
    EXPECT_EQ(audio::GetMixer().SampleFrames(menu), 4410u);
    // The engine enumerates in name order; each name drops ".wav".
    const char* names[] = {"game1", "game2", "game3", "menu"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(musicRegistry.entries[i].name, names[i]);

    // A folder that does not exist leaves the count at 0 both when enumerating the folder and when
    // reading a list.
    auto none = std::make_unique<SoundRegistry>();
    none->LoadFolder("data/no_such_folder");
    EXPECT_EQ(none->count, 0);
    auto noList = std::make_unique<SpriteRegistry>();
    noList->packMode = true;
    noList->LoadFolder("data/no_such_folder");
    EXPECT_EQ(noList->count, 0);
}

// The folder holds six files more than the registry can take. Files that are not valid sounds
// still take a slot, holding audio::kError as their sample.
TEST(Registries, FullRegistryRefusesMoreWithoutOverrunning) {
    GameDriver g;
    const std::string folder = g.dir.File("data/many");
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kRegistryCapacity + 6; ++i)
        WriteFile(folder + "/s" + std::to_string(i) + ".wav", "not a sound");
    SoundRegistry& r = soundRegistry;
    r.Clear();
    r.LoadFolder("data/many");
    EXPECT_EQ(r.count, kRegistryCapacity);
    EXPECT_EQ(r.entries[0].sample, audio::kError);  // undecodable: error handle
    // A full registry refuses even a file it already holds, and the count does not move.
    EXPECT_FALSE(r.Add("data/many/s0.wav"));
    EXPECT_EQ(r.count, kRegistryCapacity);
}

// ---------------------------------------------------------------------------
// Sound by name

class Sounds : public ::testing::Test {
protected:
    // Both registries are refilled for every test. A volume of 80 or 60 is heard as a factor of
    // 0.8 or 0.6 in the mix.
    void SetUp() override {
        soundRegistry.Clear();
        musicRegistry.Clear();
        soundRegistry.LoadFolder("data/sound");
        musicRegistry.LoadFolder("data/music");
        soundRegistry.volume = 80;
        musicRegistry.volume = 60;
    }
    void TearDown() override {
        soundRegistry.Clear();
        musicRegistry.Clear();
    }
    // Eight stereo frames are rendered and only the first left sample is returned, which is enough
    // to read the summed level.
    float MixValue() {
        float out[2 * 8];
        audio::GetMixer().Render(out, 8);
        return out[0];
    }
    GameDriver g;
    audio::Mixer& m = audio::GetMixer();
};

// Playing the same name twice opens a second channel instead of restarting the first, so the mix
// sums two copies at 0.8. A third argument of 0 gives a non-looping channel.
TEST_F(Sounds, TwoMovesOverlapAndTheSecondIsTheLastChannel) {
    PlaySound(soundRegistry, "move", 0);
    const std::int32_t first = soundRegistry.lastChannel;
    PlaySound(soundRegistry, "move", 0);
    const std::int32_t second = soundRegistry.lastChannel;
    EXPECT_NE(first, second);
    EXPECT_EQ(m.ChannelsOfSample(soundRegistry.Find("move")), 2);
    EXPECT_NEAR(MixValue(), 2 * 0.8f * FakeSoundValue("move"), 1e-3);
    EXPECT_EQ(m.Channel(second).volume, 80);
    EXPECT_FALSE(m.Channel(second).looping);
}

// ApplyRegistryVolume pushes the registry's new volume onto music that is already playing, taking
// the mix from 0.6 to 0.2 times the sample.
TEST_F(Sounds, MusicVolumeChangeIsHeardOnThePlayingMusic) {
    PlaySound(musicRegistry, "menu", 1);
    const float v = FakeSoundValue("menu");
    EXPECT_NEAR(MixValue(), 0.6f * v, 1e-4);
    musicRegistry.volume = 20;
    ApplyRegistryVolume(musicRegistry);
    EXPECT_NEAR(MixValue(), 0.2f * v, 1e-4);
}

// Changing the volume field alone, without ApplyRegistryVolume, leaves the running channel at 80.
// Only the sound started afterwards takes the new 10.
TEST_F(Sounds, EffectsVolumeAppliesToEffectsStartedAfterwards) {
    PlaySound(soundRegistry, "num", 1);
    const std::int32_t playing = soundRegistry.lastChannel;
    soundRegistry.volume = 10;
    PlaySound(soundRegistry, "click", 0);
    EXPECT_EQ(m.Channel(playing).volume, 80);
    EXPECT_EQ(m.Channel(soundRegistry.lastChannel).volume, 10);
}

// Stopping by name clears both looping "num" channels in the effects registry. The music
// registry's channel keeps playing and is all that is left in the mix.
TEST_F(Sounds, StopSoundSilencesEveryChannelOfTheSample) {
    PlaySound(soundRegistry, "num", 1);
    PlaySound(soundRegistry, "num", 1);
    PlaySound(musicRegistry, "menu", 1);
    StopSound(soundRegistry, "num");
    EXPECT_EQ(m.ChannelsOfSample(soundRegistry.Find("num")), 0);
    EXPECT_EQ(m.ChannelsOfSample(musicRegistry.Find("menu")), 1);
    EXPECT_NEAR(MixValue(), 0.6f * FakeSoundValue("menu"), 1e-4);
}

// An unknown name falls back to entries[0]'s sample. An empty registry has no fallback, so
// lastChannel is left at audio::kError.
TEST_F(Sounds, UnknownNamesPlayTheFirstSample) {
    PlaySound(soundRegistry, "no_such_sound", 0);
    EXPECT_EQ(m.Channel(soundRegistry.lastChannel).sample, soundRegistry.entries[0].sample);
    auto empty = std::make_unique<SoundRegistry>();
    PlaySound(*empty, "menu", 1);  // nothing loaded: plays nothing
    EXPECT_EQ(empty->lastChannel, audio::kError);
}

// ---------------------------------------------------------------------------
// Helpers

TEST(Helpers, IntToText) {
    // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit in an int
    // literal. Its text shows that the sign and digits survive the most negative int.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0"}, {7, "7"}, {-42, "-42"}, {2147483647, "2147483647"},
        {-2147483647 - 1, "-2147483648"}};
    for (const auto& [v, text] : cases) EXPECT_STREQ(IntToText(v), text);
    // The pointer from the first call shows the second call's text, so callers must copy the
    // result before calling again.
    const char* a = IntToText(1);
    IntToText(2);
    EXPECT_STREQ(a, "2");  // one shared buffer
}

TEST(Helpers, IsNameChar) {
    // Every byte value is checked: only ASCII letters and digits count. The check at -1 shows that
    // a negative value is refused.
    for (int c = 0; c < 256; ++c) {
        const bool expected =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        EXPECT_EQ(IsNameChar(c), expected) << c;
    }
    EXPECT_FALSE(IsNameChar(-1));
}

}  // namespace
