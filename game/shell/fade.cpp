// Fade-in between screens and the black cover the GUI dims with.
#include "engine/helpers/sprite.h"
#include "game/shell/shell.h"

void ResetFade() { fadeLevel = 0; }

void DrawBlackCover(float alpha) {
    if (!(alpha > 0)) alpha = 0;  // also NaN
    if (alpha > 255) alpha = 255;
    Quad q{};
    const float xs[4] = {0, 800, 800, 0};
    const float ys[4] = {0, 0, 600, 600};
    for (int i = 0; i < 4; ++i) {
        q.v[i].x = xs[i];
        q.v[i].y = ys[i];
        q.v[i].z = 0.5f;
        q.v[i].col = std::uint32_t(alpha) << 24;
        q.v[i].tx = xs[i] / 800.0f;
        q.v[i].ty = ys[i] / 600.0f;
    }
    q.tex = 0;
    q.blend = BLEND_DEFAULT;
    engine->Gfx_RenderQuad(&q);
}

void DrawFadeIn(Sprite* cover) {
    fadeLevel += frameTime * 400.0f;
    if (fadeLevel >= 255) {
        fadeLevel = 255;
        return;
    }
    const float a = 255.0f - fadeLevel;
    if (!cover) {
        DrawBlackCover(a);
        return;
    }
    // The previous screen's picture dissolves into the new one.
    cover->SetColor((std::uint32_t(a) << 24) + 0xFFFFFFu, -1);
    cover->RenderStretched(0, 0, 800, 600);
    cover->SetColor(0xFFFFFFFF, -1);
}
