#include "engine/helpers/animation.h"

#include <cmath>

#include "engine/helpers/helper_math.h"

Animation::Animation(TextureHandle tex, int nframes, float fps, float x,
                     float y, float w, float h)
    : Sprite(tex, x, y, w, h) {
    sourceWidth = engine ? engine->Texture_GetWidth(tex, true) : 0;
    sinceLastFrame = -1.0f;
    playing = false;
    frames = nframes;
    mode = ANIM_LOOP;
    delta = 1;
    speed = 1.0f / fps;
    SetFrame(0);
}

void Animation::SetMode(int m) {
    mode = m;
    if (mode & ANIM_REVERSE) {
        delta = -1;
        SetFrame(frames - 1);
    } else {
        delta = 1;
        SetFrame(0);
    }
}

void Animation::Play() {
    playing = true;
    sinceLastFrame = -1.0f;
    SetMode(mode);
}

void Animation::SetSpeed(float fps) { speed = 1.0f / fps; }

void Animation::SetFrames(int n) {
    frames = n;
    SetFrame(currentFrame);
}

void Animation::SetTexture(TextureHandle tex) {
    Sprite::SetTexture(tex);
    sourceWidth = engine ? engine->Texture_GetWidth(tex, true) : 0;
    SetFrame(currentFrame);
}

void Animation::Update(float dt) {
    if (!playing) return;
    if (sinceLastFrame == -1.0f)
        sinceLastFrame = 0.0f;
    else
        sinceLastFrame += dt;

    // A speed that is not a positive time per frame (fps 0 or negative) or a
    // clock that is no longer finite would never leave the loop below.
    if (!(speed > 0.0f) || !std::isfinite(sinceLastFrame)) return;

    while (sinceLastFrame >= speed) {
        sinceLastFrame -= speed;
        int next = currentFrame + delta;
        if (next == frames) {
            switch (mode) {
                case 0:
                case 3:
                    playing = false;
                    break;
                case 2:
                case 6:
                case 7:
                    delta = -delta;
                    break;
                default:
                    break;
            }
        } else if (next < 0) {
            switch (mode) {
                case 1:
                case 2:
                    playing = false;
                    break;
                case 3:
                case 6:
                case 7:
                    delta = -delta;
                    break;
                default:
                    break;
            }
        }
        if (playing) SetFrame(currentFrame + delta);
    }
}

void Animation::SetFrame(int n) {
    if (frames <= 0) {
        n = 0;
    } else {
        n %= frames;
        if (n < 0) n += frames;
    }
    currentFrame = n;

    std::int32_t w = helpers::RoundEvenToInt(width);
    std::int32_t columns = w > 0 ? sourceWidth / w : 0;

    float fx = float(n) * width + tx;
    float fy = ty;
    if (fx > float(sourceWidth) - width) {
        if (columns > 0) {
            std::int32_t rest =
                helpers::RoundEvenToInt(float(sourceWidth) - tx) / w;
            std::int64_t m = std::int64_t(n) - rest;
            fx = float(m % columns) * width;
            fy = ty + float(m / columns + 1) * height;
        } else {
            // Frames wider than the image cannot be laid out in rows: show
            // the first rectangle.
            fx = tx;
            fy = ty;
        }
    }
    // Mirroring is applied to the new coordinates as well, so a flipped
    // animation stays flipped on every frame.
    SetQuadTexCoords(fx, fy, width, height);
}
