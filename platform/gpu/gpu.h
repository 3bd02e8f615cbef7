// Graphics device layer: the small device API the engine's graphics part
// draws through. Two backends: OpenGL 3.3 core over an SDL2 window, and a
// headless one (no window, no GL) that keeps textures in memory and records
// what would have been drawn.
//
// Conventions follow the old fixed-function devices the engine was shaped
// after: row-vector matrices (a point is multiplied on the left), y growing
// downward in pixels, pixel centres at integer screen positions, depth 0..1,
// and colours as 32-bit ARGB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace platform {
class Window;
}

namespace gpu {

enum class Format : int {
    None = 0,   // not determined
    Other,      // something we have no name for
    R5G6B5,
    X1R5G5B5,
    A1R5G5B5,
    A4R4G4B4,
    X8R8G8B8,
    A8R8G8B8,
    DXT1,
    DXT3,
    DXT5,
};

const char* FormatName(Format f);
bool FormatIs32Bit(Format f);

struct AdapterInfo {
    std::string driver;
    std::string description;
    std::uint16_t version[4] = {0, 0, 0, 0};
};

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refresh = 0;
    Format format = Format::None;
};

struct PresentParams {
    int width = 0;
    int height = 0;
    Format format = Format::None;
    bool windowed = true;
    bool depth = false;  // automatic 16-bit depth buffer
    bool vsync = false;  // wait for the vertical retrace on present
};

enum class CoopLevel { Ok, Lost, NotReset };

// One 24-byte vertex: position, ARGB colour, texture coordinates.
struct Vertex {
    float x, y, z;
    std::uint32_t col;
    float tx, ty;
};
static_assert(sizeof(Vertex) == 24);

// Vertex batches start on a cache line: a quad (96 bytes) then never has a
// 32-byte part split across two lines, which wide copies into the batch
// would pay for on every other quad.
constexpr std::size_t kVertexAlign = 64;

template <class T>
struct VertexAllocator {
    using value_type = T;
    VertexAllocator() = default;
    template <class U>
    VertexAllocator(const VertexAllocator<U>&) {}
    T* allocate(std::size_t n) {
        return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(kVertexAlign)));
    }
    void deallocate(T* p, std::size_t) { ::operator delete(p, std::align_val_t(kVertexAlign)); }
    template <class U>
    bool operator==(const VertexAllocator<U>&) const { return true; }
};
using VertexStore = std::vector<Vertex, VertexAllocator<Vertex>>;

struct Matrix {
    float m[4][4];
    static Matrix Identity();
    static Matrix Scaling(float sx, float sy, float sz);
    static Matrix Translation(float x, float y, float z);
    static Matrix RotationZ(float angle);
    static Matrix OrthoOffCenterLH(float l, float r, float b, float t,
                                   float zn, float zf);
    Matrix operator*(const Matrix& o) const;
    // Row vector times matrix, w = 1; returns x, y, z, w.
    void Transform(float x, float y, float z, float out[4]) const;
};

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

using TexId = std::uint32_t;   // 0 = none
using DepthId = std::uint32_t; // 0 = none

// Depth surface of the back buffer (exists when PresentParams::depth).
constexpr DepthId kBackBufferDepth = 0xFFFFFFFFu;

struct TextureDesc {
    Format format = Format::None;
    int width = 0;
    int height = 0;
    int levels = 0;
    bool renderTarget = false;
};

struct LockRect {
    int left, top, right, bottom;
};

enum class PrimKind { Lines, Triangles, IndexedQuads };

// What one draw call saw (the headless backend keeps a list of these).
struct DrawRecord {
    PrimKind kind;
    int primitives;
    int vertices;
    TexId texture;
    bool blendInvSrcAlpha;  // destination factor: inverse source alpha / one
    bool colorAdd;          // stage-0 colour operation add / modulate
    bool depthWrite;
    bool depthTest;
    bool linearFilter;
    bool toBackBuffer;
    Viewport viewport;
};

