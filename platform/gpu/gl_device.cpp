// OpenGL 3.3 backend over an SDL2 window: a core context, or on a software
// rasterizer a compatibility one, for its quads.
//
// The back buffer is the window's own when the window has the present size
// and its swaps keep the back buffer (so a snapshot after a present reads
// that frame); otherwise an offscreen framebuffer of the present size that
// Present scales or copies to the window. Offscreen framebuffers are kept
// top row first (the vertex stage flips y), so texture row 0 is the top of
// an image in memory, in samples and in render targets alike; the window's
// rows run bottom first, and drawing to it leaves y unflipped. Pixel centres sit at integer
// screen positions as on the devices this layer stands in for: the vertex
// stage shifts everything by half a pixel, which together with the
// engine's projection puts texel (i, j) of a 1:1 quad exactly on pixel
// (i, j).
#ifdef __EMSCRIPTEN__
#include "platform/gpu/webgl2.h"
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <deque>
#include <numeric>
#include <unordered_map>

#include "platform/gpu/gpu.h"
#include "platform/window/window.h"

namespace gpu {
namespace {

// The context asked for and the shader language; in a browser, WebGL 2.
#ifdef __EMSCRIPTEN__
using webgl2::kGlslHeader;
constexpr int kMinMajor = webgl2::kMinMajor, kMinMinor = webgl2::kMinMinor;
constexpr SDL_GLprofile kProfile = SDL_GL_CONTEXT_PROFILE_ES;
#else
constexpr const char* kGlslHeader =
    "#version 330 core\n"
    "#define VERTEX_COLOR(c) (c)\n";
constexpr int kMinMajor = 3, kMinMinor = 3;
constexpr SDL_GLprofile kProfile = SDL_GL_CONTEXT_PROFILE_CORE;
#endif
// Compatibility contexts only; the core headers leave it out.
constexpr GLenum kGlQuads = 0x0007;

// Software rasterizers: blending and primitive setup cost them a frame's
// CPU, where a GPU does both for nothing.
bool SoftwareRenderer() {
    const GLubyte* renderer = glGetString(GL_RENDERER);
    const std::string name = renderer ? reinterpret_cast<const char*>(renderer) : "";
    return name.find("llvmpipe") != std::string::npos ||
           name.find("softpipe") != std::string::npos ||
           name.find("SwiftShader") != std::string::npos;
}

const char* kVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aCol;
layout(location = 2) in vec2 aTex;
uniform mat4 uMVP;
uniform vec2 uPixelShift;
uniform float uFlipY;
out vec4 vCol;
out vec2 vTex;
void main() {
    vec4 c = uMVP * vec4(aPos, 1.0);
    c.xy += uPixelShift * c.w;
    gl_Position = vec4(c.x, uFlipY * c.y, 2.0 * c.z - c.w, c.w);
    vCol = VERTEX_COLOR(aCol);
    vTex = aTex;
}
)";

// Stage 0: texture modulated by (or added to) the vertex colour, alpha
// always modulated; the alpha test passes alpha >= 1/255.
const char* kFragmentShader = R"(
in vec4 vCol;
in vec2 vTex;
uniform sampler2D uTex;
uniform int uColorAdd;
out vec4 oColor;
void main() {
    vec4 t = texture(uTex, vTex);
    vec3 rgb = uColorAdd != 0 ? min(t.rgb + vCol.rgb, vec3(1.0))
                              : t.rgb * vCol.rgb;
    float a = t.a * vCol.a;
    if (a * 255.0 < 0.5) discard;
    oColor = vec4(rgb, a);
}
)";

// The same stage for opaque texels under opaque vertices, drawn without
// blending, which a software rasterizer fills about three times as fast.
const char* kOpaqueFragmentShader = R"(
in vec4 vCol;
in vec2 vTex;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = texture(uTex, vTex) * vCol;
}
)";

struct GTexture {
    GLuint id = 0;
    TextureDesc desc;
    // Level 0 on the CPU only while locked, and kept after that only for
    // textures locked more than once (read again and again, say).
    std::vector<std::uint32_t> cpu;
    int locks = 0;
    bool zero = true;  // never written: transparent black, no read-back
    // The GL storage holds nothing yet; it is made transparent black when
    // anything could first see it, unless a write of the whole picture
    // fills it before (as loading a picture does).
    bool undefined = false;
    bool opaque = false;  // every texel's alpha is 255
    bool locked = false;
    bool lockReadOnly = false;
    LockRect lockRect{0, 0, 0, 0};
};

struct GDepth {
    GLuint rb = 0;
    int width = 0, height = 0;
};

Format FromSdlFormat(Uint32 f) {
    switch (f) {
    case SDL_PIXELFORMAT_UNKNOWN: return Format::None;
    case SDL_PIXELFORMAT_RGB565: return Format::R5G6B5;
    case SDL_PIXELFORMAT_RGB555: return Format::X1R5G5B5;
    case SDL_PIXELFORMAT_ARGB1555: return Format::A1R5G5B5;
    case SDL_PIXELFORMAT_RGB888: return Format::X8R8G8B8;
    case SDL_PIXELFORMAT_ARGB8888: return Format::A8R8G8B8;
    default: return Format::Other;
    }
}

bool FormatHasNoAlpha(Format f) {
    return f == Format::X8R8G8B8 || f == Format::R5G6B5 ||
           f == Format::X1R5G5B5;
}

