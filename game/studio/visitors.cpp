/*
 * Runs the queue of visitors: arrivals, each visitor's movement, mood, wish and drawing, and the
 * lookups the stations use for the visitor at the counter. Queue_ArrivalTick uses
 * Visitor_ChooseKind and Queue_AddVisitor to fill visitorQueue's fixed array. Queue_UpdateAll
 * calls Visitor_Update from the last visitor to the first, and a visitor who has thanked or lost
 * patience removes itself through Queue_Remove. A visitor clicked to the counter thinks, then
 * shows a wish (PhotoOrder) that prints are matched against with OrdersMatch. A thanking visitor
 * adds its payment to the cash desk's pendingMoney.
 */
#include "game/studio/visitors.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/helpers/animation.h"
#include "engine/helpers/particle.h"
#include "game/interface/gui.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/shell/sound.h"
#include "game/studio/hints.h"
#include "game/studio/scene.h"

// The order matters: KindsOnDay unlocks kinds from the front. A visitor's kind always points into
// this table, through CanonicalKind.
const char* const kVisitorKinds[kVisitorKindCount] = {
    "boy", "woman", "man", "model", "audio", "lady", "oldman", "black", "girl", "vip"};
// Visitor states are compared by pointer (v.state == kStateAngry), so a state must be set from one
// of these constants and never from a copied string.
const char* const kStateStand = "stand";
const char* const kStateJoke = "joke";
const char* const kStateAngry = "angry";
const char* const kStateThanks = "thanks";

VisitorQueue visitorQueue = {};

namespace {

// The shift and scale for visitors waiting in the queue; at the counter they are 0 and 1.
constexpr float kQueueOffset = 19;
constexpr float kQueueScale = 0.8f;

// How many kinds can arrive on a day (the first m of the table).
int KindsOnDay(std::int32_t day) {
    if (day <= 2) return 2;
    if (day <= 4) return 3;
    if (day <= 6) return 4;
    if (day <= 9) return 5;
    if (day <= 11) return 6;
    if (day <= 15) return 7;
    if (day <= 20) return 8;
    if (day <= 25) return 9;
    return 10;
}

// Returns the table's own pointer, so a stored kind never depends on the caller's buffer. An
// unknown kind gives nullptr, and the visitor is not added.
const char* CanonicalKind(const char* kind) {
    if (!kind) return nullptr;
    for (const char* k : kVisitorKinds)
        if (std::strcmp(k, kind) == 0) return k;
    return nullptr;
}

bool IdInUse(std::int32_t id) {
    for (std::int32_t i = 0; i < visitorQueue.count; ++i)
        if (visitorQueue.visitors[i].id == id) return true;
    return false;
}

// The counter visitor: the first present one with atCounter set.
const Visitor* CounterVisitor() {
    for (std::int32_t i = 0; i < visitorQueue.count; ++i)
        if (visitorQueue.visitors[i].atCounter) return &visitorQueue.visitors[i];
    return nullptr;
}

// For example "man_joke". A missing kind or state becomes an empty part, and the result is cut to
// 31 characters.
void BodyName(const Visitor& v, char (&out)[32]) {
    std::snprintf(out, sizeof(out), "%s_%s", v.kind ? v.kind : "", v.state ? v.state : "");
}

// Draws the body: the frame, then the next frame lightly over it.
void DrawBody(Animation* body, float animFrame, float x, float y, float scale) {
    if (!body) return;
    body->SetSpeed(0);  // the frames are stepped here, not by the registry
    body->SetFrame(int(animFrame));
    body->SetColor(0xFFFFFFFF);
    body->RenderTransformed(x, y, 0, scale, scale);
    body->SetFrame(int(animFrame + 0.5f));
    body->SetColor(0x40FFFFFF);
    body->RenderTransformed(x, y, 0, scale, scale);
    body->SetFrame(int(animFrame));
    body->SetColor(0xFFFFFFFF);
}

// Every number becomes -1 and the kind becomes empty; the wish stays this way until wishShown.
void ClearWish(PhotoOrder& wish) {
    wish.visitorId = -1;
    std::memset(wish.kind, 0, sizeof(wish.kind));
    wish.colour = -1;
    wish.price = -1;
    wish.paper = -1;
}

}  // namespace

float Visitor_PosX(const Visitor& v) { return v.x + v.offX; }
float Visitor_PosY(const Visitor& v) { return v.y + v.offY; }

