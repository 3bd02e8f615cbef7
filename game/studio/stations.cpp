// The stations outside the photo pipeline (shop window, backdrop panel,
// catalogue, bin, cash desk, piggy bank), the station list and the
// behaviours all stations share.
#include "game/studio/stations.h"

#include <cstdio>
#include <cstring>

#include "engine/helpers/animation.h"
#include "engine/helpers/font.h"
#include "engine/helpers/particle.h"
#include "engine/helpers/sprite.h"
#include "game/interface/gui.h"
#include "game/interface/handlers.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/shell/sound.h"
#include "game/studio/group_photo.h"
#include "game/studio/hints.h"
#include "game/studio/scene.h"
#include "game/studio/visitors.h"

// The single studio list; Studio_ResetStations refills it from kStudio, and count says how many of
// the fixed slots are in use.
StationList stationList = {};

namespace {

// The base name (level 1) and start position of one station in kStudio.
struct StationSetup {
    const char* name;
    float x, y;
};

// Creation order is drawing order: later stations are drawn over earlier ones.
constexpr StationSetup kStudio[kStationCount] = {
    {"vitrina", 0, 240},       {"pult", 0, 220},          {"lister1", 250, 290},
    {"trash1", 0, 500},        {"table1", 800 - 320, 280}, {"bstol1", 800 - 120, 370},
    {"pstol1", 800 - 220, 370}, {"pig", 800 - 130, 240},   {"print1", 350, 330},
    {"photo1", 64, 415},
};

// The click sound shared by the desk, the bin, the panel buttons and the shop's choice.
void Click() { PlaySound(soundRegistry, "click", 0); }

// An empty prefix matches any text.
bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// A station counts as upgradable unless Shop_NextLevel answers its name with exactly "upgrade";
// both the shop hover and the "Upgrade" plate depend on this.
bool HasNextLevel(const Station& s) {
    return std::strcmp(Shop_NextLevel(s.name), "upgrade") != 0;
}

// A click while money is waiting sets the pig's pendingMoney to 1, which starts its coin, and puts
// the desk in state 1. MoneyPopup then raises the "+N" text, and the money is booked into
// dayEarnings only when the pop-up ends.
void UpdateCashDesk(Station& s) {
    const float x = s.x, y = s.y;
    DrawSpriteAt("table1", x, y);  // the same desk at both levels
    if (Gui_HitTest(x, y, 192, 96)) {
        DrawHighlight("table1", x, y);
        if (mousePressed) Click();
        studio::ShopHover(s, mousePressed, false);
        if (mousePressed && s.pendingMoney > 0) {
            Studio_Station("pig").pendingMoney = 1;
            s.state = 1;  // collecting
        }
    }
    // The money sprite fades in while money waits and out once it is collected, at 512 per time
    // unit, so a full fade from 0 to 255 takes about half a unit. It is clamped to 0..255 because
    // it is used as an alpha byte.
    s.moneyAlpha += (s.pendingMoney > 0 ? 512.0f : -512.0f) * frameTime;
    if (s.moneyAlpha < 0) s.moneyAlpha = 0;
    if (s.moneyAlpha > 255) s.moneyAlpha = 255;

    // Only a level-2 desk adds the cat and the sound particles, and the emitter is moved before it
    // is rendered.
    if (Station_Level(s) == 2) {
        if (particleSound) particleSound->Transpose(x + 150, y - 20);
        if (Animation* cat = GetAnimation("cat")) cat->Render(x + 80, y - 70);
        if (particleSound) particleSound->Render();
    }
    if (s.moneyAlpha > 0) {
        Sprite* money = GetSprite("money");
        if (money) {
            // Puts the fade level in the top byte of the colour and keeps the low 24 bits set.
            const auto alpha = static_cast<std::uint32_t>(static_cast<int>(s.moneyAlpha));
            money->SetColor((alpha << 24) | 0xFFFFFF);
        }
        if (particleWow) {
            particleWow->Transpose(x + 80, y + 20);
            particleWow->Render();
        }
        DrawHighlight("moneya", x + 48, y - 20);
        if (money) money->Render(x + 48, y - 20);
    }
    // 24 bytes hold "+" and any int32.
    char text[24];
    std::snprintf(text, sizeof(text), "+%d", static_cast<int>(s.pendingMoney));
    // pendingMoney can still grow during the pop-up, because Visitor_Update adds payments to it.
    // The whole amount is booked in the frame the pop-up completes.
    if (studio::MoneyPopup(s, text)) {
        // Everything paid in meanwhile is collected too.
        dayEarnings += s.pendingMoney;
        s.pendingMoney = 0;
        Hint_MarkSeen(9);
    }
    studio::UpgradeBox(s, x, y - 32, x + 64, y - 22);
}

// The bin only shows the penalty pop-up: the amount shown depends on the level, and state 1 is set
// elsewhere.
void UpdateBin(Station& s) {
    const float x = s.x, y = s.y;
    DrawSpriteAt(s.name, x, y);
    if (Gui_HitTest(x, y, 64, 64)) {
        DrawHighlight(s.name, x, y);
        if (mousePressed) Click();
        studio::ShopHover(s, mousePressed, false);
    }
    // The penalty itself was taken when the print landed.
    studio::MoneyPopup(s, Station_Level(s) == 2 ? "-20" : "-40");
    studio::UpgradeBox(s, x, y - 40, x + 64, y - 30, true);
    // The "ubox" sprite is shared, so the mirror is undone here; otherwise later plates would be
    // drawn flipped.
    if (Sprite* box = GetSprite("ubox")) box->SetFlip(false, false, false);
}

// pendingMoney is set to 1 by the cash desk. timer2 grows by 10 per unit and clears the coin after
// 20, which is two units. A click while timer is 0 sets state 1; once the pig is back at frame 0,
// the eyes show while timer counts to 1000 at 1000 per unit, which is one unit.
void UpdatePiggyBank(Station& s) {
    const float x = s.x, y = s.y;
    Animation* pig = GetAnimation("pig");
    if (s.pendingMoney == 0) {
        if (pig) pig->SetFrame(0);
    } else {
        // A coin shows for two seconds while the pig plays.
        s.timer2 += 10 * frameTime;
        if (s.timer2 > 20) {
            s.timer2 = 0;
            s.pendingMoney = 0;
        }
    }
    if (pig) pig->Render(x, y);
    if (s.pendingMoney != 0) DrawSpriteAt("hand", x + 40, y - 40);
    if (Gui_HitTest(x + 24, y + 32, 80, 80)) {
        DrawAnimHighlight("pig", x, y, 1);
        if (mousePressed && s.timer == 0) {
            PlaySound(soundRegistry, "pig", 0);
            s.state = 1;
        }
    }
    // Without the animation, frame 0 is assumed, so the eyes still run.
    const int frame = pig ? pig->GetFrame() : 0;
    if (s.state == 1 && frame == 0) {
        s.timer += 1000 * frameTime;
        if (s.timer >= 1000) {
            s.timer = 0;
            s.state = 0;
        }
        DrawSpriteAt("eyes", x, y);
    }
}

// In state 0 the window reads "Open". Queue_ArrivalTick treats state 1 as closed. The font scale
// is reset to 1 for later text.
void UpdateShopWindow(Station& s) {
    DrawSpriteAt("vitrina", s.x, s.y);
    if (!fontMain) return;
    fontMain->SetColor(0xFF824A38);
    fontMain->SetScale(0.8f);
    fontMain->Render(s.x + 398, s.y + 46, ALIGN_CENTER, GetText(s.state == 0 ? "Open" : "Closed"));
    fontMain->SetScale(1);
}

// Asked for by the catalogue, drawn later in the frame.
struct PriceBubble {
    bool wanted;
    float x, y;  // the catalogue's position
    std::int32_t price;
};
PriceBubble priceBubble{};

// state is the chosen frame option 0..3, and Studio_FrameSpriteName reads it. The bubble is asked
// for only while the counter visitor shows a wish and a backdrop is chosen (the panel's state is
// not 0). The price is capped at 3 dollars.
void UpdateCatalogue(Station& s) {
    const float x = s.x, y = s.y;
    DrawSpriteAt(s.name, x, y);
    if (currentHint == 3) DrawHighlight(s.name, x, y);
    if (Gui_HitTest(x, y, 100, 150)) {
        DrawHighlight(s.name, x, y);
        studio::ShopHover(s, mousePressed, true);
        if (Queue_CounterHasWish() && Studio_Station("pult").state != 0) {
            const std::int32_t p = Queue_CounterPrice(s.state);
            priceBubble = {true, x, y, p > 3 ? 3 : p};
            if (mousePressed) {
                Hint_MarkSeen(3);
                PlaySound(soundRegistry, "list", 0);
                s.state += 1;
                // Each click steps the option, for example 3 wraps back to 0.
                if (s.state >= 4) s.state = 0;
            }
        }
    }
    char frame[16];
    Studio_FrameSpriteName(frame);
    if (Sprite* ram = GetSprite(frame)) ram->RenderStretched(x + 24, y + 60, x + 72, y + 112);
    studio::UpgradeBox(s, x - 32, y - 32, x + 32, y - 22);
}

// state 0 means no cloth and 1..4 is the chosen colour. timer is the cloth's x, and it eases at
// rate 5 toward x - 8 + popup. popup stays at 0 while someone is at the counter. When nobody is
// there it drops at 200 per unit, and once it is below -256 (about 1.3 units) the panel clears.
void UpdateBackdropPanel(Station& s) {
    const float x = s.x, y = s.y;
    if (s.state == 0) {
        s.popup = -256;
    } else {
        s.timer += ((x - 8 + s.popup) - s.timer) * 5 * frameTime;
        char cloth[16];
        std::snprintf(cloth, sizeof(cloth), "bg%d", static_cast<int>(s.state));
        DrawSpriteAt(cloth, s.timer, y + 25);
        char frame[16];
        Studio_FrameSpriteName(frame);
        DrawSpriteAt(frame, s.timer + 175, y + 36);
    }
    DrawSpriteAt("pult", x, y + 32);
    DrawSpriteAt("podium", x + 64, y - 16);
    static const char* const kButtons[] = {"col1", "col2", "col3", "col4"};
    // The buttons are 34 px apart. Each hit box starts 4 px higher, and the last one is 38 px tall
    // so that it reaches the panel's edge.
    for (int k = 1; k <= 4; ++k) DrawSpriteAt(kButtons[k - 1], x + 7, y + 50 + 34.0f * (k - 1));
    for (int k = 1; k <= 4; ++k) {
        const float top = y + 46 + 34.0f * (k - 1);
        if (!Gui_HitTest(x + 3, top, 52, k == 4 ? 38 : 36)) continue;
        DrawHighlight(kButtons[k - 1], x + 7, y + 50 + 34.0f * (k - 1));
        if (mousePressed) {
            Click();
            s.timer = -256;  // the cloth slides in from the left
            s.state = k;
            if (k == 3) Hint_MarkSeen(2);
        }
    }
    // With nobody at the counter the cloth slides out, then goes.
    if (Queue_NobodyAtCounter()) {
        s.popup -= 200 * frameTime;
        if (s.popup < -256) s.state = 0;
    } else {
        s.popup = 0;
    }
}

}  // namespace

