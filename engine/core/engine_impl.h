// The one implementation of Engine. The object is split into parts that
// live in their own files: graphics (engine/graphics), resources
// (engine/core/resource), input (engine/core/input) and sound
// (engine/sound). This class owns the states, the window, the log, the
// error text and the frame loop, and forwards each operation to its part.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/input.h"
#include "engine/core/resource.h"
#include "engine/engine.h"
#include "engine/graphics/graphics.h"
#include "engine/sound/sound.h"
#include "platform/window/window.h"

// Implements every Engine call either out of line or by handing it unchanged to one of the four
// part objects declared below; the states are public so those parts, each built with a reference
// to this object, can read and change them directly.
class EngineImpl : public Engine {
public:
    // The engine for this processor: where it has 32-byte moves (AVX) the
    // quad append copies with them (see engine_wide.cpp); `wide` false
    // asks for the plain one whatever the processor.
    static EngineImpl* New(bool wide);
    // New needs both its argument and this check to be true before it builds the AVX subclass;
    // this returns false on builds that are not x86 with GCC or Clang. Both paths of New use
    // nothrow new, so a failed allocation gives the caller null, not an exception.
    static bool WideCopiesAvailable();

    EngineImpl();
    // Virtual because New may return a WideEngineImpl through an EngineImpl pointer, and deleting
    // it through that pointer must run the subclass destructor too.
    virtual ~EngineImpl();
    // Copying is refused because gfx, sound, input and res are built with a reference to this
    // object; a member-wise copy would give the copy parts that still point at the original.
    EngineImpl(const EngineImpl&) = delete;
    EngineImpl& operator=(const EngineImpl&) = delete;

    // ---- System (engine_impl.cpp) ----
    void Release() override;
    bool System_Initiate() override;
    void System_Shutdown() override;
    bool System_Start() override;
    const char* System_GetErrorMessage() override;
    // In the format attribute, argument 1 is the implicit this, so 2 names the format and 3 the
    // first value; the compiler then checks a call such as System_Log("%d frames", n) against its
    // arguments.
    void System_Log(const char* format, ...) override
        __attribute__((format(printf, 2, 3)));
    bool System_Launch(const char* target) override;
    void System_Snapshot(const char* fileName) override;
    void System_SetStateBool(EngineBoolState state, bool value) override;
    void System_SetStateFunc(EngineFuncState state,
                             EngineCallback value) override;
    void System_SetStateHwnd(EngineHwndState state,
                             WindowHandle value) override;
    void System_SetStateInt(EngineIntState state, int value) override;
    void System_SetStateString(EngineStringState state,
                               const char* value) override;
    bool System_GetStateBool(EngineBoolState state) override;
    EngineCallback System_GetStateFunc(EngineFuncState state) override;
    WindowHandle System_GetStateHwnd(EngineHwndState state) override;
    int System_GetStateInt(EngineIntState state) override;
    const char* System_GetStateString(EngineStringState state) override;

    // ---- Resources ----
    void* Resource_Load(const char* fileName, std::uint32_t* size) override {
        // Each Resource_ method passes its arguments to res and returns its result as is; nothing
        // is checked or cached at this level.
        return res.Load(fileName, size);
    }
    void Resource_Free(void* data) override { res.Free(data); }
    bool Resource_AttachPack(const char* fileName,
                             const char* password) override {
        return res.AttachPack(fileName, password);
    }
    void Resource_RemovePack(const char* fileName) override {
        res.RemovePack(fileName);
    }
    void Resource_RemoveAllPacks() override { res.RemoveAllPacks(); }
    char* Resource_MakePath(const char* fileName) override {
        return res.MakePath(fileName);
    }
    char* Resource_EnumFiles(const char* wildcard) override {
        return res.EnumFiles(wildcard);
    }
    char* Resource_EnumFolders(const char* wildcard) override {
        return res.EnumFolders(wildcard);
    }

    // ---- Ini, random, timer (engine_services.cpp) ----
    void Ini_SetInt(const char* section, const char* name, int value) override;
    int Ini_GetInt(const char* section, const char* name,
                   int defValue) override;
    void Ini_SetFloat(const char* section, const char* name,
                      float value) override;
    float Ini_GetFloat(const char* section, const char* name,
                       float defValue) override;
    void Ini_SetString(const char* section, const char* name,
                       const char* value) override;
    char* Ini_GetString(const char* section, const char* name,
                        const char* defValue) override;
    void Random_Seed(unsigned int seed) override;
    int Random_Int(int min, int max) override;
    float Random_Float(float min, float max) override;
    // The three timer getters compute nothing on call: they return the stored fields, so repeated
    // calls agree until those fields are next written.
    float Timer_GetTime() override { return time; }
    float Timer_GetDelta() override { return delta; }
    int Timer_GetFPS() override { return fps; }

