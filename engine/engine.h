// Shutter Jam engine: the one interface a client talks to.
//
// The client asks for the engine with EngineCreate(ENGINE_VERSION), sets its
// states, calls System_Initiate, loads what it needs, runs System_Start and
// finally calls System_Shutdown and Release. The virtual operations below are
// declared in their fixed slot order; never reorder them.
#pragma once

#include <cstdint>

// EngineCreate compares the client's number with this one. A client built against a header with a
// different value gets null instead of an object whose slots might not match its declarations.
#define ENGINE_VERSION 0x180

// ---------------------------------------------------------------------------
// Basic types

using TextureHandle = std::uintptr_t;  // 0 = no texture
using TargetHandle = std::uintptr_t;   // 0 = the screen
using EffectHandle = std::uint32_t;
using MusicHandle = std::uint32_t;
using StreamHandle = std::uint32_t;
using ChannelHandle = std::uint32_t;
using WindowHandle = void*;            // opaque window of the platform layer

using EngineCallback = bool (*)();

// Colour helpers (ARGB, alpha in the top byte).
#define ARGB(a, r, g, b)                                                      \
    ((std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) |                    \
     (std::uint32_t(g) << 8) | std::uint32_t(b))
// Each macro shifts its channel down to the low byte and masks it, the reverse of ARGB. For
// 0x80FF4020, GETA gives 0x80, GETR 0xFF, GETG 0x40 and GETB 0x20.
#define GETA(col) (((col) >> 24) & 0xFF)
#define GETR(col) (((col) >> 16) & 0xFF)
#define GETG(col) (((col) >> 8) & 0xFF)
#define GETB(col) ((col)&0xFF)

// ---------------------------------------------------------------------------
// Blend modes and primitives

enum : int {
    // Each mode is a distinct bit, so modes combine with |: BLEND_COLOR_ADD | BLEND_Z_WRITE is 5.
    // BLEND_DEFAULT is alpha blending alone, value 2, so a blend of 0 is not the default.
    BLEND_COLOR_ADD = 1,
    BLEND_ALPHA_BLEND = 2,
    BLEND_Z_WRITE = 4,
    BLEND_DEFAULT = BLEND_ALPHA_BLEND,
};

// Each value is the vertex count of one primitive: 2 for a line, 3 for a triangle, 4 for a quad.
enum : int {
    PRIM_LINES = 2,
    PRIM_TRIPLES = 3,
    PRIM_QUADS = 4,
};

// Six 4-byte fields with no padding make 24 bytes. Gfx_StartBatch hands out an array of these
// records.
struct Vertex {
    float x, y;      // pixels of the current target, y down
    float z;         // 0..1, used only with depth testing
    std::uint32_t col;  // ARGB
    float tx, ty;    // texture coordinates 0..1 over the surface
};
// Breaks the build if a field is added, widened or padded, because any Vertex array steps 24 bytes
// per vertex.
static_assert(sizeof(Vertex) == 24, "Vertex is a 24-byte record");

// One triangle drawn with a single texture (0 for none) and a blend value made of BLEND_ bits.
struct Triple {
    Vertex v[3];
    TextureHandle tex;
    int blend;
};

// As Triple but with four corners. One texture and one blend cover the whole quad.
struct Quad {
    Vertex v[4];  // top-left, top-right, bottom-right, bottom-left
    TextureHandle tex;
    int blend;
};

// ---------------------------------------------------------------------------
// Input

enum : int {
    // Event kinds are numbered from 1, so a zeroed InputEvent has no valid type.
    EVENT_KEY_DOWN = 1,
    EVENT_KEY_UP = 2,
    EVENT_BUTTON_DOWN = 3,
    EVENT_BUTTON_UP = 4,
    EVENT_MOUSE_MOVE = 5,
    EVENT_MOUSE_WHEEL = 6,
};

// Separate bits ORed into InputEvent::flags: Shift held with Caps Lock on gives 0x01 | 0x08 =
// 0x09. The first three report keys held, the three lock flags report a toggle that is on, and
// EVENTFLAG_REPEAT marks an auto-repeated key down.
enum : int {
    EVENTFLAG_SHIFT = 0x01,
    EVENTFLAG_CTRL = 0x02,
    EVENTFLAG_ALT = 0x04,
    EVENTFLAG_CAPSLOCK = 0x08,
    EVENTFLAG_SCROLLLOCK = 0x10,
    EVENTFLAG_NUMLOCK = 0x20,
    EVENTFLAG_REPEAT = 0x40,
};

