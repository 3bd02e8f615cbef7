// Creation, release, states, start-up and shutdown of the engine object.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/core/test_util.h"
#include "tests/support/test_engine.h"

namespace {

using coretest::Lines;
using coretest::ReadFile;
using coretest::TempDir;
using sjtest::EngineSetup;
using sjtest::TestEngine;

// Two distinct callbacks let the set and get checks tell which one was stored.
bool ReturnTrue() { return true; }
bool ReturnFalse() { return false; }

// ---- creation and reference counting ----

TEST(EngineCreate, WrongVersionGivesNothing) {
    // Only ENGINE_VERSION is accepted; nearby, negated and shifted values all give null.
    for (int v : {0, 0x17F, 0x181, -0x180, 0x1800})
        EXPECT_EQ(EngineCreate(v), nullptr) << "version " << v;
}

TEST(EngineCreate, SameObjectCountedPerCall) {
    // Each call returns the same shared object and adds one reference.
    Engine* a = EngineCreate(ENGINE_VERSION);
    Engine* b = EngineCreate(ENGINE_VERSION);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    a->System_SetStateString(STATE_TITLE, "kept");
    a->Release();  // one reference left: the object lives on
    EXPECT_STREQ(b->System_GetStateString(STATE_TITLE), "kept");
    b->Release();  // gone: a new one starts from the defaults
    Engine* c = EngineCreate(ENGINE_VERSION);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->System_GetStateString(STATE_TITLE), "APPLICATION");
    c->Release();
}

TEST(EngineCreate, ReleaseOfInitiatedEngineShutsDown) {
    // The fake platform outlives the engine, so its window list and time-period depth can be
    // checked after Release.
    platform::TestPlatform fake;
    Engine* e = EngineCreate(ENGINE_VERSION);
    e->System_SetStateBool(STATE_SHOW_SPLASH, false);
    e->System_SetStateBool(STATE_WINDOWED, true);
    e->System_SetStateBool(STATE_USE_SOUND, false);  // no libbass.so beside the tests
    ASSERT_TRUE(e->System_Initiate());
    EXPECT_EQ(fake.windows().size(), 1u);
    // Releasing the last reference of a started engine shuts it down: the window is destroyed and
    // the time-period depth returns to 0.
    e->Release();
    EXPECT_TRUE(fake.windows().empty());
    EXPECT_EQ(fake.timePeriodDepth, 0);
}

// ---- states ----

TEST(States, Defaults) {
    Engine* e = EngineCreate(ENGINE_VERSION);
    // Among the defaults, power status starts at -2 and the canvas matches the 800x600 screen.
    struct BoolCase {
        EngineBoolState id;
        bool value;
    } bools[] = {
        {STATE_WINDOWED, false},     {STATE_ZBUFFER, false},
        {STATE_TEXTURE_FILTER, true}, {STATE_USE_SOUND, true},
        {STATE_DONT_SUSPEND, false}, {STATE_SPARE_FLAG, true},
        {STATE_SHOW_SPLASH, true},
    };
    for (auto c : bools) EXPECT_EQ(e->System_GetStateBool(c.id), c.value) << c.id;
    struct IntCase {
        EngineIntState id;
        int value;
    } ints[] = {
        {STATE_SCREEN_WIDTH, 800}, {STATE_SCREEN_HEIGHT, 600},
        {STATE_SCREEN_BPP, 32},    {STATE_SAMPLE_RATE, 44100},
        {STATE_FX_VOLUME, 100},    {STATE_MUSIC_VOLUME, 100},
        {STATE_STREAM_VOLUME, 100}, {STATE_FPS, 0},
        {STATE_POWER_STATUS, -2},  {STATE_CANVAS_WIDTH, 800},
        {STATE_CANVAS_HEIGHT, 600},
    };
    for (auto c : ints) EXPECT_EQ(e->System_GetStateInt(c.id), c.value) << c.id;
    for (auto id : {STATE_FRAME_FUNC, STATE_RENDER_FUNC, STATE_FOCUS_LOST_FUNC,
                    STATE_FOCUS_GAIN_FUNC, STATE_GFX_RESTORE_FUNC,
                    STATE_EXIT_FUNC})
        EXPECT_EQ(e->System_GetStateFunc(id), nullptr) << id;
    EXPECT_EQ(e->System_GetStateHwnd(STATE_HWND), nullptr);
    EXPECT_EQ(e->System_GetStateHwnd(STATE_HWND_PARENT), nullptr);
    EXPECT_STREQ(e->System_GetStateString(STATE_TITLE), "APPLICATION");
    EXPECT_EQ(e->System_GetStateString(STATE_ICON), nullptr);
    EXPECT_EQ(e->System_GetStateString(STATE_INI_FILE), nullptr);
    EXPECT_EQ(e->System_GetStateString(STATE_LOG_FILE), nullptr);
    e->Release();
}