// On days 1..5 the queue is held to as many visitors as the day's number, and "skip" (ignored by
// Queue_AddVisitor) is returned. Day 1 brings only the first kind. Later days draw among the first
// KindsOnDay kinds and redraw while the pick equals the last visitor's kind.
const char* Visitor_ChooseKind() {
    const std::int32_t n = visitorQueue.count;
    // The first days fill the queue only up to the day's number.
    if (currentDay >= 1 && currentDay <= 5 && n >= currentDay) return "skip";
    if (currentDay == 1) return kVisitorKinds[0];
    const int m = KindsOnDay(currentDay);
    int pick;
    do {
        pick = engine->Random_Int(0, m - 1);
    } while (Queue_LastKindIs(kVisitorKinds[pick]));
    return kVisitorKinds[pick];
}

// Ignores a null kind, "skip", a full queue and an unknown kind.
void Queue_AddVisitor(const char* kind) {
    if (!kind || std::strcmp(kind, "skip") == 0) return;
    if (visitorQueue.count >= kQueueCapacity) return;
    const char* canonical = CanonicalKind(kind);
    if (!canonical) return;

    Visitor& v = visitorQueue.visitors[visitorQueue.count];
    std::memset(static_cast<void*>(&v), 0, sizeof(v));
    // All four are set to -1 first, so the taken check sees only the slots drawn so far. Drawing
    // distinct values from 0..3 gives a shuffle of the four price levels, for example 2, 0, 3, 1.
    for (auto& p : v.optionPrice) p = -1;
    for (int slot = 0; slot < 4; ++slot) {
        std::int32_t r;
        bool taken;
        do {
            r = engine->Random_Int(0, 3);
            taken = false;
            for (const auto p : v.optionPrice) taken = taken || p == r;
        } while (taken);
        v.optionPrice[slot] = r;
    }
    // Day 1 replaces the shuffle with the fixed order 0, 1, 2, 3.
    if (currentDay == 1)
        for (int slot = 0; slot < 4; ++slot) v.optionPrice[slot] = slot;
    v.atCounter = 0;
    v.wishShown = 0;
    v.x = 0;
    v.offX = 0;
    v.offY = 0;
    // y lands between 75 and 85.
    v.y = float(85 - engine->Random_Int(0, 10));
    v.thinkTimer = 0;
    v.animFrame = 0;
    v.kind = canonical;
    v.state = kStateStand;
    v.impatience = 0;
    ClearWish(v.wish);
    PlaySound(soundRegistry, "visitor", 0);

    // The id is redrawn until no present visitor holds it.
    std::int32_t id;
    do {
        id = engine->Random_Int(1, 1000);
    } while (IdInUse(id));
    v.id = id;
    // queueSlot is kQueueCapacity minus the index, so the first visitor has the largest slot and
    // the target x furthest right (slot * 110 - 60).
    v.queueSlot = kQueueCapacity - visitorQueue.count;
    visitorQueue.count += 1;
}

// Goes from last to first, so a removal at i shifts only entries that were already updated and no
// visitor is skipped. The slot is then renumbered for whichever visitor now holds index i.
void Queue_UpdateAll() {
    for (std::int32_t i = visitorQueue.count - 1; i >= 0; --i) {
        if (!visitorQueue.visitors[i].kind) continue;
        Visitor_Update(i);
        if (i < visitorQueue.count) visitorQueue.visitors[i].queueSlot = kQueueCapacity - i;
    }
}

// An out-of-range index is ignored. The order is kept and every slot is renumbered after the
// shift.
void Queue_Remove(std::int32_t index) {
    if (index < 0 || index >= visitorQueue.count) return;
    for (std::int32_t i = index; i + 1 < visitorQueue.count; ++i)
        visitorQueue.visitors[i] = visitorQueue.visitors[i + 1];
    visitorQueue.count -= 1;
    for (std::int32_t i = 0; i < visitorQueue.count; ++i)
        visitorQueue.visitors[i].queueSlot = kQueueCapacity - i;
}

// An arrivalTimer of -1 makes the next tick try an arrival at once.
void Queue_Clear() {
    visitorQueue.count = 0;
    visitorQueue.arrivalTimer = -1;
}

// The timer counts 1000 per unit, and an arrival is tried past 10000 (ten units) or at -1. The
// timer restarts even when the arrival is blocked. On day 1, any earned or uncollected money stops
// further arrivals.
void Queue_ArrivalTick() {
    VisitorQueue& q = visitorQueue;
    if (q.count == 0) q.arrivalTimer = -1;  // an empty studio is served at once
    if (q.arrivalTimer > 10000 || q.arrivalTimer == -1) {
        const bool closed = Studio_Station("vitrina").state == 1;
        const std::int32_t pending = Studio_Station("table").pendingMoney;
        const bool blocked = closed || (pending != 0 && q.count > 3) ||
                             (currentDay == 1 && pending != 0) ||
                             (currentDay == 1 && dayEarnings != 0);
        if (!blocked) Queue_AddVisitor(Visitor_ChooseKind());
        q.arrivalTimer = 0;
    }
    q.arrivalTimer += 1000 * frameTime;
}

