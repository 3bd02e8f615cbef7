// Sprite: a rectangle of a texture drawn as one quad.
//
// The quad is kept ready between draws (texture coordinates, colours, depth,
// blend mode); drawing only fills in the four corner positions and hands the
// quad to the engine's batch. A sprite does not own its texture.
#pragma once

#include <cstdint>

#include "engine/engine.h"

class Sprite {
public:
    // (x, y, w, h) is the texture rectangle in pixels of the source image.
    // tex may be 0: the sprite then draws untextured with its vertex colours.
    Sprite(TextureHandle tex, float x, float y, float w, float h);
    Sprite(const Sprite& other);
    Sprite& operator=(const Sprite& other);
    virtual ~Sprite();

    void Render(float x, float y);
    // Rotated by rot radians (clockwise on screen) and scaled about the hot
    // spot; vscale 0 means the same as hscale.
    void RenderTransformed(float x, float y, float rot, float hscale = 1.0f,
                           float vscale = 0.0f);
    // Fills (x1, y1)-(x2, y2); the hot spot is ignored.
    void RenderStretched(float x1, float y1, float x2, float y2);
    // Corners of the top-left, top-right, bottom-right and bottom-left of the
    // texture rectangle.
    void RenderCorners(float x0, float y0, float x1, float y1, float x2,
                       float y2, float x3, float y3);

    // Colour (ARGB) of vertex corner 0..3, or of all four with -1.
    void SetColor(std::uint32_t color, int corner = -1);
    void SetZ(float z, int corner = -1);
    void SetBlendMode(int blend);
    void SetHotSpot(float x, float y);
    // Mirrors the picture; with flipHotSpot the hot spot is mirrored along.
    void SetFlip(bool flipX, bool flipY, bool flipHotSpot = false);
    // Changes the texture; the rectangle stays in pixels and the texture
    // coordinates follow the new surface size.
    void SetTexture(TextureHandle tex);
    // Changes the texture rectangle (and with it the drawn size); the
    // mirroring stays.
    void SetTextureRect(float x, float y, float w, float h);

    TextureHandle GetTexture() const { return quad.tex; }
    void GetTextureRect(float* x, float* y, float* w, float* h) const;
    std::uint32_t GetColor(int corner = 0) const;
    float GetZ(int corner = 0) const;
    int GetBlendMode() const { return quad.blend; }
    void GetHotSpot(float* x, float* y) const;
    void GetFlip(bool* flipX, bool* flipY) const;
    bool GetHotSpotFlip() const { return hotSpotFlip; }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    // The quad as the last draw left it.
    const Quad& GetQuad() const { return quad; }

protected:
    // Points the quad's texture coordinates at the rectangle (x, y, w, h)
    // without touching the stored rectangle, then mirrors them as the flip
    // flags say.
    void SetQuadTexCoords(float x, float y, float w, float h);
    void Draw();

    Engine* engine = nullptr;

    Quad quad{};
    float tx = 0, ty = 0;
    float width = 0, height = 0;
    float texWidth = 1, texHeight = 1;
    float hotX = 0, hotY = 0;
    bool xFlip = false, yFlip = false, hotSpotFlip = false;

private:
    void ReadSurfaceSize();
    void SwapTexCoordsX();
    void SwapTexCoordsY();
};
