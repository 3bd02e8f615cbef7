/*
 * Decides every frame which tutorial hints apply and draws them. Hint_Wanted tests hint n's
 * condition against the day, the visitor queue and the station states. Hints_Update draws every
 * wanted hint at its fixed place from kPlaces, in the order 1 to 11, and leaves currentHint at the
 * highest wanted number. Stations and the dog call Hint_MarkSeen once the taught action happens.
 * That turns the hint off until Hints_Clear empties hintSeen.
 */
#include "game/studio/hints.h"

#include <cstdio>
#include <cstring>

#include "game/interface/gui.h"
#include "game/shell/shell.h"
#include "game/studio/scene.h"
#include "game/studio/stations.h"
#include "game/studio/visitors.h"

std::int32_t currentHint = 0;

namespace {

// The card's anchor and its arrow direction; entry n - 1 of kPlaces belongs to hint n.
struct HintPlace {
    float x, y;
    HintArrow arrow;
};

constexpr HintPlace kPlaces[kHintCount] = {
    {400, 160, HintArrow::Right}, {200, 350, HintArrow::Left},  {295, 510, HintArrow::Up},
    {160, 350, HintArrow::Down},  {160, 140, HintArrow::Down},  {160, 350, HintArrow::Down},
    {620, 280, HintArrow::Down},  {420, 240, HintArrow::Down},  {570, 170, HintArrow::Down},
    {520, 230, HintArrow::Right}, {400, 300, HintArrow::Down},
};

// False with an empty queue; only the visitor at the front counts.
bool FirstVisitorShowsWish() {
    return visitorQueue.count > 0 && visitorQueue.visitors[0].wishShown;
}

}  // namespace

void Hints_Clear() {
    currentHint = 0;
    std::memset(hintSeen, 0, sizeof(hintSeen));
}

void Hint_MarkSeen(int n) {
    // Numbers outside 1..kHintCount are ignored, matching Hint_Seen.
    if (n >= 1 && n <= kHintCount) hintSeen[n - 1] = 1;
}

bool Hint_Seen(int n) { return n >= 1 && n <= kHintCount && hintSeen[n - 1] != 0; }

bool Hint_Wanted(int n) {
    if (Hint_Seen(n)) return false;
    // Hints 1 to 9 apply on the first day only; hints 10 and 11 can show on any day.
    const bool day1 = currentDay == 1;
    const Station& camera = Studio_Station("photo");
    const Station& printer = Studio_Station("print");
    switch (n) {
        // Waits until the fade level has reached 255.
        case 1: return day1 && visitorQueue.count > 0 && fadeLevel >= 255;
        case 2: return day1 && FirstVisitorShowsWish();
        case 3: return day1 && FirstVisitorShowsWish() && Studio_Station("pult").state == 3;
        case 4:
            return day1 && FirstVisitorShowsWish() &&
                   Queue_CounterPrice(Studio_Station("lister").state) == 3;
        case 5: return day1 && camera.hasPhoto;
        case 6:
            // Hint 6 gives way once the front visitor stands at the counter.
            return day1 && camera.hasPhoto &&
                   !(visitorQueue.count > 0 && visitorQueue.visitors[0].atCounter);
        case 7: return day1 && printer.hasPhoto;
        case 8: return day1 && printer.hasPhoto && printer.hasPaper;
        case 9: return day1 && Studio_Station("table").pendingMoney > 0;
        case 10:
            return dog.active && !Gui_IsVisible("isorry") && Studio_Station("vitrina").state == 0;
        case 11: return groupPhotoMode;
        default: return false;
    }
}

void Hints_Update() {
    currentHint = 0;
    // Several hints can be drawn in one frame, and the ascending order makes the last wanted one
    // current: with hints 2 and 3 both wanted, currentHint ends as 3.
    for (int n = 1; n <= kHintCount; ++n) {
        if (!Hint_Wanted(n)) continue;
        char key[16];
        // The longest key, "hint11", needs 7 bytes, so it fits in 16.
        std::snprintf(key, sizeof(key), "hint%d", n);
        const HintPlace& p = kPlaces[n - 1];
        Hint_Draw(p.x, p.y, GetText(key), p.arrow);
        currentHint = n;
    }
}

void Hint_Draw(float x, float y, const char* text, HintArrow arrow) {
    DrawSpriteAt("hint", x - 128, y - 96);
    DrawButtonFontText(x, y - 64, GetText("Hint"), 0xFFFFFF00, 0.8f);
    DrawButtonFontText(x, y - 32, text, 0xFFFFFFFF, 0.8f);
    // The arrow sits 8 pixels out from the card in its own direction.
    const char* sprite = "hint_dn";
    // These defaults are the Down arrow's offsets, 8 below the card's top-left corner at (x - 128,
    // y - 96).
    float ax = x - 128, ay = y - 88;
    switch (arrow) {
        case HintArrow::Up: sprite = "hint_up"; ax = x - 128; ay = y - 104; break;
        case HintArrow::Right: sprite = "hint_rt"; ax = x - 120; ay = y - 96; break;
        case HintArrow::Down: break;
        case HintArrow::Left: sprite = "hint_lt"; ax = x - 136; ay = y - 96; break;
    }
    DrawSpriteAt(sprite, ax, ay);
    DrawHighlight(sprite, ax, ay);
}
