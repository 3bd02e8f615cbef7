// Fitting the 800x600 canvas onto a full screen of the desktop's size,
// keeping the aspect ratio, with black bands where it does not fill.
#include <cmath>

#include "game/shell/shell.h"
#include "platform/window/window.h"

namespace {

constexpr float kCanvasW = 800.0f;
constexpr float kCanvasH = 600.0f;

bool NoFitNeeded() {
    return (desktopWidth == 800 && desktopHeight == 600) ||
           engine->System_GetStateBool(STATE_WINDOWED);
}

}  // namespace

void MeasureDesktop() {
    const platform::DesktopMode mode = platform::Sys().GetDesktopMode();
    desktopWidth = std::uint32_t(mode.width > 0 ? mode.width : 800);
    desktopHeight = std::uint32_t(mode.height > 0 ? mode.height : 600);
    desktopBpp = std::uint32_t(mode.bpp > 0 ? mode.bpp : 32);
    // All of this is single precision on purpose: the offsets must come out
    // exactly as 32-bit floats give them (1280x800 gives 106.5).
    const float sx = float(desktopWidth) / kCanvasW;
    const float sy = float(desktopHeight) / kCanvasH;
    if (sy > sx) {
        canvasScaleX = canvasScaleY = sx;
        canvasOffsetX = 0;
        const float rest = float(desktopHeight) - kCanvasH * sx;
        canvasOffsetY = std::floor(rest) / 2.0f;
    } else {
        canvasScaleX = canvasScaleY = sy;
        canvasOffsetY = 0;
        const float rest = float(desktopWidth) - kCanvasW * sy;
        canvasOffsetX = std::floor(rest) / 2.0f;
    }
}

void ApplyCanvasFit() {
    engine->Gfx_SetTransform(0, 0, 0, 0, 0, 0, 0);
    engine->Gfx_SetClipping(0, 0, 0, 0);
    if (NoFitNeeded()) return;
    engine->Gfx_SetTransform(0, 0, canvasOffsetX, canvasOffsetY, 0,
                             canvasScaleX, canvasScaleY);
    engine->Gfx_Clear(0);
    engine->Gfx_SetClipping(
        int(canvasOffsetX + 1.0f), int(canvasOffsetY + 1.0f),
        int(float(desktopWidth) - 2.0f * canvasOffsetX - 2.0f),
        int(float(desktopHeight) - 2.0f * canvasOffsetY - 2.0f));
}

void MapMouseToCanvas() {
    engine->Input_GetMousePos(&mouseX, &mouseY);
    if (engine->System_GetStateBool(STATE_WINDOWED)) return;
    mouseX = (mouseX - canvasOffsetX) / canvasScaleX;
    mouseY = (mouseY - canvasOffsetY) / canvasScaleY;
}
