// Stand-ins for the GL 3.3 calls WebGL 2 lacks (see webgl2.h).
#ifdef __EMSCRIPTEN__

#define SJ_WEBGL2_NO_MACROS 1
#include "platform/gpu/webgl2.h"

#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace webgl2 {

namespace {

// The last pointer given to an attribute index, kept so DrawElementsBaseVertex can shift and
// restore it; set stays false for indices never given one.
struct Attrib {
    bool set = false;
    GLint size = 0;
    GLenum type = 0;
    GLboolean normalized = GL_FALSE;
    GLsizei stride = 0;
    std::uintptr_t offset = 0;
};

constexpr GLuint kMaxAttribs = 16;
// Indices at or above kMaxAttribs still reach GL but are not recorded, so a base-vertex draw does
// not move them.
Attrib attribs[kMaxAttribs];
// Reaches GL only around pass-through uploads, so converted uploads, which are tightly packed,
// always see a row length of 0.
GLint unpackRowLength = 0;
// Follows GL_TEXTURE_2D bindings only, naming the texture the swizzle and conversions apply to.
GLuint boundTexture = 0;
std::unordered_set<GLuint> opaqueTextures;  // alpha read as one
// One mapping at a time: MapBufferRange sets these three and UnmapBuffer writes the bytes back.
std::vector<std::uint8_t> staging;
GLenum stagingTarget = 0;
GLintptr stagingOffset = 0;
std::vector<std::uint32_t> converted;
int swapInterval = 1;

// ARGB words (B, G, R, A in memory) to R, G, B, A bytes.
std::uint32_t Swap(std::uint32_t w) {
    // Keeps alpha and green and exchanges the other two bytes: 0x80112233 becomes 0x80332211.
    // Applied twice it gives the input back, so reads use it too.
    return (w & 0xFF00FF00u) | ((w >> 16) & 0xFFu) | ((w & 0xFFu) << 16);
}

bool IsBgra(GLenum format, GLenum type) {
    return format == GL_BGRA && type == GL_UNSIGNED_INT_8_8_8_8_REV;
}

// A tightly packed RGBA copy of a BGRA upload, rows `unpackRowLength`
// apart when that is set.
const void* Convert(const void* data, GLsizei width, GLsizei height) {
    // Null or empty data goes through unchanged, so GL only allocates.
    if (!data || width <= 0 || height <= 0) return data;
    const auto* src = static_cast<const std::uint32_t*>(data);
    // Source rows are pitch words apart: with a row length of 256 and width 100, row y starts at
    // word y * 256.
    const std::size_t pitch = std::size_t(unpackRowLength > 0 ? unpackRowLength : width);
    // Uploads made before the swizzle was set are not redone.
    const std::uint32_t alpha = opaqueTextures.count(boundTexture) ? 0xFF000000u : 0u;
    // One shared buffer, valid until the next conversion.
    converted.resize(std::size_t(width) * std::size_t(height));
    for (GLsizei y = 0; y < height; ++y)
        for (GLsizei x = 0; x < width; ++x)
            converted[std::size_t(y) * width + x] = Swap(src[y * pitch + x]) | alpha;
    return converted.data();
}

// Suspends the C stack until the browser's next animation frame, which needs an Asyncify build.
EM_ASYNC_JS(void, sj_wait_animation_frame, (), {
    await new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); });
});

}  // namespace

void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                GLsizei height, GLint border, GLenum format, GLenum type, const void* data) {
    if (IsBgra(format, type)) {
        glTexImage2D(target, level, internalFormat, width, height, border, GL_RGBA,
                     GL_UNSIGNED_BYTE, Convert(data, width, height));
        return;
    }
    // The caller's row length is applied for this call only, then GL goes back to 0.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, unpackRowLength);
    glTexImage2D(target, level, internalFormat, width, height, border, format, type, data);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void TexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width,
                   GLsizei height, GLenum format, GLenum type, const void* data) {
    if (IsBgra(format, type)) {
        glTexSubImage2D(target, level, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                        Convert(data, width, height));
        return;
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, unpackRowLength);
    glTexSubImage2D(target, level, x, y, width, height, format, type, data);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                GLenum type, void* data) {
    if (!IsBgra(format, type)) {
        glReadPixels(x, y, width, height, format, type, data);
        return;
    }
    // RGBA bytes land straight in the caller's memory and each word is then swapped in place to
    // BGRA order.
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, data);
    if (!data || width <= 0 || height <= 0) return;
    auto* px = static_cast<std::uint32_t*>(data);
    const std::size_t n = std::size_t(width) * std::size_t(height);
    for (std::size_t i = 0; i < n; ++i) px[i] = Swap(px[i]);
}

