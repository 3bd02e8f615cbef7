// The photo pipeline: the camera takes a photo for the visitor at the
// counter and carries it to the printer, the paper desks bring a sheet, the
// printer prints and sends the print to its visitor or into the bin.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/helpers/animation.h"
#include "engine/helpers/particle.h"
#include "engine/helpers/sprite.h"
#include "game/interface/gui.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/shell/sound.h"
#include "game/studio/hero.h"
#include "game/studio/hints.h"
#include "game/studio/scene.h"
#include "game/studio/stations.h"
#include "game/studio/visitors.h"

namespace {

constexpr float kMiniatureTilt = -0.5235988f;  // 30 degrees anticlockwise

void Click() { PlaySound(soundRegistry, "click", 0); }

// Moves p by the fraction rate * frameTime of the remaining gap, so items ease out: at rate 8 and
// a frame of about 0.0167 s, each step covers about 13%.
void Glide(float (&p)[2], const float (&t)[2], float rate) {
    p[0] += (t[0] - p[0]) * rate * frameTime;
    p[1] += (t[1] - p[1]) * rate * frameTime;
}

// Strictly within 10 on both axes; gliding items approach their targets gradually, so arrival is
// tested with this tolerance.
bool Near(const float (&p)[2], float x, float y) {
    return std::fabs(p[0] - x) < 10 && std::fabs(p[1] - y) < 10;
}

// Frame 0 of the kind's standing animation, as a tilted miniature.
void DrawMiniature(const PhotoOrder& order, float x, float y, float scale) {
    char name[kNameBufferSize + 8];
    // The kind is capped at kNameBufferSize - 1 characters, so the 6-character "_stand" and the
    // terminator fit the 8 extra bytes.
    std::snprintf(name, sizeof(name), "%.*s_stand", kNameBufferSize - 1, order.kind);
    if (Animation* a = GetAnimation(name)) {
        a->SetFrame(0);
        a->RenderTransformed(x, y, kMiniatureTilt, scale, scale);
    }
}

void Tinted(const char* sprite, std::uint32_t colour, float x, float y) {
    if (Sprite* s = GetSprite(sprite)) {
        s->SetColor(colour);
        s->Render(x, y);
    }
}

// Items bound for the bin aim 16 above and to the left of its position.
float TrashPointX() { return Studio_Station("trash").x - 16; }
float TrashPointY() { return Studio_Station("trash").y - 16; }

// A print aims 48 right of and 64 above the visitor's position; it is recomputed each frame, so it
// follows a visitor who moves.
float VisitorPointX(std::int32_t i) { return Visitor_PosX(visitorQueue.visitors[i]) + 48; }
float VisitorPointY(std::int32_t i) { return Visitor_PosY(visitorQueue.visitors[i]) - 64; }

// The printer accepts a new sheet or photo only while it neither prints nor holds a finished
// print.
bool PrinterFree(const Station& printer) { return !printer.printing && !printer.hasPrint; }

}  // namespace

void DrawPaperItem(const PhotoOrder& order, float x, float y) {
    DrawSpriteAt("paper", x, y);
    if (order.paper == 1) DrawSpriteAt("psun", x + 20, y + 8);
}

void DrawPhotoItem(const PhotoOrder& order, float x, float y) {
    Tinted("lcolor", BackdropColour(order.colour), x, y);
    DrawMiniature(order, x + 16, y + 42, 0.25f);
    DrawSpriteAt("lbase", x, y);
}

void DrawPrintItem(const PhotoOrder& order, float x, float y) {
    Tinted("pcolor", BackdropColour(order.colour), x, y);
    DrawMiniature(order, x + 4, y + 36, 0.35f);
    DrawSpriteAt("pbase", x, y);
    if (order.paper == 1) DrawSpriteAt("psun", x - 12, y + 8);
}

// Desks whose names start with "pstol" give sun paper, and the others give plain paper. A click
// sends the hero to the desk's centre, 48 inside its 96 by 96 box. When the work there ends and
// the printer is free, a sheet glides from the desk into the printer's slot.
void Station_UpdatePaperDesk(Station& s) {
    const float x = s.x, y = s.y;
    const bool sun = std::strncmp(s.name, "pstol", 5) == 0;
    DrawSpriteAt(s.name, x, y);
    if (sun && currentHint == 7) DrawHighlight(s.name, x, y);
    if (Gui_HitTest(x, y, 96, 96)) {
        if (mousePressed) Click();
        studio::ShopHover(s, mousePressed, false);
        DrawHighlight(s.name, x, y);
        Hero_Command(s.name, x + 48, y + 48);
    }
    // Checked every frame, not only on clicks, because the work ends many frames after the
    // command.
    if (Hero_TakeCompletedAction(x + 48, y + 48)) {
        Station& printer = Studio_Station("print");
        // If the printer is busy, the finished work is spent and no sheet moves.
        if (PrinterFree(printer)) {
            // A sheet already waiting is replaced.
            printer.paperPos[0] = x;
            printer.paperPos[1] = y;
            printer.paperTarget[0] = printer.x + 16;
            printer.paperTarget[1] = printer.y + 20;
            printer.hasPaper = 1;
            // Only the paper field of the printer's order changes, so any photo data already there
            // stays.
            printer.order.paper = sun ? 1 : 0;
            if (sun) Hint_MarkSeen(7);
            PlaySound(soundRegistry, "paper", 0);
        }
    }
    if (sun)
        studio::UpgradeBox(s, x - 64, y - 16, x, y - 6);
    else
        studio::UpgradeBox(s, x - 32, y - 16, x + 32, y - 6);
}

