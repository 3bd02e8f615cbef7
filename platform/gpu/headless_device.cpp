// Headless device: no window and no GL. Textures live in memory so lock,
// unlock and sizes behave; clears reach the back buffer and render
// targets; draw calls are counted and recorded but not rasterised.
#include <algorithm>
#include <unordered_map>

#include "platform/gpu/gpu.h"

namespace gpu {
namespace {

// Keeps a single width * height array of 32-bit pixels whatever the level count; locked allows one
// outstanding Lock at a time.
struct HTexture {
    TextureDesc desc;
    std::vector<std::uint32_t> pixels;
    bool locked = false;
};

class HeadlessDevice final : public Device {
public:
    // The adapter settings are copied once, so later changes to the defaults don't reach this
    // device.
    HeadlessDevice() {
        adapter_ = HeadlessDefaults();
        recordDraws = true;
    }

    AdapterInfo Identifier() override {
        AdapterInfo a;
        a.driver = "headless";
        a.description = "Shutter Jam headless device";
        a.version[0] = 1;
        return a;
    }
    // When the adapter's desktopFails flag is set this fails and leaves out untouched.
    bool DesktopMode(DisplayMode* out) override {
        if (adapter_.desktopFails) return false;
        *out = adapter_.desktop;
        return true;
    }
    std::vector<DisplayMode> Modes() override { return adapter_.modes; }
    int MaxTextureSize() const override { return adapter_.maxTextureSize; }

    // Creation is a Reset that the adapter's flag can make fail first.
    bool Create(const PresentParams& pp) override {
        if (adapter_.deviceCreateFails) return false;
        return Reset(pp);
    }
    // A rejected size leaves pp_, the back buffer and the counters as they were; on success the
    // back buffer becomes zeros, 640x480 giving 307200 words, and resets is counted.
    bool Reset(const PresentParams& pp) override {
        if (pp.width <= 0 || pp.height <= 0) return false;
        pp_ = pp;
        backBuffer_.assign(std::size_t(pp.width) * pp.height, 0);
        ResetStateDefaults();
        ++stats.resets;
        return true;
    }

    // Returns 0 on failure; ids come from nextId_, shared with depth surfaces and starting at 1,
    // so 0 never names a texture.
    TexId CreateTexture(int width, int height, int levels, Format format,
                        bool renderTarget) override {
        if (!SizeFits(width, height)) return 0;
        HTexture t;
        t.desc = NewTextureDesc(width, height, levels, format, renderTarget);
        t.pixels.assign(std::size_t(width) * height, 0);
        TexId id = nextId_++;
        textures_.emplace(id, std::move(t));
        return id;
    }
    // An unknown id is ignored; a released texture still set as target_ makes Clear do nothing.
    void ReleaseTexture(TexId tex) override {
        textures_.erase(tex);
    }
    bool GetDesc(TexId tex, TextureDesc* desc) override {
        auto it = textures_.find(tex);
        if (it == textures_.end()) return false;
        *desc = it->second.desc;
        return true;
    }
    // The bool argument is ignored. An unknown id, a texture already locked or a rect LockRectFits
    // rejects gives null. The pointer is at the rect's top-left pixel and pitch is in bytes: width
    // 64 with left 3, top 2 gives pixels + 131 and pitch 256. A null rect starts at pixel 0.
    std::uint32_t* Lock(TexId tex, const LockRect* rect, bool,
                        int* pitch) override {
        auto it = textures_.find(tex);
        if (it == textures_.end() || it->second.locked) return nullptr;
        HTexture& t = it->second;
        if (!LockRectFits(rect, t.desc)) return nullptr;
        const int left = rect ? rect->left : 0;
        const int top = rect ? rect->top : 0;
        t.locked = true;
        if (pitch) *pitch = t.desc.width * 4;
        return t.pixels.data() + std::size_t(top) * t.desc.width + left;
    }
    void Unlock(TexId tex) override {
        auto it = textures_.find(tex);
        if (it != textures_.end()) it->second.locked = false;
    }
    void GenerateMips(TexId) override {}

    // Only the id is kept; the size is checked for being positive and then dropped.
    DepthId CreateDepthSurface(int width, int height) override {
        if (width <= 0 || height <= 0) return 0;
        DepthId id = nextId_++;
        depths_.insert(id);
        return id;
    }
    void ReleaseDepthSurface(DepthId depth) override { depths_.erase(depth); }

