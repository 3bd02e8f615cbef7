// The eight awards: granted at the end of fixed days (award1 by finishing
// the game), shown in the awards window, and the end-of-game screen.
#include <cstdio>

#include "engine/engine.h"
#include "engine/helpers/font.h"
#include "engine/helpers/sprite.h"
#include "game/interface/gui.h"
#include "game/interface/handlers.h"
#include "game/interface/studio_hooks.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/shell/sound.h"
#include "game/studio/state.h"

std::int32_t newAwardIndex = 0;

namespace {

struct AwardPlace {
    float x, y;          // the sprite, y below the window's top
    float nameX, nameY;  // its name
};

// award1 .. award8
constexpr AwardPlace kPlaces[kAwardCount] = {
    {64, 32, 128, 160},   {244, 32, 308, 160},  {424, 32, 488, 160},
    {604, 32, 668, 160},  {64, 212, 128, 352},  {244, 224, 308, 352},
    {424, 224, 488, 352}, {604, 224, 668, 352},
};

const char* AwardName(int k) {
    static char name[16];
    std::snprintf(name, sizeof(name), "award%d", k);
    return name;
}

}  // namespace

std::int32_t AwardForDay(std::int32_t day) {
    switch (day) {
        case 1: return 2;
        case 3: return 6;
        case 8: return 4;
        case 13: return 5;
        case 18: return 3;
        case 23: return 7;
        case 28: return 8;
        default: return 0;
    }
}

void GrantDayAward() {
    PlaySound(soundRegistry, "move", 0);
    Gui_SetVisible("iw_main_game", false);
    simulationPaused = true;
    Gui_Open("iw_aw");
    newAwardIndex = 0;
    const std::int32_t award = AwardForDay(currentDay);
    if (award != 0) {
        awardEarned[award - 1] = 1;
        newAwardIndex = award;
    }
    Gui_SetVisible("inewaward", true);
}

void DrawAwardsWindow() {
    const float Y = Gui_GetY("iw_aw");
    Gui_SetText("inum_scoreaw", IntToText(totalScore));
    if (!Gui_IsVisible("inewaward")) newAwardIndex = 0;
    if (Sprite* back = GetSprite("awards")) back->RenderStretched(60, Y + 32, 740, 500);
    DrawBackgroundSparkles();
    if (Sprite* plate = GetSprite("awardbg2")) {
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 4; ++i) plate->Render(64.0f + 180 * i, Y + 72 + 192 * j);
    }
    if (fontMain) fontMain->SetScale(0.8f);
    for (int k = 1; k <= kAwardCount; ++k) {
        const AwardPlace& p = kPlaces[k - 1];
        const bool earned = awardEarned[k - 1] != 0;
        const char* name = AwardName(k);
        if (Sprite* s = GetSprite(name)) {
            // Missing awards are washed out: colour added, alpha added.
            s->SetBlendMode(earned ? BLEND_DEFAULT : BLEND_COLOR_ADD);
            s->Render(p.x, Y + p.y);
        }
        if (k >= 2 && newAwardIndex == k) DrawHighlight(name, p.x, Y + p.y);
        if (earned) DrawLabelYellow(p.nameX, Y + p.nameY, GetText(name));
    }
    if (fontMain) fontMain->SetScale(1);
}

void EndOfGameScreen() {
    if (Sprite* back = GetSprite("awards")) back->Render(0, 0);
    DrawBackgroundSparkles();
    if (Sprite* plate = GetSprite("awardbg2")) plate->Render(336, 364);
    if (Sprite* award = GetSprite("award1")) {
        award->SetBlendMode(BLEND_DEFAULT);
        award->Render(336, 364);
    }
    DrawLabelColored(400, 316, GetText("newaward"), 0xFF00FF00);
    DrawLabelYellow(400, 550, GetText("Click_to_continue"));
    DrawTitleText(400, 20, GetText("finish"));
    DrawFadeIn(nullptr);
    if (mousePressed) {
        PlaySound(soundRegistry, "click", 0);
        // Earned before the return to the menu writes the profile, so a
        // player who quits from the menu keeps it.
        awardEarned[0] = 1;
        BackToMainMenu();
    }
}
