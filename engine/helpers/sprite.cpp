/*
 * Draws a rectangle of a texture as one four-corner quad. Construction and SetTexture read the
 * texture's pixel size, and SetQuadTexCoords turns the pixel rectangle into normalized coordinates
 * and reapplies the flip flags. Colour, depth and blend live in the quad and persist between
 * draws. Every render call ends in RenderCorners, which writes the four positions and submits the
 * quad, so hot spot, scale and rotation only change where the corners land. Each sprite holds its
 * own engine reference and releases it in the destructor.
 */
#include "engine/helpers/sprite.h"

#include <cmath>
#include <utility>

#include "engine/helpers/engine_access.h"

// Every corner starts at depth 0.5 and opaque white, so an untinted sprite shows the texture
// unchanged. The size must be read before the coordinates are set, because they divide by it.
Sprite::Sprite(TextureHandle tex, float x, float y, float w, float h)
    : engine(helpers::AcquireEngine()), tx(x), ty(y), width(w), height(h) {
    quad.tex = tex;
    quad.blend = BLEND_DEFAULT;
    for (Vertex& v : quad.v) {
        v.z = 0.5f;
        v.col = 0xFFFFFFFF;
    }
    ReadSurfaceSize();
    SetQuadTexCoords(tx, ty, width, height);
}

// Takes its own engine reference instead of sharing other's, matching the Release in the
// destructor.
Sprite::Sprite(const Sprite& other)
    : engine(helpers::AcquireEngine()),
      quad(other.quad),
      tx(other.tx),
      ty(other.ty),
      width(other.width),
      height(other.height),
      texWidth(other.texWidth),
      texHeight(other.texHeight),
      hotX(other.hotX),
      hotY(other.hotY),
      xFlip(other.xFlip),
      yFlip(other.yFlip),
      hotSpotFlip(other.hotSpotFlip) {}

Sprite& Sprite::operator=(const Sprite& other) {
    if (this == &other) return *this;
    // The engine reference stays ours; everything else is copied.
    quad = other.quad;
    tx = other.tx;
    ty = other.ty;
    width = other.width;
    height = other.height;
    texWidth = other.texWidth;
    texHeight = other.texHeight;
    hotX = other.hotX;
    hotY = other.hotY;
    xFlip = other.xFlip;
    yFlip = other.yFlip;
    hotSpotFlip = other.hotSpotFlip;
    return *this;
}

Sprite::~Sprite() {
    if (engine) engine->Release();
}

// With no texture or no engine, both sizes stay 1 and the texture coordinates equal the pixel
// rectangle.
void Sprite::ReadSurfaceSize() {
    texWidth = 1.0f;
    texHeight = 1.0f;
    if (quad.tex && engine) {
        // A texture whose size cannot be read keeps 1 so the coordinates
        // stay finite.
        int w = engine->Texture_GetWidth(quad.tex, false);
        int h = engine->Texture_GetHeight(quad.tex, false);
        if (w > 0) texWidth = float(w);
        if (h > 0) texHeight = float(h);
    }
}

// Corners 0 to 3 run top-left, top-right, bottom-right, bottom-left. On a texture 256 pixels wide,
// x 64 and w 32 give u from 0.25 to 0.375.
void Sprite::SetQuadTexCoords(float x, float y, float w, float h) {
    float u1 = x / texWidth;
    float v1 = y / texHeight;
    float u2 = (x + w) / texWidth;
    float v2 = (y + h) / texHeight;
    quad.v[0].tx = u1;
    quad.v[0].ty = v1;
    quad.v[1].tx = u2;
    quad.v[1].ty = v1;
    quad.v[2].tx = u2;
    quad.v[2].ty = v2;
    quad.v[3].tx = u1;
    quad.v[3].ty = v2;
    if (xFlip) SwapTexCoordsX();
    if (yFlip) SwapTexCoordsY();
}

// Exchanges the left and right corners' coordinates. Doing it twice restores them, which is why
// SetFlip calls it only when the flag changes.
void Sprite::SwapTexCoordsX() {
    std::swap(quad.v[0].tx, quad.v[1].tx);
    std::swap(quad.v[0].ty, quad.v[1].ty);
    std::swap(quad.v[3].tx, quad.v[2].tx);
    std::swap(quad.v[3].ty, quad.v[2].ty);
}

void Sprite::SwapTexCoordsY() {
    std::swap(quad.v[0].tx, quad.v[3].tx);
    std::swap(quad.v[0].ty, quad.v[3].ty);
    std::swap(quad.v[1].tx, quad.v[2].tx);
    std::swap(quad.v[1].ty, quad.v[2].ty);
}

void Sprite::Draw() {
    if (engine) engine->Gfx_RenderQuad(&quad);
}

// The hot spot lands at (x, y). With hot spot (16, 16) on a 32 by 32 sprite, Render(100, 100)
// fills 84..116 on both axes.
void Sprite::Render(float x, float y) {
    RenderStretched(x - hotX, y - hotY, x + width - hotX, y + height - hotY);
}

