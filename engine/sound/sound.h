// Engine sound part over libbass.so, which is loaded by name while
// STATE_USE_SOUND is on. Every operation does nothing and returns its
// failure value while the library is not loaded.
#pragma once

#include "engine/engine.h"
#include "platform/bass/bass_api.h"

class EngineImpl;

// How the sound library is opened and its entry points found; tests put a
// fake in place of the system's dynamic loader.
class SoundLibraryLoader {
public:
    virtual ~SoundLibraryLoader() = default;
    virtual void* Open(const char* path) = 0;  // null when there is none
    virtual void* Find(void* library, const char* name) = 0;
    virtual void Close(void* library) = 0;
};
// Null puts the system's loader back.
void SetSoundLibraryLoader(SoundLibraryLoader* loader);

// Every entry point the engine uses, by the name it is exported under.
#define SJ_BASS_ENTRY_POINTS(X)                                                                \
    X(GetVersion) X(GetDeviceDescription) X(Init) X(Free) X(Start) X(Pause) X(Stop) X(SetConfig) \
    X(SampleLoad) X(SampleCreate) X(SampleCreateDone) X(SampleGetInfo) X(SampleGetChannel)     \
    X(SampleFree) X(MusicLoad) X(MusicFree) X(MusicGetOrders) X(MusicGetOrderPosition)         \
    X(MusicSetAttribute) X(MusicGetAttribute) X(StreamCreateFile) X(StreamFree)                \
    X(ChannelGetInfo) X(ChannelGetAttributes) X(ChannelSetAttributes)                          \
    X(ChannelSlideAttributes) X(ChannelIsSliding) X(ChannelSetFlags) X(ChannelGetData)         \
    X(ChannelPlay) X(ChannelPause) X(ChannelStop) X(ChannelIsActive) X(ChannelGetLength)       \
    X(ChannelGetPosition) X(ChannelSetPosition) X(ChannelSeconds2Bytes)                        \
    X(ChannelBytes2Seconds)

struct BassEntryPoints {
#define SJ_BASS_POINTER(name) decltype(&::BASS_##name) name = nullptr;
    SJ_BASS_ENTRY_POINTS(SJ_BASS_POINTER)
#undef SJ_BASS_POINTER
};

class Sound {
public:
    explicit Sound(EngineImpl& engine) : e_(engine) {}
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    bool Init();  // SoundInit: false only when the library is needed and bad
    void Done();  // SoundDone
    void ApplyVolumes();
    bool Loaded() const { return lib_ != nullptr; }
    bool Silent() const { return silent_; }
    // Streams whose file data the engine keeps alive.
    int KeptStreams() const;

    EffectHandle EffectLoad(const char* fileName, std::uint32_t size);
    void EffectFree(EffectHandle eff);
    ChannelHandle EffectPlay(EffectHandle eff);
    ChannelHandle EffectPlayEx(EffectHandle eff, int volume, int pan,
                               float pitch, bool loop);
    MusicHandle MusicLoad(const char* fileName, std::uint32_t size);
    void MusicFree(MusicHandle mus);
    ChannelHandle MusicPlay(MusicHandle mus, bool loop, int volume, int order,
                            int row);
    void MusicSetAmplification(MusicHandle music, int ampl);
    int MusicGetAmplification(MusicHandle music);
    int MusicGetLength(MusicHandle music);
    void MusicSetPos(MusicHandle music, int order, int row);
    bool MusicGetPos(MusicHandle music, int* order, int* row);
    void MusicSetInstrVolume(MusicHandle music, int instr, int volume);
    int MusicGetInstrVolume(MusicHandle music, int instr);
    void MusicSetChannelVolume(MusicHandle music, int channel, int volume);
    int MusicGetChannelVolume(MusicHandle music, int channel);
    StreamHandle StreamLoad(const char* fileName, std::uint32_t size);
    void StreamFree(StreamHandle stream);
    ChannelHandle StreamPlay(StreamHandle stream, bool loop, int volume);
    void ChannelSetPanning(ChannelHandle chn, int pan);
    void ChannelSetVolume(ChannelHandle chn, int volume);
    void ChannelSetPitch(ChannelHandle chn, float pitch);
    void ChannelPause(ChannelHandle chn);
    void ChannelResume(ChannelHandle chn);
    void ChannelStop(ChannelHandle chn);
    void ChannelPauseAll();
    void ChannelResumeAll();
    void ChannelStopAll();
    bool ChannelIsPlaying(ChannelHandle chn);
    float ChannelGetLength(ChannelHandle chn);
    float ChannelGetPos(ChannelHandle chn);
    void ChannelSetPos(ChannelHandle chn, float seconds);
    void ChannelSlideTo(ChannelHandle channel, float time, int volume, int pan,
                        float pitch);
    bool ChannelIsSliding(ChannelHandle channel);

private:
    struct StreamRecord {
        StreamHandle stream;
        void* data;  // from Resource_Load
        StreamRecord* next;
    };

    // The bytes of a load: the caller's (size != 0) or Resource_Load's.
    void* LoadData(const char* fileName, std::uint32_t* size, bool* loaded);
    bool ResolveAll();
    void Unload();
    void SetMusicPosition(MusicHandle music, int order, int row);
    std::uint32_t DefaultRate(std::uint32_t handle);

    EngineImpl& e_;
    void* lib_ = nullptr;  // libbass.so while loaded
    bool silent_ = false;  // running on the no-sound device
    BassEntryPoints bass_;
    StreamRecord* streams_ = nullptr;
};