    // Colour 0 selects the back buffer at pp_'s size; otherwise the texture must be a render
    // target and gives the size. Any failure leaves target_ and vp_ unchanged; success sets the
    // viewport to the whole target.
    bool SetRenderTarget(TexId color, DepthId depth) override {
        int w = pp_.width, h = pp_.height;
        if (color) {
            auto it = textures_.find(color);
            if (it == textures_.end() || !it->second.desc.renderTarget)
                return false;
            w = it->second.desc.width;
            h = it->second.desc.height;
        }
        // A depth of 0 means none and always passes.
        if (depth && depth != kBackBufferDepth && !depths_.count(depth))
            return false;
        // The back buffer's depth can only be bound when the present parameters asked for one.
        if (depth == kBackBufferDepth && !pp_.depth) return false;
        target_ = color;
        vp_ = Viewport{0, 0, w, h, 0.0f, 1.0f};
        return true;
    }
    void SetViewport(const Viewport& vp) override { vp_ = vp; }
    void SetTransforms(const Matrix&, const Matrix&) override {}

    // The second argument is ignored. Only the viewport's part of the target is filled: x -10 with
    // width 50 on a 32-wide target fills columns 0 to 31.
    void Clear(std::uint32_t color, bool) override {
        std::uint32_t* px = backBuffer_.data();
        int w = pp_.width, h = pp_.height;
        if (target_) {
            auto it = textures_.find(target_);
            if (it == textures_.end()) return;
            px = it->second.pixels.data();
            w = it->second.desc.width;
            h = it->second.desc.height;
        }
        int x0 = std::clamp(vp_.x, 0, w), y0 = std::clamp(vp_.y, 0, h);
        int x1 = std::clamp(vp_.x + vp_.width, 0, w);
        int y1 = std::clamp(vp_.y + vp_.height, 0, h);
        for (int y = y0; y < y1; ++y)
            std::fill(px + std::size_t(y) * w + x0, px + std::size_t(y) * w + x1,
                      color);
    }
    void BeginScene() override {}
    void EndScene() override {}
    void Present() override { ++stats.presents; }
    // Paced only when vsync was asked for and the adapter is not set to refuse a swap interval.
    bool PresentsPaced() const override {
        return pp_.vsync && !adapter_.swapIntervalRefused;
    }

    // Replaces any earlier buffer with default vertices; a count of 0 leaves it empty, so
    // LockVertexBuffer then returns null.
    bool CreateVertexBuffer(int vertices) override {
        if (adapter_.vertexBufferFails) return false;
        vertices_.assign(std::size_t(vertices), Vertex{});
        return true;
    }
    void ReleaseVertexBuffer() override { vertices_.clear(); }
    Vertex* LockVertexBuffer() override {
        return vertices_.empty() ? nullptr : vertices_.data();
    }
    void UnlockVertexBuffer() override {}
    bool CreateIndexBuffer(int indices) override {
        if (adapter_.indexBufferFails) return false;
        indices_.assign(std::size_t(indices), 0);
        return true;
    }
    void ReleaseIndexBuffer() override { indices_.clear(); }
    std::uint16_t* LockIndexBuffer() override {
        return indices_.empty() ? nullptr : indices_.data();
    }
    void UnlockIndexBuffer() override {}

    // Copies the back buffer only, never a render-target texture; fails until a Create or Reset
    // has succeeded.
    bool ReadBackBuffer(std::vector<std::uint32_t>* pixels, int* width,
                        int* height) override {
        if (backBuffer_.empty()) return false;
        *pixels = backBuffer_;
        *width = pp_.width;
        *height = pp_.height;
        return true;
    }

protected:
    void ApplyBlend() override {}
    void ApplyColorOp() override {}
    void ApplyDepth() override {}
    void ApplyFilter() override {}
    void ApplyTexture() override {}
    void DoDraw(PrimKind, int, int) override {}

private:
    HeadlessAdapter adapter_;
    TexId nextId_ = 1;
    std::unordered_map<TexId, HTexture> textures_;
    // insert never checks for duplicates, which nextId_ never hands out; erase removes every match
    // and count searches linearly.
    struct DepthSet {
        std::vector<DepthId> ids;
        void insert(DepthId id) { ids.push_back(id); }
        void erase(DepthId id) { std::erase(ids, id); }
        bool count(DepthId id) const {
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        }
    } depths_;
    std::vector<std::uint32_t> backBuffer_;
    VertexStore vertices_;
    std::vector<std::uint16_t> indices_;
};

}  // namespace

// Null when the defaults say creation fails; the constructor reads the defaults again.
std::unique_ptr<Device> CreateHeadlessDevice() {
    if (HeadlessDefaults().createFails) return nullptr;
    return std::make_unique<HeadlessDevice>();
}

}  // namespace gpu
