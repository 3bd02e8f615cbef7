/*
 * Plays the game by reading its global state once per frame and answering through Input calls.
 * Frame runs a small phase machine (Pressing, Dragging, Releasing, Wait, Free) that spreads one
 * click or drag over several frames. Only when that machine is Free does Decide choose the next
 * action by screen: menus, the map and shop, or the day, which covers results, pause, group-photo
 * rounds and the studio. The helpers in the anonymous namespace read the visitor queue, the
 * stations and the hero. Stats are counted along the way.
 */
#include "tests/studio/player.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/engine.h"
#include "game/interface/gui.h"
#include "game/interface/handlers.h"
#include "game/shell/shell.h"
#include "game/studio/studio.h"

namespace player {

namespace {

// Where a click lands on each station (inside its hover box).
struct StationPoint {
    const char* prefix;
    float x, y;
};
// Prefixes are matched with starts_with, so level names such as "print2" find the "print" point.
constexpr StationPoint kPoints[] = {
    {"table", 576, 328}, {"bstol", 728, 418}, {"pstol", 628, 418}, {"trash", 32, 532},
    {"lister", 300, 365}, {"print", 430, 410}, {"photo", 160, 511},
};

const StationPoint& PointOf(std::string_view name) {
    for (const StationPoint& p : kPoints)
        if (name.starts_with(p.prefix)) return p;
    // An unknown name falls back to the cash-desk point.
    return kPoints[0];
}

bool Settled(const char* window) {
    if (!Gui_IsVisible(window)) return false;
    const GuiElement& w = Gui_Element(window);
    // A window counts as settled only when it is within one pixel of its rest position, that is,
    // when it has finished sliding.
    return std::fabs(w.y - w.restY) < 1;
}

// Returns the first visitor marked atCounter, or null when the counter is empty.
const Visitor* Counter() {
    for (int i = 0; i < visitorQueue.count; ++i)
        if (visitorQueue.visitors[i].atCounter) return &visitorQueue.visitors[i];
    return nullptr;
}

// Returns null once the visitor has left the queue.
const Visitor* ById(std::int32_t id) {
    for (int i = 0; i < visitorQueue.count; ++i)
        if (visitorQueue.visitors[i].id == id) return &visitorQueue.visitors[i];
    return nullptr;
}

bool Thanking(const Visitor& v) { return std::strcmp(v.state, "thanks") == 0; }

// A visitor whose photo is already made (at the camera or the printer).
bool Served(const Visitor& v) {
    const Station& camera = Studio_Station("photo");
    const Station& printer = Studio_Station("print");
    // A visitor counts as served while the camera holds its photo or the printer holds its order
    // at any stage. Thanking also counts, since the print was delivered.
    if (camera.hasPhoto && camera.order.visitorId == v.id) return true;
    if ((printer.hasPhoto || printer.printing || printer.hasPrint) &&
        printer.order.visitorId == v.id)
        return true;
    return Thanking(v);
}

// A command is under way (one given in the shop is forgotten by the day's
// start, which sends the hero home).
bool HeroCommanded() {
    // A command whose target is the home position does not count.
    return hero.hasCommand && !(hero.targetX == HOME_X && hero.targetY == HOME_Y);
}

// The hero is on its way to, or working at, the camera.
bool HeroAtCamera() {
    return (HeroCommanded() || hero.working || hero.workDone) &&
           std::strncmp(hero.commandStation, "photo", 5) == 0;
}

}  // namespace

void Bot::Click(float x, float y) {
    // The pointer moves now; the press and release follow in the next frame, in the Pressing
    // phase.
    input.Move(int(x), int(y));
    targetX = x;
    targetY = y;
    phase = Phase::Pressing;
}

void Bot::Drag(float x0, float y0, float x1, float y1) {
    input.Move(int(x0), int(y0));
    targetX = x0;
    targetY = y0;
    path.clear();
    // Each step is a linear step toward the end point. At i = 24 the last point equals (x1, y1),
    // so the drag ends exactly on target.
    constexpr int kSteps = 24;
    for (int i = 1; i <= kSteps; ++i)
        path.emplace_back(x0 + (x1 - x0) * i / kSteps, y0 + (y1 - y0) * i / kSteps);
    phase = Phase::Dragging;
    // wait is set to -1 so the first Dragging frame presses at the start point before any move.
    wait = -1;  // the press comes first
}

bool Bot::ClickButton(const char* name) {
    if (!Gui_IsVisible(name)) return false;
    const GuiElement& e = Gui_Element(name);
    // Returns false when the button's parent window is still sliding, which lets a caller try
    // another button.
    if (e.hasParent && !Settled(gui.elements[e.parent].name)) return false;
    Click(Gui_CanvasX(e) + e.w / 2, Gui_CanvasY(e) + e.h / 2);
    return true;
}

void Bot::Frame() {
    idle = false;
    // Payments show as rises of the money waiting on the cash desk.
    if (currentScreen == SCREEN_DAY && stationList.count > 0) {
        const std::int32_t pending = Studio_Station("table").pendingMoney;
        if (pending > lastPending) stats.payments.push_back(pending - lastPending);
        lastPending = pending;
    }
    switch (phase) {
        case Phase::Pressing:
            input.Down(int(targetX), int(targetY));
            input.Up(int(targetX), int(targetY));
            stats.clicks += 1;
            phase = Phase::Wait;
            // With wait 2, the next frame decrements it to 1 and returns. The frame after that
            // reaches 0, turns Free and decides in the same frame.
            wait = 2;
            return;
        case Phase::Dragging:
            if (wait == -1) {
                input.Down(int(targetX), int(targetY));
                // A wait of 0 marks the press as done, so later frames walk the path.
                wait = 0;
                return;
            }
            // One path point per frame, so a drag takes 24 frames of moves, then a frame to
            // release.
            if (!path.empty()) {
                targetX = path.front().first;
                targetY = path.front().second;
                path.erase(path.begin());
                input.Move(int(targetX), int(targetY));
                return;
            }
            phase = Phase::Releasing;  // one frame for the last move to land
            return;
        case Phase::Releasing:
            input.Up(int(targetX), int(targetY));
            phase = Phase::Wait;
            wait = 2;
            return;
        case Phase::Wait:
            if (--wait > 0) return;
            phase = Phase::Free;
            break;
        case Phase::Free:
            break;
    }
    Decide();
    // idle is set only if Decide started no new action.
    if (phase == Phase::Free) idle = true;
}

void Bot::Decide() {
    switch (currentScreen) {
        case SCREEN_MAP: DecideMap(); break;
        case SCREEN_DAY: DecideDay(); break;
        default: DecideMenus(); break;
    }
}

void Bot::DecideMenus() {
    switch (currentScreen) {
        case SCREEN_PUBLISHER_SPLASH:
        case SCREEN_DEVELOPER_SPLASH:
        case SCREEN_TITLE:
            Click(400, 300);
            return;
        case SCREEN_MAIN_MENU:
            if (Settled("iw_create")) {
                // One letter is sent per action, lowercase mapped to its uppercase key code. When
                // every letter is sent, Enter is pressed and the counter resets for the next time.
                if (typed < int(style.name.size())) {
                    const char c = style.name[std::size_t(typed++)];
                    const int vk = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
                    input.Key(vk, c);
                } else {
                    input.Key(KEY_ENTER, 0);
                    typed = 0;
                }
                phase = Phase::Wait;
                wait = 2;
                return;
            }
            if (Settled("iw_start_game")) {
                // "ibutton663" is tried first; if it is not clickable, "ibutton662" is tried.
                if (!ClickButton("ibutton663")) ClickButton("ibutton662");
                return;
            }
            if (Settled("iw_main_menu")) ClickButton("ibutton1");
            return;
        default:
            return;  // loading screens run by themselves
    }
}

void Bot::DecideMap() {
    if (currentDay == 31) {  // the end of the game: its award, then the menu
        Click(400, 300);
        return;
    }
    if (introPending) {
        Click(400, 300);
        return;
    }
    // Every top-up key is pressed before anything else on the map.
    if (toppedUp < style.topUps) {
        input.Key(KEY_X, 'x');
        ++toppedUp;
        phase = Phase::Wait;
        wait = 2;
        return;
    }
    if (shopMode) {
        DecideShop();
        return;
    }
    if (!shopDone && bought < style.buy.size()) {
        const float m = Gui_GetY("iw_map");
        // The studio picture is clicked only once the map window's y is below 100.
        if (Gui_IsVisible("iw_map") && m < 100) Click(500, m + 200);  // the studio picture
        return;
    }
    if (Settled("iw_map")) ClickButton("ibutton442");
}

void Bot::DecideShop() {
    while (bought < style.buy.size()) {
        const std::string& want = style.buy[bought];
        // The first five characters of the wanted level name pick the station.
        const Station& s = Studio_Station(want.substr(0, 5).c_str());
        // The entry is skipped if the station already has that level, or if it is not the
        // station's next level.
        if (want == s.name || std::strcmp(Shop_NextLevel(s.name), want.c_str()) != 0) {
            ++bought;  // done, or not the next step of that station
            continue;
        }
        // Short of money for the next purchase, the shop is closed for good. Later entries in the
        // list are not tried.
        if (totalMoney < Shop_Price(s.name)) {
            shopDone = true;
            break;
        }
        // The chosen item is bought. If a different item is chosen, it is cancelled first.
        if (shopItemChosen && std::strcmp(shopSelection, s.name) == 0) {
            ClickButton("ibuttonbuy");
            return;
        }
        if (shopItemChosen) {
            ClickButton("ibuttoncancel");
            return;
        }
        const StationPoint& p = PointOf(s.name);
        Click(p.x, p.y);
        return;
    }
    shopDone = true;
    if (!shopItemChosen) ClickButton("ibuttonok");
}

void Bot::DecideDay() {
    // A day is counted once when it changes, but not during a group-photo round.
    if (lastDay != currentDay && !groupPhotoMode) {
        lastDay = currentDay;
        stats.daysStarted += 1;
    }
    // The bot does nothing until the zoom reaches 0.5.
    if (zoomTimer < 0.5f) return;
    if (resultsShown) {
        stats.earningsByDay[std::size_t(currentDay)] = dayEarnings;
        // Continue is clicked only once the shown count-up equals the real earnings.
        if (int(earningsShown) == dayEarnings) ClickButton("ibutton7201");
        return;
    }
    if (simulationPaused) {
        if (Gui_IsVisible("iw_aw")) {
            ClickButton("ibut_mma");
        } else if (Gui_IsVisible("iw_pause")) {
            // With playAgain set, "ibutton202" is clicked; otherwise "ibutton201".
            ClickButton(style.playAgain ? "ibutton202" : "ibutton201");
        }
        return;
    }
    if (groupPhotoMode) {
        DecideRound();
        return;
    }
    if (Gui_IsVisible("isorry")) {
        stats.sorries += 1;
        ClickButton("isorry");
        return;
    }
    DecideStudio();
}

void Bot::DecideStudio() {
    const Station& desk = Studio_Station("table");
    const Station& camera = Studio_Station("photo");
    const Station& printer = Studio_Station("print");
    const Station& panel = Studio_Station("pult");
    const Station& catalogue = Studio_Station("lister");
    const Visitor* counter = Counter();
    const bool heroFree = !HeroCommanded() && !hero.working && !hero.workDone;
    const bool printerFree = !printer.printing && !printer.hasPrint;

    // The dog upsets everybody: chase it off.
    if (dog.active && currentDay != 1 && Studio_Station("vitrina").state == 0 &&
        dog.opacity >= 255) {
        Click(704, 232);
        return;
    }
    // Collecting money comes before any hero job.
    if (desk.pendingMoney > 0 && desk.state == 0) {
        stats.collections += 1;
        Click(PointOf("table").x, PointOf("table").y);
        return;
    }
    if (heroFree) {
        const StationPoint& at = PointOf("print");
        // Printer jobs in order: send a finished print, start printing when both photo and paper
        // are there, then fetch the paper the visitor wished for.
        if (printer.hasPrint) {
            stats.prints += 1;
            Click(at.x, at.y);
            return;
        }
        if (printer.hasPhoto && printer.hasPaper && !printer.printing) {
            Click(at.x, at.y);
            return;
        }
        if (printer.hasPhoto && !printer.hasPaper && printerFree) {
            const Visitor* v = ById(printer.order.visitorId);
            if (v && v->wishShown) {
                const StationPoint& d = PointOf(v->wish.paper == 1 ? "pstol" : "bstol");
                Click(d.x, d.y);
                return;
            }
        }
        // A printer photo whose visitor is still queued blocks carrying a new one over.
        const bool printerWaiting = printer.hasPhoto && ById(printer.order.visitorId);
        if (camera.hasPhoto && !counter && printerFree && !printerWaiting) {
            Click(PointOf("photo").x, PointOf("photo").y);  // carry the photo over
            return;
        }
        if (counter && counter->wishShown && !Served(*counter) &&
            panel.state == counter->wish.colour &&
            Queue_CounterPrice(catalogue.state) == style.aimPrice) {
            // With the film empty and less than 50 to reload, the visitor is skipped. With 50 or
            // more, the click reloads; photos is counted only for a real shot.
            if (camera.shotsUsed == camera.shotCapacity && dayEarnings < 50) {
                // No film and no money for more: nothing to do for this one.
            } else {
                if (camera.shotsUsed != camera.shotCapacity) stats.photos += 1;
                Click(PointOf("photo").x, PointOf("photo").y);
                return;
            }
        }
    }
    // The hero is heading to or working at the camera, so the counter is left unchanged.
    if (HeroAtCamera()) return;  // the counter must stay as it is meanwhile
    if (counter && !Thanking(*counter)) {
        // A served visitor is clicked to send them back to the queue. The click is offset by 96 in
        // each direction.
        if (Served(*counter)) {  // done here: back to the queue
            Click(Visitor_PosX(*counter) + 96, Visitor_PosY(*counter) + 96);
            return;
        }
        if (counter->wishShown) {
            if (panel.state != counter->wish.colour) {
                const int k = counter->wish.colour;
                // Backdrop buttons sit at x = 20, 34 px apart from y = 284 for colour 1. For
                // example, colour 3 gives y = 352.
                Click(20, 284 + 34.0f * float(k - 1));
                return;
            }
            if (Queue_CounterPrice(catalogue.state) != style.aimPrice) {
                Click(PointOf("lister").x, PointOf("lister").y);
                return;
            }
        }
        return;
    }
    // When the counter is empty and the camera has no photo, the unserved visitor with the most
    // impatience is called.
    if (!counter && !camera.hasPhoto) {
        const Visitor* pick = nullptr;
        for (int i = 0; i < visitorQueue.count; ++i) {
            const Visitor& v = visitorQueue.visitors[i];
            if (Served(v)) continue;
            if (!pick || v.impatience > pick->impatience) pick = &v;
        }
        if (pick) Click(Visitor_PosX(*pick) + 96, Visitor_PosY(*pick) + 96);
    }
}

void Bot::DecideRound() {
    // Once the photo is taken, a click dismisses it. While photoTimer runs, the bot waits.
    if (photoTaken) {
        Click(400, 300);
        return;
    }
    if (photoTimer > 0) return;
    int n = 0;
    GroupPerson* people = GroupPhoto_People(currentDay, &n);
    GroupSpot spots[kGroupMaxPeople];
    GroupPhoto_BuildSpots(currentDay, spots);
    for (int i = 0; i < n; ++i) {
        const GroupPerson& p = people[i];
        for (int j = 0; j < n; ++j) {
            // For each person, only the first spot of the same kind is considered. Being in place
            // there ends the check for that person.
            if (std::strcmp(spots[j].kind, p.kind) != 0) continue;
            // A person stands 56 px above their spot's y.
            if (p.x == spots[j].x && p.y == spots[j].y - 56) break;  // in place
            stats.roundsPlaced += 1;
            // The drag grabs 20 px above the person's position and drops at the same offset above
            // the spot. It returns after one drag, so one person moves per decision.
            Drag(p.x, p.y - 20, spots[j].x, spots[j].y - 56 - 20);
            return;
        }
    }
}

}  // namespace player
