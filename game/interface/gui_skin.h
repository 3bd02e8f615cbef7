// The look of the GUI: skin sprites and the three tiled textures of the
// window frame, looked up once when the windows are built.
#pragma once

#include "engine/engine.h"

class Sprite;

struct GuiSkin {
    Sprite* button = nullptr;     // "gbutton": buttons, list bars, edit field
    Sprite* caption = nullptr;    // "gcaption": window caption plate
    Sprite* decor = nullptr;      // "gdecor": outer corner ornament
    Sprite* corner = nullptr;     // "gcorner": corner piece
    Sprite* checkOff = nullptr;   // "gcheckbox1"
    Sprite* checkOn = nullptr;    // "gcheckbox2"
    Sprite* bar = nullptr;        // "gbar": slider track
    Sprite* handle = nullptr;     // "gsel": slider knob
    // One quad per tiled texture; the vertices are rewritten before each draw.
    Quad window{};                // texture of "gwin"
    Quad border{};                // texture of "gborder"
    Quad border2{};               // texture of "gborder2"
};

extern GuiSkin guiSkin;

// Looks the skin up in the sprite registry.
void Gui_LoadSkin();