// Any value outside 1..4 gives 0.
std::uint32_t BackdropColour(std::int32_t colour) {
    switch (colour) {
        case 1: return 0xFFFFFFFF;
        case 2: return 0xFFFF0000;
        case 3: return 0xFF00FF00;
        case 4: return 0xFF0000FF;
        default: return 0;
    }
}

bool OrdersMatch(const PhotoOrder& a, const PhotoOrder& b) {
    return a.visitorId == b.visitorId && a.colour == b.colour && a.paper == b.paper &&
           std::strncmp(a.kind, b.kind, kNameBufferSize) == 0;
}

// Builds the list anew in kStudio order: count goes back to 0 and ends at kStationCount. Every
// field except order is zeroed, then the base name and position are set.
void Studio_ResetStations() {
    dayTarget = 0;
    Studio_ResetZoom();
    GroupPhoto_ResetRound();
    stationList.count = 0;
    for (const StationSetup& setup : kStudio) {
        Station& s = stationList.stations[stationList.count++];
        const PhotoOrder keep = s.order;  // every use rewrites it first
        std::memset(static_cast<void*>(&s), 0, sizeof(s));
        s.order = keep;
        CopyName(s.name, setup.name);
        s.x = setup.x;
        s.y = setup.y;
    }
    // This has to run after the list is built, because Studio_ApplyLevelName searches stationList.
    // A saved "lister2" replaces "lister1".
    for (const auto& level : stationLevelNames) Studio_ApplyLevelName(level);
}

