// Graphics demo: a textured, rotated, scaled and blended scene.
//
//   gfx_demo [--fullscreen] [--frames N] [--snapshot FILE]
//
// Esc quits, Alt+Enter toggles full screen (at the desktop's size), F12
// saves a snapshot. With --frames the demo ends by itself after N frames,
// taking the snapshot (when asked) on the last one.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/engine.h"

namespace {

// Globals shared by FrameFunc, RenderFunc and main: t counts seconds from Timer_GetDelta, and
// frames counts FrameFunc calls.
Engine* engine = nullptr;
TextureHandle tileTex = 0, glowTex = 0, cameraTex = 0;
int frameLimit = 0;
int frames = 0;
const char* snapshotPath = nullptr;
float t = 0.0f;

constexpr float kPi = 3.14159265f;

// Canvas of the virtual 800x600 scene inside whatever the back buffer is.
float screenW = 800, screenH = 600;

// Blends each of the four 8-bit fields, alpha included, by k with rounding: mixing 0x00 and 0xFF
// at k 0.5 gives 0x80.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, float k) {
    std::uint32_t r = 0;
    for (int s = 0; s < 32; s += 8) {
        float va = float((a >> s) & 0xFF), vb = float((b >> s) & 0xFF);
        r |= std::uint32_t(va + (vb - va) * k + 0.5f) << s;
    }
    return r;
}

// Fills a texture through a per-pixel function of (x, y) in 0..size.
template <typename F>
TextureHandle MakeTexture(int size, F f) {
    TextureHandle tex = engine->Texture_Create(size, size);
    if (!tex) return 0;
    // If the lock fails, the texture is returned unfilled.
    std::uint32_t* px = engine->Texture_Lock(tex, false, 0, 0, 0, 0);
    if (!px) return tex;
    // Rows are Texture_GetWidth apart, which need not equal size, so the pixel index uses this
    // pitch.
    int pitch = engine->Texture_GetWidth(tex);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) px[y * pitch + x] = f(x, y);
    engine->Texture_Unlock(tex);
    return tex;
}

void MakeTextures() {
    // Honey and cream checks with a soft bevel.
    tileTex = MakeTexture(64, [](int x, int y) {
        // 32-pixel cells alternate by the parity of their column plus row: x 33, y 5 gives 1 + 0,
        // an odd honey cell.
        bool odd = ((x / 32) + (y / 32)) & 1;
        std::uint32_t base = odd ? 0xFFE0A458u : 0xFFFFF4E0u;
        int ex = std::min(x % 32, 31 - x % 32), ey = std::min(y % 32, 31 - y % 32);
        // Pixels within 2 of a cell border are mixed 15 percent toward brown; x 33 lies 1 from its
        // border.
        float edge = std::min(ex, ey) < 2 ? 0.15f : 0.0f;
        return Mix(base, 0xFFB9783Au, edge);
    });
    // Round glow, alpha falling off to the rim.
    glowTex = MakeTexture(64, [](int x, int y) {
        float dx = (x + 0.5f - 32) / 32, dy = (y + 0.5f - 32) / 32;
        float d = std::sqrt(dx * dx + dy * dy);
        // Alpha falls as the square of the distance left to the rim: 255 at the centre, about 63
        // halfway out, 0 at the rim and beyond.
        float a = d >= 1 ? 0.0f : (1 - d) * (1 - d);
        return std::uint32_t(a * 255) << 24 | 0xFFFFFFu;
    });
    // A chunky camera: teal body, ink outline, coral button, glass lens.
    cameraTex = MakeTexture(128, [](int x, int y) -> std::uint32_t {
        float fx = x + 0.5f, fy = y + 0.5f;
        // Rounded-rectangle test: the point is clamped into the inner rectangle, inset by rad, and
        // must lie within rad of that clamped point and inside the outer bounds.
        auto inRound = [&](float l, float tp, float r, float b, float rad) {
            float cx = std::clamp(fx, l + rad, r - rad), cy = std::clamp(fy, tp + rad, b - rad);
            return (fx - cx) * (fx - cx) + (fy - cy) * (fy - cy) <= rad * rad &&
                   fx >= l && fx <= r && fy >= tp && fy <= b;
        };
        float lx = fx - 64, ly = fy - 70, ld = std::sqrt(lx * lx + ly * ly);
        // The tests run in order and the first match wins, so the lens and its ring cover the body
        // drawn below them.
        if (ld < 22) return ld < 14 ? Mix(0xFF6EC6FFu, 0xFF3B2A20u, ld / 20) : 0xFF3B2A20u;
        if (ld < 27) return 0xFFFFF4E0u;
        if (inRound(86, 30, 104, 42, 4)) return 0xFFFF6F59u;
        if (inRound(16, 38, 112, 106, 12)) {
            if (!inRound(19, 41, 109, 103, 9)) return 0xFF3B2A20u;
            return fy < 56 ? 0xFF5FD0CEu : 0xFF2BB3B1u;
        }
        if (inRound(40, 28, 70, 44, 5)) return 0xFF3B2A20u;
        // Pixels matching no shape are fully transparent.
        return 0;
    });
}