    // ---- Sound ----
    EffectHandle Effect_Load(const char* fileName,
                             std::uint32_t size) override {
        // Effect, music, stream and channel calls all go to sound with the same arguments in the
        // same order, so handles, volumes, pans and pitches mean whatever the sound part makes of
        // them.
        return sound.EffectLoad(fileName, size);
    }
    void Effect_Free(EffectHandle eff) override { sound.EffectFree(eff); }
    ChannelHandle Effect_Play(EffectHandle eff) override {
        return sound.EffectPlay(eff);
    }
    ChannelHandle Effect_PlayEx(EffectHandle eff, int volume, int pan,
                                float pitch, bool loop) override {
        return sound.EffectPlayEx(eff, volume, pan, pitch, loop);
    }
    MusicHandle Music_Load(const char* fileName,
                           std::uint32_t size) override {
        return sound.MusicLoad(fileName, size);
    }
    void Music_Free(MusicHandle mus) override { sound.MusicFree(mus); }
    ChannelHandle Music_Play(MusicHandle mus, bool loop, int volume,
                             int order, int row) override {
        return sound.MusicPlay(mus, loop, volume, order, row);
    }
    void Music_SetAmplification(MusicHandle music, int ampl) override {
        sound.MusicSetAmplification(music, ampl);
    }
    int Music_GetAmplification(MusicHandle music) override {
        return sound.MusicGetAmplification(music);
    }
    int Music_GetLength(MusicHandle music) override {
        return sound.MusicGetLength(music);
    }
    void Music_SetPos(MusicHandle music, int order, int row) override {
        sound.MusicSetPos(music, order, row);
    }
    bool Music_GetPos(MusicHandle music, int* order, int* row) override {
        return sound.MusicGetPos(music, order, row);
    }
    void Music_SetInstrVolume(MusicHandle music, int instr,
                              int volume) override {
        sound.MusicSetInstrVolume(music, instr, volume);
    }
    int Music_GetInstrVolume(MusicHandle music, int instr) override {
        return sound.MusicGetInstrVolume(music, instr);
    }
    void Music_SetChannelVolume(MusicHandle music, int channel,
                                int volume) override {
        sound.MusicSetChannelVolume(music, channel, volume);
    }
    int Music_GetChannelVolume(MusicHandle music, int channel) override {
        return sound.MusicGetChannelVolume(music, channel);
    }
    StreamHandle Stream_Load(const char* fileName,
                             std::uint32_t size) override {
        return sound.StreamLoad(fileName, size);
    }
    void Stream_Free(StreamHandle stream) override { sound.StreamFree(stream); }
    ChannelHandle Stream_Play(StreamHandle stream, bool loop,
                              int volume) override {
        return sound.StreamPlay(stream, loop, volume);
    }
    void Channel_SetPanning(ChannelHandle chn, int pan) override {
        sound.ChannelSetPanning(chn, pan);
    }
    void Channel_SetVolume(ChannelHandle chn, int volume) override {
        sound.ChannelSetVolume(chn, volume);
    }
    void Channel_SetPitch(ChannelHandle chn, float pitch) override {
        sound.ChannelSetPitch(chn, pitch);
    }
    void Channel_Pause(ChannelHandle chn) override { sound.ChannelPause(chn); }
    void Channel_Resume(ChannelHandle chn) override {
        sound.ChannelResume(chn);
    }
    void Channel_Stop(ChannelHandle chn) override { sound.ChannelStop(chn); }
    void Channel_PauseAll() override { sound.ChannelPauseAll(); }
    void Channel_ResumeAll() override { sound.ChannelResumeAll(); }
    void Channel_StopAll() override { sound.ChannelStopAll(); }
    bool Channel_IsPlaying(ChannelHandle chn) override {
        return sound.ChannelIsPlaying(chn);
    }
    float Channel_GetLength(ChannelHandle chn) override {
        return sound.ChannelGetLength(chn);
    }
    float Channel_GetPos(ChannelHandle chn) override {
        return sound.ChannelGetPos(chn);
    }
    void Channel_SetPos(ChannelHandle chn, float seconds) override {
        sound.ChannelSetPos(chn, seconds);
    }
    void Channel_SlideTo(ChannelHandle channel, float t, int volume, int pan,
                         float pitch) override {
        sound.ChannelSlideTo(channel, t, volume, pan, pitch);
    }
    bool Channel_IsSliding(ChannelHandle channel) override {
        return sound.ChannelIsSliding(channel);
    }

