// Graphics part of the engine: the device, the frame, batching, textures
// and render targets.
#pragma once

#include <cstdint>

#include "engine/engine.h"

class EngineImpl;

class Graphics {
public:
    explicit Graphics(EngineImpl& engine) : e_(engine) {}
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Life of the device (called by the core).
    bool InitGraphics();
    void ReleaseGraphics();
    bool RestoreDevice();
    void ApplyWindowStyle();
    void ResizeChildWindow(int width, int height);
    bool HasDevice() const;
    bool SceneOpen() const;
    // STATE_WINDOWED changed while the device exists and no scene is open.
    void SwitchWindowed(bool windowed);
    // STATE_TEXTURE_FILTER while the device exists.
    void ApplyTextureFilter();
    // STATE_FPS changed while the device exists and no scene is open.
    void FpsChanged(int oldValue, int newValue);
    // Writes the back buffer as a BMP file; nothing without a device.
    void Snapshot(const char* path);

    // Engine operations.
    bool BeginScene(TargetHandle target);
    void EndScene();
    void Clear(std::uint32_t color);
    void RenderLine(float x1, float y1, float x2, float y2,
                    std::uint32_t color, float z);
    void RenderTriple(const Triple* triple);
    void RenderQuad(const Quad* quad);
    Vertex* StartBatch(int primType, TextureHandle tex, int blend,
                       int* maxPrim);
    void FinishBatch(int nprim);
    void SetClipping(int x, int y, int w, int h);
    void SetTransform(float x, float y, float dx, float dy, float rot,
                      float hscale, float vscale);
    TargetHandle TargetCreate(int width, int height, bool zbuffer);
    void TargetFree(TargetHandle target);
    TextureHandle TargetGetTexture(TargetHandle target);
    TextureHandle TextureCreate(int width, int height);
    TextureHandle TextureLoad(const char* fileName, std::uint32_t size,
                              bool mipmap);
    void TextureFree(TextureHandle tex);
    int TextureGetWidth(TextureHandle tex, bool sourceSize);
    int TextureGetHeight(TextureHandle tex, bool sourceSize);
    std::uint32_t* TextureLock(TextureHandle tex, bool readOnly, int left,
                               int top, int width, int height);
    void TextureUnlock(TextureHandle tex);
    TextureHandle TextureLoadJpeg2000(const char* fileName, std::uint32_t size,
                                      bool mipmap);

private:
    EngineImpl& e_;
};