// A null name is ignored. Only the first station sharing the first 5 characters is renamed, and no
// match leaves the list as it was.
void Studio_ApplyLevelName(const char* name) {
    if (!name) return;
    for (std::int32_t i = 0; i < stationList.count; ++i) {
        Station& s = stationList.stations[i];
        if (std::strncmp(s.name, name, 5) == 0) {
            CopyName(s.name, name);
            return;
        }
    }
}

// A null prefix, a negative length or no match all give 0, the first station ("vitrina" after a
// reset). A length of 0 matches the first station.
std::int32_t Studio_FindStation(const char* prefix, int length) {
    if (!prefix || length < 0) return 0;
    for (std::int32_t i = 0; i < stationList.count; ++i)
        if (std::strncmp(stationList.stations[i].name, prefix, std::size_t(length)) == 0) return i;
    return 0;
}

// Uses the whole prefix, so "table" finds "table1" or "table2".
Station& Studio_Station(const char* prefix) {
    return stationList.stations[Studio_FindStation(prefix, int(std::strlen(prefix)))];
}

// Examples: "photo2" gives 2, "pig" gives 1, "print4" gives 1.
int Station_Level(const Station& s) {
    const std::size_t n = strnlen(s.name, sizeof(s.name));
    if (n == 0) return 1;
    const char last = s.name[n - 1];
    return last >= '1' && last <= '3' ? last - '0' : 1;
}