void TexParameteri(GLenum target, GLenum name, GLint value) {
    // The swizzle never reaches GL; Convert applies it when data for the bound texture is
    // uploaded.
    if (name == 0x8E45 /* GL_TEXTURE_SWIZZLE_A */) {
        if (value == GL_ONE)
            opaqueTextures.insert(boundTexture);
        else
            opaqueTextures.erase(boundTexture);
        return;
    }
    glTexParameteri(target, name, value);
}

void BindTexture(GLenum target, GLuint texture) {
    if (target == GL_TEXTURE_2D) boundTexture = texture;
    glBindTexture(target, texture);
}

void DeleteTextures(GLsizei n, const GLuint* textures) {
    // Forgetting deleted names keeps a later texture GL gives the same name from inheriting opaque
    // alpha.
    for (GLsizei i = 0; i < n; ++i) opaqueTextures.erase(textures[i]);
    glDeleteTextures(n, textures);
}

void PixelStorei(GLenum name, GLint value) {
    if (name == GL_UNPACK_ROW_LENGTH) {
        unpackRowLength = value;
        return;
    }
    glPixelStorei(name, value);
}

void VertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized,
                         GLsizei stride, const void* pointer) {
    // WebGL refuses GL_BGRA as a size, so four components are passed and kGlslHeader's
    // VERTEX_COLOR reorders them.
    if (size == GLint(GL_BGRA)) size = 4;  // the shader swaps the channels
    if (index < kMaxAttribs)
        attribs[index] = {true, size, type, normalized, stride,
                          reinterpret_cast<std::uintptr_t>(pointer)};
    glVertexAttribPointer(index, size, type, normalized, stride, pointer);
}

// Access bits are ignored and the memory is the staging vector, not the buffer's present bytes;
// the whole range is written back on unmap, bytes left untouched included. A second map before an
// unmap replaces the first.
void* MapBufferRange(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield) {
    if (length <= 0) return nullptr;
    staging.resize(std::size_t(length));
    stagingTarget = target;
    stagingOffset = offset;
    return staging.data();
}

GLboolean UnmapBuffer(GLenum target) {
    // Another target or nothing mapped fails and keeps the staging copy.
    if (target != stagingTarget || staging.empty()) return GL_FALSE;
    glBufferSubData(target, stagingOffset, GLsizeiptr(staging.size()), staging.data());
    staging.clear();
    stagingTarget = 0;
    return GL_TRUE;
}

void DrawElementsBaseVertex(GLenum mode, GLsizei count, GLenum type, const void* indices,
                            GLint baseVertex) {
    // Moves every recorded attribute by base vertices: offset 12, stride 24 and base 100 become
    // 2412, so index 0 reads vertex 100.
    auto point = [](GLint base) {
        for (GLuint i = 0; i < kMaxAttribs; ++i) {
            const Attrib& a = attribs[i];
            if (!a.set) continue;
            const std::uintptr_t at = a.offset + std::uintptr_t(base) * std::uintptr_t(a.stride);
            glVertexAttribPointer(i, a.size, a.type, a.normalized, a.stride,
                                  reinterpret_cast<const void*>(at));
        }
    };
    if (baseVertex != 0) point(baseVertex);
    glDrawElements(mode, count, type, indices);
    // Restores the recorded offsets for later draws.
    if (baseVertex != 0) point(0);
}

void SwapWindow(SDL_Window* window) {
    // SDL would yield with a zero timeout; the browser's animation frame
    // paces the loop instead.
    static const bool ownYield = SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    (void)ownYield;
    SDL_GL_SwapWindow(window);
    // Any non-zero interval waits one animation frame; 0 just yields to the browser.
    if (swapInterval != 0)
        sj_wait_animation_frame();
    else
        emscripten_sleep(0);
}

// Only remembered for SwapWindow; always reports success.
int SetSwapInterval(int interval) {
    swapInterval = interval;
    return 0;
}

}  // namespace webgl2

#endif  // __EMSCRIPTEN__
