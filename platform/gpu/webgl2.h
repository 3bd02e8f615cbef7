// The GL 3.3 device's calls on WebGL 2 (OpenGL ES 3.0 in the browser).
//
// gl_device.cpp includes this instead of the desktop GL header when built
// with Emscripten; the macros below route the few calls WebGL 2 lacks or
// restricts through small stand-ins, so the device keeps one body:
//   - BGRA textures and read-backs: WebGL takes and gives RGBA bytes only,
//     so uploads and reads swap red and blue on the CPU;
//   - the alpha swizzle of alpha-less formats: forced to opaque on upload;
//   - mapped buffer ranges: a CPU staging copy written with glBufferSubData;
//   - indexed draws with a base vertex: the attributes are re-pointed;
//   - clear depth and depth range take floats; one draw buffer is a list
//     of one; fences are not needed (see FenceSync);
//   - the swap: hands the frame to the browser and resumes on its next
//     animation frame (or at once without vsync); the swap interval is
//     remembered here rather than set on a main loop the page does not have.
// Shaders are GLSL ES 3.00: kGlslHeader replaces the desktop "#version"
// line, and vertex colours arrive as RGBA bytes of a BGRA word.
// Not supported: BGRA vertex data outside attribute pointers, render
// targets of alpha-less formats reading back an alpha of one.
#pragma once

#include <GLES3/gl3.h>
#include <SDL.h>

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif
#ifndef GL_BACK_LEFT
#define GL_BACK_LEFT GL_BACK  // the default framebuffer's one colour buffer
#endif
#ifndef GL_UNSIGNED_INT_8_8_8_8_REV
#define GL_UNSIGNED_INT_8_8_8_8_REV 0x8367
#endif

namespace webgl2 {

constexpr const char* kGlslHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "#define VERTEX_COLOR(c) ((c).bgra)\n";
constexpr int kMinMajor = 3, kMinMinor = 0;

void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                GLsizei height, GLint border, GLenum format, GLenum type, const void* data);
void TexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width,
                   GLsizei height, GLenum format, GLenum type, const void* data);
void ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                GLenum type, void* data);
void TexParameteri(GLenum target, GLenum name, GLint value);
void BindTexture(GLenum target, GLuint texture);
void DeleteTextures(GLsizei n, const GLuint* textures);
void PixelStorei(GLenum name, GLint value);
void VertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized,
                         GLsizei stride, const void* pointer);
void* MapBufferRange(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access);
GLboolean UnmapBuffer(GLenum target);
void DrawElementsBaseVertex(GLenum mode, GLsizei count, GLenum type, const void* indices,
                            GLint baseVertex);
inline void ClearDepth(double d) { glClearDepthf(GLfloat(d)); }
inline void DepthRange(double n, double f) { glDepthRangef(GLfloat(n), GLfloat(f)); }
inline void DrawBuffer(GLenum buffer) { glDrawBuffers(1, &buffer); }
// Buffer writes go through a CPU copy (UnmapBuffer), never mapped memory
// the GPU may still read: there is nothing to fence.
inline GLsync FenceSync(GLenum, GLbitfield) { return nullptr; }
inline GLenum ClientWaitSync(GLsync, GLbitfield, GLuint64) { return GL_ALREADY_SIGNALED; }
void SwapWindow(SDL_Window* window);
int SetSwapInterval(int interval);

}  // namespace webgl2

#ifndef SJ_WEBGL2_NO_MACROS
#define glTexImage2D webgl2::TexImage2D
#define glTexSubImage2D webgl2::TexSubImage2D
#define glReadPixels webgl2::ReadPixels
#define glTexParameteri webgl2::TexParameteri
#define glBindTexture webgl2::BindTexture
#define glDeleteTextures webgl2::DeleteTextures
#define glPixelStorei webgl2::PixelStorei
#define glVertexAttribPointer webgl2::VertexAttribPointer
#define glMapBufferRange webgl2::MapBufferRange
#define glUnmapBuffer webgl2::UnmapBuffer
#define glDrawElementsBaseVertex webgl2::DrawElementsBaseVertex
#define glClearDepth webgl2::ClearDepth
#define glDepthRange webgl2::DepthRange
#define glDrawBuffer webgl2::DrawBuffer
#define glFenceSync webgl2::FenceSync
#define glClientWaitSync webgl2::ClientWaitSync
#define SDL_GL_SwapWindow webgl2::SwapWindow
#define SDL_GL_SetSwapInterval webgl2::SetSwapInterval
#endif