// Seven 4-byte fields. For wheel events key is 0 and wheel holds the amount turned; for other
// events wheel is 0. chr is 0 except on key events. x and y are client pixels clamped to the
// screen size.
struct InputEvent {
    std::int32_t type;
    std::int32_t key;
    std::int32_t flags;
    std::int32_t chr;
    std::int32_t wheel;
    float x;
    float y;
};

// Key codes (virtual-key numbers; mouse buttons 1, 2, 4).
enum : int {
    // Mouse buttons share the key-code space with keyboard keys, so KeyDown and KeyUp work for
    // them too. Code 0x03, between them, has no name of its own.
    KEY_LBUTTON = 0x01,
    KEY_RBUTTON = 0x02,
    KEY_MBUTTON = 0x04,
    KEY_BACKSPACE = 0x08,
    KEY_TAB = 0x09,
    KEY_ENTER = 0x0D,
    KEY_SHIFT = 0x10,
    KEY_CTRL = 0x11,
    KEY_ALT = 0x12,
    KEY_PAUSE = 0x13,
    KEY_CAPSLOCK = 0x14,
    KEY_ESCAPE = 0x1B,
    KEY_SPACE = 0x20,
    KEY_PGUP = 0x21,
    KEY_PGDN = 0x22,
    KEY_END = 0x23,
    KEY_HOME = 0x24,
    KEY_LEFT = 0x25,
    KEY_UP = 0x26,
    KEY_RIGHT = 0x27,
    KEY_DOWN = 0x28,
    KEY_INSERT = 0x2D,
    KEY_DELETE = 0x2E,
    // Digits and letters run in order, so digit d is KEY_0 + d and the n-th letter is KEY_A + n:
    // KEY_5 is 0x35 and KEY_Z is 0x41 + 25 = 0x5A.
    KEY_0 = 0x30,
    KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
    KEY_A = 0x41,
    KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K,
    KEY_L, KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U,
    KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
    KEY_LWIN = 0x5B,
    KEY_RWIN = 0x5C,
    KEY_APPS = 0x5D,
    // KEY_NUMPAD0 + d gives NumPad d, 0x60 to 0x69. The pad operators then continue from 0x6A,
    // with 0x6C skipped.
    KEY_NUMPAD0 = 0x60,
    KEY_NUMPAD1, KEY_NUMPAD2, KEY_NUMPAD3, KEY_NUMPAD4, KEY_NUMPAD5,
    KEY_NUMPAD6, KEY_NUMPAD7, KEY_NUMPAD8, KEY_NUMPAD9,
    KEY_MULTIPLY = 0x6A,
    KEY_ADD = 0x6B,
    KEY_SUBTRACT = 0x6D,
    KEY_DECIMAL = 0x6E,
    KEY_DIVIDE = 0x6F,
    // F1 to F12 run 0x70 to 0x7B, so Fn is KEY_F1 + n - 1.
    KEY_F1 = 0x70,
    KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10,
    KEY_F11, KEY_F12,
    KEY_NUMLOCK = 0x90,
    KEY_SCROLLLOCK = 0x91,
    // Punctuation codes run 0xBA to 0xC0 and 0xDB to 0xDE in this order, matching the name tables
    // of Input::GetKeyName.
    KEY_SEMICOLON = 0xBA,
    KEY_EQUALS = 0xBB,
    KEY_COMMA = 0xBC,
    KEY_MINUS = 0xBD,
    KEY_PERIOD = 0xBE,
    KEY_SLASH = 0xBF,
    KEY_GRAVE = 0xC0,
    KEY_LBRACKET = 0xDB,
    KEY_BACKSLASH = 0xDC,
    KEY_RBRACKET = 0xDD,
    KEY_APOSTROPHE = 0xDE,
};

// ---------------------------------------------------------------------------
// Engine states

enum EngineBoolState : int {
    // Each state enum holds its own numbers (1-7, 8-13, 15-16, 17-25 with 171 and 181, 26-29), so
    // no number belongs to two kinds of state.
    STATE_WINDOWED = 1,
    STATE_ZBUFFER = 2,
    STATE_TEXTURE_FILTER = 3,
    STATE_USE_SOUND = 4,
    STATE_DONT_SUSPEND = 5,
    STATE_SPARE_FLAG = 6,
    STATE_SHOW_SPLASH = 7,
};

