/*
 * Holds the GPU device code that does not depend on the backend: format name helpers, a 4x4 matrix
 * for row vectors, and Device methods that cache render state and pass only real changes on to the
 * Apply methods, counting them in stats. Draw checks the primitive count, can record a snapshot of
 * the current state, and times the backend DoDraw call. The cooperative level combines a forced
 * level with tracking of a minimized fullscreen window. CreateDevice picks the GL device when the
 * window has a native handle and the headless device otherwise, then attaches the window.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/gpu/gpu.h"
#include "platform/window/window.h"

namespace gpu {

const char* FormatName(Format f) {
    switch (f) {
    case Format::R5G6B5: return "R5G6B5";
    case Format::X1R5G5B5: return "X1R5G5B5";
    case Format::A1R5G5B5: return "A1R5G5B5";
    case Format::X8R8G8B8: return "X8R8G8B8";
    case Format::A8R8G8B8: return "A8R8G8B8";
    default: return "UNKNOWN";
    }
}

// Only the two formats with 8 bits per channel count; the 16-bit formats and any unknown value
// give false.
bool FormatIs32Bit(Format f) {
    return f == Format::X8R8G8B8 || f == Format::A8R8G8B8;
}

// ---------------------------------------------------------------------------
// Matrices (row vectors)

Matrix Matrix::Identity() {
    Matrix r{};
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    return r;
}

Matrix Matrix::Scaling(float sx, float sy, float sz) {
    Matrix r = Identity();
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

// Points are row vectors multiplied on the left, so the offset sits in row 3 and is added through
// the implicit w of 1.
Matrix Matrix::Translation(float x, float y, float z) {
    Matrix r = Identity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

// With row vectors, (1,0) maps to (c,s); for angle pi/2 this gives (0,1), a counterclockwise turn.
Matrix Matrix::RotationZ(float angle) {
    Matrix r = Identity();
    float c = std::cos(angle), s = std::sin(angle);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

// Maps x in [l,r] and y in [b,t] to [-1,1] and z in [zn,zf] to [0,1]; for example, with l=0 and
// r=640, x=320 gives 320*2/640 - 1 = 0. The bounds in each pair must differ.
Matrix Matrix::OrthoOffCenterLH(float l, float r, float b, float t, float zn,
                                float zf) {
    Matrix o{};
    o.m[0][0] = 2.0f / (r - l);
    o.m[1][1] = 2.0f / (t - b);
    o.m[2][2] = 1.0f / (zf - zn);
    o.m[3][0] = (l + r) / (l - r);
    o.m[3][1] = (t + b) / (b - t);
    o.m[3][2] = zn / (zn - zf);
    o.m[3][3] = 1.0f;
    return o;
}

// Because points are row vectors, v*(A*B) applies A first and then B.
Matrix Matrix::operator*(const Matrix& o) const {
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

// Treats the point as (x,y,z,1); out[3] receives w.
void Matrix::Transform(float x, float y, float z, float out[4]) const {
    for (int j = 0; j < 4; ++j)
        out[j] = x * m[0][j] + y * m[1][j] + z * m[2][j] + m[3][j];
}

// ---------------------------------------------------------------------------
// Device: the parts both backends share

CoopLevel Device::TestCooperativeLevel() {
    // A forced level overrides every other check until ResetStateDefaults clears it.
    if (forced_ != CoopLevel::Ok) return forced_;
    // Windowed devices skip this check. Once the window is restored, the remembered flag makes the
    // device report NotReset until a reset clears it.
    if (!pp_.windowed && MinimizedFullscreen()) {
        lostByWindow_ = true;
        return CoopLevel::Lost;
    }
    if (lostByWindow_) return CoopLevel::NotReset;
    return CoopLevel::Ok;
}

bool Device::MinimizedFullscreen() {
    // A missing window counts as not minimized.
    return window_ && window_->IsMinimized();
}

bool Device::SizeFits(int width, int height) const {
    return width > 0 && height > 0 && width <= MaxTextureSize() &&
           height <= MaxTextureSize();
}

TextureDesc Device::NewTextureDesc(int width, int height, int levels,
                                   Format format, bool renderTarget) {
    TextureDesc desc;
    desc.format = format;
    desc.width = width;
    desc.height = height;
    // For example, 256x64 halves to 128x32, 64x16 and so on down to 1x1, which takes eight
    // halvings and gives 9 levels.
    if (levels <= 0) {
        // The full chain, down to 1x1.
        levels = 1;
        for (int w = width, h = height; w > 1 || h > 1; ++levels) {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
    }
    desc.levels = levels;
    desc.renderTarget = renderTarget;
    return desc;
}

bool Device::LockRectFits(const LockRect* rect, const TextureDesc& desc) {
    // A null rect means the whole texture; otherwise right and bottom are exclusive, and empty or
    // inverted rects fail.
    if (!rect) return true;
    return rect->left >= 0 && rect->top >= 0 && rect->right <= desc.width &&
           rect->bottom <= desc.height && rect->left < rect->right &&
           rect->top < rect->bottom;
}

void Device::ResetStateDefaults() {
    // Defaults of the fixed-function device after create or reset: depth
    // writes on, depth test on only with an automatic depth buffer.
    forced_ = CoopLevel::Ok;
    lostByWindow_ = false;
    blendInvSrcAlpha_ = true;
    colorAdd_ = false;
    depthWrite_ = true;
    depthTest_ = pp_.depth;
    linearFilter_ = true;
    texture_ = 0;
    target_ = 0;
    vp_ = Viewport{0, 0, pp_.width, pp_.height, 0.0f, 1.0f};
}

void Device::SetBlendInvSrcAlpha(bool on) {
    // Redundant sets return early, so they never reach stats or the backend; depth-test and filter
    // changes are not counted.
    if (on == blendInvSrcAlpha_) return;
    blendInvSrcAlpha_ = on;
    ++stats.blendChanges;
    ApplyBlend();
}

void Device::SetColorAdd(bool on) {
    if (on == colorAdd_) return;
    colorAdd_ = on;
    ++stats.colorOpChanges;
    ApplyColorOp();
}

void Device::SetDepthWrite(bool on) {
    if (on == depthWrite_) return;
    depthWrite_ = on;
    ++stats.depthWriteChanges;
    ApplyDepth();
}

void Device::SetDepthTest(bool on) {
    if (on == depthTest_) return;
    depthTest_ = on;
    ApplyDepth();
}

void Device::SetLinearFilter(bool on) {
    if (on == linearFilter_) return;
    linearFilter_ = on;
    ApplyFilter();
}

void Device::SetTexture(TexId tex) {
    if (tex == texture_) return;
    texture_ = tex;
    ++stats.textureChanges;
    ApplyTexture();
}

void Device::Draw(PrimKind kind, int primitives, int vertices) {
    // A non-positive count skips stats, recording and the backend call alike.
    if (primitives <= 0) return;
    ++stats.drawCalls;
    stats.primitives += primitives;
    if (recordDraws)
        draws.push_back(DrawRecord{kind, primitives, vertices, texture_,
                                   blendInvSrcAlpha_, colorAdd_, depthWrite_,
                                   depthTest_, linearFilter_, target_ == 0,
                                   vp_});
    // Only the backend call is timed, not the recording.
    auto t0 = std::chrono::steady_clock::now();
    DoDraw(kind, primitives, vertices);
    stats.drawSeconds += std::chrono::duration<double>(
                             std::chrono::steady_clock::now() - t0)
                             .count();
}

// ---------------------------------------------------------------------------
// Headless adapter settings

namespace {
HeadlessAdapter& HeadlessStorage() {
    // Constructed on first use and shared by HeadlessDefaults and ResetHeadlessAdapter.
    static HeadlessAdapter adapter;
    return adapter;
}
}  // namespace

HeadlessAdapter& HeadlessDefaults() { return HeadlessStorage(); }
// Resets the settings by assigning a value-initialized adapter.
void ResetHeadlessAdapter() { HeadlessStorage() = HeadlessAdapter{}; }

std::unique_ptr<Device> CreateGlDevice(platform::Window* window);

std::unique_ptr<Device> CreateDevice(platform::Window* window) {
    // A null window, or one with no native handle, gets the headless device.
    std::unique_ptr<Device> dev = window && window->NativeHandle()
                                      ? CreateGlDevice(window)
                                      : CreateHeadlessDevice();
    // The window is attached even when it is null, as long as a device was created.
    if (dev) dev->AttachWindow(window);
    return dev;
}

}  // namespace gpu