TEST(States, SetAndGetEachType) {
    Engine* e = EngineCreate(ENGINE_VERSION);
    for (auto id : {STATE_WINDOWED, STATE_ZBUFFER, STATE_TEXTURE_FILTER,
                    STATE_USE_SOUND, STATE_DONT_SUSPEND, STATE_SPARE_FLAG,
                    STATE_SHOW_SPLASH}) {
        // Flipping each value shows that the setter works whatever the default is.
        bool v = !e->System_GetStateBool(id);
        e->System_SetStateBool(id, v);
        EXPECT_EQ(e->System_GetStateBool(id), v) << id;
    }
    // Alternating the two callbacks across the ids gives neighbouring slots different functions.
    EngineCallback fns[] = {&ReturnTrue, &ReturnFalse};
    int i = 0;
    for (auto id : {STATE_FRAME_FUNC, STATE_RENDER_FUNC, STATE_FOCUS_LOST_FUNC,
                    STATE_FOCUS_GAIN_FUNC, STATE_GFX_RESTORE_FUNC,
                    STATE_EXIT_FUNC}) {
        EngineCallback f = fns[i++ % 2];
        e->System_SetStateFunc(id, f);
        EXPECT_EQ(e->System_GetStateFunc(id), f) << id;
    }
    for (auto id : {STATE_SCREEN_WIDTH, STATE_SCREEN_HEIGHT, STATE_SCREEN_BPP,
                    STATE_SAMPLE_RATE, STATE_FX_VOLUME, STATE_MUSIC_VOLUME,
                    STATE_STREAM_VOLUME, STATE_FPS, STATE_CANVAS_WIDTH,
                    STATE_CANVAS_HEIGHT}) {
        // Adding each id to 17 gives every state its own value, so a mixed-up slot would show.
        e->System_SetStateInt(id, 17 + int(id));
        EXPECT_EQ(e->System_GetStateInt(id), 17 + int(id)) << id;
    }
    // Read only.
    e->System_SetStateInt(STATE_POWER_STATUS, 50);
    EXPECT_EQ(e->System_GetStateInt(STATE_POWER_STATUS), -2);
    // The icon is kept as given, even when it is a resource number.
    const char* iconNumber = reinterpret_cast<const char*>(std::uintptr_t(1));
    e->System_SetStateString(STATE_ICON, iconNumber);
    EXPECT_EQ(e->System_GetStateString(STATE_ICON), iconNumber);
    int parent = 0;
    // Before start-up, any pointer is accepted as the parent.
    e->System_SetStateHwnd(STATE_HWND_PARENT, &parent);
    EXPECT_EQ(e->System_GetStateHwnd(STATE_HWND_PARENT), &parent);
    e->Release();
}

