/*
 * Maps the game's sound interface onto the process's one mixer: each call forwards to GetMixer(),
 * turns a false result into kError, and drops arguments the mixer has no use for (memFlag,
 * defaults, group).
 */
#include "platform/audio/squall.h"

#include "platform/audio/mixer.h"

void SQUALL_ProcessStart() { audio::GetMixer(); }

int SQUALL_Init(void* config) {
    if (config) return audio::kError;
    // No device is not fatal: the game runs silently.
    return audio::GetMixer().OpenDevice() ? 0 : audio::kError;
}

void SQUALL_Free() {
    audio::Mixer& m = audio::GetMixer();
    m.CloseDevice();
    // Sample handles restart from 1 after this, so a handle kept from before may name a later
    // sample.
    m.Reset();
}

std::int32_t SQUALL_Sample_LoadFile(const char* path, int, void*) {
    return audio::GetMixer().LoadFile(path);
}

void SQUALL_Sample_Prefetch(const char* const* paths, int count) {
    audio::GetMixer().Prefetch(paths, count);
}

std::int32_t SQUALL_Sample_Play(std::int32_t sample, int loop, int, int start) {
    return audio::GetMixer().Play(sample, loop != 0, start != 0);
}

int SQUALL_Channel_SetVolume(std::int32_t channel, int volume) {
    return audio::GetMixer().SetVolume(channel, volume) ? 0 : audio::kError;
}

int SQUALL_Channel_Start(std::int32_t channel) {
    return audio::GetMixer().Start(channel) ? 0 : audio::kError;
}

int SQUALL_Sample_Stop(std::int32_t sample) {
    // Returns 0 even when nothing stopped, unknown sample included.
    audio::GetMixer().StopSample(sample);
    return 0;
}

int SQUALL_Pause(int pause) {
    audio::GetMixer().Pause(pause != 0);
    return 0;
}
