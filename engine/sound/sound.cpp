#include "engine/sound/sound.h"

#include "engine/core/engine_impl.h"

// The game keeps the engine's sound off; until libbass.so is wired in,
// every operation behaves as if the library were not loaded.

Sound::~Sound() = default;

bool Sound::Init() { return true; }
void Sound::Done() {}
void Sound::ApplyVolumes() {}

EffectHandle Sound::EffectLoad(const char*, std::uint32_t) { return 0; }
void Sound::EffectFree(EffectHandle) {}
ChannelHandle Sound::EffectPlay(EffectHandle) { return 0; }
ChannelHandle Sound::EffectPlayEx(EffectHandle, int, int, float, bool) {
    return 0;
}
MusicHandle Sound::MusicLoad(const char*, std::uint32_t) { return 0; }
void Sound::MusicFree(MusicHandle) {}
ChannelHandle Sound::MusicPlay(MusicHandle, bool, int, int, int) { return 0; }
void Sound::MusicSetAmplification(MusicHandle, int) {}
int Sound::MusicGetAmplification(MusicHandle) { return -1; }
int Sound::MusicGetLength(MusicHandle) { return -1; }
void Sound::MusicSetPos(MusicHandle, int, int) {}
bool Sound::MusicGetPos(MusicHandle, int*, int*) { return false; }
void Sound::MusicSetInstrVolume(MusicHandle, int, int) {}
int Sound::MusicGetInstrVolume(MusicHandle, int) { return -1; }
void Sound::MusicSetChannelVolume(MusicHandle, int, int) {}
int Sound::MusicGetChannelVolume(MusicHandle, int) { return -1; }
StreamHandle Sound::StreamLoad(const char*, std::uint32_t) { return 0; }
void Sound::StreamFree(StreamHandle) {}
ChannelHandle Sound::StreamPlay(StreamHandle, bool, int) { return 0; }
void Sound::ChannelSetPanning(ChannelHandle, int) {}
void Sound::ChannelSetVolume(ChannelHandle, int) {}
void Sound::ChannelSetPitch(ChannelHandle, float) {}
void Sound::ChannelPause(ChannelHandle) {}
void Sound::ChannelResume(ChannelHandle) {}
void Sound::ChannelStop(ChannelHandle) {}
void Sound::ChannelPauseAll() {}
void Sound::ChannelResumeAll() {}
void Sound::ChannelStopAll() {}
bool Sound::ChannelIsPlaying(ChannelHandle) { return false; }
float Sound::ChannelGetLength(ChannelHandle) { return -1.0f; }
float Sound::ChannelGetPos(ChannelHandle) { return -1.0f; }
void Sound::ChannelSetPos(ChannelHandle, float) {}
void Sound::ChannelSlideTo(ChannelHandle, float, int, int, float) {}
bool Sound::ChannelIsSliding(ChannelHandle) { return false; }
