// A recording stand-in for the engine, for the helper classes' tests and
// benchmarks. It keeps every quad handed to Gfx_RenderQuad, serves
// Resource_Load from files put in memory, gives textures fixed sizes, keeps
// log lines, and counts references so tests can check that every helper
// gives its engine back. Random numbers come from the real engine, so the
// particle systems draw from the real generator.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/helpers/engine_access.h"

// The constructor makes itself the instance that Acquire hands out, and the destructor clears that
// again. With two fakes alive, the one built last wins until any one of them is destroyed.
class FakeEngine final : public Engine {
public:
    struct TextureInfo {
        int surfaceWidth, surfaceHeight;
        int sourceWidth, sourceHeight;
    };

    // The real engine is created only to serve the Random_ calls below.
    FakeEngine() : real_(EngineCreate(ENGINE_VERSION)) {
        current_ = this;
        helpers::SetEngineSource(&FakeEngine::Acquire);
    }
    ~FakeEngine() {
        // Unhooking first means helpers asking for an engine after this point get nullptr instead
        // of a dangling pointer.
        helpers::SetEngineSource(nullptr);
        current_ = nullptr;
        // Frees every buffer that Resource_Load handed out and no caller returned through
        // Resource_Free.
        for (auto& [ptr, size] : loaded_) std::free(ptr);
        // The real engine is released only when EngineCreate returned one.
        if (real_) real_->Release();
    }
    FakeEngine(const FakeEngine&) = delete;
    FakeEngine& operator=(const FakeEngine&) = delete;

    // --- set-up and inspection for tests ---
    void AddFile(const std::string& name, const std::string& bytes) {
        // A later call with the same name replaces the bytes, so a test can reuse one file name
        // for several cases.
        files_[name] = bytes;
    }
    void AddFile(const std::string& name, const void* bytes, std::size_t n) {
        // Taking an explicit length keeps embedded zero bytes that a C string would cut off.
        files_[name] = std::string(static_cast<const char*>(bytes), n);
    }
    // A texture that Texture_Load returns for name (and its sizes).
    TextureHandle AddTexture(const std::string& name, int surfaceW, int surfaceH,
                             int sourceW, int sourceH) {
        // Handles count up by one from nextTexture_, so each call gets a distinct non-zero handle
        // that differs from anyTexture's default of 0. Re-adding a name points it at the new
        // handle, and the old one stays readable by handle.
        TextureHandle h = nextTexture_++;
        textures_[h] = {surfaceW, surfaceH, sourceW, sourceH};
        textureNames_[name] = h;
        return h;
    }
    TextureHandle AddTexture(int surfaceW, int surfaceH, int sourceW, int sourceH) {
        TextureHandle h = nextTexture_++;
        textures_[h] = {surfaceW, surfaceH, sourceW, sourceH};
        return h;
    }
    // Copies of each quad drawn while recordQuads is true.
    std::vector<Quad> quads;
    std::vector<std::string> log;
    // Every name passed to Texture_Load, in call order, including names that matched nothing.
    std::vector<std::string> textureRequests;
    // Raised by Acquire and lowered by Release, so it returns to zero once every helper has given
    // its engine back; releases only counts up.
    int refs = 0;
    int releases = 0;
    // Non-zero after a test means some loaded buffer was never passed to Resource_Free.
    std::size_t OutstandingLoads() const { return loaded_.size(); }
    Engine* Real() { return real_; }

    static Engine* Acquire() {
        // Without a live FakeEngine the helpers get nullptr.
        if (!current_) return nullptr;
        ++current_->refs;
        return current_;
    }

    // --- the engine interface ---
    void Release() override {
        // Only counts; the object is not deleted, since its lifetime belongs to whoever
        // constructed it.
        ++releases;
        --refs;
    }
    bool System_Initiate() override { return true; }
    void System_Shutdown() override {}
    bool System_Start() override { return true; }
    const char* System_GetErrorMessage() override { return ""; }
    void System_Log(const char* format, ...) override
        __attribute__((format(printf, 2, 3))) {
        char buf[1024];
        va_list ap;
        va_start(ap, format);
        // Longer messages are cut to the 1023 characters that fit before the terminator.
        std::vsnprintf(buf, sizeof buf, format, ap);
        va_end(ap);
        log.emplace_back(buf);
    }
    bool System_Launch(const char*) override { return false; }
    void System_Snapshot(const char*) override {}
    void System_SetStateBool(EngineBoolState, bool) override {}
    void System_SetStateFunc(EngineFuncState, EngineCallback) override {}
    void System_SetStateHwnd(EngineHwndState, WindowHandle) override {}
    void System_SetStateInt(EngineIntState, int) override {}
    void System_SetStateString(EngineStringState, const char*) override {}
    bool System_GetStateBool(EngineBoolState) override { return false; }
    EngineCallback System_GetStateFunc(EngineFuncState) override { return nullptr; }
    WindowHandle System_GetStateHwnd(EngineHwndState) override { return nullptr; }
    int System_GetStateInt(EngineIntState) override { return 0; }
    const char* System_GetStateString(EngineStringState) override { return ""; }

