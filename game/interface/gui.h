// The game's own GUI: one collection of named elements (windows, buttons,
// texts, check box, edit field, slider, money text, profile list, images),
// built once while loading and updated and drawn in one walk per frame.
// Everything refers to elements by name through Gui_Find.
#pragma once

#include <cstdint>

constexpr int kGuiCapacity = 1024;     // elements in the collection
constexpr int kGuiTextSize = 260;      // name, caption and list entry buffers
constexpr int kGuiListCapacity = 260;  // entries of a List
constexpr int kGuiHitInset = 8;        // hit tests ignore this margin
constexpr int kEditFieldMaxLength = 12;

enum class GuiKind : std::int32_t {
    Window = 0,      // container of the elements added after it
    Button = 1,      // sprite button, or pulsing text when textOnly
    YellowText = 2,
    WhiteText = 3,
    GreenText = 4,
    CheckBox = 5,
    EditField = 6,   // at most 12 letters and digits
    Slider = 7,      // value 0..1
    MoneyText = 8,   // "$" + text in the number font
    List = 9,        // five rows at a time; selecting picks a player
    Image = 10,      // the registered sprite named by text
};

using GuiHandler = void (*)();

struct GuiElement {
    std::uint8_t modal;      // dim the canvas behind it when drawn
    float caretTimer;        // EditField caret blink
    std::uint8_t textOnly;   // Button drawn as pulsing text
    float pulse;             // brightness of a text-only button
    float alpha;             // Window opacity from its slide
    std::int32_t pulseDir;   // +1 or -1
    std::uint8_t hasParent;  // 0 for a Window, 1 otherwise
    std::int32_t kind;       // a GuiKind value
    char name[kGuiTextSize];
    std::int32_t parent;     // index of the owning window
    std::uint8_t latched;    // Button: hover sound played; Slider: grabbed
    std::uint32_t tint;      // sprite button colour, 0 = opaque white
    std::uint8_t visible;
    float x, y;              // a child's are relative to its window
    float restY;             // where a window comes to rest
    float w, h;
    char text[kGuiTextSize];  // caption, label, edit text or sprite name
    std::int32_t checked;    // CheckBox: 0 or 1
    GuiHandler onClick;      // Button
    GuiHandler onFrame;      // Window, called after it is drawn
    float glow;              // hover highlight
    float value;             // Slider 0..1
    char items[kGuiListCapacity][kGuiTextSize];  // List entries
    std::int32_t itemCount;
    std::int32_t selected;
    float scroll;            // first List entry shown
};

struct Gui {
    std::int32_t currentParent;
    std::int32_t count;
    GuiElement elements[kGuiCapacity];
    std::uint8_t guiReady;   // set by every Gui_Update
    std::uint8_t stopWalk;   // a handler ends the current walk early
};

extern Gui gui;

// ---- the input latch, filled by Gui_LatchInput once per frame ----
extern float guiMouseX, guiMouseY;
extern std::uint8_t mousePressed;    // left button went down this frame
extern std::uint8_t mouseHeld;       // left button is down
extern std::uint8_t pointerOverGui;  // a hit test found something clickable

// Played before every click handler ("click") and once per hover ("select").
extern GuiHandler Gui_OnClickSound;
extern GuiHandler Gui_OnHoverSound;

// ---- the collection ----
// Adds an element at index count; does nothing once the collection is full.
void Gui_Add(std::int32_t kind, const char* name, float x, float y, float w,
             float h, const char* text, std::uint8_t visible);
void Gui_BeginChildren();
// Index of the first element of that name; 0 when there is none.
std::int32_t Gui_Find(const char* name);
// The walk: every shown element updates and draws itself in creation order.
void Gui_Update();
// One element's update-and-draw step (the walk calls it).
void Gui_UpdateElement(std::int32_t index);
void Gui_LatchInput();
// True (and pointerOverGui set) when the GUI mouse lies inside the rectangle
// shrunk by 8 pixels on every side, bounds included.
bool Gui_HitTest(float x, float y, float w, float h);
// Fills a List with the profile names of a folder (see profiles.cpp).
void Gui_FillList(GuiElement& list, const char* folder);
// Empties the collection (the elements in use are zeroed again).
void Gui_Reset();

// ---- accessors by name ----
GuiElement& Gui_Element(const char* name);
void Gui_SetVisible(const char* name, bool on);
bool Gui_IsVisible(const char* name);
void Gui_SetText(const char* name, const char* text);
const char* Gui_GetText(const char* name);
void Gui_SetY(const char* name, float y);
float Gui_GetY(const char* name);
std::int32_t Gui_GetChecked(const char* name);
void Gui_SetChecked(const char* name, std::int32_t checked);
float Gui_GetValue(const char* name);
void Gui_SetValue(const char* name, float value);
// Shown, and sliding up from the bottom edge.
void Gui_Open(const char* name);
// Canvas position of an element: a child's is added to its window's.
float Gui_CanvasX(const GuiElement& e);
float Gui_CanvasY(const GuiElement& e);

// ---- the windows of the game ----
void Gui_BuildWindows();

// ---- text helpers for screens outside the GUI (centred text) ----
void DrawTitleText(float x, float y, const char* text);
void DrawLabelYellow(float x, float y, const char* text);
void DrawLabelYellowSmall(float x, float y, const char* text);
void DrawLabelColored(float x, float y, const char* text, std::uint32_t colour);
void DrawButtonFontText(float x, float y, const char* text,
                        std::uint32_t colour, float scale);
void DrawNumberText(float x, float y, const char* text);