GLuint Compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    const char* parts[2] = {kGlslHeader, src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
        std::fprintf(stderr, "gpu: shader: %s\n", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

class GlDevice final : public Device {
public:
    // software: a software rasterizer; quads: the context takes GL quads
    // (a compatibility context).
    GlDevice(SDL_Window* sdl, SDL_GLContext ctx, bool software, bool quads)
        : win_(sdl), ctx_(ctx), software_(software), quadsAvailable_(quads) {}

    ~GlDevice() override {
        SDL_GL_MakeCurrent(win_, ctx_);
        for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
        for (auto& z : zombies_) glDeleteTextures(1, &z.second);
        for (auto& [id, d] : depths_) glDeleteRenderbuffers(1, &d.rb);
        DestroyBackBuffer();
        if (rtFbo_) glDeleteFramebuffers(1, &rtFbo_);
        DropFences();
        UnmapRing();
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ibo_) glDeleteBuffers(1, &ibo_);
        if (vao_) glDeleteVertexArrays(1, &vao_);
        if (sampler_) glDeleteSamplers(1, &sampler_);
        if (pointSampler_) glDeleteSamplers(1, &pointSampler_);
        if (white_) glDeleteTextures(1, &white_);
        for (Program& p : progs_)
            if (p.id) glDeleteProgram(p.id);
        SDL_GL_DeleteContext(ctx_);
    }

    bool Setup() {
        // GL 3 takes textures of any size: no padding to a power of two,
        // which would double the memory of most pictures.
        SetRequiresPow2(false);
        GLint major = 0, minor = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        if (major < kMinMajor || (major == kMinMajor && minor < kMinMinor)) return false;
        bufferStorage_ = major > 4 || (major == 4 && minor >= 4) ||
                         HasExtension("GL_ARB_buffer_storage");
        if (!MakeProgram(&progs_[kBlended], kFragmentShader)) return false;
        // Blending costs a software rasterizer most of a frame; on a GPU it
        // is free, and reading the batch back to find opaque ones is not.
        if (software_) MakeProgram(&progs_[kOpaque], kOpaqueFragmentShader);
        UseProgram(kBlended);

        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        // The attribute layout is set where the ring buffer is made.
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);

        glGenSamplers(1, &sampler_);
        glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glBindSampler(0, sampler_);
        // Pictures drawn texel for texel sample the same with or without
        // filtering; a software rasterizer samples unfiltered far faster.
        glGenSamplers(1, &pointSampler_);
        glSamplerParameteri(pointSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(pointSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glSamplerParameteri(pointSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(pointSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);

        // Stage 0 without a texture reads opaque white.
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        std::uint32_t one = 0xFFFFFFFFu;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, &one);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

        glGenFramebuffers(1, &rtFbo_);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTex_);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glEnable(GL_SCISSOR_TEST);
        glDepthFunc(GL_LEQUAL);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        return true;
    }

    // ---- Adapter ----
    AdapterInfo Identifier() override {
        AdapterInfo a;
        auto str = [](GLenum e) {
            const GLubyte* s = glGetString(e);
            return std::string(s ? reinterpret_cast<const char*>(s) : "");
        };
        a.driver = str(GL_RENDERER);
        std::string version = str(GL_VERSION);
        a.description = str(GL_VENDOR) + " " + version;
        GLint major = 0, minor = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        a.version[0] = std::uint16_t(major);
        a.version[1] = std::uint16_t(minor);
        // The driver's own release after the GL version ("... Mesa 22.3.6").
        int v1 = 0, v2 = 0;
        std::size_t sp = version.find(' ');
        while (sp != std::string::npos) {
            if (std::sscanf(version.c_str() + sp, " %d.%d", &v1, &v2) == 2 ||
                std::sscanf(version.c_str() + sp, " %*[^0-9 ] %d.%d", &v1,
                            &v2) == 2)
                break;
            v1 = v2 = 0;
            sp = version.find(' ', sp + 1);
        }
        a.version[2] = std::uint16_t(v1);
        a.version[3] = std::uint16_t(v2);
        return a;
    }
    bool DesktopMode(DisplayMode* out) override {
        SDL_DisplayMode m;
        if (SDL_GetDesktopDisplayMode(Display(), &m) != 0) return false;
        *out = DisplayMode{m.w, m.h, m.refresh_rate, FromSdlFormat(m.format)};
#ifdef __EMSCRIPTEN__
        // A page's display is the desktop the window layer gives it (its
        // canvas), and that is its one mode.
        const platform::DesktopMode page = platform::Sys().GetDesktopMode();
        if (page.width > 0 && page.height > 0) {
            out->width = page.width;
            out->height = page.height;
        }
#endif
        return true;
    }
    std::vector<DisplayMode> Modes() override {
#ifdef __EMSCRIPTEN__
        DisplayMode page;
        if (DesktopMode(&page)) return {page};
#endif
        std::vector<DisplayMode> modes;
        int n = SDL_GetNumDisplayModes(Display());
        for (int i = 0; i < n; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(Display(), i, &m) == 0)
                modes.push_back(DisplayMode{m.w, m.h, m.refresh_rate,
                                            FromSdlFormat(m.format)});
        }
        return modes;
    }
    int MaxTextureSize() const override { return maxTex_; }

    // ---- Device life ----
    bool Create(const PresentParams& pp) override { return Reset(pp); }

    bool Reset(const PresentParams& pp) override {
        SDL_GL_MakeCurrent(win_, ctx_);
        if (!SizeFits(pp.width, pp.height)) return false;
        DestroyBackBuffer();
        pp_ = pp;
        glGenFramebuffers(1, &bbFbo_);
        glGenRenderbuffers(1, &bbColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, bbColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pp.width, pp.height);
        glBindFramebuffer(GL_FRAMEBUFFER, bbFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                  GL_RENDERBUFFER, bbColor_);
        if (pp.depth) {
            glGenRenderbuffers(1, &bbDepth_);
            glBindRenderbuffer(GL_RENDERBUFFER, bbDepth_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16,
                                  pp.width, pp.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                      GL_RENDERBUFFER, bbDepth_);
        }
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) ==
                  GL_FRAMEBUFFER_COMPLETE;
        windowFits_ = WindowCanBeBackBuffer();
        direct_ = windowFits_ && WindowHasPresentSize();
        shownFromOffscreen_ = false;
        swapPaced_ = pp.vsync && SDL_GL_SetSwapInterval(1) == 0;
        if (!pp.vsync) SDL_GL_SetSwapInterval(0);
        fastPresents_ = 0;
        lastPresent_ = 0;
        SDL_DisplayMode mode;
        refreshHz_ = SDL_GetCurrentDisplayMode(Display(), &mode) == 0 &&
                             mode.refresh_rate > 0
                         ? mode.refresh_rate
                         : 60;
        ResetStateDefaults();
        ApplyAll();
        // A fresh back buffer starts black.
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, bbFbo_);
        glClear(GL_COLOR_BUFFER_BIT | (pp.depth ? GL_DEPTH_BUFFER_BIT : 0));
        glEnable(GL_SCISSOR_TEST);
        BindCurrentTarget();
        ApplyDepth();
        ++stats.resets;
        return ok;
    }

    // ---- Textures ----
    TexId CreateTexture(int width, int height, int levels, Format format,
                        bool renderTarget) override {
        if (!SizeFits(width, height)) return 0;
        GTexture t;
        t.desc = NewTextureDesc(width, height, levels, format, renderTarget);
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, poisonNewTextures ? Poison(t.desc).data()
                                                                   : nullptr);
        t.undefined = true;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL,
                        t.desc.levels - 1);
        t.opaque = FormatHasNoAlpha(format);
        if (FormatHasNoAlpha(format))
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        // Targets are drawn into at once; pictures are mostly written whole
        // straight after, so their black is only made if it could be seen.
        if (renderTarget) MakeDefined(t);
        if (glGetError() != GL_NO_ERROR) {
            glDeleteTextures(1, &t.id);
            RebindTexture();
            return 0;
        }
        TexId id = nextId_++;
        textures_.emplace(id, std::move(t));
        RebindTexture();
        return id;
    }

    void ReleaseTexture(TexId tex) override {
        auto it = textures_.find(tex);
        if (it == textures_.end()) return;
        if (tex == texture_)
            // Still bound for batched drawing: keep it until unbound.
            zombies_.emplace_back(tex, it->second.id);
        else
            glDeleteTextures(1, &it->second.id);
        textures_.erase(it);
    }

    bool GetDesc(TexId tex, TextureDesc* desc) override {
        auto it = textures_.find(tex);
        if (it == textures_.end()) return false;
        *desc = it->second.desc;
        return true;
    }

    std::uint32_t* Lock(TexId tex, const LockRect* rect, bool readOnly,
                        int* pitch) override {
        auto it = textures_.find(tex);
        if (it == textures_.end() || it->second.locked) return nullptr;
        GTexture& t = it->second;
        if (!LockRectFits(rect, t.desc)) return nullptr;
        const LockRect r = rect ? *rect : LockRect{0, 0, t.desc.width, t.desc.height};
        const std::size_t texels = std::size_t(t.desc.width) * t.desc.height;
        if (t.desc.renderTarget || t.cpu.size() != texels) {
            // Drawn into, or no copy kept: the GPU's pixels are the truth.
            if (t.zero && !t.desc.renderTarget) {
                t.cpu.assign(texels, 0);
            } else {
                t.cpu.resize(texels);
                glBindFramebuffer(GL_READ_FRAMEBUFFER, rtFbo_);
                glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                       GL_TEXTURE_2D, t.id, 0);
                glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_RENDERBUFFER, 0);
                glReadPixels(0, 0, t.desc.width, t.desc.height, GL_BGRA,
                             GL_UNSIGNED_INT_8_8_8_8_REV, t.cpu.data());
                BindCurrentTarget();
            }
        }
        ++t.locks;
        t.locked = true;
        t.lockReadOnly = readOnly;
        t.lockRect = r;
        if (pitch) *pitch = t.desc.width * 4;
        return t.cpu.data() + std::size_t(r.top) * t.desc.width + r.left;
    }

    void Unlock(TexId tex) override {
        auto it = textures_.find(tex);
        if (it == textures_.end() || !it->second.locked) return;
        GTexture& t = it->second;
        t.locked = false;
        if (!t.lockReadOnly) {
            // Storage never filled takes the whole copy: the lock's black
            // around what was written.
            const LockRect r = t.undefined ? LockRect{0, 0, t.desc.width, t.desc.height}
                                           : t.lockRect;
            t.undefined = false;
            glBindTexture(GL_TEXTURE_2D, t.id);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, t.desc.width);
            glTexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, GL_BGRA,
                            GL_UNSIGNED_INT_8_8_8_8_REV,
                            t.cpu.data() + std::size_t(r.top) * t.desc.width +
                                r.left);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            if (!FormatHasNoAlpha(t.desc.format)) {
                const bool whole = r.left == 0 && r.top == 0 && r.right == t.desc.width &&
                                   r.bottom == t.desc.height;
                if (whole || t.opaque) t.opaque = AllOpaque(t.cpu.data(), t.desc.width, r);
            }
            if (t.desc.levels > 1) glGenerateMipmap(GL_TEXTURE_2D);
            RebindTexture();
            t.zero = false;
        }
        if (t.desc.renderTarget || t.locks < 2) {
            t.cpu.clear();
            t.cpu.shrink_to_fit();
        }
    }

    void GenerateMips(TexId tex) override {
        auto it = textures_.find(tex);
        if (it == textures_.end() || it->second.desc.levels < 2) return;
        if (it->second.undefined) {
            MakeDefined(it->second);  // its mips too
            return;
        }
        glBindTexture(GL_TEXTURE_2D, it->second.id);
        glGenerateMipmap(GL_TEXTURE_2D);
        RebindTexture();
    }

    DepthId CreateDepthSurface(int width, int height) override {
        if (!SizeFits(width, height)) return 0;
        GDepth d{0, width, height};
        glGenRenderbuffers(1, &d.rb);
        glBindRenderbuffer(GL_RENDERBUFFER, d.rb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width,
                              height);
        if (glGetError() != GL_NO_ERROR) {
            glDeleteRenderbuffers(1, &d.rb);
            return 0;
        }
        DepthId id = nextId_++;
        depths_.emplace(id, d);
        return id;
    }
    void ReleaseDepthSurface(DepthId depth) override {
        auto it = depths_.find(depth);
        if (it == depths_.end()) return;
        glDeleteRenderbuffers(1, &it->second.rb);
        depths_.erase(it);
    }

    // ---- Frame ----
    bool SetRenderTarget(TexId color, DepthId depth) override {
        if (color == 0) {
            if (depth && depth != kBackBufferDepth) return false;
            target_ = 0;
            targetDepth_ = 0;
            BindCurrentTarget();
            SetViewport(Viewport{0, 0, pp_.width, pp_.height, 0.0f, 1.0f});
            return true;
        }
        auto it = textures_.find(color);
        if (it == textures_.end() || !it->second.desc.renderTarget)
            return false;
        GLuint rb = 0;
        if (depth) {
            auto d = depths_.find(depth);
            if (d == depths_.end()) return false;
            rb = d->second.rb;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, rtFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                               GL_TEXTURE_2D, it->second.id, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, rb);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) !=
            GL_FRAMEBUFFER_COMPLETE) {
            BindCurrentTarget();
            return false;
        }
        target_ = color;
        targetDepth_ = depth;
        SetFlipY(-1.0f);
        // Drawn into: its alpha is no longer known.
        if (!FormatHasNoAlpha(it->second.desc.format)) it->second.opaque = false;
        SetViewport(Viewport{0, 0, it->second.desc.width,
                             it->second.desc.height, 0.0f, 1.0f});
        return true;
    }

    void SetViewport(const Viewport& vp) override {
        vp_ = vp;
        // The window's rows run bottom first.
        const int y = OnWindow() ? pp_.height - vp.y - vp.height : vp.y;
        glViewport(vp.x, y, vp.width, vp.height);
        glScissor(vp.x, y, vp.width, vp.height);
        glDepthRange(vp.minZ, vp.maxZ);
        if (vp.width > 0 && vp.height > 0 &&
            (shift_[0] != 1.0f / float(vp.width) || shift_[1] != -1.0f / float(vp.height))) {
            shift_[0] = 1.0f / float(vp.width);
            shift_[1] = -1.0f / float(vp.height);
            UniformsChanged();
        }
    }

    void SetTransforms(const Matrix& view, const Matrix& proj) override {
        mvp_ = view * proj;
        const Matrix one = Matrix::Identity();
        plainView_ = std::memcmp(view.m, one.m, sizeof(one.m)) == 0;
        UniformsChanged();
    }

    void Clear(std::uint32_t color, bool depth) override {
        if (OnWindow()) shownFromOffscreen_ = false;
        glClearColor(((color >> 16) & 0xFF) / 255.0f,
                     ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
                     ((color >> 24) & 0xFF) / 255.0f);
        GLbitfield bits = GL_COLOR_BUFFER_BIT;
        if (depth) {
            glDepthMask(GL_TRUE);
            glClearDepth(1.0);
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        glClear(bits);
        if (depth) glDepthMask(depthWrite_ ? GL_TRUE : GL_FALSE);
    }

    void BeginScene() override {}
    void EndScene() override {}

    void Present() override {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(win_, &dw, &dh);
        const bool fitted = dw == pp_.width && dh == pp_.height;
        if (!direct_) {
            glDisable(GL_SCISSOR_TEST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, bbFbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // A window a whole number of times larger shows every pixel as a
            // sharp block; other sizes are smoothed.
            const bool whole = pp_.width > 0 && pp_.height > 0 && dw % pp_.width == 0 &&
                               dh % pp_.height == 0 && dw / pp_.width == dh / pp_.height;
            // Our rows run top first; the window's run bottom first.
            glBlitFramebuffer(0, 0, pp_.width, pp_.height, 0, dh, dw, 0,
                              GL_COLOR_BUFFER_BIT, whole ? GL_NEAREST : GL_LINEAR);
            glEnable(GL_SCISSOR_TEST);
        }
        // The next frame goes where the window's size now allows. The
        // frame shown stays readable for a snapshot: copied before the swap
        // when leaving the window, still offscreen when going to it.
        const bool leave = direct_ && !(windowFits_ && fitted);
        if (leave) CopyWindowToOffscreen();
        SDL_GL_SwapWindow(win_);
        FenceWritten();
        RetirePassedFences();
        ++stats.presents;
        platform::Sys().FrameShown();
        if (swapPaced_) WatchSwapPacing();
        if (leave) {
            direct_ = false;
        } else if (!direct_ && windowFits_ && fitted) {
            direct_ = true;
            shownFromOffscreen_ = true;
        }
        BindCurrentTarget();
        if (target_ == 0) SetViewport(vp_);
    }

    bool DrawsToWindow() const override { return direct_; }

    bool PresentsPaced() const override { return swapPaced_; }

    // ---- Buffers ----
    bool CreateVertexBuffer(int vertices) override {
        if (vertices <= 0) return false;
        batchVerts_ = vertices;
        const GLsizeiptr ring = GLsizeiptr(vertices) * 24 * kRingBatches;
        if (ring != ringSize_ || !vbo_) {
            DropFences();
            UnmapRing();
            ringSize_ = ring;
            if (!MakeRing()) return false;
        }
        if (!mapped_) verts_.assign(std::size_t(vertices), Vertex{});
        return glGetError() == GL_NO_ERROR;
    }
    void ReleaseVertexBuffer() override {
        verts_.clear();
        verts_.shrink_to_fit();
        batchVerts_ = 0;
    }
    // With a persistent mapping the batch is written straight into the ring,
    // where the draw reads it; otherwise into a CPU copy uploaded at the draw.
    Vertex* LockVertexBuffer() override {
        if (batchVerts_ <= 0) return nullptr;
        if (!mapped_) return verts_.data();
        lockOffset_ = Reserve(GLsizeiptr(batchVerts_) * 24);
        reserved_ = true;
        return reinterpret_cast<Vertex*>(mapped_ + lockOffset_);
    }
    void UnlockVertexBuffer() override {}

    bool CreateIndexBuffer(int indices) override {
        idx_.assign(std::size_t(indices), 0);
        return true;
    }
    void ReleaseIndexBuffer() override { idx_.clear(); }
    std::uint16_t* LockIndexBuffer() override {
        return idx_.empty() ? nullptr : idx_.data();
    }
    void UnlockIndexBuffer() override {
        // Quads go to the driver as quads only while the indices are the
        // usual two triangles per quad, split the same way.
        bool usual = !idx_.empty() && idx_.size() % 6 == 0;
        for (std::size_t i = 0; usual && i < idx_.size(); i += 6) {
            const int n = int(i / 6 * 4);
            const int want[6] = {n, n + 1, n + 2, n + 2, n + 3, n};
            for (int k = 0; k < 6; ++k) usual = usual && idx_[i + std::size_t(k)] == want[k];
        }
        nativeQuads_ = quadsAvailable_ && usual;
        glBindVertexArray(vao_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     GLsizeiptr(idx_.size() * sizeof(std::uint16_t)),
                     idx_.data(), GL_STATIC_DRAW);
    }

    bool ReadBackBuffer(std::vector<std::uint32_t>* pixels, int* width,
                        int* height) override {
        if (!bbFbo_) return false;
        pixels->assign(std::size_t(pp_.width) * pp_.height, 0);
        const bool window = direct_ && !shownFromOffscreen_;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, window ? 0 : bbFbo_);
        if (window) glReadBuffer(GL_BACK);
        glReadPixels(0, 0, pp_.width, pp_.height, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, pixels->data());
        if (window) FlipRows(pixels->data(), pp_.width, pp_.height);
        BindCurrentTarget();
        *width = pp_.width;
        *height = pp_.height;
        return true;
    }

protected:
    void ApplyBlend() override {
        glBlendFunc(GL_SRC_ALPHA,
                    blendInvSrcAlpha_ ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
    }
    void ApplyColorOp() override { progs_[kBlended].stale = true; }
    void ApplyDepth() override {
        if (depthTest_)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        glDepthMask(depthWrite_ ? GL_TRUE : GL_FALSE);
    }
    void ApplyFilter() override {
        glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER,
                            linearFilter_ ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER,
                            linearFilter_ ? GL_LINEAR_MIPMAP_NEAREST
                                          : GL_NEAREST_MIPMAP_NEAREST);
    }
    void ApplyTexture() override {
        RebindTexture();
        std::erase_if(zombies_, [this](const std::pair<TexId, GLuint>& z) {
            if (z.first == texture_) return false;
            glDeleteTextures(1, &z.second);
            return true;
        });
    }
    void DoDraw(PrimKind kind, int primitives, int vertices) override {
        if (OnWindow()) shownFromOffscreen_ = false;
        int n = kind == PrimKind::Lines       ? primitives * 2
                : kind == PrimKind::Triangles ? primitives * 3
                                              : vertices;
        n = std::min(n, batchVerts_);
        if (n <= 0) return;
        const GLsizeiptr bytes = GLsizeiptr(n) * 24;
        if (mapped_) {
            // Drawn where the lock put it; a second draw without a new lock
            // draws the same vertices again.
            if (reserved_) ringPos_ += std::uint64_t(bytes);  // the lock left it at lockOffset_
            reserved_ = false;
        } else {
            lockOffset_ = Reserve(bytes);
            glBindBuffer(GL_ARRAY_BUFFER, vbo_);
            void* dst = glMapBufferRange(GL_ARRAY_BUFFER, lockOffset_, bytes,
                                         GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT |
                                             GL_MAP_INVALIDATE_RANGE_BIT);
            if (!dst) return;
            std::memcpy(dst, verts_.data(), std::size_t(bytes));
            glUnmapBuffer(GL_ARRAY_BUFFER);
            ringPos_ += std::uint64_t(bytes);
        }
        const GLint base = GLint(lockOffset_ / 24);
        const GTexture* tex = nullptr;
        if (texture_ && software_ && kind == PrimKind::IndexedQuads) {
            auto it = textures_.find(texture_);
            if (it != textures_.end()) tex = &it->second;
        }
        const bool opaque = kind == PrimKind::IndexedQuads && DrawsOpaque(tex, n);
        UseProgram(opaque ? kOpaque : kBlended);
        if (opaque) ++stats.unblendedDraws;
        const bool point = kind == PrimKind::IndexedQuads && TexelsOnPixels(tex, n);
        if (point != pointBound_) {
            glBindSampler(0, point ? pointSampler_ : sampler_);
            pointBound_ = point;
        }
        if (point) ++stats.pointSampledDraws;
        switch (kind) {
        case PrimKind::Lines: glDrawArrays(GL_LINES, base, n); break;
        case PrimKind::Triangles: glDrawArrays(GL_TRIANGLES, base, n); break;
        case PrimKind::IndexedQuads: {
            int count = std::min<int>(primitives * 3, int(idx_.size()));
            // The driver splits quad (0,1,2,3) into (0,1,2) and (0,2,3): the
            // triangles of the index list, each from another first corner.
            if (nativeQuads_)
                glDrawArrays(kGlQuads, base, std::min(n, count / 6 * 4));
            else
                glDrawElementsBaseVertex(GL_TRIANGLES, count, GL_UNSIGNED_SHORT,
                                         nullptr, base);
            break;
        }
        }
    }

private:
    // Some drivers accept a swap interval and then ignore it (software GL,
    // virtual displays). A run of presents each under half a refresh
    // period cannot have waited for a retrace.
    void WatchSwapPacing() {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (lastPresent_) {
            const double sec = double(now - lastPresent_) /
                               double(SDL_GetPerformanceFrequency());
            if (sec * refreshHz_ < 0.5) {
                if (++fastPresents_ >= kFastPresentsToGiveUp)
                    swapPaced_ = false;
            } else if (sec * refreshHz_ > 0.75) {
                fastPresents_ = 0;
            }
        }
        lastPresent_ = now;
    }
    static void FlipRows(std::uint32_t* px, int w, int h) {
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(px + std::size_t(y) * w, px + std::size_t(y + 1) * w,
                             px + std::size_t(h - 1 - y) * w);
    }
    bool WindowHasPresentSize() {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(win_, &dw, &dh);
        return dw == pp_.width && dh == pp_.height;
    }
    void CopyWindowToOffscreen() {
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, bbFbo_);
        glBlitFramebuffer(0, 0, pp_.width, pp_.height, 0, pp_.height,
                          pp_.width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glEnable(GL_SCISSOR_TEST);
    }
    // The window can stand in for the back buffer when it holds what the
    // back buffer must (no depth or alpha asked for that it lacks) and a
    // swap leaves its back buffer as drawn, which snapshots after a
    // present rely on. Tried with two near-black clears.
    bool WindowCanBeBackBuffer() {
        if (pp_.depth) return false;
        if (pp_.format == Format::A8R8G8B8 || pp_.format == Format::A1R5G5B5 ||
            pp_.format == Format::A4R4G4B4) {
            GLint alpha = 0;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glGetFramebufferAttachmentParameteriv(
                GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                &alpha);
            if (alpha < 8) return false;
        }
        if (swapKeepsBackBuffer_ < 0) swapKeepsBackBuffer_ = ProbeSwapKeepsBackBuffer();
        return swapKeepsBackBuffer_ == 1;
    }
    int ProbeSwapKeepsBackBuffer() {
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
        SDL_GL_SetSwapInterval(0);
        bool kept = true;
        const std::uint32_t probes[] = {0xFF010203u, 0xFF030102u};
        for (std::uint32_t c : probes) {
            glClearColor(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f,
                         (c & 0xFF) / 255.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(win_);
            std::uint32_t got = 0;
            glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &got);
            if ((got | 0xFF000000u) != c) kept = false;
        }
        glEnable(GL_SCISSOR_TEST);
        return kept ? 1 : 0;
    }
    // ---- Programs ----
    // Uniforms are kept here and sent to a program when it next draws, so
    // both programs see the same transforms whichever is in use.
    enum { kBlended = 0, kOpaque = 1 };
    struct Program {
        GLuint id = 0;
        GLint mvp = -1, shift = -1, flipY = -1, colorAdd = -1;
        bool stale = true;
    };
    static bool MakeProgram(Program* p, const char* fragment) {
        GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
        GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
        if (!vs || !fs) {
            if (vs) glDeleteShader(vs);
            if (fs) glDeleteShader(fs);
            return false;
        }
        GLuint id = glCreateProgram();
        glAttachShader(id, vs);
        glAttachShader(id, fs);
        glLinkProgram(id);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            glDeleteProgram(id);
            return false;
        }
        p->id = id;
        p->mvp = glGetUniformLocation(id, "uMVP");
        p->shift = glGetUniformLocation(id, "uPixelShift");
        p->flipY = glGetUniformLocation(id, "uFlipY");
        p->colorAdd = glGetUniformLocation(id, "uColorAdd");
        glUseProgram(id);
        glUniform1i(glGetUniformLocation(id, "uTex"), 0);
        p->stale = true;
        return true;
    }
    void UseProgram(int which) {
        Program& p = progs_[which];
        if (which != program_) {
            glUseProgram(p.id);
            program_ = which;
            // Blending is off only for the opaque program.
            if (which == kOpaque) glDisable(GL_BLEND); else glEnable(GL_BLEND);
        }
        if (!p.stale) return;
        glUniformMatrix4fv(p.mvp, 1, GL_FALSE, &mvp_.m[0][0]);
        glUniform2f(p.shift, shift_[0], shift_[1]);
        glUniform1f(p.flipY, flipY_);
        if (p.colorAdd >= 0) glUniform1i(p.colorAdd, colorAdd_ ? 1 : 0);
        p.stale = false;
    }
    void UniformsChanged() {
        for (Program& p : progs_) p.stale = true;
    }
    void SetFlipY(float f) {
        if (f == flipY_) return;
        flipY_ = f;
        UniformsChanged();
    }
    // The vertices of the batch being drawn.
    const Vertex* BatchVertices() const {
        return mapped_ ? reinterpret_cast<const Vertex*>(mapped_ + lockOffset_)
                       : verts_.data();
    }
    // An opaque texture under opaque vertices, alpha-blended and colour
    // multiplied, draws exactly what it would unblended. tex: the bound
    // texture's record (null when none is bound, or it is gone).
    bool DrawsOpaque(const GTexture* tex, int vertices) const {
        if (!progs_[kOpaque].id || !blendInvSrcAlpha_ || colorAdd_) return false;
        if (texture_ && !(tex && tex->opaque)) return false;
        // The batch as words: each vertex's colour, a vertex apart.
        const auto* words = reinterpret_cast<const std::uint32_t*>(BatchVertices());
        constexpr std::size_t kStride = sizeof(Vertex) / sizeof(std::uint32_t);
        return AlphaAll255(words + offsetof(Vertex, col) / sizeof(std::uint32_t),
                           std::size_t(vertices), kStride);
    }
    // Whether every quad of the batch shows its texture moved by whole
    // pixels, neither scaled nor turned: each pixel centre then falls on a
    // texel centre, where a filtered sample is that texel. Asked only on a
    // software rasterizer with filtering on and no view transform.
    bool TexelsOnPixels(const GTexture* tex, int vertices) const {
        if (!software_ || !linearFilter_ || !tex || !plainView_) return false;
        const float w = float(tex->desc.width), h = float(tex->desc.height);
        constexpr float kEps = 1.0f / 1024.0f;
        const Vertex* v = BatchVertices();
        for (int q = 0; q + 4 <= vertices; q += 4) {
            const float ox = v[q].x - v[q].tx * w, oy = v[q].y - v[q].ty * h;
            // Negated tests so that NaNs fail them.
            if (!(std::fabs(ox - std::nearbyint(ox)) < kEps) ||
                !(std::fabs(oy - std::nearbyint(oy)) < kEps))
                return false;
            for (int k = 1; k < 4; ++k)
                if (!(std::fabs(v[q + k].x - v[q + k].tx * w - ox) < kEps) ||
                    !(std::fabs(v[q + k].y - v[q + k].ty * h - oy) < kEps))
                    return false;
        }
        return vertices >= 4;
    }
    static bool AllOpaque(const std::uint32_t* px, int pitch, const LockRect& r) {
        for (int y = r.top; y < r.bottom; ++y)
            if (!AlphaAll255(px + std::size_t(y) * std::size_t(pitch) + r.left,
                             std::size_t(r.right - r.left), 1))
                return false;
        return true;
    }
    // Whether count ARGB words, stride words apart, all have alpha 255.
    static bool AlphaAll255(const std::uint32_t* argb, std::size_t count, std::size_t stride) {
        std::uint32_t alpha = 0xFF000000u;
        for (std::size_t i = 0; i < count; ++i) alpha &= argb[i * stride];
        return alpha == 0xFF000000u;
    }

    static bool HasExtension(const char* name) {
        GLint n = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &n);
        for (GLint i = 0; i < n; ++i) {
            const GLubyte* e = glGetStringi(GL_EXTENSIONS, GLuint(i));
            if (e && std::strcmp(reinterpret_cast<const char*>(e), name) == 0) return true;
        }
        return false;
    }
    int Display() {
        int d = SDL_GetWindowDisplayIndex(win_);
        return d < 0 ? 0 : d;
    }
    // What a driver that leaves new storage as it finds it might show.
    static std::vector<std::uint32_t> Poison(const TextureDesc& d) {
        return std::vector<std::uint32_t>(std::size_t(d.width) * std::size_t(d.height), 0xFFFF00FFu);
    }
    // Transparent black, as every texture starts.
    void MakeDefined(GTexture& t) {
        t.undefined = false;
        const std::vector<std::uint32_t> zeros(std::size_t(t.desc.width) * t.desc.height, 0);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.desc.width, t.desc.height, GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, zeros.data());
        if (t.desc.levels > 1) glGenerateMipmap(GL_TEXTURE_2D);
        RebindTexture();
    }
    void RebindTexture() {
        GLuint id = white_;
        if (texture_) {
            auto it = textures_.find(texture_);
            if (it != textures_.end()) {
                // What a draw can see is never left undefined; making it
                // defined binds it again.
                if (it->second.undefined) return MakeDefined(it->second);
                id = it->second.id;
            } else {
                for (auto& z : zombies_)
                    if (z.first == texture_) id = z.second;
            }
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, id);
    }
    bool OnWindow() const { return target_ == 0 && direct_; }
    void BindCurrentTarget() {
        SetFlipY(OnWindow() ? 1.0f : -1.0f);
        if (target_ == 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, direct_ ? 0 : bbFbo_);
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, rtFbo_);
        auto it = textures_.find(target_);
        GLuint rb = 0;
        if (targetDepth_) {
            auto d = depths_.find(targetDepth_);
            if (d != depths_.end()) rb = d->second.rb;
        }
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                               GL_TEXTURE_2D,
                               it != textures_.end() ? it->second.id : 0, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, rb);
    }
    void ApplyAll() {
        program_ = -1;
        UniformsChanged();
        UseProgram(kBlended);
        glBindVertexArray(vao_);
        BindCurrentTarget();
        SetViewport(vp_);
        ApplyBlend();
        ApplyColorOp();
        ApplyDepth();
        ApplyFilter();
        RebindTexture();
        SetTransforms(Matrix::Identity(), Matrix::Identity());
    }
    void DestroyBackBuffer() {
        if (bbFbo_) glDeleteFramebuffers(1, &bbFbo_);
        if (bbColor_) glDeleteRenderbuffers(1, &bbColor_);
        if (bbDepth_) glDeleteRenderbuffers(1, &bbDepth_);
        bbFbo_ = bbColor_ = bbDepth_ = 0;
    }

    SDL_Window* win_;
    SDL_GLContext ctx_;
    Program progs_[2];
    int program_ = -1;
    Matrix mvp_ = Matrix::Identity();
    float shift_[2] = {0, 0};
    float flipY_ = 1.0f;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, sampler_ = 0, pointSampler_ = 0, white_ = 0;
    const bool software_;     // a software rasterizer
    bool plainView_ = true;   // no view transform
    bool pointBound_ = false; // pointSampler_ is bound
    GLuint bbFbo_ = 0, bbColor_ = 0, bbDepth_ = 0, rtFbo_ = 0;
    GLint maxTex_ = 0;
    DepthId targetDepth_ = 0;
    TexId nextId_ = 1;
    std::unordered_map<TexId, GTexture> textures_;
    std::unordered_map<DepthId, GDepth> depths_;
    // Released while bound: deleted once another texture is set.
    std::vector<std::pair<TexId, GLuint>> zombies_;
    VertexStore verts_;
    std::vector<std::uint16_t> idx_;
    const bool quadsAvailable_;

    // ---- Vertex ring ----
    // Batches are written one after another round a ring without waiting
    // for the GPU. A fence set at each present (or mid-frame, when one frame
    // alone goes round the ring) guards what the GPU may still be reading
    // until the ring comes back to it; on a frame-paced ring those fences
    // have long passed, so nothing waits and no extra flush splits a frame.
    struct InFlight {
        GLsync fence;
        std::uint64_t start, end;  // ring positions written before the fence
    };
    bool MakeRing() {
        if (vbo_) glDeleteBuffers(1, &vbo_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
#ifndef __EMSCRIPTEN__
        if (bufferStorage_) {
            const GLbitfield flags =
                GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
            glBufferStorage(GL_ARRAY_BUFFER, ringSize_, nullptr, flags);
            mapped_ = static_cast<std::uint8_t*>(
                glMapBufferRange(GL_ARRAY_BUFFER, 0, ringSize_, flags));
        }
#endif
        if (!mapped_) glBufferData(GL_ARRAY_BUFFER, ringSize_, nullptr, GL_STREAM_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, (void*)0);
        // ARGB in a little-endian word is B, G, R, A in memory.
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 24, (void*)12);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 24, (void*)16);
        ringPos_ = unfenced_ = 0;
        reserved_ = false;
        return true;
    }
    void UnmapRing() {
        if (!mapped_) return;
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glUnmapBuffer(GL_ARRAY_BUFFER);
        mapped_ = nullptr;
    }
    // Where `bytes` can be written now: never across the ring's end, never
    // over what a fence not yet passed still guards.
    GLsizeiptr Reserve(GLsizeiptr bytes) {
        const std::uint64_t size = std::uint64_t(ringSize_);
        // Whole vertices that start on a cache line (the mapping itself is
        // at least 64-byte aligned); the ring's size is a multiple of this.
        constexpr std::uint64_t kStep = std::lcm(std::uint64_t(24), std::uint64_t(kVertexAlign));
        static_assert(24 * kRingBatches % kStep == 0);
        ringPos_ = (ringPos_ + kStep - 1) / kStep * kStep;
        if (ringPos_ % size + std::uint64_t(bytes) > size)
            ringPos_ += size - ringPos_ % size;
        const std::uint64_t end = ringPos_ + std::uint64_t(bytes);
        if (end > size) {
            const std::uint64_t limit = end - size;
            if (unfenced_ < limit && ringPos_ > unfenced_) FenceWritten();
            while (!inFlight_.empty() && inFlight_.front().start < limit) {
                if (GLsync f = inFlight_.front().fence) {
                    glClientWaitSync(f, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceWaitNs);
                    glDeleteSync(f);
                }
                inFlight_.pop_front();
            }
        }
        return GLsizeiptr(ringPos_ % size);
    }
    void FenceWritten() {
        if (ringPos_ <= unfenced_) return;
        inFlight_.push_back({glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0), unfenced_, ringPos_});
        unfenced_ = ringPos_;
    }
    // Fences the GPU has passed are let go at once.
    void RetirePassedFences() {
        while (!inFlight_.empty()) {
            GLsync f = inFlight_.front().fence;
            if (f) {
                const GLenum r = glClientWaitSync(f, 0, 0);
                if (r != GL_ALREADY_SIGNALED && r != GL_CONDITION_SATISFIED) break;
                glDeleteSync(f);
            }
            inFlight_.pop_front();
        }
    }
    void DropFences() {
        for (InFlight& i : inFlight_)
            if (i.fence) glDeleteSync(i.fence);
        inFlight_.clear();
        unfenced_ = ringPos_;
    }

    // Thirty-two full batches round: three frames of 10,000 quads.
    static constexpr int kRingBatches = 32;
    static constexpr GLuint64 kFenceWaitNs = 1'000'000'000;
    std::deque<InFlight> inFlight_;
    std::uint64_t ringPos_ = 0;   // next byte written, counted from the start
    std::uint64_t unfenced_ = 0;  // written since the last fence
    GLsizeiptr ringSize_ = 0;
    GLsizeiptr lockOffset_ = 0;
    bool reserved_ = false;       // a lock's room not yet drawn from
    std::uint8_t* mapped_ = nullptr;
    bool bufferStorage_ = false;
    int batchVerts_ = 0;
    static constexpr int kFastPresentsToGiveUp = 8;
    bool direct_ = false;      // drawing straight to the window
    // Just gone to the window: the last frame is still only offscreen.
    bool shownFromOffscreen_ = false;
    bool windowFits_ = false;  // the window may stand in for the back buffer
    int swapKeepsBackBuffer_ = -1;  // unknown until probed
    bool swapPaced_ = false;
    int fastPresents_ = 0;
    Uint64 lastPresent_ = 0;
    int refreshHz_ = 60;
};

}  // namespace