    // ---- Input ----
    void Input_GetMousePos(float* x, float* y) override {
        // Input calls are passed to input unchanged, including the out pointers of
        // Input_GetMousePos and Input_GetEvent.
        input.GetMousePos(x, y);
    }
    void Input_SetMousePos(float x, float y) override {
        input.SetMousePos(x, y);
    }
    int Input_GetMouseWheel() override { return input.GetMouseWheel(); }
    bool Input_IsMouseOver() override { return input.IsMouseOver(); }
    bool Input_KeyDown(int key) override { return input.KeyDown(key); }
    bool Input_KeyUp(int key) override { return input.KeyUp(key); }
    bool Input_GetKeyState(int key) override { return input.GetKeyState(key); }
    const char* Input_GetKeyName(int key) override {
        return input.GetKeyName(key);
    }
    int Input_GetKey() override { return input.GetKey(); }
    int Input_GetChar() override { return input.GetChar(); }
    bool Input_GetEvent(InputEvent* event) override {
        return input.GetEvent(event);
    }

    // ---- Graphics ----
    bool Gfx_BeginScene(TargetHandle target) override {
        // Graphics, target and texture calls go to gfx unchanged, except Gfx_RenderQuad, which
        // copies the vertices itself on its common path.
        return gfx.BeginScene(target);
    }
    void Gfx_EndScene() override { gfx.EndScene(); }
    void Gfx_Clear(std::uint32_t color) override { gfx.Clear(color); }
    void Gfx_RenderLine(float x1, float y1, float x2, float y2,
                        std::uint32_t color, float z) override {
        gfx.RenderLine(x1, y1, x2, y2, color, z);
    }
    void Gfx_RenderTriple(const Triple* triple) override {
        gfx.RenderTriple(triple);
    }
    void Gfx_RenderQuad(const Quad* quad) override {
        // QuadSlot hands v the place for this quad's vertices, and the whole vertex array (96
        // bytes, as the wide override asserts) is copied there in one memcpy; when QuadSlot
        // returns false, the cold out-of-line RenderQuadSlow passes the quad to gfx.RenderQuad
        // instead. v is declared in the if, so it exists only in its two branches. WideEngineImpl
        // overrides this method with the same steps and a copy of three 32-byte moves.
        if (Vertex* v; gfx.QuadSlot(quad, v)) [[likely]]
            std::memcpy(v, quad->v, sizeof(quad->v));
        else
            RenderQuadSlow(quad);
    }
    Vertex* Gfx_StartBatch(int primType, TextureHandle tex, int blend,
                           int* maxPrim) override {
        // The vertex pointer comes back from gfx as is, and maxPrim is passed through to it
        // untouched; Gfx_FinishBatch then hands gfx the primitive count.
        return gfx.StartBatch(primType, tex, blend, maxPrim);
    }
    void Gfx_FinishBatch(int nprim) override { gfx.FinishBatch(nprim); }
    void Gfx_SetClipping(int x, int y, int w, int h) override {
        gfx.SetClipping(x, y, w, h);
    }
    void Gfx_SetTransform(float x, float y, float dx, float dy, float rot,
                          float hscale, float vscale) override {
        gfx.SetTransform(x, y, dx, dy, rot, hscale, vscale);
    }
    TargetHandle Target_Create(int width, int height, bool zbuffer) override {
        return gfx.TargetCreate(width, height, zbuffer);
    }
    void Target_Free(TargetHandle target) override { gfx.TargetFree(target); }
    TextureHandle Target_GetTexture(TargetHandle target) override {
        return gfx.TargetGetTexture(target);
    }
    TextureHandle Texture_Create(int width, int height) override {
        return gfx.TextureCreate(width, height);
    }
    TextureHandle Texture_Load(const char* fileName, std::uint32_t size,
                               bool mipmap) override {
        return gfx.TextureLoad(fileName, size, mipmap);
    }
    void Texture_Free(TextureHandle tex) override { gfx.TextureFree(tex); }
    int Texture_GetWidth(TextureHandle tex, bool sourceSize) override {
        return gfx.TextureGetWidth(tex, sourceSize);
    }
    int Texture_GetHeight(TextureHandle tex, bool sourceSize) override {
        return gfx.TextureGetHeight(tex, sourceSize);
    }
    std::uint32_t* Texture_Lock(TextureHandle tex, bool readOnly, int left,
                                int top, int width, int height) override {
        return gfx.TextureLock(tex, readOnly, left, top, width, height);
    }
    void Texture_Unlock(TextureHandle tex) override { gfx.TextureUnlock(tex); }
    TextureHandle Texture_LoadJpeg2000(const char* fileName,
                                       std::uint32_t size,
                                       bool mipmap) override {
        return gfx.TextureLoadJpeg2000(fileName, size, mipmap);
    }
    // The array of names and its count go to gfx unchanged; this level neither copies nor checks
    // them.
    void Texture_Prefetch(const char* const* fileNames, int count) override {
        gfx.TexturePrefetch(fileNames, count);
    }