// Runs the printer. The hero's finished work here aims any finished print at its visitor or at the
// bin, and starts printing once both photo and paper are present. Progress then grows each frame
// at a rate set by the level until the print appears. Every frame the paper, photo and print items
// glide to their targets, and arrivals are resolved.
void Station_UpdatePrinter(Station& s) {
    const float x = s.x, y = s.y;
    DrawSpriteAt(s.name, x, y);
    if (currentHint == 8) DrawHighlight(s.name, x, y);
    if (Gui_HitTest(x + 16, y, 128, 160)) {
        if (mousePressed) Click();
        DrawHighlight(s.name, x, y);
        Hero_Command(s.name, x + 80, y + 80);
        studio::ShopHover(s, mousePressed, false);
    }

    if (s.printing) {
        static const float kSpeed[] = {30, 45, 60};
        // Station_Level selects one of three speeds and must be in 1..3: at level 1, 30 per
        // second, a print takes about 3.3 s.
        s.progress += kSpeed[Station_Level(s) - 1] * frameTime;
        Hint_MarkSeen(8);
        // The bar is at most 100 pixels high and grows upwards from y + 124.
        const float shown = s.progress < 100 ? s.progress : 100;
        if (Sprite* bar = GetSprite("prog")) bar->RenderStretched(x + 150, y + 124 - shown, x + 158, y + 124);
        DrawSpriteAt("progbase", x + 150, y + 24);
        // Finishing uses up the photo and the paper; the print appears at rest, with position
        // equal to target, until the hero's next work here sends it off.
        if (s.progress >= 100) {
            s.printing = 0;
            s.progress = 0;
            s.hasPrint = 1;
            s.hasPhoto = 0;
            s.hasPaper = 0;
            s.printPos[0] = s.printTarget[0] = x + 32;
            s.printPos[1] = s.printTarget[1] = y + 32;
        }
    }

    if (Hero_TakeCompletedAction(x + 80, y + 80)) {
        // With no finished print, match is -1 and the target points at the bin, but nothing is
        // drawn or moves, since finishing a print resets both position and target.
        const std::int32_t match = s.hasPrint ? Queue_FindWish(s.order) : -1;
        if (match < 0) {
            s.printTarget[0] = TrashPointX();
            s.printTarget[1] = TrashPointY();
        } else {
            s.printTarget[0] = VisitorPointX(match);
            s.printTarget[1] = VisitorPointY(match);
            s.printToVisitor = 1;
        }
        // The same visit that sends a print away can start the next one; the click sounds only
        // when progress is 0, so repeat visits during printing stay silent.
        if (s.hasPhoto && s.hasPaper) {
            s.printing = 1;
            if (s.progress == 0) Click();
        }
    }

    // A print in flight follows its visitor, or turns to the bin when the
    // visitor has gone.
    if (s.printToVisitor) {
        const std::int32_t match = Queue_FindWish(s.order);
        s.printTarget[0] = match >= 0 ? VisitorPointX(match) : TrashPointX();
        s.printTarget[1] = match >= 0 ? VisitorPointY(match) : TrashPointY();
    }
    if (s.hasPrint) {
        const std::int32_t match = Queue_FindWish(s.order);
        // Arrival at the matching visitor hands the print over, and that visitor thanks with the
        // printer's order.
        if (match >= 0 && Near(s.printPos, VisitorPointX(match), VisitorPointY(match))) {
            s.hasPrint = 0;
            s.printToVisitor = 0;
            Visitor_StartThanks(visitorQueue.visitors[match], s.order);
        }
    }
    // A print reaching the bin costs 40, or 20 with the bin at level 2, and earnings never drop
    // below 0: 30 earned at level 1 become 0, not -10.
    if (s.hasPrint && Near(s.printPos, TrashPointX(), TrashPointY())) {
        s.hasPrint = 0;
        s.printToVisitor = 0;
        PlaySound(soundRegistry, "trash", 0);
        Station& trash = Studio_Station("trash");
        dayEarnings -= Station_Level(trash) == 2 ? 20 : 40;
        if (dayEarnings < 0) dayEarnings = 0;
        trash.state = 1;
    }

    // Each item glides at rate 8 whether or not it is shown; the flags decide only the drawing.
    Glide(s.paperPos, s.paperTarget, 8);
    if (s.hasPaper) DrawPaperItem(s.order, s.paperPos[0], s.paperPos[1]);
    Glide(s.photoPos, s.photoTarget, 8);
    if (s.hasPhoto) DrawPhotoItem(s.order, s.photoPos[0], s.photoPos[1]);
    Glide(s.printPos, s.printTarget, 8);
    if (s.hasPrint) DrawPrintItem(s.order, s.printPos[0], s.printPos[1]);

    if (s.printing && particleWork) {
        particleWork->Transpose(x + 80, y + 80);
        particleWork->Render();
    }
    studio::UpgradeBox(s, x, y - 16, x + 64, y - 6);
}