void Sprite::RenderTransformed(float x, float y, float rot, float hscale,
                               float vscale) {
    // Corner offsets are taken from the hot spot, which makes it the centre of scaling and
    // rotation. Width 32, hot spot x 16 and hscale 2 give x offsets from -32 to 32.
    if (vscale == 0.0f) vscale = hscale;
    float x1 = -hotX * hscale;
    float y1 = -hotY * vscale;
    float x2 = (width - hotX) * hscale;
    float y2 = (height - hotY) * vscale;
    // Each corner offset is rotated by the standard 2D rotation matrix and then moved to (x, y). A
    // zero angle skips the trigonometry and draws axis-aligned.
    if (rot != 0.0f) {
        float c = std::cos(rot);
        float s = std::sin(rot);
        RenderCorners(x + x1 * c - y1 * s, y + x1 * s + y1 * c,
                      x + x2 * c - y1 * s, y + x2 * s + y1 * c,
                      x + x2 * c - y2 * s, y + x2 * s + y2 * c,
                      x + x1 * c - y2 * s, y + x1 * s + y2 * c);
    } else {
        RenderStretched(x + x1, y + y1, x + x2, y + y2);
    }
}

void Sprite::RenderStretched(float x1, float y1, float x2, float y2) {
    RenderCorners(x1, y1, x2, y1, x2, y2, x1, y2);
}

void Sprite::RenderCorners(float x0, float y0, float x1, float y1, float x2,
                           float y2, float x3, float y3) {
    quad.v[0].x = x0;
    quad.v[0].y = y0;
    quad.v[1].x = x1;
    quad.v[1].y = y1;
    quad.v[2].x = x2;
    quad.v[2].y = y2;
    quad.v[3].x = x3;
    quad.v[3].y = y3;
    Draw();
}

void Sprite::SetColor(std::uint32_t color, int corner) {
    // Corners other than -1 and 0..3 are ignored.
    if (corner == -1) {
        for (Vertex& v : quad.v) v.col = color;
    } else if (corner >= 0 && corner < 4) {
        quad.v[corner].col = color;
    }
}

void Sprite::SetZ(float z, int corner) {
    if (corner == -1) {
        for (Vertex& v : quad.v) v.z = z;
    } else if (corner >= 0 && corner < 4) {
        quad.v[corner].z = z;
    }
}

void Sprite::SetBlendMode(int blend) { quad.blend = blend; }

void Sprite::SetHotSpot(float x, float y) {
    hotX = x;
    hotY = y;
}

void Sprite::SetFlip(bool flipX, bool flipY, bool flipHotSpot) {
    // The hot spot is kept mirrored on exactly the axes that are flipped
    // while hot-spot flipping is on: undo the old mirroring with the old
    // flags, then mirror again with the new ones, so flipping back and
    // forth always restores the original hot spot.
    if (hotSpotFlip) {
        if (xFlip) hotX = width - hotX;
        if (yFlip) hotY = height - hotY;
    }
    hotSpotFlip = flipHotSpot;
    if (hotSpotFlip) {
        if (flipX) hotX = width - hotX;
        if (flipY) hotY = height - hotY;
    }
    // A flag is toggled only when it differs from the request, since each swap inverts the current
    // mirroring.
    if (flipX != xFlip) {
        SwapTexCoordsX();
        xFlip = !xFlip;
    }
    if (flipY != yFlip) {
        SwapTexCoordsY();
        yFlip = !yFlip;
    }
}

// The size is re-read, and the coordinates are recomputed from the unchanged pixel rectangle, so
// the same region of the new texture is shown.
void Sprite::SetTexture(TextureHandle tex) {
    quad.tex = tex;
    ReadSurfaceSize();
    SetQuadTexCoords(tx, ty, width, height);
}

void Sprite::SetTextureRect(float x, float y, float w, float h) {
    tx = x;
    ty = y;
    width = w;
    height = h;
    // The flip flags are reapplied to the new coordinates, so mirroring survives the change.
    SetQuadTexCoords(tx, ty, width, height);
}

void Sprite::GetTextureRect(float* x, float* y, float* w, float* h) const {
    if (x) *x = tx;
    if (y) *y = ty;
    if (w) *w = width;
    if (h) *h = height;
}

std::uint32_t Sprite::GetColor(int corner) const {
    // An out-of-range corner reads corner 0 instead of failing.
    if (corner < 0 || corner > 3) corner = 0;
    return quad.v[corner].col;
}

float Sprite::GetZ(int corner) const {
    if (corner < 0 || corner > 3) corner = 0;
    return quad.v[corner].z;
}

void Sprite::GetHotSpot(float* x, float* y) const {
    if (x) *x = hotX;
    if (y) *y = hotY;
}

void Sprite::GetFlip(bool* flipX, bool* flipY) const {
    if (flipX) *flipX = xFlip;
    if (flipY) *flipY = yFlip;
}
