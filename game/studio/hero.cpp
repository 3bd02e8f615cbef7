/*
 * Moves the studio's worker between home and the work point of the last clicked station, plays its
 * work animation there, and reports the end of that work once. Hero_Command sets a target, and
 * Hero_Update eases the hero towards it each frame, sending the target back home once the hero
 * arrives. Each station calls Hero_TakeCompletedAction with its point: it starts the work when the
 * hero stands there with a command pending, and later returns workDone once. Hero_Update must keep
 * running for working to become workDone.
 */
#include "game/studio/hero.h"

#include <cmath>

#include "engine/helpers/animation.h"
#include "game/interface/gui.h"
#include "game/shell/registry.h"
#include "game/shell/shell.h"
#include "game/studio/scene.h"

Hero hero = {};

namespace {

// Strict comparison: a difference of exactly d counts as outside.
bool Within(float a, float b, float d) { return std::fabs(a - b) < d; }

}  // namespace

void Hero_Reset() {
    hero.x = hero.targetX = HOME_X;
    hero.y = hero.targetY = HOME_Y;
}

void Hero_Command(const char* station, float wx, float wy) {
    if (!mousePressed) return;
    hero.hasCommand = 1;
    CopyName(hero.commandStation, station);
    hero.targetX = wx;
    hero.targetY = wy;
}

bool Hero_TakeCompletedAction(float wx, float wy) {
    const bool here = Within(hero.x, wx, 10) && Within(hero.y, wy, 10);
    // The work can start only while the target still equals this point, because Hero_Update sends
    // the target home once the hero is within 4 of it.
    if (Within(hero.targetX, wx, 10) && Within(hero.targetY, wy, 10) && here && hero.hasCommand) {
        hero.hasCommand = 0;
        hero.working = 1;
    }
    // The hero does not move while working, so afterwards it still stands here; the station with
    // this point takes workDone, and stations elsewhere get false.
    if (!hero.workDone) return false;
    if (!here) return false;
    hero.workDone = 0;
    return true;
}

void Hero_Update() {
    const float ft = frameTime;
    if (!hero.working) {
        // Eases out towards the target, a little faster on the way home.
        const float kx = hero.targetX == HOME_X ? 4.0f : 3.0f;
        const float ky = hero.targetY == HOME_Y ? 4.0f : 3.0f;
        hero.x += (hero.targetX - hero.x) * kx * ft;
        hero.y += (hero.targetY - hero.y) * ky * ft;
    }
    // This also runs while working, since the hero stays put, so the target is already home when
    // the work ends.
    if (Within(hero.x, hero.targetX, 4) && Within(hero.y, hero.targetY, 4)) {
        hero.targetX = HOME_X;
        hero.targetY = HOME_Y;
    } else if (hero.targetX != HOME_X && hero.targetY != HOME_Y) {
        DrawSpriteAt("check", hero.targetX, hero.targetY);
    }
    DrawSpriteAt("shadow", hero.x - 92, hero.y - 100);

    const bool standing = Within(hero.x, hero.targetX, 4) && Within(hero.y, hero.targetY, 4);
    if (hero.working) {
        hero.actionFrame += 20 * ft;
        Animation* action = GetAnimation("gg_action");
        const int frames = action && action->GetFrames() > 0 ? action->GetFrames() : 1;
        // A long frame may step past the last frame: that ends the work too
        // (the frame number wraps, so it would otherwise never be seen).
        const int step = static_cast<int>(hero.actionFrame);
        if (action) {
            action->SetFrame(step < frames ? step : frames - 1);
            action->Render(hero.x - 96, hero.y - 96);
        }
        // Work ends on reaching the last frame, not after that frame has been shown for a while.
        if (step >= frames - 1) {
            hero.workDone = 1;
            hero.working = 0;
            hero.actionFrame = 0;
        }
    } else if (standing) {
        if (Animation* stand = GetAnimation("gg_stand")) stand->Render(hero.x - 96, hero.y - 96);
    } else if (Animation* move = GetAnimation("gg_move")) {
        move->SetSpeed(20);
        move->Render(hero.x - 96, hero.y - 96);
    }
}
