// Shared pieces of the graphics tests: an engine whose graphics part runs
// on the headless device (or on GL over an SDL window the test made), quads,
// and image fixtures made on the fly.
#pragma once

#include <openjpeg.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/engine_impl.h"
#include "engine/engine.h"
#include "platform/gpu/gpu.h"
#include "platform/window/window.h"
#include "tests/support/png_files.h"
#include "tests/support/test_files.h"

namespace gfxtest {

// An engine object whose graphics part the test starts and stops itself.
class TestEngine {
public:
    explicit TestEngine(platform::Window* window = nullptr)
        : TestEngine(static_cast<EngineImpl*>(EngineCreate(ENGINE_VERSION)), window) {}
    // An engine made for the test (EngineImpl::New), released like one
    // from EngineCreate; there is only ever one at a time.
    TestEngine(EngineImpl* made, platform::Window* window) : e(made) {
        e->window = window;
        e->windowed = true;
    }
    ~TestEngine() {
        e->gfx.ReleaseGraphics();
        e->window = nullptr;
        e->Release();
    }
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    // Log into a file of our own, so lines and posted errors can be read.
    void LogTo(const std::string& path) {
        std::snprintf(e->logFile, sizeof(e->logFile), "%s", path.c_str());
        std::FILE* f = std::fopen(path.c_str(), "w");
        if (f) std::fclose(f);
    }
    Graphics& gfx() { return e->gfx; }
    gpu::Device& dev() { return *e->gfx.Device(); }
    Engine* api() { return e; }

    EngineImpl* e;
};

using sjtest::ReadFile;

inline std::string TempPath(const std::string& name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/sjgfx_" +
           std::to_string(::getpid()) + "_" + name;
}

inline Quad MakeQuad(float x, float y, float w, float h, TextureHandle tex,
                     int blend = BLEND_DEFAULT,
                     std::uint32_t col = 0xFFFFFFFFu, float z = 0.5f,
                     float tw = 1.0f, float th = 1.0f) {
    Quad q{};
    q.v[0] = Vertex{x, y, z, col, 0.0f, 0.0f};
    q.v[1] = Vertex{x + w, y, z, col, tw, 0.0f};
    q.v[2] = Vertex{x + w, y + h, z, col, tw, th};
    q.v[3] = Vertex{x, y + h, z, col, 0.0f, th};
    q.tex = tex;
    q.blend = blend;
    return q;
}

inline Triple MakeTriple(TextureHandle tex, int blend = BLEND_DEFAULT) {
    Triple t{};
    t.v[0] = Vertex{0, 0, 0.5f, 0xFFFFFFFFu, 0, 0};
    t.v[1] = Vertex{10, 0, 0.5f, 0xFFFFFFFFu, 1, 0};
    t.v[2] = Vertex{0, 10, 0.5f, 0xFFFFFFFFu, 0, 1};
    t.tex = tex;
    t.blend = blend;
    return t;
}

// PNG in memory from ARGB pixels.
inline std::vector<unsigned char> MakePng(int w, int h,
                                          const std::vector<std::uint32_t>& argb) {
    return testpng::EncodeArgb(argb.data(), w, h);
}

// One component of a JPEG 2000 fixture.
struct Component {
    int precision = 8;
    bool sgnd = false;
    int dx = 1, dy = 1;
    std::function<int(int x, int y)> value;
};

// Encodes a lossless JPEG 2000 image with OpenJPEG (codestream or JP2).
inline std::vector<unsigned char> EncodeJpeg2000(
    int w, int h, const std::vector<Component>& comps, bool jp2) {
    std::vector<opj_image_cmptparm_t> parms(comps.size());
    for (std::size_t c = 0; c < comps.size(); ++c) {
        std::memset(&parms[c], 0, sizeof(parms[c]));
        parms[c].dx = OPJ_UINT32(comps[c].dx);
        parms[c].dy = OPJ_UINT32(comps[c].dy);
        parms[c].w = OPJ_UINT32((w + comps[c].dx - 1) / comps[c].dx);
        parms[c].h = OPJ_UINT32((h + comps[c].dy - 1) / comps[c].dy);
        parms[c].prec = OPJ_UINT32(comps[c].precision);
        parms[c].sgnd = comps[c].sgnd ? 1 : 0;
    }
    opj_image_t* image =
        opj_image_create(OPJ_UINT32(comps.size()), parms.data(),
                         comps.size() >= 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY);
    if (!image) return {};
    image->x0 = 0;
    image->y0 = 0;
    image->x1 = OPJ_UINT32(w);
    image->y1 = OPJ_UINT32(h);
    for (std::size_t c = 0; c < comps.size(); ++c) {
        opj_image_comp_t& ic = image->comps[c];
        for (OPJ_UINT32 y = 0; y < ic.h; ++y)
            for (OPJ_UINT32 x = 0; x < ic.w; ++x)
                ic.data[y * ic.w + x] = comps[c].value(int(x), int(y));
    }
    opj_cparameters_t p;
    opj_set_default_encoder_parameters(&p);
    p.tcp_numlayers = 1;
    p.tcp_rates[0] = 0;
    p.cp_disto_alloc = 1;
    p.numresolution = 1;
    p.tcp_mct = 0;
    opj_codec_t* codec = opj_create_compress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    std::string path = TempPath(jp2 ? "fixture.jp2" : "fixture.j2k");
    std::vector<unsigned char> bytes;
    if (codec && opj_setup_encoder(codec, &p, image)) {
        opj_stream_t* s =
            opj_stream_create_default_file_stream(path.c_str(), OPJ_FALSE);
        bool ok = s && opj_start_compress(codec, image, s) &&
                  opj_encode(codec, s) && opj_end_compress(codec, s);
        if (s) opj_stream_destroy(s);
        if (ok) {
            std::string text = ReadFile(path);
            bytes.assign(text.begin(), text.end());
        }
        std::remove(path.c_str());
    }
    if (codec) opj_destroy_codec(codec);
    opj_image_destroy(image);
    return bytes;
}

}  // namespace gfxtest