TEST(States, WrongTypeIsIgnoredAndReadsAsNothing) {
    Engine* e = EngineCreate(ENGINE_VERSION);
    // Setters ignore ids of another type.
    e->System_SetStateInt(EngineIntState(STATE_WINDOWED), 1);
    EXPECT_FALSE(e->System_GetStateBool(STATE_WINDOWED));
    e->System_SetStateBool(EngineBoolState(STATE_SCREEN_WIDTH), true);
    EXPECT_EQ(e->System_GetStateInt(STATE_SCREEN_WIDTH), 800);
    e->System_SetStateString(EngineStringState(STATE_FPS), "60");
    EXPECT_EQ(e->System_GetStateInt(STATE_FPS), 0);
    e->System_SetStateFunc(EngineFuncState(STATE_TITLE), &ReturnTrue);
    EXPECT_STREQ(e->System_GetStateString(STATE_TITLE), "APPLICATION");
    // Getters give false, 0 or null.
    EXPECT_FALSE(e->System_GetStateBool(EngineBoolState(STATE_TEXTURE_FILTER + 100)));
    EXPECT_FALSE(e->System_GetStateBool(EngineBoolState(STATE_SAMPLE_RATE)));
    EXPECT_EQ(e->System_GetStateInt(EngineIntState(STATE_SPARE_FLAG)), 0);
    EXPECT_EQ(e->System_GetStateInt(EngineIntState(14)), 0);
    EXPECT_EQ(e->System_GetStateString(EngineStringState(STATE_SCREEN_BPP)), nullptr);
    EXPECT_EQ(e->System_GetStateFunc(EngineFuncState(STATE_TITLE)), nullptr);
    EXPECT_EQ(e->System_GetStateHwnd(EngineHwndState(STATE_TITLE)), nullptr);
    e->Release();
}

TEST(States, TitleIsCutAt255AndReachesTheWindow) {
    TestEngine t;
    ASSERT_TRUE(t.initiated);
    std::string longTitle(300, 'x');
    // A 300-character title is stored cut to 255.
    t->System_SetStateString(STATE_TITLE, longTitle.c_str());
    EXPECT_EQ(std::strlen(t->System_GetStateString(STATE_TITLE)), 255u);
    t->System_SetStateString(STATE_TITLE, "Shutter Jam");
    EXPECT_STREQ(t->System_GetStateString(STATE_TITLE), "Shutter Jam");
    // Once the engine is started, a new title reaches the window at once.
    EXPECT_EQ(t.window()->title, "Shutter Jam");
    t->System_SetStateString(STATE_TITLE, nullptr);
    // A null title is stored as an empty string.
    EXPECT_STREQ(t->System_GetStateString(STATE_TITLE), "");
}

TEST(States, ParentOnlyBeforeTheWindowExists) {
    TestEngine t;
    int parent = 0;
    // Once the window exists, a parent can no longer be set and reads as null.
    t->System_SetStateHwnd(STATE_HWND_PARENT, &parent);
    EXPECT_EQ(t->System_GetStateHwnd(STATE_HWND_PARENT), nullptr);
    EXPECT_EQ(t->System_GetStateHwnd(STATE_HWND), t.window());
}

TEST(States, FpsGivesTheFixedStep) {
    Engine* e = EngineCreate(ENGINE_VERSION);
    auto* impl = static_cast<EngineImpl*>(e);
    // The step is 1000 / fps, truncated: 60 gives 16, 30 gives 33 and 1000 gives 1. 1001 truncates
    // to 0, and zero or negative rates give 0. FPS always reads back as set.
    struct Case {
        int fps;
        unsigned step;
    } cases[] = {{60, 16}, {30, 33}, {1000, 1}, {1001, 0}, {0, 0}, {-1, 0}, {-7, 0}};
    for (auto c : cases) {
        e->System_SetStateInt(STATE_FPS, c.fps);
        EXPECT_EQ(impl->fixedDelta, c.step) << c.fps;
        EXPECT_EQ(e->System_GetStateInt(STATE_FPS), c.fps);
    }
    e->Release();
}

