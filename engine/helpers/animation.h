// Animation: a sprite whose texture rectangle steps through equally sized
// frames. Frames lie side by side from the first rectangle and continue at
// x 0 of the following rows when the image's right edge is reached.
#pragma once

#include <cstdint>

#include "engine/helpers/sprite.h"

enum : int {
    ANIM_FWD = 0,
    ANIM_REVERSE = 1,
    ANIM_PINGPONG = 2,
    ANIM_NOPINGPONG = 0,
    ANIM_LOOP = 4,
    ANIM_NOLOOP = 0,
};

class Animation : public Sprite {
public:
    // (x, y, w, h) is the rectangle of frame 0 in texture pixels.
    Animation(TextureHandle tex, int frames, float fps, float x, float y,
              float w, float h);

    // Starts from the first frame of the current direction.
    void Play();
    void Stop() { playing = false; }
    void Resume() { playing = true; }
    void Update(float dt);

    void SetMode(int mode);
    // Shows frame n (taken modulo the frame count).
    void SetFrame(int n);
    void SetSpeed(float fps);
    void SetFrames(int n);
    void SetTexture(TextureHandle tex);

    int GetMode() const { return mode; }
    int GetFrame() const { return currentFrame; }
    int GetFrames() const { return frames; }
    float GetSpeed() const { return 1.0f / speed; }
    bool IsPlaying() const { return playing; }

protected:
    std::int32_t sourceWidth = 0;
    bool playing = false;
    float speed = 0;
    float sinceLastFrame = -1.0f;
    std::int32_t mode = ANIM_LOOP;
    std::int32_t delta = 1;
    std::int32_t frames = 0;
    std::int32_t currentFrame = 0;
};
