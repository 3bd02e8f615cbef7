/*
 * Plays, stops and re-levels named samples through the Squall mixer. PlaySound records the channel
 * it started, so ApplyRegistryVolume later changes only that most recent channel.
 */
#include "game/shell/sound.h"

#include "platform/audio/squall.h"

void PlaySound(SoundRegistry& registry, const char* name, int loop) {
    const std::int32_t sample = registry.Find(name);
    const std::int32_t channel = SQUALL_Sample_Play(sample, loop, 0, 0);
    SQUALL_Channel_SetVolume(channel, registry.volume);
    SQUALL_Channel_Start(channel);
    registry.lastChannel = channel;
}

void StopSound(SoundRegistry& registry, const char* name) {
    SQUALL_Sample_Stop(registry.Find(name));
}

void ApplyRegistryVolume(SoundRegistry& registry) {
    SQUALL_Channel_SetVolume(registry.lastChannel, registry.volume);
}