TEST(States, DeviceStatesFreezeOnceTheDeviceExists) {
    TestEngine t;
    ASSERT_TRUE(t.initiated);
    // The test is skipped when the graphics part reports no device.
    if (!t.impl->gfx.HasDevice()) GTEST_SKIP() << "no graphics device yet";
    for (auto id : {STATE_SCREEN_WIDTH, STATE_SCREEN_HEIGHT, STATE_SCREEN_BPP,
                    STATE_CANVAS_WIDTH, STATE_CANVAS_HEIGHT}) {
        int before = t->System_GetStateInt(id);
        // With a device present, screen and canvas sizes and the z-buffer flag keep their values.
        t->System_SetStateInt(id, before + 8);
        EXPECT_EQ(t->System_GetStateInt(id), before) << id;
    }
    bool z = t->System_GetStateBool(STATE_ZBUFFER);
    t->System_SetStateBool(STATE_ZBUFFER, !z);
    EXPECT_EQ(t->System_GetStateBool(STATE_ZBUFFER), z);
}

TEST(States, PacingAndModeWaitWhileASceneIsDrawn) {
    TestEngine t;
    ASSERT_TRUE(t.initiated);
    if (!t.impl->gfx.HasDevice()) GTEST_SKIP() << "no graphics device yet";
    // While a scene is open, FPS and window mode changes are ignored. After Gfx_EndScene they
    // apply again, and 30 fps gives a step of 33.
    ASSERT_TRUE(t->Gfx_BeginScene(0));
    t->System_SetStateInt(STATE_FPS, 30);
    t->System_SetStateBool(STATE_WINDOWED, false);
    EXPECT_EQ(t->System_GetStateInt(STATE_FPS), 0);
    EXPECT_TRUE(t->System_GetStateBool(STATE_WINDOWED));
    t->Gfx_EndScene();
    t->System_SetStateInt(STATE_FPS, 30);
    EXPECT_EQ(t->System_GetStateInt(STATE_FPS), 30);
    EXPECT_EQ(t.impl->fixedDelta, 33u);
}

// ---- log file and errors ----

TEST(LogFile, CreatedEmptyAndAppendedLineByLine) {
    TempDir dir;
    Engine* e = EngineCreate(ENGINE_VERSION);
    // There is no fixture here, so the engine is released before skipping.
    if (!coretest::PathsWork(e)) {
        e->Release();
        GTEST_SKIP() << "path rules not in place yet";
    }
    std::string path = dir.File("engine.log");
    // Old content is written first so the truncation can be seen.
    coretest::WriteFile(path, "old content\n");
    e->System_SetStateString(STATE_LOG_FILE, path.c_str());
    EXPECT_STREQ(e->System_GetStateString(STATE_LOG_FILE), path.c_str());
    EXPECT_EQ(ReadFile(path), "");  // truncated at once
    // Log lines are formatted printf-style, and each call adds one newline.
    e->System_Log("value %d and %s", 42, "text");
    e->System_Log("second");
    EXPECT_EQ(ReadFile(path), "value 42 and text\nsecond\n");
    // A null name stops logging; the file keeps what was written.
    e->System_SetStateString(STATE_LOG_FILE, nullptr);
    EXPECT_EQ(e->System_GetStateString(STATE_LOG_FILE), nullptr);
    e->System_Log("not written");
    EXPECT_EQ(ReadFile(path), "value 42 and text\nsecond\n");
    e->Release();
}

TEST(LogFile, ThatCannotBeCreatedIsCleared) {
    TempDir dir;
    Engine* e = EngineCreate(ENGINE_VERSION);
    if (!coretest::PathsWork(e)) {
        e->Release();
        GTEST_SKIP() << "path rules not in place yet";
    }
    // A path that cannot be opened leaves the state null, and logging goes nowhere.
    std::string path = dir.File("no/such/folder/engine.log");
    e->System_SetStateString(STATE_LOG_FILE, path.c_str());
    EXPECT_EQ(e->System_GetStateString(STATE_LOG_FILE), nullptr);
    e->System_Log("goes nowhere");  // must not crash
    // A name too long for the state is refused rather than cut.
    std::string longName = dir.path() + "/" + std::string(300, 'a');
    e->System_SetStateString(STATE_LOG_FILE, longName.c_str());
    EXPECT_EQ(e->System_GetStateString(STATE_LOG_FILE), nullptr);
    e->Release();
}