enum EngineFuncState : int {
    STATE_FRAME_FUNC = 8,
    STATE_RENDER_FUNC = 9,
    STATE_FOCUS_LOST_FUNC = 10,
    STATE_FOCUS_GAIN_FUNC = 11,
    STATE_GFX_RESTORE_FUNC = 12,
    STATE_EXIT_FUNC = 13,
};

enum EngineHwndState : int {
    STATE_HWND = 15,
    STATE_HWND_PARENT = 16,
};

enum EngineIntState : int {
    STATE_SCREEN_WIDTH = 17,
    STATE_SCREEN_HEIGHT = 18,
    STATE_SCREEN_BPP = 19,
    STATE_SAMPLE_RATE = 20,
    STATE_FX_VOLUME = 21,
    STATE_MUSIC_VOLUME = 22,
    STATE_STREAM_VOLUME = 23,
    STATE_FPS = 24,
    STATE_POWER_STATUS = 25,
    // Numbered apart from the run 17 to 25, but still EngineIntState values, set and read with the
    // int calls.
    STATE_CANVAS_WIDTH = 171,
    STATE_CANVAS_HEIGHT = 181,
};

enum EngineStringState : int {
    STATE_ICON = 26,
    STATE_TITLE = 27,
    STATE_INI_FILE = 28,
    STATE_LOG_FILE = 29,
};

// ---------------------------------------------------------------------------
// The engine interface. Slot order is part of the interface.

class Engine {
public:
    // System (slots 0-17)
    virtual void Release() = 0;
    // Release is slot 0, so System_Initiate is slot 1. The system calls are eight calls, then five
    // setters and five getters, ending with System_GetStateString at slot 17.
    virtual bool System_Initiate() = 0;
    virtual void System_Shutdown() = 0;
    virtual bool System_Start() = 0;
    virtual const char* System_GetErrorMessage() = 0;
    // The attribute says the format is argument 2 (argument 1 being this) and the values start at
    // 3, so mismatched printf arguments are flagged where the call is made.
    virtual void System_Log(const char* format, ...)
        __attribute__((format(printf, 2, 3))) = 0;
    virtual bool System_Launch(const char* target) = 0;
    // A virtual call takes its default arguments from the type it is made through. A call through
    // Engine* therefore uses the defaults written here, whatever an implementation declares.
    virtual void System_Snapshot(const char* fileName = nullptr) = 0;

    // Each setter and getter takes its own state enum, and C++ never converts one enum type to
    // another, so System_SetStateInt(STATE_TITLE, 1) fails to compile.
    virtual void System_SetStateBool(EngineBoolState state, bool value) = 0;
    virtual void System_SetStateFunc(EngineFuncState state,
                                     EngineCallback value) = 0;
    virtual void System_SetStateHwnd(EngineHwndState state,
                                     WindowHandle value) = 0;
    virtual void System_SetStateInt(EngineIntState state, int value) = 0;
    virtual void System_SetStateString(EngineStringState state,
                                       const char* value) = 0;
    virtual bool System_GetStateBool(EngineBoolState state) = 0;
    virtual EngineCallback System_GetStateFunc(EngineFuncState state) = 0;
    virtual WindowHandle System_GetStateHwnd(EngineHwndState state) = 0;
    virtual int System_GetStateInt(EngineIntState state) = 0;
    virtual const char* System_GetStateString(EngineStringState state) = 0;

    // Resources (slots 18-25)
    virtual void* Resource_Load(const char* fileName,
                                std::uint32_t* size = nullptr) = 0;
    // Resource_Free is slot 19, right after Resource_Load. The eight resource calls end with
    // Resource_EnumFolders at slot 25.
    virtual void Resource_Free(void* data) = 0;
    virtual bool Resource_AttachPack(const char* fileName,
                                     const char* password = nullptr) = 0;
    virtual void Resource_RemovePack(const char* fileName) = 0;
    virtual void Resource_RemoveAllPacks() = 0;
    virtual char* Resource_MakePath(const char* fileName = nullptr) = 0;
    virtual char* Resource_EnumFiles(const char* wildcard = nullptr) = 0;
    virtual char* Resource_EnumFolders(const char* wildcard = nullptr) = 0;