// The camera's film holds 10, 15 or 20 shots by level. The hero's work here takes a photo of the
// visitor at the counter, using the panel's backdrop colour and the lister's price. With nobody at
// the counter, it instead passes a held photo to a free printer. Empty film with more than 49
// earned is reloaded, and 50 is charged through a money pop-up.
void Station_UpdateCamera(Station& s) {
    const float x = s.x, y = s.y;
    static const std::int32_t kShots[] = {10, 15, 20};
    s.shotCapacity = kShots[Station_Level(s) - 1];
    if (currentDay == 1) s.shotsUsed = 0;  // the first day's film never runs out

    DrawSpriteAt(s.name, x, y);
    if (currentHint == 4) DrawHighlight(s.name, x, y);
    // Each film slot is an indicator 5 pixels below the previous one; used slots are drawn over
    // with "inde".
    for (int i = 1; i <= s.shotCapacity; ++i) DrawSpriteAt("ind", x + 56, y + 32 + 5.0f * i);
    for (int i = 1; i <= s.shotsUsed && i <= s.shotCapacity; ++i)
        DrawSpriteAt("inde", x + 56, y + 32 + 5.0f * i);

    if (Gui_HitTest(x, y, 192, 192)) {
        Hero_Command(s.name, x + 96, y + 96);
        DrawHighlight(s.name, x, y);
        if (mousePressed) Click();
        studio::ShopHover(s, mousePressed, false);
    }

    if (Hero_TakeCompletedAction(x + 96, y + 96)) {
        const std::int32_t v = Queue_CounterId();
        const Station& panel = Studio_Station("pult");
        Station& printer = Studio_Station("print");
        // Film used up: a visit with enough earned starts a reload.
        if (s.shotsUsed == s.shotCapacity && dayEarnings > 49 && !s.hasPhoto) s.shotsUsed = -1;
        // A shotsUsed of -1 marks a reload in this visit and blocks the shot; a shot also needs a
        // positive counter id and a chosen backdrop (panel.state above 0).
        if (v > 0 && panel.state > 0 && s.shotsUsed >= 0 && s.shotsUsed < s.shotCapacity) {
            s.order.visitorId = v;
            s.order.colour = panel.state;
            s.order.price = Queue_CounterPrice(Studio_Station("lister").state);
            CopyName(s.order.kind, Queue_CounterKind());
            // The new photo starts beside the camera, and any photo held before is dropped.
            s.photoPos[0] = x + 110;
            s.photoPos[1] = y + 10;
            s.hasPhoto = 0;
            // The shot counts only when id, colour and kind are all set; otherwise the camera ends
            // up holding no photo and no film is used.
            if (s.order.visitorId > 0 && s.order.colour > 0 && s.order.kind[0]) {
                PlaySound(soundRegistry, "cam1", 0);
                Hint_MarkSeen(4);
                if (particleFlash) particleFlash->Fire();
                s.hasPhoto = 1;
                s.shotsUsed += 1;
            }
        }
        // The reload restores the full film at once, and the charge follows later through the
        // pop-up.
        if (s.shotsUsed == -1) {
            s.shotsUsed = 0;
            PlaySound(soundRegistry, "cash", 0);
            s.state = 1;  // the "-50" pop-up takes the money when it ends
        }
        // Only with nobody at the counter, so the photo cannot be mixed up
        // with the next visitor's.
        if (v == -1 && s.hasPhoto && PrinterFree(printer)) {
            // The photo glides from where the camera held it to just above the printer, and the
            // order fields are copied one by one.
            printer.photoPos[0] = s.photoPos[0];
            printer.photoPos[1] = s.photoPos[1];
            printer.photoTarget[0] = printer.x + 64;
            printer.photoTarget[1] = printer.y - 16;
            printer.hasPhoto = 1;
            printer.order.visitorId = s.order.visitorId;
            printer.order.colour = s.order.colour;
            printer.order.price = s.order.price;
            CopyName(printer.order.kind, s.order.kind);
            s.hasPhoto = 0;  // the paper the desk brought stays
        }
    }

    if (s.hasPhoto) DrawPhotoItem(s.order, s.photoPos[0], s.photoPos[1]);
    // The pay animation shows for as long as the film is empty.
    if (s.shotsUsed == s.shotCapacity)
        if (Animation* pay = GetAnimation("baks")) pay->Render(x + 64, y + 32);
    // The 50 is taken when MoneyPopup reports true; the reload itself was allowed only with more
    // than 49 earned.
    if (studio::MoneyPopup(s, "-50")) dayEarnings -= 50;
    studio::UpgradeBox(s, x, y - 32, x + 64, y - 22);
}