struct Stats {
    long long drawCalls = 0;
    long long primitives = 0;
    long long textureChanges = 0;
    long long blendChanges = 0;
    long long colorOpChanges = 0;
    long long depthWriteChanges = 0;
    long long presents = 0;
    // Draws of opaque pictures the device could make without blending.
    long long unblendedDraws = 0;
    // Draws of pictures texel for texel, sampled without filtering.
    long long pointSampledDraws = 0;
    long long resets = 0;
    // Time spent inside the backend's draw calls (the driver's share of a
    // flush), so callers can tell it from their own.
    double drawSeconds = 0.0;
};

class Device {
public:
    virtual ~Device() = default;

    // ---- Adapter ----
    virtual AdapterInfo Identifier() = 0;
    virtual bool DesktopMode(DisplayMode* out) = 0;
    virtual std::vector<DisplayMode> Modes() = 0;
    virtual int MaxTextureSize() const = 0;
    bool RequiresPow2() const { return requirePow2_; }
    void SetRequiresPow2(bool on) { requirePow2_ = on; }

    // ---- Device life ----
    // Makes the back buffer (and its depth buffer) for pp.
    virtual bool Create(const PresentParams& pp) = 0;
    CoopLevel TestCooperativeLevel();
    // Back to defaults with new parameters; default-pool objects must have
    // been released by the caller.
    virtual bool Reset(const PresentParams& pp) = 0;
    const PresentParams& Params() const { return pp_; }
    // The window whose minimising loses a full-screen device (may be null).
    void AttachWindow(platform::Window* window) { window_ = window; }
    // For tests: pretend the device was lost (Lost), or that it can be reset
    // now (NotReset). Ok clears a forced level.
    void ForceCooperativeLevel(CoopLevel level) { forced_ = level; }

    // ---- Textures ----
    // Exactly the given size (the caller rounds); contents transparent
    // black. levels 0 = full chain.
    virtual TexId CreateTexture(int width, int height, int levels,
                                Format format, bool renderTarget) = 0;
    virtual void ReleaseTexture(TexId tex) = 0;
    virtual bool GetDesc(TexId tex, TextureDesc* desc) = 0;
    // Level 0 as ARGB pixels, rows of the surface width (no padding);
    // *pitch gets the row length in bytes. Null when the texture is unknown
    // or already locked.
    virtual std::uint32_t* Lock(TexId tex, const LockRect* rect, bool readOnly,
                                int* pitch) = 0;
    virtual void Unlock(TexId tex) = 0;
    virtual void GenerateMips(TexId tex) = 0;

    virtual DepthId CreateDepthSurface(int width, int height) = 0;
    virtual void ReleaseDepthSurface(DepthId depth) = 0;

    // ---- Frame ----
    // color 0 = the back buffer; depth 0 = none.
    virtual bool SetRenderTarget(TexId color, DepthId depth) = 0;
    virtual void SetViewport(const Viewport& vp) = 0;
    const Viewport& GetViewport() const { return vp_; }
    virtual void SetTransforms(const Matrix& view, const Matrix& proj) = 0;
    virtual void Clear(std::uint32_t color, bool depth) = 0;
    virtual void BeginScene() = 0;
    virtual void EndScene() = 0;
    virtual void Present() = 0;
    // Whether presents wait for the display's retrace. False when vsync was
    // not asked for, when the driver refused the swap interval, or when
    // presents have been seen coming faster than the display refreshes; the
    // frame loop then paces itself.
    virtual bool PresentsPaced() const { return pp_.vsync; }
    // Whether the back buffer is the window's own (no copy at present).
    virtual bool DrawsToWindow() const { return false; }

    // ---- States ----
    void SetBlendInvSrcAlpha(bool on);
    void SetColorAdd(bool on);
    void SetDepthWrite(bool on);
    void SetDepthTest(bool on);
    void SetLinearFilter(bool on);
    void SetTexture(TexId tex);
    bool BlendInvSrcAlpha() const { return blendInvSrcAlpha_; }
    bool ColorAdd() const { return colorAdd_; }
    bool DepthWrite() const { return depthWrite_; }
    bool DepthTest() const { return depthTest_; }
    bool LinearFilter() const { return linearFilter_; }
    TexId Texture() const { return texture_; }