TEST(Errors, PostedTextIsDataNotAFormat) {
    TempDir dir;
    TestEngine t(EngineSetup{.initiate = false});
    // The log is checked only when paths work; the message checks run either way.
    bool logging = coretest::PathsWork(t.engine);
    std::string path = dir.File("err.log");
    if (logging) t->System_SetStateString(STATE_LOG_FILE, path.c_str());
    // The text holds printf conversions, and PostError keeps them as literal text in both the
    // message and the log.
    const char* nasty = "Can't load resource: 100%s%n%x%%.png";
    t.impl->PostError(nasty);
    EXPECT_STREQ(t->System_GetErrorMessage(), nasty);
    if (logging) {
        EXPECT_EQ(ReadFile(path), std::string(nasty) + "\n");
    }
    // Formatted posting formats once; the argument stays data.
    t.impl->PostErrorf("Can't load resource: %s", "50%n.png");
    EXPECT_STREQ(t->System_GetErrorMessage(), "Can't load resource: 50%n.png");
    // Long texts are cut, never overflow.
    std::string longText(1000, 'e');
    // A 1000-character text is cut to 255.
    t.impl->PostError(longText.c_str());
    EXPECT_EQ(std::strlen(t->System_GetErrorMessage()), 255u);
    // Posting the error text itself is fine.
    t.impl->PostError(t->System_GetErrorMessage());
    EXPECT_EQ(std::strlen(t->System_GetErrorMessage()), 255u);
}

TEST(Errors, FileNameWithPercentSignsInALoadError) {
    TempDir dir;
    Engine* e = EngineCreate(ENGINE_VERSION);
    if (!coretest::PathsWork(e)) {
        e->Release();
        GTEST_SKIP() << "path rules not in place yet";
    }
    std::string log = dir.File("load.log");
    e->System_SetStateString(STATE_LOG_FILE, log.c_str());
    // The name holds percent signs, and the file does not exist, so the load fails.
    std::string name = dir.File("shot%s%n%s%d.png");
    EXPECT_EQ(e->Resource_Load(name.c_str(), nullptr), nullptr);
    std::string expected = "Can't load resource: " + name;
    // The message and the log line both hold the name verbatim after the fixed prefix.
    EXPECT_EQ(e->System_GetErrorMessage(), expected);
    EXPECT_EQ(ReadFile(log), expected + "\n");
    e->Release();
}

TEST(Errors, EmptyWhenNothingWasPosted) {
    Engine* e = EngineCreate(ENGINE_VERSION);
    // With no error posted the message is an empty string, not null.
    EXPECT_STREQ(e->System_GetErrorMessage(), "");
    e->Release();
}

// ---- start-up and shutdown ----

TEST(Initiate, LogLinesInOrder) {
    TempDir dir;
    TestEngine t(EngineSetup{.initiate = false});
    if (!coretest::PathsWork(t.engine)) GTEST_SKIP() << "path rules not in place yet";
    std::string path = dir.File("run.log");
    t->System_SetStateString(STATE_LOG_FILE, path.c_str());
    t->System_SetStateString(STATE_TITLE, "Log Test");
    ASSERT_TRUE(t->System_Initiate());
    t->System_Shutdown();
    auto lines = Lines(ReadFile(path));
    // At least 12 lines are needed: the eight fixed lines, then "Init done.", a blank line,
    // "Finishing.." and "The End.".
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Engine Started..");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Engine version: 1.80");
    EXPECT_EQ(lines[3].rfind("Date: ", 0), 0u);
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "Application: Log Test");
    EXPECT_EQ(lines[6].rfind("OS: ", 0), 0u);
    EXPECT_GT(lines[6].size(), 5u);
    EXPECT_EQ(lines[7].rfind("Memory: ", 0), 0u);
    EXPECT_NE(lines[7].find("K total, "), std::string::npos);
    // The graphics part may log in between; "Init done." closes start-up.
    auto at = [&](const std::string& text) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == text) return int(i);
        return -1;
    };
    int done = at("Init done.");
    int finishing = at("Finishing..");
    int end = at("The End.");
    ASSERT_GT(done, 7);
    EXPECT_GT(finishing, done);
    // A blank line comes directly before "Finishing..".
    EXPECT_EQ(lines[std::size_t(finishing - 1)], "");
    // "The End." must be the very last line.
    EXPECT_EQ(end, int(lines.size()) - 1);
}

