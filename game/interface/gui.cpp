// The element collection, the input latch, the hit test and the walk.
#include "game/interface/gui.h"

#include <cstring>

#include "engine/engine.h"
#include "game/shell/shell.h"

// The one collection that every Gui_ function and the walk work on. Because a failed name lookup
// gives index 0, the first element added also receives every get and set made with an unknown
// name.
Gui gui;
float guiMouseX = 0, guiMouseY = 0;
std::uint8_t mousePressed = 0;
// mouseHeld carries over between frames until a release is seen, while mousePressed is worked out
// again on every latch.
std::uint8_t mouseHeld = 0;
// Only Gui_HitTest writes this, and it only ever sets it to 1; nothing in this file clears it.
std::uint8_t pointerOverGui = 0;
GuiHandler Gui_OnClickSound = nullptr;
GuiHandler Gui_OnHoverSound = nullptr;

namespace {

// Copies into a 260-character field, always terminated, never past it.
void CopyField(char (&dest)[kGuiTextSize], const char* text) {
    // n is at most 259, so dest[n] stays inside the 260 bytes. A null text gives an empty field,
    // and memmove lets text overlap dest.
    std::size_t n = text ? strnlen(text, kGuiTextSize - 1) : 0;
    if (n) std::memmove(dest, text, n);
    dest[n] = 0;
}

// A window counts as shown by its own flag alone. Any other element needs its own flag and its
// direct parent's, and a parent index outside the collection hides it.
bool IsShown(const GuiElement& e) {
    if (e.kind == static_cast<std::int32_t>(GuiKind::Window)) return e.visible;
    if (!e.visible) return false;
    const std::int32_t p = e.parent;
    if (p < 0 || p >= gui.count) return false;
    return gui.elements[p].visible;
}

}  // namespace

void Gui_Add(std::int32_t kind, const char* name, float x, float y, float w,
             float h, const char* text, std::uint8_t visible) {
    // When the collection is full the element is dropped without notice, so later lookups of its
    // name fall back to element 0.
    if (gui.count < 0 || gui.count >= kGuiCapacity) return;
    GuiElement& e = gui.elements[gui.count];
    CopyField(e.name, name);
    e.kind = kind;
    e.pulseDir = 1;
    e.pulse = 128;
    // The parent is whatever the last Gui_BeginChildren chose; after Gui_Reset it is 0.
    e.parent = gui.currentParent;
    e.x = x;
    e.y = y;
    e.restY = y;
    e.w = w;
    e.h = h;
    CopyField(e.text, text);
    e.visible = visible;
    const bool isWindow = kind == static_cast<std::int32_t>(GuiKind::Window);
    e.hasParent = isWindow ? 0 : 1;
    // Child coordinates are stored relative to the window. For example, a window at (100,50) and a
    // child given (130,80) store (30,30), and Gui_CanvasX and Gui_CanvasY add the window back when
    // drawing.
    if (!isWindow && e.parent >= 0 && e.parent < gui.count) {
        e.x -= gui.elements[e.parent].x;
        e.y -= gui.elements[e.parent].y;
    }
    ++gui.count;
}

// Call this right after adding a window. The last element added becomes the parent of everything
// added until the next call.
void Gui_BeginChildren() { gui.currentParent = gui.count - 1; }

std::int32_t Gui_Find(const char* name) {
    if (!name) return 0;
    // This is a linear scan, so with duplicate names the earliest one wins.
    for (std::int32_t i = 0; i < gui.count; ++i)
        if (std::strcmp(gui.elements[i].name, name) == 0) return i;
    return 0;
}

void Gui_Update() {
    gui.guiReady = 1;
    // stopWalk is cleared first, so a handler that sets it ends only this walk. Creation order
    // means a window draws before its children.
    gui.stopWalk = 0;
    for (std::int32_t i = 0; i < gui.count; ++i) {
        if (gui.stopWalk) break;
        if (IsShown(gui.elements[i])) Gui_UpdateElement(i);
    }
}

// Run this once per frame before Gui_Update so that hit tests and clicks see this frame's pointer.
// If a down and an up arrive in the same frame, mouseHeld ends at 0.
void Gui_LatchInput() {
    guiMouseX = mouseX;
    guiMouseY = mouseY;
    if (engine->Input_KeyDown(KEY_LBUTTON)) mouseHeld = 1;
    if (engine->Input_KeyUp(KEY_LBUTTON)) mouseHeld = 0;
    mousePressed = engine->Input_KeyDown(KEY_LBUTTON) ? 1 : 0;
}

bool Gui_HitTest(float x, float y, float w, float h) {
    const float inset = kGuiHitInset;
    // The inset is 8 on every side. For example, with x=100 and w=50, guiMouseX is accepted from
    // 108 to 142, bounds included, and a width of 16 or less can never be hit.
    if (x + inset <= guiMouseX && guiMouseX <= x + w - inset &&
        y + inset <= guiMouseY && guiMouseY <= y + h - inset) {
        pointerOverGui = 1;
        return true;
    }
    return false;
}

void Gui_Reset() {
    // The count is clamped so that a count above capacity never zeroes past the array.
    const std::int32_t used = gui.count < kGuiCapacity ? gui.count : kGuiCapacity;
    for (std::int32_t i = 0; i < used; ++i)
        std::memset(&gui.elements[i], 0, sizeof(GuiElement));
    gui.count = 0;
    gui.currentParent = 0;
    gui.guiReady = 0;
    gui.stopWalk = 0;
}

GuiElement& Gui_Element(const char* name) { return gui.elements[Gui_Find(name)]; }

void Gui_SetVisible(const char* name, bool on) { Gui_Element(name).visible = on ? 1 : 0; }

bool Gui_IsVisible(const char* name) { return Gui_Element(name).visible != 0; }

void Gui_SetText(const char* name, const char* text) {
    CopyField(Gui_Element(name).text, text);
}

const char* Gui_GetText(const char* name) { return Gui_Element(name).text; }

void Gui_SetY(const char* name, float y) { Gui_Element(name).y = y; }

float Gui_GetY(const char* name) { return Gui_Element(name).y; }

std::int32_t Gui_GetChecked(const char* name) { return Gui_Element(name).checked; }

void Gui_SetChecked(const char* name, std::int32_t checked) {
    Gui_Element(name).checked = checked ? 1 : 0;
}

float Gui_GetValue(const char* name) { return Gui_Element(name).value; }

void Gui_SetValue(const char* name, float value) { Gui_Element(name).value = value; }

void Gui_Open(const char* name) {
    GuiElement& e = Gui_Element(name);
    e.visible = 1;
    // y 600 puts the element below its rest position, and StepWindow slides it back to restY. For
    // a child, y is relative.
    e.y = 600;
}

float Gui_CanvasX(const GuiElement& e) {
    // A window has hasParent 0, so its x is already absolute. A bad parent index also falls back
    // to the element's own x.
    if (!e.hasParent || e.parent < 0 || e.parent >= gui.count) return e.x;
    return e.x + gui.elements[e.parent].x;
}

float Gui_CanvasY(const GuiElement& e) {
    if (!e.hasParent || e.parent < 0 || e.parent >= gui.count) return e.y;
    return e.y + gui.elements[e.parent].y;
}
