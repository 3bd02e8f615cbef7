// Between days: the map with the studio picture that opens the shop, the
// intro pages of a new game, and on the day screen the panel texts, the
// results count-up and the step to the next day.
#include <cmath>
#include <cstdio>
#include <cstring>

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

bool introPending = false;
std::int32_t introPage = 0;
// Moves toward dayEarnings in Results_Frame; NextDay does not reset it, so the next count-up
// starts from the last value shown.
float earningsShown = 0;
std::int32_t lastDayTrack = 0;

namespace {

void PlayEffect(const char* name) { PlaySound(soundRegistry, name, 0); }

void DrawSprite(const char* name, float x, float y) {
    if (Sprite* s = GetSprite(name)) s->Render(x, y);
}

// A 32-byte buffer is ample, since "$%d" of any 32-bit value is at most 12 characters; for
// example, 1500 gives "$1500".
void SetDollarText(const char* element, std::int32_t amount) {
    char text[32];
    std::snprintf(text, sizeof(text), "$%d", static_cast<int>(amount));
    Gui_SetText(element, text);
}

// NextDay tests the day just begun, so ending day 2 makes day 3 a group-photo day.
bool IsGroupPhotoDay(std::int32_t day) {
    switch (day) {
        case 3: case 6: case 8: case 10: case 12: case 16: case 21: case 26: return true;
        default: return false;
    }
}

void IntroText(const char* key, float x, float y) {
    if (!fontBlack) return;
    fontBlack->SetColor(0xFF000000);
    fontBlack->SetScale(0.8f);
    // The texts are print formats by convention; pass them as arguments so
    // a stray percent sign cannot read beyond them.
    fontBlack->Printf(x, y, ALIGN_CENTER, "%s", GetText(key));
    fontBlack->SetScale(1);
}

// A click advances the page before drawing. The third click sets introPending false and returns
// without drawing, so MapScreen_Frame shows the map from the next frame. ResetFade restarts the
// fade, and each page fades in over the previous page's sprite.
void IntroPages() {
    if (mousePressed) {
        ++introPage;
        ResetFade();
        if (introPage >= 3) {
            PlayEffect("move");
            PlayEffect("click");
            introPending = false;
            return;
        }
        PlayEffect("list");
    }
    switch (introPage) {
        case 0:
            DrawSprite("page1", 0, 0);
            IntroText("com1", 200, 420);
            IntroText("com2", 600, 430);
            DrawFadeIn(nullptr);
            break;
        case 1:
            DrawSprite("page2", 0, 0);
            IntroText("com3", 170, 170);
            IntroText("com4", 610, 365);
            DrawFadeIn(GetSprite("page1"));
            break;
        default:
            DrawSprite("page3", 0, 0);
            IntroText("com5", 200, 300);
            IntroText("com6", 605, 370);
            DrawFadeIn(GetSprite("page2"));
            break;
    }
    DrawLabelColored(400, 550, GetText("Click_to_continue"), 0xFFFFFF00);
}

// Gui_Update runs before Gui_GetY, so every sprite and label is placed at iw_map's current
// position while the panel slides in.
void MapView() {
    DrawScreenBackground();
    Gui_Update();
    const float m = Gui_GetY("iw_map");
    Gui_SetText("inum_day", IntToText(currentDay));
    Gui_SetText("inum_score", IntToText(totalScore));
    SetDollarText("inum_money", totalMoney);
    // Days 1–9 give 0, days 10–19 give 1, and later days give 2. For example, day 15 selects
    // "place1". NextDay resets daysInPlace on the same boundaries.
    placeIndex = currentDay < 10 ? 0 : currentDay <= 19 ? 1 : 2;

    DrawSprite("uphoto", 239, m + 29);
    char place[16];
    std::snprintf(place, sizeof(place), "place%d", static_cast<int>(placeIndex));
    if (Sprite* s = GetSprite(place)) {
        s->RenderTransformed(280.5f, m + 67, 0, 0.565f, 0.578f);
        s->SetColor(0xFFFFFFFF);
        s->SetBlendMode(BLEND_DEFAULT);
    }
    // The picture opens the shop once the panel has nearly arrived.
    if (Gui_HitTest(259, m + 49, 500, 380) && m < 100) {
        DrawHighlight("upgrade", 380, m + 100);
        if (mousePressed) {
            PlayEffect("click");
            OpenShop();
        }
    }
    DrawSprite("upgrade", 380, m + 100);
    DrawLabelYellow(510, m + 340, GetText("Click_here_for_upgrades"));
    UpdateCursor();
    DrawFadeIn(nullptr);
}

}  // namespace