    // Ini (slots 26-31)
    virtual void Ini_SetInt(const char* section, const char* name,
                            int value) = 0;
    // Ini_GetInt is slot 27. Each getter sits at an odd slot (27, 29, 31) right after its setter.
    virtual int Ini_GetInt(const char* section, const char* name,
                           int defValue) = 0;
    virtual void Ini_SetFloat(const char* section, const char* name,
                              float value) = 0;
    virtual float Ini_GetFloat(const char* section, const char* name,
                               float defValue) = 0;
    virtual void Ini_SetString(const char* section, const char* name,
                               const char* value) = 0;
    virtual char* Ini_GetString(const char* section, const char* name,
                                const char* defValue) = 0;

    // Random (slots 32-34)
    virtual void Random_Seed(unsigned int seed = 0) = 0;
    // Random_Int is slot 33, after Random_Seed at 32, and Random_Float is 34.
    virtual int Random_Int(int min, int max) = 0;
    virtual float Random_Float(float min, float max) = 0;

    // Timer (slots 35-37)
    virtual float Timer_GetTime() = 0;
    // Timer_GetDelta is slot 36, between Timer_GetTime at 35 and Timer_GetFPS at 37.
    virtual float Timer_GetDelta() = 0;
    virtual int Timer_GetFPS() = 0;

    // Sound (slots 38-71)
    virtual EffectHandle Effect_Load(const char* fileName,
                                     std::uint32_t size = 0) = 0;
    // The effect calls take slots 38 to 41, with Effect_Free at 39.
    virtual void Effect_Free(EffectHandle eff) = 0;
    virtual ChannelHandle Effect_Play(EffectHandle eff) = 0;
    virtual ChannelHandle Effect_PlayEx(EffectHandle eff, int volume = 100,
                                        int pan = 0, float pitch = 1.0f,
                                        bool loop = false) = 0;

    // Twelve music calls follow at slots 42 to 53, starting with Music_Load.
    virtual MusicHandle Music_Load(const char* fileName,
                                   std::uint32_t size = 0) = 0;
    virtual void Music_Free(MusicHandle mus) = 0;
    virtual ChannelHandle Music_Play(MusicHandle mus, bool loop,
                                     int volume = 100, int order = -1,
                                     int row = -1) = 0;
    virtual void Music_SetAmplification(MusicHandle music, int ampl) = 0;
    virtual int Music_GetAmplification(MusicHandle music) = 0;
    virtual int Music_GetLength(MusicHandle music) = 0;
    virtual void Music_SetPos(MusicHandle music, int order, int row) = 0;
    virtual bool Music_GetPos(MusicHandle music, int* order, int* row) = 0;
    virtual void Music_SetInstrVolume(MusicHandle music, int instr,
                                      int volume) = 0;
    virtual int Music_GetInstrVolume(MusicHandle music, int instr) = 0;
    virtual void Music_SetChannelVolume(MusicHandle music, int channel,
                                        int volume) = 0;
    virtual int Music_GetChannelVolume(MusicHandle music, int channel) = 0;

    // The three stream calls take slots 54 to 56.
    virtual StreamHandle Stream_Load(const char* fileName,
                                     std::uint32_t size = 0) = 0;
    virtual void Stream_Free(StreamHandle stream) = 0;
    virtual ChannelHandle Stream_Play(StreamHandle stream, bool loop,
                                      int volume = 100) = 0;

    // Fifteen channel calls take slots 57 to 71, ending with Channel_IsSliding.
    virtual void Channel_SetPanning(ChannelHandle chn, int pan) = 0;
    virtual void Channel_SetVolume(ChannelHandle chn, int volume) = 0;
    virtual void Channel_SetPitch(ChannelHandle chn, float pitch) = 0;
    virtual void Channel_Pause(ChannelHandle chn) = 0;
    virtual void Channel_Resume(ChannelHandle chn) = 0;
    virtual void Channel_Stop(ChannelHandle chn) = 0;
    virtual void Channel_PauseAll() = 0;
    virtual void Channel_ResumeAll() = 0;
    virtual void Channel_StopAll() = 0;
    virtual bool Channel_IsPlaying(ChannelHandle chn) = 0;
    virtual float Channel_GetLength(ChannelHandle chn) = 0;
    virtual float Channel_GetPos(ChannelHandle chn) = 0;
    virtual void Channel_SetPos(ChannelHandle chn, float seconds) = 0;
    virtual void Channel_SlideTo(ChannelHandle channel, float time,
                                 int volume, int pan = -101,
                                 float pitch = -1) = 0;
    virtual bool Channel_IsSliding(ChannelHandle channel) = 0;

