/*
 * Runs the group-photo round on the days listed in a fixed table. The round lines its people up in
 * a row, and the player drags them onto floor marks whose badges show the kind each mark expects.
 * Once every person stands on a matching mark, a two-second timer spins the photo card in. On the
 * first frame of the full pose, GroupPhoto_Frame sets capture.wanted; GroupPhoto_RenderCapture
 * must then run before the next frame's scene opens. It draws the studio and the people into a
 * render target and copies the framed region into an opaque texture shown in the card's window.
 * After the spin, a click pays the day's reward and leaves to the map, and GroupPhoto_ResetRound
 * clears the round's shared state.
 */
#include "game/studio/group_photo.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/engine.h"
#include "engine/helpers/animation.h"
#include "engine/helpers/particle.h"
#include "engine/helpers/sprite.h"
#include "game/interface/gui.h"
#include "game/interface/handlers.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/shell/sound.h"
#include "game/studio/hints.h"
#include "game/studio/scene.h"

// Stays 0 until the first GroupPhoto_Frame of a round; while it is 0, every person is put back in
// the starting row.
std::uint8_t roundStarted = 0;
// Milliseconds the full pose has held; it is 0 whenever anyone is off their mark, and it is capped
// at 2000 when the photo is taken.
float photoTimer = 0;
// 1 once the photo is taken; arranging then stops, and the result card with its reward waits for a
// click.
std::uint8_t photoTaken = 0;

