/*
 * Gives the Graphics operations shown here bodies that do no work. InitGraphics and RestoreDevice
 * report success, while HasDevice, SceneOpen and BeginScene report false. Handle and size queries
 * return 0, and StartBatch and TextureLock return null. A caller that follows these results sees a
 * device that never exists and a scene that never opens, so nothing is ever drawn.
 */
#include "engine/graphics/graphics.h"

#include "engine/core/engine_impl.h"

// Placeholder until the device layer lands: no device, nothing drawn.

Graphics::~Graphics() = default;

bool Graphics::InitGraphics() { return true; }
void Graphics::ReleaseGraphics() {}
bool Graphics::RestoreDevice() { return true; }
void Graphics::ApplyWindowStyle() {}
void Graphics::ResizeChildWindow(int, int) {}
bool Graphics::HasDevice() const { return false; }
bool Graphics::SceneOpen() const { return false; }
void Graphics::SwitchWindowed(bool) {}
void Graphics::ApplyTextureFilter() {}
void Graphics::FpsChanged(int, int) {}
void Graphics::Snapshot(const char*) {}

// Returning false means no scene was begun, whatever target was asked for.
bool Graphics::BeginScene(TargetHandle) { return false; }
void Graphics::EndScene() {}
void Graphics::Clear(std::uint32_t) {}
void Graphics::RenderLine(float, float, float, float, std::uint32_t, float) {}
void Graphics::RenderTriple(const Triple*) {}
void Graphics::RenderQuad(const Quad*) {}
// A null vertex pointer means no batch space was handed out, and maxPrim is left unwritten.
Vertex* Graphics::StartBatch(int, TextureHandle, int, int*) { return nullptr; }
void Graphics::FinishBatch(int) {}
void Graphics::SetClipping(int, int, int, int) {}
void Graphics::SetTransform(float, float, float, float, float, float, float) {}
TargetHandle Graphics::TargetCreate(int, int, bool) { return 0; }
void Graphics::TargetFree(TargetHandle) {}
TextureHandle Graphics::TargetGetTexture(TargetHandle) { return 0; }
TextureHandle Graphics::TextureCreate(int, int) { return 0; }
TextureHandle Graphics::TextureLoad(const char*, std::uint32_t, bool) {
    return 0;
}
void Graphics::TextureFree(TextureHandle) {}
int Graphics::TextureGetWidth(TextureHandle, bool) { return 0; }
int Graphics::TextureGetHeight(TextureHandle, bool) { return 0; }
std::uint32_t* Graphics::TextureLock(TextureHandle, bool, int, int, int, int) {
    return nullptr;
}
void Graphics::TextureUnlock(TextureHandle) {}
TextureHandle Graphics::TextureLoadJpeg2000(const char*, std::uint32_t, bool) {
    return 0;
}
