// Test bed of the studio: the interface's headless bed (engine, skin, one
// font, a few strings, every window built) plus made-up registries: one
// plain sprite that every picture name falls back to and animations with
// known frame counts. The studio starts fresh: stations rebuilt from a new
// game's levels, nobody in the queue, the hero at home, the zoom-in over.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/helpers/animation.h"
#include "engine/helpers/sprite.h"
#include "game/shell/registry.h"
#include "game/studio/studio.h"
#include "tests/interface/interface_fixture.h"

namespace stest {

constexpr float kFrame = itest::kFrame;
constexpr int kActionFrames = 8;   // "gg_action": the work lasts 0.4 s
constexpr int kVisitorFrames = 8;  // every visitor state
constexpr int kPigFrames = 10;

// Frames of kFrame seconds that cover `seconds`.
inline int FramesFor(float seconds) { return int(std::ceil(seconds / kFrame)); }

class StudioTest : public itest::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        LoadSkin();
        LoadStrings(
            "Target = \"Target\"\nExpert = \"Expert\"\nOpen = \"Open\"\nClosed = \"Closed\"\n"
            "Upgrade = \"Upgrade\"\nHint = \"Hint\"\nhint1 = \"One\"\nSorry = \"Sorry\"\n"
            "Get_Ready! = \"Get Ready!\"\n");
        Gui_BuildWindows();
        AddSprite("blank", 32, 32);  // every missing picture falls back to it
        AddSprite("group", 480, 320);
        AddSprite("place0", 800, 600);
        AddSprite("place1", 800, 600);
        AddSprite("place2", 800, 600);
        AddAnimation("gg_stand", 4);
        AddAnimation("gg_move", 8);
        AddAnimation("gg_action", kActionFrames);
        AddAnimation("pig", kPigFrames);
        AddAnimation("dog", 4);
        AddAnimation("think", 4);
        AddAnimation("palm", 4);
        for (const char* kind : kVisitorKinds)
            for (const char* state : {"stand", "joke", "angry", "thanks"})
                AddAnimation(std::string(kind) + "_" + state, kVisitorFrames);

        engine->Random_Seed(1234);
        std::memset(static_cast<void*>(&stationList), 0, sizeof(stationList));
        std::memset(static_cast<void*>(&visitorQueue), 0, sizeof(visitorQueue));
        std::memset(static_cast<void*>(&hero), 0, sizeof(hero));
        dog = Dog{};
        dayClock = DayClock{};
        currentHint = 0;
        cloudX1 = cloudX2 = 0;
        zoomTimer = 0.5f;
        dayEarnings = 0;
        dayTarget = 0;
        currentDay = 2;
        placeIndex = 0;
        Studio_ResetStations();
        zoomTimer = 0.5f;  // the zoom-in is over
        Queue_Clear();
        Hero_Reset();
        currentScreen = SCREEN_DAY;
        fadeLevel = 255;
    }

    void TearDown() override {
        spriteRegistry.Clear();
        animationRegistry.Clear();
        ownedSprites.clear();
        ownedAnimations.clear();
        InterfaceTest::TearDown();
    }

    Sprite* AddSprite(const std::string& name, int w, int h) {
        const TextureHandle tex = engine->Texture_Create(w, h);
        ownedSprites.push_back(std::make_unique<Sprite>(tex, 0.f, 0.f, float(w), float(h)));
        SpriteEntry& e = spriteRegistry.entries[spriteRegistry.count++];
        std::snprintf(e.name, sizeof(e.name), "%s", name.c_str());
        e.sprite = ownedSprites.back().get();
        return e.sprite;
    }

    Animation* AddAnimation(const std::string& name, int frames, int size = 32) {
        const TextureHandle tex = engine->Texture_Create(size * frames, size);
        ownedAnimations.push_back(std::make_unique<Animation>(tex, frames, 10.f, 0.f, 0.f,
                                                              float(size), float(size)));
        AnimationEntry& e = animationRegistry.entries[animationRegistry.count++];
        std::snprintf(e.name, sizeof(e.name), "%s", name.c_str());
        e.animation = ownedAnimations.back().get();
        e.animation->Play();
        return e.animation;
    }

    // Frames of the station walk only.
    void Stations(int frames = 1) { Step(frames, [] { Studio_UpdateStations(); }); }
    // Frames of the whole day screen.
    void Day(int frames = 1) { Step(frames, Day_Frame); }

    // A press at (x, y) seen in the next frame of `work`, then let go.
    void ClickAt(float x, float y, const std::function<void()>& work) {
        MoveTo(x, y);
        Press();
        Step(1, work);
        Release();
        Step(1, [] {});
        MoveTo(-1000, -1000);
    }
    void ClickStations(float x, float y) { ClickAt(x, y, [] { Studio_UpdateStations(); }); }

    static Station& St(const char* prefix) { return Studio_Station(prefix); }

    // The hero has just finished working at (wx, wy): the station there
    // runs its work step in the next station walk.
    void WorkAt(float wx, float wy) {
        hero.x = hero.targetX = wx;
        hero.y = hero.targetY = wy;
        hero.working = 0;
        hero.hasCommand = 0;
        hero.workDone = 1;
        Stations(1);
        Hero_Reset();
    }
    void WorkCamera() { WorkAt(St("photo").x + 96, St("photo").y + 96); }
    void WorkPrinter() { WorkAt(St("print").x + 80, St("print").y + 80); }
    void WorkDesk(const char* prefix) { WorkAt(St(prefix).x + 48, St(prefix).y + 48); }

    // A visitor of `kind` added and (optionally) standing at the counter
    // with its wish shown.
    Visitor& AddVisitor(const char* kind = "boy") {
        Queue_AddVisitor(kind);
        return visitorQueue.visitors[visitorQueue.count - 1];
    }
    Visitor& VisitorWithWish(const char* kind, std::int32_t colour, std::int32_t paper,
                             bool atCounter = true) {
        Visitor& v = AddVisitor(kind);
        v.atCounter = atCounter ? 1 : 0;
        v.wishShown = 1;
        v.thinkTimer = 5;
        v.wish.visitorId = v.id;
        CopyName(v.wish.kind, v.kind);
        v.wish.colour = colour;
        v.wish.paper = paper;
        return v;
    }

    std::vector<std::unique_ptr<Sprite>> ownedSprites;
    std::vector<std::unique_ptr<Animation>> ownedAnimations;
};

}  // namespace stest