bool Queue_NobodyAtCounter() { return CounterVisitor() == nullptr; }

std::int32_t Queue_CounterId() {
    const Visitor* v = CounterVisitor();
    return v ? v->id : -1;
}

const char* Queue_CounterKind() {
    const Visitor* v = CounterVisitor();
    return v && v->kind ? v->kind : "";
}

// Returns -1 when nobody is at the counter or the option is outside 0..3.
std::int32_t Queue_CounterPrice(std::int32_t option) {
    const Visitor* v = CounterVisitor();
    if (!v || option < 0 || option > 3) return -1;
    return v->optionPrice[option];
}

bool Queue_CounterHasWish() {
    const Visitor* v = CounterVisitor();
    return v && v->wishShown;
}

// Index of the first visitor whose wish matches, or -1.
std::int32_t Queue_FindWish(const PhotoOrder& order) {
    for (std::int32_t i = 0; i < visitorQueue.count; ++i)
        if (OrdersMatch(visitorQueue.visitors[i].wish, order)) return i;
    return -1;
}

bool Queue_LastKindIs(const char* kind) {
    if (visitorQueue.count <= 0 || !kind) return false;
    const Visitor& last = visitorQueue.visitors[visitorQueue.count - 1];
    return last.kind && std::strcmp(last.kind, kind) == 0;
}

// Example: printPrice 2 and impatience 1.7 give 20 + 5 - 1 = 24; a level-2 plain desk adds 5 and a
// level-3 catalogue adds 10, giving 39. kBonus is indexed by level 1..3, and a paper other than 0
// or 1 earns no paper bonus.
std::int32_t Visitor_Payment(const Visitor& v) {
    std::int32_t pay = v.printPrice * 10 + 5 - static_cast<std::int32_t>(v.impatience);
    const int plain = Station_Level(Studio_Station("bstol"));
    const int sun = Station_Level(Studio_Station("pstol"));
    const int catalogue = Station_Level(Studio_Station("lister"));
    static const std::int32_t kBonus[] = {0, 0, 5, 10};  // by level
    if (v.printPaper == 0) pay += kBonus[plain];
    if (v.printPaper == 1) pay += kBonus[sun];
    pay += kBonus[catalogue];
    return pay;
}

// Stores the delivered print's price and paper, which Visitor_Payment uses. Starting at frame 0
// makes the thanks play in full before paying.
void Visitor_StartThanks(Visitor& v, const PhotoOrder& print) {
    v.state = kStateThanks;
    v.animFrame = 0;
    v.printPrice = print.price;
    v.printPaper = print.paper;
}

