// Engine sound part over libbass.so. Every operation does nothing and
// returns its failure value while the library is not loaded.
#pragma once

#include "engine/engine.h"

class EngineImpl;

class Sound {
public:
    explicit Sound(EngineImpl& engine) : e_(engine) {}
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    bool Init();  // SoundInit: false only when the library is needed and bad
    void Done();  // SoundDone
    void ApplyVolumes();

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
    EngineImpl& e_;
    void* lib_ = nullptr;  // libbass.so while loaded
};
