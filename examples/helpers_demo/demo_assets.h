// The demo's pictures, font and particle settings, made in code so the demo
// needs no data folder.
#pragma once

#include <string>

#include "engine/engine.h"

// Writes "<folder>/demo.fnt" with its glyph picture "<folder>/demo.tga"
// (a 5 by 7 pixel font drawn at twice the size) and "<folder>/sparks.ps".
// Returns false when a file cannot be written.
bool WriteDemoFiles(const std::string& folder);

// A 64 by 64 ball with a soft shadow, drawn into a new texture.
TextureHandle MakeBallTexture(Engine* engine);
// Four 64 by 64 frames of a waving flag, side by side.
TextureHandle MakeFlagStrip(Engine* engine);
// A 32 by 32 soft round spark for particles.
TextureHandle MakeSparkTexture(Engine* engine);