void Visitor_Update(std::int32_t index) {
    Visitor& v = visitorQueue.visitors[index];
    // Queue offset and scale follow where the visitor stands right now.
    auto e = [&v] { return v.atCounter ? 0.0f : kQueueOffset; };
    auto s = [&v] { return v.atCounter ? 1.0f : kQueueScale; };
    const float ft = frameTime;

    if (!v.atCounter) {
        // In the queue, x eases toward the slot and the offsets toward 0. At the counter, the
        // offsets ease so that x + offX reaches 67 and offY reaches the panel's y - 60.
        const float slotX = v.queueSlot * 110.0f - 60;
        v.x += (slotX - v.x) * 2.5f * ft;
        v.offX += (0 - v.offX) * 5 * ft;
        v.offY += (0 - v.offY) * 5 * ft;
    } else {
        v.offX += ((67 - v.x) - v.offX) * 5 * ft;
        v.offY += ((Studio_Station("pult").y - 60) - v.offY) * 5 * ft;
    }
    const float px = Visitor_PosX(v), py = Visitor_PosY(v);

    DrawSpriteAt("shadow", px, py - e());
    if (v.state == kStateAngry && v.impatience > 4.5f && particleSmoke) {
        particleSmoke->Transpose(px + 96, py + 96);
        particleSmoke->Render();
    }

    char bodyName[32];
    BodyName(v, bodyName);
    Animation* body = GetAnimation(bodyName);
    DrawBody(body, v.animFrame, px + e(), py + e(), s());
    v.animFrame += 6 * ft;
    // At least one frame, so a missing animation still ends its loop.
    const int frames = body && body->GetFrames() > 0 ? body->GetFrames() : 1;

    bool leaves = false;
    // The payment is made once, when the thanks loop passes its last frame; the visitor then
    // leaves.
    if (v.state == kStateThanks && v.animFrame > float(frames - 1)) {
        Studio_Station("table").pendingMoney += Visitor_Payment(v);
        PlaySound(soundRegistry, "match", 0);
        if (particleWow) particleWow->Fire();
        leaves = true;
    }
    if (v.animFrame > float(frames - 1)) v.animFrame = 0;

    // Impatience grows by 0.04 per unit, so each mood level takes 25 units. On day 1 the base
    // growth is zeroed, the dog adds 0.04 more and a level-2 desk takes away 0.005.
    if (v.state != kStateThanks) {
        v.impatience += 0.04f * ft;
        if (currentDay == 1) v.impatience = 0;
        if (dog.active) v.impatience += 0.04f * ft;
        if (Station_Level(Studio_Station("table")) == 2) v.impatience -= 0.005f * ft;
        const int mood = static_cast<int>(v.impatience);

        // The mood picks the next loop's state, once per loop at frame 0.
        const int frame = body ? body->GetFrame() : 0;
        // frameLatch is cleared at frame 1 and set at frame 0, so the state is picked once per
        // loop. Mood 0 and mood 5 or more keep the current state.
        if (frame == 1) v.frameLatch = 0;
        if (!v.frameLatch && frame == 0) {
            v.frameLatch = 1;
            if (mood == 1 || mood == 2) {
                v.state = engine->Random_Int(0, 1) == 0 ? kStateStand : kStateJoke;
            } else if (mood == 3) {
                static const char* const kChoice[] = {kStateStand, kStateJoke, kStateAngry};
                v.state = kChoice[engine->Random_Int(0, 2)];
            } else if (mood == 4) {
                v.state = kStateAngry;
            }
        }
        if (v.impatience > 5) leaves = true;  // without paying

        if (currentHint == 1 || currentHint == 5) DrawAnimHighlight(bodyName, px + e(), py + e(), s());
        const Station& printer = Studio_Station("print");
        // Shows which visitor the finished print is for.
        if (printer.hasPrint && OrdersMatch(printer.order, v.wish))
            DrawAnimHighlight(bodyName, px + e(), py + e(), s());
        const Station& camera = Studio_Station("photo");
        if (camera.hasPhoto && v.atCounter && particleFlash) {
            particleFlash->Transpose(camera.x + 96, camera.y - 80);
            particleFlash->SetScale(2);
            particleFlash->Render();
            if (particleFlash->GetParticlesAlive() > 0)
                DrawFlashGlow(bodyName, px + e(), py + e(), s());
        }
        if (Gui_HitTest(px + 42, py, 108, 192)) {
            DrawAnimHighlight(bodyName, px + e(), py + e(), s());
            // A click moves a visitor to the counter only when nobody is there, and sends back
            // only the one who is. Clicks alone therefore leave at most one visitor at the
            // counter.
            if (mousePressed && (Queue_NobodyAtCounter() || v.atCounter)) {
                v.atCounter = v.atCounter ? 0 : 1;
                PlaySound(soundRegistry, "clap", 0);
                Hint_MarkSeen(1);
                if (currentHint == 5) Hint_MarkSeen(5);
            }
        }
        if (v.impatience > 4.5f) DrawAngryGlow(bodyName, px + e(), py + e(), s());

        // Thinking starts at the first call to the counter and keeps going.
        if (!v.wishShown && v.atCounter && v.thinkTimer == 0) v.thinkTimer = ft;
        if (v.thinkTimer > 0) v.thinkTimer += ft;
        if (!v.wishShown && v.thinkTimer > 4) {
            v.wishShown = 1;
            v.wish.visitorId = v.id;
            CopyName(v.wish.kind, v.kind);
            const std::int32_t colour = engine->Random_Int(1, 4);
            const std::int32_t paper = engine->Random_Int(0, 1);
            v.wish.colour = currentDay == 1 ? 3 : colour;
            v.wish.paper = currentDay == 1 ? 1 : paper;
        }
        // The thought bubble grows to full size during its first unit.
        if (v.thinkTimer > 0 && v.thinkTimer < 4) {
            if (Animation* think = GetAnimation("think")) {
                const float k = v.thinkTimer < 1 ? v.thinkTimer : 1;
                think->SetHotSpot(48, 48);
                think->RenderTransformed(px + 96, py - 16, 0, k, k);
            }
        }
        if (v.wishShown) DrawPrintItem(v.wish, px + 48, py - 64);
        // d is the mood clamped to 0..4, and 5 - d hearts are drawn. Impatience 2.3 gives d = 2
        // and 3 hearts.
        if (v.impatience < 4.99f) {
            const int d = mood < 0 ? 0 : mood > 4 ? 4 : mood;
            char feel[16];
            std::snprintf(feel, sizeof(feel), "feel_%d", d);
            if (Animation* face = GetAnimation(feel)) {
                face->SetSpeed(8);
                face->Render(px + 42, py + 8);
            }
            for (int k = 5 - d; k >= 1; --k) DrawSpriteAt("heart", px + 48, py + 32 + 10.0f * k);
        }
    }
    // Removal comes last, because Queue_Remove overwrites this visitor's slot.
    if (leaves) Queue_Remove(index);
}
