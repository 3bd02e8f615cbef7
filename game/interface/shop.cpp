// The upgrade shop on the map screen: the upgrade table, the shop's frame
// and buying.
#include <cstdio>
#include <cstring>

#include "engine/engine.h"
#include "engine/helpers/sprite.h"
#include "game/interface/gui.h"
#include "game/interface/handlers.h"
#include "game/interface/studio_hooks.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/studio/state.h"

// Cleared by CancelUpgrade, and by Shop_Frame whenever the selection has nothing to buy. While it
// is set, Shop_Frame keeps the Buy and Cancel buttons up and hides OK.
bool shopItemChosen = false;
// The name of the picked station level, such as "print1". Shop_Frame empties it on each frame in
// which shopItemChosen is false, and OpenShop empties it on entry.
char shopSelection[260] = {};

namespace {

// One step of a station's upgrade path: the level owned now, the level it becomes, the
// string-table key of its title, and the price taken from totalMoney.
struct Upgrade {
    const char* current;
    const char* next;
    const char* titleKey;
    std::int32_t price;
};

// Rows are found by their current level only. A last level such as "print3" or "table2" has no
// row, so it falls through to kNothing and shows nothing to buy.
constexpr Upgrade kUpgrades[] = {
    {"print1", "print2", "shop_print2", 1000},   {"print2", "print3", "shop_print3", 2000},
    {"photo1", "photo2", "shop_photo2", 1500},   {"photo2", "photo3", "shop_photo3", 2000},
    {"lister1", "lister2", "shop_lister2", 1000}, {"lister2", "lister3", "shop_lister3", 1500},
    {"pstol1", "pstol2", "shop_pstol2", 800},    {"pstol2", "pstol3", "shop_pstol3", 1000},
    {"bstol1", "bstol2", "shop_bstol2", 800},    {"bstol2", "bstol3", "shop_bstol3", 1000},
    {"table1", "table2", "shop_table2", 650},    {"trash1", "trash2", "shop_trash2", 250},
};

// Nothing to buy: the picture and the title shown instead.
constexpr Upgrade kNothing = {"", "upgrade", "shop_sel", 0};

// A linear scan over the twelve rows. A null or unknown name returns kNothing, so every caller
// gets a valid row whose strings are not null.
const Upgrade& Lookup(const char* name) {
    if (name)
        for (const Upgrade& u : kUpgrades)
            if (std::strcmp(u.current, name) == 0) return u;
    return kNothing;
}

// Compares only the prefix's length, so "print3" starts with "print".
bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

const char* Shop_NextLevel(const char* name) { return Lookup(name).next; }
const char* Shop_TitleKey(const char* name) { return Lookup(name).titleKey; }
std::int32_t Shop_Price(const char* name) { return Lookup(name).price; }

// Matches the station family by prefix, not the exact level. Every level of a station, the last
// one included, gets the same description key. A null or unknown name gives "desc_sel".
const char* Shop_DescKey(const char* name) {
    static const char* const kPrefixes[][2] = {
        {"print", "desc_print"}, {"photo", "desc_photo"}, {"lister", "desc_lister"},
        {"pstol", "desc_pstol"}, {"bstol", "desc_bstol"}, {"table", "desc_table"},
        {"trash", "desc_trash"},
    };
    if (name)
        for (const auto& p : kPrefixes)
            if (StartsWith(name, p[0])) return p[1];
    return "desc_sel";
}

// Clears the description, any pending pick and the selection before it swaps the map panel for the
// shop window. The first Shop_Frame therefore shows the nothing-to-buy state.
void OpenShop() {
    ResetFade();
    Gui_SetText("is_desc", "");
    shopMode = true;
    CancelUpgrade();
    shopSelection[0] = 0;
    Gui_SetVisible("iw_map", false);
    Gui_SetVisible("iw_shop", true);
}

void Shop_Frame() {
    Studio_DrawBackground();

    const char* next = Shop_NextLevel(shopSelection);
    // kNothing's next level is "upgrade". This is how the frame tells an empty or fully upgraded
    // pick from a buyable one.
    const bool nothing = std::strcmp(next, "upgrade") == 0;
    // Used to recognize the out-of-money message that BuyUpgrade leaves in is_desc.
    const char* noMoney = GetText("shop_nomoney");
    if (nothing) {
        Gui_SetText("is_cost", "");
    } else {
        char cost[kGuiTextSize];
        std::snprintf(cost, sizeof(cost), "%s%d", GetText("Price:"),
                      static_cast<int>(Shop_Price(shopSelection)));
        Gui_SetText("is_cost", cost);
    }
    Gui_SetText("is_type", GetText(Shop_TitleKey(shopSelection)));
    if (!nothing) Gui_SetText("is_desc", "");
    // The out-of-money text is not overwritten, so it stays up after a failed purchase has cleared
    // the pick. Any other text is rewritten from the selection's family.
    if (std::strcmp(Gui_GetText("is_desc"), noMoney) != 0)
        Gui_SetText("is_desc", GetText(Shop_DescKey(shopSelection)));
    // With nothing picked, the desc_sel text set just above is removed again. The panel stays
    // empty unless the out-of-money message is showing.
    if (nothing && std::strcmp(Gui_GetText("is_desc"), noMoney) != 0)
        Gui_SetText("is_desc", "");

    if (Sprite* panel = GetSprite("gui")) panel->Render(480, 408);
    char money[32];
    std::snprintf(money, sizeof(money), "$%d", static_cast<int>(totalMoney));
    Gui_SetText("inum_money2", money);

    Gui_Update();

    // A pick that has nothing to buy is dropped. With no pick, the selection is emptied, so the
    // next frame draws the idle state.
    if (nothing) shopItemChosen = false;
    if (!shopItemChosen) {
        shopSelection[0] = 0;
    } else {
        Gui_SetVisible("ibuttonbuy", true);
        Gui_SetVisible("ibuttoncancel", true);
    }
    Studio_UpdateStations();
    Gui_SetVisible("ibuttonok", !shopItemChosen);

    if (Sprite* frame = GetSprite("awardbg")) frame->Render(76, 66);
    // Centred on (140, 130) using half its width and height. With nothing picked, this draws the
    // "upgrade" sprite named by kNothing.
    if (Sprite* item = GetSprite(next))
        item->Render(140 - item->GetWidth() / 2, 130 - item->GetHeight() / 2);

    if (Sprite* overlay = GetSprite("scr")) overlay->Render(0, 0);
    UpdateCursor();
    DrawFadeIn(nullptr);
}

void BuyUpgrade() {
    char chosen[sizeof(shopSelection)];
    std::snprintf(chosen, sizeof(chosen), "%s", shopSelection);
    const std::int32_t price = Shop_Price(chosen);
    const char* next = Shop_NextLevel(chosen);
    // Example: with 900 money and a print1 pick costing 1000, 900 - 1000 < 0, so only the
    // out-of-money text is set. Having exactly the price is enough to buy.
    if (totalMoney - price < 0) {
        Gui_SetText("is_desc", GetText("shop_nomoney"));
    } else {
        totalMoney -= price;
        for (auto& level : stationLevelNames) {
            // Finds the station slot by its first five characters ("print", "liste", "pstol",
            // ...). These are enough to tell the families in kUpgrades apart. The slot is then
            // overwritten with the next level.
            if (std::strncmp(level, next, 5) == 0) {
                CopyName(level, next);
                break;
            }
        }
        // Sets dayTarget and the zoom back to 0, so the background zooms in again after the
        // purchase.
        Studio_ResetStations();
        ResetFade();
    }
    // Runs on both outcomes, so the pick always ends and Buy and Cancel are hidden.
    CancelUpgrade();
}

// Also the Cancel button's handler. It leaves shopSelection for Shop_Frame to empty on its next
// pass.
void CancelUpgrade() {
    shopItemChosen = false;
    Gui_SetVisible("ibuttonbuy", false);
    Gui_SetVisible("ibuttoncancel", false);
}
