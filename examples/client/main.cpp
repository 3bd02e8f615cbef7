// A client of the engine, start to finish: create it, set its states,
// initiate, run the frame loop until Escape or the close button, shut down,
// release. Moving the mouse moves the square; the wheel changes its size.
#include <cmath>
#include <cstdio>

#include "engine/engine.h"

namespace {

Engine* engine = nullptr;
float size = 48.0f;

bool Frame() {
    if (engine->Input_KeyDown(KEY_ESCAPE)) return true;  // ends System_Start
    size += 8.0f * float(engine->Input_GetMouseWheel());
    if (size < 8.0f) size = 8.0f;
    if (size > 400.0f) size = 400.0f;
    return false;
}

Quad Box(float cx, float cy, float half, std::uint32_t color) {
    Quad q{};
    const float xs[4] = {cx - half, cx + half, cx + half, cx - half};
    const float ys[4] = {cy - half, cy - half, cy + half, cy + half};
    for (int i = 0; i < 4; ++i) q.v[i] = Vertex{xs[i], ys[i], 0.5f, color, 0, 0};
    q.tex = 0;
    q.blend = BLEND_DEFAULT;
    return q;
}

bool Render() {
    if (!engine->Gfx_BeginScene()) return false;
    engine->Gfx_Clear(ARGB(255, 255, 244, 224));
    // A ring of dots turning with the engine's clock.
    float t = engine->Timer_GetTime();
    for (int i = 0; i < 12; ++i) {
        float a = t + float(i) * 0.5235988f;
        Quad dot = Box(400.0f + 180.0f * std::cos(a), 300.0f + 180.0f * std::sin(a),
                       10.0f, ARGB(255, 43, 179, 177));
        engine->Gfx_RenderQuad(&dot);
    }
    float mx = 0, my = 0;
    engine->Input_GetMousePos(&mx, &my);
    Quad box = Box(mx, my, size / 2, ARGB(200, 255, 111, 89));
    engine->Gfx_RenderQuad(&box);
    engine->Gfx_EndScene();
    return false;
}

}  // namespace

int main() {
    engine = EngineCreate(ENGINE_VERSION);
    if (!engine) {
        std::fprintf(stderr, "engine version mismatch\n");
        return 1;
    }
    engine->System_SetStateString(STATE_TITLE, "Engine example");
    engine->System_SetStateBool(STATE_WINDOWED, true);
    engine->System_SetStateBool(STATE_USE_SOUND, false);
    engine->System_SetStateInt(STATE_CANVAS_WIDTH, 800);
    engine->System_SetStateInt(STATE_CANVAS_HEIGHT, 600);
    engine->System_SetStateInt(STATE_FPS, -1);  // the display's pace
    engine->System_SetStateFunc(STATE_FRAME_FUNC, &Frame);
    engine->System_SetStateFunc(STATE_RENDER_FUNC, &Render);

    int code = 0;
    if (engine->System_Initiate()) {
        engine->System_Start();
    } else {
        std::fprintf(stderr, "%s\n", engine->System_GetErrorMessage());
        code = 1;
    }
    engine->System_Shutdown();
    engine->Release();
    return code;
}