    // ---- Buffers and drawing ----
    // One dynamic vertex buffer; the lock hands out CPU memory that the
    // draw calls upload from, aligned to kVertexAlign.
    virtual bool CreateVertexBuffer(int vertices) = 0;
    virtual void ReleaseVertexBuffer() = 0;
    virtual Vertex* LockVertexBuffer() = 0;
    virtual void UnlockVertexBuffer() = 0;
    virtual bool CreateIndexBuffer(int indices) = 0;
    virtual void ReleaseIndexBuffer() = 0;
    virtual std::uint16_t* LockIndexBuffer() = 0;
    virtual void UnlockIndexBuffer() = 0;
    // Lines and Triangles draw from vertex 0; IndexedQuads draws
    // primitives triangles through the index buffer over `vertices`.
    void Draw(PrimKind kind, int primitives, int vertices);
    // Whether IndexedQuads go to the driver as quads instead: the same two
    // triangles, which a software rasterizer fills a third faster than an
    // indexed list. Tests switch it off to compare the two.
    bool NativeQuads() const { return nativeQuads_; }
    void DisableNativeQuads() { nativeQuads_ = false; }

    // ---- Read-back ----
    // The back buffer as ARGB, top row first.
    virtual bool ReadBackBuffer(std::vector<std::uint32_t>* pixels, int* width,
                                int* height) = 0;

    Stats stats;
    // Every draw call since the last ClearDrawRecords (kept only while
    // recordDraws is on; the headless backend starts with it on).
    bool recordDraws = false;
    // For tests: new textures' storage starts full of opaque magenta, as
    // on a driver that leaves it as it finds it, not as this one gives it.
    bool poisonNewTextures = false;
    std::vector<DrawRecord> draws;
    void ClearDrawRecords() { draws.clear(); }

protected:
    // Whether a surface of this size can be made: positive, and within
    // MaxTextureSize() both ways.
    bool SizeFits(int width, int height) const;
    // What CreateTexture records of a new texture (levels 0 = full chain).
    static TextureDesc NewTextureDesc(int width, int height, int levels,
                                      Format format, bool renderTarget);
    // Whether a lock rectangle (null = the whole texture) is a non-empty
    // part of the texture's level 0.
    static bool LockRectFits(const LockRect* rect, const TextureDesc& desc);
    // Fixed-function defaults after create and reset.
    void ResetStateDefaults();
    bool MinimizedFullscreen();
    virtual void ApplyBlend() = 0;
    virtual void ApplyColorOp() = 0;
    virtual void ApplyDepth() = 0;
    virtual void ApplyFilter() = 0;
    virtual void ApplyTexture() = 0;
    virtual void DoDraw(PrimKind kind, int primitives, int vertices) = 0;

    platform::Window* window_ = nullptr;
    PresentParams pp_;
    Viewport vp_;
    TexId target_ = 0;
    bool blendInvSrcAlpha_ = true;
    bool colorAdd_ = false;
    bool depthWrite_ = true;
    bool depthTest_ = false;
    bool linearFilter_ = true;
    TexId texture_ = 0;
    CoopLevel forced_ = CoopLevel::Ok;
    bool lostByWindow_ = false;
    bool nativeQuads_ = false;
    bool requirePow2_ = true;
};

// Headless adapter description used by devices made without a window.
struct HeadlessAdapter {
    DisplayMode desktop{800, 600, 60, Format::X8R8G8B8};
    std::vector<DisplayMode> modes{{640, 480, 60, Format::X8R8G8B8},
                                   {800, 600, 60, Format::X8R8G8B8},
                                   {1024, 768, 60, Format::X8R8G8B8},
                                   {1280, 1024, 60, Format::X8R8G8B8}};
    bool desktopFails = false;
    bool createFails = false;         // CreateDevice returns null
    bool deviceCreateFails = false;   // Device::Create fails
    bool vertexBufferFails = false;
    bool indexBufferFails = false;
    int maxTextureSize = 8192;
    bool swapIntervalRefused = false;  // vsync asked for but not had
};
// Settings for headless devices made from now on; tests change them and
// put them back with ResetHeadlessAdapter().
HeadlessAdapter& HeadlessDefaults();
void ResetHeadlessAdapter();

// The device for a window: OpenGL over its SDL window when it has one,
// else headless. Null when no device can be had (no GL 3.3 context).
std::unique_ptr<Device> CreateDevice(platform::Window* window);
std::unique_ptr<Device> CreateHeadlessDevice();

}  // namespace gpu