    // ---- Shared with the parts ----

    // Post an error: log it (as data, never as a format) and keep it as the
    // last error text.
    void PostError(const char* message);
    // The same with a message formatted first (cut at 255 characters).
    void PostErrorf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // The window procedure (messages of the platform layer).
    std::int64_t WindowProc(const platform::Message& msg);

    // The window of the platform layer; null until System_Initiate made it.
    // The engine counts as initiated exactly while this is set.
    platform::Window* window = nullptr;

    // Placements of the two display modes, as client-area rectangles in
    // screen coordinates (what platform::Window::ApplyStyle takes). The
    // windowed one is centred on the desktop at start-up, (0, 0, canvas)
    // relative to the parent in child mode, and is replaced by the window's
    // current client rectangle when the engine leaves windowed mode.
    platform::Rect windowedRect;
    platform::Rect fullscreenRect;

    // States (defaults as constructed).
    bool active = false;
    // 256 bytes hold the 255 characters PostErrorf keeps plus the closing NUL.
    char errorText[256] = {};
    char appPath[260] = {};  // the program's files (platform::FindProgramFolder), ending in '/'
    EngineCallback frameFunc = nullptr;
    EngineCallback renderFunc = nullptr;
    EngineCallback focusLostFunc = nullptr;
    EngineCallback focusGainFunc = nullptr;
    EngineCallback gfxRestoreFunc = nullptr;
    EngineCallback exitFunc = nullptr;
    const char* icon = nullptr;
    char title[256] = "APPLICATION";
    int screenWidth = 800;
    int screenHeight = 600;
    int canvasWidth = 800;
    int canvasHeight = 600;
    int screenBpp = 32;
    bool windowed = false;
    bool zbuffer = false;
    bool textureFilter = true;
    // An empty iniFile turns every Ini_ method off: setters return at once and getters return
    // their default, so iniFile[0] is the one test they all make.
    char iniFile[260] = {};
    char logFile[260] = {};
    bool useSound = true;
    int sampleRate = 44100;
    int fxVolume = 100;
    int musicVolume = 100;
    int streamVolume = 100;
    int fpsSetting = 0;
    bool spareFlag = true;
    bool dontSuspend = false;
    WindowHandle parentWindow = nullptr;
    bool showSplash = true;
    int powerStatus = -2;

    // Parts.
    Graphics gfx{*this};
    // Members are built in declaration order, so window, both rectangles and every state above
    // already hold their defaults when these four parts are constructed; they are destroyed in the
    // opposite order, res first and gfx last, before any of those fields. A state moved below the
    // parts could be read by a part's constructor before it is set.
    Sound sound{*this};
    Input input{*this};
    Resources res{*this};

    // Timer.
    float time = 0.0f;
    float delta = 0.0f;
    unsigned fixedDelta = 0;
    int fps = 0;
    // These three are unsigned 32-bit, so arithmetic on them wraps modulo 2^32 instead of
    // overflowing.
    std::uint32_t t0 = 0;
    std::uint32_t t0fps = 0;
    std::uint32_t dt = 0;
    int cfps = 0;
    // Self-pacing to the display (vsync refused): time owed to the next frame.
    double paceCarry_ = 0.0;
    // A static constexpr, so it is one compile-time value shared by every engine object.
    static constexpr double kMaxPaceCarryMs = 2.0;

protected:
    // Out of line and on this object rather than on gfx: the append then
    // keeps no second pointer live for it, which measurably slows it.
    [[gnu::noinline, gnu::cold]] void RenderQuadSlow(const Quad* quad);

private:
    // Being static, it has no this and can be passed where a plain function pointer is expected;
    // its user argument is then the only route from such a call to an engine and its WindowProc.
    static std::int64_t WindowProcThunk(void* user, const platform::Message& msg);
    void UpdatePowerStatus();
    void RunSplash();
    static bool SplashFrame();

    // Ini_GetString returns a pointer into this buffer, so each call overwrites the text an
    // earlier call returned, and values longer than 255 characters come back cut to that length.
    char iniBuffer[256] = {};
    // Together the two flags give three cases: neither set, InitGraphics has not been called; only
    // graphicsStarted_, it was called and failed; both, it succeeded.
    bool graphicsStarted_ = false;  // InitGraphics was called
    bool graphicsUp_ = false;       // ... and succeeded
    bool soundStarted_ = false;
    bool powerReady_ = false;
    bool timePeriod_ = false;
    bool classRegistered_ = false;
    bool quitSeen_ = false;  // the last System_Start ended on a quit message

    // Logo splash.
    TextureHandle splashTex_ = 0;
    Quad splashQuad_{};
    float splashTime_ = 0.0f;
};