    void* Resource_Load(const char* fileName, std::uint32_t* size) override {
        // A null name is looked up as the empty name, which matches only if a test added a file
        // under "".
        auto it = files_.find(fileName ? fileName : "");
        if (it == files_.end()) return nullptr;
        // Exactly the file's size, so a reader that runs past the end is
        // caught by the sanitizers.
        std::size_t n = it->second.size();
        // An empty file still gets a unique non-null buffer, so callers see the file as found,
        // with a size of 0.
        void* p = std::malloc(n ? n : 1);
        if (n) std::memcpy(p, it->second.data(), n);
        // Only pointers recorded here are freed later; unknown or already freed pointers are
        // ignored by Resource_Free, so a second free of the same buffer does nothing.
        loaded_[p] = n;
        if (size) *size = std::uint32_t(n);
        return p;
    }
    void Resource_Free(void* data) override {
        auto it = loaded_.find(data);
        if (it == loaded_.end()) return;
        std::free(data);
        loaded_.erase(it);
    }
    bool Resource_AttachPack(const char*, const char*) override { return false; }
    void Resource_RemovePack(const char*) override {}
    void Resource_RemoveAllPacks() override {}
    // Resource_MakePath and Ini_GetString return the same internal buffer, path_, whatever the
    // arguments.
    char* Resource_MakePath(const char*) override { return path_; }
    char* Resource_EnumFiles(const char*) override { return nullptr; }
    char* Resource_EnumFolders(const char*) override { return nullptr; }

    void Ini_SetInt(const char*, const char*, int) override {}
    // The Ini getters always return the caller's default, as if no setting existed.
    int Ini_GetInt(const char*, const char*, int d) override { return d; }
    void Ini_SetFloat(const char*, const char*, float) override {}
    float Ini_GetFloat(const char*, const char*, float d) override { return d; }
    void Ini_SetString(const char*, const char*, const char*) override {}
    char* Ini_GetString(const char*, const char*, const char*) override { return path_; }

    // Random calls go to the real generator, so seeding here gives the real sequence. Only
    // Random_Float adds to randomDraws; Random_Int is not counted.
    void Random_Seed(unsigned int seed) override { real_->Random_Seed(seed); }
    int Random_Int(int min, int max) override { return real_->Random_Int(min, max); }
    float Random_Float(float min, float max) override {
        ++randomDraws;
        return real_->Random_Float(min, max);
    }
    int randomDraws = 0;

    // The timer always reads zero, so nothing that asks the engine for time sees any pass.
    float Timer_GetTime() override { return 0; }
    float Timer_GetDelta() override { return 0; }
    int Timer_GetFPS() override { return 0; }

    EffectHandle Effect_Load(const char*, std::uint32_t) override { return 0; }
    void Effect_Free(EffectHandle) override {}
    ChannelHandle Effect_Play(EffectHandle) override { return 0; }
    ChannelHandle Effect_PlayEx(EffectHandle, int, int, float, bool) override { return 0; }
    MusicHandle Music_Load(const char*, std::uint32_t) override { return 0; }
    void Music_Free(MusicHandle) override {}
    ChannelHandle Music_Play(MusicHandle, bool, int, int, int) override { return 0; }
    void Music_SetAmplification(MusicHandle, int) override {}
    int Music_GetAmplification(MusicHandle) override { return 0; }
    int Music_GetLength(MusicHandle) override { return 0; }
    void Music_SetPos(MusicHandle, int, int) override {}
    bool Music_GetPos(MusicHandle, int*, int*) override { return false; }
    void Music_SetInstrVolume(MusicHandle, int, int) override {}
    int Music_GetInstrVolume(MusicHandle, int) override { return 0; }
    void Music_SetChannelVolume(MusicHandle, int, int) override {}
    int Music_GetChannelVolume(MusicHandle, int) override { return 0; }
    StreamHandle Stream_Load(const char*, std::uint32_t) override { return 0; }
    void Stream_Free(StreamHandle) override {}
    ChannelHandle Stream_Play(StreamHandle, bool, int) override { return 0; }
    void Channel_SetPanning(ChannelHandle, int) override {}
    void Channel_SetVolume(ChannelHandle, int) override {}
    void Channel_SetPitch(ChannelHandle, float) override {}
    void Channel_Pause(ChannelHandle) override {}
    void Channel_Resume(ChannelHandle) override {}
    void Channel_Stop(ChannelHandle) override {}
    void Channel_PauseAll() override {}
    void Channel_ResumeAll() override {}
    void Channel_StopAll() override {}
    bool Channel_IsPlaying(ChannelHandle) override { return false; }
    float Channel_GetLength(ChannelHandle) override { return 0; }
    float Channel_GetPos(ChannelHandle) override { return 0; }
    void Channel_SetPos(ChannelHandle, float) override {}
    void Channel_SlideTo(ChannelHandle, float, int, int, float) override {}
    bool Channel_IsSliding(ChannelHandle) override { return false; }

