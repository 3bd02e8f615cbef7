// Graphics part of the engine: the device, the frame, batching, textures
// and render targets.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/graphics/image_prefetch.h"
#include "platform/gpu/gpu.h"
#include "platform/window/window.h"

class EngineImpl;
struct DecodedImage;

class Graphics {
public:
    explicit Graphics(EngineImpl& engine);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Life of the device (called by the core).
    bool InitGraphics();
    void ReleaseGraphics();
    bool RestoreDevice();
    void ApplyWindowStyle();
    void ResizeChildWindow(int width, int height);
    bool HasDevice() const { return deviceReady_; }
    bool SceneOpen() const { return vertArray_ != nullptr; }
    // STATE_WINDOWED changed while the device exists and no scene is open.
    void SwitchWindowed(bool windowed);
    // STATE_TEXTURE_FILTER while the device exists.
    void ApplyTextureFilter();
    // STATE_FPS changed while the device exists and no scene is open.
    void FpsChanged(int oldValue, int newValue);
    // The display's refresh rate when vertical sync was asked for and
    // presents do not wait for it, so the frame loop paces itself; else 0.
    int SelfPaceHz() const;
    // Writes the back buffer as a BMP file; nothing without a device.
    void Snapshot(const char* path);

    // Engine operations.
    bool BeginScene(TargetHandle target);
    void EndScene();
    void Clear(std::uint32_t color);
    void RenderLine(float x1, float y1, float x2, float y2,
                    std::uint32_t color, float z);
    void RenderTriple(const Triple* triple);
    // The fast half of appending a quad: when it joins the open quad batch
    // `at` is where its four vertices go (the cursor is then past them);
    // false when it cannot (no scene, a full batch, another texture, blend
    // mode or kind of batch), and RenderQuad must take it.
    [[gnu::always_inline]] inline bool QuadSlot(const Quad* quad, Vertex*& at);
    // Any quad, whatever the batch holds.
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
    void TexturePrefetch(const char* const* fileNames, int count);
    // Reads the next prefetched files while few are waiting.
    void ReadAhead();

    // Internal steps, public for the engine's own tests and tools.
    // Pictures read ahead and not yet loaded.
    std::size_t PrefetchQueued() const { return prefetch_.Queued(); }
    void FlushBatch(bool endScene);
    void ApplyBlendMode(int blend);
    void BuildProjection(int width, int height);
    // The device (null before InitGraphics and after ReleaseGraphics).
    gpu::Device* Device() { return dev_.get(); }
    const gpu::Matrix& ViewMatrix() const { return view_; }
    const gpu::Matrix& ProjectionMatrix() const { return proj_; }
    const gpu::PresentParams& WindowedParams() const { return ppWindowed_; }
    const gpu::PresentParams& FullscreenParams() const { return ppFull_; }
    TargetHandle CurrentTarget() const { return currentTarget_; }
    int CurrentBlend() const { return curBlend_; }
    TextureHandle CurrentTexture() const { return curTexture_; }
    int CurrentPrimType() const { return curPrim_; }
    int PendingPrimitives() const { return Prims(); }

    // The JPEG 2000 path after the file was read: type 0 codestream,
    // 1 JP2, 2 JPT.
    TextureHandle TextureFromJpeg2000(const void* data, std::size_t size,
                                      int type, bool mipmap);

    // Rank of a back-buffer format (0 unknown .. 5 A8R8G8B8).
    static int FormatRank(gpu::Format f);

private:
    struct TargetRecord {
        int width = 0;
        int height = 0;
        gpu::TexId tex = 0;
        gpu::DepthId depth = 0;
        bool wantDepth = false;
        TargetRecord* next = nullptr;
    };
    // Current target after the record it named was freed: the next
    // BeginScene sets a target whatever it is asked for.
    static constexpr TargetHandle kStaleTarget = ~TargetHandle(0);

    struct SourceSize {
        int width;
        int height;
    };

    bool CreateVolatileResources();
    void ReleaseVolatileResources();
    gpu::PresentParams& ActiveParams() {
        return activeWindowed_ ? ppWindowed_ : ppFull_;
    }
    void SetBppFromFormat(gpu::Format f);
    void ActiveSize(int* w, int* h) const;
    TargetRecord* FindTarget(TargetHandle target) const;
    void ChangeBatch(int prim, TextureHandle tex, int blend);
    void SyncQuadCursor();
    // Empty texture of at least width x height, the size the device takes.
    gpu::TexId NewTexture(int width, int height, int levels,
                          gpu::Format format, bool renderTarget);
    gpu::TexId TextureFromImage(const DecodedImage& img, bool mipmap);
    void AddRecord(gpu::TexId tex, int width, int height);

    EngineImpl& e_;
    std::unique_ptr<gpu::Device> dev_;
    bool deviceReady_ = false;
    bool activeWindowed_ = false;  // which present set is active
    gpu::PresentParams ppWindowed_;
    gpu::PresentParams ppFull_;
    gpu::Format fullModeFormat_ = gpu::Format::None;
    bool bbDepth_ = false;  // the screen has a depth surface
    int refreshHz_ = 60;
    TargetRecord* targets_ = nullptr;
    TargetHandle currentTarget_ = 0;
    gpu::Matrix view_ = gpu::Matrix::Identity();
    gpu::Matrix proj_ = gpu::Matrix::Identity();
    std::unordered_map<gpu::TexId, SourceSize> records_;
    ImagePrefetch prefetch_;
    std::vector<std::string> prefetchNames_;  // in the order they will be loaded
    std::size_t prefetchNext_ = 0;            // the first not read yet

    // Batch.
    Vertex* vertArray_ = nullptr;
    // Where the next quad goes and where the batch ends; both null unless a
    // quad batch is open, so the hot path needs one comparison for all three.
    Vertex* quadNext_ = nullptr;
    Vertex* quadEnd_ = nullptr;
    // Primitives in the batch; while a quad batch is open the cursor counts
    // them instead, which keeps the append to one store of state.
    int nPrim_ = 0;
    int Prims() const {
        return quadNext_ ? int(quadNext_ - vertArray_) / PRIM_QUADS : nPrim_;
    }
    int curPrim_ = PRIM_QUADS;
    int curBlend_ = BLEND_DEFAULT;
    TextureHandle curTexture_ = 0;
};

// Appending is the hot path of all drawing: three comparisons, then the
// caller copies; anything else goes the slow way.
inline bool Graphics::QuadSlot(const Quad* quad, Vertex*& at) {
    Vertex* next = quadNext_;
    if (next == quadEnd_ || quad->tex != curTexture_ || quad->blend != curBlend_)
        [[unlikely]] return false;
    quadNext_ = next + PRIM_QUADS;
    at = next;
    return true;
}