// Catalogue state 0..3 maps to option 1..4, and anything else maps to 1. Level 2 adds "a" and
// level 3 adds "b": state 1 at level 3 gives "ram2b".
void Studio_FrameSpriteName(char (&out)[16]) {
    const Station& lister = Studio_Station("lister");
    const int level = Station_Level(lister);
    const char* suffix = level == 2 ? "a" : level == 3 ? "b" : "";
    int option = lister.state + 1;
    if (option < 1 || option > 4) option = 1;
    std::snprintf(out, sizeof(out), "ram%d%s", option, suffix);
}

void Studio_UpdateStations() {
    for (std::int32_t i = 0; i < stationList.count; ++i) Station_Update(stationList.stations[i]);
}

// The request is cleared before drawing, so the bubble appears only in frames whose hover asked
// for it. It draws price+1 dollars centred on x - 22. For price 2, the offsets are -42, -22 and
// -2.
void Studio_DrawPriceBubble() {
    const PriceBubble b = priceBubble;
    priceBubble.wanted = false;  // asked for again by the next frame's hover
    if (!b.wanted) return;
    DrawSpriteAt("obl", b.x - 80, b.y - 48);
    for (int i = 0; i <= b.price; ++i)
        DrawSpriteAt("baks", b.x + 20.0f * i - 10.0f * b.price - 22, b.y + 16);
}

// Picks the behaviour from the name. The prefix tests let every level share one routine, while
// "pig", "vitrina" and "pult" must match exactly. A name that matches nothing is neither updated
// nor drawn.
void Station_Update(Station& s) {
    const char* n = s.name;
    if (StartsWith(n, "table")) UpdateCashDesk(s);
    else if (StartsWith(n, "bstol") || StartsWith(n, "pstol")) Station_UpdatePaperDesk(s);
    else if (StartsWith(n, "trash")) UpdateBin(s);
    else if (std::strcmp(n, "pig") == 0) UpdatePiggyBank(s);
    else if (std::strcmp(n, "vitrina") == 0) UpdateShopWindow(s);
    else if (StartsWith(n, "lister")) UpdateCatalogue(s);
    else if (StartsWith(n, "print")) Station_UpdatePrinter(s);
    else if (StartsWith(n, "photo")) Station_UpdateCamera(s);
    else if (std::strcmp(n, "pult") == 0) UpdateBackdropPanel(s);
}

namespace studio {

// Only in shop mode. Until an item is chosen, the hovered station's name is the shop selection. A
// press on an upgradable station fixes the choice, and the click sounds only when the caller asks
// for it.
void ShopHover(const Station& s, bool pressed, bool clickOnChoose) {
    if (!shopMode) return;
    if (!shopItemChosen) CopyName(shopSelection, s.name);
    if (pressed && HasNextLevel(s)) {
        shopItemChosen = true;
        if (clickOnChoose) Click();
    }
}

void UpgradeBox(const Station& s, float boxX, float boxY, float textX, float textY,
                bool mirrored) {
    if (!shopMode || !HasNextLevel(s)) return;
    if (Sprite* box = GetSprite("ubox")) {
        if (mirrored) box->SetFlip(true, false, false);
        box->Render(boxX, boxY);
    }
    DrawLabelYellowSmall(textX, textY, GetText("Upgrade"));
}

// Runs only in state 1. popup grows by 255 per unit and the text rises popup/8 px, up to about 32
// px. When popup reaches 255, popup and state go back to 0 and the call returns true once.
bool MoneyPopup(Station& s, const char* text) {
    if (s.state != 1) return false;
    s.popup += 255 * frameTime;
    DrawLabelYellow(s.x + 64, s.y - s.popup / 8, text);
    if (s.popup < 255) return false;
    s.popup = 0;
    s.state = 0;
    return true;
}

}  // namespace studio