    // Input (slots 72-82)
    virtual void Input_GetMousePos(float* x, float* y) = 0;
    // Input_SetMousePos is slot 73. The eleven input calls end with Input_GetEvent at 82.
    virtual void Input_SetMousePos(float x, float y) = 0;
    virtual int Input_GetMouseWheel() = 0;
    virtual bool Input_IsMouseOver() = 0;
    virtual bool Input_KeyDown(int key) = 0;
    virtual bool Input_KeyUp(int key) = 0;
    virtual bool Input_GetKeyState(int key) = 0;
    virtual const char* Input_GetKeyName(int key) = 0;
    virtual int Input_GetKey() = 0;
    virtual int Input_GetChar() = 0;
    virtual bool Input_GetEvent(InputEvent* event) = 0;

    // Graphics (slots 83-103)
    virtual bool Gfx_BeginScene(TargetHandle target = 0) = 0;
    // Gfx_BeginScene is slot 83 and Gfx_EndScene 84. The ten Gfx_ calls end with Gfx_SetTransform
    // at slot 92.
    virtual void Gfx_EndScene() = 0;
    virtual void Gfx_Clear(std::uint32_t color) = 0;
    virtual void Gfx_RenderLine(float x1, float y1, float x2, float y2,
                                std::uint32_t color = 0xFFFFFFFF,
                                float z = 0.5f) = 0;
    virtual void Gfx_RenderTriple(const Triple* triple) = 0;
    virtual void Gfx_RenderQuad(const Quad* quad) = 0;
    virtual Vertex* Gfx_StartBatch(int primType, TextureHandle tex, int blend,
                                   int* maxPrim) = 0;
    virtual void Gfx_FinishBatch(int nprim) = 0;
    virtual void Gfx_SetClipping(int x = 0, int y = 0, int w = 0,
                                 int h = 0) = 0;
    virtual void Gfx_SetTransform(float x = 0, float y = 0, float dx = 0,
                                  float dy = 0, float rot = 0,
                                  float hscale = 0, float vscale = 0) = 0;

    // The three target calls take slots 93 to 95.
    virtual TargetHandle Target_Create(int width, int height,
                                       bool zbuffer) = 0;
    virtual void Target_Free(TargetHandle target) = 0;
    virtual TextureHandle Target_GetTexture(TargetHandle target) = 0;

    // The texture calls take slots 96 to 103, so Texture_LoadJpeg2000 is the last pure virtual
    // slot.
    virtual TextureHandle Texture_Create(int width, int height) = 0;
    virtual TextureHandle Texture_Load(const char* fileName,
                                       std::uint32_t size = 0,
                                       bool mipmap = false) = 0;
    virtual void Texture_Free(TextureHandle tex) = 0;
    virtual int Texture_GetWidth(TextureHandle tex,
                                 bool sourceSize = false) = 0;
    virtual int Texture_GetHeight(TextureHandle tex,
                                  bool sourceSize = false) = 0;
    virtual std::uint32_t* Texture_Lock(TextureHandle tex,
                                        bool readOnly = true, int left = 0,
                                        int top = 0, int width = 0,
                                        int height = 0) = 0;
    virtual void Texture_Unlock(TextureHandle tex) = 0;
    // Texture_Prefetch, declared after this call, is slot 104. Its body ignores its arguments, so
    // an implementation that does not override it still fills the slot.
    virtual TextureHandle Texture_LoadJpeg2000(const char* fileName,
                                               std::uint32_t size = 0,
                                               bool mipmap = false) = 0;
    // Says which pictures Texture_Load is about to be asked for (by these
    // names, from files): they are read now and decoded on worker threads
    // meanwhile, and each load takes its picture when it comes. A later
    // call replaces the list; a count of 0 drops what was not loaded.
    virtual void Texture_Prefetch(const char* const* fileNames, int count) {
        (void)fileNames;
        (void)count;
    }

protected:
    // The destructor is protected and not virtual, so it adds no slot and code holding an Engine*
    // cannot delete it; the reference is given back through Release.
    ~Engine() = default;  // only Release() ends the object
};

// Returns the one engine object (creating it on the first call), or null
// when version is not ENGINE_VERSION. Every successful call adds a reference.
Engine* EngineCreate(int version);
