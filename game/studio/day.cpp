#include "game/studio/day.h"

#include <initializer_list>

#include "engine/engine.h"
#include "engine/helpers/particle.h"
#include "engine/helpers/sprite.h"
#include "game/interface/gui.h"
#include "game/interface/handlers.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/shell/sound.h"
#include "game/studio/group_photo.h"
#include "game/studio/hero.h"
#include "game/studio/hints.h"
#include "game/studio/scene.h"
#include "game/studio/stations.h"
#include "game/studio/visitors.h"

DayClock dayClock = {};

namespace {

constexpr float kZoomEnd = 0.5f;

void Overlay() {
    DrawSpriteAt("scr", 0, 0);
    UpdateCursor();
}

void AdvanceParticles() {
    for (ParticleSystem* p : {particleSmoke, particleFlash, particleWow, particleWork, particleSound})
        if (p) p->Update(frameTime);
}

void StartResults() {
    resultsShown = true;
    PlaySound(soundRegistry, "move", 0);
    PlaySound(soundRegistry, "end", 0);
    earningsShown = 0;
    PlaySound(soundRegistry, "num", 1);
}

bool StudioEmptyAfterMark() {
    return visitorQueue.count == 0 && Studio_Station("table").pendingMoney == 0 &&
           dayClock.clockAngle >= dayClock.dayLength;
}

}  // namespace

float Day_LengthFor(std::int32_t day, std::int32_t inPlace) {
    return 20.0f * float(inPlace) + 5.0f * float(day) + 110;
}

float Day_TargetFor(std::int32_t day, std::int32_t inPlace) {
    if (day == 1) return 1;
    // The target grows with the uncapped length.
    return 10.0f * float(day) + Day_LengthFor(day, inPlace);
}

std::int32_t Day_ExpertTarget(float target) {
    return static_cast<std::int32_t>(double(target) * 6 / 5);
}

bool Day_ReachesExpert(std::int32_t earnings, float target) {
    return double(earnings) * 5 >= double(target) * 6;
}

bool Day_IsAwardDay(std::int32_t day) { return AwardForDay(day) != 0; }

void DayClock_Start() {
    dayClock.clockAngle = 0;
    dayClock.tickPlayed = 0;
}

void Day_ResetCounters() {
    DayClock_Start();
    Dog_Reset();
    // A day that ended while "Sorry" showed (the debug key can end any day)
    // must not hand the banner on to the next one.
    Gui_SetVisible("isorry", false);
}

void DayClock_Update() {
    DayClock& c = dayClock;
    c.dayLength = Day_LengthFor(currentDay, daysInPlace);
    dayTarget = Day_TargetFor(currentDay, daysInPlace);
    if (c.dayLength >= 360) c.dayLength = 360;
    if (c.clockAngle >= 360 && !c.tickPlayed) {
        c.tickPlayed = 1;
        PlaySound(soundRegistry, "tick", 0);
    }
    if (c.clockAngle >= 360)
        Studio_Station("vitrina").state = 1;  // closed: nobody else comes in
    else if (c.dayLength > 0)
        c.clockAngle += (360 / c.dayLength) * frameTime;
    DrawSpriteAt("clock", 670, 30);
    if (Sprite* ruler = GetSprite("ruler")) {
        ruler->SetHotSpot(48, 48);
        ruler->RenderTransformed(719, 77, c.clockAngle * 3.1415927f / 180, 1);
    }
    if (currentDay == 1) c.clockAngle = 180;  // the first day's clock stands still
}

void Day_Tick() {
    if (dayTarget <= float(dayEarnings)) Gui_SetText("itext99", GetText("Expert"));
    Queue_ArrivalTick();
    const bool done = StudioEmptyAfterMark() && dayTarget <= float(dayEarnings);
    const bool debugEnd = engine->Input_KeyDown(KEY_SPACE) && IsDebugProfile();
    if (done || debugEnd) {
        if (Day_IsAwardDay(currentDay))
            GrantDayAward();  // its OK starts the results
        else
            StartResults();
        return;
    }
    // Below the target: the day goes on, and "Sorry" offers to play it again.
    if (StudioEmptyAfterMark() && dayTarget > float(dayEarnings)) Gui_SetVisible("isorry", true);
}

void Day_Frame() {
    Studio_DrawBackground();
    if (zoomTimer < kZoomEnd) {
        // The day waits for the zoom-in; its fade starts when that ends.
        ResetFade();
        DrawTitleText(400, 200, GetText("Get_Ready!"));
        UpdateCursor();
        return;
    }
    if (resultsShown) {
        Results_Frame();  // ends with the overlay and the cursor
        return;
    }
    if (simulationPaused) {
        Gui_Update();
        Overlay();
        return;
    }
    if (groupPhotoMode) {
        Gui_SetVisible("itext_cash", false);
        Gui_SetVisible("itext_target", false);
        Gui_SetVisible("itext99", false);
        Gui_SetVisible("itext100", false);
        Gui_SetVisible("iw_mini", true);
        Gui_Update();  // the round runs as the window's frame handler
        Hints_Update();
        Overlay();
        return;
    }
    DayPanel_Frame();
    Studio_UpdateStations();
    DayClock_Update();
    Queue_UpdateAll();
    Dog_Update();
    Day_Tick();
    Hero_Update();
    Studio_DrawPriceBubble();
    Hints_Update();
    DrawSpriteAt("gui", 480, 408);
    Gui_Update();
    DrawFadeIn(nullptr);
    UpdateCursor();
    AdvanceParticles();
    UpdateAnimations(frameTime);
}