Quad SpriteQuad(float cx, float cy, float w, float h, float rot, TextureHandle tex,
                int blend, std::uint32_t col) {
    Quad q{};
    float c = std::cos(rot), s = std::sin(rot);
    // Corners run clockwise from top left and are rotated by rot radians about (cx, cy) with the
    // full texture mapped across them.
    const float corners[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        q.v[i].x = cx + corners[i][0] * c - corners[i][1] * s;
        q.v[i].y = cy + corners[i][0] * s + corners[i][1] * c;
        q.v[i].z = 0.5f;
        q.v[i].col = col;
        q.v[i].tx = uv[i][0];
        q.v[i].ty = uv[i][1];
    }
    q.tex = tex;
    q.blend = blend;
    return q;
}

bool FrameFunc() {
    t += engine->Timer_GetDelta();
    ++frames;
    if (engine->Input_KeyDown(KEY_F12)) engine->System_Snapshot(nullptr);
    // Escape ends the run whether it was just pressed or is being held.
    if (engine->Input_KeyDown(KEY_ESCAPE) || engine->Input_GetKeyState(KEY_ESCAPE)) return true;
    // Ends on the call after the one that counted frame frameLimit, so RenderFunc sees frames
    // equal to frameLimit exactly once.
    return frameLimit > 0 && frames >= frameLimit + 1;
}

