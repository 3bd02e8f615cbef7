// Test bed of the interface: an initiated headless engine whose folder is a
// temporary directory, a small skin (plain textures, one font with every
// printable character, a few strings) and frames driven with a fixed frame
// time and input posted to the fake window system.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/helpers/font.h"
#include "engine/helpers/sprite.h"
#include "engine/helpers/string_table.h"
#include "game/interface/gui.h"
#include "game/interface/gui_skin.h"
#include "game/interface/handlers.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/studio/state.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_files.h"

namespace itest {

constexpr float kFrame = 1.0f / 60;

using sjtest::ReadFile;
using sjtest::TempDir;
using sjtest::WriteFile;

// An opaque white 32-bit TGA.
inline std::string WhiteTga(int w, int h) {
    std::string s(18, '\0');
    s[2] = 2;
    s[12] = char(w & 0xFF);
    s[13] = char(w >> 8);
    s[14] = char(h & 0xFF);
    s[15] = char(h >> 8);
    s[16] = 32;
    s[17] = 0x28;  // top-left origin, 8 alpha bits
    s.append(std::size_t(w) * h * 4, char(0xFF));
    return s;
}

class InterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        t = std::make_unique<sjtest::TestEngine>();
        ASSERT_TRUE(t->initiated);
        engine = t->engine;
        sjtest::PointEngineAt(t->impl, dir.path());
        std::filesystem::create_directories(dir.File("data/players"));
        std::filesystem::create_directories(dir.File("data/config"));

        Gui_Reset();
        guiSkin = GuiSkin{};
        Gui_OnClickSound = nullptr;
        Gui_OnHoverSound = nullptr;
        frameTime = kFrame;
        mouseX = mouseY = -1000;
        mousePressed = mouseHeld = pointerOverGui = 0;
        currentScreen = SCREEN_MAIN_MENU;
        quitRequested = false;
        fadeLevel = 0;
        windowed = 1;
        soundVolume = musicVolume = 0.5f;
        CopyName(playerName, "?");
        ResetProfileValues();
        std::memset(hintSeen, 0, sizeof(hintSeen));
        resultsShown = simulationPaused = groupPhotoMode = optionsOpen = shopMode = false;
        introPending = false;
        introPage = 0;
        newAwardIndex = 0;
        shopSelection[0] = 0;
        shopItemChosen = false;
        earningsShown = 0;
        lastDayTrack = 0;
    }

    void TearDown() override {
        guiSkin = GuiSkin{};
        sprites.clear();
        fontMain = fontBig = fontNum = fontBlack = fontLarge = nullptr;
        fonts.clear();
        stringTable = nullptr;
        strings.reset();
        Gui_Reset();
        engine = nullptr;
        t.reset();
    }

    // A skin of plain white textures and one font for all five roles.
    void LoadSkin() {
        auto sprite = [&](int w, int h) {
            TextureHandle tex = engine->Texture_Create(w, h);
            sprites.push_back(std::make_unique<Sprite>(tex, 0.f, 0.f, float(w), float(h)));
            return sprites.back().get();
        };
        guiSkin.button = sprite(256, 64);
        guiSkin.caption = sprite(256, 64);
        guiSkin.decor = sprite(64, 64);
        guiSkin.corner = sprite(32, 32);
        guiSkin.checkOff = sprite(48, 48);
        guiSkin.checkOn = sprite(48, 48);
        guiSkin.bar = sprite(128, 48);
        guiSkin.handle = sprite(32, 32);
        guiSkin.window.tex = engine->Texture_Create(128, 128);
        guiSkin.border.tex = engine->Texture_Create(128, 16);
        guiSkin.border2.tex = engine->Texture_Create(128, 16);

        WriteFile(dir.File("data/font/glyphs.tga"), WhiteTga(64, 64));
        WriteFile(dir.File("data/font/test.fnt"), sjtest::BoxFontFile("glyphs.tga"));
        for (int i = 0; i < 5; ++i)
            fonts.push_back(std::make_unique<Font>("data/font/test.fnt"));
        fontMain = fonts[0].get();
        fontBig = fonts[1].get();
        fontNum = fonts[2].get();
        fontBlack = fonts[3].get();
        fontLarge = fonts[4].get();
    }

    void LoadStrings(const std::string& body) {
        WriteFile(dir.File("data/config/strings.cfg"), "[STRINGTABLE_V1]\n" + body);
        strings = std::make_unique<StringTable>("data/config/strings.cfg");
        stringTable = strings.get();
    }

    // Runs frames of the given screen work (the walk by default) with the
    // fixed frame time; input posted before is seen in the first of them.
    void Step(int frames = 1, const std::function<void()>& work = {}) {
        t->RunFrames(frames, 16, [&](int) {
            frameTime = kFrame;
            Gui_LatchInput();
            engine->Gfx_BeginScene(0);
            if (work) work();
            else Gui_Update();
            engine->Gfx_EndScene();
            lastPointerOverGui = pointerOverGui;
            pointerOverGui = 0;
        });
    }

    // The pointer, both as the engine sees it (screens that map it again)
    // and as the shell has mapped it.
    void MoveTo(float x, float y) {
        mouseX = x;
        mouseY = y;
        if (x >= 0 && y >= 0)
            t->fake.Post(platform::TestPlatform::MouseMove(int(x), int(y)));
    }
    void Press() {
        t->fake.Post(platform::TestPlatform::ButtonDown(1, int(mouseX), int(mouseY)));
    }
    void Release() {
        t->fake.Post(platform::TestPlatform::ButtonUp(1, int(mouseX), int(mouseY)));
    }
    // A key with the character it types (0 for none).
    void Key(int vk, int chr = 0) {
        t->fake.Post(platform::TestPlatform::KeyDown(vk, false, chr));
        t->fake.Post(platform::TestPlatform::KeyUp(vk, chr));
    }

    // A profile file of the right size.
    void MakeProfile(const std::string& name) {
        WriteFile(dir.File("data/players/" + name + ".cfg"), std::string(1859, '\0'));
    }
    bool ProfileOnDisk(const std::string& name) const {
        return std::filesystem::exists(dir.File("data/players/" + name + ".cfg"));
    }

    TempDir dir;
    std::unique_ptr<sjtest::TestEngine> t;
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::vector<std::unique_ptr<Font>> fonts;
    std::unique_ptr<StringTable> strings;
    std::uint8_t lastPointerOverGui = 0;
};

}  // namespace itest