TEST(Initiate, WindowClassAndPlacementWindowed) {
    TestEngine t(EngineSetup{.initiate = false});
    t.fake.desktop = {1280, 1024, 32};
    t.fake.frame = {4, 4, 24};
    ASSERT_TRUE(t->System_Initiate());
    ASSERT_EQ(t.fake.registeredClasses.size(), 1u);
    EXPECT_EQ(t.fake.registeredClasses[0], "ENGINE__WNDCLASS");
    platform::TestWindow* w = t.window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->shown);
    EXPECT_FALSE(w->fullscreen);
    EXPECT_EQ(w->title, "APPLICATION");
    // Outer frame 808 x 632 centred: (1280-808)/2 = 236, (1024-632)/2 = 196;
    // the client area sits inside the frame and below the caption.
    EXPECT_EQ(w->client, (platform::Rect{240, 224, 1040, 824}));
    // The window rectangle exceeds the client by 4 on the left, right and bottom and by 28 on top,
    // so the frame turns 800x600 into 808x632.
    EXPECT_EQ(w->GetWindowRect(), (platform::Rect{236, 196, 1044, 828}));
    // The windowed rect keeps the client area, and the full-screen rect keeps the screen size.
    EXPECT_EQ(t.impl->windowedRect, w->client);
    EXPECT_EQ(t.impl->fullscreenRect, (platform::Rect{0, 0, 800, 600}));
    EXPECT_EQ(t->System_GetStateHwnd(STATE_HWND), w);
    // Start-up enters one time-period level, and shutdown takes it back to 0.
    EXPECT_EQ(t.fake.timePeriodDepth, 1);
}

TEST(Initiate, OddFrameCentresWithTruncation) {
    TestEngine t(EngineSetup{.initiate = false});
    // The leftover of 1 in each direction halves to 0, so the client sits at the origin.
    t.fake.desktop = {801, 601, 32};
    t.fake.frame = {0, 0, 0};
    ASSERT_TRUE(t->System_Initiate());
    EXPECT_EQ(t.window()->client, (platform::Rect{0, 0, 800, 600}));
    // Shutting down between runs lets the same engine start again with the smaller desktop.
    t->System_Shutdown();
    // A desktop smaller than the window gives negative, truncated offsets.
    t.fake.desktop = {799, 597, 32};
    ASSERT_TRUE(t->System_Initiate());
    EXPECT_EQ(t.window()->client.left, 0);   // -1 / 2 -> 0
    EXPECT_EQ(t.window()->client.top, -1);   // -3 / 2 -> -1
}

TEST(Initiate, FullScreenPlacement) {
    TestEngine t(EngineSetup{.initiate = false, .windowed = false});
    t->System_SetStateInt(STATE_SCREEN_WIDTH, 1280);
    t->System_SetStateInt(STATE_SCREEN_HEIGHT, 1024);
    ASSERT_TRUE(t->System_Initiate());
    EXPECT_TRUE(t.window()->fullscreen);
    // In full screen the client covers the whole screen size that was set, from (0, 0).
    EXPECT_EQ(t.window()->client, (platform::Rect{0, 0, 1280, 1024}));
    EXPECT_EQ(t.window()->mode, platform::WindowMode::Fullscreen);
}