    void Input_GetMousePos(float* x, float* y) override {
        // Only the non-null outputs are written.
        if (x) *x = 0;
        if (y) *y = 0;
    }
    void Input_SetMousePos(float, float) override {}
    int Input_GetMouseWheel() override { return 0; }
    bool Input_IsMouseOver() override { return false; }
    bool Input_KeyDown(int) override { return false; }
    bool Input_KeyUp(int) override { return false; }
    bool Input_GetKeyState(int) override { return false; }
    const char* Input_GetKeyName(int) override { return ""; }
    int Input_GetKey() override { return 0; }
    int Input_GetChar() override { return 0; }
    bool Input_GetEvent(InputEvent*) override { return false; }

    bool Gfx_BeginScene(TargetHandle) override { return true; }
    void Gfx_EndScene() override {}
    void Gfx_Clear(std::uint32_t) override {}
    void Gfx_RenderLine(float, float, float, float, std::uint32_t, float) override {}
    void Gfx_RenderTriple(const Triple*) override {}
    void Gfx_RenderQuad(const Quad* quad) override {
        // quadCount counts every call even with recording off, so a long run can count draws
        // without the quads vector growing.
        if (recordQuads) quads.push_back(*quad);
        ++quadCount;
    }
    bool recordQuads = true;
    // Returned by Texture_Load for names not added with AddTexture.
    TextureHandle anyTexture = 0;
    long long quadCount = 0;
    // No batch buffer is ever given out, so any caller wanting batched vertices gets nullptr.
    Vertex* Gfx_StartBatch(int, TextureHandle, int, int*) override { return nullptr; }
    void Gfx_FinishBatch(int) override {}
    void Gfx_SetClipping(int, int, int, int) override {}
    void Gfx_SetTransform(float, float, float, float, float, float, float) override {}

    TargetHandle Target_Create(int, int, bool) override { return 0; }
    void Target_Free(TargetHandle) override {}
    TextureHandle Target_GetTexture(TargetHandle) override { return 0; }
    TextureHandle Texture_Create(int, int) override { return 0; }
    TextureHandle Texture_Load(const char* fileName, std::uint32_t, bool) override {
        textureRequests.emplace_back(fileName ? fileName : "");
        auto it = textureNames_.find(fileName ? fileName : "");
        // Registered names return their handle; any other name returns anyTexture. Helpers that
        // treat 0 as a failed load therefore see a failure unless a test sets anyTexture.
        if (it != textureNames_.end()) return it->second;
        return anyTexture;
    }
    void Texture_Free(TextureHandle) override {}
    int Texture_GetWidth(TextureHandle tex, bool sourceSize) override {
        // Handles never added report a width and height of 0; sourceSize chooses the image size
        // over the surface size.
        auto it = textures_.find(tex);
        if (it == textures_.end()) return 0;
        return sourceSize ? it->second.sourceWidth : it->second.surfaceWidth;
    }
    int Texture_GetHeight(TextureHandle tex, bool sourceSize) override {
        auto it = textures_.find(tex);
        if (it == textures_.end()) return 0;
        return sourceSize ? it->second.sourceHeight : it->second.surfaceHeight;
    }
    std::uint32_t* Texture_Lock(TextureHandle, bool, int, int, int, int) override {
        return nullptr;
    }
    void Texture_Unlock(TextureHandle) override {}
    TextureHandle Texture_LoadJpeg2000(const char*, std::uint32_t, bool) override {
        return 0;
    }

private:
    // One pointer shared by every FakeEngine, which is what lets the static Acquire find the live
    // instance.
    static inline FakeEngine* current_ = nullptr;
    Engine* real_;
    std::map<std::string, std::string> files_;
    std::map<void*, std::size_t> loaded_;
    std::map<TextureHandle, TextureInfo> textures_;
    std::map<std::string, TextureHandle> textureNames_;
    // Starting value for handle numbers; it is non-zero, so it cannot match the anyTexture default
    // of 0.
    TextureHandle nextTexture_ = 0x100;
    char path_[4] = "";
};