bool RenderFunc() {
    if (!engine->Gfx_BeginScene(0)) return false;
    // Fit the 800x600 canvas into the back buffer, letterboxed.
    bool windowed = engine->System_GetStateBool(STATE_WINDOWED);
    // Windowed, the back buffer is the canvas size; full screen, it is the screen size set in
    // main.
    screenW = float(windowed ? engine->System_GetStateInt(STATE_CANVAS_WIDTH)
                             : engine->System_GetStateInt(STATE_SCREEN_WIDTH));
    screenH = float(windowed ? engine->System_GetStateInt(STATE_CANVAS_HEIGHT)
                             : engine->System_GetStateInt(STATE_SCREEN_HEIGHT));
    // Letterbox fit: on a 1920x1080 buffer, scale is min(2.4, 1.8) = 1.8, ox is floor((1920 -
    // 1440) / 2) = 240 and oy is 0.
    float scale = std::min(screenW / 800.0f, screenH / 600.0f);
    float ox = std::floor((screenW - 800 * scale) / 2), oy = std::floor((screenH - 600 * scale) / 2);
    engine->Gfx_SetClipping();
    engine->Gfx_Clear(0xFF000000u);
    // The clip is set to the scaled scene only after the black clear, so the bars outside it stay
    // black.
    engine->Gfx_SetClipping(int(ox), int(oy), int(800 * scale + 0.5f), int(600 * scale + 0.5f));
    engine->Gfx_SetTransform(0, 0, ox, oy, 0, scale, scale);

    // Scrolling tiled floor: texture coordinates past 1 wrap.
    float scroll = std::fmod(t * 0.25f, 1.0f);
    Quad floor{};
    const float fx[4] = {0, 800, 800, 0}, fy[4] = {0, 0, 600, 600};
    for (int i = 0; i < 4; ++i) {
        // Coordinates are divided by 64, so the tile repeats every 64 scene units, shifted by the
        // same scroll on both axes.
        floor.v[i] = Vertex{fx[i], fy[i], 0.5f, 0xFFFFFFFFu, fx[i] / 64 + scroll, fy[i] / 64 + scroll};
    }
    floor.tex = tileTex;
    floor.blend = BLEND_DEFAULT;
    engine->Gfx_RenderQuad(&floor);

    // A shaded band across the middle (untextured, vertex colours).
    Quad band{};
    const std::uint32_t bandCol[4] = {0xA02BB3B1u, 0xA0FF6F59u, 0xA0FFD23Fu, 0xA05FB760u};
    const float by[4] = {240, 240, 360, 360};
    for (int i = 0; i < 4; ++i) band.v[i] = Vertex{fx[i], by[i], 0.5f, bandCol[i], 0, 0};
    band.blend = BLEND_DEFAULT;
    engine->Gfx_RenderQuad(&band);

    // Ring of additive glows orbiting the centre.
    for (int i = 0; i < 12; ++i) {
        // The twelve glows sit 30 degrees apart; their radius wobbles between 160 and 200, and
        // their y is squashed by 0.75.
        float a = t * 0.8f + i * 2 * kPi / 12;
        float r = 180 + 20 * std::sin(t * 2 + i);
        const std::uint32_t cols[3] = {0xFFFFD23Fu, 0xFF6EC6FFu, 0xFFFF6F59u};
        Quad g = SpriteQuad(400 + r * std::cos(a), 300 + r * std::sin(a) * 0.75f, 72, 72, 0,
                            glowTex, 0 /* additive glow */, cols[i % 3]);
        engine->Gfx_RenderQuad(&g);
    }

    // Cameras: rotated and scaled quads, one with colour added.
    for (int i = 0; i < 3; ++i) {
        float x = 160 + i * 240, s = 0.6f + 0.15f * std::sin(t * 3 + i);
        // Only the middle camera adds its dark grey vertex colour, which brightens it.
        int blend = i == 1 ? (BLEND_COLOR_ADD | BLEND_ALPHA_BLEND) : BLEND_DEFAULT;
        std::uint32_t col = i == 1 ? 0xFF303030u : 0xFFFFFFFFu;
        Quad q = SpriteQuad(x, 110, 128 * s, 128 * s, std::sin(t + i) * 0.4f, cameraTex, blend, col);
        engine->Gfx_RenderQuad(&q);
    }

    // The big camera spins and breathes through the global view transform.
    float pulse = 1.0f + 0.2f * std::sin(t * 2);
    // The transform rotates by t and scales by pulse about (400, 300); it is restored right after,
    // so later quads get the plain letterbox transform.
    engine->Gfx_SetTransform(400, 300, ox + 400 * (scale - 1), oy + 300 * (scale - 1), t,
                             pulse * scale, pulse * scale);
    Quad big = SpriteQuad(400, 300, 128, 128, 0, cameraTex, BLEND_DEFAULT, 0xFFFFFFFFu);
    engine->Gfx_RenderQuad(&big);
    engine->Gfx_SetTransform(0, 0, ox, oy, 0, scale, scale);

    // Half-transparent cameras along the bottom, fading in and out.
    for (int i = 0; i < 6; ++i) {
        float a = 0.5f + 0.5f * std::sin(t * 2 + i);
        Quad q = SpriteQuad(90 + i * 124, 510, 96, 96, -0.2f + 0.08f * i, cameraTex,
                            BLEND_DEFAULT, std::uint32_t(a * 255) << 24 | 0xFFFFFFu);
        engine->Gfx_RenderQuad(&q);
    }

    // Ink frame of lines.
    const float L = 8, R = 792, T = 8, B = 592;
    engine->Gfx_RenderLine(L, T, R, T, 0xFF3B2A20u);
    engine->Gfx_RenderLine(R, T, R, B, 0xFF3B2A20u);
    engine->Gfx_RenderLine(R, B, L, B, 0xFF3B2A20u);
    engine->Gfx_RenderLine(L, B, L, T, 0xFF3B2A20u);

    engine->Gfx_EndScene();
    // The snapshot is taken after EndScene on the counted last frame.
    if (frameLimit > 0 && frames == frameLimit && snapshotPath)
        engine->System_Snapshot(snapshotPath);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    bool fullscreen = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--fullscreen")) {
            fullscreen = true;
        } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            // A value atoi reads as 0 or less leaves the demo running without a frame limit.
            frameLimit = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--snapshot") && i + 1 < argc) {
            snapshotPath = argv[++i];
        } else {
            // Unknown arguments, and flags missing their value, print usage and exit with 2.
            std::fprintf(stderr, "usage: %s [--fullscreen] [--frames N] [--snapshot FILE]\n",
                         argv[0]);
            return 2;
        }
    }
    engine = EngineCreate(ENGINE_VERSION);
    if (!engine) return 1;
    engine->System_SetStateString(STATE_TITLE, "Shutter Jam graphics demo");
    engine->System_SetStateBool(STATE_WINDOWED, !fullscreen);
    engine->System_SetStateBool(STATE_USE_SOUND, false);
    engine->System_SetStateBool(STATE_SHOW_SPLASH, false);
    engine->System_SetStateInt(STATE_FPS, -1);
    engine->System_SetStateFunc(STATE_FRAME_FUNC, FrameFunc);
    engine->System_SetStateFunc(STATE_RENDER_FUNC, RenderFunc);
    // Full screen runs at the desktop's own size.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_DisplayMode desk;
        if (SDL_GetDesktopDisplayMode(0, &desk) == 0) {
            engine->System_SetStateInt(STATE_SCREEN_WIDTH, desk.w);
            engine->System_SetStateInt(STATE_SCREEN_HEIGHT, desk.h);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    int ok = 1;
    if (engine->System_Initiate()) {
        // The textures are made only after System_Initiate, and the run starts only if all three
        // were created.
        MakeTextures();
        if (tileTex && glowTex && cameraTex) {
            engine->System_Start();
            ok = 0;
        } else {
            std::fprintf(stderr, "gfx_demo: %s\n", engine->System_GetErrorMessage());
        }
    } else {
        std::fprintf(stderr, "gfx_demo: %s\n", engine->System_GetErrorMessage());
    }
    // Shutdown and Release run on every path once the engine exists; ok stays 1 unless
    // System_Start was reached.
    engine->System_Shutdown();
    engine->Release();
    return ok;
}