TEST(Initiate, ParentWindowMakesAChildAndForcesWindowed) {
    int host = 0;
    TestEngine t(EngineSetup{.initiate = false, .windowed = false});
    t->System_SetStateHwnd(STATE_HWND_PARENT, &host);
    ASSERT_TRUE(t->System_Initiate());
    // A parent forces windowed mode even though the setup asked for full screen.
    EXPECT_TRUE(t->System_GetStateBool(STATE_WINDOWED));
    EXPECT_EQ(t.window()->mode, platform::WindowMode::Child);
    EXPECT_EQ(t.window()->parent, &host);
    // The child's client area starts at (0, 0) inside the parent.
    EXPECT_EQ(t.window()->client, (platform::Rect{0, 0, 800, 600}));
    // Mode switches are ignored with a parent.
    t->System_SetStateBool(STATE_WINDOWED, false);
    EXPECT_TRUE(t->System_GetStateBool(STATE_WINDOWED));
}

TEST(Initiate, ClassThatCannotBeRegistered) {
    TestEngine t(EngineSetup{.initiate = false});
    // When class registration fails, no window is ever created and the error names the class.
    t.fake.failRegisterClass = true;
    EXPECT_FALSE(t->System_Initiate());
    EXPECT_STREQ(t->System_GetErrorMessage(), "Can't register window class");
    EXPECT_EQ(t->System_GetStateHwnd(STATE_HWND), nullptr);
    EXPECT_EQ(t.fake.createdWindows, 0);
    t->System_Shutdown();  // safe after a failed start, and twice
    t->System_Shutdown();
}

TEST(Initiate, WindowThatCannotBeCreated) {
    TestEngine t(EngineSetup{.initiate = false});
    // When window creation fails, Start still refuses, and shutdown returns the time-period depth
    // to 0.
    t.fake.failCreateWindow = true;
    EXPECT_FALSE(t->System_Initiate());
    EXPECT_STREQ(t->System_GetErrorMessage(), "Can't create window");
    EXPECT_EQ(t->System_GetStateHwnd(STATE_HWND), nullptr);
    EXPECT_FALSE(t->System_Start());  // still not initiated
    t->System_Shutdown();
    EXPECT_EQ(t.fake.timePeriodDepth, 0);
}

TEST(Shutdown, UndoesStartUp) {
    TestEngine t;
    ASSERT_TRUE(t.initiated);
    t->System_Shutdown();
    EXPECT_EQ(t->System_GetStateHwnd(STATE_HWND), nullptr);
    EXPECT_TRUE(t.fake.windows().empty());
    EXPECT_EQ(t.fake.timePeriodDepth, 0);
    EXPECT_EQ(t->System_GetStateInt(STATE_POWER_STATUS), -1);  // last read kept
    t->System_Shutdown();  // harmless
    // The engine can be started again and gets a fresh window.
    ASSERT_TRUE(t->System_Initiate());
    // The fake counts windows over its whole life: one from the TestEngine start-up and one from
    // this restart.
    EXPECT_EQ(t.fake.createdWindows, 2);
}

TEST(Start, NeedsInitiationAndAFrameFunction) {
    TestEngine t(EngineSetup{.initiate = false});
    t->System_SetStateFunc(STATE_FRAME_FUNC, &ReturnTrue);
    // Initiation is checked before the frame function, so its error comes first.
    EXPECT_FALSE(t->System_Start());
    EXPECT_STREQ(t->System_GetErrorMessage(),
                 "System_Start: System_Initiate wasn't called");
    t->System_SetStateFunc(STATE_FRAME_FUNC, nullptr);
    ASSERT_TRUE(t->System_Initiate());
    EXPECT_FALSE(t->System_Start());
    EXPECT_STREQ(t->System_GetErrorMessage(),
                 "System_Start: No frame function defined");
    t->System_SetStateFunc(STATE_FRAME_FUNC, &ReturnTrue);
    EXPECT_TRUE(t->System_Start());
}

// ---- screenshots ----