// Day 31 comes after the last day and takes precedence over pending intro pages and the shop.
void MapScreen_Frame() {
    if (currentDay == 31) {
        EndOfGameScreen();
    } else if (introPending) {
        IntroPages();
        UpdateCursor();
    } else if (shopMode) {
        Shop_Frame();
    } else {
        MapView();
    }
}

void DayPanel_Frame() {
    SetDollarText("itext_cash", dayEarnings);
    // Until dayEarnings reaches dayTarget, the panel shows the plain target; from then on it shows
    // the value Day_ExpertTarget derives from it.
    const std::int32_t target = dayEarnings < dayTarget ? static_cast<std::int32_t>(dayTarget)
                                                         : Day_ExpertTarget(dayTarget);
    SetDollarText("itext_target", target);
}

void Results_Frame() {
    Gui_SetVisible("exprich", false);
    // Hidden first, then shown only on day 1 or when the day's earnings reach the expert level.
    if (currentDay == 1 || Day_ReachesExpert(dayEarnings, dayTarget)) Gui_SetVisible("exprich", true);
    DrawBackgroundSparkles();
    Gui_SetVisible("iw_fin", true);
    Gui_SetVisible("iw_main_game", false);

    // The counter moves by frameTime × 200 each frame. For example, with earnings 500 and
    // frameTime 0.02, it rises by 4 per frame. Once the remaining gap is smaller than one step, it
    // snaps to the exact value instead of overshooting back and forth.
    const float step = frameTime * 200;
    const auto earned = static_cast<float>(dayEarnings);
    if (earned > earningsShown) earningsShown += step;
    if (earned < earningsShown) earningsShown -= step;
    if (step > std::fabs(earningsShown - earned)) earningsShown = earned;

    Gui_SetText("itext_earn", IntToText(static_cast<std::int32_t>(earningsShown)));
    Gui_SetText("inum_dayd", IntToText(currentDay));
    Gui_SetText("itext_expert", GetText("Expert"));
    Gui_Update();
    // The counting sound stops only once the displayed integer equals the earnings.
    if (static_cast<std::int32_t>(earningsShown) == dayEarnings)
        StopSound(soundRegistry, "num");
    DrawSprite("scr", 0, 0);
    UpdateCursor();
}

void NextDay() {
    Gui_SetText("itext99", GetText("Target"));
    ResetFade();
    Studio_ResetStations();
    Day_ResetCounters();

    // The ended day is kept, because the reset test needs it after currentDay has moved on. Ending
    // day 9 or 19 restarts daysInPlace at 0, matching the place change at days 10 and 20.
    const std::int32_t ended = currentDay;
    currentDay += 1;
    daysInPlace += 1;
    totalMoney = SaturatingAdd(totalMoney, dayEarnings);
    // Earnings are multiplied in 64 bits, so a large day cannot overflow before the saturating
    // add.
    totalScore = SaturatingAdd(totalScore, std::int64_t(dayEarnings) * 10);
    dayEarnings = 0;
    if (ended == 9 || ended == 19) daysInPlace = 0;

    resultsShown = false;
    Gui_SetVisible("iw_main_game", false);
    Gui_SetVisible("iw_mini", false);
    Gui_SetVisible("iw_fin", false);
    Gui_Open("iw_map");
    StopSound(soundRegistry, "num");
    currentScreen = SCREEN_MAP;
    Gui_SetY("iw_fin", 600);

    // On these days the day screen replaces the map, showing only iw_mini with the cash and target
    // texts hidden.
    if (IsGroupPhotoDay(currentDay)) {
        groupPhotoMode = true;
        Gui_SetVisible("itext_cash", false);
        Gui_SetVisible("itext_target", false);
        Gui_SetVisible("itext99", false);
        Gui_SetVisible("itext100", false);
        Gui_SetVisible("iw_mini", true);
        Gui_SetVisible("iw_map", false);
        Gui_SetVisible("iw_main_game", false);
        currentScreen = SCREEN_DAY;
    }
}