namespace {

struct SpotSetup {
    const char* kind;
    float x, y;
};

// The day a round plays on, its head count, the marks with the kind each wants, and the order of
// the starting row.
struct Round {
    std::int32_t day;
    int people;
    SpotSetup spots[kGroupMaxPeople];
    const char* lineUp[kGroupMaxPeople];
};

// In every round the marks and the line-up hold the same kinds, each exactly once, so every person
// has exactly one matching mark.
const Round kRounds[] = {
    {3, 3,
     {{"man", 400, 428}, {"boy", 336, 428}, {"woman", 464, 428}},
     {"woman", "man", "boy"}},
    {6, 4,
     {{"boy", 368, 364}, {"man", 496, 364}, {"woman", 304, 428}, {"model", 432, 428}},
     {"model", "man", "boy", "woman"}},
    {8, 5,
     {{"model", 352, 364}, {"man", 448, 364}, {"audio", 304, 428}, {"boy", 400, 428},
      {"woman", 496, 428}},
     {"woman", "model", "audio", "boy", "man"}},
    {10, 6,
     {{"lady", 336, 364}, {"model", 400, 364}, {"audio", 464, 364}, {"woman", 304, 428},
      {"man", 400, 428}, {"boy", 496, 428}},
     {"audio", "woman", "lady", "boy", "model", "man"}},
    {12, 7,
     {{"woman", 304, 364}, {"lady", 400, 364}, {"audio", 496, 364}, {"model", 272, 444},
      {"oldman", 352, 444}, {"boy", 448, 444}, {"man", 528, 444}},
     {"man", "boy", "woman", "lady", "model", "audio", "oldman"}},
    {16, 8,
     {{"woman", 304, 364}, {"lady", 496, 364}, {"audio", 336, 412}, {"model", 400, 412},
      {"oldman", 464, 412}, {"boy", 400, 476}, {"man", 496, 476}, {"black", 304, 476}},
     {"model", "boy", "audio", "black", "woman", "man", "oldman", "lady"}},
    {21, 9,
     {{"girl", 304, 364}, {"black", 496, 364}, {"lady", 272, 412}, {"boy", 352, 412},
      {"man", 528, 412}, {"model", 448, 412}, {"oldman", 400, 476}, {"audio", 496, 476},
      {"woman", 304, 476}},
     {"boy", "black", "audio", "woman", "model", "man", "oldman", "girl", "lady"}},
    {26, 10,
     {{"girl", 304, 364}, {"lady", 496, 364}, {"vip", 400, 364}, {"woman", 256, 412},
      {"oldman", 352, 412}, {"boy", 544, 412}, {"model", 448, 412}, {"man", 400, 476},
      {"audio", 496, 476}, {"black", 304, 476}},
     {"black", "boy", "vip", "model", "woman", "oldman", "man", "audio", "lady", "girl"}},
};
constexpr int kRoundCount = int(sizeof(kRounds) / sizeof(kRounds[0]));

// Used to centre the badge sprite on its mark.
constexpr float kBadgeSize = 52;

// Each round day keeps its own people between frames.
GroupPerson roundPeople[kRoundCount][kGroupMaxPeople];

// Linear search of the table by day; it returns -1 on any day without a round.
int RoundIndex(std::int32_t day) {
    for (int i = 0; i < kRoundCount; ++i)
        if (kRounds[i].day == day) return i;
    return -1;
}

// People lower on the screen are drawn later, in front.
void SortByY(GroupPerson* people, int n) {
    // Swaps only on a strictly smaller y, so people with equal y keep their order and do not
    // flicker in draw order between frames.
    for (int pass = 0; pass < n; ++pass)
        for (int i = 0; i + 1 < n - pass; ++i)
            if (people[i + 1].y < people[i].y) {
                const GroupPerson t = people[i];
                people[i] = people[i + 1];
                people[i + 1] = t;
            }
}

void BodyName(const GroupPerson& p, char (&out)[kNameBufferSize + 8]) {
    // Kind truncated to kNameBufferSize - 1 characters, plus "_joke" while held or "_stand"
    // otherwise, e.g. "boy_stand".
    std::snprintf(out, sizeof(out), "%.*s%s", kNameBufferSize - 1, p.kind,
                  p.dragged ? "_joke" : "_stand");
}

void DrawPersonBody(const GroupPerson& p) {
    char name[kNameBufferSize + 8];
    BodyName(p, name);
    // The 0.8-scaled shadow and body are drawn from 76 pixels up and left of the person's
    // position.
    const float bx = p.x - 76, by = p.y - 76;
    if (Sprite* shadow = GetSprite("shadow")) shadow->RenderTransformed(bx, by, 0, 0.8f, 0.8f);
    if (Animation* body = GetAnimation(name)) {
        body->SetSpeed(8);
        body->RenderTransformed(bx, by, 0, 0.8f, 0.8f);
    }
}

void DrawPerson(const GroupPerson& p) {
    DrawPersonBody(p);
    if (!p.onWrongSpot) return;
    char name[kNameBufferSize + 8];
    BodyName(p, name);
    DrawAngryGlow(name, p.x - 76, p.y - 76, 0.8f);
}

// The photo of the posed group: the studio and the people, without the
// floor marks, at one canvas pixel per texel. It is drawn on a render
// target before the frame's own scene opens, then copied into a texture of
// its own with every pixel opaque (blending into the target leaves partial
// alpha at soft edges) that also outlives a reset of the device.
constexpr int kPhotoSide = 512;
// The picture window of the "group" card: a 4:3 window turned 4 degrees
// clockwise about its centre (card pixels), inside its 2-pixel ink border.
constexpr float kCardWindowX = 354, kCardWindowY = 108, kCardWindowW = 173, kCardWindowH = 130;
// 4 degrees in radians.
constexpr float kCardWindowTurn = 0.0698132f;

// One capture serves every round; its texture and sprite are made on first use and then reused.
struct GroupCapture {
    bool wanted;       // pose is struck: take the photo before the next frame
    bool ready;        // photo holds this round's picture
    float x, y, w, h;  // canvas region of the photo (4:3)
    TextureHandle photo;
    Sprite* sprite;
} capture{};

// The canvas region around the people, widened to 4:3, kept on the canvas.
void FrameThePeople(const GroupPerson* people, int n) {
    // Each person is padded by 56 on the left and right, 72 above and 84 below. Example, day 3
    // with everyone on their marks (y 372, x 336..464): the bounds are 280..520 by 300..456,
    // widened to at least 240 x 180, which is already 4:3. Centred at (400, 378), that gives the
    // region 280, 288, 240 x 180.
    float left = 800, right = 0, top = 600, bottom = 0;
    for (int i = 0; i < n; ++i) {
        left = std::fmin(left, people[i].x - 56);
        right = std::fmax(right, people[i].x + 56);
        top = std::fmin(top, people[i].y - 72);
        bottom = std::fmax(bottom, people[i].y + 84);
    }
    float w = std::fmax(right - left, 240), h = std::fmax(bottom - top, 180);
    if (w < h * 4 / 3) w = h * 4 / 3;
    else h = w * 3 / 4;
    // The width cap of 480 keeps the region, at most 480 x 360, inside the 512-square target. The
    // clamps below then keep it on the 800 x 600 canvas.
    w = std::fmin(w, 480);
    h = w * 3 / 4;
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    capture.w = std::round(w);
    capture.h = std::round(h);
    capture.x = std::round(std::fmin(std::fmax(cx - w / 2, 0), 800 - capture.w));
    capture.y = std::round(std::fmin(std::fmax(cy - h / 2, 0), 600 - capture.h));
}

// Copies the target's region into the photo texture, alpha made opaque.
bool KeepPhoto(TargetHandle target) {
    const TextureHandle from = engine->Target_GetTexture(target);
    const int w = int(capture.w), h = int(capture.h);
    // The 512-square photo texture is made once and reused; any failure returns false, and the
    // card then keeps its own picture.
    if (!capture.photo) capture.photo = engine->Texture_Create(kPhotoSide, kPhotoSide);
    if (!from || !capture.photo) return false;
    const std::uint32_t* src = engine->Texture_Lock(from, true, 0, 0, w, h);
    if (!src) return false;
    std::uint32_t* dst = engine->Texture_Lock(capture.photo, false, 0, 0, w, h);
    if (dst) {
        // Rows are stepped by each texture's full width, because only the top-left w x h region is
        // copied.
        const int srcPitch = engine->Texture_GetWidth(from, false);
        const int dstPitch = engine->Texture_GetWidth(capture.photo, false);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                dst[std::size_t(y) * dstPitch + x] = src[std::size_t(y) * srcPitch + x] | 0xFF000000u;
        engine->Texture_Unlock(capture.photo);
    }
    engine->Texture_Unlock(from);
    if (!dst) return false;
    // Each capture resets the sprite's texture rect and centres its hot spot, since the region
    // size differs from round to round.
    if (!capture.sprite) capture.sprite = new Sprite(capture.photo, 0, 0, capture.w, capture.h);
    capture.sprite->SetTextureRect(0, 0, capture.w, capture.h);
    capture.sprite->SetHotSpot(capture.w / 2, capture.h / 2);
    return true;
}

// The card; over its picture window the photo of this round once taken.
void DrawGroupCentred(float rot, float scale) {
    Sprite* group = GetSprite("group");
    if (!group) return;
    const float hx = group->GetWidth() / 2, hy = group->GetHeight() / 2;
    group->SetHotSpot(hx, hy);
    group->RenderTransformed(400, 300, rot, scale, scale);
    if (!capture.ready || !capture.sprite) return;
    // The window's offset from the card centre is scaled and then rotated by rot, so the photo
    // stays over the window while the card spins and grows. The photo's own scale maps w x h onto
    // the 173 x 130 window.
    const float dx = (kCardWindowX - hx) * scale, dy = (kCardWindowY - hy) * scale;
    const float c = std::cos(rot), s = std::sin(rot);
    capture.sprite->RenderTransformed(400 + dx * c - dy * s, 300 + dx * s + dy * c, rot + kCardWindowTurn,
                                      scale * kCardWindowW / capture.w, scale * kCardWindowH / capture.h);
}

// The floor mark, and on it a badge with the head and shoulders of the kind
// it is for, so a player sees where each guest belongs before trying.
void DrawSpot(const GroupSpot& spot) {
    if (Sprite* mark = GetSprite("mesto")) {
        mark->SetHotSpot(32, 32);
        mark->Render(spot.x - 2, spot.y);
    }
    char badge[kNameBufferSize + 8];
    // The badge is looked up as "mesto_" plus the mark's kind, e.g. "mesto_boy"; a kind without
    // such a sprite shows only the mark.
    std::snprintf(badge, sizeof(badge), "mesto_%.*s", kNameBufferSize - 1, spot.kind);
    if (Sprite* b = GetSprite(badge)) b->Render(spot.x - 2 - kBadgeSize / 2, spot.y + 8 - kBadgeSize / 2);
}

bool HitsBody(const GroupPerson& other, float x, float y) {
    // The other person's body box starts 28 left of and 44 above their position. After
    // PointInInnerRect's 8-pixel trim, the tested area is 48 x 80.
    return PointInInnerRect(x, y, other.x + 32 - 76 + 16, other.y - 76 + 32, 56, 88);
}

}  // namespace