TEST(Snapshot, NumberedByTheCountOfShotsThere) {
    TestEngine t;
    ASSERT_TRUE(t.initiated);
    if (!t.impl->gfx.HasDevice()) GTEST_SKIP() << "no graphics device yet";
    namespace fs = std::filesystem;
    // Shots go to the folder that Resource_MakePath gives for a null name.
    const fs::path folder = t->Resource_MakePath(nullptr);
    auto shot = [&](int n) {
        char name[32];
        std::snprintf(name, sizeof(name), "shot%03d.bmp", n);
        return folder / name;
    };
    // Shots 000 to 004 and the custom shot are removed before and after the test, so leftovers
    // from earlier runs cannot change the count.
    auto cleanUp = [&] {
        for (int n = 0; n < 5; ++n) fs::remove(shot(n));
        fs::remove(folder / "custom_shot.bmp");
    };
    cleanUp();
    // A null name writes shotNNN.bmp, numbered by the count of shots already there; with none
    // present it is 000.
    t->System_Snapshot(nullptr);
    ASSERT_TRUE(fs::exists(shot(0)));
    // With 000 and 002 present the count is 2, so 002 is written again.
    coretest::WriteFile(shot(2).string(), "x");
    t->System_Snapshot(nullptr);
    EXPECT_FALSE(fs::exists(shot(1)));
    // The placeholder is replaced by a real bitmap, which begins with the "BM" signature.
    EXPECT_EQ(ReadFile(shot(2).string()).substr(0, 2), "BM");
    // A relative name is relative to the program's folder.
    t->System_Snapshot("custom_shot.bmp");
    EXPECT_TRUE(fs::exists(folder / "custom_shot.bmp"));
    cleanUp();
}

// ---- power status ----

TEST(Power, StatusMapping) {
    // Each case starts a fresh engine, because the status is read during System_Initiate. Mains
    // power (acLine 1) gives -1 whatever the battery reports. On battery the life percent passes
    // through, 255 included, while no battery, unknown status or an unreadable status give -2.
    struct Case {
        bool readable;
        platform::PowerStatus status;
        int expected;
    } cases[] = {
        {false, {1, 1, 100}, -2},    // cannot be read
        {true, {1, 8, 40}, -1},      // on mains, charging
        {true, {1, 128, 255}, -1},   // on mains, no battery
        {true, {0, 128, 50}, -2},    // no system battery
        {true, {255, 255, 255}, -2}, // unknown
        {true, {0, 1, 87}, 87},      // on battery
        {true, {0, 4, 3}, 3},
        {true, {0, 2, 255}, 255},    // battery of unknown charge
    };
    for (const auto& c : cases) {
        TestEngine t(EngineSetup{.initiate = false});
        t.fake.powerReadable = c.readable;
        t.fake.power = c.status;
        ASSERT_TRUE(t->System_Initiate());
        EXPECT_EQ(t->System_GetStateInt(STATE_POWER_STATUS), c.expected)
            << int(c.status.acLine) << "/" << int(c.status.batteryFlag) << "/"
            << int(c.status.lifePercent);
    }
}

// ---- launching ----

TEST(Launch, HandsTheTargetOverAsOneArgument) {
    TestEngine t;
    const char* target = "https://example.org/a b;rm -rf ~|$(x)";
    // The whole target, spaces and shell characters included, reaches the platform as one
    // unchanged entry.
    EXPECT_TRUE(t->System_Launch(target));
    ASSERT_EQ(t.fake.launched.size(), 1u);
    EXPECT_EQ(t.fake.launched[0], target);
    t.fake.launchResult = false;
    // A platform failure gives false but is still recorded. Null and empty targets are refused
    // before the platform, as the count stays at 2.
    EXPECT_FALSE(t->System_Launch("/tmp/none.txt"));
    EXPECT_FALSE(t->System_Launch(nullptr));
    EXPECT_FALSE(t->System_Launch(""));
    EXPECT_EQ(t.fake.launched.size(), 2u);
}

}  // namespace