namespace {
// GL drivers, software ones most of all, build each frame's command lists in
// memory they free again at the end of the frame. With the C library's
// default the freed top of the heap goes back to the system every frame and
// is faulted back in, zeroed, on the next: for 10,000 sprites that is more
// than half of the drawing thread's time. Keep up to 64 MiB of freed heap
// for reuse; blocks of 4 MiB and more still come and go as mappings.
void KeepFrameMemory() {
#if defined(__GLIBC__)
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 4 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)once;
#endif
}
}  // namespace

std::unique_ptr<Device> CreateGlDevice(platform::Window* window) {
    KeepFrameMemory();
    auto* sdl = static_cast<SDL_Window*>(window->NativeHandle());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kMinMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kProfile);
    SDL_GLContext ctx = SDL_GL_CreateContext(sdl);
    if (!ctx) return nullptr;
    if (SDL_GL_MakeCurrent(sdl, ctx) != 0) {
        SDL_GL_DeleteContext(ctx);
        return nullptr;
    }
    const bool software = SoftwareRenderer();
    bool quads = false;
#ifndef __EMSCRIPTEN__
    // A software rasterizer fills GL quads a third faster than the same
    // triangles from an index list, and it sets them up in half the time;
    // quads need a compatibility context. GPUs keep the core one.
    if (software) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GLContext compat = SDL_GL_CreateContext(sdl);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kProfile);
        GLint major = 0, minor = 0;
        if (compat && SDL_GL_MakeCurrent(sdl, compat) == 0) {
            glGetIntegerv(GL_MAJOR_VERSION, &major);
            glGetIntegerv(GL_MINOR_VERSION, &minor);
        }
        if (major > kMinMajor || (major == kMinMajor && minor >= kMinMinor)) {
            SDL_GL_DeleteContext(ctx);
            ctx = compat;
            quads = true;
        } else {
            if (compat) SDL_GL_DeleteContext(compat);
            if (SDL_GL_MakeCurrent(sdl, ctx) != 0) {
                SDL_GL_DeleteContext(ctx);
                return nullptr;
            }
        }
    }
#endif
    auto dev = std::make_unique<GlDevice>(sdl, ctx, software, quads);
    if (!dev->Setup()) return nullptr;
    return dev;
}

}  // namespace gpu
