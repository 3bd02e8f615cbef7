// Stand-ins for the studio simulation, which is not built yet. They keep the
// day screen usable for the interface: the studio background with its
// zoom-in, the panel, pause, options, results and awards windows, and the
// debug profile's Space ending a day. The studio replaces this file.
#include "game/interface/studio_hooks.h"

#include <cmath>
#include <cstring>

#include "engine/engine.h"
#include "engine/helpers/sprite.h"
#include "game/interface/gui.h"
#include "game/interface/handlers.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/shell/sound.h"
#include "game/studio/state.h"

namespace {

// Climbs from 0 to its cap of 0.5 while the background zooms in. Day_Frame shows only the "Get
// ready" title until the cap is reached.
float zoomTimer = 0;

void DrawSprite(const char* name, float x, float y) {
    if (Sprite* s = GetSprite(name)) s->Render(x, y);
}

// The day's target as the clock sets it.
void UpdateTarget() {
    // Example: on day 3 with daysInPlace 2, u = 40 + 15 + 110 = 165 and the target is 30 + 165 =
    // 195. Day 1 always has a target of 1.
    const float u = 20.0f * daysInPlace + 5.0f * currentDay + 110;
    dayTarget = currentDay == 1 ? 1 : 10.0f * currentDay + u;
}

// A day that earns an award takes the award path instead of the results. Otherwise the results
// window opens with the shown earnings counted from 0.
void EndDay() {
    if (AwardForDay(currentDay) != 0) {
        GrantDayAward();
        return;
    }
    resultsShown = true;
    PlaySound(soundRegistry, "move", 0);
    PlaySound(soundRegistry, "end", 0);
    earningsShown = 0;
    PlaySound(soundRegistry, "num", 1);
}

}  // namespace

void Studio_ResetStations() {
    dayTarget = 0;
    zoomTimer = 0;
}

void Studio_UpdateStations() {}

void Studio_DrawBackground() {
    zoomTimer += 0.15f * frameTime;
    // The scale below runs from 1.5 down to 1.0 as the timer reaches this cap.
    if (zoomTimer > 0.5f) zoomTimer = 0.5f;
    const char* names[] = {"place0", "place1", "place2"};
    // An index outside 0..2 draws place0 rather than reading past names.
    const int place = placeIndex >= 0 && placeIndex <= 2 ? placeIndex : 0;
    if (Sprite* b = GetSprite(names[place])) {
        // The hot spot is moved to the canvas centre so the scaling zooms about (400, 300). It is
        // set back to (0, 0) afterwards, so later plain renders of the same sprite are not offset.
        b->SetHotSpot(400, 300);
        b->RenderTransformed(400, 300, 0, 1.5f - zoomTimer, 1.5f - zoomTimer);
        b->SetHotSpot(0, 0);
    }
}

void Studio_ResetZoom() { zoomTimer = 0; }
void Day_ResetCounters() {}
void DayClock_Start() {}
void Hero_Reset() {}
void Queue_Clear() {}
void Hints_Clear() { std::memset(hintSeen, 0, sizeof(hintSeen)); }
void GroupPhoto_Frame() {}

void DrawHighlight(const char* sprite, float x, float y) {
    Sprite* s = GetSprite(sprite);
    if (!s) return;
    const float t = engine->Timer_GetTime();
    // Alpha swings between 80 and 240 (cos in -1..1, times 80, plus 160), with a period of 2π/10
    // in timer units.
    const auto a = static_cast<std::uint32_t>(static_cast<int>(std::cos(t * 10) * 80 + 160));
    s->SetBlendMode(BLEND_COLOR_ADD | BLEND_ALPHA_BLEND);
    // Blue at the pulsing alpha, added to the sprite's colour. The blend mode and colour are
    // restored afterwards, so the sprite draws normally elsewhere.
    s->SetColor((a << 24) | 0x0000FF);
    s->Render(x, y);
    s->SetBlendMode(BLEND_DEFAULT);
    s->SetColor(0xFFFFFFFF);
}

void Day_Frame() {
    Studio_DrawBackground();
    // Until the zoom-in ends, the fade is held at its start and only the background and title are
    // drawn.
    if (zoomTimer < 0.5f) {
        ResetFade();
        DrawTitleText(400, 200, GetText("Get_Ready!"));
        UpdateCursor();
        return;
    }
    // Results, pause and the group-photo round each take over the whole frame, checked in that
    // order, so at most one of them runs.
    if (resultsShown) {
        Results_Frame();
        return;
    }
    if (simulationPaused) {
        Gui_Update();
        DrawSprite("scr", 0, 0);
        UpdateCursor();
        return;
    }
    if (groupPhotoMode) {
        Gui_SetVisible("itext_cash", false);
        Gui_SetVisible("itext_target", false);
        Gui_SetVisible("itext99", false);
        Gui_SetVisible("itext100", false);
        Gui_SetVisible("iw_mini", true);
        Gui_Update();
        DrawSprite("scr", 0, 0);
        UpdateCursor();
        return;
    }
    UpdateTarget();
    DayPanel_Frame();
    // The panel's target label reads Expert once the day's earnings reach the target.
    if (dayTarget <= dayEarnings) Gui_SetText("itext99", GetText("Expert"));
    // Space ends the day only under the debug profile.
    if (engine->Input_KeyDown(KEY_SPACE) && IsDebugProfile()) EndDay();
    DrawSprite("gui", 480, 408);
    Gui_Update();
    DrawFadeIn(nullptr);
    UpdateCursor();
}
