// An Engine that passes every operation on to another one. Tests derive
// from it to watch or replace single operations while the real engine does
// the rest.
#pragma once

#include <cstdarg>
#include <cstdio>

#include "engine/engine.h"

namespace gametest {

// Each virtual calls the same method on inner with the same arguments and returns its result
// unchanged. A subclass can therefore override only the operations it watches and inherit
// pass-through for the rest. The wrapper keeps no state besides inner.
class ForwardingEngine : public Engine {
public:
    // The target is stored, not owned: the default destructor leaves it alone. The caller must
    // keep the real engine alive as long as the wrapper is in use.
    explicit ForwardingEngine(Engine* target) : inner(target) {}
    virtual ~ForwardingEngine() = default;

    // Public, so a test can call the real engine directly or point the wrapper at another one.
    // Every method uses it without a check, so it must not be null.
    Engine* inner;

    // Release goes to inner only. The wrapper object itself stays and is destroyed by whoever
    // created it.
    void Release() override {
        inner->Release();
    }
    // Initiate, Shutdown and Start go through one to one, so inner sees the same call order the
    // game makes. An override that drops one of them changes that order for the real engine.
    bool System_Initiate() override {
        return inner->System_Initiate();
    }
    void System_Shutdown() override {
        inner->System_Shutdown();
    }
    bool System_Start() override {
        return inner->System_Start();
    }
    // The message pointer is inner's own string, so it describes inner's last error, not anything
    // the wrapper did.
    const char* System_GetErrorMessage() override {
        return inner->System_GetErrorMessage();
    }
    void System_Log(const char* format, ...) override
        __attribute__((format(printf, 2, 3))) {
        // The text is formatted here because the variadic arguments cannot be handed on. vsnprintf
        // cuts it at 1023 characters and always ends it with a zero.
        char buf[1024];
        va_list ap;
        va_start(ap, format);
        std::vsnprintf(buf, sizeof(buf), format, ap);
        va_end(ap);
        // Passing it as "%s" keeps percent signs in the already formatted text from being read as
        // conversions a second time.
        inner->System_Log("%s", buf);
    }
    bool System_Launch(const char* target) override {
        return inner->System_Launch(target);
    }
    void System_Snapshot(const char* fileName) override {
        inner->System_Snapshot(fileName);
    }
    // State setters and getters both reach inner, so a value set through the wrapper is what inner
    // later reports. Overriding only one side of a pair breaks that match.
    void System_SetStateBool(EngineBoolState state, bool value) override {
        inner->System_SetStateBool(state, value);
    }
    void System_SetStateFunc(EngineFuncState state, EngineCallback value) override {
        inner->System_SetStateFunc(state, value);
    }
    void System_SetStateHwnd(EngineHwndState state, WindowHandle value) override {
        inner->System_SetStateHwnd(state, value);
    }
    void System_SetStateInt(EngineIntState state, int value) override {
        inner->System_SetStateInt(state, value);
    }
    void System_SetStateString(EngineStringState state, const char* value) override {
        inner->System_SetStateString(state, value);
    }
    bool System_GetStateBool(EngineBoolState state) override {
        return inner->System_GetStateBool(state);
    }
    EngineCallback System_GetStateFunc(EngineFuncState state) override {
        return inner->System_GetStateFunc(state);
    }
    WindowHandle System_GetStateHwnd(EngineHwndState state) override {
        return inner->System_GetStateHwnd(state);
    }
    int System_GetStateInt(EngineIntState state) override {
        return inner->System_GetStateInt(state);
    }
    const char* System_GetStateString(EngineStringState state) override {
        return inner->System_GetStateString(state);
    }
    // The buffer comes from inner, and Resource_Free hands it back to inner, so memory loaded
    // through the wrapper is freed by the engine that made it. A subclass that returns its own
    // memory from Resource_Load must replace Resource_Free too.
    void* Resource_Load(const char* fileName, std::uint32_t* size) override {
        return inner->Resource_Load(fileName, size);
    }
    void Resource_Free(void* data) override {
        inner->Resource_Free(data);
    }
    // Packs attach to inner, so later Resource_Load calls through either the wrapper or the real
    // engine see them.
    bool Resource_AttachPack(const char* fileName, const char* password) override {
        return inner->Resource_AttachPack(fileName, password);
    }
    void Resource_RemovePack(const char* fileName) override {
        inner->Resource_RemovePack(fileName);
    }
    void Resource_RemoveAllPacks() override {
        inner->Resource_RemoveAllPacks();
    }
    // The char* results of MakePath and the two Enum calls come straight from inner, so their
    // lifetime and any reuse between calls follow inner's rules.
    char* Resource_MakePath(const char* fileName) override {
        return inner->Resource_MakePath(fileName);
    }
    char* Resource_EnumFiles(const char* wildcard) override {
        return inner->Resource_EnumFiles(wildcard);
    }
    char* Resource_EnumFolders(const char* wildcard) override {
        return inner->Resource_EnumFolders(wildcard);
    }
    // Ini reads and writes share inner's storage, so a value written through either object is the
    // one the other reads.
    void Ini_SetInt(const char* section, const char* name, int value) override {
        inner->Ini_SetInt(section, name, value);
    }
    int Ini_GetInt(const char* section, const char* name, int defValue) override {
        return inner->Ini_GetInt(section, name, defValue);
    }
    void Ini_SetFloat(const char* section, const char* name, float value) override {
        inner->Ini_SetFloat(section, name, value);
    }
    float Ini_GetFloat(const char* section, const char* name, float defValue) override {
        return inner->Ini_GetFloat(section, name, defValue);
    }
    void Ini_SetString(const char* section, const char* name, const char* value) override {
        inner->Ini_SetString(section, name, value);
    }
    char* Ini_GetString(const char* section, const char* name, const char* defValue) override {
        return inner->Ini_GetString(section, name, defValue);
    }
    // The random calls below draw from inner's generator, so seeding through the wrapper seeds the
    // real engine.
    void Random_Seed(unsigned int seed) override {
        inner->Random_Seed(seed);
    }
    int Random_Int(int min, int max) override {
        return inner->Random_Int(min, max);
    }
    float Random_Float(float min, float max) override {
        return inner->Random_Float(min, max);
    }
    // All three timing values come from inner; a test that needs a fixed clock can override them.
    float Timer_GetTime() override {
        return inner->Timer_GetTime();
    }
    float Timer_GetDelta() override {
        return inner->Timer_GetDelta();
    }
    int Timer_GetFPS() override {
        return inner->Timer_GetFPS();
    }
    // Handles are opaque and passed back untouched. An EffectHandle from Effect_Load belongs to
    // inner, so Play and Free must reach the same engine. If a subclass invents handles in
    // Effect_Load, it must also replace the methods that take them.
    EffectHandle Effect_Load(const char* fileName, std::uint32_t size) override {
        return inner->Effect_Load(fileName, size);
    }
    void Effect_Free(EffectHandle eff) override {
        inner->Effect_Free(eff);
    }
    ChannelHandle Effect_Play(EffectHandle eff) override {
        return inner->Effect_Play(eff);
    }
    ChannelHandle Effect_PlayEx(EffectHandle eff, int volume, int pan, float pitch, bool loop) override {
        return inner->Effect_PlayEx(eff, volume, pan, pitch, loop);
    }
    // Music handles follow the same rule: Play, the position and volume calls and Free all hand
    // inner back the handle it gave out.
    MusicHandle Music_Load(const char* fileName, std::uint32_t size) override {
        return inner->Music_Load(fileName, size);
    }
    void Music_Free(MusicHandle mus) override {
        inner->Music_Free(mus);
    }
    ChannelHandle Music_Play(MusicHandle mus, bool loop, int volume, int order, int row) override {
        return inner->Music_Play(mus, loop, volume, order, row);
    }
    void Music_SetAmplification(MusicHandle music, int ampl) override {
        inner->Music_SetAmplification(music, ampl);
    }
    int Music_GetAmplification(MusicHandle music) override {
        return inner->Music_GetAmplification(music);
    }
    int Music_GetLength(MusicHandle music) override {
        return inner->Music_GetLength(music);
    }
    void Music_SetPos(MusicHandle music, int order, int row) override {
        inner->Music_SetPos(music, order, row);
    }
    bool Music_GetPos(MusicHandle music, int* order, int* row) override {
        return inner->Music_GetPos(music, order, row);
    }
    void Music_SetInstrVolume(MusicHandle music, int instr, int volume) override {
        inner->Music_SetInstrVolume(music, instr, volume);
    }
    int Music_GetInstrVolume(MusicHandle music, int instr) override {
        return inner->Music_GetInstrVolume(music, instr);
    }
    void Music_SetChannelVolume(MusicHandle music, int channel, int volume) override {
        inner->Music_SetChannelVolume(music, channel, volume);
    }
    int Music_GetChannelVolume(MusicHandle music, int channel) override {
        return inner->Music_GetChannelVolume(music, channel);
    }
    // Stream handles likewise stay with inner from Load through Play to Free.
    StreamHandle Stream_Load(const char* fileName, std::uint32_t size) override {
        return inner->Stream_Load(fileName, size);
    }
    void Stream_Free(StreamHandle stream) override {
        inner->Stream_Free(stream);
    }
    ChannelHandle Stream_Play(StreamHandle stream, bool loop, int volume) override {
        return inner->Stream_Play(stream, loop, volume);
    }
    // The channel handles returned by the Play calls above are inner's, and each Channel_ method
    // gives them back to it unchanged.
    void Channel_SetPanning(ChannelHandle chn, int pan) override {
        inner->Channel_SetPanning(chn, pan);
    }
    void Channel_SetVolume(ChannelHandle chn, int volume) override {
        inner->Channel_SetVolume(chn, volume);
    }
    void Channel_SetPitch(ChannelHandle chn, float pitch) override {
        inner->Channel_SetPitch(chn, pitch);
    }
    void Channel_Pause(ChannelHandle chn) override {
        inner->Channel_Pause(chn);
    }
    void Channel_Resume(ChannelHandle chn) override {
        inner->Channel_Resume(chn);
    }
    void Channel_Stop(ChannelHandle chn) override {
        inner->Channel_Stop(chn);
    }
    void Channel_PauseAll() override {
        inner->Channel_PauseAll();
    }
    void Channel_ResumeAll() override {
        inner->Channel_ResumeAll();
    }
    void Channel_StopAll() override {
        inner->Channel_StopAll();
    }
    bool Channel_IsPlaying(ChannelHandle chn) override {
        return inner->Channel_IsPlaying(chn);
    }
    float Channel_GetLength(ChannelHandle chn) override {
        return inner->Channel_GetLength(chn);
    }
    float Channel_GetPos(ChannelHandle chn) override {
        return inner->Channel_GetPos(chn);
    }
    void Channel_SetPos(ChannelHandle chn, float seconds) override {
        inner->Channel_SetPos(chn, seconds);
    }
    void Channel_SlideTo(ChannelHandle channel, float time, int volume, int pan, float pitch) override {
        inner->Channel_SlideTo(channel, time, volume, pan, pitch);
    }
    bool Channel_IsSliding(ChannelHandle channel) override {
        return inner->Channel_IsSliding(channel);
    }
    // Mouse and key queries read inner's input state. A subclass can override these to feed in
    // input while the rest stays real.
    void Input_GetMousePos(float* x, float* y) override {
        inner->Input_GetMousePos(x, y);
    }
    void Input_SetMousePos(float x, float y) override {
        inner->Input_SetMousePos(x, y);
    }
    int Input_GetMouseWheel() override {
        return inner->Input_GetMouseWheel();
    }
    bool Input_IsMouseOver() override {
        return inner->Input_IsMouseOver();
    }
    bool Input_KeyDown(int key) override {
        return inner->Input_KeyDown(key);
    }
    bool Input_KeyUp(int key) override {
        return inner->Input_KeyUp(key);
    }
    bool Input_GetKeyState(int key) override {
        return inner->Input_GetKeyState(key);
    }
    const char* Input_GetKeyName(int key) override {
        return inner->Input_GetKeyName(key);
    }
    int Input_GetKey() override {
        return inner->Input_GetKey();
    }
    int Input_GetChar() override {
        return inner->Input_GetChar();
    }
    // Events are taken from inner's queue. Overriding only this method lets a test inject or
    // filter events without touching the key queries.
    bool Input_GetEvent(InputEvent* event) override {
        return inner->Input_GetEvent(event);
    }
    // A BeginScene that reaches inner needs its EndScene to reach inner too, or the real engine is
    // left in the middle of a scene.
    bool Gfx_BeginScene(TargetHandle target) override {
        return inner->Gfx_BeginScene(target);
    }
    void Gfx_EndScene() override {
        inner->Gfx_EndScene();
    }
    void Gfx_Clear(std::uint32_t color) override {
        inner->Gfx_Clear(color);
    }
    void Gfx_RenderLine(float x1, float y1, float x2, float y2, std::uint32_t color, float z) override {
        inner->Gfx_RenderLine(x1, y1, x2, y2, color, z);
    }
    void Gfx_RenderTriple(const Triple* triple) override {
        inner->Gfx_RenderTriple(triple);
    }
    void Gfx_RenderQuad(const Quad* quad) override {
        inner->Gfx_RenderQuad(quad);
    }
    // The returned vertices are inner's batch buffer, so Gfx_FinishBatch must also reach inner to
    // close the batch.
    Vertex* Gfx_StartBatch(int primType, TextureHandle tex, int blend, int* maxPrim) override {
        return inner->Gfx_StartBatch(primType, tex, blend, maxPrim);
    }
    void Gfx_FinishBatch(int nprim) override {
        inner->Gfx_FinishBatch(nprim);
    }
    void Gfx_SetClipping(int x, int y, int w, int h) override {
        inner->Gfx_SetClipping(x, y, w, h);
    }
    void Gfx_SetTransform(float x, float y, float dx, float dy, float rot, float hscale, float vscale) override {
        inner->Gfx_SetTransform(x, y, dx, dy, rot, hscale, vscale);
    }
    // Render targets and the textures taken from them belong to inner, and are freed through it.
    TargetHandle Target_Create(int width, int height, bool zbuffer) override {
        return inner->Target_Create(width, height, zbuffer);
    }
    void Target_Free(TargetHandle target) override {
        inner->Target_Free(target);
    }
    TextureHandle Target_GetTexture(TargetHandle target) override {
        return inner->Target_GetTexture(target);
    }
    TextureHandle Texture_Create(int width, int height) override {
        return inner->Texture_Create(width, height);
    }
    // Textures loaded here are inner's handles. Width, height, lock and free calls must reach the
    // same engine.
    TextureHandle Texture_Load(const char* fileName, std::uint32_t size, bool mipmap) override {
        return inner->Texture_Load(fileName, size, mipmap);
    }
    void Texture_Free(TextureHandle tex) override {
        inner->Texture_Free(tex);
    }
    int Texture_GetWidth(TextureHandle tex, bool sourceSize) override {
        return inner->Texture_GetWidth(tex, sourceSize);
    }
    int Texture_GetHeight(TextureHandle tex, bool sourceSize) override {
        return inner->Texture_GetHeight(tex, sourceSize);
    }
    // The locked pixels are inner's, and Texture_Unlock ends the lock through inner as well. Lock
    // and Unlock must both be forwarded or both replaced.
    std::uint32_t* Texture_Lock(TextureHandle tex, bool readOnly, int left, int top, int width, int height) override {
        return inner->Texture_Lock(tex, readOnly, left, top, width, height);
    }
    void Texture_Unlock(TextureHandle tex) override {
        inner->Texture_Unlock(tex);
    }
    TextureHandle Texture_LoadJpeg2000(const char* fileName, std::uint32_t size, bool mipmap) override {
        return inner->Texture_LoadJpeg2000(fileName, size, mipmap);
    }
    // The name array and count are passed straight through, and the wrapper neither copies nor
    // checks them.
    void Texture_Prefetch(const char* const* fileNames, int count) override {
        inner->Texture_Prefetch(fileNames, count);
    }
};

}  // namespace gametest
