// An engine that notes what the game asks of the graphics part, and whose
// pointer position a test can set, while the real engine does the work.
#pragma once

#include <array>
#include <vector>

#include "tests/game/forwarding_engine.h"

namespace gametest {

// Each graphics override appends its kind to calls and its arguments to the matching list, then
// passes the call to inner so drawing still happens; calls gives the order across kinds, and each
// list keeps its own kind in order.
class RecordingEngine : public ForwardingEngine {
public:
    using ForwardingEngine::ForwardingEngine;

    struct Transform {
        float x, y, dx, dy, rot, hscale, vscale;
    };
    struct Clip {
        int x, y, w, h;
    };
    enum class Call { Transform, Clip, Clear, Quad, Begin, End };

    std::vector<Call> calls;
    std::vector<Transform> transforms;
    std::vector<Clip> clips;
    std::vector<std::uint32_t> clears;
    std::vector<Quad> quads;
    // Counts texture locks only; which texture or area was locked is not kept.
    int lockCount = 0;

    // While set, Input_GetMousePos reports mouseX and mouseY and never asks inner.
    bool fakeMouse = false;
    float mouseX = 0, mouseY = 0;

    // Clears every record so a test sees only what comes after; fakeMouse and the mouse position
    // are left as set.
    void Forget() {
        calls.clear();
        transforms.clear();
        clips.clear();
        clears.clear();
        quads.clear();
        lockCount = 0;
    }

    bool Gfx_BeginScene(TargetHandle target) override {
        calls.push_back(Call::Begin);
        return inner->Gfx_BeginScene(target);
    }
    void Gfx_EndScene() override {
        calls.push_back(Call::End);
        inner->Gfx_EndScene();
    }
    void Gfx_Clear(std::uint32_t color) override {
        calls.push_back(Call::Clear);
        clears.push_back(color);
        inner->Gfx_Clear(color);
    }
    void Gfx_RenderQuad(const Quad* quad) override {
        calls.push_back(Call::Quad);
        // The quad is copied, so the record does not change when the caller's quad does.
        quads.push_back(*quad);
        inner->Gfx_RenderQuad(quad);
    }
    void Gfx_SetClipping(int x, int y, int w, int h) override {
        calls.push_back(Call::Clip);
        clips.push_back({x, y, w, h});
        inner->Gfx_SetClipping(x, y, w, h);
    }
    void Gfx_SetTransform(float x, float y, float dx, float dy, float rot,
                          float hscale, float vscale) override {
        calls.push_back(Call::Transform);
        transforms.push_back({x, y, dx, dy, rot, hscale, vscale});
        inner->Gfx_SetTransform(x, y, dx, dy, rot, hscale, vscale);
    }
    std::uint32_t* Texture_Lock(TextureHandle tex, bool readOnly, int left,
                                int top, int width, int height) override {
        ++lockCount;
        return inner->Texture_Lock(tex, readOnly, left, top, width, height);
    }
    void Input_GetMousePos(float* x, float* y) override {
        if (!fakeMouse) return inner->Input_GetMousePos(x, y);
        *x = mouseX;
        *y = mouseY;
    }
};

}  // namespace gametest