bool PointInInnerRect(float px, float py, float rx, float ry, float w, float h) {
    // Inclusive at the left and top; stops 8 short of the right and bottom edges.
    return px >= rx && px <= rx + w - 8 && py >= ry && py <= ry + h - 8;
}

float Distance(float x1, float y1, float x2, float y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

bool GroupPhoto_IsRoundDay(std::int32_t day) { return RoundIndex(day) >= 0; }

// Returns the round's stored people, which persist between frames, or null with a count of 0 on a
// day without a round.
GroupPerson* GroupPhoto_People(std::int32_t day, int* count) {
    const int r = RoundIndex(day);
    if (count) *count = r >= 0 ? kRounds[r].people : 0;
    return r >= 0 ? roundPeople[r] : nullptr;
}

// Copies the day's marks and returns how many there are; on other days it returns 0 and leaves
// spots untouched.
int GroupPhoto_BuildSpots(std::int32_t day, GroupSpot (&spots)[kGroupMaxPeople]) {
    const int r = RoundIndex(day);
    if (r < 0) return 0;
    for (int i = 0; i < kRounds[r].people; ++i) {
        spots[i].x = kRounds[r].spots[i].x;
        spots[i].y = kRounds[r].spots[i].y;
        CopyName(spots[i].kind, kRounds[r].spots[i].kind);
    }
    return kRounds[r].people;
}

// The people's kinds are not cleared here; roundStarted 0 makes the next GroupPhoto_Frame put
// everyone back in line.
void GroupPhoto_ResetRound() {
    roundStarted = 0;
    photoTimer = 0;
    photoTaken = 0;
    capture.wanted = false;
    capture.ready = false;
}

void GroupPhoto_RenderCapture() {
    // The request is consumed even when no photo results, so a failed capture is not retried
    // during this pose.
    if (!capture.wanted) return;
    capture.wanted = false;
    int n = 0;
    const GroupPerson* people = GroupPhoto_People(currentDay, &n);
    if (!people || n == 0) return;
    FrameThePeople(people, n);
    const TargetHandle target = engine->Target_Create(kPhotoSide, kPhotoSide, false);
    if (!target) return;  // the card keeps its own picture
    if (engine->Gfx_BeginScene(target)) {
        engine->Gfx_Clear(0xFF000000);
        // Shifting by the region's corner puts its top-left at the target's origin, where
        // KeepPhoto reads it.
        engine->Gfx_SetTransform(0, 0, -capture.x, -capture.y, 0, 1, 1);
        Studio_PaintBackground();
        // Bodies only: the photo shows no marks, badges or red glow.
        for (int i = 0; i < n; ++i) DrawPersonBody(people[i]);
        engine->Gfx_EndScene();
        capture.ready = KeepPhoto(target);
    }
    engine->Target_Free(target);
}

bool GroupPhoto_HasCapture() { return capture.ready; }

TextureHandle GroupPhoto_CaptureTexture(float* x, float* y, float* w, float* h) {
    if (!capture.ready) return 0;
    if (x) *x = capture.x;
    if (y) *y = capture.y;
    if (w) *w = capture.w;
    if (h) *h = capture.h;
    return capture.photo;
}

// Each frame: draws the marks, then moves, picks up and draws each person, then counts
// person-and-mark pairs of the same kind within 16 pixels. Returns true when that count equals n.
bool GroupPhoto_Arrange(GroupPerson* people, const GroupSpot* spots, int n) {
    for (int j = 0; j < n; ++j) DrawSpot(spots[j]);
    for (int i = 0; i < n; ++i) {
        GroupPerson& p = people[i];
        // A pick-up needs at least one other person who is not being held.
        bool other = false;
        for (int j = 0; j < n; ++j)
            if (j != i && !people[j].dragged) other = true;

        if (p.dragged) {
            pointerOverGui = 1;
            p.prevX = p.x;
            p.prevY = p.y;
            p.x = mouseX - p.grabDX;
            p.y = mouseY - p.grabDY;
            // Nobody is pushed through anybody else.
            for (int j = 0; j < n; ++j) {
                if (j == i || !HitsBody(people[j], p.x, p.y)) continue;
                p.x = p.prevX;
                p.y = p.prevY;
                break;
            }
            // A move that leaves the floor band (y 160..480, x 32..768) undoes only that axis.
            if (p.y < 160 || p.y > 480) p.y = p.prevY;
            if (p.x < 32 || p.x > 768) p.x = p.prevX;
            // A position whose feet, 56 below it, come within 16 pixels of a mark snaps onto that
            // mark. For example, mark (400, 428) puts the person at (400, 372).
            for (int j = 0; j < n; ++j) {
                if (Distance(spots[j].x, spots[j].y, p.x, p.y + 56) < 16) {
                    p.x = spots[j].x;
                    p.y = spots[j].y - 56;
                }
            }
        }
        // A press on the person's 56 x 152 box while the timer is idle picks them up and drops
        // whoever else was held. Clearing placedLatch lets setting them down clap again.
        if (photoTimer <= 0 && other && mousePressed &&
            Gui_HitTest(p.x + 32 - 76 + 16, p.y - 76, 56, 152)) {
            p.placedLatch = 0;
            PlaySound(soundRegistry, "click", 0);
            Hint_MarkSeen(11);
            p.grabDX = mouseX - p.x;
            p.grabDY = mouseY - p.y;
            for (int j = 0; j < n; ++j) people[j].dragged = 0;
            p.dragged = 1;
        }
        // Once the timer runs, nobody can be held.
        if (photoTimer > 0) p.dragged = 0;
        if (engine->Input_KeyUp(KEY_LBUTTON)) p.dragged = 0;  // dropped where it is
        DrawPerson(p);
    }

    // The flags are rebuilt from scratch here; DrawPerson above has already used the previous
    // frame's flags.
    for (int i = 0; i < n; ++i) people[i].onWrongSpot = 0;
    int placed = 0;
    for (int i = 0; i < n; ++i) {
        GroupPerson& p = people[i];
        for (int j = 0; j < n; ++j) {
            if (Distance(spots[j].x, spots[j].y, p.x, p.y + 56) >= 16) continue;
            if (std::strncmp(spots[j].kind, p.kind, kNameBufferSize) == 0) {
                // placedLatch fires the clap and the particle burst once per arrival; only a
                // pick-up clears it again.
                if (!p.placedLatch) {
                    if (particleWow) particleWow->Fire();
                    PlaySound(soundRegistry, "clap", 0);
                    p.placedLatch = 1;
                }
                if (particleWow) {
                    particleWow->Transpose(p.x, p.y);
                    particleWow->Render();
                }
                placed += 1;
            } else {
                p.onWrongSpot = 1;  // glows red from the next frame
            }
        }
    }
    return placed == n;
}

void GroupPhoto_Frame() {
    if (simulationPaused) return;
    Studio_DrawBackground();
    bool all = false;

    const int r = RoundIndex(currentDay);
    if (r >= 0) {
        const Round& round = kRounds[r];
        GroupPerson* people = roundPeople[r];
        GroupSpot spots[kGroupMaxPeople];
        GroupPhoto_BuildSpots(currentDay, spots);
        for (int k = 0; k < round.people; ++k) {
            GroupPerson& p = people[k];
            // Before the round starts, or for a person with an empty kind, person k gets lineUp[k]
            // in the starting row at x = 108 + 64k, y = 176. No one starts on a mark, since every
            // mark lies at y 364 or lower on screen.
            if (roundStarted != 0 && p.kind[0]) continue;
            CopyName(p.kind, round.lineUp[k]);
            p.x = 108.0f + 64 * k;
            p.y = 176;
            p.dragged = 0;
        }
        // Reorders the stored array itself, so later frames draw and test people in y order.
        SortByY(people, round.people);
        // After the photo, Arrange is skipped and all stays false, which sends the timer back to
        // 0.
        if (!photoTaken) all = GroupPhoto_Arrange(people, spots, round.people);
    }

    if (photoTimer > 0) {
        // The photo spins in.
        Gui_SetVisible("i992221", false);
        Gui_SetVisible("iw_main_game", false);
        DrawBackgroundSparkles();
        // Over 0..2000 ms the card grows from scale 0 to 1 while its rotation runs from 0 toward
        // -12.5 radians.
        DrawGroupCentred(photoTimer / -2000 * 12.5f, photoTimer / 2000);
    }
    if (photoTaken) {
        DrawBlackCover(80);
        DrawBackgroundSparkles();
        DrawGroupCentred(0, 1);
        DrawLabelColored(300, 200, GetText("Good_Job!"), 0xFFFFFFFF);
        DrawLabelYellow(300, 250, GetText("Earnings"));
        DrawLabelColored(400, 380, GetText("Click_to_continue"), 0xFF00FF00);
        char reward[24];
        std::snprintf(reward, sizeof(reward), "$%d", static_cast<int>(currentDay * 20));
        DrawNumberText(300, 270, reward);
        // A click pays currentDay x 20, e.g. 160 on day 8, the same amount shown above.
        if (mousePressed) {
            PlaySound(soundRegistry, "click", 0);
            LeaveToMap();
            totalMoney = SaturatingAdd(totalMoney, std::int64_t(currentDay) * 20);
        }
    }
    if (all) {
        // The pose is struck: the photo is taken before the next frame.
        if (photoTimer <= 0) {
            capture.wanted = true;
            capture.ready = false;
        }
        photoTimer += 1000 * frameTime;
    } else {
        photoTimer = 0;
    }
    // After 2 s of the pose, the shutter sounds and the timer is held at 2000; from the next frame
    // the result card replaces the spin.
    if (photoTimer > 2000 && !photoTaken) {
        PlaySound(soundRegistry, "cam1", 0);
        photoTaken = 1;
        photoTimer = 2000;
    }
    UpdateAnimations(frameTime);
    if (particleWow) particleWow->Update(frameTime);
    // Set last, so the line-up reset above happens only on the round's first frame.
    roundStarted = 1;
}
